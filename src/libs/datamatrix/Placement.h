#pragma once

#include <cstdint>

#include "ModuleMatrix.h"
#include "SymbolSizes.h"

namespace stikora::cellmark {

// The whole picture of a symbol into a matrix of (rows + 2) x (cols + 2) modules: the codewords
// (all of them, data and check) placed by the ECC 200 placement rules, every data region framed
// by its finder and timing edges, and a light quiet zone one module wide around it.
void DrawSymbol(const SymbolSize& symbol, const uint8_t* codewords, ModuleMatrix& matrix);

}  // namespace stikora::cellmark
