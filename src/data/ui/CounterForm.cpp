// The counter definition dialog: character set, start, step, limit and reset value, and the
// output format, with the checks of OK in their fixed order.
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/Messages.h"
#include "base/ui/DialogParts.h"
#include "base/ui/OASpinConfEdit.h"
#include "base/ui/Translate.h"
#include "data/CounterText.h"
#include "data/VariableKind.h"
#include "data/ui/OutputFormatGroup.h"
#include "data/ui/VariableDialogParts.h"
#include "data/ui/VariableForms.h"

namespace stikora {
namespace {

constexpr int kValueChars = 9;

// What choosing a character set puts into start, limit and reset value, and its hint key.
struct TCharsetPreset {
  const char* start;
  const char* limit;
  const char* hintKey;
};
constexpr TCharsetPreset kPresets[] = {
    {"0", "9", "message1"},  // decimal digits
    {"A", "Z", "message2"},  // letters
    {"0", "Z", "message3"},  // digits and letters
};

QLineEdit* ValueBox(QWidget* parent, const char* name, int chars) {
  auto* edit = Named(new QLineEdit(parent), name);
  edit->setMaxLength(chars);
  KeepUntranslated(edit);
  return edit;
}

// The start value is shown upper-case as it is typed.
void ShowUpperCase(QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    const QString upper = text.toUpper();
    if (upper == text) return;
    const int at = edit->cursorPosition();
    edit->setText(upper);
    edit->setCursorPosition(at);
  });
}

bool StepIsNegative(const QString& step) { return step.startsWith(QLatin1Char('-')); }

}  // namespace

TCounterForm::TCounterForm(const TVariableTables& tables, const TCounterVar& record, QWidget* parent)
    : TVariableForm(tables, "CounterForm", QStringLiteral("计数器"), QStringLiteral("jishuqi.htm"), parent),
      record_(record) {
  charset_ = Named(new QComboBox(this), "ComboBoxCharset");
  charset_->addItems({QStringLiteral("十进制数字"), QStringLiteral("字母 A-Z"), QStringLiteral("数字和字母 0-9, A-Z")});
  hint_ = Named(new QLabel(this), "LabelHint");
  hint_->setWordWrap(true);
  KeepUntranslated(hint_);
  start_ = ValueBox(this, "EditStart", kValueChars);
  step_ = ValueBox(this, "EditStep", 4);
  limit_ = ValueBox(this, "EditLimit", kValueChars);
  reset_ = ValueBox(this, "EditReset", kValueChars);
  everyN_ = ValueBox(this, "EditEveryN", 4);
  for (QLineEdit* edit : {start_, limit_, reset_}) ShowUpperCase(edit);
  format_ = new TOutputFormatGroup(TOutputFormatGroup::ofCounter, this);

  auto* grid = new QGridLayout;
  int row = 0;
  auto add = [&](const char* name, const char* text, QWidget* field) {
    auto* caption = Named(new QLabel(QString::fromUtf8(text), this), name);
    caption->setBuddy(field);
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row++, 1);
    return caption;
  };
  add("LabelCharset", "字符集", charset_);
  grid->addWidget(hint_, row++, 0, 1, 2);
  add("LabelStart", "起始值", start_);
  add("LabelStep", "步长", step_);
  add("LabelLimit", "最大值", limit_);
  add("LabelReset", "复位值", reset_);
  // Every-N stepping is set in the print dialog; the field keeps the record's value.
  add("LabelEveryN", "每隔", everyN_)->hide();
  everyN_->hide();
  auto* body = new QVBoxLayout;
  body->addLayout(grid);
  body->addWidget(format_);

  charset_->setCurrentIndex(std::clamp(record.CounterCharset, 0, 2));
  hint_->setText(Msg(QStringLiteral("All"), QLatin1String(kPresets[charset_->currentIndex()].hintKey)));
  start_->setText(record.CurrentValue.toUpper());
  step_->setText(QString::number(record.Step));
  step_->setMaxLength(StepIsNegative(step_->text()) ? 5 : 4);
  limit_->setText(record.Limit.toUpper());
  reset_->setText(record.ResetValue.toUpper());
  everyN_->setText(QString::number(record.EveryN));
  format_->Load(record.Format);
  format_->ThousandsSep()->setEnabled(false);

  connect(charset_, &QComboBox::activated, this, [this](int i) { CharsetChosen(i); });
  connect(start_, &QLineEdit::textEdited, this, [this] { StartEdited(); });
  connect(step_, &QLineEdit::textEdited, this, [this] { StepEdited(); });
  Finish(body, vkCounter, record.Name);
}

void TCounterForm::CharsetChosen(int charset) {
  const TCharsetPreset& p = kPresets[std::clamp(charset, 0, 2)];
  start_->setText(QLatin1String(p.start));
  limit_->setText(QLatin1String(p.limit));
  reset_->setText(QLatin1String(p.start));
  hint_->setText(Msg(QStringLiteral("All"), QLatin1String(p.hintKey)));
}

// The limit keeps the length of the start value.
void TCounterForm::StartEdited() {
  const QString start = start_->text();
  QString limit = limit_->text();
  const bool decimal = charset_->currentIndex() == ccDecimal;
  if (limit.size() < start.size()) {
    const bool down = StepIsNegative(step_->text());
    const QChar fill = QLatin1Char(decimal ? (down ? '0' : '9') : (down ? 'A' : 'Z'));
    limit = QString(start.size(), fill);
  } else if (limit.size() > start.size()) {
    limit = decimal ? limit.left(start.size()) : limit.chopped(1);
  }
  limit_->setText(limit);
  format_->PadTo()->setText(QString::number(start.size() + 1));
}

void TCounterForm::StepEdited() {
  const QString step = step_->text();
  step_->setMaxLength(StepIsNegative(step) ? 5 : 4);
  if (!StepIsNegative(step)) return;
  // Counting down runs towards the lowest value of the start's length.
  const QChar lowest = charset_->currentIndex() == ccLetters ? QLatin1Char('A') : QLatin1Char('0');
  limit_->setText(QString(start_->text().size(), lowest));
}

bool TCounterForm::InCharset(const QString& text) const {
  const int charset = charset_->currentIndex();
  for (QChar c : text) {
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const bool letter = c >= QLatin1Char('A') && c <= QLatin1Char('Z');
    if (charset == ccDecimal ? !digit : charset == ccLetters ? !letter : !(digit || letter)) return false;
  }
  return true;
}

bool TCounterForm::Store() {
  const char* section = "CounterFormInside";
  const QString start = start_->text();
  const QString step = step_->text();
  const QString limit = limit_->text();
  const QString reset = reset_->text();
  if (limit.trimmed().isEmpty()) return Refuse(this, section, "message5", limit_), false;
  if (start.trimmed().isEmpty()) return Refuse(this, section, "message4", start_), false;
  if (!IsWholeNumber(step)) return Refuse(this, section, "message9", step_), false;
  if (!format_->LengthRuleHolds(start.size())) return Refuse(this, section, "message2", format_->MaxLength()), false;
  if (!IsWholeNumber(everyN_->text())) return Refuse(this, section, "message3", everyN_), false;
  if (!InCharset(start)) return Refuse(this, section, "message4", start_), false;
  if (!InCharset(limit)) return Refuse(this, section, "message5", limit_), false;
  if (!InCharset(reset)) return Refuse(this, section, "message6", reset_), false;

  TCounterVar v = record_;
  v.CounterCharset = charset_->currentIndex();
  v.Step = step.toInt();
  v.Limit = limit;
  v.ResetValue = reset;
  v.EveryN = everyN_->text().toInt();
  v.Format = format_->Stored();
  // A start beyond the limit for the direction of counting begins at the reset value.
  bool beyond = false;
  if (v.CounterCharset == ccDecimal) {
    const qint64 s = start.toLongLong();
    const qint64 l = limit.toLongLong();
    beyond = v.Step > 0 ? l < s : v.Step < 0 ? l > s : false;
  } else {
    beyond = v.Step > 0 ? CounterGreater(start, limit) : CounterGreater(limit, start);
  }
  v.CurrentValue = beyond ? reset : start;
  record_ = v;
  return true;
}

}  // namespace stikora
