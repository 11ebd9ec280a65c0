/*
 * Drives real document windows with simulated mouse, key, scroll and menu input, then checks the
 * outcome in the document, in the rendered pixels and in the recording fakes. One fixture hosts a
 * single child form on a fake shell and a scripted prompt; the other runs the whole main window
 * with its own children. Language and program defaults are global state, so both fixtures set them
 * before building a window and put the language back afterwards. Layout and scrolling arrive as
 * events, so tests pump the event queue before reading sizes or ruler offsets. A modal dialog
 * blocks its caller, so its answer has to be queued on a timer before the action that opens it.
 */
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/ui/FormMain.h"
#include "base/Language.h"
#include "document/ProgramDefaults.h"
#include "document/ui/ChildForm.h"
#include "document/Zoom.h"
#include "DocumentFakes.h"
#include "labelfile/LabelFile.h"
#include "objects/ui/OARuler.h"
#include "objects/ui/OAWorkspace.h"

namespace stikora {
namespace {

using test::TFakeShell;
using test::TScopedObjectClass;
using test::TRecordingPrompt;
using test::TSolidBox;

// Masks off the alpha byte, so an opaque black pixel 0xFF000000 compares equal to 0x000000.
QRgb Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// A shown document window on the default 80 × 60 mm page, with the built-in texts.
struct ChildFormFixture : ::testing::Test {
  // Read while the fixture is constructed, before SetUp changes the index, so TearDown can restore
  // the value the test started with.
  int language = LanguageIndex();
  // The form receives pointers to the shell and the prompt. Both are declared before it, so they
  // are destroyed after it even if TearDown does not run.
  TFakeShell shell;
  TRecordingPrompt prompt;
  std::unique_ptr<TChildForm> form;

  void SetUp() override {
    SetLanguageIndex(99);
    ProgramDefaults() = TProgramDefaults();
    form = std::make_unique<TChildForm>(&shell, &prompt);
    form->resize(700, 500);
    // The window is shown and its events are processed before the document is created, so the
    // viewport already has its laid-out size when the new label is fitted to it.
    form->show();
    QCoreApplication::processEvents();
    form->Document().NewFromDefaults(QStringLiteral("Label1"));
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    form->Document().SetModified(false);
    // The form is destroyed while the shell and the prompt it points to still exist.
    form.reset();
    SetLanguageIndex(language);
  }
  TLabelDocument& Doc() { return form->Document(); }
  // The viewport leaves out the rulers and scroll bars, so this is smaller than the form and is
  // the size a fitted zoom has to be compared with.
  QSize Client() const { return form->ScrollBox()->viewport()->size(); }
};

TEST_F(ChildFormFixture, OpensFittedToItsClientArea) {
  // Guards the checks below: a window that was not laid out at 700 pixels would make the fit
  // expectations meaningless.
  ASSERT_GT(Client().width(), 500);
  // The expected zoom is computed from the actual viewport because its size depends on the widget
  // style. 800 × 600 is the page in tenths of a millimetre.
  EXPECT_EQ(Doc().ZoomPercent(), *FitZoomFor(800, 600, Client()));
  EXPECT_EQ(Doc().FitMode(), 1);
  EXPECT_EQ(form->RulerHor()->Zoom(), Doc().ZoomFactor());
  EXPECT_EQ(form->RulerVer()->Zoom(), Doc().ZoomFactor());
  // The scrollable area grows linearly with the zoom, by 40 pixels across and 150 down per
  // percent: at 100 % it is 4000 × 15000, far larger than the label itself.
  EXPECT_EQ(form->ScrollRanges(), QSize(Doc().ZoomPercent() * 40, Doc().ZoomPercent() * 150));
  EXPECT_EQ(form->Workspace()->size(), form->ScrollRanges());
  // Qt keeps the [*] placeholder in the title text and replaces it on screen according to the
  // window's modified flag.
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Label1[*]"));
}

TEST_F(ChildFormFixture, ResizingRefitsOnlyInFitMode) {
  form->resize(400, 900);
  QCoreApplication::processEvents();
  const int narrow = *FitZoomFor(800, 600, Client());
  EXPECT_EQ(Doc().ZoomPercent(), narrow);
  EXPECT_EQ(Doc().FitZoom(), narrow);

  // Stepping the zoom by hand leaves fit mode, so the next resize has to keep the stepped value.
  Doc().ZoomIn();
  const int stepped = Doc().ZoomPercent();
  EXPECT_EQ(Doc().FitMode(), 0);
  form->resize(900, 700);
  QCoreApplication::processEvents();
  EXPECT_EQ(Doc().ZoomPercent(), stepped);
}

TEST_F(ChildFormFixture, PaintsTheLabelFramedOnGrey) {
  // Fit mode goes off first; otherwise a resize handled by the event loop could replace the fixed
  // 100 % with a fitted zoom.
  Doc().SetFitMode(0);
  Doc().SetZoom(100);
  QCoreApplication::processEvents();
  const QImage shot = form->Workspace()->grab(QRect(QPoint(0, 0), Client())).toImage();
  // The frame lies on columns 0 and 302 and rows 0 and 227. White therefore covers columns 1 to
  // 301, and grey starts at column 303 and row 228.
  const int right = 302, bottom = 227;  // 80 × 60 mm at 100 %: 302 × 227 pixels
  for (QPoint frame : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom), QPoint(150, bottom)})
    EXPECT_EQ(Rgb(shot, frame.x(), frame.y()), 0x000000u) << frame.x() << "," << frame.y();
  EXPECT_EQ(Rgb(shot, 1, 1), 0xFFFFFFu);
  EXPECT_EQ(Rgb(shot, right - 1, bottom - 1), 0xFFFFFFu);
  for (QPoint grey : {QPoint(right + 1, 0), QPoint(right + 1, bottom + 1), QPoint(0, bottom + 1), QPoint(400, 300)})
    EXPECT_EQ(Rgb(shot, grey.x(), grey.y()), 0xC8C8C8u) << grey.x() << "," << grey.y();
}

TEST_F(ChildFormFixture, ScrolledPaintingAndRulersFollowTheScrollPosition) {
  Doc().SetFitMode(0);
  Doc().SetZoom(600);  // 24000 × 90000 pixels of workspace: only the visible part is rendered
  QCoreApplication::processEvents();
  QScrollBar* h = form->ScrollBox()->horizontalScrollBar();
  QScrollBar* v = form->ScrollBox()->verticalScrollBar();
  // At 600 % the label is 1812 × 1362 pixels, so scrolling to (1500, 1000) keeps its right edge in
  // view and leaves the sampled row, 1000 + 10 = 1010, above the bottom edge.
  h->setValue(1500);
  v->setValue(1000);
  QCoreApplication::processEvents();
  // The ruler offset equals the scroll bar value in pixels; it is not divided by the zoom.
  EXPECT_EQ(form->RulerHor()->Offset(), 1500);
  EXPECT_EQ(form->RulerVer()->Offset(), 1000);
  // The label is 302 × 6 = 1812 pixels wide: its right edge is 312 pixels into the view.
  const QImage shot = form->Workspace()->grab(QRect(QPoint(1500, 1000), Client())).toImage();
  EXPECT_EQ(Rgb(shot, 1812 - 1500, 10), 0x000000u);
  EXPECT_EQ(Rgb(shot, 1812 - 1500 - 1, 10), 0xFFFFFFu);
  EXPECT_EQ(Rgb(shot, 1812 - 1500 + 1, 10), 0xC8C8C8u);
  // Scrolling back shows that the ruler also follows towards zero.
  h->setValue(0);
  QCoreApplication::processEvents();
  EXPECT_EQ(form->RulerHor()->Offset(), 0);
}

TEST_F(ChildFormFixture, DraggingWithADrawingToolCreatesTheObject) {
  // While this local lives, the rectangle tool creates a TSolidBox, so the test does not depend on
  // the real rectangle class.
  TScopedObjectClass rect(tlRectangle, osRectangle);
  Doc().SetCurrentTool(tlRectangle);
  QWidget* ws = form->Workspace();
  QTest::mousePress(ws, Qt::LeftButton, Qt::NoModifier, QPoint(20, 30));
  QTest::mouseMove(ws, QPoint(60, 50));
  QTest::mouseRelease(ws, Qt::LeftButton, Qt::NoModifier, QPoint(70, 60));
  ASSERT_EQ(Doc().Objects().Count(), 1u);
  // The drag is taken at the centre of the tool cursor's cross, 8 pixels from the hot spot.
  EXPECT_EQ(Doc().Objects().At(0)->BoundsRect(), QRect(28, 38, 50, 30));
  // The fake shell reports no multiple creation, so the finished object returns the document to
  // the select tool and the shell is told once. The tool has to be set again for the next drag.
  EXPECT_EQ(Doc().CurrentTool(), tlSelect) << "single creation";
  EXPECT_EQ(shell.toolReleases, 1);

  Doc().SetCurrentTool(tlRectangle);
  QTest::mousePress(ws, Qt::LeftButton, Qt::NoModifier, QPoint(20, 30));
  // Press and release share y = 30, so the dragged box has no height and the count stays at one.
  QTest::mouseRelease(ws, Qt::LeftButton, Qt::NoModifier, QPoint(90, 30));
  EXPECT_EQ(Doc().Objects().Count(), 1u) << "a flat drag draws nothing";
}

// A double click on empty space runs the page setup and the press after it is dropped; a click
// on a handle changes nothing; a station locked to printing takes neither drags nor arrow keys.
TEST_F(ChildFormFixture, DoubleClickHandleClickAndPrintOnlyLock) {
  TScopedObjectClass rect(tlRectangle, osRectangle);
  Doc().SetCurrentTool(tlRectangle);
  // Created directly through the document, so no cursor offset applies: (40, 40) lies inside these
  // corners and (150, 120) lies outside.
  TOAControl* box = Doc().CreateObject(QPoint(20, 30), QPoint(70, 60));
  ASSERT_NE(box, nullptr);
  // The selection is emptied so that the later count of zero proves the dropped press and not a
  // leftover state.
  Doc().ClearSelection();
  QWidget* ws = form->Workspace();
  const QPoint inside(40, 40), empty(150, 120);
  QTest::mouseClick(ws, Qt::LeftButton, Qt::NoModifier, empty);
  QTest::mouseDClick(ws, Qt::LeftButton, Qt::NoModifier, empty);
  QTest::mouseRelease(ws, Qt::LeftButton, Qt::NoModifier, empty);
  EXPECT_EQ(shell.pageSetups, 1);
  // The first press after the page setup is swallowed; the identical click that follows selects
  // the box, which shows that one press is lost and no more.
  QTest::mouseClick(ws, Qt::LeftButton, Qt::NoModifier, inside);
  EXPECT_EQ(Doc().SelectionCount(), 0) << "the press after the page setup is dropped";
  QTest::mouseClick(ws, Qt::LeftButton, Qt::NoModifier, inside);
  EXPECT_EQ(Doc().Selection(), std::vector<TOAControl*>{box});

  const QRect at = box->BoundsRect();
  const int steps = Doc().UndoManager().UndoCount();
  // QRect::bottomRight() is the last pixel inside the rectangle, so adding (1, 1) gives the true
  // corner where the handle sits: a box from 20 to 70 has its last column at 69.
  QTest::mouseClick(ws, Qt::LeftButton, Qt::NoModifier, at.bottomRight() + QPoint(1, 1));
  EXPECT_EQ(Doc().UndoManager().UndoCount(), steps) << "handle 8 clicked, not dragged";
  EXPECT_EQ(box->BoundsRect(), at);
  EXPECT_TRUE(Doc().HandlesShown());

  // The lock is switched on while the box is selected, so an unlocked drag or arrow key would have
  // something to move. Neither the bounds nor the undo count may change.
  shell.printOnly = true;
  QTest::mousePress(ws, Qt::LeftButton, Qt::NoModifier, inside);
  QTest::mouseMove(ws, inside + QPoint(30, 20));
  QTest::mouseRelease(ws, Qt::LeftButton, Qt::NoModifier, inside + QPoint(30, 20));
  QTest::keyClick(ws, Qt::Key_Down);
  QTest::keyClick(ws, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(box->BoundsRect(), at);
  EXPECT_EQ(Doc().UndoManager().UndoCount(), steps);
  shell.printOnly = false;
  // The same key moves the box by one pixel once the lock is off, proving that the lock stopped it
  // before and not a missing focus or selection.
  QTest::keyClick(ws, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(box->BoundsRect(), at.translated(1, 0));
}

TEST_F(ChildFormFixture, ClickingWithTheTextToolPlacesAtTheCrossCentre) {
  // PlaceAtDragStart replaces the default placement from a dragged box, because a plain click has
  // no extent. The click at (40, 25) plus 8 gives (48, 33).
  TScopedObjectClass text(tlText, osText, PlaceAtDragStart);
  Doc().SetCurrentTool(tlText);
  QTest::mouseClick(form->Workspace(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 25));
  ASSERT_EQ(Doc().Objects().Count(), 1u);
  auto* t = dynamic_cast<TSolidBox*>(Doc().Objects().At(0));
  EXPECT_EQ(QPoint(t->VirLeft(), t->VirTop()), QPoint(48, 33));
}

// The image tool opens the picture dialog; the chosen picture lands at the cross centre at its
// own size, and cancelling the dialog creates nothing.
TEST_F(ChildFormFixture, ImageToolAsksForThePicture) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("logo.png"));
  QImage picture(30, 20, QImage::Format_RGB888);
  picture.fill(Qt::blue);
  ASSERT_TRUE(picture.save(path));
  // Cancelling comes first: the object count must still be 0 after it and 1 after the accepted
  // choice, as both passes share one document.
  for (const bool choose : {false, true}) {
    SCOPED_TRACE(choose ? "chosen" : "cancelled");
    bool dialogSeen = false;
    // The dialog runs its own event loop: answer it from a timer once it is up.
    std::function<void()> answer = [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) {
        QTimer::singleShot(10, answer);
        return;
      }
      dialogSeen = true;
      if (choose) {
        dialog->selectFile(path);
        // QFileDialog::accept is protected, so it is reached through the public QDialog::accept;
        // the call is virtual and still runs the file dialog's version.
        static_cast<QDialog*>(dialog)->accept();  // the file dialog's own accept checks the choice
      } else {
        dialog->reject();
      }
    };
    QTimer::singleShot(0, answer);
    Doc().SetCurrentTool(tlImage);
    // The click returns after the dialog has closed, so the locals the callback refers to are
    // still alive when it runs.
    QTest::mouseClick(form->Workspace(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 25));
    EXPECT_TRUE(dialogSeen);
    ASSERT_EQ(Doc().Objects().Count(), choose ? 1u : 0u);
  }
  TOAControl* image = Doc().Objects().At(0);
  EXPECT_EQ(image->ObjStyle(), osImage);
  const int z = Doc().ZoomPercent();
  // One picture pixel covers one screen pixel at 100 %, so the 30 × 20 picture measures 60 × 40 at
  // 200 %. The multiplication precedes the integer division to keep the precision.
  EXPECT_EQ(image->BoundsRect(), QRect(48, 33, 30 * z / 100, 20 * z / 100));
}

TEST_F(ChildFormFixture, CloseIsRefusedWhenTheUserCancels) {
  Doc().SetModified(true);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Label1[*]"));
  EXPECT_TRUE(form->isWindowModified());
  // Each close asks one question. Cancel makes close() return false and keeps the window open; No
  // lets it close with the change unsaved. The form object outlives its closing, since TearDown
  // still uses it.
  prompt.answers = {TUserPrompt::Answer::Cancel};
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  prompt.answers = {TUserPrompt::Answer::No};
  EXPECT_TRUE(form->close());
}

// Builds the real main window in place of a fake shell, so actions, status panels and child
// windows are tested together. Questions and messages here are real modal dialogs, not scripted
// answers.
struct MainWindowFixture : ::testing::Test {
  int language = LanguageIndex();
  std::unique_ptr<TFormMain> main;
  void SetUp() override {
    SetLanguageIndex(99);
    ProgramDefaults() = TProgramDefaults();
    main = std::make_unique<TFormMain>();
    main->show();
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    main.reset();
    SetLanguageIndex(language);
  }
};

TEST_F(MainWindowFixture, FileNewShowsTheDefaultLabelFitted) {
  // Zoom and close commands depend on an active document, so they start disabled and follow the
  // creation of a child.
  EXPECT_FALSE(main->ZoomInAction()->isEnabled()) << "no document yet";
  TChildForm* child = main->NewLabel();
  QCoreApplication::processEvents();
  ASSERT_EQ(main->ActiveChild(), child);
  TLabelDocument& doc = child->Document();
  EXPECT_EQ(doc.PageSetup().LabelWidth, 800);
  EXPECT_EQ(doc.PageSetup().LabelHeight, 600);
  EXPECT_EQ(doc.ZoomPercent(), *FitZoomFor(800, 600, child->ScrollBox()->viewport()->size()));
  EXPECT_EQ(doc.Caption(), QStringLiteral("Label1"));
  // Panel 0 shows the size in whole millimetres, so 800 × 600 tenths read 80mm*60mm; panel 3 shows
  // the zoom.
  EXPECT_EQ(main->StatusText(0), QStringLiteral("Label:80mm*60mm"));
  EXPECT_EQ(main->StatusText(3), QString::number(doc.ZoomPercent()) + QLatin1Char('%'));
  EXPECT_TRUE(main->CloseAction()->isEnabled());
  // The number in the caption goes up with each new label of this main window.
  EXPECT_EQ(main->NewLabel()->Document().Caption(), QStringLiteral("Label2"));
}

TEST_F(MainWindowFixture, ZoomCommandsReachTheActiveDocument) {
  TLabelDocument& doc = main->NewLabel()->Document();
  QCoreApplication::processEvents();
  main->ActualSizeAction()->trigger();
  EXPECT_EQ(doc.ZoomPercent(), 100);
  EXPECT_EQ(doc.FitMode(), 0);
  main->ZoomOutAction()->trigger();
  EXPECT_EQ(doc.ZoomPercent(), 50);
  // 50 % is the lowest step and 600 % the highest; at either end the action that would go further
  // is disabled.
  EXPECT_FALSE(main->ZoomOutAction()->isEnabled());
  // Six steps lead from 50 % to 600 %. Triggering a disabled QAction does nothing, so a surplus
  // step could not go past the top.
  for (int i = 0; i < 6; ++i) main->ZoomInAction()->trigger();
  EXPECT_EQ(doc.ZoomPercent(), 600);
  EXPECT_FALSE(main->ZoomInAction()->isEnabled());
  EXPECT_EQ(main->StatusText(3), QStringLiteral("600%"));
  main->FitAction()->trigger();
  EXPECT_EQ(doc.FitMode(), 1);
  EXPECT_EQ(doc.ZoomPercent(), doc.FitZoom());
}

TEST_F(MainWindowFixture, ToolClicksArmOnceOrForSeveralObjects) {
  TScopedObjectClass rect(tlRectangle, osRectangle);
  TChildForm* child = main->NewLabel();
  QCoreApplication::processEvents();
  QWidget* ws = child->Workspace();
  auto draw = [&] {
    QTest::mousePress(ws, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(ws, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
  };
  // The second argument is the time of the click, passed in so that the test need not wait. A gap
  // of 250 counts as a double click and a gap of 400 does not.
  main->ToolButtonClick(tlRectangle, 10000);
  main->ToolButtonClick(tlRectangle, 10250);  // a double click: stays armed
  EXPECT_EQ(main->CreationMode(), QStringLiteral("shuang"));
  EXPECT_EQ(child->Document().CurrentTool(), tlRectangle);
  // Two drags without choosing the tool again must give two objects, since the double click keeps
  // the tool armed.
  draw();
  draw();
  EXPECT_EQ(child->Document().Objects().Count(), 2u);
  EXPECT_TRUE(main->ToolAction(tlRectangle)->isChecked());

  main->ToolButtonClick(tlRectangle, 20000);
  main->ToolButtonClick(tlRectangle, 20400);  // too slow: one object only
  EXPECT_EQ(main->CreationMode(), QStringLiteral("dan"));
  draw();
  EXPECT_EQ(child->Document().Objects().Count(), 3u);
  EXPECT_TRUE(main->ToolAction(tlSelect)->isChecked());
  EXPECT_EQ(main->CurrentTool(), tlSelect);
  // The single arming was used up, so this drag runs with the select tool and creates nothing.
  draw();
  EXPECT_EQ(child->Document().Objects().Count(), 3u);
  child->Document().SetModified(false);
}

}  // namespace
}  // namespace stikora

namespace stikora {
namespace {

// Opening a saved label shows it in its own window; opening it again only activates that
// window; a file that is not a label opens nothing (after telling the user).
TEST_F(MainWindowFixture, OpensLabelFilesOnce) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Shelf.zkf"));
  {
    TChildForm* made = main->NewLabel();
    TPageSetup page = made->Document().PageSetup();
    // 500 differs from the default width of 800, so reading it back proves that the value came
    // from the file.
    page.LabelWidth = 500;
    made->Document().SetPageSetup(page);
    ASSERT_TRUE(SaveToFile(made->Document(), path));
    // A modified child asks before it closes, and nothing here would answer that dialog.
    made->Document().SetModified(false);
    // With the first window gone, the opened label and the new one account for the two children
    // counted below.
    main->MdiArea()->closeAllSubWindows();
  }
  TChildForm* opened = main->OpenLabel(path);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->Document().PageSetup().LabelWidth, 500);
  EXPECT_EQ(opened->Document().FilePath(), path);
  // Another child takes the activation first, so that opening the same path again has to bring the
  // earlier window back.
  main->NewLabel();
  EXPECT_EQ(main->OpenLabel(path), opened);
  EXPECT_EQ(main->ActiveChild(), opened);
  EXPECT_EQ(main->Children().size(), 2);

  const QString junk = dir.filePath(QStringLiteral("junk.zkf"));
  QFile f(junk);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(200, 'x'));
  f.close();
  // Queued before OpenLabel because the message box runs its own event loop, and the timer fires
  // inside it. Without this the call would not return.
  QTimer::singleShot(0, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  EXPECT_EQ(main->OpenLabel(junk), nullptr);
  EXPECT_EQ(main->Children().size(), 2);
  for (TChildForm* c : main->Children()) c->Document().SetModified(false);
}

}  // namespace
}  // namespace stikora

namespace stikora {
namespace {

// The print command reaches the active document: an empty label is refused with a message.
TEST_F(MainWindowFixture, PrintReachesTheActiveDocument) {
  EXPECT_FALSE(main->PrintAction()->isEnabled()) << "no document yet";
  main->NewLabel();
  QCoreApplication::processEvents();
  ASSERT_TRUE(main->PrintAction()->isEnabled());
  QString told;
  // The text is copied before the box is closed. If no message box appears, it stays empty and the
  // check below fails.
  QTimer::singleShot(0, [&told] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      told = box->text();
      box->close();
    }
  });
  main->PrintAction()->trigger();
  EXPECT_FALSE(told.isEmpty()) << "an empty label is not printed";
}

}  // namespace
}  // namespace stikora
