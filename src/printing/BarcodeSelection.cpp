#include "printing/BarcodeSelection.h"

#include <array>

#include "barcode/BarCodeText.h"
#include "base/LegacyCodePage.h"
#include "printing/CommandLine.h"
#include "printing/ObjectCommands.h"
#include "printing/PrintContext.h"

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

}  // namespace

const TBarcodeSelection& BarcodeSelectionOf(TBarCodeType type) {
  const int i = static_cast<int>(type);
  return kSelections[i >= 0 && i < kBarCodeTypeCount ? i : static_cast<int>(bcCode128)];
}

bool IsPrinterSymbology(TBarCodeType type) { return BarcodeSelectionOf(type).DrawnByPrinter; }

QByteArray BarcodeData(const TBarcodeFields& f) {
  switch (BarcodeSelectionOf(f.Type).Data) {
    case R::Text: return ToLegacy(f.Text.trimmed());
    case R::FullAscii39: return ToLegacy(f.FullAscii39Data.trimmed());
    case R::Codabar:
      // The letters the symbol on screen shows (an unknown sign shows "A").
      return (CodabarLetter(f.StartSign) + ToLegacy(f.Text) + CodabarLetter(f.EndSign)).trimmed();
    case R::Code128:
      // A start set 1, 2 or 3 is sent as its letter A, B or C; anything else leaves the
      // choice of sets to the printer, as the symbol on screen does.
      if (f.StartSign >= 1 && f.StartSign <= 3) return (char(64 + f.StartSign) + ToLegacy(f.Text)).trimmed();
      return ToLegacy(f.Text);
  }
  return {};
}

std::optional<QByteArray> BarcodeCommandLine(int x, int y, int angle, const TBarcodeFields& f) {
  const QByteArray data = BarcodeData(f);
  if (data.trimmed().isEmpty()) return std::nullopt;
  const TBarcodeSelection& s = BarcodeSelectionOf(f.Type);
  TCommandLine line("B");
  line.Field(x).Field(y);
  if (const auto digit = RotationDigit(angle)) line.Field(*digit);
  line.Prefix(f.Parity && s.ParityCode ? s.ParityCode : s.Code);
  line.Field(s.FixedNarrow ? s.FixedNarrow : f.Narrow)
      .Field(s.FixedWide ? s.FixedWide : f.Wide)
      .Field(s.FixedHeight ? s.FixedHeight : f.Height)
      .Field("N")
      .Quoted(data);
  return line.Line();
}

bool BarcodeCommand(TPrintContext& ctx, int portKind, int x, int y, int angle, const TBarcodeFields& fields) {
  const std::optional<QByteArray> line = BarcodeCommandLine(x, y, angle, fields);
  return !line || ctx.Send(portKind, *line);
}

}  // namespace stikora
