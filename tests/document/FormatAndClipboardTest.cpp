// The text formatting commands with their enabling, and the clipboard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <functional>
#include <optional>

#include "app/ui/DocumentCommands.h"
#include "document/ClipboardCommands.h"
#include "document/ClipboardFormat.h"
#include "document/DocumentMessages.h"
#include "document/EditCommands.h"
#include "document/TextFormatCommands.h"
#include "document/UndoCommands.h"
#include "EditFixture.h"
#include "objects/Units.h"

namespace stikora {
namespace {

using test::EditFixture;

TEST_F(EditFixture, TextFormattingIsEnabledByTheSelectedKinds) {
  TOAText* freeText = Text(QStringLiteral("free"), QPoint(10, 10));
  TOAText* paragraph = Text(QStringLiteral("para"), QPoint(10, 40));
  // Giving the text an alignment is what makes it a paragraph here; freeText keeps the default and
  // counts as having none.
  paragraph->SetTextAlign(2);
  TOAText* printerText = Text(QStringLiteral("prn"), QPoint(10, 70));
  printerText->SetUsePrnFont(1);
  TOABarCode* barcode = Barcode(bcCode128, QStringLiteral("A1"), QPoint(100, 10));
  TOABarCode* bare = Barcode(bcCode128, QStringLiteral("A2"), QPoint(100, 80));
  bare->SetShowText(false);
  TOARectangle* rect = Rect(QRect(200, 150, 20, 20));
  struct Case {
    std::vector<TOAControl*> selection;
    bool font, style, reverse;
    // Three answers are possible: enable, disable, or no value, which leaves the alignment buttons
    // as they were.
    std::optional<bool> alignment;
    const char* why;
  } cases[] = {
      {{}, false, false, false, false, "nothing selected"},
      {{paragraph}, true, true, true, true, "a text with an outline font"},
      {{paragraph, freeText}, true, true, true, false, "free text has no alignment"},
      {{printerText}, true, false, false, std::nullopt, "only printer fonts: alignment as it was"},
      {{barcode}, true, true, false, true, "a barcode's line in an outline font"},
      {{bare}, true, false, false, std::nullopt, "a barcode without its line"},
      {{paragraph, barcode}, false, false, false, false, "mixed kinds"},
      {{rect}, false, false, false, false, "a shape"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    doc->ClearSelection();
    for (TOAControl* o : c.selection) doc->AddToSelection(o);
    const TCommandStates s = doc->CommandStates();
    EXPECT_EQ(s.fontName, c.font);
    EXPECT_EQ(s.fontStyle, c.style);
    EXPECT_EQ(s.reverseOutline, c.reverse);
    EXPECT_EQ(s.textAlignment, c.alignment);
  }
}

TEST_F(EditFixture, FormattingCommandsChangeTheSelectionAsOneStep) {
  TOAText* a = Text(QStringLiteral("one"), QPoint(10, 10));
  TOAText* b = Text(QStringLiteral("two"), QPoint(10, 60));
  TOABarCode* code = Barcode(bcCode128, QStringLiteral("A1"), QPoint(120, 10));
  Select({a, b});
  ApplyFontStyle(*doc, fsItalic, true);
  EXPECT_TRUE(a->TextFont().Italic() && b->TextFont().Italic());
  // One record for each text, bound into a single group, so that one undo takes back the whole
  // command.
  EXPECT_EQ(doc->UndoManager().UndoCount(), 2);
  EXPECT_EQ(doc->UndoManager().UndoGroups(), 1);
  ApplyFontStyle(*doc, fsItalic, false);
  EXPECT_FALSE(a->TextFont().Italic());
  ApplyTextAlignment(*doc, 3, true);
  EXPECT_EQ(a->TextAlign(), 3);
  // Releasing button 3 leaves no alignment button pressed. The texts go to 1 and not back to being
  // free texts.
  ApplyTextAlignment(*doc, 3, false);
  EXPECT_EQ(b->TextAlign(), 1) << "a released button falls back to left";
  ApplyReverse(*doc, true);
  ApplyOutline(*doc, true);
  EXPECT_TRUE(a->Invert());
  EXPECT_EQ(b->OutlineTextout(), 1);

  // The font box: "Font3" is the third printer font, any other name an outline font.
  shell.fontBox = QStringLiteral("Font3");
  EXPECT_TRUE(PerformDocumentCommand(*doc, dmFontName));
  EXPECT_EQ(a->UsePrnFont(), 1);
  // The digits after "Font" become the index, and the switch to printer fonts is a separate flag
  // on the text.
  EXPECT_EQ(b->PrnFontIdx(), 3);
  shell.fontBox = QStringLiteral("DejaVu Serif");
  PerformDocumentCommand(*doc, dmFontName);
  EXPECT_EQ(a->UsePrnFont(), 0);
  EXPECT_EQ(b->TextFont().FaceName, QStringLiteral("DejaVu Serif"));
  // The remaining attempts are compared with this count, as a refused command must not leave even
  // an empty step behind.
  const int steps = doc->UndoManager().UndoGroups();
  for (const char* refused : {"", "0", "201", "big"}) {
    shell.fontSize = QLatin1String(refused);
    PerformDocumentCommand(*doc, dmFontSize);
    // The font box is emptied as well, because it still holds the name from above, which would be
    // applied again.
    shell.fontBox.clear();
    PerformDocumentCommand(*doc, dmFontName);
  }
  EXPECT_EQ(doc->UndoManager().UndoGroups(), steps) << "empty boxes and impossible sizes do nothing";
  shell.fontSize = QStringLiteral("14");
  PerformDocumentCommand(*doc, dmFontSize);
  EXPECT_EQ(a->FontSizePt(), 14);

  doc->SelectOnly(code);
  ApplyTextAlignment(*doc, 3, true);
  // The same number 3 that sets a text's own alignment becomes laRight for the line of text at a
  // barcode.
  EXPECT_EQ(code->LabelAlign(), laRight);
  ApplyFontStyle(*doc, fsBold, true);
  EXPECT_TRUE(code->TextFont().Bold());
}

// Every change the user can take back is a change to save, and so is do-not-print: each
// command alone, on a label just saved, leaves it modified with Save enabled.
TEST_F(EditFixture, FormattingDoNotPrintUndoAndRedoMarkTheLabelChanged) {
  TOAText* text = Text(QStringLiteral("one"), QPoint(10, 10));
  TOABarCode* code = Barcode(bcCode128, QStringLiteral("A1"), QPoint(120, 10));
  // The cases share one document and run in this order, which must be kept: "printing again"
  // clears the flag set just before it, "undo" needs the recorded steps above it, and "redo" needs
  // that undo.
  struct Case {
    const char* what;
    TOAControl* selected;
    std::function<void()> command;
  } const cases[] = {
      {"bold", text, [&] { ApplyFontStyle(*doc, fsBold, true); }},
      {"italic", text, [&] { ApplyFontStyle(*doc, fsItalic, true); }},
      {"underline", code, [&] { ApplyFontStyle(*doc, fsUnderline, true); }},
      {"alignment", text, [&] { ApplyTextAlignment(*doc, 2, true); }},
      {"barcode alignment", code, [&] { ApplyTextAlignment(*doc, 3, true); }},
      {"reverse", text, [&] { ApplyReverse(*doc, true); }},
      {"outline", text, [&] { ApplyOutline(*doc, true); }},
      {"font name", text,
       [&] {
         shell.fontBox = QStringLiteral("DejaVu Serif");
         PerformDocumentCommand(*doc, dmFontName);
       }},
      {"font size", text,
       [&] {
         shell.fontSize = QStringLiteral("14");
         PerformDocumentCommand(*doc, dmFontSize);
       }},
      {"do not print", text, [&] { SetDoNotPrint(*doc, true); }},
      {"printing again", text, [&] { SetDoNotPrint(*doc, false); }},
      {"undo", text, [&] { PerformDocumentCommand(*doc, dmUndo); }},
      {"redo", text, [&] { PerformDocumentCommand(*doc, dmRedo); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Select({c.selected});
    // Clearing the flag and refreshing the states brings Save back to its resting state, so that a
    // true value afterwards can only come from the command.
    doc->SetModified(false);
    doc->RefreshCommandStates();
    c.command();
    EXPECT_TRUE(doc->Modified());
    EXPECT_TRUE(shell.states.save);
  }
  // Setting the flag it already has is no change.
  Select({text});
  // Makes sure the flag is set, whatever the cases above left behind, before the repeated call is
  // tested.
  SetDoNotPrint(*doc, true);
  doc->SetModified(false);
  SetDoNotPrint(*doc, true);
  EXPECT_FALSE(doc->Modified());
}

TEST_F(EditFixture, TheStatusBarAndFontBoxesShowTheOneSelectedObject) {
  TOARectangle* r = Rect(QRect(38, 76, 76, 38));  // 10.054 / 20.108 mm, 20.108 × 10.054 mm
  doc->SelectOnly(r);
  doc->ShowSelectionInfo();
  EXPECT_EQ(shell.status[4], QStringLiteral("X,Y: 10.1mm, 20.1mm"));
  EXPECT_EQ(shell.status[5], QStringLiteral("20.1mm, 10.1mm"));
  TOAText* t = Text(QStringLiteral("font"), QPoint(10, 150));
  doc->SelectOnly(t);
  doc->ShowSelectionInfo();
  EXPECT_EQ(shell.status[5].left(6), QStringLiteral("Label:")) << "the text's kind name";
  EXPECT_EQ(shell.selectionFont, t->TextFont().FaceName);
  // The size is the 10 points the fixture gives each text.
  EXPECT_EQ(shell.selectionFontSize, 10);
}

// After every command that moves, removes or brings back the selection, panels 4 and 5 show
// the selection as it is then: its one object, or nothing.
TEST_F(EditFixture, TheStatusBarFollowsEveryCommandOnTheSelection) {
  TOARectangle* a = Rect(QRect(38, 76, 76, 38));
  TOARectangle* b = Rect(QRect(150, 20, 40, 20));
  // Works out the expected text from the object's pixels at zoom 1.0. It is called after the
  // command, so it follows the object to its new place.
  const auto position = [](const TOAControl* o) {
    return QStringLiteral("X,Y: %1mm, %2mm")
        .arg(PixelsToMm(1.0, o->Left()), 0, 'f', 1)
        .arg(PixelsToMm(1.0, o->Top()), 0, 'f', 1);
  };
  // The order of the cases matters: undo and redo act on the centring of the first case, and the
  // deletion comes last because b is no longer on the label afterwards. For moves, lParam 1 marks
  // the keyboard.
  struct Case {
    const char* what;
    std::vector<TOAControl*> selection;
    int message, wParam, lParam;
    TOAControl* shown;  // nullptr: the selection panels are empty
  } const cases[] = {
      {"centre on the label", {a}, dmAlignSelection, 8, 0, a},
      {"undo of the centring", {a}, dmUndo, 0, 0, a},
      {"redo of the centring", {a}, dmRedo, 0, 0, a},
      {"move down", {a}, dmMoveSelection, 1, 0, a},
      {"keyboard move right", {a}, dmMoveSelection, 3, 1, a},
      {"align two", {a, b}, dmAlignSelection, 0, 0, nullptr},
      {"select all", {a}, dmSelectAll, 0, 0, nullptr},
      {"delete", {b}, dmDeleteSelection, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Selects one object and shows it first, so that the panels hold text before the command.
    // Panels found empty afterwards were then emptied by the command and did not just start that
    // way.
    Select({c.selection.front()});
    doc->ShowSelectionInfo();
    for (TOAControl* o : c.selection) doc->AddToSelection(o);
    const QString before = shell.status[4];
    PerformDocumentCommand(*doc, c.message, c.wParam, c.lParam);
    // With two objects selected, or none, no single position could be shown, so the panel has to
    // be empty.
    EXPECT_EQ(shell.status[4], c.shown ? position(c.shown) : QString()) << "before: " << before.toStdString();
    EXPECT_EQ(shell.status[5].isEmpty(), c.shown == nullptr);
  }
}

// The position's caption and the kind's name, apart from its size, in the interface language.
TEST_F(EditFixture, TheStatusBarSpeaksTheInterfaceLanguage) {
  TOAText* t = Text(QStringLiteral("font"), QPoint(38, 76));
  TOARectangle* r = Rect(QRect(38, 150, 76, 38));
  const struct {
    int language;
    const char* text;
    const char* rectangle;
    const char* label;
    const char* position;
  } cases[] = {
      {1, "Text ", "Rectangle 20.1mm, 10.1mm", "Label 80mm*60mm", "X,Y: 10.1mm, 20.1mm"},
      {5, "Texto ", "Retângulo 20.1mm, 10.1mm", "Etiqueta 80mm*60mm", "Posição X,Y: 10.1mm, 20.1mm"},
      {0, "文本 ", "矩形 20.1mm, 10.1mm", "标签80mm*60mm", "坐标: 10.1mm, 20.1mm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    // The language changes while the document is open; the texts follow at the next refresh,
    // without a new document. TearDown puts the old language back.
    SetLanguageIndex(c.language);
    Select({t});
    doc->RefreshCommandStates();
    // Only the beginning is compared, because a text's size depends on the fonts at hand. The
    // rectangle has a fixed size, so its panel is compared whole.
    EXPECT_TRUE(shell.status[5].startsWith(QString::fromUtf8(c.text))) << shell.status[5].toStdString();
    EXPECT_EQ(shell.status[4], QString::fromUtf8(c.position));
    Select({r});
    doc->RefreshCommandStates();
    EXPECT_EQ(shell.status[5], QString::fromUtf8(c.rectangle));
    EXPECT_EQ(shell.status[0], QString::fromUtf8(c.label));
  }
}

// Adds an empty clipboard before and after each test, because the clipboard is shared by the whole
// program and would carry objects from one test into the next.
struct ClipboardFixture : EditFixture {
  void SetUp() override {
    EditFixture::SetUp();
    QGuiApplication::clipboard()->clear();
  }
  void TearDown() override {
    QGuiApplication::clipboard()->clear();
    EditFixture::TearDown();
  }
};

TEST_F(ClipboardFixture, CopyAndPasteThroughTheSystemClipboard) {
  TOAText* t = Text(QStringLiteral("Copied"), QPoint(20, 30));
  TOAImage* image = Image(QRect(100, 40, 60, 30));
  // The pasted objects are later expected in this order, the text first and the image second.
  Select({t, image});
  EXPECT_TRUE(PerformDocumentCommand(*doc, dmCopySelection));
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(mime->hasFormat(QLatin1String(kLabelObjectsMimeType)));
  // The length in the plain text lets a paste check the data against it, and a mismatch makes the
  // paste fail.
  EXPECT_EQ(mime->text(), QString::number(mime->data(QLatin1String(kLabelObjectsMimeType)).size()))
      << "the plain text holds the data's length";
  EXPECT_TRUE(shell.states.paste);

  // Into another document: fresh names, each paste 16 pixels further.
  test::TFakeShell otherShell;
  TLabelDocument other(&otherShell, nullptr, nullptr);
  other.NewFromDefaults(QStringLiteral("Label2"));
  // The positions are compared in pixels, so both documents must be at the same zoom.
  other.SetZoom(100);
  for (int paste = 1; paste <= 2; ++paste) {
    SCOPED_TRACE(paste);
    EXPECT_TRUE(PasteClipboard(other));
    ASSERT_EQ(other.Objects().Count(), 2u * paste);
    auto* pt = dynamic_cast<TOAText*>(other.Selection().at(0));
    auto* pi = dynamic_cast<TOAImage*>(other.Selection().at(1));
    ASSERT_TRUE(pt && pi);
    EXPECT_EQ(pt->Text(), QStringLiteral("Copied"));
    EXPECT_EQ(pt->Name(), QStringLiteral("Text%1").arg(paste));
    // The offset grows with each paste: 16 pixels for the first and 32 for the second, so the
    // copies do not cover one another.
    EXPECT_EQ(TopLeft(pt), TopLeft(t) + QPoint(16, 16) * paste);
    EXPECT_EQ(pi->BoundsRect(), image->BoundsRect().translated(QPoint(16, 16) * paste));
    // Both pictures are brought to one pixel format, so that the comparison is about colours and
    // not about how they are stored.
    EXPECT_EQ(pi->OrgPicture().convertToFormat(QImage::Format_RGB888),
              image->OrgPicture().convertToFormat(QImage::Format_RGB888));
    EXPECT_TRUE(other.Modified());
    EXPECT_EQ(other.UndoManager().PeekUndo()->Operation, opCreated);
    EXPECT_EQ(other.UndoManager().UndoGroups(), paste);
  }
  EXPECT_TRUE(UndoLastAction(other));
  EXPECT_EQ(other.Objects().Count(), 2u) << "one paste is one step";

  // Cut: copied, then deleted.
  doc->SelectOnly(t);
  EXPECT_TRUE(PerformDocumentCommand(*doc, dmCutSelection));
  EXPECT_EQ(doc->Objects().Count(), 1u);
  EXPECT_TRUE(doc->Modified());
  // Cutting has removed t from the label, so the check reads the pasted object and no longer uses
  // that pointer.
  EXPECT_TRUE(PasteClipboard(*doc));
  EXPECT_EQ(dynamic_cast<TOAText*>(doc->Selection().front())->Text(), QStringLiteral("Copied"));
}

// A label holds at most 200 objects: copying 150 objects is refused in a label of 150 (300 >
// 200), and a paste that would take a label past 200 is refused.
TEST_F(ClipboardFixture, TheTwoHundredObjectLimit) {
  for (int i = 0; i < 150; ++i) Rect(QRect(10 + i, 10, 5, 5), 1);
  doc->SelectAll();
  // The objects already on the label are counted together with those to be copied, so a selection
  // can be too large for its own label. The clipboard stays empty.
  EXPECT_FALSE(CopySelection(*doc));
  EXPECT_FALSE(ClipboardHasObjects());

  // A document works without a shell or a view. Its 60 objects can be copied, since 60 + 60 = 120
  // stays within the limit.
  TLabelDocument source(nullptr, nullptr, nullptr);
  source.NewFromDefaults(QStringLiteral("Source"));
  for (int i = 0; i < 60; ++i) {
    auto r = std::make_unique<TOARectangle>(&source.Objects());
    r->SetVirWidth(5);
    r->SetVirHeight(5);
    source.AddObject(std::move(r));
  }
  source.SelectAll();
  ASSERT_TRUE(CopySelection(source));
  EXPECT_FALSE(PasteClipboard(*doc)) << "150 + 60 > 200";
  EXPECT_EQ(doc->Objects().Count(), 150u);
  // Goes down to 140 so that the paste reaches exactly 200, which is still allowed. The paste goes
  // in whole or not at all: the refused one left the count at 150.
  while (doc->Objects().Count() > 140) {
    doc->SelectOnly(doc->Objects().At(0));
    DeleteSelection(*doc);
  }
  EXPECT_TRUE(PasteClipboard(*doc));
  EXPECT_EQ(doc->Objects().Count(), 200u);
}

TEST_F(ClipboardFixture, DataThatDoesNotAgreeWithItsLengthIsNotPasted) {
  Rect(QRect(10, 10, 20, 20));
  doc->SelectAll();
  ASSERT_TRUE(CopySelection(*doc));
  // A copy of the bytes is needed, because the clipboard's own data is replaced in the loop.
  const QByteArray data = QGuiApplication::clipboard()->mimeData()->data(QLatin1String(kLabelObjectsMimeType));
  struct Case {
    QByteArray bytes;
    QString text;
    const char* why;
  } cases[] = {
      {data, QString::number(data.size() + 1), "longer than the data"},
      {data, QStringLiteral("twelve"), "no number"},
      {data.left(data.size() / 2), QString::number(data.size() / 2), "cut short"},
      {QByteArray(64, '\xff'), QStringLiteral("64"), "not objects"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Not deleted here, because the clipboard takes ownership in setMimeData.
    auto* mime = new QMimeData;
    mime->setData(QLatin1String(kLabelObjectsMimeType), c.bytes);
    mime->setText(c.text);
    QGuiApplication::clipboard()->setMimeData(mime);
    EXPECT_FALSE(PasteClipboard(*doc));
    // A failed paste must leave nothing behind, not even the objects that could be read before the
    // data ended.
    EXPECT_EQ(doc->Objects().Count(), 1u);
  }
}

}  // namespace
}  // namespace stikora
