// The program's own pictures: its window icon, and an icon on every tool-bar command, small
// enough together that the tool bars fit a window 1024 pixels wide.
#include <QApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <gtest/gtest.h>

#include "app/ui/MainWindowFixture.h"
#include "base/ui/CommandIcons.h"
#include "support/WidgetDriving.h"

namespace stikora::test {
namespace {

// Whether an icon draws something at a size (a missing picture reader draws nothing).
bool Draws(const QIcon& icon, int size) {
  const QImage image = icon.pixmap(size, size).toImage();
  if (image.isNull()) return false;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) return true;
  return false;
}

using ToolBarIcons = MainWindowFixture;

TEST_F(ToolBarIcons, EveryToolBarCommandHasItsOwnIcon) {
  int commands = 0;
  for (QToolBar* bar : window->findChildren<QToolBar*>()) {
    for (QAction* a : bar->actions()) {
      if (a->isSeparator() || qobject_cast<QWidgetAction*>(a)) continue;
      SCOPED_TRACE(a->objectName().toStdString());
      ++commands;
      EXPECT_TRUE(Draws(a->icon(), 24));
      EXPECT_TRUE(Draws(CommandIcon(a->objectName()), 16)) << "an icon of the program's own";
    }
  }
  EXPECT_GT(commands, 40);
}

TEST_F(ToolBarIcons, TheProgramAndItsDocumentsShowTheProgramIcon) {
  for (int size : {16, 32, 48, 256}) EXPECT_TRUE(Draws(ProgramIcon(), size)) << size;
  window->NewLabel();
  QCoreApplication::processEvents();
  const QImage own = ProgramIcon().pixmap(32, 32).toImage();
  EXPECT_EQ(window->windowIcon().pixmap(32, 32).toImage(), own);
  QMdiSubWindow* document = window->findChild<QMdiSubWindow*>();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->windowIcon().pixmap(32, 32).toImage(), own);
}

// At 1024 pixels every bar shows all its commands: no bar hides some behind its extension arrow.
TEST_F(ToolBarIcons, TheToolBarsFitAWindow1024PixelsWide) {
  window->resize(1024, 768);
  QCoreApplication::processEvents();
  ASSERT_EQ(window->width(), 1024);
  for (QToolBar* bar : window->findChildren<QToolBar*>()) {
    SCOPED_TRACE(bar->objectName().toStdString());
    ASSERT_TRUE(bar->isVisible());
    auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    EXPECT_TRUE(!more || !more->isVisible()) << "commands hidden behind the extension arrow; the bar is "
                                             << bar->width() << " wide and wants " << bar->sizeHint().width();
    EXPECT_LE(bar->geometry().right(), window->width());
  }
}

}  // namespace
}  // namespace stikora::test
