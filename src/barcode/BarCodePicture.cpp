// The barcode object's picture: validation, the bar raster, the human-readable line, the
// composition of both, rotation and the print copy.
#include <QPainter>
#include <optional>

#include "barcode/BarCodeLine.h"
#include "barcode/BarCodeText.h"
#include "barcode/BarSequence.h"
#include "barcode/LinearEncoder.h"
#include "barcode/OABarCode.h"
#include "barcode/PictureComposition.h"
#include "base/LegacyCodePage.h"
#include "objects/Dither.h"
#include "objects/RotateBitmap.h"
#include "objects/ScreenPpi.h"
#include "objects/TextRender.h"
#include "objects/Units.h"

namespace stikora {
namespace {

int Clamp(int v) { return std::clamp(v, 1, kMaxBitmapSide); }

// Whether a raster of that size can be built; values from damaged files may ask for more.
bool Buildable(qint64 width, qint64 height) {
  return width >= 1 && height >= 1 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
         width * height <= kMaxBitmapPixels;
}

QSize StretchedSize(int width, int height) { return {Clamp(width), Clamp(height)}; }

QImage Stretched(const QImage& image, QSize size) {
  return image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage Stretched(const QImage& image, int width, int height) { return Stretched(image, StretchedSize(width, height)); }

// A rectangle outline of the given thickness just inside the rectangle.
void DrawOutline(QImage& picture, const QRect& r, int thickness, QColor colour) {
  if (thickness <= 0) return;
  QPainter p(&picture);
  p.fillRect(r.left(), r.top(), r.width(), thickness, colour);
  p.fillRect(r.left(), r.bottom() - thickness + 1, r.width(), thickness, colour);
  p.fillRect(r.left(), r.top(), thickness, r.height(), colour);
  p.fillRect(r.right() - thickness + 1, r.top(), thickness, r.height(), colour);
}

// The bearer bars of the CYM symbol are this many millimetres thick.
double BearerMm(int dpi) { return dpi == 203 ? 3 : 2; }

bool IsCode128Auto(TBarCodeType type, int startSign) { return type == bcCode128 && (startSign < 1 || startSign > 3); }

}  // namespace

QString TOABarCode::HumanReadableText() const {
  return HumanReadableString(
      {symbol_.Type, symbol_.Text, bars_.StartSign, line_.ShowSum, line_.Howmany, line_.FenGeFu});
}

void TOABarCode::RebuildPicture() {
  if (isRefresh_ == 0) return;
  rebuilt_.DataCheck = 1;
  if (render_.PrnDpi < 1 || symbol_.Type < 0 || symbol_.Type >= kBarCodeTypeCount) {
    rebuilt_.DataCheck = 0;  // no resolution to render at, or no such symbology (damaged values)
    return;
  }
  if (symbol_.Type == bcCodePDF417) {
    line_.ShowText = false;
    RebuildPdf417();
  } else if (symbol_.Type == bcCodeQR) {
    line_.ShowText = false;
    RebuildQr();
  } else {
    RebuildLinear();
  }
}

bool TOABarCode::ValidSymbolData(QByteArray& symbol, TDataCheck& result) const {
  result = TDataCheck::Ok;
  if (IsCode128Auto(symbol_.Type, bars_.StartSign))
    return CheckCode128AutoData(ToLegacy(symbol_.Text), rebuilt_.Narrow, bars_.Height, false, result, &symbol);
  symbol = LinearSymbolData(symbol_.Type, symbol_.Text, bars_.StartSign, bars_.EndSign);
  if (!CheckBarcodeData(symbol_.Type, symbol, 2, 4, 30, result)) return false;
  if (symbol_.Type == bcCodeUCCEAN128 || symbol_.Type == bcCodeUCCEAN128DZJG)
    return CheckCode128AutoData(symbol, rebuilt_.Narrow, bars_.Height, true, result, &symbol);
  return true;
}

TDataCheck TOABarCode::DataCheckResult() const {
  if (IsTwoDimensional(symbol_.Type) || symbol_.Type < 0 || symbol_.Type >= kBarCodeTypeCount) return TDataCheck::Ok;
  QByteArray symbol;
  TDataCheck result{};
  ValidSymbolData(symbol, result);
  return result;
}

TLineRaster TOABarCode::RenderLine(const TLineUnits& units) const {
  if (!line_.WithPrn && line_.UsePrnFont != 1)
    return RenderOutlineLine(
        {HumanReadableText(), line_.Font, line_.Distance, line_.Pos == lpAbove, line_.Align == laAuto, symbolWidth_},
        units);
  // Printer-font glyphs are in dots; the screen shows them scaled like the bars.
  TLineRaster line = RenderPrinterLine(symbol_.Type, IsEanUpc(symbol_.Type) ? symbol_.Text : HumanReadableText(),
                                       line_.WithPrn ? 2 : line_.PrnFontIdx, bars_.Narrow, line_.Distance,
                                       line_.Pos == lpAbove, render_.PrnDpi);
  if (!units.forPrint) {
    const double f = double(units.screenPpi) * units.zoom / render_.PrnDpi;
    line.image = Stretched(line.image, RoundToInt(line.image.width() * f), RoundToInt(line.image.height() * f));
    line.overlap = RoundToInt(line.overlap * f);
  }
  return line;
}

void TOABarCode::RebuildLinear() {
  const TBarCodeType type = symbol_.Type;
  const TLineUnits units{render_.SysPrn == 1, Zoom(), render_.PrnDpi, ScreenPpi()};

  QByteArray symbol;
  TDataCheck result{};
  const bool ok = ValidSymbolData(symbol, result);
  // Widths or a height below one dot draw nothing readable: rejected like invalid data.
  if (!ok || rebuilt_.Narrow < 1 || rebuilt_.Wide < 1 || bars_.Height < 1) {
    rebuilt_.DataCheck = 0;  // the previous picture stays
    return;
  }
  if (type == bcCodePostnet) line_.ShowText = false;
  if (type == bcCode39Ex) rebuilt_.FullAscii39Data = QString::fromLatin1(stikora::FullASCII39Data(symbol));

  int symbolDots = 0;
  const std::optional<QImage> dots = DrawBars(symbol, symbolDots);
  if (!dots) {
    rebuilt_.DataCheck = 0;
    return;
  }
  const TPlacedBars bars = BarsInRasterUnits(*dots, symbolDots, units);
  // The outline of the CYM symbol, which the screen draws around the bars instead of bearers.
  const int cymLine =
      type == bcCodeCYM && !units.forPrint ? RoundToInt(BearerMm(render_.PrnDpi) * Zoom() * units.screenPpi / 25.4) : 0;

  if (!line_.ShowText) {
    textRaster_ = QImage();
    line_.ShowTextHeight = 0;
    const TPicturePart part{&bars.dots, {0, 0}, bars.size};
    QImage picture = Composed(bars.size, {&part, 1});
    DrawOutline(picture, picture.rect(), cymLine, render_.ColorBar);
    ShowPicture(picture);
    return;
  }
  // The barHeight in raster units (the bar raster may be taller by the guard extension).
  const int barRows =
      units.forPrint ? bars_.Height : RoundToInt(double(units.screenPpi) * bars_.Height / render_.PrnDpi);
  if (IsEanUpc(type) && line_.UsePrnFont == 0 && !line_.WithPrn)
    TakeEanUpcDigits(bars, barRows, units);
  else
    TakeWithLine(bars, barRows, units, cymLine);
}

std::optional<QImage> TOABarCode::DrawBars(const QByteArray& symbol, int& symbolDots) {
  const TBarCodeType type = symbol_.Type;
  const int dpi = render_.PrnDpi;
  TLinearOptions options;
  options.check = bars_.Parity;
  if (type == bcCodeCYM) {
    options.bearer = RoundToInt(BearerMm(dpi) * Zoom() * dpi / 25.4);
    options.drawBearer = render_.SysPrn == 1;
  }
  if (IsEanUpc(type)) options.guardExtension = RoundToInt(dpi * 1.65 / 25.4 * Zoom());
  // Encoded once: the width sizes the raster, and the same elements draw it.
  TBarSequence sequence;
  EncodeSymbol(type, symbol, rebuilt_.Narrow, rebuilt_.Wide, options, sequence);
  symbolDots = sequence.Width();
  const qint64 rasterHeight = qint64(bars_.Height) + options.guardExtension + 2 * options.bearer;
  if (!Buildable(qint64(symbolDots) + 2, rasterHeight)) return std::nullopt;
  bars_.Width = symbolDots + 2;
  QImage bars = BarRaster(sequence, bars_.Height, options.guardExtension, bars_.Width, int(rasterHeight),
                          render_.ColorBar.rgb());
  if (bars.isNull()) return std::nullopt;
  return bars;
}

QImage TOABarCode::TPlacedBars::Rgb32() const {
  return (size == dots.size() ? dots : Stretched(dots, size)).convertToFormat(QImage::Format_RGB32);
}

TOABarCode::TPlacedBars TOABarCode::BarsInRasterUnits(const QImage& dots, int symbolDots, const TLineUnits& units) {
  TPlacedBars bars{dots, dots.size()};
  if (units.forPrint) {
    symbolWidth_ = symbolDots;
  } else {
    const int ppi = units.screenPpi;
    const double across = (rebuilt_.BmpZoomFlag == 1 ? Zoom() : 1.0) * ppi / render_.PrnDpi;
    bars.size =
        StretchedSize(RoundToInt(dots.width() * across), RoundToInt(double(dots.height()) * ppi / render_.PrnDpi));
    symbolWidth_ = bars.size.width();
  }
  return bars;
}

void TOABarCode::TakeEanUpcDigits(const TPlacedBars& bars, int barRows, const TLineUnits& units) {
  const TBarCodeType type = symbol_.Type;
  line_.Pos = lpBelow;
  const TEanUpcLayout layout = LayOutEanUpcDigits(type, EanUpcDigits(type, symbol_.Text), bars.Rgb32(), barRows,
                                                  bars_.Narrow, line_.Font, line_.Distance, units);
  textRaster_ = layout.digits;
  line_.ShowTextHeight = layout.showTextHeight;
  TakePicture(layout.picture);
}

void TOABarCode::TakeWithLine(const TPlacedBars& bars, int barRows, const TLineUnits& units, int cymLine) {
  const TLineRaster rendered = RenderLine(units);
  textRaster_ = rendered.image;
  QRect barArea;
  QImage picture = IsEanUpc(symbol_.Type) ? WithPrinterDigits(bars, rendered.image, barRows, units, barArea)
                                          : WithPlainLine(bars, rendered, barArea);
  DrawOutline(picture, barArea, cymLine, render_.ColorBar);
  ShowPicture(picture);
}

QImage TOABarCode::WithPrinterDigits(const TPlacedBars& bars, const QImage& line, int barRows, const TLineUnits& units,
                                     QRect& barArea) {
  // Printer-font digits, always below; they may fall into the guard-bar zone.
  line_.Pos = lpBelow;
  int gap = units.FromMm(line_.Distance);
  if (line.height() + gap < 0) gap = 0;
  const bool intoGuards = line.height() + gap < units.FromMm(1.7);
  const int height = intoGuards ? bars.size.height() : barRows + line.height() + gap;
  line_.ShowTextHeight = intoGuards ? 0 : line.height() + gap;
  barArea = QRect(QPoint(0, 0), bars.size);
  const TPicturePart parts[] = {{&bars.dots, {0, 0}, bars.size}, {&line, {0, barRows + gap + 1}, line.size()}};
  return Composed({std::max(bars.size.width(), line.width()), Clamp(height)}, parts);
}

QImage TOABarCode::WithPlainLine(const TPlacedBars& bars, const TLineRaster& rendered, QRect& barArea) {
  const QImage& line = rendered.image;
  const int width = std::max(bars.size.width(), line.width());
  auto placed = [&](int partWidth) {
    switch (line_.Align) {
      case laCenter:
        return (width - partWidth) / 2;
      case laRight:
        return width - partWidth;
      default:
        return 0;
    }
  };
  // A negative distance lets line and bars overlap; AND merges them.
  const int band = line.height() + rendered.overlap;
  const bool above = line_.Pos == lpAbove;
  barArea = QRect(QPoint(placed(bars.size.width()), above ? band : 0), bars.size);
  line_.ShowTextHeight = band;
  const TPicturePart parts[] = {
      {&bars.dots, barArea.topLeft(), bars.size},
      {&line, {placed(line.width()), above ? 0 : bars.size.height() + rendered.overlap}, line.size()}};
  return Composed({width, Clamp(bars.size.height() + line.height() + rendered.overlap)}, parts);
}

QImage TOABarCode::Composed(QSize size, std::span<const TPicturePart> parts) {
  QImage picture = TakeOrgBitmap();
  ComposeOnWhite(picture, size, parts);
  return picture;
}

void TOABarCode::TakePicture(const QImage& unrotated) {
  const TPicturePart part{&unrotated, {0, 0}, unrotated.size()};
  ShowPicture(Composed(unrotated.size(), {&part, 1}));
}

void TOABarCode::ShowPicture(const QImage& picture) {
  SetOrgBitmap(picture);
  QImage turned = TakeDstBitmap();
  RotateBitmapInto(OrgBitmap(), Angle(), render_.Color, turned);
  SetDstBitmap(turned);
  monoBitmap_ = render_.SysPrn == 1 ? dither::WhiteWhereBlueFull(turned) : QImage();
  SetBounds(Left(), Top(), turned.width(), turned.height());
}

void TOABarCode::TakeSymbolRaster(const QImage& raster, int prnFlag, QColor rotateFill) {
  const int ppi = ScreenPpi();
  const double f = Zoom() * ppi / render_.PrnDpi;
  const int width = prnFlag == 0 ? Clamp(RoundToInt(raster.width() * f)) : raster.width();
  const int height = prnFlag == 0 ? Clamp(RoundToInt(raster.height() * f)) : raster.height();
  SetOrgBitmap(Stretched(raster, width, height).convertToFormat(QImage::Format_RGB888));
  QImage shown = raster;
  if (Angle() != 0) {
    shown = RotateBitmap(OrgBitmap(), Angle(), rotateFill);
    SetBounds(Left(), Top(), shown.width(), shown.height());
  } else {
    SetBounds(Left(), Top(), width, height);
  }
  SetDstBitmap(shown);
  monoBitmap_ = render_.SysPrn == 1 ? dither::WhiteWhereBlueFull(shown) : QImage();
}

void TOABarCode::ApplyAngle() {
  const int oldWidth = Width();
  const int oldHeight = Height();
  const QImage& org = OrgBitmap();
  if (IsTwoDimensional(symbol_.Type)) {
    RebuildPicture();  // the symbol paths turn their own raster
  } else if (!org.isNull() && org.width() > 0) {
    TurnOrgBitmap();
  }
  // Keep the centre where it was (halves rounded toward zero). A quarter turn swaps the sides:
  // the move is half their difference before the turn.
  const bool quarterTurn =
      previousAngle_ % 90 == 0 && Angle() % 90 == 0 && (previousAngle_ / 90) % 2 != (Angle() / 90) % 2;
  const int moveX = quarterTurn ? (oldWidth - oldHeight) / 2 : (oldWidth - Width()) / 2;
  const int moveY = quarterTurn ? (oldHeight - oldWidth) / 2 : (oldHeight - Height()) / 2;
  previousAngle_ = Angle();
  SetVirLeft(Left() + moveX);
  SetVirTop(Top() + moveY);
}

void TOABarCode::TurnOrgBitmap() {
  const QImage& org = OrgBitmap();
  const QImage turned = RotateBitmap(org, Angle(), render_.Color);
  SetDstBitmap(turned);
  monoBitmap_ = render_.SysPrn == 1 ? dither::WhiteWhereBlueFull(turned) : QImage();
  int width = turned.width();
  int height = turned.height();
  if (Angle() % 90 == 0) {
    const bool across = (Angle() / 90) % 2 != 0;
    width = across ? org.height() : org.width();
    height = across ? org.width() : org.height();
  }
  SetBounds(Left(), Top(), width, height);
}

QImage TOABarCode::GetTextRaster() {
  if (textRaster_.isNull() && line_.ShowText && !IsTwoDimensional(symbol_.Type)) RebuildPicture();
  return textRaster_;
}

}  // namespace stikora
