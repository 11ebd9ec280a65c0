// Every command of the main window's menus and tool bars sends its message to the active
// document, and the document's handler takes it (or opens its dialog).
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <vector>

#include "app/ui/DocumentCommands.h"
#include "app/ui/MainWindowFixture.h"
#include "document/ClipboardCommands.h"
#include "document/DocumentMessages.h"
#include "document/EditCommands.h"
#include "document/ui/TextFormatToolBar.h"
#include "objects/OAText.h"
#include "objects/ObjectClasses.h"
#include "printing/PrintContext.h"
#include "support/WidgetDriving.h"

namespace stikora::test {
namespace {

// One message as the window sent it. The defaulted comparison is what lets whole vectors of these
// be compared with EXPECT_EQ.
struct TSent {
  int message, wParam, lParam;
  bool operator==(const TSent&) const = default;
};
// GoogleTest finds this by argument lookup and uses it in failure messages: {0x409, 450, 0} prints
// as 0x409(450,0). The stream is set back to decimal because std::hex stays in force until
// changed.
void PrintTo(const TSent& s, std::ostream* os) { *os << std::hex << "0x" << s.message << std::dec << "(" << s.wParam << "," << s.lParam << ")"; }

// Work done on the label before the command: nothing, a move to undo, a move already undone and so
// ready for redo, or a copy ready to paste.
enum TPrep { kNone, kMove, kMoveUndo, kCopy };

// `sent` lists the messages in the exact order expected, so a command that sends several, such as
// TBActSize with three, needs them all. The test acts on `selected` values 0, 1 and 3; a 2 would
// select nothing.
struct TRow {
  const char* action;
  std::vector<TSent> sent;
  int selected;     // objects selected before the command (of three)
  TPrep prep;       // something to undo, redo or paste
  bool opensDialog; // the handler asks through a dialog, which is cancelled
};

// From the main window's command table: undo is 0x43e and redo 0x43d (the document's
// numbering), the menu's right turn is 450 degrees.
const std::vector<TRow> kRows = {
    {"mniFileSave", {{0x465, 0, 0}}, 3, kNone, true},  // untitled: asks for a name
    {"mniFileSaveAs", {{0x41d, 0, 0}}, 3, kNone, true},
    {"mniFilePrinterSetup", {{0x42e, 0, 0}}, 3, kNone, true},
    {"mniFilePrint", {{0x41e, 1, 0}}, 3, kNone, true},
    {"dxlargebtnFormat", {{0x423, 1, 1}}, 3, kNone, false},
    {"mniUndo", {{0x43e, 0, 0}}, 3, kMove, false},
    {"mniRedo", {{0x43d, 0, 0}}, 3, kMoveUndo, false},
    {"mniCut", {{0x40c, 0, 0}}, 3, kNone, false},
    {"mniCopy", {{0x40d, 0, 0}}, 3, kNone, false},
    {"mniPaste", {{0x40e, 0, 0}}, 3, kCopy, false},
    {"mniDelete", {{0x400, 0, 0}}, 3, kNone, false},
    {"mniSelectAll", {{0x41a, 0, 0}}, 0, kNone, false},
    {"mniProperties", {{0x405, 0, 0}}, 1, kNone, true},
    {"ToolButtonZoomIn", {{0x407, 0, 0}}, 0, kNone, false},
    {"ToolButtonZoomOu", {{0x408, 0, 0}}, 0, kNone, false},
    {"mniAtuoForm", {{0x448, 0, 0}}, 0, kNone, false},
    {"TBActSize", {{0x44a, 0, 0}, {0x408, 0, 0}, {0x407, 0, 0}}, 0, kNone, false},
    {"mniOrgLabelSize", {{0x44a, 0, 0}}, 0, kNone, false},
    {"mniViewDS1", {{0x451, 0, 0}}, 0, kNone, false},
    {"ToolButtonAlignLeft", {{0x403, 0, 0}}, 3, kNone, false},
    {"ToolButtonAlignCenter", {{0x403, 1, 0}}, 3, kNone, false},
    {"ToolButtonAlignRight", {{0x403, 2, 0}}, 3, kNone, false},
    {"ToolButtonAlignTop", {{0x403, 3, 0}}, 3, kNone, false},
    {"ToolButtonAlignMiddle", {{0x403, 4, 0}}, 3, kNone, false},
    {"ToolButtonAlignBottom", {{0x403, 5, 0}}, 3, kNone, false},
    {"ToolButtonSpaceH", {{0x403, 6, 0}}, 3, kNone, false},
    {"ToolButtonSpaceV", {{0x403, 7, 0}}, 3, kNone, false},
    {"ToolButtonLabelCenterH", {{0x403, 8, 0}}, 3, kNone, false},
    {"ToolButtonLabelCenterV", {{0x403, 9, 0}}, 3, kNone, false},
    {"SpeedButtonMoveUp", {{0x401, 0, 0}}, 3, kNone, false},
    {"SpeedButtonMoveDown", {{0x401, 1, 0}}, 3, kNone, false},
    {"SpeedButtonMoveLeft", {{0x401, 2, 0}}, 3, kNone, false},
    {"SpeedButtonMoveRight", {{0x401, 3, 0}}, 3, kNone, false},
    {"mniRotateRight", {{0x409, 450, 0}}, 1, kNone, false},
    {"mniRotateLeft", {{0x409, 270, 0}}, 1, kNone, false},
};

class MainCommandsTest : public MainWindowFixture {
 protected:
  // Records every message and passes it on, except printing once, which would send to a port.
  void Record() {
    // Takes the place of the window's own sender, so a message takes effect only if it is passed
    // on here.
    window->SetCommandSender([this](TLabelDocument& doc, int m, int w, int l) {
      // Noted before the handler runs, so messages sent from within a handler are listed after the
      // one that caused them.
      sent.push_back({m, w, l});
      if (m != dmPrintOnce) handled.push_back(PerformDocumentCommand(doc, m, w, l));
    });
  }
  std::vector<TSent> sent;
  // Shorter than `sent` when a print-once was held back, so the two vectors cannot be paired by
  // index.
  std::vector<bool> handled;
};

TEST_F(MainCommandsTest, EveryMenuCommandReachesItsDocumentHandler) {
  Record();
  QStringList dialogs;
  TModalAnswers answers;
  // Without an answer a modal dialog would block the test. Rejecting it lets the handler return
  // with nothing saved or printed, and the class name shows in a failure which dialog came up.
  answers.onDialog = [&](QDialog* d) {
    dialogs << QString::fromLatin1(d->metaObject()->className());
    d->reject();
  };
  for (const TRow& row : kRows) {
    SCOPED_TRACE(row.action);
    // A label of its own for each row keeps the changes of one command, such as delete or cut,
    // away from the next.
    TChildForm* child = window->NewLabel();
    TLabelDocument& doc = child->Document();
    AddRectangles(doc, 3);
    doc.SetModified(true);  // saving an unchanged label does nothing
    if (row.selected == 3) doc.SelectAll();
    if (row.selected == 1) doc.SelectOnly(doc.Objects().At(0));
    // These calls go straight to the document and bypass the recorder. A kMoveUndo row runs both
    // this line and the next, and the undo must come second so that there is a step to redo. The
    // move and the copy act on the selection made just above, which is why rows with a preparation
    // select three objects.
    if (row.prep == kMove || row.prep == kMoveUndo) PerformDocumentCommand(doc, dmMoveSelection, 3, 0);
    if (row.prep == kMoveUndo) PerformDocumentCommand(doc, dmUndo);
    if (row.prep == kCopy) {
      ASSERT_TRUE(CopySelection(doc));
    }
    // The selection, the undo steps and the clipboard have just changed, so the actions are
    // brought up to date before their enabled state is checked.
    doc.RefreshCommandStates();
    QAction* action = window->Action(row.action);
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled()) << "with " << row.selected << " selected";
    // Cleared right before the trigger so that nothing recorded while the label was set up counts
    // towards the row.
    sent.clear();
    handled.clear();
    dialogs.clear();
    action->trigger();
    EXPECT_EQ(sent, row.sent);
    // A row with a dialog is not held to its handler's result, since the dialog was cancelled. In
    // the other rows each message passed on must have been taken; for dxlargebtnFormat that list
    // is empty, because print-once is recorded but not performed.
    if (row.opensDialog) {
      EXPECT_EQ(dialogs.size(), 1) << dialogs.join(',').toStdString();
    } else {
      EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(',').toStdString();
      for (bool h : handled) EXPECT_TRUE(h);
    }
    doc.SetModified(false);
    // The child form sits inside a parent widget, and Qt deletes children along with their parent.
    // Neither `child` nor `doc` may be used after this.
    delete child->parentWidget();
  }
}

// The order of the three messages is part of the check: the one carrying the model, 3, has to come
// between the other two. They are passed on to the document, so its model and the menu's check
// mark can be tested afterwards.
TEST_F(MainCommandsTest, ModelMenuNotesTheResolutionSetsTheModelAndChecksIt) {
  Record();
  window->NewLabel();
  QAction* model = window->ModelAction(3);
  ASSERT_NE(model, nullptr);
  model->trigger();
  EXPECT_EQ(sent, (std::vector<TSent>{{0x431, 0, 0}, {0x42f, 3, 0}, {0x430, 0, 0}}));
  EXPECT_EQ(window->ActiveChild()->Document().PrinterModel(), 3);
  EXPECT_TRUE(model->isChecked());
}

// The export's print-once runs as an export, and whatever it did (here: nothing, as a job that
// fails before its form end), the next print is an ordinary one again.
TEST_F(MainCommandsTest, ExportPrintsOnceAsAnExportAndEndsTheExportWhateverTheJobDid) {
  // The export flag is noted at the moment the message arrives, because it is already cleared when
  // trigger returns. Comparing with a list of one also proves that a single print-once was sent.
  std::vector<bool> exporting;
  // This sender performs nothing, so the flag cannot be cleared by the print job and has to be
  // reset by the window's command.
  window->SetCommandSender([&](TLabelDocument&, int m, int, int) {
    if (m == dmPrintOnce) exporting.push_back(PrintContext().ExportToPrinter());
  });
  window->NewLabel();
  window->Action("dxlargebtnFormat")->trigger();
  EXPECT_EQ(exporting, std::vector<bool>{true});
  EXPECT_FALSE(PrintContext().ExportToPrinter());
}

TEST_F(MainCommandsTest, FontBoxesSendTheFontMessagesWithTheItemIndex) {
  Record();
  TLabelDocument& doc = window->NewLabel()->Document();
  doc.SetCurrentTool(tlText);
  TModalAnswers answers;
  answers.onDialog = [](QDialog* d) { d->accept(); };  // the new text's property dialog
  // Start and end are the same point, as with a click instead of a drag. The cast gives null if no
  // text was made, and the ASSERT then ends the test.
  auto* text = dynamic_cast<TOAText*>(doc.CreateObject(QPoint(20, 20), QPoint(20, 20)));
  ASSERT_NE(text, nullptr);
  doc.SelectOnly(text);
  doc.RefreshCommandStates();
  QComboBox* fonts = window->TextBar()->FontBox();
  QComboBox* sizes = window->TextBar()->SizeBox();
  // The position in the list is looked up, as it need not equal the font's number. The message
  // carries the position, while the text must end up with printer font index 3.
  const int font3 = fonts->findText(QStringLiteral("Font3"));
  const int size14 = sizes->findText(QStringLiteral("14"));
  ASSERT_GE(font3, 0);
  ASSERT_GE(size14, 0);
  sent.clear();
  fonts->setCurrentIndex(font3);
  // setCurrentIndex does not emit `activated`, which Qt reserves for a choice by the user, so the
  // signal is sent by hand.
  emit fonts->activated(font3);  // as a pick from the list does
  sizes->setCurrentIndex(size14);
  emit sizes->activated(size14);
  EXPECT_EQ(sent, (std::vector<TSent>{{0x452, font3, 0}, {0x453, size14, 0}}));
  // The messages went on to the document, so the selected text itself must now have the printer
  // font and the size of 14 points.
  EXPECT_EQ(text->UsePrnFont(), 1);
  EXPECT_EQ(text->PrnFontIdx(), 3);
  EXPECT_EQ(text->FontSizePt(), 14);
}

TEST_F(MainCommandsTest, DesktopShortcutsAndToolBars) {
  const std::pair<const char*, const char*> keys[] = {
      {"mniFileNew", "Ctrl+N"},  {"mniFileOpen", "Ctrl+O"},   {"mniFileSave", "Ctrl+S"}, {"mniFilePrint", "Ctrl+P"},
      {"mniUndo", "Ctrl+Z"},     {"mniRedo", "Ctrl+Y"},       {"mniCut", "Ctrl+X"},      {"mniCopy", "Ctrl+C"},
      {"mniPaste", "Ctrl+V"},    {"mniDelete", "Del"},        {"mniSelectAll", "Ctrl+A"}, {"ToolButtonZoomIn", "Ctrl++"},
      {"ToolButtonZoomOu", "Ctrl+-"}, {"mniHelpContents", "F1"}, {"mniFileExit", "Ctrl+Q"},
  };
  QList<QKeySequence> all;
  for (auto [name, key] : keys) {
    SCOPED_TRACE(name);
    ASSERT_NE(window->Action(name), nullptr);
    // Compared as key sequences, not as strings, so the spelling of a shortcut does not matter.
    EXPECT_EQ(window->Action(name)->shortcut(), QKeySequence(QString::fromLatin1(key)));
  }
  // No key is taken twice.
  for (QAction* a : window->findChildren<QAction*>())
    if (!a->shortcut().isEmpty()) all << a->shortcut();
  // The list covers the actions found anywhere below the window, not just those in the table.
  // Actions without a shortcut were left out, as they would count as duplicates of one another.
  for (const QKeySequence& k : all) EXPECT_EQ(all.count(k), 1) << k.toString().toStdString();
  QStringList menus;
  // Relies on each entry of the menu bar having a submenu, because menu() is dereferenced
  // unchecked.
  for (QAction* a : window->menuBar()->actions()) menus << a->menu()->objectName();
  EXPECT_EQ(menus,
            QStringList({"mniFile", "mniEdit", "mniView", "mniArrange", "mniPrinter", "mniTools", "mniWindow", "mniHelp"}));
  // An ASSERT, since the next line indexes the fifth tool bar.
  ASSERT_EQ(window->ToolBars().size(), 5);
  EXPECT_TRUE(window->ToolBars()[4]->actions().contains(window->Action("ToolButtonAlignLeft")));
  // Without a document only what needs none is enabled.
  EXPECT_TRUE(window->Action("mniFileNew")->isEnabled());
  EXPECT_TRUE(window->Action("dxlargebtnPassword")->isEnabled());
  EXPECT_FALSE(window->Action("mniFileSave")->isEnabled());
  EXPECT_FALSE(window->Action("ToolButtonPage")->isEnabled());
  EXPECT_FALSE(window->Action("mniUndo")->isEnabled());
  // No refresh is called by hand here: opening a label must by itself enable saving and the page
  // dialog.
  window->NewLabel();
  EXPECT_TRUE(window->Action("mniFileSave")->isEnabled());
  EXPECT_TRUE(window->Action("ToolButtonPage")->isEnabled());
}

}  // namespace
}  // namespace stikora::test
