// The real mouse and keyboard on a document window inside the main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>

#include "app/ui/FormMain.h"
#include "base/Language.h"
#include "document/LabelDocument.h"
#include "document/ProgramDefaults.h"
#include "document/ui/ChildForm.h"
#include "document/ui/DragOverlay.h"
#include "document/ui/TextFormatToolBar.h"
#include "document/ui/WorkspaceEditing.h"
#include "document/ui/WorkspacePopup.h"
#include "objects/OARectangle.h"
#include "objects/OAText.h"
#include "objects/ObjectClasses.h"
#include "objects/Units.h"
#include "objects/ui/OARuler.h"
#include "objects/ui/OAWorkspace.h"
#include "support/WidgetDriving.h"

namespace stikora {
namespace {

// A new label at 100 % in the main window, with filled rectangles drawn by the rectangle tool.
struct GestureFixture : ::testing::Test {
  // The language index is shared by the whole test program, so its old value is kept here for
  // TearDown.
  int language = LanguageIndex();
  std::unique_ptr<TFormMain> main;
  TChildForm* child = nullptr;

  void SetUp() override {
    SetLanguageIndex(99);
    ProgramDefaults() = TProgramDefaults();
    // The clipboard outlives a test; text left over from an earlier one would enable Paste.
    QGuiApplication::clipboard()->clear();
    main = std::make_unique<TFormMain>();
    main->show();
    child = main->NewLabel();
    QCoreApplication::processEvents();
    // The tests give mouse positions in workspace pixels and expect millimetres worked out at 100
    // %, so the zoom must be fixed before anything is drawn.
    main->ActualSizeAction()->trigger();
    main->activateWindow();
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    // Marks the documents unchanged before the main window is destroyed, so that it goes down
    // without unsaved labels.
    for (TChildForm* c : main->Children()) c->Document().SetModified(false);
    main.reset();
    QGuiApplication::clipboard()->clear();
    SetLanguageIndex(language);
  }
  TLabelDocument& Doc() { return child->Document(); }
  QWidget* Ws() { return child->Workspace(); }
  // Draws a rectangle covering exactly r. CreateObject goes by the current tool, so the tool must
  // be set first, and the cast depends on it. The second corner is one past the last pixel:
  // QRect(20, 20, 40, 30) is drawn from (20, 20) to (60, 50) and covers pixels 20 to 59 and 20 to
  // 49.
  TOARectangle* Box(const QRect& r) {
    Doc().SetCurrentTool(tlRectangle);
    auto* made = static_cast<TOARectangle*>(Doc().CreateObject(r.topLeft(), r.topLeft() + QPoint(r.width(), r.height())));
    // A hollow rectangle is hit near its outline only, so clicks in its middle need the fill.
    made->SetFill(1);
    // Leaves nothing selected, so that the first click of a test has to do the selecting itself.
    Doc().ClearSelection();
    return made;
  }
  // Presses, moves through the halfway point and releases at the end. The modifiers go with the
  // press and the release only, as QTest::mouseMove takes none.
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::mousePress(Ws(), Qt::LeftButton, mods, from);
    QTest::mouseMove(Ws(), (from + to) / 2);
    QTest::mouseMove(Ws(), to);
    QTest::mouseRelease(Ws(), Qt::LeftButton, mods, to);
  }
};

TEST_F(GestureFixture, ClickShiftClickAndRubberBand) {
  TOARectangle* a = Box(QRect(20, 20, 40, 30));
  TOARectangle* b = Box(QRect(100, 20, 40, 30));
  TOARectangle* c = Box(QRect(180, 20, 40, 30));
  QTest::mouseClick(Ws(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
  EXPECT_EQ(Doc().Selection(), std::vector<TOAControl*>{a});
  EXPECT_EQ(a->BackgroundPaint(), 1) << "its handles are shown";
  QTest::mouseClick(Ws(), Qt::LeftButton, Qt::ShiftModifier, QPoint(110, 30));
  EXPECT_EQ(Doc().Selection(), (std::vector<TOAControl*>{a, b}));
  EXPECT_TRUE(main->findChild<QMenu*>(QStringLiteral("mniAlign"))->actions().front()->isEnabled());
  // (250, 150) lies on none of the three rectangles, which end at x = 219 and y = 49.
  QTest::mouseClick(Ws(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 150));
  EXPECT_EQ(Doc().SelectionCount(), 0) << "empty space clears";

  // The band from (90, 10) to (240, 70) encloses b, x 100 to 139, and c, x 180 to 219, but leaves
  // out a, which ends at x = 59.
  QTest::mousePress(Ws(), Qt::LeftButton, Qt::NoModifier, QPoint(90, 10));
  QTest::mouseMove(Ws(), QPoint(200, 40));
  QTest::mouseMove(Ws(), QPoint(240, 70));
  EXPECT_EQ(child->Editing()->Overlay()->Rects(), std::vector<QRect>{QRect(QPoint(90, 10), QPoint(240, 70))})
      << "the band follows the mouse";
  QTest::mouseRelease(Ws(), Qt::LeftButton, Qt::NoModifier, QPoint(240, 70));
  EXPECT_EQ(Doc().Selection(), (std::vector<TOAControl*>{b, c}));
  // The outline belongs to the gesture and has to be gone once the button is up.
  EXPECT_TRUE(child->Editing()->Overlay()->Rects().empty());
}

// A drag moves the object by the mouse's displacement: 38 pixels at 100 % and 96 pixels per
// inch are 10.054 mm.
TEST_F(GestureFixture, DraggingMovesByTheMouseDistance) {
  TOARectangle* a = Box(QRect(20, 20, 40, 30));
  const double left = a->AbsLeft(), top = a->AbsTop();
  // The press is 10 pixels inside the rectangle, away from its edges, so it starts a move and not
  // a resize.
  QTest::mousePress(Ws(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
  QTest::mouseMove(Ws(), QPoint(50, 40));
  // The mouse has gone (20, 10) from the press, so the outline stands at (40, 30) while the object
  // itself waits for the release.
  EXPECT_EQ(child->Editing()->Overlay()->Rects(), std::vector<QRect>{QRect(40, 30, 40, 30)}) << "an outline follows";
  EXPECT_TRUE(child->RulerHor()->DualGuides());
  // The two guides mark the outline's left edge, 40, and the position just past its right edge, 40
  // + 40 = 80.
  EXPECT_EQ(child->RulerHor()->FirstGuide(), 40);
  EXPECT_EQ(child->RulerHor()->SecondGuide(), 80);
  // Altogether 68 − 30 = 38 pixels across and 49 − 30 = 19 down, measured from the press and not
  // from the previous move.
  QTest::mouseMove(Ws(), QPoint(68, 49));
  QTest::mouseRelease(Ws(), Qt::LeftButton, Qt::NoModifier, QPoint(68, 49));
  EXPECT_DOUBLE_EQ(a->AbsLeft(), left + PixelsToMm(1.0, 38));
  EXPECT_NEAR(a->AbsLeft() - left, 10.054, 0.001);
  EXPECT_NEAR(a->AbsTop() - top, PixelsToMm(1.0, 19), 0.001);
  EXPECT_TRUE(Doc().Modified());
  EXPECT_TRUE(main->EditAction("mniUndo")->isEnabled());
  // Without a drag a single guide follows the mouse.
  QTest::mouseMove(Ws(), QPoint(150, 120));
  EXPECT_FALSE(child->RulerHor()->DualGuides());
  EXPECT_EQ(child->RulerHor()->FirstGuide(), 150);
  EXPECT_EQ(child->RulerVer()->FirstGuide(), 120);
}

TEST_F(GestureFixture, DraggingAHandleResizes) {
  TOARectangle* a = Box(QRect(20, 20, 40, 30));
  // Handles react on a selected object, so the rectangle is clicked before its corner is pressed.
  QTest::mouseClick(Ws(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
  // Handle 8 sits on the bottom-right corner pixel (59, 49).
  QTest::mousePress(Ws(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 50));
  // The press was one pixel beyond the corner in both directions, which is still within the
  // handle's square.
  EXPECT_EQ(child->Editing()->Drag(), TWorkspaceEditing::TDrag::Resize);
  EXPECT_EQ(Ws()->cursor().shape(), Qt::SizeFDiagCursor);
  QTest::mouseMove(Ws(), QPoint(90, 70));
  // Panel 4 shows the top-left corner, which stays put while the opposite corner is dragged: 20
  // pixels at 96 per inch are 5.29 mm, shown as 5.3.
  EXPECT_EQ(main->StatusText(4), QStringLiteral("X,Y: 5.3mm, 5.3mm"));
  QTest::mouseMove(Ws(), QPoint(100, 80));
  QTest::mouseRelease(Ws(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 80));
  // The corner lands on the release point itself. Moving pixel (59, 49) by the mouse's (40, 30)
  // would have ended at (99, 79) instead. Both corner points belong to the QRect, so the result is
  // 81 × 61 pixels.
  EXPECT_EQ(a->BoundsRect(), QRect(QPoint(20, 20), QPoint(100, 80)));
  EXPECT_NE(Ws()->cursor().shape(), Qt::SizeFDiagCursor);
}

TEST_F(GestureFixture, UndoRedoCopyAndPasteFromTheKeyboard) {
  TOARectangle* a = Box(QRect(20, 20, 40, 30));
  QTest::mouseClick(Ws(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
  const QRect start = a->BoundsRect();
  Drag(QPoint(30, 30), QPoint(80, 60));
  const QRect moved = a->BoundsRect();
  // If the drag had moved nothing, the undo and redo checks below would pass without proving
  // anything.
  ASSERT_NE(moved, start);
  QTest::keyClick(Ws(), Qt::Key_Z, Qt::ControlModifier);
  // Undoing a move restores the same object in place, so the pointer stays usable.
  EXPECT_EQ(a->BoundsRect(), start);
  QTest::keyClick(Ws(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(a->BoundsRect(), moved);

  QTest::keyClick(Ws(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_FALSE(QGuiApplication::clipboard()->text().isEmpty());
  EXPECT_TRUE(main->EditAction("mniPaste")->isEnabled());
  QTest::keyClick(Ws(), Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(Doc().Objects().Count(), 2u);
  // The paste lands 16 pixels right of and below the original and becomes the selection, so the
  // Delete that follows removes the copy and leaves the original.
  EXPECT_EQ(Doc().Selection().front()->BoundsRect(), moved.translated(16, 16));
  QTest::keyClick(Ws(), Qt::Key_Delete);
  EXPECT_EQ(Doc().Objects().Count(), 1u);
}

// Arrow keys move by 1 mm, with Ctrl by a pixel; the handles stay hidden while a key repeats
// and come back on its release.
TEST_F(GestureFixture, ArrowKeys) {
  TOARectangle* a = Box(QRect(40, 40, 40, 30));
  QTest::mouseClick(Ws(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  const double top = a->AbsTop();
  QTest::keyPress(Ws(), Qt::Key_Down);
  // The last argument marks the event as an auto-repeat, which QTest::keyPress has no parameter
  // for, so the event is built and sent by hand.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(Ws(), &repeat);
  // The first press and the repeat move by 1 mm each.
  EXPECT_DOUBLE_EQ(a->AbsTop(), top + 2.0);
  EXPECT_FALSE(Doc().HandlesShown());
  QTest::keyRelease(Ws(), Qt::Key_Down);
  EXPECT_TRUE(Doc().HandlesShown());
  // The nudge is checked in whole pixels, the unit it works in, and not in millimetres.
  const int left = a->Left();
  QTest::keyClick(Ws(), Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(a->Left(), left + 1);
  // The repeat is a step of its own. Box adds one group for the creation; setting the fill
  // directly on the object adds none.
  EXPECT_EQ(Doc().UndoManager().UndoGroups(), 1 + 3) << "creation, two moves, a nudge";
}

TEST_F(GestureFixture, PopupMenuCaptionsAndEnabling) {
  TOARectangle* a = Box(QRect(40, 40, 40, 30));
  // A menu shows the document's state at the time it is built, so the test builds a new one after
  // each change. The test owns the menus, and they are deleted before TearDown destroys the main
  // window.
  std::unique_ptr<QMenu> none(BuildWorkspacePopup(Doc(), Ws()));
  // The name must exist in the menu, as the result of findChild is used without a check.
  const auto enabled = [](QMenu* m, const char* name) { return m->findChild<QAction*>(QLatin1String(name))->isEnabled(); };
  EXPECT_EQ(none->findChild<QAction*>(QStringLiteral("pmnuDele"))->text(), QStringLiteral("删除(&D)"));
  EXPECT_FALSE(enabled(none.get(), "pmnuCopy"));
  EXPECT_FALSE(enabled(none.get(), "pmnuAttr"));
  // Paste is disabled because SetUp emptied the clipboard.
  EXPECT_FALSE(enabled(none.get(), "pmnuPaste"));
  Doc().SelectOnly(a);
  std::unique_ptr<QMenu> one(BuildWorkspacePopup(Doc(), Ws()));
  EXPECT_TRUE(enabled(one.get(), "pmnuCut"));
  EXPECT_TRUE(enabled(one.get(), "pmnuAttr"));
  QAction* notPrint = one->findChild<QAction*>(QStringLiteral("pmnuNotPrint"));
  EXPECT_FALSE(notPrint->isChecked());
  notPrint->trigger();
  EXPECT_TRUE(a->DoNotPrint());
  std::unique_ptr<QMenu> again(BuildWorkspacePopup(Doc(), Ws()));
  EXPECT_TRUE(again->findChild<QAction*>(QStringLiteral("pmnuNotPrint"))->isChecked());
}

TEST_F(GestureFixture, TheTextBarFollowsTheSelection) {
  TTextFormatToolBar* bar = main->TextBar();
  // Drawn first and away from the text, as the target of the last click in this test.
  Box(QRect(150, 40, 40, 30));
  Doc().SetCurrentTool(tlText);
  // A new text's property dialog comes first; it is confirmed as it opens.
  test::TModalAnswers answers;
  // Must be in place before CreateObject is called, which would otherwise wait there for someone
  // to close the dialog.
  answers.onDialog = [](QDialog* d) { d->accept(); };
  auto* text = dynamic_cast<TOAText*>(Doc().CreateObject(QPoint(20, 100), QPoint(20, 100)));
  ASSERT_NE(text, nullptr);
  // Gives the text an alignment, since a free text has none and would leave the alignment buttons
  // disabled. The call goes straight to the object, past the commands, so the states are refreshed
  // by hand afterwards.
  text->SetTextAlign(1);
  Doc().RefreshCommandStates();
  EXPECT_TRUE(bar->BoldAction()->isEnabled());
  EXPECT_EQ(bar->FontBox()->currentText(), text->TextFont().FaceName);
  bar->AlignAction(2)->trigger();
  EXPECT_EQ(text->TextAlign(), 2);
  // The alignment buttons exclude one another: pressing 2 has to release 1.
  EXPECT_FALSE(bar->AlignAction(1)->isChecked());
  bar->BoldAction()->trigger();
  // Compared with the button and not with a fixed value, so the check holds whether or not the new
  // text began in bold.
  EXPECT_EQ(text->TextFont().Bold(), bar->BoldAction()->isChecked());
  // (160, 50) lies 10 pixels inside the filled rectangle, so the selection passes from the text to
  // a shape.
  QTest::mouseClick(Ws(), Qt::LeftButton, Qt::NoModifier, QPoint(160, 50));
  EXPECT_FALSE(bar->FontBox()->isEnabled()) << "a shape has no font";
  EXPECT_FALSE(bar->BoldAction()->isEnabled());
}

}  // namespace
}  // namespace stikora
