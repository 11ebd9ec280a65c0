#include "data/VariableRecords.h"

#include "data/RecordBytes.h"

namespace stikora {
namespace {

// OutputFormat field offsets.
constexpr int kMaxLength = 0, kPrefix = 1, kSuffix = 52, kShowDecimals = 103, kDecimalDigits = 104,
              kDecimalSign = 105, kThousandsSep = 106, kFillEnabled = 107, kFillChar = 108, kFillLength = 110;

void PutFormat(TRecordBytes& r, int at, const TOutputFormat& f) { r.PutRaw(at, OutputFormatToBytes(f)); }
TOutputFormat GetFormat(const TRecordBytes& r, int at) { return OutputFormatFromBytes(r.Raw(at, TOutputFormat::kSize)); }

}  // namespace

QByteArray OutputFormatToBytes(const TOutputFormat& f) {
  TRecordBytes r(TOutputFormat::kSize);
  r.PutU8(kMaxLength, f.MaxLength);
  r.PutString(kPrefix, 50, f.Prefix);
  r.PutString(kSuffix, 50, f.Suffix);
  r.PutU8(kShowDecimals, f.ShowDecimals);
  r.PutU8(kDecimalDigits, f.DecimalDigits);
  r.PutChar(kDecimalSign, f.DecimalSign);
  r.PutChar(kThousandsSep, f.ThousandsSep);
  r.PutU8(kFillEnabled, f.FillEnabled);
  r.PutString(kFillChar, 1, f.FillChar);
  r.PutU8(kFillLength, f.FillLength);
  return r.Bytes();
}

TOutputFormat OutputFormatFromBytes(const QByteArray& bytes) {
  const TRecordBytes r(bytes, TOutputFormat::kSize);
  TOutputFormat f;
  f.MaxLength = r.U8(kMaxLength);
  f.Prefix = r.String(kPrefix, 50);
  f.Suffix = r.String(kSuffix, 50);
  f.ShowDecimals = r.U8(kShowDecimals);
  f.DecimalDigits = r.U8(kDecimalDigits);
  f.DecimalSign = r.Char(kDecimalSign);
  f.ThousandsSep = r.Char(kThousandsSep);
  f.FillEnabled = r.U8(kFillEnabled);
  f.FillChar = r.String(kFillChar, 1);
  f.FillLength = r.U8(kFillLength);
  return f;
}

QByteArray TDatabaseFieldVar::ToBytes() const {
  TRecordBytes r(kSize);
  r.PutString(0, 30, FieldName);
  r.PutString(31, 200, FieldValue);
  r.PutU8(232, TrimValue);
  PutFormat(r, 240, Format);
  return r.Bytes();
}

TDatabaseFieldVar TDatabaseFieldVar::FromBytes(const QByteArray& bytes) {
  const TRecordBytes r(bytes, kSize);
  TDatabaseFieldVar v;
  v.FieldName = r.String(0, 30);
  v.FieldValue = r.String(31, 200);
  v.TrimValue = r.U8(232);
  v.Format = GetFormat(r, 240);
  return v;
}

QByteArray TDateVar::ToBytes() const {
  TRecordBytes r(kSize);
  r.PutString(0, 16, Name);
  r.PutI32(20, FormatIndex);
  r.PutI32(128, DayOffset);
  r.PutI32(132, MonthOffset);
  r.PutI32(136, YearOffset);
  r.PutI32(140, UnitIndex);
  r.PutF64(144, Snapshot);
  return r.Bytes();
}

TDateVar TDateVar::FromBytes(const QByteArray& bytes) {
  const TRecordBytes r(bytes, kSize);
  TDateVar v;
  v.Name = r.String(0, 16);
  v.FormatIndex = r.I32(20);
  v.DayOffset = r.I32(128);
  v.MonthOffset = r.I32(132);
  v.YearOffset = r.I32(136);
  v.UnitIndex = r.I32(140);
  v.Snapshot = r.F64(144);
  return v;
}

QByteArray TTimeVar::ToBytes() const {
  TRecordBytes r(kSize);
  r.PutString(0, 16, Name);
  r.PutI32(20, FormatIndex);
  r.PutI32(128, MinuteOffset);
  r.PutI32(132, HourOffset);
  r.PutI32(136, UnitIndex);
  r.PutF64(144, Snapshot);
  return r.Bytes();
}

TTimeVar TTimeVar::FromBytes(const QByteArray& bytes) {
  const TRecordBytes r(bytes, kSize);
  TTimeVar v;
  v.Name = r.String(0, 16);
  v.FormatIndex = r.I32(20);
  v.MinuteOffset = r.I32(128);
  v.HourOffset = r.I32(132);
  v.UnitIndex = r.I32(136);
  v.Snapshot = r.F64(144);
  return v;
}

QByteArray TCounterVar::ToBytes() const {
  TRecordBytes r(kSize);
  r.PutString(0, 16, Name);
  r.PutU8(17, CounterCharset);
  r.PutString(18, kValueCapacity, CurrentValue);
  r.PutI32(40, Step);
  r.PutString(44, kValueCapacity, Limit);
  r.PutString(65, kValueCapacity, ResetValue);
  r.PutI32(88, EveryN);
  PutFormat(r, 92, Format);
  return r.Bytes();
}

TCounterVar TCounterVar::FromBytes(const QByteArray& bytes) {
  const TRecordBytes r(bytes, kSize);
  TCounterVar v;
  v.Name = r.String(0, 16);
  v.CounterCharset = r.U8(17);
  v.CurrentValue = r.String(18, kValueCapacity);
  v.Step = r.I32(40);
  v.Limit = r.String(44, kValueCapacity);
  v.ResetValue = r.String(65, kValueCapacity);
  v.EveryN = r.I32(88);
  v.Format = GetFormat(r, 92);
  return v;
}

QByteArray TFormulaVar::ToBytes() const {
  TRecordBytes r(kSize);
  r.PutString(0, 16, Name);
  r.PutString(17, 200, Expression);
  PutFormat(r, 218, Format);
  return r.Bytes();
}

TFormulaVar TFormulaVar::FromBytes(const QByteArray& bytes) {
  const TRecordBytes r(bytes, kSize);
  TFormulaVar v;
  v.Name = r.String(0, 16);
  v.Expression = r.String(17, 200);
  v.Format = GetFormat(r, 218);
  return v;
}

}  // namespace stikora
