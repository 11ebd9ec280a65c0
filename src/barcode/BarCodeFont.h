#pragma once

#include "objects/TextFont.h"

namespace stikora {

// The outline font of a barcode's human-readable line: face, style, charset and colour as a
// text object keeps them, plus the size in points (the barcode has no separate size property).
struct TBarCodeFont : TTextFont {
  int Size = 10;  // points
  bool operator==(const TBarCodeFont&) const = default;
};

}  // namespace stikora
