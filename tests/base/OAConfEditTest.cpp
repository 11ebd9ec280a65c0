// The numeric entry fields, typed into with real key events on the offscreen platform.
#include <QClipboard>
#include <QPushButton>
#include <QToolButton>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "base/ui/NumberText.h"
#include "base/ui/OAConfEdit.h"
#include "base/ui/OASpinConfEdit.h"
#include "support/WidgetDriving.h"

namespace stikora {
namespace {

using test::ShowActive;
using test::TModalAnswers;

// A window with the field under test and a second field to leave to.
template <typename Field>
struct TFieldWindow {
  QWidget window;
  Field* field = new Field(&window);
  TOAConfEdit* other = new TOAConfEdit(&window);

  TFieldWindow() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(other);
  }
  bool Enter() {
    if (!ShowActive(window)) return false;
    field->setFocus(Qt::TabFocusReason);
    return field->hasFocus();
  }
  void Type(const QString& text) {
    field->selectAll();
    QTest::keyClicks(field, text);
  }
  void Leave() { QTest::keyClick(field, Qt::Key_Tab); }
};

// The shape dialogs' field: one decimal, typed range 0.1..107.0.
void ShapeField(TOAConfEdit* f) {
  f->SetDigits(1);
  f->SetMax(107.0);
  f->SetMin(0.1);
}

TEST(OAConfEdit, LeavingChecksTheTypedRange) {
  TFieldWindow<TOAConfEdit> w;
  ShapeField(w.field);
  w.field->setText(QStringLiteral("20.0"));
  ASSERT_TRUE(w.Enter());

  // Out of range: the value from entering comes back, selected, and the focus stays.
  int exits = 0;
  QObject::connect(w.field, &TOAConfEdit::Exited, [&] { ++exits; });
  w.Type(QStringLiteral("107.5"));
  EXPECT_EQ(w.field->text(), "107.5");
  w.Leave();
  EXPECT_EQ(w.field->text(), "20.0");
  EXPECT_TRUE(w.field->hasFocus());
  EXPECT_EQ(w.field->selectedText(), "20.0");
  EXPECT_EQ(exits, 0);

  // A whole number is accepted and shown with the field's decimals.
  w.Type(QStringLiteral("12"));
  w.Leave();
  EXPECT_EQ(w.field->text(), "12.0");
  EXPECT_TRUE(w.other->hasFocus());
  EXPECT_DOUBLE_EQ(w.field->Value(), 12.0);
  EXPECT_EQ(exits, 1);

  // An empty field counts as 0, which is below 0.1.
  w.field->setFocus(Qt::TabFocusReason);
  w.Type(QString());
  QTest::keyClick(w.field, Qt::Key_Delete);
  w.Leave();
  EXPECT_EQ(w.field->text(), "12.0");
  EXPECT_TRUE(w.field->hasFocus());
}

TEST(OAConfEdit, TypedKeysFollowTheNumberRules) {
  struct Case {
    double min;
    int digits;
    QString start;  // whole text selected before typing
    QString keys;
    QString text;      // what the field holds afterwards
    QString selected;  // and what is selected
    const char* why;
  } cases[] = {
      {0, 1, "", "-", "", "", "no minus sign when Min is 0"},
      {-10, 1, "", "-", "-0", "0", "a lone minus becomes -0 with the 0 selected"},
      {-10, 1, "", "-5", "-5", "", "the selected 0 is typed over"},
      {-10, 1, "", "5-", "5", "", "a minus only at the start"},
      {-10, 1, "", "--", "-0", "0", "no second minus"},
      {0, 1, "", ".", "0.0", "0", "a lone separator becomes 0.0 with the last 0 selected"},
      {0, 1, "", "1.2.3", "1.2", "", "no second separator; one decimal only"},
      {0, 2, "", "1.234", "1.23", "", "at most Digits decimals"},
      {0, 0, "", "1.5", "15", "", "no separator without decimals"},
      {0, 1, "", "1a2b", "12", "", "letters are refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TFieldWindow<TOAConfEdit> w;
    w.field->SetMin(c.min);
    w.field->SetDigits(c.digits);
    w.field->setText(c.start);
    ASSERT_TRUE(w.Enter());
    w.field->selectAll();
    QTest::keyClicks(w.field, c.keys);
    EXPECT_EQ(w.field->text(), c.text);
    EXPECT_EQ(w.field->selectedText(), c.selected);
  }
}

TEST(OAConfEdit, UsesTheLocaleDecimalSeparator) {
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  {
    TFieldWindow<TOAConfEdit> w;
    EXPECT_EQ(w.field->DecimalSeparator(), QLatin1Char(','));
    ShapeField(w.field);
    ASSERT_TRUE(w.Enter());
    w.Type(QStringLiteral("12.5,25"));  // the point is refused, one decimal kept
    EXPECT_EQ(w.field->text(), "125,2");
    w.Type(QStringLiteral(","));
    EXPECT_EQ(w.field->text(), "0,0");
    w.Type(QStringLiteral("7,5"));
    w.Leave();
    EXPECT_EQ(w.field->text(), "7,5");
    EXPECT_DOUBLE_EQ(w.field->Value(), 7.5);
  }
  QLocale::setDefault(saved);
}

TEST(OAConfEdit, ValueAndLimits) {
  TOAConfEdit f;
  ShapeField(&f);
  for (auto [text, value] : {std::pair{"", 0.1}, {"-", 0.1}, {".", 0.1}, {"abc", 0.1}, {"500", 107.0}, {"3.25", 3.25}}) {
    f.setText(QLatin1String(text));
    EXPECT_DOUBLE_EQ(f.Value(), value) << text;  // 0 and unreadable text both clamp to Min
  }
  f.SetValue(200);  // no message by default
  EXPECT_EQ(f.text(), "107.0");
  f.SetDigits(40);
  EXPECT_EQ(f.Digits(), TOAConfEdit::kMaxDigits);

  // A lower limit above the upper one is reported and becomes the upper one; the value follows.
  TModalAnswers answers;
  f.SetDigits(1);
  f.SetValue(50);
  f.SetMin(120);
  EXPECT_DOUBLE_EQ(f.Min(), 107.0);
  EXPECT_EQ(f.text(), "107.0");
  f.SetMax(10);
  EXPECT_DOUBLE_EQ(f.Max(), 107.0);
  EXPECT_EQ(answers.texts, (QStringList{"Min-Value has to be less than or equal to Max-Value !",
                                        "Max-Value has to be greater than or equal to Min-Value !"}));

  // With an error message, clamping says it.
  f.SetMin(0.1);
  f.SetErrorMessage(QStringLiteral("Out of range"));
  f.SetValue(0);
  EXPECT_EQ(f.text(), "0.1");
  EXPECT_EQ(answers.texts.last(), "Out of range");
}

TEST(OAConfEdit, EnterIsSwallowedAndEscapeRestores) {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* field = new TOAConfEdit(&dialog);
  auto* next = new TOAConfEdit(&dialog);
  layout->addWidget(field);
  layout->addWidget(next);
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  ok->setDefault(true);
  layout->addWidget(ok);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  field->setText(QStringLiteral("3.0"));
  ASSERT_TRUE(ShowActive(dialog));
  field->setFocus(Qt::TabFocusReason);
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());  // the default button never saw it

  field->SetExitOnReturn(true);
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_TRUE(next->hasFocus());
  EXPECT_TRUE(dialog.isVisible());

  field->setFocus(Qt::TabFocusReason);
  field->selectAll();
  QTest::keyClicks(field, QStringLiteral("45"));
  QTest::keyClick(field, Qt::Key_Escape);  // the window closes on it too
  EXPECT_EQ(field->text(), "3.0");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(OASpinConfEdit, StepsWithinTheSpinRange) {
  TFieldWindow<TOASpinConfEdit> w;
  TOASpinConfEdit* f = w.field;
  ShapeField(f);
  f->SetIncrement(0.1);
  f->SetMinValue(0.1);
  f->SetMaxValue(9.0);
  f->setText(QStringLiteral("9.0"));
  ASSERT_TRUE(w.Enter());
  QTest::keyClick(f, Qt::Key_Up);
  EXPECT_EQ(f->text(), "9");  // clamped, shortest form
  QTest::keyClick(f, Qt::Key_Down);
  QTest::keyClick(f, Qt::Key_Down);
  EXPECT_EQ(f->text(), "8.8");  // no binary noise from 0.1 steps
  QTest::mouseClick(f->UpButton(), Qt::LeftButton);
  EXPECT_EQ(f->text(), "8.9");

  // A text that is no number counts as MinValue; the getter does not clamp.
  f->setText(QStringLiteral("x"));
  EXPECT_DOUBLE_EQ(f->Value(), 0.1);
  f->setText(QStringLiteral("50"));
  EXPECT_DOUBLE_EQ(f->Value(), 50);

  // Leaving with a value inside the typed range but outside the spin range: accepted, shown
  // with the field's decimals, then held to the spin range.
  w.Type(QStringLiteral("100"));
  w.Leave();
  EXPECT_EQ(f->text(), "9");
  // Read-only: the arrows only beep.
  f->setReadOnly(true);
  f->setFocus(Qt::TabFocusReason);
  QTest::keyClick(f, Qt::Key_Up);
  EXPECT_EQ(f->text(), "9");
}

TEST(OASpinConfEdit, EditorDisabledIgnoresPaste) {
  TFieldWindow<TOASpinConfEdit> w;
  w.field->SetEditorEnabled(false);
  w.field->setText(QStringLiteral("1.5"));
  ASSERT_TRUE(w.Enter());
  QApplication::clipboard()->setText(QStringLiteral("77"));
  w.field->selectAll();
  QTest::keyClick(w.field, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(w.field, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(w.field->text(), "1.5");
  QTest::keyClicks(w.field, QStringLiteral("2"));  // typing still works
  EXPECT_EQ(w.field->text(), "2");
}

TEST(NumberText, FormatsAndReads) {
  const QChar comma = QLatin1Char(',');
  EXPECT_EQ(FixedText(12, 1, comma), "12,0");
  EXPECT_EQ(FixedText(5.125, 2, QLatin1Char('.')), "5.12");  // a tie goes to even
  EXPECT_EQ(ShortestText(0.1 + 0.2, comma), "0,3");
  EXPECT_EQ(ShortestText(1000000, comma), "1000000");
  double v = 0;
  EXPECT_TRUE(ParseNumber(QStringLiteral(" 2,5 "), &v, comma));
  EXPECT_DOUBLE_EQ(v, 2.5);
  for (const char* bad : {"2.5", "", "x", "inf", "nan", "1,2,3"}) EXPECT_FALSE(ParseNumber(QLatin1String(bad), &v, comma)) << bad;
}

}  // namespace
}  // namespace stikora
