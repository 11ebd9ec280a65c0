// The properties command in a real document window: the double click, Enter and the text tool
// open the dialog of the object's kind; what OK applies, what Cancel leaves in the undo history,
// and the inverse area, which has no dialog.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "base/Language.h"
#include "base/ui/OASpinConfEdit.h"
#include "document/EditCommands.h"
#include "document/ProgramDefaults.h"
#include "document/UndoCommands.h"
#include "document/ui/ChildForm.h"
#include "document/ui/TextPropForm.h"
#include "DocumentFakes.h"
#include "objects/OAInvertArea.h"
#include "objects/OARectangle.h"
#include "objects/OAText.h"
#include "objects/ObjectClasses.h"
#include "objects/ui/OAWorkspace.h"
#include "objects/ui/ShapePropForm.h"
#include "support/WidgetDriving.h"

namespace stikora {
namespace {

using test::Retype;
using test::ShowActive;
using test::TFakeShell;
using test::TModalAnswers;
using test::TRecordingPrompt;

// A shown document window at 100 % with the built-in interface texts. Every modal dialog that
// comes up is handed to `answer`; one that the answer leaves open is cancelled, so that a
// failing check cannot hang the test.
struct PropertyCommandFixture : ::testing::Test {
  int language = LanguageIndex();
  TFakeShell shell;
  TRecordingPrompt prompt;
  std::unique_ptr<TChildForm> window;
  TModalAnswers answers;
  QStringList dialogs;  // the form names of the dialogs that came up
  std::function<void(QDialog*)> answer = [](QDialog* d) { d->reject(); };

  void SetUp() override {
    SetLanguageIndex(99);
    ProgramDefaults() = TProgramDefaults();
    window = std::make_unique<TChildForm>(&shell, &prompt);
    window->resize(700, 500);
    ASSERT_TRUE(ShowActive(*window));
    Doc().NewFromDefaults(QStringLiteral("Label1"));
    Doc().SetFitMode(0);
    Doc().SetZoom(100);
    answers.onDialog = [this](QDialog* d) {
      dialogs << d->objectName();
      answer(d);
      if (d->isVisible()) d->reject();
    };
  }
  void TearDown() override {
    Doc().SetModified(false);
    window.reset();
    SetLanguageIndex(language);
  }
  TLabelDocument& Doc() { return window->Document(); }
  QWidget* Workspace() { return window->Workspace(); }

  // An object of a box kind, 20 × 10 mm at (5, 5) mm, filled so that a click inside hits it.
  template <class T>
  T* Box() {
    auto o = std::make_unique<T>(&Doc().Objects());
    o->SetZoom(Doc().ZoomFactor());
    o->SetAbsLeft(5);
    o->SetAbsTop(5);
    o->SetAbsWidth(20);
    o->SetAbsHeight(10);
    if constexpr (std::is_same_v<T, TOARectangle>) o->SetFill(1);
    return static_cast<T*>(Doc().AddObject(std::move(o)));
  }
  TOARectangle* Rectangle() { return Box<TOARectangle>(); }
  QPoint Inside(const TOAControl* o) const { return o->BoundsRect().center(); }
  // As a user's double click arrives: a click, then the second press as a double click.
  void DoubleClick(QPoint at) {
    QTest::mouseClick(Workspace(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(Workspace(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(Workspace(), Qt::LeftButton, Qt::NoModifier, at);
  }
  void PressEnter() {
    Workspace()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(Workspace(), Qt::Key_Return);
  }
};

TEST_F(PropertyCommandFixture, DoubleClickOpensTheKindsDialogAndOkAppliesThroughTheUndoableRecord) {
  TOARectangle* rect = Rectangle();
  QString shownLeft;
  answer = [&](QDialog* d) {
    auto* form = qobject_cast<TRectanglePropForm*>(d);
    if (!form) return;
    shownLeft = form->Field("edStartX")->text();
    Retype(form->Field("edWidth"), QStringLiteral("30"));
    Retype(form->Field("edLineWidth"), QStringLiteral("0.5"));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
  };
  Doc().SetModified(false);
  DoubleClick(Inside(rect));
  EXPECT_EQ(dialogs, QStringList{"RectanglePropForm"});
  EXPECT_EQ(shownLeft, "5.0");
  EXPECT_DOUBLE_EQ(rect->AbsWidth(), 30);
  EXPECT_DOUBLE_EQ(rect->MMLineWidth(), 0.5);
  EXPECT_EQ(rect->LineWidth(), 2);  // 0.5 mm at 100 % and 96 PPI: 1.9 pixels
  EXPECT_DOUBLE_EQ(rect->AbsLeft(), 5) << "the double click moved nothing";
  EXPECT_TRUE(Doc().Modified()) << "the dialog's OK is a change to save";
  EXPECT_EQ(Doc().Selection(), std::vector<TOAControl*>{rect});
  // The selection info follows, from the box in pixels: 30 mm are 113 pixels, 29.9 mm.
  EXPECT_TRUE(shell.status[5].endsWith(QStringLiteral("29.9mm, 10.1mm"))) << shell.status[5].toStdString();

  // The step recorded before the dialog takes the values back.
  ASSERT_NE(Doc().UndoManager().PeekUndo(), nullptr);
  ASSERT_EQ(Doc().UndoManager().PeekUndo()->Operation, opProperties);
  // The undo replaces the object by the one recorded.
  const QString name = rect->Name();
  ASSERT_TRUE(UndoLastAction(Doc()));
  rect = dynamic_cast<TOARectangle*>(Doc().FindObject(name));
  ASSERT_NE(rect, nullptr);
  EXPECT_DOUBLE_EQ(rect->AbsWidth(), 20);
  EXPECT_DOUBLE_EQ(rect->MMLineWidth(), 0.2);
}

TEST_F(PropertyCommandFixture, CancelLeavesOneStepThatChangesNothing) {
  TOARectangle* rect = Rectangle();
  Doc().SelectOnly(rect);
  RecordAction(Doc(), opMoved, {rect}, false);
  ASSERT_TRUE(UndoLastAction(Doc()));
  ASSERT_EQ(Doc().UndoManager().RedoCount(), 1);
  Doc().SetModified(false);
  const int before = Doc().UndoManager().UndoCount();
  answer = [&](QDialog* d) {
    auto* form = qobject_cast<TRectanglePropForm*>(d);
    if (!form) return;
    Retype(form->Field("edHeight"), QStringLiteral("40"));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
  };
  PressEnter();
  EXPECT_EQ(dialogs, QStringList{"RectanglePropForm"});
  EXPECT_DOUBLE_EQ(rect->AbsHeight(), 10);
  EXPECT_EQ(Doc().UndoManager().UndoCount(), before + 1);
  EXPECT_EQ(Doc().UndoManager().RedoCount(), 0) << "the redo stack is emptied before the dialog";
  EXPECT_FALSE(Doc().Modified());
  const QRect box = rect->BoundsRect();
  const QString name = rect->Name();
  ASSERT_TRUE(UndoLastAction(Doc()));
  rect = dynamic_cast<TOARectangle*>(Doc().FindObject(name));
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->BoundsRect(), box);
  EXPECT_DOUBLE_EQ(rect->AbsHeight(), 10);
}

TEST_F(PropertyCommandFixture, InverseAreaHasNoDialogAndNoStep) {
  Doc().SelectOnly(Box<TOAInvertArea>());
  PressEnter();
  EditProperties(Doc());
  EXPECT_TRUE(dialogs.isEmpty());
  EXPECT_EQ(Doc().UndoManager().UndoCount(), 0);
}

// A drag still going on is finished first, where the mouse last was; the dialog then shows
// the moved object and the button's release does nothing more.
TEST_F(PropertyCommandFixture, DragInProgressEndsBeforeTheDialog) {
  TOARectangle* rect = Rectangle();
  Doc().SelectOnly(rect);
  Doc().ShowHandles();
  const QRect box = rect->BoundsRect();
  QString shownLeft;
  answer = [&](QDialog* d) {
    if (auto* form = qobject_cast<TRectanglePropForm*>(d)) shownLeft = form->Field("edStartX")->text();
  };
  QTest::mousePress(Workspace(), Qt::LeftButton, Qt::NoModifier, Inside(rect));
  QTest::mouseMove(Workspace(), Inside(rect) + QPoint(38, 0));
  EditProperties(Doc());
  EXPECT_EQ(rect->BoundsRect(), box.translated(38, 0));
  EXPECT_EQ(shownLeft, "15.1");  // 57 pixels
  QTest::mouseRelease(Workspace(), Qt::LeftButton, Qt::NoModifier, Inside(rect) + QPoint(80, 0));
  EXPECT_EQ(rect->BoundsRect(), box.translated(38, 0));
  EXPECT_EQ(Doc().UndoManager().UndoGroups(), 2) << "the move and the properties";
}

// The text tool: its dialog comes first and OK makes the text with one creation step, which
// undo and redo take away and bring back; a double click on the text edits it again.
TEST_F(PropertyCommandFixture, TextMadeThroughItsDialogThenUndoneAndRedone) {
  answer = [&](QDialog* d) {
    auto* form = qobject_cast<TTextPropForm*>(d);
    if (!form) return;
    Retype(form->MemoFix(), QStringLiteral("Lot 42"));
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  };
  Doc().SetCurrentTool(tlText);
  QTest::mouseClick(Workspace(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 25));
  ASSERT_EQ(Doc().Objects().Count(), 1u);
  EXPECT_EQ(dialogs, QStringList{"TextPropForm"});
  auto* text = dynamic_cast<TOAText*>(Doc().Objects().At(0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text(), "Lot 42");
  ASSERT_EQ(Doc().UndoManager().UndoCount(), 1);
  EXPECT_EQ(Doc().UndoManager().PeekUndo()->Operation, opCreated) << "and no property step";

  ASSERT_TRUE(UndoLastAction(Doc()));
  EXPECT_EQ(Doc().Objects().Count(), 0u);
  ASSERT_TRUE(RedoLastAction(Doc()));
  ASSERT_EQ(Doc().Objects().Count(), 1u);
  text = dynamic_cast<TOAText*>(Doc().Objects().At(0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text(), "Lot 42");
  EXPECT_EQ(QPoint(text->VirLeft(), text->VirTop()), QPoint(48, 33));

  answer = [&](QDialog* d) {
    auto* form = qobject_cast<TTextPropForm*>(d);
    if (!form) return;
    EXPECT_EQ(form->MemoFix()->toPlainText(), "Lot 42");
    Retype(form->MemoFix(), QStringLiteral("Lot 43"));
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  };
  Doc().ClearSelection();
  const int steps = Doc().UndoManager().UndoCount();
  DoubleClick(Inside(text));
  EXPECT_EQ(dialogs.size(), 2);
  EXPECT_EQ(Doc().UndoManager().UndoCount(), steps + 1);
  EXPECT_EQ(text->Text(), "Lot 43");
  const QString name = text->Name();
  ASSERT_TRUE(UndoLastAction(Doc()));
  text = dynamic_cast<TOAText*>(Doc().FindObject(name));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text(), "Lot 42");
}

}  // namespace
}  // namespace stikora
