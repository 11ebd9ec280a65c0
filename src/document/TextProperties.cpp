#include "document/TextProperties.h"

#include "data/BoundObjects.h"
#include "data/VariableKind.h"
#include "document/LabelDocument.h"
#include "objects/BoundValue.h"
#include "objects/OAText.h"

namespace stikora {
namespace {

int WithStyle(int style, int bit, bool on) { return on ? (style | bit) : (style & ~bit); }

}  // namespace

QStringList DatabaseFieldNames(const TLabelDocument& doc) {
  QStringList names;
  for (const TDatabaseFieldVar& f : doc.Variables().DatabaseFields) names << f.FieldName;
  return names;
}

TTextValues TextValuesOf(const TOAText& text, const TLabelDocument& doc) {
  TTextValues v;
  const TTextFont& font = text.TextFont();
  v.Bold = font.Bold();
  v.Italic = font.Italic();
  v.Underline = font.Underline();
  v.FaceName = font.FaceName;
  v.Invert = text.Invert();
  v.TextWidthRate = text.TextWidthRate();
  v.TextAlign = text.TextAlign();
  v.RoundText = text.RoundText();
  v.OutlineTextout = text.OutlineTextout();
  v.TextCharExtra = text.TextCharExtra();
  v.TextLineExtra = text.TextLineExtra();
  v.UsePrnFont = text.UsePrnFont();
  v.PrnFontIdx = text.PrnFontIdx();
  v.PrnDPI = text.PrnDPI();
  v.PrnFntZoomX = text.PrnFntZoomX();
  v.PrnFntZoomY = text.PrnFntZoomY();
  v.FontSizePt = text.FontSizePt();
  if (text.DragWidth() != 0) {
    v.DragWidth = text.DragWidth();
    v.DragHeight = text.DragHeight();
  } else {
    v.DragWidth = text.TextOrgWidth();
    v.DragHeight = text.TextOrgWidth() / 2;
  }
  v.VarType = text.VarType();
  v.VarName = text.VarName();
  // A field the label no longer has cannot be offered. A data source without records (a file
  // that is missing today) keeps the binding: the dialog lists the label's fields all the same,
  // and OK must not turn the text into fixed data.
  if (v.VarType == vkDatabaseField && !DatabaseFieldNames(doc).contains(v.VarName)) v.VarName.clear();
  v.Text = text.Text();
  return v;
}

void ApplyTextValues(TLabelDocument& doc, TOAText& text, const TTextValues& v) {
  text.BeginUpdate();
  TTextFont font = text.TextFont();
  font.Style = WithStyle(font.Style, fsBold, v.Bold);
  font.Style = WithStyle(font.Style, fsItalic, v.Italic);
  font.Style = WithStyle(font.Style, fsUnderline, v.Underline);
  text.SetTextFont(font);
  text.SetOutlineTextout(v.OutlineTextout);
  text.SetTextCharExtra(v.TextCharExtra);
  text.SetTextLineExtra(v.TextLineExtra);
  font.FaceName = v.FaceName;
  text.SetTextFont(font);
  text.SetFontSizePt(v.FontSizePt);
  text.SetInvert(v.Invert);
  text.SetTextWidthRate(v.TextWidthRate);
  text.SetTextAlign(v.TextAlign);
  text.SetRoundText(v.RoundText);
  text.SetDragWidth(v.DragWidth);
  text.SetDragHeight(v.DragHeight);
  text.SetPrnFontIdx(v.PrnFontIdx);
  text.SetPrnFntZoomX(v.PrnFntZoomX);
  text.SetPrnFntZoomY(v.PrnFntZoomY);
  text.SetVarType(v.VarType);
  text.SetVarName(v.VarName);
  RefreshBoundObjects(doc.ObjectPointers(), doc.Variables(), kPlaceholderZeros);
  text.SetPrnVarFlag(v.VarType == vkPrinterPrompt ? 1 : 0);
  // A blank value shows the placeholder, as the refresh does: an empty text could not be seen.
  if (v.VarName.isEmpty())
    text.SetText(v.Text);
  else
    text.TakeBoundValue(doc.Variables().GetVariableValue(v.VarName, v.VarType), kPlaceholderZeros);
  text.SetUsePrnFont(v.UsePrnFont);
  if (v.VarType == vkPrinterPrompt) text.SetText(QStringLiteral("????"));
  text.EndUpdate();
  doc.Repaint();
}

}  // namespace stikora
