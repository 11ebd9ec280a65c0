#pragma once

#include <QByteArray>
#include <optional>

namespace stikora {

// What an .xls file declares, read from the workbook stream of the compound file as the workbook
// library finds it. The library sets aside memory for every declared cell and shared string as
// it opens a file, so a file is measured with this first.
struct TXlsDeclared {
  qint64 cells = 0;  // over every sheet's dimension record, its rows times its columns
  qint64 sharedStrings = 0;
};

// Nothing when the bytes are no compound file with a workbook stream that can be walked, when
// the directory entries the library reads would take it past its buffers, or when a record or a
// string of the stream would (see XlsRecords and XlsDeclaredStrings): the library reads such
// lengths as they stand.
std::optional<TXlsDeclared> XlsDeclared(const QByteArray& file);

}  // namespace stikora
