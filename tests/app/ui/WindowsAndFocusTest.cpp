// The document windows inside the main window: where they open, the Window menu, the keyboard
// after a window became active or a dialog closed, and the sub-menus that need a selection.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <functional>

#include "app/ui/MainWindowFixture.h"
#include "data/ui/DataSourceTree.h"
#include "objects/ui/OAWorkspace.h"
#include "support/WidgetDriving.h"

namespace stikora::test {
namespace {

class WindowsTest : public MainWindowFixture {
 protected:
  // Keyboard focus needs an active window. If the window cannot be made active, the failed ASSERT
  // in SetUp keeps the test body from running.
  void SetUp() override {
    MainWindowFixture::SetUp();
    ASSERT_TRUE(ShowActive(*window));
  }
  // A key as the window system hands it over: to the widget of the active window that has
  // the focus (shortcuts of the window first).
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // Without a focused widget the key goes to the main window, so that shortcuts can still be
    // tried.
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : window.get(), key, mods);
    QCoreApplication::processEvents();
  }
  QMenu* WindowMenu() const { return window->menuBar()->findChild<QMenu*>("mniWindow"); }
  // The Window menu's entries of the open labels, as it is about to be shown.
  QList<QAction*> WindowEntries() const {
    // The menu is never really opened here, so the signal is sent by hand to bring its entries up
    // to date. Label entries are recognised by being checkable, which leaves out Cascade and Tile.
    // Call this again after a change instead of keeping an old list.
    Q_EMIT WindowMenu()->aboutToShow();
    QList<QAction*> entries;
    for (QAction* a : WindowMenu()->actions())
      if (a->isCheckable()) entries << a;
    return entries;
  }
  // Sub-windows are children of the viewport, so their geometry can be compared with this
  // rectangle directly.
  QRect Frame() const { return window->MdiArea()->viewport()->rect(); }
  // Opens a new label with the given number of rectangles. AddRectangles has three places, so the
  // number must be from 0 to 3.
  TChildForm* Labelled(int objects) {
    TChildForm* child = window->NewLabel();
    AddRectangles(child->Document(), objects);
    child->Document().RefreshCommandStates();  // as the commands that make objects do
    QCoreApplication::processEvents();
    return child;
  }
};

// However the window became active, Ctrl+A, the arrows, Ctrl+arrows, Enter and Delete act on
// its label at once.
TEST_F(WindowsTest, KeysReachTheLabelOfTheWindowJustActivated) {
  TChildForm* first = Labelled(1);
  TChildForm* second = Labelled(1);
  const auto titleBarClick = [this](TChildForm* child) {
    QMdiSubWindow* w = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    // The click lands halfway down the title bar and a third of the way along it, clear of the
    // system menu at one end and the buttons at the other.
    const int bar = w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() / 3, bar / 2));
  };
  // The order of the cases matters: after the first, each one activates the window that is not
  // active at that moment, going second, first, second, first, second. A case that did nothing
  // would fail the ActiveChild check.
  struct Case {
    const char* how;
    TChildForm* child;
    std::function<void()> activate;
  } const cases[] = {
      {"just opened", second, [] {}},
      {"activated by the frame", first,
       [&] { window->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget())); }},
      {"its title bar clicked", second, [&] { titleBarClick(second); }},
      {"chosen in the Window menu", first, [&] { WindowEntries().first()->trigger(); }},
      {"the next window by keyboard", second, [&] { window->MdiArea()->activateNextSubWindow(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    c.activate();
    QCoreApplication::processEvents();
    ASSERT_EQ(window->ActiveChild(), c.child);
    TLabelDocument& doc = c.child->Document();
    EXPECT_EQ(QApplication::focusWidget(), c.child->Workspace());
    // Each label holds one rectangle, so selecting everything must give exactly one object. The
    // cast below relies on that object being a rectangle.
    Key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(doc.SelectionCount(), 1);
    auto* object = static_cast<TOARectangle*>(doc.Selection().front());
    const double mm = object->AbsLeft();
    Key(Qt::Key_Right);
    EXPECT_NEAR(object->AbsLeft(), mm + 1.0, 1e-9) << "an arrow moves it by 1 mm";
    // Read again after the first arrow, since that has moved the object. AbsLeft counts in
    // millimetres, Left in pixels.
    const int px = object->Left();
    Key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(object->Left(), px - 1) << "Ctrl + arrow by one pixel";
    QStringList dialogs;
    {
      // The property dialog is modal, so the answering object must exist before Enter is pressed.
      // It goes away with the block, before the next keys.
      TModalAnswers answers;
      answers.onDialog = [&](QDialog* d) {
        dialogs << d->objectName();
        d->reject();
      };
      Key(Qt::Key_Return);
    }
    EXPECT_EQ(dialogs, QStringList{"RectanglePropForm"}) << "Enter opens the properties";
    ASSERT_TRUE(ShowActive(*window));  // what the window manager does when a dialog closes
    Key(Qt::Key_Delete);
    EXPECT_EQ(doc.Objects().Count(), 0u);
    // Undo brings the rectangle back. The same two labels are used again by later cases, which
    // expect one object to select.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(doc.Objects().Count(), 1u);
  }
}

// Whatever had the keyboard before, a dialog that closes hands it to the label.
TEST_F(WindowsTest, KeysReachTheLabelAfterADialogCloses) {
  TChildForm* child = Labelled(1);
  TLabelDocument& doc = child->Document();
  Key(Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(doc.SelectionCount(), 1);
  auto* object = static_cast<TOARectangle*>(doc.Selection().front());
  // The focus is moved away from the label on purpose. If the dialog only gave it back to its
  // previous owner, the tree would have it and the check below would fail.
  window->DataTree()->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), window->DataTree());
  QStringList dialogs;
  {
    TModalAnswers answers;
    answers.onDialog = [&](QDialog* d) {
      dialogs << d->objectName();
      d->reject();
    };
    window->Action("ToolButtonPage")->trigger();
  }
  QCoreApplication::processEvents();
  ASSERT_TRUE(ShowActive(*window));  // what the window manager does when a dialog closes
  EXPECT_EQ(dialogs, QStringList{"PageForm"});
  EXPECT_EQ(QApplication::focusWidget(), child->Workspace());
  const double top = object->AbsTop();
  // The focus alone is not enough: the arrow must also reach the object, which is still selected
  // from before the dialog.
  Key(Qt::Key_Down);
  EXPECT_NEAR(object->AbsTop(), top + 1.0, 1e-9);
}

TEST_F(WindowsTest, NewWindowsOpenInsideTheFrame) {
  // Six windows are opened because each new one may be placed further along than the last, and the
  // later ones must still fit in the frame.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    TChildForm* child = window->NewLabel();
    QCoreApplication::processEvents();
    const QRect placed = child->parentWidget()->geometry();
    EXPECT_TRUE(Frame().contains(placed))
        << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
  }
  const QRect first = window->Children().first()->parentWidget()->geometry();
  const QRect second = window->Children().at(1)->parentWidget()->geometry();
  EXPECT_NE(first.topLeft(), second.topLeft()) << "the second does not hide the first";
}

TEST_F(WindowsTest, TheWindowMenuListsTheLabelsAndArrangesThem) {
  QAction* cascade = window->Action("mniWindowCascade");
  QAction* tile = window->Action("mniWindowTile");
  ASSERT_TRUE(cascade && tile);
  // With no label open there is nothing to cascade or tile; the first label must enable both
  // commands.
  EXPECT_FALSE(cascade->isEnabled()) << "nothing to arrange";
  EXPECT_TRUE(WindowEntries().isEmpty());
  TChildForm* first = Labelled(0);
  Labelled(0);
  TChildForm* third = Labelled(0);
  EXPECT_TRUE(cascade->isEnabled() && tile->isEnabled());
  QList<QAction*> entries = WindowEntries();
  ASSERT_EQ(entries.size(), 3);
  QStringList texts;
  for (QAction* a : entries) texts << a->text();
  // The number after the ampersand is the entry's access key and follows the order in which the
  // labels were opened.
  EXPECT_EQ(texts, QStringList({"&1 Label1", "&2 Label2", "&3 Label3"}));
  EXPECT_EQ(window->ActiveChild(), third);
  EXPECT_TRUE(entries[2]->isChecked());
  EXPECT_FALSE(entries[0]->isChecked());
  entries[0]->trigger();
  EXPECT_EQ(window->ActiveChild(), first);
  // The entries are fetched again, since their check marks are only relied on after the menu was
  // about to show.
  entries = WindowEntries();
  EXPECT_TRUE(entries[0]->isChecked());
  EXPECT_FALSE(entries[2]->isChecked());

  tile->trigger();
  QList<QRect> tiles;
  for (TChildForm* c : window->Children()) tiles << c->parentWidget()->geometry();
  // Each pair is compared once, as j starts after i. Three windows give the pairs 0 and 1, 0 and
  // 2, 1 and 2.
  for (int i = 0; i < tiles.size(); ++i) {
    EXPECT_TRUE(Frame().contains(tiles[i]));
    for (int j = i + 1; j < tiles.size(); ++j) EXPECT_FALSE(tiles[i].intersects(tiles[j])) << i << " and " << j;
  }
  cascade->trigger();
  QList<QPoint> corners;
  for (TChildForm* c : window->Children()) corners << c->parentWidget()->geometry().topLeft();
  // Tiled windows must not overlap, while cascaded ones may; here only the top left corners of
  // neighbours have to differ, so that no window covers the start of the one before.
  EXPECT_NE(corners[0], corners[1]);
  EXPECT_NE(corners[1], corners[2]);
}

TEST_F(WindowsTest, AlignAndMoveMenusNeedASelection) {
  QMenu* align = window->menuBar()->findChild<QMenu*>("mniAlign");
  QMenu* move = window->menuBar()->findChild<QMenu*>("mniMove");
  EXPECT_FALSE(align->menuAction()->isEnabled()) << "no document";
  // Having objects is not enough: two rectangles are on the label, but none is selected yet.
  Labelled(2);
  EXPECT_FALSE(align->menuAction()->isEnabled());
  EXPECT_FALSE(move->menuAction()->isEnabled());
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(align->menuAction()->isEnabled());
  EXPECT_TRUE(move->menuAction()->isEnabled());
  // Deleting the selected objects also ends the selection, so both menus must go back to disabled.
  Key(Qt::Key_Delete);
  EXPECT_FALSE(align->menuAction()->isEnabled());
  EXPECT_FALSE(move->menuAction()->isEnabled());
}

}  // namespace
}  // namespace stikora::test
