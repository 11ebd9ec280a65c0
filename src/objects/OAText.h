#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "objects/OABoxControl.h"
#include "objects/TextFont.h"
#include "objects/TextRender.h"

namespace stikora {

// The text item of a label: one or more lines drawn with an outline font glyph by glyph (so
// that the width on screen matches the printed width), or previewed in one of the printer's
// resident bitmap fonts. Its size follows from its content.
class TOAText : public TOABoxControl {
 public:
  explicit TOAText(TObjectHost* owner);
  // A new text inside BeginUpdate: its first picture is drawn by the matching EndUpdate, after
  // the caller's settings (a print copy draws once instead of twice).
  static std::unique_ptr<TOAText> NewInUpdate(TObjectHost* owner);

  const QString& Text() const { return text_; }
  void SetText(const QString& v);
  bool Invert() const { return invert_; }
  void SetInvert(bool v);
  int TextWidthRate() const { return textWidthRate_; }
  void SetTextWidthRate(int v);
  const TTextFont& TextFont() const { return textFont_; }
  void SetTextFont(const TTextFont& v);
  // Em height of the glyphs in screen pixels at the current zoom.
  int TextFontSize() const { return textFontSize_; }
  void SetTextFontSize(int v);
  // 0 free text; 1 left, 2 centre, 3 right, 4 distributed: paragraph wrapped into DragWidth.
  int TextAlign() const { return textAlign_; }
  void SetTextAlign(int v);
  int PrevTextAlign() const { return prevTextAlign_; }
  // The colour the glyphs are drawn in.
  QColor BkColor() const { return bkColor_; }
  void SetBkColor(QColor v);
  int TextCharExtra() const { return textCharExtra_; }
  void SetTextCharExtra(int v);
  int TextLineExtra() const { return textLineExtra_; }
  void SetTextLineExtra(int v);
  int OutlineTextout() const { return outlineTextout_; }
  void SetOutlineTextout(int v);
  int RoundText() const { return roundText_; }
  void SetRoundText(int v);
  int AllRoundText() const { return allRoundText_; }
  void SetAllRoundText(int v);
  // One-shot measuring state: 1 measure (then 2), 3 use FontHeight/FontWidth (then 4).
  int TextFlag() const { return textFlag_; }
  void SetTextFlag(int v) { textFlag_ = v; }
  int FontHeight() const { return fontHeight_; }
  void SetFontHeight(int v) { fontHeight_ = v; }
  int FontWidth() const { return fontWidth_; }
  void SetFontWidth(int v) { fontWidth_ = v; }
  int TextOrgWidth() const { return textOrgWidth_; }
  void SetTextOrgWidth(int v) { textOrgWidth_ = v; }
  int DragWidth() const { return dragWidth_; }
  void SetDragWidth(int v);
  int DragHeight() const { return dragHeight_; }
  void SetDragHeight(int v);
  int LineDragWidth() const { return lineDragWidth_; }
  void SetLineDragWidth(int v) { lineDragWidth_ = v; }
  // 1 while the user resizes the text with a handle: the next render refits size and width.
  int DragText() const { return dragText_; }
  void SetDragText(int v) { dragText_ = v; }
  int UsePrnFont() const { return usePrnFont_; }
  void SetUsePrnFont(int v);
  int PrnFontIdx() const { return prnFontIdx_; }
  void SetPrnFontIdx(int v);
  int PrnDPI() const { return prnDpi_; }
  void SetPrnDPI(int v);
  int PrnFntZoomX() const { return prnFntZoomX_; }
  void SetPrnFntZoomX(int v);
  int PrnFntZoomY() const { return prnFntZoomY_; }
  void SetPrnFntZoomY(int v);
  // 1 while the object is rendered for printing: dots at PrnDPI, 1 bit per pixel.
  int ScreenPrn() const { return screenPrn_; }
  void SetScreenPrn(int v) { screenPrn_ = v; }
  int FontSizePt() const { return fontSizePt_; }
  void SetFontSizePt(int v);
  int StrDotLen() const { return strDotLen_; }
  void SetStrDotLen(int v) { strDotLen_ = v; }
  const TPrnStrRecord& MultiPrnStr() const { return multiPrnStr_; }
  void SetMultiPrnStr(const TPrnStrRecord& v) { multiPrnStr_ = v; }
  int OrgDragWidth() const { return orgDragWidth_; }
  int OrgDragHeight() const { return orgDragHeight_; }
  int PrnTextWidth() const { return prnTextWidth_; }
  void SetPrnTextWidth(int v) { prnTextWidth_ = v; }
  int PrnTextHeight() const { return prnTextHeight_; }
  void SetPrnTextHeight(int v) { prnTextHeight_ = v; }
  int Box() const { return box_; }
  void SetBox(int v);
  std::uint8_t PrnVarFlag() const { return prnVarFlag_; }
  void SetPrnVarFlag(std::uint8_t v) { prnVarFlag_ = v; }
  // Called after every render with the new look.
  void SetOnPaint(std::function<void(TOAText&)> hook) { onPaint_ = std::move(hook); }

  // The last print rendering (ScreenPrn 1) at 1 bit per pixel; null otherwise.
  const QImage& MonoBitmap() const { return monoBitmap_; }

  // Renders again now (printing calls this after setting up a print copy).
  void Refresh() { Rerender(); }
  // Setters between these two render once, at the end (file loading, dialogs).
  void BeginUpdate() { ++updateDepth_; }
  void EndUpdate();

  void ApplyAngle() override;
  void TakeBoundValue(const QString& value, const QString& placeholder) override;

 protected:
  void ApplyZoomToSize() override;
  void Rerender() override;

 private:
  struct TInUpdate {};
  TOAText(TObjectHost* owner, TInUpdate);
  TTextRenderParams RenderParams() const;
  void ApplyDragFit();
  void RenderOutlineFont();
  void RenderPrinterFont();
  void Finish(const QImage& unrotated, int width, int height);
  // Stores a changed value and renders again; unchanged values do nothing.
  template <typename T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Rerender();
  }

  QString text_;
  bool invert_ = false;
  int textWidthRate_ = 100;
  TTextFont textFont_;
  int textFontSize_ = 10;
  int textAlign_ = 0;
  int prevTextAlign_ = 0;
  QColor bkColor_ = Qt::black;
  int textCharExtra_ = 0;
  int textLineExtra_ = 0;
  int outlineTextout_ = 0;
  int roundText_ = 0;
  int allRoundText_ = 0;
  int textFlag_ = 0;
  int fontHeight_ = 0;
  int fontWidth_ = 0;
  int textOrgWidth_ = 0;
  int dragWidth_ = 0;
  int dragHeight_ = 0;
  int lineDragWidth_ = 0;
  int dragText_ = 0;
  int usePrnFont_ = 0;
  int prnFontIdx_ = 1;
  int prnDpi_ = 203;
  int prnFntZoomX_ = 1;
  int prnFntZoomY_ = 1;
  int screenPrn_ = 0;
  int fontSizePt_ = 10;
  int strDotLen_ = 0;
  TPrnStrRecord multiPrnStr_;
  int orgDragWidth_ = 0;
  int orgDragHeight_ = 0;
  int prnTextWidth_ = 0;
  int prnTextHeight_ = 0;
  int box_ = 0;
  std::uint8_t prnVarFlag_ = 0;
  std::function<void(TOAText&)> onPaint_;
  QImage monoBitmap_;
  int updateDepth_ = 0;
  bool renderPending_ = false;
};

}  // namespace stikora
