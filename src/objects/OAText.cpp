#include "objects/OAText.h"

#include "base/LegacyCodePage.h"
#include "objects/BoundValue.h"
#include "objects/Dither.h"
#include "objects/PrinterFont.h"
#include "objects/RotateBitmap.h"
#include "objects/ScreenPpi.h"
#include "objects/Units.h"

namespace stikora {
namespace {

int NormalAngle(int angle) { return ((angle % 360) + 360) % 360; }

}  // namespace

TOAText::TOAText(TObjectHost* owner) : TOAText(owner, TInUpdate{}) { EndUpdate(); }

TOAText::TOAText(TObjectHost* owner, TInUpdate) : TOABoxControl(owner, osText, QStringLiteral("Text")) {
  text_ = Name();
  SetObjBitMode(0);
  updateDepth_ = 1;
  renderPending_ = true;
}

std::unique_ptr<TOAText> TOAText::NewInUpdate(TObjectHost* owner) {
  return std::unique_ptr<TOAText>(new TOAText(owner, TInUpdate{}));
}

void TOAText::SetText(const QString& v) {
  if (text_ == v) return;
  text_ = v;
  Rerender();
}

void TOAText::SetTextFont(const TTextFont& v) {
  if (textFont_ == v) return;
  textFont_ = v;
  Rerender();
}

void TOAText::SetInvert(bool v) { Change(invert_, v); }
void TOAText::SetBkColor(QColor v) { Change(bkColor_, v); }
void TOAText::SetTextCharExtra(int v) { Change(textCharExtra_, v); }
void TOAText::SetTextLineExtra(int v) { Change(textLineExtra_, v); }
void TOAText::SetOutlineTextout(int v) { Change(outlineTextout_, v); }
void TOAText::SetRoundText(int v) { Change(roundText_, v); }
void TOAText::SetAllRoundText(int v) { Change(allRoundText_, v); }
void TOAText::SetUsePrnFont(int v) { Change(usePrnFont_, v); }
void TOAText::SetPrnFontIdx(int v) { Change(prnFontIdx_, v); }
void TOAText::SetPrnFntZoomX(int v) { Change(prnFntZoomX_, v); }
void TOAText::SetPrnFntZoomY(int v) { Change(prnFntZoomY_, v); }

void TOAText::SetTextWidthRate(int v) {
  if (dragText_ == 1) return;  // the drag refit owns the width rate
  Change(textWidthRate_, v);
}

void TOAText::SetTextFontSize(int v) {
  if (v == textFontSize_ && dragText_ != 1) return;
  textFontSize_ = v;
  fontSizePt_ = RoundToInt(v * 30 / (Zoom() * 4) / 10);
  Rerender();
}

void TOAText::SetFontSizePt(int v) {
  fontSizePt_ = v;
  textFontSize_ = RoundToInt(v * 40 / 3.0 / 10 * Zoom());
  Rerender();
}

void TOAText::SetTextAlign(int v) {
  if (v == textAlign_) return;
  prevTextAlign_ = textAlign_;
  textAlign_ = v;
  Rerender();
}

void TOAText::SetDragWidth(int v) {
  dragWidth_ = v;
  orgDragWidth_ = RoundToInt(v / Zoom());
  Rerender();
}

void TOAText::SetDragHeight(int v) {
  dragHeight_ = v;
  orgDragHeight_ = RoundToInt(v / Zoom());
  Rerender();
}

void TOAText::SetPrnDPI(int v) {
  prnDpi_ = v;
  Rerender();
}

void TOAText::SetBox(int v) {
  box_ = v;
  if (v == 1) Rerender();
}

void TOAText::EndUpdate() {
  if (updateDepth_ > 0 && --updateDepth_ == 0 && renderPending_) {
    renderPending_ = false;
    Rerender();
  }
}

void TOAText::ApplyZoomToSize() {
  textFontSize_ = RoundToInt(Zoom() * fontSizePt_ * 4 / 3);
  dragWidth_ = RoundToInt(Zoom() * orgDragWidth_);
  dragHeight_ = RoundToInt(Zoom() * orgDragHeight_);
}

void TOAText::TakeBoundValue(const QString& value, const QString& placeholder) {
  SetText(BoundTextContent(value, placeholder));
}

void TOAText::ApplyAngle() {
  const int oldWidth = Width();
  const int oldHeight = Height();
  Rerender();
  // Keep the centre where it was (integer division truncates toward zero).
  SetVirLeft(Left() + (oldWidth - Width()) / 2);
  SetVirTop(Top() + (oldHeight - Height()) / 2);
}

void TOAText::Rerender() {
  if (updateDepth_ > 0) {
    renderPending_ = true;
    return;
  }
  if (usePrnFont_ == 1)
    RenderPrinterFont();
  else
    RenderOutlineFont();
}

TTextRenderParams TOAText::RenderParams() const {
  TTextRenderParams p;
  p.Text = text_;
  p.Font = textFont_;
  p.FontSizePt = fontSizePt_;
  p.TextFontSize = textFontSize_;
  p.Zoom = Zoom();
  p.TextWidthRate = textWidthRate_;
  p.TextCharExtra = textCharExtra_;
  p.TextLineExtra = textLineExtra_;
  p.TextAlign = textAlign_;
  p.DragWidth = dragWidth_;
  p.DragHeight = dragHeight_;
  p.Outline = outlineTextout_ == 1;
  p.RoundText = roundText_ == 1;
  p.AllRoundText = allRoundText_ == 1;
  p.Color = bkColor_;
  p.ForPrint = screenPrn_ == 1;
  p.PrnDPI = prnDpi_;
  p.TextFlag = textFlag_;
  p.FontHeight = fontHeight_;
  p.FontWidth = fontWidth_;
  return p;
}

void TOAText::ApplyDragFit() {
  const TDragFit fit = FitToDrag(RenderParams(), dragHeight_, lineDragWidth_);
  textFontSize_ = fit.TextFontSize;
  fontSizePt_ = fit.FontSizePt;
  textWidthRate_ = fit.TextWidthRate;
  dragText_ = 0;
}

void TOAText::RenderOutlineFont() {
  if (dragText_ == 1) ApplyDragFit();
  const TTextRenderResult r = RenderOutlineText(RenderParams());
  const TTextLayout& lay = r.Layout;
  if (textFlag_ == 3) {
    textFlag_ = 4;
  } else {
    fontHeight_ = lay.FontHeight;
    fontWidth_ = lay.FontWidth;
  }
  if (textFlag_ == 1) {
    textOrgWidth_ = lay.TextOrgWidth;
    textFlag_ = 2;
  }
  strDotLen_ = lay.StrDotLen;
  if (textAlign_ >= 1 && textAlign_ <= 4) multiPrnStr_ = r.Rows;
  const QImage turned = RotateBitmap(r.Image, Angle(), Qt::white);
  Finish(turned, turned.width(), turned.height());
}

void TOAText::RenderPrinterFont() {
  const QImage glyphs = PrinterFontPreview(ToLegacy(text_), prnDpi_, prnFontIdx_, PrinterFontFileData(prnDpi_));
  const QImage turned = RotateBitmap(glyphs, Angle(), Qt::white);
  const int angle = NormalAngle(Angle());
  const bool across = angle == 90 || angle == 270;
  const int zoomX = across ? prnFntZoomY_ : prnFntZoomX_;
  const int zoomY = across ? prnFntZoomX_ : prnFntZoomY_;
  const double dotsToPixels = ScreenPpi() * Zoom() / std::max(prnDpi_, 1);
  Finish(turned, RoundToInt(turned.width() * zoomX * dotsToPixels), RoundToInt(turned.height() * zoomY * dotsToPixels));
}

void TOAText::Finish(const QImage& unrotated, int width, int height) {
  QImage image = unrotated.convertToFormat(QImage::Format_RGB32);
  if (invert_) image.invertPixels();
  if (screenPrn_ == 1) {
    monoBitmap_ = dither::WhiteWhereBlueFull(image);
    SetDstBitmap(monoBitmap_);
  } else {
    monoBitmap_ = QImage();
    SetDstBitmap(image);
  }
  SetBounds(Left(), Top(), std::max(width, 1), std::max(height, 1));
  if (onPaint_) onPaint_(*this);
}

}  // namespace stikora
