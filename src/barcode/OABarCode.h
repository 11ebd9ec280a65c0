#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "barcode/BarCodeLine.h"
#include "barcode/BarCodeOptions.h"
#include "barcode/LinearEncoder.h"
#include "barcode/PictureComposition.h"
#include "objects/OABoxControl.h"

namespace stikora {

// The barcode item of a label: a linear symbol drawn by the linear encoders, or a PDF417 or QR
// symbol, with its human-readable line. Every picture-relevant setter rebuilds the picture
// (OrgBitmap unrotated, DstBitmap rotated); a rebuild that rejects the data keeps the previous
// picture and clears DataCheck. With SysPrn 1 the picture is rendered in printer dots and
// MonoBitmap holds it at one bit per pixel for printing.
class TOABarCode : public TOABoxControl {
 public:
  explicit TOABarCode(TObjectHost* owner);
  ~TOABarCode() override;

  // ---- Symbol and data ----
  TBarCodeType BarCodeType() const { return symbol_.Type; }
  void SetBarCodeType(TBarCodeType v);
  // Data of the linear symbologies.
  const QString& Text() const { return symbol_.Text; }
  void SetText(const QString& v);
  // Data of PDF417 and QR.
  const QString& Data() const { return symbol_.Data; }
  void SetData(const QString& v);

  // ---- Linear geometry (dots) ----
  int BarNarrow() const { return bars_.Narrow; }
  void SetBarNarrow(int v);
  int BarWide() const { return bars_.Wide; }
  void SetBarWide(int v);
  // Dots at the current zoom; a value above 998 is stored as 999.
  int BarHeight() const { return bars_.Height; }
  void SetBarHeight(int v);
  int OrgBarHeight() const { return bars_.OrgHeight; }
  void SetOrgBarHeight(int v) { bars_.OrgHeight = v; }
  // Width of the bar raster of the last rebuild (symbol width + 2 dots).
  int BarWidth() const { return bars_.Width; }
  void SetBarWidth(int v) { bars_.Width = v; }
  bool Parity() const { return bars_.Parity; }
  void SetParity(bool v);
  int StartSign() const { return bars_.StartSign; }
  void SetStartSign(int v);
  int EndSign() const { return bars_.EndSign; }
  void SetEndSign(int v);

  // ---- Human-readable line ----
  bool ShowText() const { return line_.ShowText; }
  void SetShowText(bool v);
  bool ShowSum() const { return line_.ShowSum; }
  void SetShowSum(bool v);
  TLabelPosition LabelPos() const { return line_.Pos; }
  void SetLabelPos(TLabelPosition v);
  TLabelAlignment LabelAlign() const { return line_.Align; }
  void SetLabelAlign(TLabelAlignment v);
  // Millimetres between bars and line; negative moves the line into the bars.
  double LabelDistance() const { return line_.Distance; }
  void SetLabelDistance(double v);
  const TBarCodeFont& TextFont() const { return line_.Font; }
  void SetTextFont(const TBarCodeFont& v);
  int UsePrnFont() const { return line_.UsePrnFont; }
  void SetUsePrnFont(int v);
  int PrnFontIdx() const { return line_.PrnFontIdx; }
  void SetPrnFontIdx(int v);
  bool LabelWithPrn() const { return line_.WithPrn; }
  void SetLabelWithPrn(bool v);
  int Howmany() const { return line_.Howmany; }
  void SetHowmany(int v) { line_.Howmany = v; }
  const QString& FenGeFu() const { return line_.FenGeFu; }
  void SetFenGeFu(const QString& v) { line_.FenGeFu = v; }
  int ShowTextHeight() const { return line_.ShowTextHeight; }
  void SetShowTextHeight(int v) { line_.ShowTextHeight = v; }

  // ---- Rendering ----
  int PrnDPI() const { return render_.PrnDpi; }
  void SetPrnDPI(int v);
  // 1: render in printer dots for printing.
  int SysPrn() const { return render_.SysPrn; }
  void SetSysPrn(int v);
  QColor ColorBar() const { return render_.ColorBar; }
  void SetColorBar(QColor v);
  // Corner fill of a picture turned by an angle that is not a multiple of 90 degrees.
  QColor Color() const { return render_.Color; }
  void SetColor(QColor v);
  int BmpZoomFlag() const { return rebuilt_.BmpZoomFlag; }
  const QString& FullASCII39Data() const { return rebuilt_.FullAscii39Data; }
  int DataCheck() const { return rebuilt_.DataCheck; }
  void SetDataCheck(int v) { rebuilt_.DataCheck = v; }
  int IsRefresh() const { return isRefresh_; }
  void SetIsRefresh(int v) { isRefresh_ = v; }

  // ---- PDF417 ----
  int PDFBaseWidth() const { return pdf417_.BaseWidth; }
  void SetPDFBaseWidth(int v);
  int PDFBaseHeight() const { return pdf417_.BaseHeight; }
  void SetPDFBaseHeight(int v);
  int PDF417Cels() const { return pdf417_.Cels; }
  void SetPDF417Cels(int v);
  int PDF417Rols() const { return pdf417_.Rols; }
  void SetPDF417Rols(int v);
  int PDF417ECClevel() const { return pdf417_.EccLevel; }
  void SetPDF417ECClevel(int v);
  bool PDF417Trunct() const { return pdf417_.Trunct; }
  void SetPDF417Trunct(bool v);
  bool PDF417RowCol() const { return pdf417_.RowCol; }
  void SetPDF417RowCol(bool v);
  // Preset 1-12 of the aspect factors; other values leave the factors unchanged.
  int PDF417ASpectType() const { return pdf417_.AspectType; }
  void SetPDF417ASpectType(int v);
  int PDF417WidthScale() const { return pdf417_.WidthScale; }
  void SetPDF417WidthScale(int v);
  int PDF417HeightScale() const { return pdf417_.HeightScale; }
  void SetPDF417HeightScale(int v);
  int PDF417Prn() const { return pdf417_.Prn; }
  void SetPDF417Prn(int v) { pdf417_.Prn = v; }

  // ---- QR ----
  int QRcodeElement() const { return qr_.CodeElement; }
  void SetQRcodeElement(int v);
  int QRModel() const { return qr_.Model; }
  void SetQRModel(int v);
  // Kanji table: 0 Chinese, 1 Japanese.
  int QRLanguage() const { return qr_.Language; }
  void SetQRLanguage(int v);
  const QString& QRErrLevel() const { return qr_.ErrLevel; }
  void SetQRErrLevel(const QString& v);
  const QString& QRMaskNo() const { return qr_.MaskNo; }
  void SetQRMaskNo(const QString& v);
  QChar QRDataInputModel() const { return qr_.DataInputModel; }
  void SetQRDataInputModel(QChar v);
  // Rebuilds only when set to 1 (the print path's refresh switch).
  int QRPrn() const { return qr_.Prn; }
  void SetQRPrn(int v);

  // ---- Stored, not drawn ----
  int ErrFlag() const { return stored_.ErrFlag; }
  void SetErrFlag(int v) { stored_.ErrFlag = v; }
  int CopyFlag() const { return stored_.CopyFlag; }
  void SetCopyFlag(int v) { stored_.CopyFlag = v; }
  std::uint8_t PrnVarFlag() const { return stored_.PrnVarFlag; }
  void SetPrnVarFlag(std::uint8_t v) { stored_.PrnVarFlag = v; }
  int DMElement() const { return dataMatrix_.Element; }
  void SetDMElement(int v) { dataMatrix_.Element = v; }
  int DMBlackwhite() const { return dataMatrix_.Blackwhite; }
  void SetDMBlackwhite(int v) { dataMatrix_.Blackwhite = v; }
  int DMShape() const { return dataMatrix_.Shape; }
  void SetDMShape(int v) { dataMatrix_.Shape = v; }
  int Mode() const { return stored_.Mode; }
  void SetMode(int v) { stored_.Mode = v; }
  const QString& Post1() const { return stored_.Post1; }
  void SetPost1(const QString& v) { stored_.Post1 = v; }
  const QString& Post2() const { return stored_.Post2; }
  void SetPost2(const QString& v) { stored_.Post2 = v; }
  const QString& Country() const { return stored_.Country; }
  void SetCountry(const QString& v) { stored_.Country = v; }
  const QString& Service() const { return stored_.Service; }
  void SetService(const QString& v) { stored_.Service = v; }

  // ---- Operations ----
  // Takes every property of another barcode (symbol, line, 2D settings, the stored fields,
  // angle, binding, position and zoom) without rebuilding; the caller rebuilds once.
  void AssignProperties(const TOABarCode& other);
  // The copy printing through graphics uses: the same barcode at zoom 1 rendered in printer
  // dots (SysPrn 1, PDF417Prn 1, QRPrn set to 1 and back to 0), rebuilt once. Its DataCheck
  // says whether the data was accepted; MonoBitmap holds the picture at one bit per pixel.
  std::unique_ptr<TOABarCode> PrintCopy() const;
  // Why the linear data is refused, as the rebuild's validation sees it (Ok when it is not).
  TDataCheck DataCheckResult() const;
  // Validates the data and builds the picture (nothing while IsRefresh is 0).
  void RebuildPicture();
  // The human-readable line alone, in the font the settings choose (as last rendered by a
  // rebuild; a rebuild first when the object has none yet). Null for the 2D symbologies.
  QImage GetTextRaster();
  void GetTextRaster(QImage& target) { target = GetTextRaster(); }
  // The string of the human-readable line.
  QString HumanReadableText() const;
  // The request string of the QR encoder: level, mask unless automatic, input mode, ",", data
  // (Shift-JIS for the Japanese kanji table, else the legacy code page).
  QByteArray QRRequest() const;
  // The last print rendering (SysPrn 1) at one bit per pixel; null otherwise.
  const QImage& MonoBitmap() const { return monoBitmap_; }

  void ApplyAngle() override;
  // The refresh rules per symbology; the two GS1-128 forms, which those rules leave alone, take
  // the value made fit as the property dialog does.
  void TakeBoundValue(const QString& value, const QString& placeholder) override;

 protected:
  void ApplyZoomToSize() override;
  void Rerender() override { RebuildPicture(); }

 private:
  // A barcode without its first picture, for a copy that is rebuilt at once.
  struct TNoPicture {};
  TOABarCode(TObjectHost* owner, TNoPicture);
  // PrintCopy's steps on this new barcode.
  void BecomePrintCopyOf(const TOABarCode& original);
  // Stores a changed value and rebuilds; unchanged values do nothing.
  template <typename T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    RebuildPicture();
  }
  void UpdateEffectiveWidths();
  // The bar raster in dots (one bit per pixel) and its size in the rebuild's raster units.
  struct TPlacedBars {
    QImage dots;
    QSize size;
    // The bars at that size, 32-bit, for the layouts drawn with a painter.
    QImage Rgb32() const;
  };
  // The unrotated picture composed from the parts, in the memory of the last one.
  QImage Composed(QSize size, std::span<const TPicturePart> parts);
  // Takes a finished unrotated picture of any format (see ShowPicture).
  void TakePicture(const QImage& unrotated);
  // Takes a composed unrotated picture: rotates it, sizes the control, and makes the print
  // copy for SysPrn 1.
  void ShowPicture(const QImage& picture);
  // ApplyAngle of a linear picture: OrgBitmap turned, the control sized by the quarter turns.
  void TurnOrgBitmap();
  // The linear path: validation, then the bars, the bars in the rebuild's raster units, and the
  // human-readable line as EAN/UPC digits or as a line.
  void RebuildLinear();
  // The bar raster in dots (and the symbol's width without the quiet dots); nullopt when it
  // would be too large to build.
  std::optional<QImage> DrawBars(const QByteArray& symbol, int& symbolDots);
  // The bar raster as the rebuild shows it: dots for print, else stretched to the screen.
  // Notes the symbol's width in those units.
  TPlacedBars BarsInRasterUnits(const QImage& dots, int symbolDots, const TLineUnits& units);
  // EAN/UPC digits in the outline font laid out under the bars.
  void TakeEanUpcDigits(const TPlacedBars& bars, int barRows, const TLineUnits& units);
  // Bars and a rendered line: printer-font EAN/UPC digits below, or a line placed as the
  // settings say. The CYM outline goes around the bars.
  void TakeWithLine(const TPlacedBars& bars, int barRows, const TLineUnits& units, int cymLine);
  QImage WithPrinterDigits(const TPlacedBars& bars, const QImage& line, int barRows, const TLineUnits& units,
                           QRect& barArea);
  QImage WithPlainLine(const TPlacedBars& bars, const TLineRaster& rendered, QRect& barArea);
  // Validates the linear data; on success `symbol` is what the encoders draw (the Code 128
  // escape syntax for the automatic forms).
  bool ValidSymbolData(QByteArray& symbol, TDataCheck& result) const;
  // The human-readable line in the font the settings choose, in the rebuild's raster units.
  TLineRaster RenderLine(const TLineUnits& units) const;
  void RebuildPdf417();
  void RebuildQr();
  // The QR data bytes; true when they are Shift-JIS for the Japanese kanji table.
  bool QRDataBytes(QByteArray& data) const;
  // Shared tail of the two-dimensional paths: raster in dots, control size by the flag.
  void TakeSymbolRaster(const QImage& raster, int prnFlag, QColor rotateFill);

  TBarCodeSymbol symbol_;
  TBarOptions bars_;
  THumanLineOptions line_;
  TPdf417Options pdf417_;
  TQrOptions qr_;
  TDataMatrixOptions dataMatrix_;
  TBarCodeRendering render_;
  TBarCodeStoredFields stored_;
  TBarCodeRebuildState rebuilt_;
  int isRefresh_ = 1;

  // Internal state of the last rebuild that a copy does not take.
  int symbolWidth_ = 0;    // dots with SysPrn 1, screen pixels otherwise
  int previousAngle_ = 0;  // the angle before the last ApplyAngle
  QImage textRaster_;
  QImage monoBitmap_;
};

}  // namespace stikora
