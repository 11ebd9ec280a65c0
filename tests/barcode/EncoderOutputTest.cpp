// Everything the linear encoders produce for thousands of generated inputs, folded into one
// fingerprint per symbology: validation codes, widths, check characters, the Code 128 automatic
// conversion and every raster pixel, in both bit orders. The fingerprints
// were taken from the encoders as they were before their speed work; a changed fingerprint
// means some symbol is no longer drawn byte for byte the same.

#include "BarcodeTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace stikora {
namespace {

class Fingerprint {
 public:
  void Add(const void* bytes, size_t count) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < count; ++i) hash_ = (hash_ ^ p[i]) * 0x100000001B3ULL;
  }
  void Add(int v) { Add(&v, sizeof v); }
  void Add(const QByteArray& b) {
    Add(int(b.size()));
    Add(b.constData(), size_t(b.size()));
  }
  void Add(const QImage& raster) {
    Add(raster.width());
    Add(raster.height());
    Add(int(raster.format()));
    // The pixels only: the bytes past the last column are not part of the picture.
    const int whole = raster.width() / 8, rest = raster.width() % 8;
    const bool lsb = raster.format() == QImage::Format_MonoLSB;
    const unsigned char mask = lsb ? (1U << rest) - 1 : 0xFF00U >> rest;
    for (int y = 0; y < raster.height(); ++y) {
      const uchar* row = raster.constScanLine(y);
      Add(row, size_t(whole));
      if (rest) Add(int(row[whole] & mask));
    }
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ULL;
};

// A fixed pseudo-random sequence, the same on every machine.
class Generator {
 public:
  unsigned Next(unsigned bound) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return unsigned(state_ >> 33) % bound;
  }
  // Mostly characters from `likely`, now and then any byte 0-255.
  QByteArray Data(const char* likely, int length) {
    const unsigned count = unsigned(std::strlen(likely));
    QByteArray data;
    for (int i = 0; i < length; ++i)
      data.append(Next(20) == 0 ? char(Next(256)) : likely[Next(count)]);
    return data;
  }

 private:
  std::uint64_t state_ = 0x5EED;
};

struct Widths {
  int n, w, h;
};
constexpr Widths kWidths[] = {{1, 2, 3}, {1, 3, 5}, {2, 5, 7}, {3, 6, 4}, {2, 3, 6}, {1, 1, 1}};

// Whether two one-bit rasters of the same format show the same pixels.
bool SamePixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.format() != b.format()) return false;
  Fingerprint fa, fb;
  fa.Add(a);
  fb.Add(b);
  return fa.Value() == fb.Value();
}

// Returns whether the data passed validation. Counts in `differences` a symbol whose raster
// built at once (BarRaster, in memory that earlier rasters used) differs from the one drawn
// onto a cleared raster.
bool AddSymbol(Fingerprint& f, TBarCodeType type, const QByteArray& data, const Widths& s,
               const TLinearOptions& options, int& differences) {
  TDataCheck check{};
  const bool valid = CheckBarcodeData(type, data, s.n, s.w, s.h, check);
  f.Add(valid);
  f.Add(int(check));
  f.Add(SymbolWidth(type, data, s.n, s.w, options));
  const QImage drawn = test::Draw(type, data, s.n, s.w, s.h, options);
  f.Add(drawn);
  QImage lsb = drawn.convertToFormat(QImage::Format_MonoLSB);
  lsb.fill(0);
  f.Add(DrawSymbol(type, data, s.n, s.w, s.h, lsb, options));
  f.Add(lsb);
  TBarSequence sequence;
  EncodeSymbol(type, data, s.n, s.w, options, sequence);
  if (!SamePixels(drawn, BarRaster(sequence, s.h, options.guardExtension, drawn.width(), drawn.height())))
    ++differences;
  return valid;
}

// The alphabet generated data mostly comes from: the symbology's own characters and a few
// others, so that both valid and invalid data occur.
const char* Alphabet(TBarCodeType type) {
  switch (type) {
    case bcCode39:
    case bcCodeHBIC:
    case bcCode93: return "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%abcd*";
    case bcCode39Ex: return "0123456789ABCxyz/%+-. \x01\x1f\x7f";
    case bcCodeCodabar: return "0123456789-$:/.+ABCD";
    case bcCode128: return "ABC&&&&DEFGabc0123456789 \x01";
    default: return "0123456789012345678901234567890123456789x";
  }
}

// Lengths around the symbology's own: empty, short, the exact lengths and the 255 limit.
QList<int> Lengths(TBarCodeType type) {
  QList<int> lengths{0, 1, 2, 3, 4, 5, 6, 7, 9, 11, 12, 13, 14, 19, 20, 33, 254, 255, 256};
  if (type == bcCodePostnet) lengths << 5 << 9 << 11;
  return lengths;
}

struct Result {
  std::uint64_t fingerprint;
  int validSymbols;
  int differences;
};

Result SymbologyFingerprint(TBarCodeType type) {
  Fingerprint f;
  int valid = 0, differences = 0;
  Generator g;
  for (int length : Lengths(type)) {
    for (int round = 0; round < 20; ++round) {
      QByteArray data = g.Data(Alphabet(type), length);
      if (type == bcCodeCodabar && round % 2 == 0 && length >= 2) {
        data[0] = char('A' + g.Next(4));
        data[length - 1] = char('A' + g.Next(4));
      }
      if (type == bcCodeUCCEAN128 || type == bcCodeUCCEAN128DZJG ||
          (type == bcCode128 && round % 3 == 0)) {
        // Plain data through the automatic code sets, as the object converts it.
        const bool fnc1 = type != bcCode128;
        TDataCheck check{};
        QByteArray syntax;
        f.Add(CheckCode128AutoData(data, 1, 1, fnc1, check, &syntax));
        f.Add(int(check));
        f.Add(syntax);
        const QByteArray converted = Code128AutoSyntax(data, fnc1);
        f.Add(converted);
        if (check == TDataCheck::Ok) data = converted;
      }
      f.Add(CheckValue(type, data));
      if (type == bcCode39Ex) {
        bool ok = false;
        f.Add(FullASCII39Data(data, &ok));
        f.Add(ok);
      }
      const Widths& s = kWidths[g.Next(std::size(kWidths))];
      TLinearOptions options;
      options.check = g.Next(2) == 1;
      options.guardExtension = int(g.Next(3)) * 2;
      options.bearer = type == bcCodeCYM ? int(g.Next(4)) : 0;
      options.drawBearer = g.Next(3) != 0;
      if (length <= 33 || round < 2) valid += AddSymbol(f, type, data, s, options, differences);
    }
  }
  return {f.Value(), valid, differences};
}

TEST(EncoderOutput, EveryLinearSymbologyDrawsAsBefore) {
  const std::uint64_t expected[kBarCodeTypeCount] = {
      0x5B89094EE660A415ULL,  // 0
      0x2D8B07D47EA3D2ABULL,  // 1
      0x2A2BA072BD037403ULL,  // 2
      0x18CD626A69788736ULL,  // 3
      0x1F833EDC465E08FDULL,  // 4
      0x5446178E3DF14F1EULL,  // 5
      0x94992512AD2D9E2DULL,  // 6
      0x7EA88E0E74919E9CULL,  // 7
      0xC3CB8D50716114BEULL,  // 8
      0x5FA5FAC7F8A65697ULL,  // 9
      0x673B12C8E7576F20ULL,  // 10
      0xA1A1ED0C08CBD401ULL,  // 11
      0x702332385F8C853BULL,  // 12
      0xB5E96A5D404FFAA1ULL,  // 13
      0xB2239AEA93FC7333ULL,  // 14
      0x17D1DF632BAB068AULL,  // 15
      0xB54F536D8CA684EBULL,  // 16
      0xEF1D0CCC7E9C470AULL,  // 17
      0xA1C4FD32F474A563ULL,  // 18
      0xE8776E7D4E8C1EFCULL,  // 19
      0,  // 20 two-dimensional
      0,  // 21 two-dimensional
      0xC3459D43EDAD84ECULL,  // 22
      0xC3459D43EDAD84ECULL,  // 23
  };
  for (int t = 0; t < kBarCodeTypeCount; ++t) {
    const auto type = TBarCodeType(t);
    if (IsTwoDimensional(type)) continue;
    const Result actual = SymbologyFingerprint(type);
    EXPECT_EQ(actual.fingerprint, expected[t])
        << "symbology " << t << " now 0x" << QByteArray::number(qulonglong(actual.fingerprint), 16).toUpper().constData();
    EXPECT_EQ(actual.differences, 0) << "symbology " << t << ": BarRaster differs from drawing";
    EXPECT_GE(actual.validSymbols, 5) << "symbology " << t << ": too few valid symbols to prove anything";
  }
}

}  // namespace
}  // namespace stikora
