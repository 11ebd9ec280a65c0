// The text property dialog's font and format pages: previews, field rules and the letter keys.
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>

#include "base/LegacyCodePage.h"
#include "base/Messages.h"
#include "base/ui/OASpinConfEdit.h"
#include "document/ui/TextPropForm.h"
#include "objects/OAText.h"
#include "objects/Units.h"
#include "objects/ui/ObjectPreview.h"

namespace stikora {
namespace {

constexpr int kLargestPreviewSize = 200;
constexpr int kLargestRing = 400;
constexpr int kRingPreviewBox = 200;
const QString kParagraphSample = QStringLiteral("abcd5678");
const QString kDistributedSample = QStringLiteral("a      b      c      d       5      6      7      8");

bool ReadInteger(const QString& text, int* value) {
  bool ok = false;
  *value = text.toInt(&ok);
  return ok;
}

// A text object shown with a screen font.
struct TScreenLook {
  QString face;
  int style = 0;
  int outline = 0;
  bool invert = false;
  int charExtra = 0, lineExtra = 0;
  int widthRate = 100;
  int pixelSize = 13;
};

void ShowScreenFont(TOAText* demo, const QString& text, const TScreenLook& look, int roundText, int box) {
  demo->BeginUpdate();
  TTextFont font = demo->TextFont();
  font.FaceName = look.face;
  font.Style = look.style;
  demo->SetTextFont(font);
  demo->SetUsePrnFont(0);
  demo->SetOutlineTextout(look.outline);
  demo->SetInvert(look.invert);
  demo->SetTextCharExtra(look.charExtra);
  demo->SetTextLineExtra(look.lineExtra);
  demo->SetTextWidthRate(look.widthRate);
  demo->SetTextFontSize(look.pixelSize);
  demo->SetRoundText(roundText);
  if (box > 0) {
    demo->SetDragWidth(box);
    demo->SetDragHeight(box);
  }
  demo->SetText(text);
  demo->SetVirLeft(4);
  demo->SetVirTop(4);
  demo->EndUpdate();
}

void ShowPrinterFont(TOAText* demo, const QString& text, int font, int zoomX, int zoomY, int dpi) {
  demo->BeginUpdate();
  demo->SetRoundText(0);
  demo->SetUsePrnFont(1);
  demo->SetPrnFontIdx(font);
  demo->SetPrnFntZoomX(zoomX);
  demo->SetPrnFntZoomY(zoomY);
  demo->SetPrnDPI(dpi);
  demo->SetText(text);
  demo->SetVirLeft(4);
  demo->SetVirTop(4);
  demo->EndUpdate();
}

}  // namespace

// ---- Previews ---------------------------------------------------------------------------------------

void TTextPropForm::RefreshPreview() {
  if (!loaded_) return;
  if (winFont_->isChecked())
    ShowWindowsFontPreviews();
  else
    ShowPrinterFontPreviews();
  RefreshByteCount();
}

void TTextPropForm::ShowWindowsFontPreviews() {
  pages_->setTabVisible(1, true);
  int size = 0;
  if (!ReadInteger(size_->currentText(), &size) || size <= 0 || size > kLargestPreviewSize) return;
  int rate = 0;
  if (!ReadInteger(widthRate_->text(), &rate) || rate <= 0) rate = values_.TextWidthRate;
  TScreenLook look;
  look.face = fonts_->currentText();
  look.style = (styles_[0]->isChecked() ? fsBold : 0) | (styles_[1]->isChecked() ? fsItalic : 0) |
               (styles_[2]->isChecked() ? fsUnderline : 0);
  look.outline = styles_[3]->isChecked() ? 1 : 0;
  look.invert = styles_[4]->isChecked();
  look.charExtra = charExtra_->currentText().toInt();
  look.lineExtra = lineExtra_->currentText().toInt();
  look.widthRate = rate;
  look.pixelSize = static_cast<int>(RoundHalfEven(size * 40.0 / 30.0));
  const QString text = Msg(QStringLiteral("TextPropFormInside"), QStringLiteral("wenbenzifu"), QStringLiteral("Text")) +
                       QStringLiteral("\r\nABCD5678");
  ShowScreenFont(demo_, text, look, 0, 0);
  ShowScreenFont(demo2_, text, look, 0, 0);
  QFont memoFont(look.face);
  memoFont.setPointSize(size);
  memoDemo_->setFont(memoFont);
  TScreenLook ring;
  ring.face = look.face;
  ring.pixelSize = look.pixelSize;
  ShowScreenFont(demo3_, text, ring, 1, kRingPreviewBox);
}

void TTextPropForm::ShowPrinterFontPreviews() {
  pages_->setTabVisible(1, false);
  const int font = prnFontList_->currentIndex() + 1;
  const int zoomX = prnZoomX_->currentIndex() + 1;
  const int zoomY = prnZoomY_->currentIndex() + 1;
  ShowPrinterFont(demo_, QStringLiteral("AB12"), font, zoomX, zoomY, values_.PrnDPI);
  ShowPrinterFont(demo2_, QStringLiteral("ABCDE0123456"), font, zoomX, zoomY, values_.PrnDPI);
}

void TTextPropForm::RefreshByteCount() {
  bytes_->setText(QString::number(LegacyCharCount(memoFix_->toPlainText())) +
                  Msg(QStringLiteral("All"), QStringLiteral("zijie"), QStringLiteral("Byte")));
}

// ---- Field rules -----------------------------------------------------------------------------------

void TTextPropForm::SizeEdited() {
  int size = 0;
  if (!ReadInteger(size_->currentText(), &size) || size <= 0) {
    size_->setEditText(QStringLiteral("10"));  // comes back here
    return;
  }
  if (size <= kLargestPreviewSize) RefreshPreview();
}

void TTextPropForm::WidthRateEdited() {
  int rate = 0;
  if (ReadInteger(widthRate_->text(), &rate) && rate > 0) RefreshPreview();
}

void TTextPropForm::SpacingEdited(QComboBox* box) {
  int value = 0;
  const QString text = box->currentText();
  if (text.contains(QLatin1Char('-')) || !ReadInteger(text, &value)) {
    box->setEditText(QStringLiteral("0"));
    return;
  }
  RefreshPreview();
}

void TTextPropForm::RingWidthEdited() {
  const QString text = ringWidth_->text();
  int width = 0;
  if (text.contains(QLatin1Char('-'))) {
    ringWidth_->setText(QStringLiteral("110"));
    return;
  }
  if (!ReadInteger(text, &width) || width <= 0 || width >= 1000) {
    ringWidth_->setText(QStringLiteral("200"));
    return;
  }
  if (loaded_ && width <= kLargestRing) demo3_->SetDragWidth(width);
}

void TTextPropForm::RingHeightEdited() {
  int height = 0;
  if (loaded_ && ReadInteger(ringHeight_->text(), &height) && height >= 0 && height <= kLargestRing)
    demo3_->SetDragHeight(height);
}

void TTextPropForm::TypeChosen(int type) {
  typePages_->setCurrentIndex(type);
  if (type == 2) {
    // Spacing has no meaning on a ring.
    for (QWidget* w : std::initializer_list<QWidget*>{charExtra_, lineExtra_, charExtraLabel_, lineExtraLabel_})
      w->setEnabled(false);
  }
}

void TTextPropForm::PageChanged() {
  if (LayoutType() != 2) {
    for (QWidget* w : std::initializer_list<QWidget*>{charExtra_, lineExtra_, charExtraLabel_, lineExtraLabel_})
      w->setEnabled(true);
  }
  ShowAlignmentSample();
}

void TTextPropForm::AlignChosen(int) { ShowAlignmentSample(); }

void TTextPropForm::ShowAlignmentSample() {
  const int align = Alignment();
  if (align == 3) {
    memoDemo_->setPlainText(kDistributedSample);
    return;
  }
  memoDemo_->setPlainText(kParagraphSample);
  QTextOption option = memoDemo_->document()->defaultTextOption();
  option.setAlignment(align == 1 ? Qt::AlignHCenter : align == 2 ? Qt::AlignRight : Qt::AlignLeft);
  memoDemo_->document()->setDefaultTextOption(option);
}

void TTextPropForm::SetWindowsFontEnabled(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{fonts_, size_, widthRate_, charExtra_, lineExtra_, winFont_})
    w->setEnabled(enabled);
  for (QCheckBox* box : styles_) box->setEnabled(enabled);
}

// ---- Letter keys -----------------------------------------------------------------------------------

bool TTextPropForm::Accelerator(int key) {
  QCheckBox* toggled = nullptr;
  QWidget* focused = nullptr;
  switch (key) {
    case Qt::Key_O:
      if (winFont_->isEnabled()) winFont_->setChecked(true);
      return true;
    case Qt::Key_Z: prnFont_->setChecked(true); return true;
    case Qt::Key_T: focused = fonts_; break;
    case Qt::Key_S: focused = size_; break;
    case Qt::Key_W: focused = widthRate_; break;
    case Qt::Key_D: focused = charExtra_; break;
    case Qt::Key_R: focused = lineExtra_; break;
    case Qt::Key_F: focused = prnFontList_; break;
    case Qt::Key_L: focused = prnZoomX_; break;
    case Qt::Key_P: focused = prnZoomY_; break;
    case Qt::Key_B: toggled = styles_[0]; break;
    case Qt::Key_I: toggled = styles_[1]; break;
    case Qt::Key_U: toggled = styles_[2]; break;
    case Qt::Key_A: toggled = styles_[3]; break;
    case Qt::Key_X: toggled = styles_[4]; break;
    default: return false;
  }
  if (toggled && toggled->isEnabled()) toggled->toggle();
  if (focused && focused->isEnabled()) focused->setFocus(Qt::ShortcutFocusReason);
  return true;
}

bool TTextPropForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods == Qt::NoModifier && Accelerator(key->key())) return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace stikora
