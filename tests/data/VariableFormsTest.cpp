// The variable definition dialogs with real widgets: the counter's checks in their order and
// its typing rules, the formula's checks, the document's 0x413 and the property dialog's
// "add" that a cancelled definition takes back.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "../document/DocumentFakes.h"
#include "app/ui/DocumentCommands.h"
#include "base/Language.h"
#include "base/Messages.h"
#include "base/ui/OASpinConfEdit.h"
#include "data/CounterText.h"
#include "data/VariableKind.h"
#include "data/ui/OutputFormatGroup.h"
#include "data/ui/VariableForms.h"
#include "document/LabelDocument.h"
#include "document/ui/PropertyDialogs.h"
#include "document/ui/TextPropForm.h"
#include "objects/OAText.h"
#include "support/WidgetDriving.h"

namespace stikora {
namespace {

using test::Retype;
using test::ShowActive;
using test::TModalAnswers;

// Looks the message up in the language that is current at the call, so it has to be used after
// SetUp has switched to English.
QString Text(const char* section, const char* key) { return Msg(QLatin1String(section), QLatin1String(key)); }

struct VariableFormsFixture : ::testing::Test {
  // Remembered when the fixture is built, before SetUp changes the language, because the index is
  // global and TearDown has to put it back for other tests.
  int language = LanguageIndex();
  TVariableTables tables;
  void SetUp() override {
    SetLanguageIndex(1);  // English texts, so that every message is told apart
    // A fixed clock makes the previews and snapshots predictable: 15 March 2024, 09:05:07.
    tables.Clock = [] { return QDateTime(QDate(2024, 3, 15), QTime(9, 5, 7)); };
  }
  void TearDown() override { SetLanguageIndex(language); }
};

// Presses OK and gives back the texts of the message boxes it raised.
QStringList PressOk(TVariableForm& form) {
  // Has to exist before the click: the message boxes are modal, so the click returns only after
  // something has answered them.
  TModalAnswers answers;
  QTest::mouseClick(form.OkButton(), Qt::LeftButton);
  return answers.texts;
}

TEST_F(VariableFormsFixture, CounterChecksComeInTheirOrderWithTheFocusOnTheField) {
  // Several rows break more than one rule, and the message shows which check came first. In the
  // first row start, step and limit are all wrong, but only the limit is reported; the second row
  // repairs the limit, and the start value is next, ahead of the bad step.
  struct Case {
    const char* start;
    const char* step;
    const char* limit;
    const char* reset;
    const char* key;
    const char* focus;
    const char* why;
  } cases[] = {
      {"", "x", "", "", "message5", "EditLimit", "an empty limit comes before every other check"},
      {"", "x", "9", "0", "message4", "EditStart", "then an empty start value"},
      {"1", "--1", "9", "0", "message9", "EditStep", "a step that is no whole number"},
      {"1", "", "9", "0", "message9", "EditStep", "an empty step"},
      {"12345", "1", "99999", "0", "message2", "SpinEditMaxLength", "prefix, suffix and start exceed the maximum length"},
      {"1A", "1", "99", "0", "message4", "EditStart", "a letter in a decimal start value"},
      {"1", "1", "9Z", "0", "message5", "EditLimit", "a letter in a decimal limit"},
      {"1", "1", "9", "Q", "message6", "EditReset", "a letter in a decimal reset value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TCounterVar record;
    // Six characters with the prefix "No" leave room for a start value of four, so "12345" makes 7
    // and is refused.
    record.Format.MaxLength = 6;
    record.Format.Prefix = QStringLiteral("No");
    TCounterForm form(tables, record);
    // The focus is checked below, and a form that isn't shown and active would not move it
    // reliably.
    ASSERT_TRUE(ShowActive(form));
    form.EditStart()->setText(QLatin1String(c.start));
    form.EditStep()->setText(QLatin1String(c.step));
    form.EditLimit()->setText(QLatin1String(c.limit));
    form.EditReset()->setText(QLatin1String(c.reset));
    const QStringList shown = PressOk(form);
    // Exactly one box shows that checking stops at the first failure; the assertion also guards
    // the access to shown[0].
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], Text("CounterFormInside", c.key));
    // If the key had no text, both sides of the comparison above could be empty and still agree.
    EXPECT_FALSE(shown[0].isEmpty());
    EXPECT_EQ(form.focusWidget()->objectName(), c.focus);
    EXPECT_EQ(form.result(), 0) << "the dialog stays open";
  }
}

TEST_F(VariableFormsFixture, StartValueBeyondTheLimitIsReplacedByTheResetValueSilently) {
  // Decimal values are compared as numbers, letters first by length and then by character. When
  // the start lies beyond the limit in the direction of the step, the reset value, 7 or A, is
  // stored instead. Step 0 differs by character set: a decimal counter skips the check, while a
  // letter counter is treated as if it counted down, so B with limit C becomes A.
  struct Case {
    int charset;
    const char* start;
    const char* step;
    const char* limit;
    const char* stored;
    const char* why;
  } cases[] = {
      {ccDecimal, "50", "1", "10", "7", "counting up past the limit, compared as numbers"},
      {ccDecimal, "5", "1", "010", "5", "010 is ten: 5 lies below it"},
      {ccDecimal, "5", "-1", "10", "7", "counting down starts below the limit"},
      {ccDecimal, "50", "0", "10", "50", "a step of 0 is not checked"},
      {ccLetters, "B", "1", "AZ", "B", "the shorter text is the smaller"},
      {ccLetters, "ZZ", "1", "ZA", "A", "ZZ is beyond ZA"},
      {ccLetters, "B", "0", "C", "A", "step 0 of a letter counter: the limit must not exceed the start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TCounterVar record;
    record.CounterCharset = c.charset;
    TCounterForm form(tables, record);
    form.EditStart()->setText(QLatin1String(c.start));
    form.EditStep()->setText(QLatin1String(c.step));
    form.EditLimit()->setText(QLatin1String(c.limit));
    // The reset value has to suit the character set, or its own check would raise a message and
    // keep the dialog open.
    form.EditReset()->setText(c.charset == ccDecimal ? QStringLiteral("7") : QStringLiteral("A"));
    EXPECT_TRUE(PressOk(form).isEmpty());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Record().CurrentValue, c.stored);
    EXPECT_EQ(form.Record().Step, QString(c.step).toInt());
  }
}

TEST_F(VariableFormsFixture, CounterTypingRules) {
  TCounterVar record;
  TCounterForm form(tables, record);
  ASSERT_TRUE(ShowActive(form));
  // Choosing a character set presets the values and shows its hint.
  form.ComboBoxCharset()->setCurrentIndex(1);
  // Setting the index from code doesn't emit activated, which Qt sends only when the user chooses
  // an entry, so the test emits it itself.
  emit form.ComboBoxCharset()->activated(1);
  EXPECT_EQ(form.EditStart()->text(), "A");
  EXPECT_EQ(form.EditLimit()->text(), "Z");
  EXPECT_EQ(form.EditReset()->text(), "A");
  EXPECT_EQ(form.LabelHint()->text(), Text("All", "message2"));
  // Lower case is shown in upper case; the limit follows the start's length.
  Retype(form.EditStart(), QStringLiteral("abc"));
  EXPECT_EQ(form.EditStart()->text(), "ABC");
  EXPECT_EQ(form.EditLimit()->text(), "ZZZ");
  EXPECT_EQ(form.Format()->PadTo()->text(), "4");
  Retype(form.EditStart(), QStringLiteral("ab"));
  EXPECT_EQ(form.EditLimit()->text(), "ZZ") << "a longer limit loses its last character";
  // Counting down: the limit becomes the lowest value of the start's length.
  form.ComboBoxCharset()->setCurrentIndex(0);
  emit form.ComboBoxCharset()->activated(0);
  Retype(form.EditStart(), QStringLiteral("123"));
  EXPECT_EQ(form.EditLimit()->text(), "999");
  // The sign of the step decides what the limit is filled with: 999 while counting up turns into
  // 000 as soon as the step is negative.
  Retype(form.EditStep(), QStringLiteral("-12"));
  EXPECT_EQ(form.EditLimit()->text(), "000");
  // The step is still -12, so the longer start value extends the limit with zeros and not with
  // nines.
  Retype(form.EditStart(), QStringLiteral("12345"));
  EXPECT_EQ(form.EditLimit()->text(), "00000");
  Retype(form.EditStart(), QStringLiteral("12"));
  EXPECT_EQ(form.EditLimit()->text(), "00") << "decimal limits are cut to the start's length";
  // The start value holds nine characters at most.
  Retype(form.EditStart(), QStringLiteral("12345678901"));
  EXPECT_EQ(form.EditStart()->text(), "123456789");
}

TEST_F(VariableFormsFixture, OutputFormatFixUpsAndWhatIsStored) {
  TFormulaVar record;
  // One operand is needed, because a formula without any is refused before the dialog can close.
  record.Expression = QStringLiteral("<const>A");
  TFormulaForm form(tables, record);
  ASSERT_TRUE(ShowActive(form));
  TOutputFormatGroup& f = *form.Format();
  // A number that is too large is not clipped to the nearest allowed one but replaced by 200.
  Retype(f.MaxLength(), QStringLiteral("1001"));
  EXPECT_EQ(f.MaxLength()->text(), "200");
  Retype(f.MaxLength(), QString());
  // An empty box is legal while typing and is filled in only when the focus leaves it, so the
  // focus is moved elsewhere.
  form.EditConst()->setFocus();
  EXPECT_EQ(f.MaxLength()->text(), "200") << "left empty";
  f.ShowDecimals()->setChecked(true);
  // Too many decimal digits fall back to 0 here, whereas the counter dialog falls back to 1.
  Retype(f.DecimalDigits(), QStringLiteral("25"));
  EXPECT_EQ(f.DecimalDigits()->text(), "0");
  Retype(f.DecimalDigits(), QStringLiteral("3"));
  f.PadWithChar()->setChecked(true);
  Retype(f.FillChar(), QStringLiteral("*"));
  Retype(f.PadTo(), QStringLiteral("8"));
  Retype(f.Prefix(), QStringLiteral("  No."));
  Retype(f.MaxLength(), QStringLiteral("4"));
  // The length rule: 3 for the prefix and 8 for the padding do not fit into 4.
  const QStringList refused = PressOk(form);
  ASSERT_EQ(refused.size(), 1);
  EXPECT_EQ(refused[0], Text("CounterFormInside", "message2"));
  EXPECT_EQ(form.focusWidget(), f.MaxLength());
  // The trimmed prefix and the padding need 3 + 8 = 11 characters, which fit into 12.
  Retype(f.MaxLength(), QStringLiteral("12"));
  EXPECT_TRUE(PressOk(form).isEmpty());
  const TOutputFormat stored = form.Record().Format;
  EXPECT_EQ(stored.Prefix, "No.") << "trimmed outside the counter dialog";
  EXPECT_EQ(stored.MaxLength, 12);
  EXPECT_EQ(stored.DecimalDigits, 3);
  EXPECT_EQ(stored.DecimalSign, '.');
  EXPECT_EQ(stored.FillEnabled, 1);
  EXPECT_EQ(stored.FillChar, "*");
  EXPECT_EQ(stored.FillLength, 8);
}

TEST_F(VariableFormsFixture, CounterLengthFixUpsSpeak) {
  TCounterVar record;
  TCounterForm form(tables, record);
  ASSERT_TRUE(ShowActive(form));
  // Set up before the typing, because in the counter dialog leaving the empty box raises a message
  // of its own, and its default length is 20 and not 200.
  TModalAnswers answers;
  Retype(form.Format()->MaxLength(), QString());
  form.EditStart()->setFocus();
  EXPECT_EQ(form.Format()->MaxLength()->text(), "20");
  EXPECT_EQ(answers.texts, QStringList{Text("CounterFormInside", "message7")});
  form.Format()->ShowDecimals()->setChecked(true);
  Retype(form.Format()->DecimalDigits(), QStringLiteral("x"));
  EXPECT_EQ(form.Format()->DecimalDigits()->text(), "1");
}

TEST_F(VariableFormsFixture, FormulaOperandsAndValidation) {
  tables.AddVariable(vkDate);
  tables.AddVariable(vkCounter);
  tables.AddVariable(vkFormula);
  tables.Dates[0].FormatIndex = 3;  // yyyy-mm-dd
  // The dialog gets the new formula itself, whose expression is still empty; that is why the first
  // OK is refused.
  TFormulaForm form(tables, tables.Formulas[0]);
  ASSERT_TRUE(ShowActive(form));
  EXPECT_EQ(form.ListBoxVariables()->count(), 2) << "formulas are not offered";
  const QStringList refused = PressOk(form);
  EXPECT_EQ(refused, QStringList{Text("FormulaFormInside", "message1")}) << "no operand";
  form.EditConst()->setText(QStringLiteral("A"));
  QTest::mouseClick(form.Button(TFormulaForm::fbAddConst), Qt::LeftButton);
  // The date stands in the first row, ahead of the counter.
  form.ListBoxVariables()->setCurrentRow(0);
  QTest::mouseClick(form.Button(TFormulaForm::fbAdd), Qt::LeftButton);
  form.EditConst()->setText(QStringLiteral("-"));
  QTest::mouseClick(form.Button(TFormulaForm::fbAddConst), Qt::LeftButton);
  // The operands are now the constant A, Date1 and the constant "-", in the order in which they
  // were added.
  EXPECT_EQ(form.ListBoxOperands()->count(), 3);
  // The date moves to the front, and the first constant goes back into the box.
  form.ListBoxOperands()->setCurrentRow(1);
  QTest::mouseClick(form.Button(TFormulaForm::fbUp), Qt::LeftButton);
  // After the move the list reads Date1, A, "-", so row 2 is the minus. Taking it back removes it
  // from the operands and puts its text into the edit box, which leaves Date1 and A for the
  // expression.
  form.ListBoxOperands()->setCurrentRow(2);
  QTest::mouseClick(form.Button(TFormulaForm::fbTakeConst), Qt::LeftButton);
  EXPECT_EQ(form.EditConst()->text(), "-");
  // A QListWidget receives mouse clicks through its viewport, so the click is aimed at the centre
  // of the item's rectangle there.
  QTest::mouseClick(form.ListBoxVariables()->viewport(), Qt::LeftButton, {},
                    form.ListBoxVariables()->visualItemRect(form.ListBoxVariables()->item(0)).center());
  EXPECT_EQ(form.EditPreview()->text(), "2024-03-15");
  EXPECT_TRUE(PressOk(form).isEmpty());
  // The operands are joined with "+", and the <const> mark tells literal text from the name of a
  // variable.
  EXPECT_EQ(form.Record().Expression, "Date1+<const>A");
}

TEST_F(VariableFormsFixture, DateAndTimePreviewsAndWhatOkStores) {
  TDateVar date;
  date.Name = QStringLiteral("Date2");
  TDateForm dateForm(tables, date);
  ASSERT_TRUE(ShowActive(dateForm));
  // The record keeps the name Date2, but the dialog shows the kind's word in the current language
  // followed by the number.
  EXPECT_EQ(dateForm.EditName()->text(), VariableKindWord(vkDate) + "2");
  EXPECT_EQ(dateForm.ListBoxFormat()->item(3)->text(), "2024-03-15");
  dateForm.ListBoxFormat()->setCurrentRow(3);
  // Three months before 15 March 2024 is 15 December 2023.
  Retype(dateForm.SpinEditMonth(), QStringLiteral("-3"));
  EXPECT_EQ(dateForm.LabelPreview()->text(), "2023-12-15");
  Retype(dateForm.SpinEditDay(), QStringLiteral("-"));
  EXPECT_EQ(dateForm.LabelPreview()->text(), "2023-12-15") << "a lone minus is no number yet";
  // The keys are added to the minus that is already in the box, where Retype would replace it.
  QTest::keyClicks(dateForm.SpinEditDay(), QStringLiteral("15"));
  EXPECT_EQ(dateForm.SpinEditDay()->text(), "-15") << "the minus makes room for two digits";
  // Taking the months first would lead to 15 December and then, 15 days back, to 30 November.
  EXPECT_EQ(dateForm.LabelPreview()->text(), "2023-11-29") << "the days go first: 29 February, then 3 months back";
  EXPECT_TRUE(PressOk(dateForm).isEmpty());
  EXPECT_EQ(dateForm.Record().FormatIndex, 3);
  EXPECT_EQ(dateForm.Record().DayOffset, -15);
  EXPECT_EQ(dateForm.Record().MonthOffset, -3);
  // The snapshot counts days, with the time of day as a fraction, and already includes the
  // offsets. The fraction has no exact binary form, hence the tolerance, which is under a tenth of
  // a second.
  EXPECT_NEAR(dateForm.Record().Snapshot, 45259 + (9 * 3600 + 5 * 60 + 7) / 86400.0, 1e-6);  // 29 Nov 2023

  TTimeVar time;
  TTimeForm timeForm(tables, time);
  ASSERT_TRUE(ShowActive(timeForm));
  timeForm.ListBoxFormat()->setCurrentRow(1);
  Retype(timeForm.SpinEditHour(), QStringLiteral("2"));
  EXPECT_EQ(timeForm.LabelPreview()->text(), "11:05");
  // With the minute box empty the offsets can't be read as a whole, so the 2 hours still entered
  // don't count either.
  Retype(timeForm.SpinEditMinute(), QString());
  EXPECT_EQ(timeForm.LabelPreview()->text(), "09时05分") << "the built-in pattern on the unshifted clock";
  // Seven digits are more than the box accepts, and the text is replaced by its largest value.
  Retype(timeForm.SpinEditMinute(), QStringLiteral("1234567"));
  EXPECT_EQ(timeForm.SpinEditMinute()->text(), "999999");
}

// ---- The document's side ----------------------------------------------------------------------

struct VariableCommandFixture : VariableFormsFixture {
  test::TFakeShell shell;
  test::TRecordingPrompt prompt;
  std::unique_ptr<TLabelDocument> doc;
  void SetUp() override {
    // The base has to run first, since it switches the language on which the message texts depend.
    // The document keeps its own variable tables, so the fixed clock of the base is not used by
    // it.
    VariableFormsFixture::SetUp();
    doc = std::make_unique<TLabelDocument>(&shell, nullptr, &prompt);
  }
};

TEST_F(VariableCommandFixture, EditVariableOpensTheDialogOfTheKindAndCopiesBackOnOk) {
  PerformDocumentCommand(*doc, dmAddVariable, 3);
  PerformDocumentCommand(*doc, dmAddVariable, 1);
  auto* text = static_cast<TOAText*>(doc->AddObject(std::make_unique<TOAText>(&doc->Objects())));
  text->SetVarType(vkCounter);
  text->SetVarName(QStringLiteral("Counter1"));
  QStringList opened;
  {
    TModalAnswers answers;
    // Called for each dialog that opens. It has to close the dialog, by OK or by reject, because
    // the edit command waits until the dialog has ended.
    answers.onDialog = [&](QDialog* d) {
      opened << d->objectName();
      if (auto* counter = qobject_cast<TCounterForm*>(d)) {
        counter->EditStart()->setText(QStringLiteral("5"));
        QTest::mouseClick(counter->OkButton(), Qt::LeftButton);
      } else {
        d->reject();
      }
    };
    EXPECT_TRUE(PerformDocumentCommand(*doc, dmEditVariable, 1, 3));
    // The command returns true although this dialog is rejected: the result says that the command
    // was carried out, not that anything was changed.
    EXPECT_TRUE(PerformDocumentCommand(*doc, dmEditVariable, 1, 1));
  }
  EXPECT_EQ(opened, QStringList({"CounterForm", "DateForm"}));
  EXPECT_EQ(doc->Variables().Counters[0].CurrentValue, "5");
  // No refresh command is sent here, so accepting the dialog must itself update the objects bound
  // to the variable.
  EXPECT_EQ(text->Text(), "5") << "bound objects show the new value";
}

TEST_F(VariableCommandFixture, CancellingTheDefinitionOfANewVariableDeletesIt) {
  auto* text = static_cast<TOAText*>(doc->AddObject(std::make_unique<TOAText>(&doc->Objects())));
  // Presses a button of the text dialog that opens a counter dialog, and answers that one.
  auto addCounter = [](TTextPropForm* form, const std::function<void(TCounterForm*)>& answer) {
    // The counter dialog opens while the handler of the text dialog is still running, so it needs
    // answers of its own. click() returns only once the counter dialog is closed, which keeps the
    // captured references valid.
    TModalAnswers nested;
    nested.onDialog = [&](QDialog* d) {
      if (auto* counter = qobject_cast<TCounterForm*>(d)) answer(counter);
    };
    form->AddButton(vkCounter)->click();
  };
  // Keeps the steps from running twice and is checked at the end; without it the test could pass
  // its inner expectations simply because the text dialog never opened.
  bool checked = false;
  TModalAnswers answers;
  answers.onDialog = [&](QDialog* d) {
    auto* form = qobject_cast<TTextPropForm*>(d);
    if (!form || checked) return;
    checked = true;
    // The entries of the box follow the kind numbers, so the kind serves as the index.
    form->ComboBoxData()->setCurrentIndex(vkCounter);
    addCounter(form, [](TCounterForm* counter) { counter->reject(); });
    EXPECT_EQ(form->VariableList(vkCounter)->count(), 0);
    EXPECT_TRUE(doc->Variables().Counters.empty()) << "the cancelled new counter is gone";
    addCounter(form, [](TCounterForm* counter) {
      counter->EditStart()->setText(QStringLiteral("3"));
      counter->OkButton()->click();
    });
    EXPECT_EQ(form->VariableList(vkCounter)->count(), 1);
    // Rejecting the text dialog doesn't take back the accepted counter; the new variable already
    // belongs to the document.
    form->reject();
  };
  RunPropertyDialog(nullptr, *doc, *text);
  EXPECT_TRUE(checked);
  ASSERT_EQ(doc->Variables().Counters.size(), 1u);
  // The cancelled counter left no gap, so its name is given out again.
  EXPECT_EQ(doc->Variables().Counters[0].Name, "Counter1");
  EXPECT_EQ(doc->Variables().Counters[0].CurrentValue, "3");
}

}  // namespace
}  // namespace stikora
