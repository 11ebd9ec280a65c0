#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

#include "barcode/BarCodeFont.h"
#include "barcode/BarCodeLine.h"
#include "barcode/BarCodeType.h"
#include "objects/OABoxControl.h"

namespace stikora {

// Where the human-readable line stands relative to the bars.
enum TLabelPosition : int { lpBelow = 0, lpAbove = 1 };
// How the narrower of bars and line is placed; laAuto spreads the characters over the symbol.
enum TLabelAlignment : int { laCenter = 0, laLeft = 1, laRight = 2, laAuto = 3 };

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
  TBarCodeType BarCodeType() const { return barCodeType_; }
  void SetBarCodeType(TBarCodeType v);
  // Data of the linear symbologies.
  const QString& Text() const { return text_; }
  void SetText(const QString& v);
  // Data of PDF417 and QR.
  const QString& Data() const { return data_; }
  void SetData(const QString& v);

  // ---- Linear geometry (dots) ----
  int BarNarrow() const { return barNarrow_; }
  void SetBarNarrow(int v);
  int BarWide() const { return barWide_; }
  void SetBarWide(int v);
  // Dots at the current zoom; a value above 998 is stored as 999.
  int BarHeight() const { return barHeight_; }
  void SetBarHeight(int v);
  int OrgBarHeight() const { return orgBarHeight_; }
  void SetOrgBarHeight(int v) { orgBarHeight_ = v; }
  // Width of the bar raster of the last rebuild (symbol width + 2 dots).
  int BarWidth() const { return barWidth_; }
  void SetBarWidth(int v) { barWidth_ = v; }
  bool Parity() const { return parity_; }
  void SetParity(bool v);
  int StartSign() const { return startSign_; }
  void SetStartSign(int v);
  int EndSign() const { return endSign_; }
  void SetEndSign(int v);

  // ---- Human-readable line ----
  bool ShowText() const { return showText_; }
  void SetShowText(bool v);
  bool ShowSum() const { return showSum_; }
  void SetShowSum(bool v);
  TLabelPosition LabelPos() const { return labelPos_; }
  void SetLabelPos(TLabelPosition v);
  TLabelAlignment LabelAlign() const { return labelAlign_; }
  void SetLabelAlign(TLabelAlignment v);
  // Millimetres between bars and line; negative moves the line into the bars.
  double LabelDistance() const { return labelDistance_; }
  void SetLabelDistance(double v);
  const TBarCodeFont& TextFont() const { return textFont_; }
  void SetTextFont(const TBarCodeFont& v);
  int UsePrnFont() const { return usePrnFont_; }
  void SetUsePrnFont(int v);
  int PrnFontIdx() const { return prnFontIdx_; }
  void SetPrnFontIdx(int v);
  bool LabelWithPrn() const { return labelWithPrn_; }
  void SetLabelWithPrn(bool v);
  int Howmany() const { return howmany_; }
  void SetHowmany(int v) { howmany_ = v; }
  const QString& FenGeFu() const { return fenGeFu_; }
  void SetFenGeFu(const QString& v) { fenGeFu_ = v; }
  int ShowTextHeight() const { return showTextHeight_; }
  void SetShowTextHeight(int v) { showTextHeight_ = v; }

  // ---- Rendering ----
  int PrnDPI() const { return prnDpi_; }
  void SetPrnDPI(int v);
  // 1: render in printer dots for printing.
  int SysPrn() const { return sysPrn_; }
  void SetSysPrn(int v);
  QColor ColorBar() const { return colorBar_; }
  void SetColorBar(QColor v);
  // Corner fill of a picture turned by an angle that is not a multiple of 90 degrees.
  QColor Color() const { return color_; }
  void SetColor(QColor v);
  int BmpZoomFlag() const { return bmpZoomFlag_; }
  const QString& FullASCII39Data() const { return fullAscii39Data_; }
  int DataCheck() const { return dataCheck_; }
  void SetDataCheck(int v) { dataCheck_ = v; }
  int IsRefresh() const { return isRefresh_; }
  void SetIsRefresh(int v) { isRefresh_ = v; }

  // ---- PDF417 ----
  int PDFBaseWidth() const { return pdfBaseWidth_; }
  void SetPDFBaseWidth(int v);
  int PDFBaseHeight() const { return pdfBaseHeight_; }
  void SetPDFBaseHeight(int v);
  int PDF417Cels() const { return pdf417Cels_; }
  void SetPDF417Cels(int v);
  int PDF417Rols() const { return pdf417Rols_; }
  void SetPDF417Rols(int v);
  int PDF417ECClevel() const { return pdf417EccLevel_; }
  void SetPDF417ECClevel(int v);
  bool PDF417Trunct() const { return pdf417Trunct_; }
  void SetPDF417Trunct(bool v);
  bool PDF417RowCol() const { return pdf417RowCol_; }
  void SetPDF417RowCol(bool v);
  // Preset 1-12 of the aspect factors; other values leave the factors unchanged.
  int PDF417ASpectType() const { return pdf417AspectType_; }
  void SetPDF417ASpectType(int v);
  int PDF417WidthScale() const { return pdf417WidthScale_; }
  void SetPDF417WidthScale(int v);
  int PDF417HeightScale() const { return pdf417HeightScale_; }
  void SetPDF417HeightScale(int v);
  int PDF417Prn() const { return pdf417Prn_; }
  void SetPDF417Prn(int v) { pdf417Prn_ = v; }

  // ---- QR ----
  int QRcodeElement() const { return qrCodeElement_; }
  void SetQRcodeElement(int v);
  int QRModel() const { return qrModel_; }
  void SetQRModel(int v);
  // Kanji table: 0 Chinese, 1 Japanese.
  int QRLanguage() const { return qrLanguage_; }
  void SetQRLanguage(int v);
  const QString& QRErrLevel() const { return qrErrLevel_; }
  void SetQRErrLevel(const QString& v);
  const QString& QRMaskNo() const { return qrMaskNo_; }
  void SetQRMaskNo(const QString& v);
  QChar QRDataInputModel() const { return qrDataInputModel_; }
  void SetQRDataInputModel(QChar v);
  // Rebuilds only when set to 1 (the print path's refresh switch).
  int QRPrn() const { return qrPrn_; }
  void SetQRPrn(int v);

  // ---- Stored, not drawn ----
  int ErrFlag() const { return errFlag_; }
  void SetErrFlag(int v) { errFlag_ = v; }
  int CopyFlag() const { return copyFlag_; }
  void SetCopyFlag(int v) { copyFlag_ = v; }
  std::uint8_t PrnVarFlag() const { return prnVarFlag_; }
  void SetPrnVarFlag(std::uint8_t v) { prnVarFlag_ = v; }
  int DMElement() const { return dmElement_; }
  void SetDMElement(int v) { dmElement_ = v; }
  int DMBlackwhite() const { return dmBlackwhite_; }
  void SetDMBlackwhite(int v) { dmBlackwhite_ = v; }
  int DMShape() const { return dmShape_; }
  void SetDMShape(int v) { dmShape_ = v; }
  int Mode() const { return mode_; }
  void SetMode(int v) { mode_ = v; }
  const QString& Post1() const { return post1_; }
  void SetPost1(const QString& v) { post1_ = v; }
  const QString& Post2() const { return post2_; }
  void SetPost2(const QString& v) { post2_ = v; }
  const QString& Country() const { return country_; }
  void SetCountry(const QString& v) { country_ = v; }
  const QString& Service() const { return service_; }
  void SetService(const QString& v) { service_ = v; }

  // ---- Operations ----
  // Takes every property of another barcode (symbol, line, 2D settings, the stored fields,
  // angle, binding, position and zoom) without rebuilding; the caller rebuilds once.
  void AssignProperties(const TOABarCode& other);
  // The copy printing through graphics uses: the same barcode at zoom 1 rendered in printer
  // dots (SysPrn 1, PDF417Prn 1, QRPrn set to 1 and back to 0), rebuilt once. Its DataCheck
  // says whether the data was accepted; MonoBitmap holds the picture at one bit per pixel.
  std::unique_ptr<TOABarCode> PrintCopy() const;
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
  friend class TBarCodePicture;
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
  // Takes a finished unrotated picture: rotates it, sizes the control, and makes the print
  // copy for SysPrn 1.
  void TakePicture(const QImage& unrotated);
  // ApplyAngle of a linear picture: OrgBitmap turned, the control sized by the quarter turns.
  void TurnOrgBitmap();
  void RebuildLinear();
  // Validates the linear data; on success `symbol` is what the encoders draw (the Code 128
  // escape syntax for the automatic forms).
  bool ValidSymbolData(QByteArray& symbol) const;
  // The human-readable line in the font the settings choose, in the rebuild's raster units.
  TLineRaster RenderLine(const TLineUnits& units) const;
  void RebuildPdf417();
  void RebuildQr();
  // The QR data bytes; true when they are Shift-JIS for the Japanese kanji table.
  bool QRDataBytes(QByteArray& data) const;
  // Shared tail of the two-dimensional paths: raster in dots, control size by the flag.
  void TakeSymbolRaster(const QImage& raster, int prnFlag, QColor rotateFill);

  TBarCodeType barCodeType_ = bcCode128;
  QString text_ = QStringLiteral("01234567890");
  QString data_ = QStringLiteral("1234567890");
  int barNarrow_ = 2;
  int barWide_ = 4;
  // A new barcode's bars are 80 dots tall at zoom 1 (10 mm at 203 dpi). BarHeight is that
  // height at the object's zoom, so at the constructor's zoom 1 it is 80 as well: a pair that
  // disagreed would be "corrected" by the first zoom change and double the printed bars.
  int barHeight_ = 80;
  int orgBarHeight_ = 80;
  int barWidth_ = 0;
  bool parity_ = false;
  int startSign_ = 0;
  int endSign_ = -1;
  bool showText_ = true;
  bool showSum_ = false;
  TLabelPosition labelPos_ = lpBelow;
  TLabelAlignment labelAlign_ = laCenter;
  double labelDistance_ = 0;
  TBarCodeFont textFont_;
  int usePrnFont_ = 0;
  int prnFontIdx_ = 1;
  bool labelWithPrn_ = false;
  int prnDpi_ = 203;
  int sysPrn_ = 0;
  QColor colorBar_ = QColor(0, 0, 0);
  QColor color_ = QColor(0, 0, 0);
  int bmpZoomFlag_ = 0;
  QString fullAscii39Data_;
  int showTextHeight_ = 0;
  int dataCheck_ = 1;
  int isRefresh_ = 1;
  int howmany_ = 0;
  QString fenGeFu_;
  int pdfBaseWidth_ = 2;
  int pdfBaseHeight_ = 7;
  int pdf417Cels_ = 3;
  int pdf417Rols_ = 5;
  int pdf417EccLevel_ = 3;
  bool pdf417Trunct_ = false;
  bool pdf417RowCol_ = true;
  int pdf417AspectType_ = 2;
  int pdf417WidthScale_ = 2;
  int pdf417HeightScale_ = 1;
  int pdf417Prn_ = 0;
  int qrCodeElement_ = 3;
  int qrModel_ = 2;
  int qrLanguage_ = 0;
  QString qrErrLevel_ = QStringLiteral("M");
  QString qrMaskNo_ = QStringLiteral("A");
  QChar qrDataInputModel_ = QLatin1Char('A');
  int qrPrn_ = 0;
  int errFlag_ = 0;
  int copyFlag_ = 0;
  std::uint8_t prnVarFlag_ = 0;
  int dmElement_ = 3;
  int dmBlackwhite_ = 1;
  int dmShape_ = 0;
  int mode_ = 0;
  QString post1_, post2_, country_, service_;

  // Internal state of the last rebuild.
  int narrow_ = 2;  // effective widths in dots
  int wide_ = 4;
  int symbolWidth_ = 0;    // dots with SysPrn 1, screen pixels otherwise
  int previousAngle_ = 0;  // the angle before the last ApplyAngle
  QImage textRaster_;
  QImage monoBitmap_;
};

}  // namespace stikora
