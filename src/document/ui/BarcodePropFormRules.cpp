// The barcode property dialog's rules between its controls: the symbology change, the ratio
// list, the line and font controls, and what may be typed into the data.
#include <algorithm>
#include <iterator>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "barcode/BarcodeChoices.h"
#include "base/Messages.h"
#include "base/ui/NumberText.h"
#include "base/ui/OASpinConfEdit.h"
#include "data/VariableKind.h"
#include "document/ui/BarcodePropForm.h"

namespace stikora {
namespace {

// Page indexes of options_, so they must follow the order in which its pages are added.
enum TOptionPage { opNormal = 0, opPdf417 = 1, opQr = 2 };

// Symbologies whose dialog opens with the line's position, distance and alignment greyed; the
// next symbology or line choice opens them again as the symbology allows.
constexpr int kPlacementGreyedAtOpening[] = {bcCode39Ex, bcCodeUPCE, bcCodeUccEan, bcCodeCYM, bcCodeQR};

}  // namespace

// An empty selection has row -1 and counts as symbology 0, so the table lookups always get an
// ordinal that is not negative.
int TBarcodePropForm::Symbology() const { return std::max(types_->currentRow(), 0); }

// Brings the whole dialog in line with the selected symbology. The order matters in two places:
// the line buttons are settled before UpdateLineControls reads them, and the narrow width before
// the ratio list is built from it.
void TBarcodePropForm::SymbologyChanged() {
  const int ord = Symbology();
  const TSymbologyRow& row = SymbologyRow(ord);
  options_->setCurrentIndex(ord == bcCodePDF417 ? opPdf417 : ord == bcCodeQR ? opQr : opNormal);

  const bool ratio = row.widths == wcNarrowAndRatio;
  narrowCaption_->setText(Msg(QStringLiteral("BarcodePropFormInside"), ratio ? QStringLiteral("message2") : QStringLiteral("message1"),
                              ratio ? QStringLiteral("窄条宽度") : QStringLiteral("模块宽度")));
  ratio_->setVisible(ratio);
  ratioCaption_->setVisible(ratio);

  // When parity is not shown, the control keeps its index, and StoreControls still reads it.
  // Otherwise the preset is selected, and the user can change it only if the row leaves parity
  // free.
  if (row.parity != pcNotShown) {
    parity_->setCurrentIndex(PresetCheck(ord) ? 1 : 0);
    parity_->setEnabled(row.parity == pcFree);
  }
  codabarRow_->setVisible(ord == bcCodeCodabar);
  code128Row_->setVisible(ord == bcCode128 || ord == bcCodeUCCEAN128);

  // The hints are numbered by symbology ordinal + 1; UCC/EAN 128 has its own.
  const QString hintKey = QStringLiteral("message%1").arg(ord == bcCodeUCCEAN128 ? 29 : ord + 1);
  const QString hint = Msg(QStringLiteral("Common"), hintKey);
  comment_->setText(hint);
  barcodeComment_->setText(Msg(QStringLiteral("All"), QStringLiteral("tishi2")) + hint);
  example_->setText(QLatin1String(row.example));

  lineGroup_->setEnabled(row.line != lcNoneLocked && row.line != lcLocked);
  // Moves the choice to button 0 before the update below, which looks at button 1 to decide
  // whether the line's controls are open.
  if (row.line == lcNoneLocked) lineButtons_[0]->setChecked(true);
  UpdateLineControls();

  const QString fitted = FitForSymbology(ord, memoFix_->toPlainText());
  // Written only when something changed, because setPlainText also resets the cursor and the undo
  // history.
  if (fitted != memoFix_->toPlainText()) memoFix_->setPlainText(fitted);

  // A preset fixes the sizes for this symbology at the printer's dpi_. Heights come in tenths of a
  // millimetre, so 150 becomes 15.0, and a narrow width of 3 dots is index 2.
  TSymbologyPreset preset{};
  const bool presetting = SymbologyPreset(ord, dpi_, preset);
  if (presetting) {
    height_->setText(FixedText(preset.heightTenthsMm / 10.0, 1));
    narrow_->setCurrentIndex(preset.narrowDots - 1);
    // Called directly because setCurrentIndex reports nothing when the index stays the same, and
    // SelectRatio needs the list that belongs to this narrow width.
    NarrowChanged();
    if (preset.wideDots > 0) SelectRatio(preset.wideDots);
  }
  // Preset sizes cannot be edited; the next symbology without a preset opens the three controls
  // again.
  for (QWidget* w : std::initializer_list<QWidget*>{height_, narrow_, ratio_}) w->setEnabled(!presetting);
}

// Rebuilds the ratio list for the chosen narrow width and selects its first entry, dropping the
// former ratio. The blocker hides the half-built list from the handlers of ratio_.
void TBarcodePropForm::NarrowChanged() {
  const int n = narrow_->currentIndex() + 1;
  const QSignalBlocker quiet(ratio_);
  ratio_->clear();
  for (const TRatio& r : RatioList(n)) ratio_->addItem(r.text, r.wide);
  ratio_->setCurrentIndex(0);
}

// findData gives -1 for a width that is not in the list, which selects the first ratio.
void TBarcodePropForm::SelectRatio(int wide) { ratio_->setCurrentIndex(std::max(ratio_->findData(wide), 0)); }

void TBarcodePropForm::UpdateLineControls() {
  const TLineControls line = SymbologyRow(Symbology()).line;
  const bool on = lineButtons_[1]->isChecked() && line != lcLocked;
  for (QWidget* w : std::initializer_list<QWidget*>{fonts_, fontSize_, styles_[0], styles_[1], styles_[2], winFont_,
                                                   prnFont_, defPrnFont_, prnFontList_})
    w->setEnabled(on);
  // Placement needs more than the font controls do: the default printer font closes all three, and
  // a locked position closes all but the distance.
  const bool placed = on && !defPrnFont_->isChecked();
  linePos_->setEnabled(placed && line != lcPositionLocked);
  lineAlign_->setEnabled(placed && line != lcPositionLocked);
  distance_->setEnabled(placed);
}

// Only greys; the next UpdateLineControls sets the three controls anew, so this has to come after
// the last one of the opening.
void TBarcodePropForm::GreyPlacementAtOpening() {
  if (std::find(std::begin(kPlacementGreyedAtOpening), std::end(kPlacementGreyedAtOpening), Symbology()) ==
      std::end(kPlacementGreyedAtOpening))
    return;
  for (QWidget* w : std::initializer_list<QWidget*>{linePos_, lineAlign_, distance_}) w->setEnabled(false);
}

void TBarcodePropForm::FontKindChosen() {
  // The default printer font has fixed placement values, set here before UpdateLineControls greys
  // the controls. They stay when another font kind is chosen later.
  if (defPrnFont_->isChecked()) {
    linePos_->setCurrentIndex(0);
    lineAlign_->setCurrentIndex(1);
    distance_->setText(FixedText(0.0, 1));
  }
  UpdateLineControls();
}

void TBarcodePropForm::FontSizeEdited() {
  const QString t = fontSize_->currentText();
  bool ok = false;
  const int size = t.toInt(&ok);
  if (!ok || size == 0) fontSize_->setEditText(QStringLiteral("8"));
}

void TBarcodePropForm::MemoFixChanged() {
  const QString t = memoFix_->toPlainText();
  if (t.size() > kMemoFixLimit) {
    // Setting the cut text signals another change, and that run, with text now within the limit,
    // settles the OK button; hence the early return.
    memoFix_->setPlainText(t.left(kMemoFixLimit));
    memoFix_->moveCursor(QTextCursor::End);
    return;
  }
  // Empty data holds back OK only for the fixed kind; a variable's value is fetched when OK is
  // clicked.
  ok_->setEnabled(!(dataKind_->currentIndex() == vkFixed && t.isEmpty()));
}

// Keys typed into the data field: characters the symbology cannot hold, and characters past
// its longest text, are refused; editing keys always pass.
bool TBarcodePropForm::TypedKeyAccepted(QKeyEvent* key) const {
  // Keys such as arrows and Shift carry no text. Ctrl combinations pass as well, so the field's
  // shortcuts keep working.
  const QString typed = key->text();
  if (typed.isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) return true;
  if (key->modifiers() & Qt::ControlModifier) return true;
  const int ord = Symbology();
  for (QChar c : typed)
    if (!AcceptsTyped(ord, c)) return false;
  const int longest = SymbologyRow(ord).longest;
  const QTextCursor cursor = memoFix_->textCursor();
  // The length as it would be after the key, since typing replaces the selection: 12 characters
  // with 3 selected and 1 typed give 10. A longest of 0 means that the symbology sets no limit of
  // its own.
  const int after = memoFix_->toPlainText().size() - int(cursor.selectedText().size()) + int(typed.size());
  return (longest == 0 || after <= longest) && after <= kMemoFixLimit;
}

bool TBarcodePropForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
      // Escape closes the dialog from whichever watched control has the focus. Returning true
      // stops the key there, and in the same way a refused character does not reach the data
      // field.
      reject();
      return true;
    }
    if (watched == memoFix_ && !TypedKeyAccepted(key)) return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace stikora
