/*
 * Runs a label document against fake shell, view and prompt objects and checks both its own
 * getters and what the fakes recorded. The fixture builds a new document for each of its tests,
 * already fitted to an 800 × 600 window, so a test starts from a known zoom, page and name. Tests
 * then set up the fakes (client size, queued answers, file names), call the document and compare
 * the outcome. The language index, program defaults, object classes and file writer live outside
 * the document, so they are reset during set-up or put back by the test that changes them.
 */
#include <gtest/gtest.h>

#include "app/ui/DocumentCommands.h"
#include "base/Language.h"
#include "document/LabelDocument.h"
#include "document/ProgramDefaults.h"
#include "document/Zoom.h"
#include "DocumentFakes.h"
#include "objects/PictureStream.h"
#include "objects/Units.h"

namespace stikora {
namespace {

using test::TFakeShell;
using test::TFakeView;
using test::TScopedObjectClass;
using test::TRecordingPrompt;
using test::TSolidBox;
using Answer = TUserPrompt::Answer;

// A document on the default 80 × 60 mm page (302 × 227 pixels at 100 %), with no language
// file in force so that every interface text is its built-in default.
struct DocumentFixture : ::testing::Test {
  // Read while the fixture is being constructed, before SetUp replaces the index, so TearDown can
  // restore the value found.
  int language = LanguageIndex();
  TFakeShell shell;
  TFakeView view;
  TRecordingPrompt prompt;
  // Declared after the fakes and therefore destroyed before them; the document holds plain
  // pointers to all three.
  std::unique_ptr<TLabelDocument> doc;

  // The client size has to be in place before NewFromDefaults, which fits the zoom to it. A second
  // call replaces the document but keeps the fakes, so whatever they recorded earlier is still
  // there.
  void Open(QSize client) {
    view.client = client;
    doc = std::make_unique<TLabelDocument>(&shell, &view, &prompt);
    doc->NewFromDefaults(QStringLiteral("Label1"));
  }
  void SetUp() override {
    SetLanguageIndex(99);
    // Must precede Open, because the new document takes its page from these defaults and another
    // test may have changed them.
    ProgramDefaults() = TProgramDefaults();
    Open(QSize(800, 600));
  }
  void TearDown() override { SetLanguageIndex(language); }
};

TEST_F(DocumentFixture, NewDocumentIsFittedToItsWindow) {
  EXPECT_TRUE(doc->Untitled());
  EXPECT_FALSE(doc->Modified());
  EXPECT_EQ(doc->FitMode(), 1);
  // 800 / 302 × 100 − 0.5 = 264.4; 600 / 227 × 100 − 0.5 = 263.8 → the smaller, 264.
  EXPECT_EQ(doc->ZoomPercent(), 264);
  EXPECT_EQ(doc->FitZoom(), 264);
  EXPECT_EQ(view.rulerZoom, 2.64);
  // Both ranges grow in proportion to the zoom: here 10560 by 39600.
  EXPECT_EQ(view.ranges, QSize(264 * 40, 264 * 150));
  EXPECT_EQ(doc->Caption(), QStringLiteral("Label1"));
  EXPECT_EQ(shell.status[3], QStringLiteral("264%"));
}

// The zoom commands leave a fitted zoom for the steps 50, 100, 200 … 600.
struct StepCase {
  QSize client;  // chooses the fitted zoom
  int fitted;
  // A step goes to the nearest listed zoom strictly above or below the current one: 137 gives 200
  // or 100, while 100, itself a step, gives 200 or 50.
  int afterIn;
  int afterOut;
};

TEST_F(DocumentFixture, ZoomStepsFromAFittedZoom) {
  const StepCase cases[] = {
      {{415, 1000}, 137, 200, 100},  // 415 / 302 × 100 − 0.5 = 136.9
      {{302, 1000}, 100, 200, 50},   // exactly 99.5, which rounds to the even 100
      {{1000, 1500}, 331, 400, 300},
      {{100, 1000}, 50, 100, 50},  // 32.6 held to the smallest zoom; zoom out stays at 50
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.fitted);
    for (int in : {1, 0}) {
      // Reopened for each direction, since the first command would change the zoom and leave fit
      // mode.
      Open(c.client);
      ASSERT_EQ(doc->ZoomPercent(), c.fitted);
      in ? doc->ZoomIn() : doc->ZoomOut();
      EXPECT_EQ(doc->ZoomPercent(), in ? c.afterIn : c.afterOut);
      // A step that takes effect ends fit mode. Only zooming out at 50 has nowhere to go, so there
      // the mode stays 1.
      EXPECT_EQ(doc->FitMode(), c.fitted == 50 && !in ? 1 : 0);  // a disabled command does nothing
    }
  }
}

// Stepping onto a limit disables the command that would go past it, and calling that command
// anyway leaves the zoom alone. From 500 one step in reaches 600; from 100 one step out reaches
// 50.
TEST_F(DocumentFixture, ZoomLimitsDisableTheCommands) {
  doc->SetFitMode(0);
  doc->SetZoom(500);
  doc->ZoomIn();
  EXPECT_EQ(doc->ZoomPercent(), 600);
  EXPECT_FALSE(shell.states.zoomIn);
  EXPECT_TRUE(shell.states.zoomOut);
  doc->ZoomIn();
  EXPECT_EQ(doc->ZoomPercent(), 600);
  doc->SetZoom(100);
  doc->ZoomOut();
  EXPECT_EQ(doc->ZoomPercent(), 50);
  EXPECT_FALSE(shell.states.zoomOut);
  doc->ZoomOut();
  EXPECT_EQ(doc->ZoomPercent(), 50);
  doc->SetZoom(4000);  // out-of-range requests are held to the limits
  EXPECT_EQ(doc->ZoomPercent(), 600);
}

// Refit recalculates only in fit mode, whereas FitToWindow always fits and switches the mode on
// again. ActualSize sets 100 % without touching the mode, so the next Refit replaces it with the
// fitted 137.
TEST_F(DocumentFixture, ActualSizeKeepsFitModeSoAResizeRefits) {
  doc->ActualSize();
  EXPECT_EQ(doc->ZoomPercent(), 100);
  EXPECT_EQ(doc->FitMode(), 1);
  view.client = QSize(415, 1000);
  doc->Refit();
  EXPECT_EQ(doc->ZoomPercent(), 137);

  doc->ZoomIn();  // leaves fit mode: resizing no longer refits
  view.client = QSize(800, 600);
  doc->Refit();
  EXPECT_EQ(doc->ZoomPercent(), 200);
  doc->FitToWindow();  // the explicit command fits and re-enters fit mode
  EXPECT_EQ(doc->ZoomPercent(), 264);
  EXPECT_EQ(doc->FitMode(), 1);
}

TEST_F(DocumentFixture, FitClampsAWideFlatLabel) {
  // This is a copy: edits to it reach the document only through SetPageSetup. Sizes are in tenths
  // of a millimetre.
  TPageSetup page = doc->PageSetup();
  page.LabelWidth = 1080;  // 108 × 5 mm: 408 × 19 pixels
  page.LabelHeight = 50;
  doc->SetPageSetup(page);
  struct {
    QSize client;
    int zoom;
  } const cases[] = {
      {{3000, 100}, 526},  // height-limited: 100 / 19 × 100 − 0.5 = 525.8
      {{4000, 300}, 600},  // both above the largest zoom
      {{150, 1000}, 50},   // narrow window: below the smallest
  };
  for (const auto& c : cases) {
    view.client = c.client;
    doc->FitToWindow();
    EXPECT_EQ(doc->ZoomPercent(), c.zoom) << c.client.width() << "x" << c.client.height();
    // FitZoom reports the value after clamping. For the 150 pixel window the raw result is 150 /
    // 408 × 100 − 0.5 = 36.3, yet both getters give 50.
    EXPECT_EQ(doc->FitZoom(), c.zoom);
  }
  page.LabelHeight = 1;  // 0.1 mm rounds to no pixel at all: nothing changes
  doc->SetPageSetup(page);
  doc->FitToWindow();
  // 50 is what the last case above left behind.
  EXPECT_EQ(doc->ZoomPercent(), 50);
}

// Pixel positions are worked out afresh from the stored millimetres at each zoom, never from the
// previous pixels. The zooms jump up and down so that any rounding carried from one to the next
// would show in the final position.
TEST_F(DocumentFixture, ObjectsFollowTheZoomFromTheirMillimetres) {
  TScopedObjectClass rect(tlRectangle, osRectangle);
  doc->SetZoom(100);
  doc->SetCurrentTool(tlRectangle);
  auto* box = dynamic_cast<TSolidBox*>(doc->CreateObject(QPoint(37, 41), QPoint(90, 77)));
  ASSERT_NE(box, nullptr);
  const double left = box->AbsLeft();
  const double top = box->AbsTop();
  for (int p : {137, 600, 50, 264, 100}) {
    SCOPED_TRACE(p);
    doc->SetZoom(p);
    EXPECT_EQ(box->Zoom(), p / 100.0);
    // AbsLeft is in millimetres, so the factor 10 turns it into the tenths that MmTenthsToPixels
    // expects.
    EXPECT_EQ(box->VirLeft(), MmTenthsToPixels(left * 10 * p / 100.0));
    EXPECT_EQ(box->VirTop(), MmTenthsToPixels(top * 10 * p / 100.0));
    EXPECT_EQ(box->AbsLeft(), left);
  }
  EXPECT_EQ(box->VirLeft(), 37);  // back at 100 % exactly where it was drawn
}

TEST_F(DocumentFixture, CreatingWithAToolPlacesSelectsAndMarksModified) {
  TScopedObjectClass rect(tlRectangle, osRectangle);
  doc->SetZoom(200);
  doc->SetCurrentTool(tlRectangle);
  TOAControl* created = doc->CreateObject(QPoint(60, 40), QPoint(20, 10));  // dragged up and left
  auto* box = dynamic_cast<TSolidBox*>(created);
  ASSERT_NE(box, nullptr);
  // The corners are put in order before use: a drag from (60, 40) to (20, 10) gives left 20, top
  // 10, width 40 and height 30.
  EXPECT_EQ(box->BoundsRect(), QRect(20, 10, 40, 30));
  EXPECT_EQ(box->Zoom(), 2.0);
  EXPECT_EQ(box->Name(), QStringLiteral("Box1"));
  // The new object becomes the whole selection, which is also why the selection commands are
  // enabled below.
  EXPECT_EQ(doc->Selection(), std::vector<TOAControl*>{created});
  EXPECT_TRUE(doc->Modified());
  EXPECT_TRUE(shell.states.selectionCommands);
  EXPECT_TRUE(shell.states.save);
  EXPECT_EQ(view.completions, 1);
  // Single-creation mode: the tool is used up and the arrow is pressed again.
  EXPECT_EQ(doc->CurrentTool(), tlSelect);
  EXPECT_EQ(shell.toolReleases, 1);
  EXPECT_EQ(view.cursor, tlSelect);

  // With multiple creation on, the tool survives the drawing, and the automatic number moves on to
  // the next free one.
  shell.multiple = true;
  doc->SetCurrentTool(tlRectangle);
  ASSERT_NE(doc->CreateObject(QPoint(1, 1), QPoint(5, 5)), nullptr);
  EXPECT_EQ(doc->CurrentTool(), tlRectangle);
  EXPECT_EQ(doc->Objects().At(1)->Name(), QStringLiteral("Box2"));
}

TEST_F(DocumentFixture, DiscardedCreations) {
  TScopedObjectClass rect(tlRectangle, osRectangle);
  // Keeps the tool chosen between attempts, so a later one cannot return null merely because the
  // tool was used up.
  shell.multiple = true;
  doc->SetCurrentTool(tlRectangle);
  EXPECT_EQ(doc->CreateObject(QPoint(10, 10), QPoint(50, 10)), nullptr) << "no height";
  EXPECT_EQ(doc->CreateObject(QPoint(10, 10), QPoint(10, 50)), nullptr) << "no width";
  view.completeNewObjects = false;
  EXPECT_EQ(doc->CreateObject(QPoint(10, 10), QPoint(50, 50)), nullptr) << "dialog cancelled";
  view.completeNewObjects = true;
  // Taken away for this check only: later tests of the same run draw texts.
  const TObjectClass textClass = *TObjectClasses::ForKind(tlText);
  TObjectClasses::Unregister(tlText);
  doc->SetCurrentTool(tlText);
  EXPECT_EQ(doc->CreateObject(QPoint(10, 10), QPoint(50, 50)), nullptr) << "kind not available";
  // Puts back the copy taken before the removal; the pointer from ForKind cannot be relied on once
  // its entry is gone.
  TObjectClasses::Register(textClass);
  doc->SetCurrentTool(tlSelect);
  EXPECT_EQ(doc->CreateObject(QPoint(10, 10), QPoint(50, 50)), nullptr) << "the arrow draws nothing";
  EXPECT_EQ(doc->Objects().Count(), 0u);
  // A refused or cancelled creation must leave no trace, so neither the object list nor the
  // modified flag may change.
  EXPECT_FALSE(doc->Modified());
}

TEST_F(DocumentFixture, TheLabelHoldsAtMost200Objects) {
  TScopedObjectClass rect(tlRectangle, osRectangle);
  shell.multiple = true;
  doc->SetCurrentTool(tlRectangle);
  // Each box is 3 pixels wide and high, because one without width or height would be discarded and
  // not counted.
  for (int i = 0; i < 200; ++i) ASSERT_NE(doc->CreateObject(QPoint(i, 0), QPoint(i + 3, 3)), nullptr) << i;
  EXPECT_EQ(doc->CreateObject(QPoint(0, 0), QPoint(3, 3)), nullptr) << "the 201st";
  EXPECT_EQ(doc->Objects().Count(), 200u);
  TOAControl* victim = doc->Objects().At(17);
  // Copied before the removal, after which the pointer may no longer be valid.
  const QString freed = victim->Name();
  doc->SelectOnly(victim);
  EXPECT_NE(doc->RemoveObject(victim), nullptr);
  // The victim was selected on purpose: removal has to drop it from the selection too, or a
  // pointer to a removed object would remain there.
  EXPECT_TRUE(doc->Selection().empty());
  TOAControl* again = doc->CreateObject(QPoint(0, 0), QPoint(3, 3));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Name(), freed);  // the freed automatic name is taken again
}

TEST_F(DocumentFixture, TextToolPassesLanguageAndPrinterToItsKind) {
  // Declared before the registration below, whose callback writes to it by reference, so it
  // outlives that callback.
  TCreateRequest seen;
  TScopedObjectClass text(tlText, osText, [&](TOAControl& o, const TCreateRequest& r) {
    seen = r;
    return PlaceAtDragStart(o, r);
  });
  TPrinterSetting setting;
  // Index 1 stands for 300 dpi, the value expected in the request below.
  setting.SetDpiIndex(1);
  doc->SetPrinterSetting(setting);
  shell.language = QStringLiteral("Simplified");
  doc->SetCurrentTool(tlText);
  // Start and end are the same point. A rectangle would be discarded for having no size, but this
  // kind is placed at the start of the drag and so is kept.
  auto* t = dynamic_cast<TSolidBox*>(doc->CreateObject(QPoint(48, 28), QPoint(48, 28)));  // a click
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->VirLeft(), 48);
  EXPECT_EQ(seen.printerDpi, 300);
  EXPECT_TRUE(seen.text.apply);
  EXPECT_EQ(seen.text.FaceName, QStringLiteral("宋体"));
  EXPECT_EQ(seen.text.TextFontSize, 16);
  EXPECT_EQ(seen.text.Text, QStringLiteral("文本字符"));
  // A language name without text defaults of its own yields apply == false.
  EXPECT_FALSE(TextDefaultsForLanguage(QStringLiteral("Turk")).apply);
  EXPECT_EQ(TextDefaultsForLanguage(QStringLiteral("Portuguese")).Text, QStringLiteral("Texto"));
}

// Drawn alternately, the inverse areas still end up last in the list: a rectangle added later is
// inserted before them, and the order within each style is kept.
TEST_F(DocumentFixture, InverseAreasStayInFront) {
  TScopedObjectClass rect(tlRectangle, osRectangle);
  TScopedObjectClass inverse(tlInvertArea, osInvertArea);
  shell.multiple = true;
  for (int tool : {tlInvertArea, tlRectangle, tlInvertArea, tlRectangle}) {
    doc->SetCurrentTool(tool);
    ASSERT_NE(doc->CreateObject(QPoint(0, 0), QPoint(9, 9)), nullptr);
  }
  std::vector<int> styles;
  for (const auto& o : doc->Objects().Objects()) styles.push_back(o->ObjStyle());
  EXPECT_EQ(styles, (std::vector<int>{osRectangle, osRectangle, osInvertArea, osInvertArea}));
}

TEST_F(DocumentFixture, CloseWithoutChangesDoesNotAsk) {
  EXPECT_TRUE(doc->CloseQuery());
  EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(DocumentFixture, CloseQueryAnswers) {
  QString written;
  // The writer belongs to the class, not to one document, so it serves every document opened in
  // the loop and has to be cleared at the end.
  TLabelDocument::SetFileWriter([&](const TLabelDocument&, const QString& path, QString*) {
    written = path;
    return true;
  });
  struct {
    Answer answer;
    QString saveName;  // empty: the save dialog is cancelled
    bool closes;
    bool modifiedAfter;
    const char* why;
  } const cases[] = {
      {Answer::Yes, QString(), false, true, "Yes, then the save dialog cancelled: stays open and modified"},
      {Answer::Yes, QStringLiteral("/tmp/x/Shelf.zkf"), true, false, "Yes and a name: saved, closes"},
      {Answer::No, QString(), true, false, "No: changes dropped"},
      {Answer::Cancel, QString(), false, true, "Cancel: nothing happens"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // A fresh document per case, so that a path saved in one does not carry over into the next.
    Open(QSize(800, 600));
    written.clear();
    // Without a pending change CloseQuery would return true and ask nothing.
    doc->SetModified(true);
    prompt.answers = {c.answer};
    view.saveNames = {c.saveName};
    EXPECT_EQ(doc->CloseQuery(), c.closes);
    EXPECT_EQ(doc->Modified(), c.modifiedAfter);
    // The writer runs only in the case that supplies a name; in the others both strings are empty.
    EXPECT_EQ(written, c.saveName);
    EXPECT_EQ(doc->FilePath(), c.saveName.isEmpty() ? QStringLiteral("Label1") : c.saveName);
    EXPECT_EQ(doc->Untitled(), c.saveName.isEmpty());
  }
  // The prompt outlives the reopened documents, so these are the texts of the last case, where the
  // label is still untitled.
  EXPECT_EQ(prompt.captions.last(), QStringLiteral("error"));
  EXPECT_EQ(prompt.texts.last(), QStringLiteral("Save changes to file\"Label1\"?"));
  EXPECT_EQ(doc->Caption(), QStringLiteral("Label1"));
  TLabelDocument::SetFileWriter(nullptr);
}

TEST_F(DocumentFixture, FailedWriteKeepsTheDocumentOpenAndSaysWhy) {
  TLabelDocument::SetFileWriter([](const TLabelDocument&, const QString&, QString* error) {
    *error = QStringLiteral("disk full");
    return false;
  });
  doc->SetModified(true);
  // Yes answers the question about saving, Ok dismisses the failure message that follows it.
  prompt.answers = {Answer::Yes, Answer::Ok};
  view.saveNames = {QStringLiteral("/tmp/a.zkf")};
  EXPECT_FALSE(doc->CloseQuery());
  EXPECT_TRUE(doc->Modified());
  EXPECT_TRUE(doc->Untitled());
  // The chosen path is taken over only after a successful write, so the old name and the untitled
  // state survive the failure.
  EXPECT_EQ(doc->FilePath(), QStringLiteral("Label1"));
  ASSERT_EQ(prompt.texts.size(), 2);
  EXPECT_TRUE(prompt.texts[1].contains(QStringLiteral("disk full")));
  TLabelDocument::SetFileWriter(nullptr);

  // Without any writer saving fails the same way rather than pretending to succeed.
  view.saveNames = {QStringLiteral("/tmp/a.zkf")};
  EXPECT_FALSE(doc->Save());
  EXPECT_TRUE(doc->Modified());
}

TEST_F(DocumentFixture, SaveAsAsksEvenForASavedLabel) {
  TLabelDocument::SetFileWriter([](const TLabelDocument&, const QString&, QString*) { return true; });
  view.saveNames = {QStringLiteral("/labels/Box.zkf")};
  doc->SetModified(true);
  EXPECT_TRUE(doc->SaveAs());
  // The caption is the file name without its folder and extension.
  EXPECT_EQ(doc->Caption(), QStringLiteral("Box"));
  EXPECT_FALSE(doc->Modified());
  EXPECT_EQ(view.saveTitles.last(), QStringLiteral("Save as"));
  EXPECT_TRUE(doc->Save()) << "nothing to save";
  // Save on an unmodified label returns true without opening the dialog, so the count stays at the
  // one from SaveAs.
  EXPECT_EQ(view.saveTitles.size(), 1);
  TLabelDocument::SetFileWriter(nullptr);
}

TEST_F(DocumentFixture, StatusBarPanels) {
  TPrinterSetting setting;
  doc->SetPrinterModel(8);
  // The cases sit at the edges of the ranges. A COM number is the port minus 4, so 5 gives COM1
  // and 12 gives COM8; 13 and 28 are both USB.
  struct {
    int port;
    const char* text;
  } const ports[] = {{0, "Port:LPT"},  {4, "Port:LPT"},  {5, "Port:COM1"},   {12, "Port:COM8"},
                     {13, "Port:USB"}, {28, "Port:USB"}, {99, "Port:Driver"}};
  for (const auto& p : ports) {
    setting.SetPortKind(p.port);
    doc->SetPrinterSetting(setting);
    doc->RefreshStatusBar();
    EXPECT_EQ(shell.status[2], QString::fromLatin1(p.text));
  }
  TPageSetup page = doc->PageSetup();
  page.LabelWidth = 405;
  doc->SetPageSetup(page);
  doc->RefreshStatusBar();
  doc->RefreshCommandStates();
  // Tenths of a millimetre are shown as millimetres, with a decimal only where needed: 405 becomes
  // 40.5 and 600 becomes 60.
  EXPECT_EQ(shell.status[0], QStringLiteral("Label:40.5mm*60mm"));
  EXPECT_EQ(shell.status[1], QStringLiteral("KRN-E4"));
  EXPECT_EQ(shell.states.printerModel, 8);
}

TEST_F(DocumentFixture, CommandNumbersBecomeCalls) {
  // The result tells whether the number is a known command; the last argument is handed on, here
  // as the overlap mode.
  EXPECT_TRUE(PerformDocumentCommand(*doc, dmOverlapMode, 0));
  EXPECT_EQ(view.overlapMode, 0);
  EXPECT_FALSE(PerformDocumentCommand(*doc, 0x4ff)) << "no such message";
  // wParam reaches the call: tree position 1 adds a date.
  EXPECT_TRUE(PerformDocumentCommand(*doc, dmAddVariable, 1));
  EXPECT_EQ(doc->Variables().Count(vkDate), 1);
}

TEST_F(DocumentFixture, ActivationHandsThePageToTheProgramDefaults) {
  TPageSetup page = doc->PageSetup();
  page.LabelWidth = 500;
  doc->SetPageSetup(page);
  doc->SetPrinterModel(9);
  // The second argument being true holds back the hand-over, so the defaults keep their 800; the
  // next call with false copies page and printer model.
  doc->Activate(1, true);
  EXPECT_EQ(ProgramDefaults().Page.LabelWidth, 800) << "not while a new label is being set up";
  doc->Activate(1, false);
  EXPECT_EQ(ProgramDefaults().Page.LabelWidth, 500);
  EXPECT_EQ(ProgramDefaults().PrinterModel, 9);
  EXPECT_EQ(view.overlapMode, 1);
}

// The stream is shared by all open documents: the first one brings it into being, and it goes with
// the last. The test needs no document open at its start.
TEST(PictureStream, LivesWhileAnyDocumentIsOpen) {
  EXPECT_EQ(TPictureStream::Current(), nullptr);
  {
    TLabelDocument a(nullptr, nullptr, nullptr);
    ASSERT_NE(TPictureStream::Current(), nullptr);
    // Append returns the position of the new data, and the reads below count from it, so offset 2
    // with length 3 gives "cde".
    const auto at = TPictureStream::Current()->Append("abcdef");
    {
      TLabelDocument b(nullptr, nullptr, nullptr);
      EXPECT_EQ(TPictureStream::Current()->Read(at + 2, 3), QByteArray("cde"));
    }
    // Closing the inner document must not end the stream while the outer one still uses it.
    ASSERT_NE(TPictureStream::Current(), nullptr);
    // Two bytes are left at offset 4 but three are asked for; the result is empty, not a shortened
    // "ef".
    EXPECT_TRUE(TPictureStream::Current()->Read(at + 4, 3).isEmpty()) << "past the end";
    EXPECT_TRUE(TPictureStream::Current()->Read(-1, 2).isEmpty());
  }
  EXPECT_EQ(TPictureStream::Current(), nullptr);
}

}  // namespace
}  // namespace stikora
