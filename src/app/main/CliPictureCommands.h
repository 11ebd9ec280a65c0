#pragma once

#include "app/main/CliOptions.h"

namespace stikora {

class TUserPrompt;

// stikora-cli render: a label as a picture (PNG or PDF), as the designer shows it or, with
// --print, as its printer receives it. Exit code 0, 1 when the picture cannot be written, 2
// when the label cannot be read or the record does not exist.
int RunRender(const TCliOptions& opts, TUserPrompt& prompt);
// stikora-cli barcode: one symbol as the barcode object renders it for printing, as PNG or
// SVG. Exit code 0, 1 when the file cannot be written, 2 for an unknown symbology or data
// the symbology refuses (the reason on stderr).
int RunBarcode(const TCliOptions& opts);

}  // namespace stikora
