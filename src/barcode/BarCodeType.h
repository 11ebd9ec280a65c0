#pragma once

namespace stikora {

// The symbologies a barcode object can show. The ordinals are stored in label files and index
// the symbology list of the barcode property dialog, so they never change.
enum TBarCodeType : int {
  bcCodeIndustrial25 = 0,   // Industrial 2 of 5
  bcCodeInter25 = 1,        // Interleaved 2 of 5
  bcCodeEurMatrix = 2,      // Matrix 2 of 5, European variant
  bcCodeJanMatrix = 3,      // Matrix 2 of 5, Japanese variant
  bcCode39 = 4,             // Code 39
  bcCode39Ex = 5,           // Code 39 Full ASCII
  bcCodeHBIC = 6,           // Code 39 with a mandatory check character
  bcCodeCodabar = 7,        // Codabar
  bcCode128 = 8,            // Code 128
  bcCode93 = 9,             // Code 93
  bcCodeEAN13 = 10,         // EAN-13
  bcCodeEAN8 = 11,          // EAN-8
  bcCodeUPCA = 12,          // UPC-A
  bcCodeUPCE = 13,          // UPC-E
  bcCodeUccEan = 14,        // Code 128 set C with FNC1: 19 digits and a computed check digit
  bcCodeUPC2 = 15,          // 2-digit EAN/UPC add-on
  bcCodeUPC5 = 16,          // 5-digit EAN/UPC add-on
  bcCodePostnet = 17,       // POSTNET
  bcCodeCYM = 18,           // Interleaved 2 of 5 in a bearer frame
  bcCodePost25 = 19,        // Postal 2 of 5: 11 digits, wide gap after the fourth
  bcCodePDF417 = 20,        // PDF417 (two-dimensional)
  bcCodeQR = 21,            // QR Code (two-dimensional)
  bcCodeUCCEAN128 = 22,     // Code 128 with FNC1 after the start, automatic code sets
  bcCodeUCCEAN128DZJG = 23  // the same symbol as 22; differs only in its human-readable line
};

inline constexpr int kBarCodeTypeCount = 24;

// True for the two-dimensional members, which the linear encoders do not draw.
inline constexpr bool IsTwoDimensional(TBarCodeType type) {
  return type == bcCodePDF417 || type == bcCodeQR;
}

}  // namespace stikora
