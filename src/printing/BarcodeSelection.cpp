#include "printing/BarcodeSelection.h"

#include <array>

#include "barcode/BarCodeText.h"
#include "printing/ObjectCommands.h"

namespace stikora {
namespace {

using R = TBarcodeDataRule;

// Indexed by TBarCodeType. The EAN/UPC, postal 2 of 5 codes are the printer's names for them,
// kept for reference: those symbologies are downloaded as graphics.
constexpr std::array<TBarcodeSelection, kBarCodeTypeCount> kSelections = {{
    {bcCodeIndustrial25, "", nullptr, R::Text, 0, 0, 0, false},
    {bcCodeInter25, "2,", "2D,", R::Text, 0, 0, 0, true},
    {bcCodeEurMatrix, "", nullptr, R::Text, 0, 0, 0, false},
    {bcCodeJanMatrix, "2M,", nullptr, R::Text, 0, 0, 0, true},
    {bcCode39, "3,", nullptr, R::Text, 0, 0, 0, true},
    {bcCode39Ex, "3,", nullptr, R::FullAscii39, 0, 0, 0, true},
    {bcCodeHBIC, "3C,", nullptr, R::Text, 0, 0, 0, true},
    {bcCodeCodabar, "K,", nullptr, R::Codabar, 0, 0, 0, true},
    {bcCode128, "1,", nullptr, R::Code128, 0, 0, 0, true},
    {bcCode93, "9,", nullptr, R::Text, 0, 0, 0, true},
    {bcCodeEAN13, "E30,", nullptr, R::Text, 0, 0, 0, false},
    {bcCodeEAN8, "E80,", nullptr, R::Text, 0, 0, 0, false},
    {bcCodeUPCA, "UA0,", nullptr, R::Text, 0, 0, 0, false},
    {bcCodeUPCE, "UE0,", nullptr, R::Text, 0, 0, 0, false},
    {bcCodeUccEan, "0,", nullptr, R::Text, 0, 0, 0, true},
    {bcCodeUPC2, "UE2,", nullptr, R::Text, 0, 0, 0, false},
    {bcCodeUPC5, "UE5,", nullptr, R::Text, 0, 0, 0, false},
    {bcCodePostnet, "P,", nullptr, R::Text, 5, 0, 28, true},
    {bcCodeCYM, "2U,", nullptr, R::Text, 5, 12, 150, true},
    {bcCodePost25, "2G,", nullptr, R::Text, 0, 0, 0, false},
    {bcCodePDF417, "", nullptr, R::Text, 0, 0, 0, false},
    {bcCodeQR, "", nullptr, R::Text, 0, 0, 0, false},
    {bcCodeUCCEAN128, "1E,", nullptr, R::Code128, 0, 0, 0, true},
    {bcCodeUCCEAN128DZJG, "", nullptr, R::Text, 0, 0, 0, true},
}};

constexpr bool RowsFollowTheOrdinals() {
  for (int i = 0; i < kBarCodeTypeCount; ++i)
    if (kSelections[i].Type != i) return false;
  return true;
}
static_assert(RowsFollowTheOrdinals(), "one selection row per symbology, in ordinal order");

// Without the spaces, tabs and line ends at either end.
QString Trimmed(const QString& text) {
  const auto blank = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return text.mid(begin, end - begin);
}

}  // namespace

const TBarcodeSelection& BarcodeSelectionOf(TBarCodeType type) {
  const int i = static_cast<int>(type);
  return kSelections[i >= 0 && i < kBarCodeTypeCount ? i : static_cast<int>(bcCode128)];
}

bool IsPrinterSymbology(TBarCodeType type) { return BarcodeSelectionOf(type).DrawnByPrinter; }

QString BarcodeData(const TBarcodeFields& f) {
  switch (BarcodeSelectionOf(f.Type).Data) {
    case R::Text: return Trimmed(f.Text);
    case R::FullAscii39: return Trimmed(f.FullAscii39Data);
    case R::Codabar:
      // The letters the symbol on screen shows (an unknown sign shows "A").
      return Trimmed(QString(f.Text).prepend(QLatin1Char(CodabarLetter(f.StartSign))).append(QLatin1Char(CodabarLetter(f.EndSign))));
    case R::Code128:
      // A start set 1, 2 or 3 is sent as its letter A, B or C; anything else leaves the
      // choice of sets to the printer, as the symbol on screen does.
      if (f.StartSign >= 1 && f.StartSign <= 3) return Trimmed(QString(f.Text).prepend(QLatin1Char(char(64 + f.StartSign))));
      return f.Text;
  }
  return {};
}

std::optional<TCommandLine> BarcodeCommandLine(int x, int y, int angle, const TBarcodeFields& f) {
  const QString data = BarcodeData(f);
  if (Trimmed(data).isEmpty()) return std::nullopt;
  const TBarcodeSelection& s = BarcodeSelectionOf(f.Type);
  TCommandLine line("B");
  line.Field(x).Field(y);
  if (const auto digit = RotationDigit(angle)) line.Field(*digit);
  line.Prefix(f.Parity && s.ParityCode ? s.ParityCode : s.Code);
  line.Field(s.FixedNarrow ? s.FixedNarrow : f.Narrow)
      .Field(s.FixedWide ? s.FixedWide : f.Wide)
      .Field(s.FixedHeight ? s.FixedHeight : f.Height)
      .Field("N")
      .Quoted(data, TFieldKind::BarcodeData);
  return line;
}

}  // namespace stikora
