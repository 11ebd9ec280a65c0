#pragma once

#include <QByteArray>
#include <optional>

namespace stikora {

// The cells an .xls file declares: the sum over every sheet's dimension record of its rows
// times its columns, read from the workbook stream of the compound file as the workbook library
// finds it. The library sets aside memory for every declared cell as it opens a file, so a file
// is measured with this first. Nothing when the bytes are no compound file with a workbook
// stream that can be walked, when the directory entries the library reads would take it past
// its buffers, or when a record of the stream is longer than the format allows or runs past its
// end (the library reads such lengths as they stand, past its buffers).
std::optional<qint64> XlsDeclaredCells(const QByteArray& file);

}  // namespace stikora
