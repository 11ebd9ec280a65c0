// The text property dialog with real widgets, keys and clicks: its field rules, the data
// kinds and variable lists, its checks on OK, and what the document applies to the text.
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "base/Language.h"
#include "base/ui/OASpinConfEdit.h"
#include "data/VariableKind.h"
#include "document/LabelDocument.h"
#include "document/ProgramDefaults.h"
#include "document/TextProperties.h"
#include "document/ui/ChildForm.h"
#include "document/ui/TextPropForm.h"
#include "objects/ui/OAWorkspace.h"
#include "DocumentFakes.h"
#include "objects/OAText.h"
#include "support/WidgetDriving.h"

namespace stikora {
namespace {

using test::Retype;
using test::ShowActive;
using test::TFakeShell;
using test::TModalAnswers;
using test::TRecordingPrompt;

// A headless label with one text "Hello", 10 pt, in the built-in interface texts.
struct TextDialogFixture : ::testing::Test {
  int language = LanguageIndex();
  TRecordingPrompt prompt;
  std::unique_ptr<TLabelDocument> doc;
  TOAText* text = nullptr;

  void SetUp() override {
    SetLanguageIndex(99);
    ProgramDefaults() = TProgramDefaults();
    doc = std::make_unique<TLabelDocument>(nullptr, nullptr, &prompt);
    text = static_cast<TOAText*>(doc->AddObject(std::make_unique<TOAText>(&doc->Objects())));
    text->SetText(QStringLiteral("Hello"));
  }
  void TearDown() override { SetLanguageIndex(language); }

  std::unique_ptr<TTextPropForm> Open() {
    auto form = std::make_unique<TTextPropForm>(*doc, TextValuesOf(*text, *doc));
    EXPECT_TRUE(ShowActive(*form));
    return form;
  }
  // Presses OK; true when the document would apply the values.
  bool Ok(TTextPropForm& form) {
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    if (form.result() != QDialog::Accepted) return false;
    ApplyTextValues(*doc, *text, form.Values());
    return true;
  }
};

void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

TEST_F(TextDialogFixture, OpensOnTheDataPageWithTheTextSelected) {
  auto form = Open();
  EXPECT_EQ(form->windowTitle(), "文本属性");
  EXPECT_EQ(form->Pages()->currentIndex(), 2);
  EXPECT_EQ(form->ComboBoxData()->currentIndex(), vkFixed);
  EXPECT_EQ(form->MemoFix()->toPlainText(), "Hello");
  EXPECT_TRUE(form->MemoFix()->hasFocus());
  EXPECT_EQ(form->MemoFix()->textCursor().selectedText(), "Hello");
  EXPECT_EQ(form->LabelBytes()->text(), "5Byte");
  EXPECT_EQ(form->ComboBoxPrnFont()->currentText(), "Font3");  // a screen-font text
  EXPECT_EQ(form->ComboBoxFontSize()->currentText(), "10");
  // The font-page preview shows the sample in the chosen font at 40/30 pixels a point.
  EXPECT_EQ(form->FontDemo()->Text(), "Text\r\nABCD5678");
  EXPECT_EQ(form->FontDemo()->TextFontSize(), 13);
}

TEST_F(TextDialogFixture, SizeBoxRules) {
  auto form = Open();
  form->Pages()->setCurrentIndex(0);
  QWidget* size = form->ComboBoxFontSize()->lineEdit();
  // "a" and "b" are letter keys of the page: outline and bold toggle; "c" is typed.
  Retype(size, QStringLiteral("abc"));
  EXPECT_EQ(form->ComboBoxFontSize()->currentText(), "10");
  EXPECT_TRUE(form->StyleBox(0)->isChecked());
  EXPECT_TRUE(form->StyleBox(3)->isChecked());
  Retype(size, QStringLiteral("24"));
  EXPECT_EQ(form->FontDemo()->TextFontSize(), 32);
  Retype(size, QStringLiteral("250"));  // kept, but the preview stays at 25 and OK keeps the old size
  EXPECT_EQ(form->ComboBoxFontSize()->currentText(), "250");
  EXPECT_EQ(form->FontDemo()->TextFontSize(), 33);
  Retype(size, QString());
  EXPECT_EQ(form->ComboBoxFontSize()->currentText(), "10");
  Retype(size, QStringLiteral("250"));
  ASSERT_TRUE(Ok(*form));
  EXPECT_EQ(text->FontSizePt(), 10);
  EXPECT_TRUE(text->TextFont().Bold());
  EXPECT_EQ(text->OutlineTextout(), 1);
}

TEST_F(TextDialogFixture, WidthRateBelowTenIsResetOnOk) {
  auto form = Open();
  form->Pages()->setCurrentIndex(0);
  Retype(form->edWidthRate(), QStringLiteral("5"));
  QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  // Set to 100 with the focus; the dialog stays open so that nothing else typed is lost.
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->edWidthRate()->text(), "100");
  EXPECT_TRUE(form->edWidthRate()->hasFocus());
  ASSERT_TRUE(Ok(*form));
  EXPECT_EQ(text->TextWidthRate(), 100);
}

TEST_F(TextDialogFixture, SpacingAndRingFieldRules) {
  auto form = Open();
  form->Pages()->setCurrentIndex(0);
  for (auto [typed, shown] : {std::pair{"-", "0"}, {"x", "0"}, {"4", "4"}}) {
    Retype(form->ComboBoxCharExtra()->lineEdit(), QLatin1String(typed));
    EXPECT_EQ(form->ComboBoxCharExtra()->currentText(), shown) << typed;
  }
  form->Pages()->setCurrentIndex(1);
  for (auto [typed, shown] : {std::pair{"-", "110"}, {"0", "200"}, {"abc", "200"}, {"300", "300"}}) {
    Retype(form->EditDragWidth(), QLatin1String(typed));
    EXPECT_EQ(form->EditDragWidth()->text(), shown) << typed;
  }
  EXPECT_EQ(form->RingDemo()->DragWidth(), 300);
}

TEST_F(TextDialogFixture, RingTypeGreysTheSpacingBoxesUntilThePagesChange) {
  auto form = Open();
  form->Pages()->setCurrentIndex(1);
  Click(form->TypeButton(2));
  EXPECT_FALSE(form->ComboBoxCharExtra()->isEnabled());
  EXPECT_FALSE(form->ComboBoxLineExtra()->isEnabled());
  Click(form->TypeButton(0));
  EXPECT_FALSE(form->ComboBoxCharExtra()->isEnabled());  // still grey
  form->Pages()->setCurrentIndex(0);
  EXPECT_TRUE(form->ComboBoxCharExtra()->isEnabled());
  EXPECT_TRUE(form->ComboBoxLineExtra()->isEnabled());

  // A distributed paragraph shows the spaced sample and is stored as alignment 4.
  form->Pages()->setCurrentIndex(1);
  Click(form->TypeButton(1));
  Click(form->AlignButton(3));
  EXPECT_EQ(form->MemoDemo()->toPlainText(), "a      b      c      d       5      6      7      8");
  ASSERT_TRUE(Ok(*form));
  EXPECT_EQ(text->TextAlign(), 4);
  EXPECT_EQ(text->RoundText(), 0);
}

TEST_F(TextDialogFixture, RingFieldsSizeRingsOnly) {
  // A wide paragraph (1200 pixels at this zoom) shows 200 in the ring field and keeps its box.
  text->SetTextAlign(1);
  text->SetDragWidth(1200);
  auto form = Open();
  EXPECT_EQ(form->EditDragWidth()->text(), "200");
  ASSERT_TRUE(Ok(*form));
  EXPECT_EQ(text->DragWidth(), 1200);
  EXPECT_EQ(text->TextAlign(), 1);

  auto ring = Open();
  ring->Pages()->setCurrentIndex(1);
  Click(ring->TypeButton(2));
  Retype(ring->EditDragWidth(), QStringLiteral("1500"));  // three characters at most
  EXPECT_EQ(ring->EditDragWidth()->text(), "150");
  ASSERT_TRUE(Ok(*ring));
  EXPECT_EQ(text->RoundText(), 1);
  EXPECT_EQ(text->TextAlign(), 0);
  EXPECT_EQ(text->DragWidth(), 150);
}

TEST_F(TextDialogFixture, LetterKeysActWhileTheFontControlsHaveTheFocus) {
  auto form = Open();
  form->Pages()->setCurrentIndex(0);
  form->ComboBoxFonts()->setFocus();
  QTest::keyClick(form->ComboBoxFonts(), Qt::Key_Z);
  EXPECT_TRUE(form->RadioPrnFont()->isChecked());
  EXPECT_FALSE(form->Pages()->isTabVisible(1));  // no format page for printer fonts
  EXPECT_EQ(form->FontDemo()->Text(), "AB12");
  EXPECT_EQ(form->FontDemo()->UsePrnFont(), 1);
  QTest::keyClick(form->ComboBoxFonts(), Qt::Key_F);
  EXPECT_TRUE(form->ComboBoxPrnFont()->hasFocus());
  QTest::keyClick(form->ComboBoxPrnFont(), Qt::Key_X);
  EXPECT_TRUE(form->StyleBox(4)->isChecked());
  QTest::keyClick(form->ComboBoxPrnFont(), Qt::Key_S);
  EXPECT_TRUE(form->ComboBoxFontSize()->hasFocus() || form->ComboBoxFontSize()->lineEdit()->hasFocus());
  QTest::keyClick(form->ComboBoxFontSize()->lineEdit(), Qt::Key_O);
  EXPECT_TRUE(form->RadioWinFont()->isChecked());
  EXPECT_TRUE(form->Pages()->isTabVisible(1));
  // Printer font, 2 across, chosen and confirmed.
  QTest::keyClick(form->ComboBoxFontSize()->lineEdit(), Qt::Key_Z);
  form->ComboBoxPrnFont()->setCurrentIndex(0);
  form->ComboBoxPrnHorZoom()->setCurrentIndex(1);
  ASSERT_TRUE(Ok(*form));
  EXPECT_EQ(text->UsePrnFont(), 1);
  EXPECT_EQ(text->PrnFontIdx(), 1);
  EXPECT_EQ(text->PrnFntZoomX(), 2);
  EXPECT_EQ(text->Text(), "Hello");
}

TEST_F(TextDialogFixture, EmptyFixedTextLeavesTheObjectAsItWas) {
  text->SetTextCharExtra(2);
  auto form = Open();
  Retype(form->MemoFix(), QString());
  form->Pages()->setCurrentIndex(0);
  Click(form->StyleBox(1));  // italic, but nothing is stored
  Retype(form->ComboBoxCharExtra()->lineEdit(), QStringLiteral("5"));
  ASSERT_TRUE(Ok(*form));
  EXPECT_EQ(text->Text(), "Hello");
  EXPECT_FALSE(text->TextFont().Italic());
  EXPECT_EQ(text->TextCharExtra(), 2);
}

// Only the kind shown at OK counts: a date looked at on the way back to an emptied fixed text
// binds nothing.
TEST_F(TextDialogFixture, AVariableOnlyLookedAtIsNotBound) {
  doc->Variables().AddVariable(vkDate);
  auto form = Open();
  Retype(form->MemoFix(), QString());
  form->ComboBoxData()->setCurrentIndex(vkDate);
  EXPECT_EQ(form->VariableList(vkDate)->currentRow(), 0);
  form->ComboBoxData()->setCurrentIndex(vkFixed);
  ASSERT_TRUE(Ok(*form));
  EXPECT_EQ(text->VarType(), vkFixed);
  EXPECT_TRUE(text->VarName().isEmpty());
  EXPECT_EQ(text->Text(), "Hello");
  // With a text typed, the fixed text is stored and the date still is not bound.
  form = Open();
  form->ComboBoxData()->setCurrentIndex(vkDate);
  form->ComboBoxData()->setCurrentIndex(vkFixed);
  Retype(form->MemoFix(), QStringLiteral("Bye"));
  ASSERT_TRUE(Ok(*form));
  EXPECT_TRUE(text->VarName().isEmpty());
  EXPECT_EQ(text->Text(), "Bye");
}

// The dialog keeps one width whichever page, font kind or layout is shown.
TEST_F(TextDialogFixture, TheDialogKeepsItsWidthOnEveryPage) {
  SetLanguageIndex(1);
  auto form = Open();
  const int width = form->width();
  auto same = [&](const char* step) {
    QCoreApplication::processEvents();
    EXPECT_EQ(form->width(), width) << step;
  };
  for (int page : {0, 1, 2, 0}) {
    form->Pages()->setCurrentIndex(page);
    same("page");
  }
  Click(form->RadioPrnFont());
  same("printer font");
  Click(form->RadioWinFont());
  form->Pages()->setCurrentIndex(1);
  for (int type : {2, 1, 0}) {
    Click(form->TypeButton(type));
    same("layout type");
  }
  form->Pages()->setCurrentIndex(0);
  form->ComboBoxFontSize()->setEditText(QStringLiteral("72"));
  same("a large size");
  for (int kind = vkFixed; kind <= vkFormula; ++kind) {
    form->Pages()->setCurrentIndex(2);
    form->ComboBoxData()->setCurrentIndex(kind);
    same("data kind");
  }
}

TEST_F(TextDialogFixture, OfflineModeRefusesMostKindsAndCountersForceThePrinterFont) {
  doc->SetOfflinePrint(1);
  auto form = Open();
  TModalAnswers answers;
  form->ComboBoxData()->setCurrentIndex(vkDate);
  EXPECT_EQ(answers.texts, QStringList{"This kind of data does not support in offline print mode"});
  EXPECT_EQ(form->ComboBoxData()->currentIndex(), vkFixed);

  form->ComboBoxData()->setCurrentIndex(vkCounter);
  EXPECT_EQ(answers.texts.size(), 1);
  EXPECT_TRUE(form->RadioPrnFont()->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{form->ComboBoxFonts(), form->ComboBoxFontSize(), form->edWidthRate(),
                                                   form->StyleBox(0), form->StyleBox(4), form->ComboBoxCharExtra(),
                                                   form->RadioWinFont()})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  form->ComboBoxData()->setCurrentIndex(vkFixed);
  EXPECT_TRUE(form->ComboBoxFonts()->isEnabled());
  EXPECT_TRUE(form->RadioWinFont()->isEnabled());
}

TEST_F(TextDialogFixture, PrinterPromptedFieldsUseThePrinterFontAndShowQuestionMarks) {
  auto form = Open();
  form->ComboBoxData()->setCurrentIndex(vkPrinterPrompt);
  EXPECT_TRUE(form->RadioPrnFont()->isChecked());
  EXPECT_FALSE(form->RadioWinFont()->isEnabled());
  ASSERT_TRUE(Ok(*form));
  EXPECT_EQ(text->VarType(), vkPrinterPrompt);
  EXPECT_EQ(text->PrnVarFlag(), 1);
  EXPECT_EQ(text->Text(), "????");
  // Opened again it still shows its kind.
  auto again = Open();
  EXPECT_EQ(again->ComboBoxData()->currentIndex(), vkPrinterPrompt);
}

TEST_F(TextDialogFixture, DateListAddsUpToNineBindsAndDeletes) {
  auto form = Open();
  form->ComboBoxData()->setCurrentIndex(vkDate);
  QPushButton* add = form->AddButton(vkDate);
  QListWidget* list = form->VariableList(vkDate);
  EXPECT_EQ(list->count(), 0);
  for (int i = 0; i < 9; ++i) Click(add);
  EXPECT_EQ(list->count(), 9);
  EXPECT_EQ(doc->Variables().Count(vkDate), 9);
  EXPECT_FALSE(add->isEnabled());
  EXPECT_EQ(list->item(0)->text(), "Date1");  // the kind word of the built-in texts, and the last character
  Click(add);
  EXPECT_EQ(doc->Variables().Count(vkDate), 9);

  list->setCurrentRow(2);
  EXPECT_FALSE(form->VariablePreview(vkDate)->text().isEmpty());
  Click(form->DeleteButton(vkDate));
  EXPECT_EQ(list->count(), 8);
  EXPECT_EQ(list->currentRow(), 7);
  EXPECT_TRUE(add->isEnabled());

  // Going to another kind and back keeps the binding chosen last.
  form->ComboBoxData()->setCurrentIndex(vkFixed);
  form->ComboBoxData()->setCurrentIndex(vkDate);
  EXPECT_EQ(list->currentRow(), 7);

  const QString chosen = doc->Variables().NameOf(vkDate, 8);
  ASSERT_TRUE(Ok(*form));
  EXPECT_EQ(text->VarType(), vkDate);
  EXPECT_EQ(text->VarName(), chosen);
  EXPECT_EQ(text->Text(), doc->Variables().GetVariableValue(chosen, vkDate));
}

TEST_F(TextDialogFixture, KindWithoutVariablesBindsNoName) {
  doc->Variables().AddVariable(vkDate);
  auto form = Open();
  form->ComboBoxData()->setCurrentIndex(vkDate);
  form->ComboBoxData()->setCurrentIndex(vkTime);  // no time variable to choose
  ASSERT_TRUE(Ok(*form));
  EXPECT_EQ(text->VarType(), vkTime);
  EXPECT_TRUE(text->VarName().isEmpty());
  EXPECT_EQ(text->Text(), "Hello");
}

// The label's database fields are offered even while its data source holds no record (its
// file may be missing today): the binding survives the dialog. A field the label no longer has
// opens as fixed data.
TEST_F(TextDialogFixture, DatabaseFieldsBindWithOrWithoutRecords) {
  for (const char* field : {"Code", "Name"}) {
    TDatabaseFieldVar f;
    f.FieldName = QLatin1String(field);
    doc->Variables().DatabaseFields.push_back(f);
  }
  text->SetVarType(vkDatabaseField);
  text->SetVarName(QStringLiteral("Name"));
  auto form = Open();
  EXPECT_EQ(form->ComboBoxData()->currentIndex(), vkDatabaseField);
  ASSERT_EQ(form->ListBoxDatabase()->count(), 2);
  EXPECT_EQ(form->ListBoxDatabase()->currentItem()->text(), "Name");
  QListWidget* list = form->ListBoxDatabase();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  ASSERT_TRUE(Ok(*form));
  EXPECT_EQ(text->VarType(), vkDatabaseField);
  EXPECT_EQ(text->VarName(), "Code");

  text->SetVarName(QStringLiteral("Gone"));
  auto again = Open();
  EXPECT_EQ(again->ComboBoxData()->currentIndex(), vkFixed);
}

TEST_F(TextDialogFixture, ModifyAsksForAChoiceAndHandsTheVariableToItsDialog) {
  auto form = Open();
  std::vector<std::pair<int, int>> edited;
  form->SetVariableEditor([&](int kind, int index) {
    edited.emplace_back(kind, index);
    return index != 2;  // the second new counter's definition is cancelled
  });
  form->ComboBoxData()->setCurrentIndex(vkCounter);
  TModalAnswers answers;
  Click(form->ModifyButton(vkCounter));
  EXPECT_EQ(answers.texts, QStringList{"Select a variable in the list first."});
  Click(form->AddButton(vkCounter));
  Click(form->AddButton(vkCounter));
  EXPECT_EQ(doc->Variables().Count(vkCounter), 1);  // the cancelled one is gone again
  EXPECT_EQ(form->VariableList(vkCounter)->count(), 1);
  Click(form->ModifyButton(vkCounter));
  EXPECT_EQ(edited, (std::vector<std::pair<int, int>>{{vkCounter, 1}, {vkCounter, 2}, {vkCounter, 1}}));
}

// The text tool in a real document window: the dialog comes first; OK places the text with
// the dialog's values, Cancel places nothing.
TEST(TextTool, NewTextsAreMadeThroughTheirDialog) {
  const int language = LanguageIndex();
  SetLanguageIndex(99);
  ProgramDefaults() = TProgramDefaults();
  TFakeShell shell;
  TRecordingPrompt prompt;
  TChildForm window(&shell, &prompt);
  window.resize(700, 500);
  ASSERT_TRUE(ShowActive(window));
  window.Document().NewFromDefaults(QStringLiteral("Label1"));
  TLabelDocument& doc = window.Document();

  TModalAnswers answers;
  int dialogs = 0;
  bool confirm = true;
  answers.onDialog = [&](QDialog* dialog) {
    auto* form = qobject_cast<TTextPropForm*>(dialog);
    ASSERT_NE(form, nullptr);
    ++dialogs;
    if (!confirm) return form->reject();
    form->MemoFix()->setPlainText(QStringLiteral("Lot 42\nBest before"));
    form->StyleBox(1)->setChecked(true);
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  };
  doc.SetCurrentTool(tlText);
  QTest::mouseClick(window.Workspace(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 25));
  ASSERT_EQ(dialogs, 1);
  ASSERT_EQ(doc.Objects().Count(), 1u);
  auto* text = dynamic_cast<TOAText*>(doc.Objects().At(0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text(), "Lot 42\r\nBest before");
  EXPECT_TRUE(text->TextFont().Italic());
  EXPECT_TRUE(text->TextFont().Bold());  // new texts start bold
  EXPECT_EQ(QPoint(text->VirLeft(), text->VirTop()), QPoint(48, 33));
  EXPECT_EQ(doc.Selection(), std::vector<TOAControl*>{text});

  confirm = false;
  doc.SetCurrentTool(tlText);
  QTest::mouseClick(window.Workspace(), Qt::LeftButton, Qt::NoModifier, QPoint(140, 25));
  EXPECT_EQ(dialogs, 2);
  EXPECT_EQ(doc.Objects().Count(), 1u);
  doc.SetModified(false);
  SetLanguageIndex(language);
}

}  // namespace
}  // namespace stikora
