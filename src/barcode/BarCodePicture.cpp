// The barcode object's picture: validation, the bar raster, the human-readable line, the
// composition of both, rotation and the print copy.
#include <QPainter>

#include "barcode/BarCodeLine.h"
#include "barcode/BarCodeText.h"
#include "barcode/BarSequence.h"
#include "barcode/LinearEncoder.h"
#include "barcode/OABarCode.h"
#include "base/LegacyCodePage.h"
#include "objects/Dither.h"
#include "objects/RotateBitmap.h"
#include "objects/ScreenPpi.h"
#include "objects/TextRender.h"
#include "objects/Units.h"

namespace stikora {
namespace {

int Round(double v) { return static_cast<int>(RoundHalfEven(v)); }

int Clamp(int v) { return std::clamp(v, 1, kMaxBitmapSide); }

// Whether a raster of that size can be built; values from damaged files may ask for more.
bool Buildable(qint64 width, qint64 height) {
  return width >= 1 && height >= 1 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
         width * height <= kMaxBitmapPixels;
}

QImage Stretched(const QImage& image, int width, int height) {
  return image.scaled(Clamp(width), Clamp(height), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Both rasters drawn with AND onto a white picture (32-bit), so bars and glyphs merge; what
// falls outside the picture is left out.
void DrawAnd(QImage& picture, int x, int y, const QImage& part) {
  const QImage src = part.convertToFormat(QImage::Format_RGB32);
  const int left = std::max(x, 0);
  const int right = std::min(x + src.width(), picture.width());
  for (int row = std::max(y, 0); row < std::min(y + src.height(), picture.height()); ++row) {
    const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(row - y));
    auto* out = reinterpret_cast<QRgb*>(picture.scanLine(row));
    for (int col = left; col < right; ++col) out[col] = (out[col] & in[col - x]) | 0xff000000u;
  }
}

// A rectangle outline of the given thickness just inside the rectangle.
void DrawOutline(QImage& picture, const QRect& r, int thickness, QColor colour) {
  if (thickness <= 0) return;
  QPainter p(&picture);
  p.fillRect(r.left(), r.top(), r.width(), thickness, colour);
  p.fillRect(r.left(), r.bottom() - thickness + 1, r.width(), thickness, colour);
  p.fillRect(r.left(), r.top(), thickness, r.height(), colour);
  p.fillRect(r.right() - thickness + 1, r.top(), thickness, r.height(), colour);
}

bool IsCode128Auto(TBarCodeType type, int startSign) { return type == bcCode128 && (startSign < 1 || startSign > 3); }

}  // namespace

QString TOABarCode::HumanReadableText() const {
  return HumanReadableString({barCodeType_, text_, startSign_, showSum_, howmany_, fenGeFu_});
}

void TOABarCode::RebuildPicture() {
  if (isRefresh_ == 0) return;
  dataCheck_ = 1;
  if (prnDpi_ < 1 || barCodeType_ < 0 || barCodeType_ >= kBarCodeTypeCount) {
    dataCheck_ = 0;  // no resolution to render at, or no such symbology (damaged values)
    return;
  }
  if (barCodeType_ == bcCodePDF417) {
    showText_ = false;
    RebuildPdf417();
  } else if (barCodeType_ == bcCodeQR) {
    showText_ = false;
    RebuildQr();
  } else {
    RebuildLinear();
  }
}

bool TOABarCode::ValidSymbolData(QByteArray& symbol, TDataCheck& result) const {
  result = TDataCheck::Ok;
  if (IsCode128Auto(barCodeType_, startSign_))
    return CheckCode128AutoData(ToLegacy(text_), narrow_, barHeight_, false, result, &symbol);
  symbol = LinearSymbolData(barCodeType_, text_, startSign_, endSign_);
  if (!CheckBarcodeData(barCodeType_, symbol, 2, 4, 30, result)) return false;
  if (barCodeType_ == bcCodeUCCEAN128 || barCodeType_ == bcCodeUCCEAN128DZJG)
    return CheckCode128AutoData(symbol, narrow_, barHeight_, true, result, &symbol);
  return true;
}

TDataCheck TOABarCode::DataCheckResult() const {
  if (IsTwoDimensional(barCodeType_) || barCodeType_ < 0 || barCodeType_ >= kBarCodeTypeCount) return TDataCheck::Ok;
  QByteArray symbol;
  TDataCheck result{};
  ValidSymbolData(symbol, result);
  return result;
}

TLineRaster TOABarCode::RenderLine(const TLineUnits& units) const {
  if (!labelWithPrn_ && usePrnFont_ != 1)
    return RenderOutlineLine(
        {HumanReadableText(), textFont_, labelDistance_, labelPos_ == lpAbove, labelAlign_ == laAuto, symbolWidth_},
        units);
  // Printer-font glyphs are in dots; the screen shows them scaled like the bars.
  TLineRaster line =
      RenderPrinterLine(barCodeType_, IsEanUpc(barCodeType_) ? text_ : HumanReadableText(),
                        labelWithPrn_ ? 2 : prnFontIdx_, barNarrow_, labelDistance_, labelPos_ == lpAbove, prnDpi_);
  if (!units.forPrint) {
    const double f = double(units.screenPpi) * units.zoom / prnDpi_;
    line.image = Stretched(line.image, Round(line.image.width() * f), Round(line.image.height() * f));
    line.overlap = Round(line.overlap * f);
  }
  return line;
}

void TOABarCode::RebuildLinear() {
  const TBarCodeType type = barCodeType_;
  const bool print = sysPrn_ == 1;
  const int ppi = ScreenPpi();
  const TLineUnits units{print, Zoom(), prnDpi_, ppi};

  QByteArray symbol;
  TDataCheck result{};
  const bool ok = ValidSymbolData(symbol, result);
  // Widths or a height below one dot draw nothing readable: rejected like invalid data.
  if (!ok || narrow_ < 1 || wide_ < 1 || barHeight_ < 1) {
    dataCheck_ = 0;  // the previous picture stays
    return;
  }
  if (type == bcCodePostnet) showText_ = false;
  if (type == bcCode39Ex) fullAscii39Data_ = QString::fromLatin1(stikora::FullASCII39Data(symbol));

  // The bar raster in dots.
  TLinearOptions options;
  options.check = parity_;
  const double bearerMm = prnDpi_ == 203 ? 3 : 2;
  if (type == bcCodeCYM) {
    options.bearer = Round(bearerMm * Zoom() * prnDpi_ / 25.4);
    options.drawBearer = print;
  }
  if (IsEanUpc(type)) options.guardExtension = Round(prnDpi_ * 1.65 / 25.4 * Zoom());
  const int symbolDots = SymbolWidth(type, symbol, narrow_, wide_, options);
  const qint64 rasterHeight = qint64(barHeight_) + options.guardExtension + 2 * options.bearer;
  if (!Buildable(qint64(symbolDots) + 2, rasterHeight)) {
    dataCheck_ = 0;
    return;
  }
  barWidth_ = symbolDots + 2;
  QImage bars = NewBarRaster(barWidth_, int(rasterHeight), colorBar_.rgb());
  DrawSymbol(type, symbol, narrow_, wide_, barHeight_, bars, options);

  // To the screen.
  if (print) {
    symbolWidth_ = symbolDots;
  } else {
    const double across = (bmpZoomFlag_ == 1 ? Zoom() : 1.0) * ppi / prnDpi_;
    bars = Stretched(bars, Round(bars.width() * across), Round(double(bars.height()) * ppi / prnDpi_));
    symbolWidth_ = bars.width();
  }
  bars = bars.convertToFormat(QImage::Format_RGB32);
  const int cymLine = type == bcCodeCYM && !print ? Round(bearerMm * Zoom() * ppi / 25.4) : 0;

  if (!showText_) {
    textRaster_ = QImage();
    showTextHeight_ = 0;
    DrawOutline(bars, bars.rect(), cymLine, colorBar_);
    TakePicture(bars);
    return;
  }

  // The barHeight in raster units (the bar raster may be taller by the guard extension).
  const int barRows = print ? barHeight_ : Round(double(ppi) * barHeight_ / prnDpi_);
  const bool eanUpc = IsEanUpc(type);
  if (eanUpc && usePrnFont_ == 0 && !labelWithPrn_) {
    labelPos_ = lpBelow;
    const TEanUpcLayout layout = LayOutEanUpcDigits(type, EanUpcDigits(type, text_), bars, barRows, barNarrow_,
                                                    textFont_, labelDistance_, units);
    textRaster_ = layout.digits;
    showTextHeight_ = layout.showTextHeight;
    TakePicture(layout.picture);
    return;
  }

  const TLineRaster rendered = RenderLine(units);
  const QImage& line = rendered.image;
  textRaster_ = line;

  QImage picture;
  QRect barArea;
  if (eanUpc) {
    // Printer-font digits, always below; they may fall into the guard-bar zone.
    labelPos_ = lpBelow;
    int gap = units.FromMm(labelDistance_);
    if (line.height() + gap < 0) gap = 0;
    const bool intoGuards = line.height() + gap < units.FromMm(1.7);
    const int height = intoGuards ? bars.height() : barRows + line.height() + gap;
    showTextHeight_ = intoGuards ? 0 : line.height() + gap;
    picture = QImage(std::max(bars.width(), line.width()), Clamp(height), QImage::Format_RGB32);
    picture.fill(Qt::white);
    DrawAnd(picture, 0, 0, bars);
    DrawAnd(picture, 0, barRows + gap + 1, line);
    barArea = QRect(0, 0, bars.width(), bars.height());
  } else {
    const int width = std::max(bars.width(), line.width());
    picture = QImage(width, Clamp(bars.height() + line.height() + rendered.overlap), QImage::Format_RGB32);
    picture.fill(Qt::white);
    auto placed = [&](const QImage& part) {
      switch (labelAlign_) {
        case laCenter:
          return (width - part.width()) / 2;
        case laRight:
          return width - part.width();
        default:
          return 0;
      }
    };
    // A negative distance lets line and bars overlap; AND merges them.
    const int band = line.height() + rendered.overlap;
    const bool above = labelPos_ == lpAbove;
    barArea = QRect(placed(bars), above ? band : 0, bars.width(), bars.height());
    DrawAnd(picture, barArea.left(), barArea.top(), bars);
    DrawAnd(picture, placed(line), above ? 0 : bars.height() + rendered.overlap, line);
    showTextHeight_ = band;
  }
  DrawOutline(picture, barArea, cymLine, colorBar_);
  TakePicture(picture);
}

void TOABarCode::TakePicture(const QImage& unrotated) {
  SetOrgBitmap(unrotated.convertToFormat(QImage::Format_RGB888));
  const QImage turned = RotateBitmap(OrgBitmap(), Angle(), color_);
  SetDstBitmap(turned);
  monoBitmap_ = sysPrn_ == 1 ? dither::WhiteWhereBlueFull(turned) : QImage();
  SetBounds(Left(), Top(), turned.width(), turned.height());
}

void TOABarCode::TakeSymbolRaster(const QImage& raster, int prnFlag, QColor rotateFill) {
  const int ppi = ScreenPpi();
  const double f = Zoom() * ppi / prnDpi_;
  const int width = prnFlag == 0 ? Clamp(Round(raster.width() * f)) : raster.width();
  const int height = prnFlag == 0 ? Clamp(Round(raster.height() * f)) : raster.height();
  SetOrgBitmap(Stretched(raster, width, height).convertToFormat(QImage::Format_RGB888));
  QImage shown = raster;
  if (Angle() != 0) {
    shown = RotateBitmap(OrgBitmap(), Angle(), rotateFill);
    SetBounds(Left(), Top(), shown.width(), shown.height());
  } else {
    SetBounds(Left(), Top(), width, height);
  }
  SetDstBitmap(shown);
  monoBitmap_ = sysPrn_ == 1 ? dither::WhiteWhereBlueFull(shown) : QImage();
}

void TOABarCode::ApplyAngle() {
  const int oldWidth = Width();
  const int oldHeight = Height();
  const QImage& org = OrgBitmap();
  if (IsTwoDimensional(barCodeType_)) {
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
  const QImage turned = RotateBitmap(org, Angle(), color_);
  SetDstBitmap(turned);
  monoBitmap_ = sysPrn_ == 1 ? dither::WhiteWhereBlueFull(turned) : QImage();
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
  if (textRaster_.isNull() && showText_ && !IsTwoDimensional(barCodeType_)) RebuildPicture();
  return textRaster_;
}

}  // namespace stikora
