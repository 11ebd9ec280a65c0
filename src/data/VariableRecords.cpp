#include "data/VariableRecords.h"

namespace stikora {

using F = TFieldType;

const TRecordFields<TOutputFormat>& OutputFormatFields() {
  using O = TOutputFormat;
  // clang-format off
  static const TRecordFields<O> fields{
      Member("maxLength", F::U8, 0, &O::MaxLength),
      Member("prefix", F::Str, 1, &O::Prefix, 50),
      Member("suffix", F::Str, 52, &O::Suffix, 50),
      Member("showDecimals", F::U8, 103, &O::ShowDecimals),
      Member("decimalDigits", F::U8, 104, &O::DecimalDigits),
      Member("decimalSign", F::Char, 105, &O::DecimalSign),
      Member("thousandsSep", F::Char, 106, &O::ThousandsSep),
      Member("fillEnabled", F::U8, 107, &O::FillEnabled),
      Member("fillChar", F::Str, 108, &O::FillChar, 1),
      Member("fillLength", F::U8, 110, &O::FillLength),
  };
  // clang-format on
  return fields;
}

const TRecordFields<TDatabaseFieldVar>& TDatabaseFieldVar::Fields() {
  using V = TDatabaseFieldVar;
  static const TRecordFields<V> fields = Joined<V, TNoContext>({
      {
          Member("fieldName", F::Str, 0, &V::FieldName, 30),
          Member("fieldValue", F::Str, 31, &V::FieldValue, 200),
          Member("trimValue", F::U8, 232, &V::TrimValue),
      },
      Nested("format", 240, &V::Format, OutputFormatFields()),
  });
  return fields;
}

const TRecordFields<TDateVar>& TDateVar::Fields() {
  using V = TDateVar;
  // clang-format off
  static const TRecordFields<V> fields{
      Member("name", F::Str, 0, &V::Name, 16),
      Member("formatIndex", F::I32, 20, &V::FormatIndex),
      Member("dayOffset", F::I32, 128, &V::DayOffset),
      Member("monthOffset", F::I32, 132, &V::MonthOffset),
      Member("yearOffset", F::I32, 136, &V::YearOffset),
      Member("unitIndex", F::I32, 140, &V::UnitIndex),
      Member("snapshot", F::F64, 144, &V::Snapshot),
  };
  // clang-format on
  return fields;
}

const TRecordFields<TTimeVar>& TTimeVar::Fields() {
  using V = TTimeVar;
  // clang-format off
  static const TRecordFields<V> fields{
      Member("name", F::Str, 0, &V::Name, 16),
      Member("formatIndex", F::I32, 20, &V::FormatIndex),
      Member("minuteOffset", F::I32, 128, &V::MinuteOffset),
      Member("hourOffset", F::I32, 132, &V::HourOffset),
      Member("unitIndex", F::I32, 136, &V::UnitIndex),
      Member("snapshot", F::F64, 144, &V::Snapshot),
  };
  // clang-format on
  return fields;
}

const TRecordFields<TCounterVar>& TCounterVar::Fields() {
  using V = TCounterVar;
  static const TRecordFields<V> fields = Joined<V, TNoContext>({
      {
          Member("name", F::Str, 0, &V::Name, 16),
          Member("counterCharset", F::U8, 17, &V::CounterCharset),
          Member("currentValue", F::Str, 18, &V::CurrentValue, kValueCapacity),
          Member("step", F::I32, 40, &V::Step),
          Member("limit", F::Str, 44, &V::Limit, kValueCapacity),
          Member("resetValue", F::Str, 65, &V::ResetValue, kValueCapacity),
          Member("everyN", F::I32, 88, &V::EveryN),
      },
      Nested("format", 92, &V::Format, OutputFormatFields()),
  });
  return fields;
}

const TRecordFields<TFormulaVar>& TFormulaVar::Fields() {
  using V = TFormulaVar;
  static const TRecordFields<V> fields = Joined<V, TNoContext>({
      {
          Member("name", F::Str, 0, &V::Name, 16),
          Member("expression", F::Str, 17, &V::Expression, 200),
      },
      Nested("format", 218, &V::Format, OutputFormatFields()),
  });
  return fields;
}

QByteArray OutputFormatToBytes(const TOutputFormat& f) {
  return RecordToBytes(f, OutputFormatFields(), TOutputFormat::kSize);
}
TOutputFormat OutputFormatFromBytes(const QByteArray& bytes) {
  return RecordFromBytes(bytes, OutputFormatFields(), TOutputFormat::kSize);
}

QByteArray TDatabaseFieldVar::ToBytes() const { return RecordToBytes(*this, Fields(), kSize); }
TDatabaseFieldVar TDatabaseFieldVar::FromBytes(const QByteArray& bytes) {
  return RecordFromBytes(bytes, Fields(), kSize);
}

QByteArray TDateVar::ToBytes() const { return RecordToBytes(*this, Fields(), kSize); }
TDateVar TDateVar::FromBytes(const QByteArray& bytes) { return RecordFromBytes(bytes, Fields(), kSize); }

QByteArray TTimeVar::ToBytes() const { return RecordToBytes(*this, Fields(), kSize); }
TTimeVar TTimeVar::FromBytes(const QByteArray& bytes) { return RecordFromBytes(bytes, Fields(), kSize); }

QByteArray TCounterVar::ToBytes() const { return RecordToBytes(*this, Fields(), kSize); }
TCounterVar TCounterVar::FromBytes(const QByteArray& bytes) { return RecordFromBytes(bytes, Fields(), kSize); }

QByteArray TFormulaVar::ToBytes() const { return RecordToBytes(*this, Fields(), kSize); }
TFormulaVar TFormulaVar::FromBytes(const QByteArray& bytes) { return RecordFromBytes(bytes, Fields(), kSize); }

}  // namespace stikora
