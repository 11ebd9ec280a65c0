#include "database/XlsRecords.h"

#include <QtEndian>

namespace stikora {
namespace {

// No record of the format is longer.
constexpr quint16 kMaxRecordLength = 8224;
constexpr quint16 kBof = 0x0809;
constexpr quint16 kBiff5 = 0x0500;
constexpr quint16 kDimension = 0x0200;

// Where a dimension record keeps its row count (after the first row) and its column count (after
// the first column), and how wide the row count is. The counts are the upper bounds the library
// allocates by.
struct TDimensionLayout {
  int rowsAt;
  int rowBytes;
  int columnsAt;
};
constexpr TDimensionLayout kOlderDimension{2, 2, 6};
constexpr TDimensionLayout kDimension8{4, 4, 10};

}  // namespace

std::optional<std::vector<TXlsRecord>> XlsRecords(const QByteArray& stream) {
  std::vector<TXlsRecord> records;
  for (qint64 at = 0; at + 4 <= stream.size();) {
    const quint16 type = qFromLittleEndian<quint16>(stream.constData() + at);
    const quint16 length = qFromLittleEndian<quint16>(stream.constData() + at + 2);
    if (type == 0 && length == 0) break;
    if (length > kMaxRecordLength || at + 4 + length > stream.size()) return std::nullopt;
    records.push_back({type, QByteArrayView(stream.constData() + at + 4, length)});
    at += 4 + length;
  }
  return records;
}

bool XlsOlderLayouts(const std::vector<TXlsRecord>& records) {
  return !records.empty() && records.front().type == kBof && records.front().body.size() >= 2 &&
         qFromLittleEndian<quint16>(records.front().body.data()) == kBiff5;
}

std::optional<qint64> XlsDimensionCells(const std::vector<TXlsRecord>& records) {
  const TDimensionLayout layout = XlsOlderLayouts(records) ? kOlderDimension : kDimension8;
  qint64 cells = 0;
  for (const TXlsRecord& r : records) {
    if (r.type != kDimension) continue;
    if (r.body.size() < layout.columnsAt + 2) return std::nullopt;
    const char* body = r.body.data();
    const qint64 rows = layout.rowBytes == 4 ? qFromLittleEndian<quint32>(body + layout.rowsAt)
                                             : qFromLittleEndian<quint16>(body + layout.rowsAt);
    cells += rows * qFromLittleEndian<quint16>(body + layout.columnsAt);
  }
  return cells;
}

}  // namespace stikora
