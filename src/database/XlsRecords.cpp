#include "database/XlsRecords.h"

#include <QtEndian>
#include <algorithm>
#include <iterator>
#include <utility>

namespace stikora {
namespace {

// No record of the format is longer.
constexpr quint16 kMaxRecordLength = 8224;
constexpr quint16 kBof = 0x0809;
constexpr quint16 kBiff5 = 0x0500;
constexpr quint16 kDimension = 0x0200;
constexpr quint16 kEof = 0x000A;
// The cell records whose row and column (the first two fields) make the library grow a sheet
// that has no dimension record: number, label, shared-string label, Boolean or error, RK number
// and a row of RK numbers (by its first column only).
constexpr quint16 kCellRecords[] = {0x0203, 0x0204, 0x00FD, 0x0205, 0x027E, 0x00BD};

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
  return !records.empty() && records.front().type == kBof && XlsU16(records.front().body, 0) == kBiff5;
}

std::optional<qint64> XlsDimensionCells(const std::vector<TXlsRecord>& records) {
  const TDimensionLayout layout = XlsOlderLayouts(records) ? kOlderDimension : kDimension8;
  qint64 cells = 0;
  // A sheet without a dimension record is given as many rows and columns as its farthest cell
  // needs, once the library has read it through.
  bool dimensioned = false;
  std::optional<std::pair<qint64, qint64>> farthest;  // row and column
  const auto endSheet = [&] {
    if (!dimensioned && farthest) cells += (farthest->first + 1) * (farthest->second + 1);
    dimensioned = false;
    farthest.reset();
  };
  for (const TXlsRecord& r : records) {
    if (r.type == kBof || r.type == kEof) {
      endSheet();
    } else if (r.type == kDimension) {
      if (r.body.size() < layout.columnsAt + 2) return std::nullopt;
      const qint64 rows = layout.rowBytes == 4 ? XlsU32(r.body, layout.rowsAt) : XlsU16(r.body, layout.rowsAt);
      cells += rows * XlsU16(r.body, layout.columnsAt);
      dimensioned = true;
    } else if (std::ranges::find(kCellRecords, r.type) != std::end(kCellRecords)) {
      if (r.body.size() < 4) return std::nullopt;
      const qint64 row = XlsU16(r.body, 0);
      const qint64 column = XlsU16(r.body, 2);
      farthest = farthest ? std::pair(std::max(farthest->first, row), std::max(farthest->second, column))
                          : std::pair(row, column);
    }
  }
  endSheet();
  return cells;
}

}  // namespace stikora
