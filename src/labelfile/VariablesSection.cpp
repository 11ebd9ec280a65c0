#include "data/RecordBytes.h"
#include "labelfile/LabelFileFormat.h"
#include "labelfile/Sections.h"

namespace stikora::labelfile {
namespace {

// Record sizes of the older tables: the database field record before it had its trim flag,
// and the time record of 300 before its unit field.
constexpr int kOldDatabaseFieldSize = 344;
constexpr int kOldTimeSize = 144;

QByteArray WidenDatabaseField(const QByteArray& old) {
  // Name and value stay; the output format moves up by the eight bytes of the trim flag block,
  // which stays 0 (older labels did not trim).
  TRecordBytes r(TDatabaseFieldVar::kSize);
  r.PutRaw(0, old.left(232));
  r.PutRaw(240, old.mid(232, TOutputFormat::kSize));
  return r.Bytes();
}

QByteArray WidenTime(const QByteArray& old) {
  TRecordBytes r(TTimeVar::kSize);
  r.PutRaw(0, old.left(136));
  r.PutRaw(144, old.mid(136, 8));
  return r.Bytes();
}

template <class V>
void AppendRecords(QByteArray& out, const std::vector<V>& records) {
  for (const V& v : records) out.append(v.ToBytes());
}

// Reads `count` records of `size` bytes, widening them with `widen` when given.
template <class V>
bool ReadRecords(TByteCursor& in, int count, int size, QByteArray (*widen)(const QByteArray&), std::vector<V>& out) {
  out.clear();
  for (int i = 0; i < count; ++i) {
    const QByteArray raw = in.Bytes(size);
    if (in.Failed()) return false;
    out.push_back(V::FromBytes(widen ? widen(raw) : raw));
  }
  return true;
}

}  // namespace

QByteArray WriteVariablesSection(const TVariableTables& t) {
  QByteArray out;
  // The tables never hold more than a byte can count; cut defensively so counts and records agree.
  auto count = [](size_t n) { return static_cast<int>(std::min<size_t>(n, 255)); };
  AppendU8(out, count(t.DatabaseFields.size()));
  AppendU8(out, count(t.Dates.size()));
  AppendU8(out, count(t.Times.size()));
  AppendU8(out, count(t.Counters.size()));
  AppendU8(out, count(t.Formulas.size()));
  auto first = [&](const auto& v) { return std::vector(v.begin(), v.begin() + count(v.size())); };
  AppendRecords(out, first(t.DatabaseFields));
  AppendRecords(out, first(t.Dates));
  AppendRecords(out, first(t.Times));
  AppendRecords(out, first(t.Counters));
  AppendRecords(out, first(t.Formulas));
  return out;
}

bool ReadVariablesSection(TByteCursor& in, int version, TVariableTables& t, QString* error) {
  int counts[5];
  for (int& c : counts) c = in.U8();
  if (in.Failed()) {
    if (error) *error = QStringLiteral("the variable tables are cut short");
    return false;
  }
  for (int i = 1; i < 5; ++i)
    if (counts[i] > TVariableTables::kMaxRecords) {
      if (error)
        *error = QStringLiteral("a variable table claims %1 records (at most %2)")
                     .arg(counts[i])
                     .arg(TVariableTables::kMaxRecords);
      return false;
    }
  const bool oldDatabase = version <= kVersion320;
  const bool oldTime = version == kVersion300;
  TVariableTables read;
  const bool ok =
      ReadRecords(in, counts[0], oldDatabase ? kOldDatabaseFieldSize : TDatabaseFieldVar::kSize,
                  oldDatabase ? WidenDatabaseField : nullptr, read.DatabaseFields) &&
      ReadRecords(in, counts[1], TDateVar::kSize, nullptr, read.Dates) &&
      ReadRecords(in, counts[2], oldTime ? kOldTimeSize : TTimeVar::kSize, oldTime ? WidenTime : nullptr, read.Times) &&
      ReadRecords(in, counts[3], TCounterVar::kSize, nullptr, read.Counters) &&
      ReadRecords(in, counts[4], TFormulaVar::kSize, nullptr, read.Formulas);
  // What was read completely is kept, in table order.
  t.DatabaseFields = std::move(read.DatabaseFields);
  t.Dates = std::move(read.Dates);
  t.Times = std::move(read.Times);
  t.Counters = std::move(read.Counters);
  t.Formulas = std::move(read.Formulas);
  if (!ok && error) *error = QStringLiteral("the variable tables are cut short");
  return ok;
}

}  // namespace stikora::labelfile
