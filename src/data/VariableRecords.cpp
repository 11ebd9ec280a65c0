#include "data/VariableRecords.h"

#include "data/RecordBytes.h"

namespace stikora {
namespace {

// Each record's layout is written down once, as a list of fields that either writes the
// values into a record or reads them out of one.
class TFieldWriter {
 public:
  explicit TFieldWriter(int size) : r_(size) {}
  const QByteArray& Bytes() const { return r_.Bytes(); }
  void U8(int at, int v) { r_.PutU8(at, v); }
  void I32(int at, std::int32_t v) { r_.PutI32(at, v); }
  void F64(int at, double v) { r_.PutF64(at, v); }
  void Char(int at, char c) { r_.PutChar(at, c); }
  void String(int at, int capacity, const QString& text) { r_.PutString(at, capacity, text); }
  void Format(int at, const TOutputFormat& f) { r_.PutRaw(at, OutputFormatToBytes(f)); }

 private:
  TRecordBytes r_;
};

class TFieldReader {
 public:
  TFieldReader(const QByteArray& bytes, int size) : r_(bytes, size) {}
  void U8(int at, int& v) const { v = r_.U8(at); }
  void I32(int at, std::int32_t& v) const { v = r_.I32(at); }
  void F64(int at, double& v) const { v = r_.F64(at); }
  void Char(int at, char& c) const { c = r_.Char(at); }
  void String(int at, int capacity, QString& text) const { text = r_.String(at, capacity); }
  void Format(int at, TOutputFormat& f) const { f = OutputFormatFromBytes(r_.Raw(at, TOutputFormat::kSize)); }

 private:
  TRecordBytes r_;
};

template <typename Record, typename Fields>
QByteArray Write(const Record& v, int size, Fields fields) {
  TFieldWriter w(size);
  fields(w, v);
  return w.Bytes();
}

template <typename Record, typename Fields>
Record Read(const QByteArray& bytes, int size, Fields fields) {
  const TFieldReader r(bytes, size);
  Record v;
  fields(r, v);
  return v;
}

const auto kOutputFormatFields = [](auto& io, auto& f) {
  io.U8(0, f.MaxLength);
  io.String(1, 50, f.Prefix);
  io.String(52, 50, f.Suffix);
  io.U8(103, f.ShowDecimals);
  io.U8(104, f.DecimalDigits);
  io.Char(105, f.DecimalSign);
  io.Char(106, f.ThousandsSep);
  io.U8(107, f.FillEnabled);
  io.String(108, 1, f.FillChar);
  io.U8(110, f.FillLength);
};

const auto kDatabaseFieldFields = [](auto& io, auto& v) {
  io.String(0, 30, v.FieldName);
  io.String(31, 200, v.FieldValue);
  io.U8(232, v.TrimValue);
  io.Format(240, v.Format);
};

const auto kDateFields = [](auto& io, auto& v) {
  io.String(0, 16, v.Name);
  io.I32(20, v.FormatIndex);
  io.I32(128, v.DayOffset);
  io.I32(132, v.MonthOffset);
  io.I32(136, v.YearOffset);
  io.I32(140, v.UnitIndex);
  io.F64(144, v.Snapshot);
};

const auto kTimeFields = [](auto& io, auto& v) {
  io.String(0, 16, v.Name);
  io.I32(20, v.FormatIndex);
  io.I32(128, v.MinuteOffset);
  io.I32(132, v.HourOffset);
  io.I32(136, v.UnitIndex);
  io.F64(144, v.Snapshot);
};

const auto kCounterFields = [](auto& io, auto& v) {
  io.String(0, 16, v.Name);
  io.U8(17, v.CounterCharset);
  io.String(18, TCounterVar::kValueCapacity, v.CurrentValue);
  io.I32(40, v.Step);
  io.String(44, TCounterVar::kValueCapacity, v.Limit);
  io.String(65, TCounterVar::kValueCapacity, v.ResetValue);
  io.I32(88, v.EveryN);
  io.Format(92, v.Format);
};

const auto kFormulaFields = [](auto& io, auto& v) {
  io.String(0, 16, v.Name);
  io.String(17, 200, v.Expression);
  io.Format(218, v.Format);
};

}  // namespace

QByteArray OutputFormatToBytes(const TOutputFormat& f) { return Write(f, TOutputFormat::kSize, kOutputFormatFields); }
TOutputFormat OutputFormatFromBytes(const QByteArray& bytes) {
  return Read<TOutputFormat>(bytes, TOutputFormat::kSize, kOutputFormatFields);
}

QByteArray TDatabaseFieldVar::ToBytes() const { return Write(*this, kSize, kDatabaseFieldFields); }
TDatabaseFieldVar TDatabaseFieldVar::FromBytes(const QByteArray& bytes) {
  return Read<TDatabaseFieldVar>(bytes, kSize, kDatabaseFieldFields);
}

QByteArray TDateVar::ToBytes() const { return Write(*this, kSize, kDateFields); }
TDateVar TDateVar::FromBytes(const QByteArray& bytes) { return Read<TDateVar>(bytes, kSize, kDateFields); }

QByteArray TTimeVar::ToBytes() const { return Write(*this, kSize, kTimeFields); }
TTimeVar TTimeVar::FromBytes(const QByteArray& bytes) { return Read<TTimeVar>(bytes, kSize, kTimeFields); }

QByteArray TCounterVar::ToBytes() const { return Write(*this, kSize, kCounterFields); }
TCounterVar TCounterVar::FromBytes(const QByteArray& bytes) { return Read<TCounterVar>(bytes, kSize, kCounterFields); }

QByteArray TFormulaVar::ToBytes() const { return Write(*this, kSize, kFormulaFields); }
TFormulaVar TFormulaVar::FromBytes(const QByteArray& bytes) { return Read<TFormulaVar>(bytes, kSize, kFormulaFields); }

}  // namespace stikora
