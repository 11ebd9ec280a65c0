/*
 * Packs the data source dialog's state into a byte block and reads it back. TWriter and TReader
 * hold no layout of their own: ToBytes and FromBytes must handle the same fields in the same order
 * and sizes, so a change to one needs the same change in the other. The counts come first and
 * decide how many fixed-size slots follow. The reader remembers a failure, which lets FromBytes
 * test it at two points instead of after each field.
 */
#include "database/DataSourceSettings.h"

#include <QtEndian>
#include <algorithm>

#include "base/LegacyCodePage.h"
#include "data/LegacyText.h"
#include "database/ConnectionString.h"

namespace stikora {
namespace {

// Appends fields in order.
class TWriter {
 public:
  void I32(qint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    bytes_.append(b, 4);
  }
  void U8(int v) { bytes_.append(static_cast<char>(v & 0xFF)); }
  // Takes capacity + 1 bytes whatever the text: "Name" in a string[20] is the byte 4, four letters
  // and 16 zeros. The length must fit one byte, so capacity may be at most 255.
  void String(int capacity, const QString& text) {
    QByteArray raw = ToLegacy(LegacyLeft(text, capacity));
    U8(static_cast<int>(raw.size()));
    raw.resize(capacity, '\0');
    bytes_.append(raw);
  }
  // NUL-terminated text in a zero-filled area of `size` bytes; returns the bytes written.
  int Area(int size, const QString& text) {
    // One byte less than the area, so that a NUL always follows the text.
    QByteArray raw = ToLegacy(LegacyLeft(text, size - 1));
    const int length = static_cast<int>(raw.size());
    raw.resize(size, '\0');
    bytes_.append(raw);
    return length;
  }
  const QByteArray& Bytes() const { return bytes_; }
  QByteArray& MutableBytes() { return bytes_; }

 private:
  QByteArray bytes_;
};

// Reads fields in order; any read past the end marks the reader failed.
class TReader {
 public:
  explicit TReader(const QByteArray& bytes) : bytes_(bytes) {}
  bool Ok() const { return ok_; }
  // Failure is final: ok_ is not set back, and later numbers and strings come back as 0 or empty
  // without moving pos_.
  bool Has(qsizetype n) {
    if (pos_ + n > bytes_.size()) ok_ = false;
    return ok_;
  }
  qint32 I32() {
    if (!Has(4)) return 0;
    const qint32 v = qFromLittleEndian<qint32>(bytes_.constData() + pos_);
    pos_ += 4;
    return v;
  }
  int U8() {
    if (!Has(1)) return 0;
    return static_cast<unsigned char>(bytes_[pos_++]);
  }
  QString String(int capacity) {
    if (!Has(capacity + 1)) return {};
    // A stored length above the capacity is cut to it, so the text cannot run into the next field;
    // pos_ moves by the whole slot in any case.
    const int length = std::min(static_cast<int>(static_cast<unsigned char>(bytes_[pos_])), capacity);
    const QString s = FromLegacy(bytes_.mid(pos_ + 1, length));
    pos_ += capacity + 1;
    return s;
  }
  // Text of an area up to its first NUL and at most maxLength bytes; a short final area is
  // read as far as it goes.
  QString Area(int size, int maxLength) {
    const qsizetype available = std::min<qsizetype>(size, bytes_.size() - pos_);
    QByteArray raw = bytes_.mid(pos_, std::max<qsizetype>(0, std::min<qsizetype>(available, maxLength)));
    const qsizetype nul = raw.indexOf('\0');
    if (nul >= 0) raw.truncate(nul);
    pos_ += std::max<qsizetype>(0, available);
    return FromLegacy(raw);
  }

 private:
  // A reference, so the block must outlive the reader.
  const QByteArray& bytes_;
  qsizetype pos_ = 0;
  bool ok_ = true;
};

// The block stores positions in this list, so reordering it would change the meaning of saved
// conditions.
constexpr const char* kOperators[TFilterCondition::kOperatorCount] = {"=", "<>", "<", ">", "<=", ">=", "LIKE"};

}  // namespace

QString FilterOperator(int index) {
  return index >= 0 && index < TFilterCondition::kOperatorCount ? QString::fromLatin1(kOperators[index]) : QString();
}

QByteArray TDataSourceSettings::ToBytes() const {
  const int tables = std::min<int>(TableNames.size(), kMaxNames);
  const int fields = std::min<int>(FieldNames.size(), kMaxNames);
  const int sorts = std::min<int>(static_cast<int>(SortEntries.size()), kMaxNames);
  const int conditions = std::min<int>(static_cast<int>(Conditions.size()), kMaxNames);
  TWriter w;
  w.I32(tables);
  w.I32(SelectedTable);
  w.I32(fields);
  w.U8(sorts);
  w.U8(conditions);
  for (int i = 0; i < tables; ++i) w.String(kNameCapacity, TableNames[i]);
  for (int i = 0; i < fields; ++i) w.String(kNameCapacity, FieldNames[i]);
  // FieldSelected may be shorter than FieldNames; fields without a flag are written as not
  // selected.
  for (int i = 0; i < fields; ++i) w.U8(i < static_cast<int>(FieldSelected.size()) && FieldSelected[i] ? 1 : 0);
  for (int i = 0; i < sorts; ++i) {
    w.String(kNameCapacity, SortEntries[i].FieldName);
    w.U8(SortEntries[i].Descending ? 1 : 0);
  }
  for (int i = 0; i < conditions; ++i) {
    const TFilterCondition& c = Conditions[i];
    w.U8(c.OrJoin ? 1 : 0);
    w.String(kNameCapacity, c.FieldName);
    w.U8(c.OperatorIndex);
    w.String(kValueCapacity, c.Value);
  }
  w.I32(FileMode ? 1 : 0);
  if (FileMode) {
    w.String(kPathCapacity, FilePath);
    // The length goes before the text; write a placeholder and fill it in after.
    const qsizetype lengthAt = w.Bytes().size();
    w.I32(0);
    const int length = w.Area(kTextArea, WithoutPassword(ConnectionString));
    // Found again by offset, since appending the area may have moved the buffer.
    qToLittleEndian<qint32>(length, w.MutableBytes().data() + lengthAt);
  } else {
    // The area is written even without a name, so this part keeps its size; the number only tells
    // whether a name is there.
    w.I32(SourceName.isEmpty() ? 0 : kTextArea);
    w.Area(kTextArea, SourceName);
  }
  return w.Bytes();
}

bool TDataSourceSettings::FromBytes(const QByteArray& bytes, TDataSourceSettings* out) {
  if (bytes.isEmpty()) return false;
  TReader r(bytes);
  TDataSourceSettings s;
  const qint32 tables = r.I32();
  s.SelectedTable = r.I32();
  const qint32 fields = r.I32();
  const int sorts = r.U8();
  const int conditions = r.U8();
  // Checked before any loop runs on the counts. Those held in one byte can still reach 255, above
  // the limit of 100.
  if (!r.Ok() || tables < 0 || tables > kMaxNames || fields < 0 || fields > kMaxNames || sorts > kMaxNames ||
      conditions > kMaxNames)
    return false;
  // A bad index drops the selection, not the block. Saving 120 tables with index 110 selected
  // keeps 100 names, and the index then reads as -1.
  if (s.SelectedTable < -1 || s.SelectedTable >= tables) s.SelectedTable = -1;
  for (int i = 0; i < tables; ++i) s.TableNames << r.String(kNameCapacity);
  for (int i = 0; i < fields; ++i) s.FieldNames << r.String(kNameCapacity);
  for (int i = 0; i < fields; ++i) s.FieldSelected.push_back(r.U8() != 0);
  for (int i = 0; i < sorts; ++i) {
    TSortEntry e;
    e.FieldName = r.String(kNameCapacity);
    e.Descending = r.U8() == 1;
    s.SortEntries.push_back(e);
  }
  for (int i = 0; i < conditions; ++i) {
    TFilterCondition c;
    c.OrJoin = r.U8() == 1;
    c.FieldName = r.String(kNameCapacity);
    c.OperatorIndex = r.U8();
    // An unknown operator becomes "=", so the index is valid for FilterOperator.
    if (c.OperatorIndex >= TFilterCondition::kOperatorCount) c.OperatorIndex = 0;
    c.Value = r.String(kValueCapacity);
    s.Conditions.push_back(c);
  }
  s.FileMode = r.I32() == 1;
  if (s.FileMode) s.FilePath = r.String(kPathCapacity);
  const qint32 textLength = r.I32();
  // Everything up to here must be complete; only the text area after it may be short.
  if (!r.Ok()) return false;
  if (s.FileMode)
    s.ConnectionString = r.Area(kTextArea, std::clamp(textLength, 0, kTextArea - 1));
  else if (textLength != 0)
    s.SourceName = r.Area(kTextArea, kTextArea - 1);
  *out = s;
  return true;
}

}  // namespace stikora
