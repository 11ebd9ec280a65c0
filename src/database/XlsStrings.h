#pragma once

#include <QtGlobal>
#include <optional>
#include <vector>

#include "database/XlsRecords.h"

namespace stikora {

// The shared strings a workbook stream declares; the workbook library sets aside a pointer for
// each as it opens the file. Nothing when a string the library converts while opening would be
// read past the record holding it: the library copies a string's characters at the count the
// file states, so a count or header that runs past its record, or the rest of a string split
// between records that does not fit the record continuing it, would have it read memory that is
// not the string's.
std::optional<qint64> XlsDeclaredStrings(const std::vector<TXlsRecord>& records);

}  // namespace stikora
