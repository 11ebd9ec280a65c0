#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>
#include <optional>
#include <vector>

namespace stikora {

struct TXlsRecord {
  quint16 type = 0;
  QByteArrayView body;  // into the stream it was read from
};

// A little-endian number of a record body; 0 where the body ends before it.
inline quint16 XlsU16(QByteArrayView body, qint64 at) {
  return at >= 0 && at + 2 <= body.size() ? qFromLittleEndian<quint16>(body.data() + at) : 0;
}
inline quint32 XlsU32(QByteArrayView body, qint64 at) {
  return at >= 0 && at + 4 <= body.size() ? qFromLittleEndian<quint32>(body.data() + at) : 0;
}

// The records of a workbook stream as the workbook library reads them: up to the end of the
// stream or a record of type and length 0, which it takes as the end. Nothing when a record is
// longer than the format allows or runs past the end of the stream: the library copies a record
// into a buffer of the format's largest size at the length it states.
std::optional<std::vector<TXlsRecord>> XlsRecords(const QByteArray& stream);

// Whether the first record opens a version-5 workbook, whose records the library reads in their
// older layouts; it reads every other workbook in the version-8 ones.
bool XlsOlderLayouts(const std::vector<TXlsRecord>& records);

// The cells the sheets' dimension records declare, rows times columns, summed, and for a sheet
// without one the rows and columns up to its farthest cell: the library sets aside memory for
// each as it opens the file. Nothing when a dimension or cell record is too short for the layout
// the library reads it in (it would take the numbers from a previous record's bytes).
std::optional<qint64> XlsDimensionCells(const std::vector<TXlsRecord>& records);

}  // namespace stikora
