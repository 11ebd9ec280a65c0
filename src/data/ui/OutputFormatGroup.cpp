// The output format group shared by the counter, formula and database-field dialogs.
#include "data/ui/OutputFormatGroup.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "base/Messages.h"
#include "base/ui/DialogParts.h"
#include "base/ui/MessageBoxes.h"
#include "base/ui/OASpinConfEdit.h"
#include "base/ui/Translate.h"
#include "data/ui/VariableDialogParts.h"

namespace stikora {
namespace {

QLineEdit* Box(QWidget* parent, const char* name, int maxLength) {
  auto* edit = Named(new QLineEdit(parent), name);
  edit->setMaxLength(maxLength);
  KeepUntranslated(edit);
  return edit;
}

QLabel* Caption(QWidget* parent, const char* name, const char* text, QWidget* buddy) {
  auto* label = Named(new QLabel(QString::fromUtf8(text), parent), name);
  label->setBuddy(buddy);
  return label;
}

}  // namespace

// The boxes are filled before the signals are connected, and UpdateEnabling() then sets the first
// enabled state. Load() replaces these starting values.
TOutputFormatGroup::TOutputFormatGroup(TFlavour flavour, QWidget* parent)
    : QGroupBox(QStringLiteral("输出格式"), parent), flavour_(flavour) {
  setObjectName(QStringLiteral("GroupBoxFormat"));
  maxLength_ = NumberSpin(this, "SpinEditMaxLength", 0, 255, 4);
  maxLength_->setText(QStringLiteral("25"));
  prefix_ = Box(this, "EditPrefix", 50);
  suffix_ = Box(this, "EditSuffix", 50);
  showDecimals_ = Named(new QCheckBox(QStringLiteral("显示小数"), this), "CheckBoxDecimals");
  decimalDigits_ = NumberSpin(this, "SpinEditDecimals", 0, 20, 2);
  decimalSign_ = Box(this, "EditDecimalSign", 1);
  thousandsSep_ = Box(this, "EditThousandsSep", 1);
  // The two radio buttons share this group box as parent, which makes them exclude each other, so
  // Padding() needs to look at just one.
  noPadding_ = Named(new QRadioButton(QStringLiteral("不填充"), this), "RadioNoFill");
  padWithChar_ = Named(new QRadioButton(QStringLiteral("填充字符"), this), "RadioFill");
  fillChar_ = Box(this, "EditFillChar", 1);
  padTo_ = NumberSpin(this, "SpinEditFillLength", 0, 1000, 4);
  noPadding_->setChecked(true);

  auto* grid = new QGridLayout(this);
  grid->addWidget(Caption(this, "LabelMaxLength", "最大长度", maxLength_), 0, 0);
  grid->addWidget(maxLength_, 0, 1);
  grid->addWidget(Caption(this, "LabelPrefix", "前缀", prefix_), 1, 0);
  grid->addWidget(prefix_, 1, 1);
  grid->addWidget(Caption(this, "LabelSuffix", "后缀", suffix_), 1, 2);
  grid->addWidget(suffix_, 1, 3);
  grid->addWidget(showDecimals_, 2, 0, 1, 2);
  grid->addWidget(Caption(this, "LabelDecimals", "小数位数", decimalDigits_), 3, 0);
  grid->addWidget(decimalDigits_, 3, 1);
  grid->addWidget(Caption(this, "LabelDecimalSign", "小数点", decimalSign_), 4, 0);
  grid->addWidget(decimalSign_, 4, 1);
  grid->addWidget(Caption(this, "LabelThousandsSep", "千位分隔符", thousandsSep_), 4, 2);
  grid->addWidget(thousandsSep_, 4, 3);
  grid->addWidget(noPadding_, 5, 0, 1, 2);
  grid->addWidget(padWithChar_, 6, 0);
  grid->addWidget(fillChar_, 6, 1);
  grid->addWidget(Caption(this, "LabelFillLength", "填充到", padTo_), 6, 2);
  grid->addWidget(padTo_, 6, 3);

  // textEdited reports typing but not setText(), so the fix-ups can replace the text without
  // calling themselves. The fill character uses textChanged instead, so it also reacts when Load()
  // sets it.
  connect(maxLength_, &QLineEdit::textEdited, this, [this] { MaxLengthEdited(); });
  connect(maxLength_, &TOAConfEdit::Exited, this, [this] { MaxLengthLeft(); });
  connect(decimalDigits_, &QLineEdit::textEdited, this, [this] { DecimalDigitsEdited(); });
  connect(padTo_, &TOAConfEdit::Exited, this, [this] { PadToLeft(); });
  connect(fillChar_, &QLineEdit::textChanged, this, [this] { FillCharEdited(); });
  connect(showDecimals_, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
  connect(padWithChar_, &QRadioButton::toggled, this, [this] { UpdateEnabling(); });
  UpdateEnabling();
}

// Flags other than 1 count as off. A sign or separator of 0 shows as an empty box, for which
// Stored() puts back "." or ",".
void TOutputFormatGroup::Load(const TOutputFormat& f) {
  maxLength_->setText(QString::number(f.MaxLength));
  prefix_->setText(f.Prefix);
  suffix_->setText(f.Suffix);
  showDecimals_->setChecked(f.ShowDecimals == 1);
  decimalDigits_->setText(QString::number(f.DecimalDigits));
  decimalSign_->setText(f.DecimalSign ? QString(QLatin1Char(f.DecimalSign)) : QString());
  thousandsSep_->setText(f.ThousandsSep ? QString(QLatin1Char(f.ThousandsSep)) : QString());
  (f.FillEnabled == 1 ? padWithChar_ : noPadding_)->setChecked(true);
  // Must come before the pad length: emptying the fill character runs FillCharEdited(), which sets
  // padTo_ to 0 and would wipe a length loaded earlier.
  fillChar_->setText(f.FillChar.left(1));
  padTo_->setText(QString::number(f.FillLength));
  UpdateEnabling();
}

// Used by both LengthRuleHolds() and Stored(), so the lengths that are checked are those of the
// texts that are stored.
QString TOutputFormatGroup::Trimmed(const QString& text) const {
  return flavour_ == ofCounter ? text : text.trimmed();
}

int TOutputFormatGroup::MaxLengthValue() const { return WholeValue(maxLength_->text()); }
int TOutputFormatGroup::PadToValue() const { return WholeValue(padTo_->text()); }
bool TOutputFormatGroup::Padding() const { return padWithChar_->isChecked(); }

// With maximum 10, prefix "No", no suffix and padding on, a pad length of 8 holds and 9 does not.
// `unpadded` is ignored while padding is on.
bool TOutputFormatGroup::LengthRuleHolds(int unpadded) const {
  const int room = Trimmed(prefix_->text()).size() + Trimmed(suffix_->text()).size();
  return MaxLengthValue() >= room + (Padding() ? PadToValue() : unpadded);
}

// Later fields depend on earlier ones: MaxLength is clamped first, then it limits the pad length
// and, last, the decimals.
TOutputFormat TOutputFormatGroup::Stored() const {
  TOutputFormat f;
  // Typing allows up to 1000, so 300 can arrive here and is stored as 255.
  f.MaxLength = std::clamp(MaxLengthValue(), 0, 255);  // a one-byte field
  f.Prefix = Trimmed(prefix_->text());
  f.Suffix = Trimmed(suffix_->text());
  f.ShowDecimals = showDecimals_->isChecked() ? 1 : 0;
  // With decimals off, the number in the box is dropped and 2 is stored, unless the rule at the
  // end lowers it.
  f.DecimalDigits = showDecimals_->isChecked() ? WholeValue(decimalDigits_->text()) : 2;
  const QString sign = decimalSign_->text();
  const QString sep = thousandsSep_->text();
  f.DecimalSign = sign.isEmpty() ? '.' : char(sign[0].toLatin1());
  f.ThousandsSep = sep.isEmpty() ? ',' : char(sep[0].toLatin1());
  f.FillEnabled = Padding() ? 1 : 0;
  f.FillChar = fillChar_->text().left(1);
  f.FillLength = Padding() ? std::min(PadToValue(), f.MaxLength) : 0;
  // Keeps the decimals at least two below the maximum length: 12 decimals with maximum 10 become
  // 8, and a maximum of 0 or 1 gives 0.
  if (f.MaxLength - 2 < f.DecimalDigits) f.DecimalDigits = std::max(f.MaxLength - 2, 0);
  return f;
}

// ---- Fix-ups while typing and on leaving --------------------------------------------------------

void TOutputFormatGroup::MaxLengthEdited() {
  // Runs on every keystroke. An empty box is let through so that a new number can be typed;
  // MaxLengthLeft() deals with it when the field is left. A "-" or 1001 turns into 200 at once.
  const QString t = maxLength_->text();
  if (t.isEmpty()) return;
  if (t == QLatin1String("-") || !IsWholeNumber(t) || t.toInt() < 0 || t.toInt() > 1000)
    maxLength_->setText(QStringLiteral("200"));
}

void TOutputFormatGroup::MaxLengthLeft() {
  const QString t = maxLength_->text();
  // The counter dialog accepts 0 and replaces just an empty box, after a message. The other
  // dialogs replace empty and "0" without one.
  if (flavour_ == ofCounter) {
    if (!t.isEmpty()) return;
    ShowInformation(this, Msg(QStringLiteral("CounterFormInside"), QStringLiteral("message7")));
    maxLength_->setText(QStringLiteral("20"));
  } else if (t.isEmpty() || t == QLatin1String("0")) {
    maxLength_->setText(QStringLiteral("200"));
  }
}

// Typing 21, or a lone "-", gives 1 in the counter dialog and 0 in the others. An empty box stays
// and is read as 0.
void TOutputFormatGroup::DecimalDigitsEdited() {
  const QString t = decimalDigits_->text();
  if (t.isEmpty()) return;
  if (!IsWholeNumber(t) || t.toInt() < 0 || t.toInt() > 20)
    decimalDigits_->setText(flavour_ == ofCounter ? QStringLiteral("1") : QStringLiteral("0"));
}

void TOutputFormatGroup::PadToLeft() {
  // Outside the counter dialog an empty pad length stays as it is, and PadToValue() reads it as 0.
  if (flavour_ != ofCounter || !padTo_->text().isEmpty()) return;
  ShowInformation(this, Msg(QStringLiteral("CounterFormInside"), QStringLiteral("message8")));
  padTo_->setText(QStringLiteral("2"));
}

// Without a fill character there is nothing to pad with, so the length goes to 0 and its box is
// locked until a character is entered.
void TOutputFormatGroup::FillCharEdited() {
  if (fillChar_->text().isEmpty()) padTo_->setText(QStringLiteral("0"));
  UpdateEnabling();
}

// Disabling a box does not clear it: Stored() still reads the sign, separator and fill character
// from disabled boxes. The thousands separator stays disabled throughout in the counter dialog.
void TOutputFormatGroup::UpdateEnabling() {
  const bool decimals = showDecimals_->isChecked();
  decimalDigits_->setEnabled(decimals);
  decimalSign_->setEnabled(decimals);
  thousandsSep_->setEnabled(decimals && flavour_ != ofCounter);
  const bool padding = padWithChar_->isChecked();
  fillChar_->setEnabled(padding);
  padTo_->setEnabled(padding && !fillChar_->text().isEmpty());
}

}  // namespace stikora
