/*
 * Builds the text formatting bar and carries changes both ways between it and the active document.
 * A click on a button goes from the action's triggered signal to an Apply function, or changes no
 * document when none is set. The font and size boxes only pass on a signal and leave the change to
 * its receiver. In the other direction SetStates enables or disables the controls and ShowFont
 * shows a font in them, neither of them starting a command.
 */
#include "document/ui/TextFormatToolBar.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QSignalBlocker>

#include "base/ui/Translate.h"
#include "document/LabelDocument.h"
#include "document/TextFormatCommands.h"
#include "objects/TextFont.h"

namespace stikora {
namespace {

constexpr int kPrinterFonts = 5;
constexpr const char* kSizes[] = {"6", "8", "9", "10", "11", "12", "14", "16", "18", "20", "24", "28", "36", "48", "72"};

struct TButton {
  const char* name;
  const char* caption;
};
constexpr TButton kAlignButtons[4] = {
    {"ToolButtonLeft", "Align left"},
    {"ToolButtonCenter", "Centre"},
    {"ToolButtonRight", "Align right"},
    {"ToolButtonDistribute", "Distribute"},
};

}  // namespace

TTextFormatToolBar::TTextFormatToolBar(QWidget* parent) : QToolBar(QStringLiteral("Text"), parent) {
  setObjectName(QStringLiteral("ToolBarText"));
  fontBox_ = new QComboBox(this);
  fontBox_->setObjectName(QStringLiteral("FontNameBox"));
  fontBox_->setEditable(true);
  // As wide as fourteen characters, not as the longest font name: the bar must fit beside the others.
  fontBox_->setMinimumContentsLength(14);
  fontBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // The screen fonts, then the printer's own.
  fontBox_->addItems(QFontDatabase::families());
  for (int i = 1; i <= kPrinterFonts; ++i) fontBox_->addItem(QStringLiteral("Font%1").arg(i));
  KeepUntranslated(fontBox_);
  addWidget(fontBox_);
  sizeBox_ = new QComboBox(this);
  sizeBox_->setObjectName(QStringLiteral("FontSizeBox"));
  sizeBox_->setEditable(true);
  for (const char* s : kSizes) sizeBox_->addItem(QLatin1String(s));
  sizeBox_->setCurrentText(QStringLiteral("8"));
  KeepUntranslated(sizeBox_);
  addWidget(sizeBox_);

  auto toggle = [this](const char* name, const QString& caption) {
    QAction* a = addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setCheckable(true);
    return a;
  };
  bold_ = toggle("ToolButtonBold", QStringLiteral("B"));
  italic_ = toggle("ToolButtonItalic", QStringLiteral("I"));
  underline_ = toggle("ToolButtonUnderline", QStringLiteral("U"));
  reverse_ = toggle("ToolButtonReverse", QStringLiteral("Reverse"));
  outline_ = toggle("ToolButtonOutline", QStringLiteral("Outline"));
  addSeparator();
  for (int i = 0; i < 4; ++i) align_[static_cast<size_t>(i)] = toggle(kAlignButtons[i].name, QLatin1String(kAlignButtons[i].caption));
  align_[0]->setChecked(true);

  // The triggered signal comes from a user's click and not from setChecked, so ShowFont and
  // SetStates can set the buttons without sending a command back to the document. With toggled
  // they would.
  const std::pair<QAction*, int> styles[] = {{bold_, fsBold}, {italic_, fsItalic}, {underline_, fsUnderline}};
  for (auto [action, bit] : styles)
    connect(action, &QAction::triggered, this, [this, bit](bool down) {
      if (TLabelDocument* d = Document()) ApplyFontStyle(*d, bit, down);
    });
  connect(reverse_, &QAction::triggered, this, [this](bool down) {
    if (TLabelDocument* d = Document()) ApplyReverse(*d, down);
  });
  connect(outline_, &QAction::triggered, this, [this](bool down) {
    if (TLabelDocument* d = Document()) ApplyOutline(*d, down);
  });
  // AlignClick counts the buttons from 1, so Distribute at index 3 arrives as button 4.
  for (int i = 0; i < 4; ++i)
    connect(align_[static_cast<size_t>(i)], &QAction::triggered, this, [this, i](bool down) { AlignClick(i + 1, down); });
  // The boxes go through the shell's font messages, which read the boxes back.
  connect(fontBox_, &QComboBox::activated, this, &TTextFormatToolBar::FontNameChosen);
  connect(sizeBox_, &QComboBox::activated, this, &TTextFormatToolBar::FontSizeChosen);
  SetStates(TCommandStates());
}

void TTextFormatToolBar::SetDocument(TLabelDocument* document, QObject* owner) { document_.Set(document, owner); }

// The click has already switched the pressed button, so all four are set afresh. Pressing button 3
// leaves only index 2 checked; releasing left checks it again, so a click never leaves the group
// empty.
void TTextFormatToolBar::AlignClick(int button, bool down) {
  // The buttons act as one group; releasing one falls back to left.
  for (int i = 0; i < 4; ++i) align_[static_cast<size_t>(i)]->setChecked(down ? i + 1 == button : i == 0);
  if (TLabelDocument* d = Document()) ApplyTextAlignment(*d, button, down);
}

// Disabling also releases the button, but enabling does not press it again: the check state has to
// be set anew afterwards, as ShowFont does for the three styles.
void TTextFormatToolBar::SetEnabledReleasing(QAction* action, bool enabled) {
  action->setEnabled(enabled);
  if (!enabled) action->setChecked(false);
}

void TTextFormatToolBar::SetStates(const TCommandStates& s) {
  fontBox_->setEnabled(s.fontName);
  // The size box follows the style state, not the font name state, so it can be usable while the
  // name box is not.
  sizeBox_->setEnabled(s.fontStyle);
  for (QAction* a : {bold_, italic_, underline_}) SetEnabledReleasing(a, s.fontStyle);
  for (QAction* a : {reverse_, outline_}) SetEnabledReleasing(a, s.reverseOutline);
  // Without a value for the alignment the four buttons stay exactly as they are, which is
  // different from a value of false, which disables and releases them.
  if (s.textAlignment)
    for (QAction* a : align_) SetEnabledReleasing(a, *s.textAlignment);
}

void TTextFormatToolBar::ShowFont(const QString& faceName, int sizePoints, int style) {
  // The blockers hold back the signals of both boxes until the function returns.
  const QSignalBlocker fontBlock(fontBox_);
  const QSignalBlocker sizeBlock(sizeBox_);
  fontBox_->setCurrentText(faceName);
  // As the box is editable, a size missing from its list, such as 13, is shown as well.
  sizeBox_->setCurrentText(QString::number(sizePoints));
  // The style is a set of the same bits the three buttons send; 0 releases all three.
  bold_->setChecked(style & fsBold);
  italic_->setChecked(style & fsItalic);
  underline_->setChecked(style & fsUnderline);
}

}  // namespace stikora
