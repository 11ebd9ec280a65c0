// The main window's menus and tool bars, built from the command table.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "app/RecentFileList.h"
#include "app/ui/FormMain.h"
#include "app/ui/MainCommandTable.h"
#include "app/ui/PrintOnlyCommands.h"
#include "base/Messages.h"
#include "base/ui/Translate.h"
#include "document/DocumentMessages.h"
#include "document/PrinterModels.h"
#include "document/ui/DatabaseToolBar.h"
#include "document/ui/TextFormatToolBar.h"
#include "objects/ObjectClasses.h"
#include "printing/ui/PrinterSetCommands.h"

namespace stikora {
namespace {

// The object tools in button order; the index is the tool number.
struct TToolButton {
  const char* name;
  const char* caption;
};
// ToolButtonClick gets the index of a row as its tool number, so a new tool has to stand at its
// own number. The bound kToolCount rejects surplus rows at compile time, but a missing row would
// only leave null strings.
constexpr TToolButton kToolButtons[kToolCount] = {
    {"ToolButtonArrow", "Select"},    {"ToolButtonText", "Text"},       {"ToolButtonBarcode", "Barcode"},
    {"ToolButtonImage", "Image"},     {"ToolButtonLine", "Line"},       {"ToolButtonRect", "Rectangle"},
    {"ToolButtonEllipse", "Ellipse"}, {"ToolButtonHVLine", "H/V line"}, {"ToolButtonInverse", "Inverse area"},
};

struct TMaintenanceItem {
  const char* name;
  const char* caption;
  TMaintenanceCommand command;
};
constexpr TMaintenanceItem kMaintenanceItems[] = {
    {"mniSelfTest", "Self test Page(&S)", TMaintenanceCommand::SelfTest},
    {"mniResetSettings", "Reset settings(&R)", TMaintenanceCommand::ResetSettings},
    {"mniCheckPaper", "Check paper(&C)", TMaintenanceCommand::CheckPaper},
};

// Counts from the first call, which starts the clock and so returns about 0. A single value
// therefore means nothing by itself; only the difference between two of them does. A change of the
// system time does not disturb it.
qint64 MonotonicMs() {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  return clock.elapsed();
}

// Only Document looks at hasDocument. The other states except Always rely on their flag in s
// alone, so the flags have to be false already when no document is open.
bool StateEnabled(TCommandState state, bool hasDocument, const TCommandStates& s) {
  using S = TCommandState;
  switch (state) {
    case S::Always: return true;
    case S::Document: return hasDocument;
    case S::Undo: return s.undo;
    case S::Redo: return s.redo;
    case S::Selection: return s.selectionCommands;
    case S::Single: return s.rotate;
    case S::Paste: return s.paste;
    case S::SelectAll: return s.selectAll;
    case S::AlignEdges: return s.alignEdges;
    case S::SpaceEvenly: return s.spaceEvenly;
    case S::ZoomIn: return s.zoomIn;
    case S::ZoomOut: return s.zoomOut;
  }
  // Reached only by a value outside the cases above; such a command stays disabled. Leaving out a
  // default case lets the compiler warn about a state that was added but not handled.
  return false;
}

}  // namespace

// The order matters: the menus come first because the commands are added to them, then the
// commands, then the parts that build on both. BuildToolBars reads commandActions_, and
// BuildViewToggles needs the bars that BuildToolBars creates.
void TFormMain::BuildActions() {
  static_assert(std::tuple_size_v<decltype(menus_)> == kMainMenuCount);
  const auto menus = MainMenus();
  for (const TMainMenuEntry& m : menus) {
    // The parent is a row index in the table, not a TMainMenu value, and a negative one means the
    // menu bar. The row's own menu value then finds the QMenu, so a parent's row must come before
    // those of its sub-menus.
    QMenu* menu = m.parent < 0 ? menuBar()->addMenu(QString::fromUtf8(m.caption))
                               : Menu(static_cast<int>(menus[static_cast<size_t>(m.parent)].menu))
                                     ->addMenu(QString::fromUtf8(m.caption));
    menu->setObjectName(QLatin1String(m.name));
    menus_[static_cast<size_t>(m.menu)] = menu;
  }
  for (const TMainCommand& c : MainCommands()) {
    QMenu* menu = Menu(static_cast<int>(c.menu));
    // A row without a name is a separator. It never enters commandActions_, so the loops over that
    // list meet named commands only.
    if (!c.name) {
      menu->addSeparator();
      continue;
    }
    QAction* a = menu->addAction(QString::fromUtf8(c.caption));
    a->setObjectName(QLatin1String(c.name));
    if (c.shortcut) a->setShortcut(QKeySequence(QLatin1String(c.shortcut)));
    if (c.icon != QStyle::SP_CustomBase) a->setIcon(style()->standardIcon(c.icon));
    // A message other than 0 goes to the active document; 0 means the window runs the row's shell
    // command itself. The handlers and commandActions_ keep the address of the row, so the table
    // must outlive the window.
    if (c.message != 0)
      connect(a, &QAction::triggered, this, [this, &c] { SendToActive(c.message, c.wParam, c.lParam); });
    else
      connect(a, &QAction::triggered, this, [this, &c] { RunShellCommand(static_cast<int>(c.shell)); });
    commandActions_.emplace_back(a, &c);
    // The recent labels sit above Exit.
    if (c.shell == TShellCommand::PrintOnlyPassword) {
      // Kept as a member because RebuildRecentList looks for it to find the place of the recent
      // labels. It stays hidden until there is a label to list.
      recentSeparator_ = menu->addSeparator();
      recentSeparator_->setVisible(false);
    }
  }
  BuildPrinterMenu(Menu(static_cast<int>(TMainMenu::Printer)));
  BuildToolBars();
  BuildViewToggles(Menu(static_cast<int>(TMainMenu::View)));
}

// The order of creation is the default arrangement: the first three bars share a row, and the
// break puts the database and arrange bars on the next one. The object names set here are what Qt
// uses to recognise a bar when a saved layout is restored.
void TFormMain::BuildToolBars() {
  standardBar_ = addToolBar(QStringLiteral("Standard"));
  standardBar_->setObjectName(QStringLiteral("ToolBarStandard"));
  objectsBar_ = addToolBar(QStringLiteral("Drawing tools"));
  objectsBar_->setObjectName(QStringLiteral("ToolBarObjects"));
  BuildObjectTools(objectsBar_);
  textBar_ = new TTextFormatToolBar(this);
  connect(textBar_, &TTextFormatToolBar::FontNameChosen, this, [this](int index) { SendToActive(dmFontName, index); });
  connect(textBar_, &TTextFormatToolBar::FontSizeChosen, this, [this](int index) { SendToActive(dmFontSize, index); });
  addToolBar(textBar_);
  addToolBarBreak();
  databaseBar_ = new TDatabaseToolBar(this);
  addToolBar(databaseBar_);
  arrangeBar_ = addToolBar(QStringLiteral("Arrange"));
  arrangeBar_->setObjectName(QStringLiteral("ToolBarArrange"));
  // The bars value is a bit mask, so one command can sit on both bars. Menu and bars share the
  // same QAction, so that enabling it once in ApplyCommandStates changes each place where it
  // appears.
  for (auto [action, c] : commandActions_) {
    if (c->bars & kBarStandard) standardBar_->addAction(action);
    if (c->bars & kBarArrange) arrangeBar_->addAction(action);
  }
  // Moving or docking a bar uncovers the workspace: the document repaints it and puts the
  // selection handles back.
  for (QToolBar* bar : ToolBars()) {
    connect(bar, &QToolBar::topLevelChanged, this, [this] {
      SendToActive(dmRepaint);
      SendToActive(dmRedrawHandles);
    });
  }
}

// Each tool is one checkable action shown both on the bar and in the Arrange menu. The exclusive
// group releases the previous tool when another is picked.
void TFormMain::BuildObjectTools(QToolBar* bar) {
  QMenu* menu = Menu(static_cast<int>(TMainMenu::Arrange));
  menu->addSeparator();
  toolGroup_ = new QActionGroup(this);
  toolGroup_->setExclusive(true);
  for (int tool = 0; tool < kToolCount; ++tool) {
    QAction* a = bar->addAction(QString::fromLatin1(kToolButtons[tool].caption));
    a->setObjectName(QString::fromLatin1(kToolButtons[tool].name));
    a->setCheckable(true);
    toolGroup_->addAction(a);
    menu->addAction(a);
    connect(a, &QAction::triggered, this, [this, tool] { ToolButtonClick(tool, MonotonicMs()); });
    toolActions_[static_cast<size_t>(tool)] = a;
  }
  // Select is the first tool. setChecked does not emit triggered, so ToolButtonClick is not called
  // while the window is still being built.
  toolActions_[0]->setChecked(true);
}

void TFormMain::BuildPrinterMenu(QMenu* printer) {
  QMenu* models = new QMenu(QStringLiteral("Printer &model"), printer);
  // Puts the models above the first command already in the menu. With an empty menu value(0) is
  // null, and Qt then appends the sub-menu instead.
  printer->insertMenu(printer->actions().value(0), models);
  models->setObjectName(QStringLiteral("mniPrinterModel"));
  modelGroup_ = new QActionGroup(this);
  for (int code : ModelMenuCodes()) {
    QAction* a = models->addAction(PrinterModelName(code), this, [this, code] {
      // The resolution the label is laid out for is noted first, so that the model's own one
      // converts the objects when it differs.
      SendToActive(dmResolutionNote);
      SendToActive(dmSetPrinterModel, code);
      SendToActive(dmResolutionCheck);
    });
    a->setCheckable(true);
    // The code stored here is how ModelAction and ApplyCommandStates find the entry again; the
    // text is for display only.
    a->setData(code);
    modelGroup_->addAction(a);
  }
  printer->addSeparator();
  for (const TMaintenanceItem& item : kMaintenanceItems) {
    QAction* a = printer->addAction(QString::fromLatin1(item.caption), this,
                                    [this, command = item.command] { RunMaintenanceCommand(command, &prompt_); });
    a->setObjectName(QLatin1String(item.name));
  }
}

void TFormMain::BuildViewToggles(QMenu* view) {
  // The bars' own check items; their texts follow the bars' captions.
  for (QToolBar* bar : ToolBars()) {
    // Qt keeps this action's check mark in step with the bar and shows or hides the bar by it, so
    // no handler is connected.
    QAction* toggle = bar->toggleViewAction();
    view->addAction(toggle);
  }
}

// The positions are part of the contract: SetToolBarCaptions derives message keys from them,
// "test1" for standardBar_ up to "test5" for arrangeBar_. Reordering the list would swap the
// captions. The pointers are set by BuildToolBars.
QList<QToolBar*> TFormMain::ToolBars() const { return {standardBar_, objectsBar_, textBar_, databaseBar_, arrangeBar_}; }

void TFormMain::SetToolBarCaptions() {
  const QList<QToolBar*> bars = ToolBars();
  for (int i = 0; i < bars.size(); ++i) {
    const QString key = QStringLiteral("test") + QString::number(i + 1);
    const QString caption = Msg(QStringLiteral("BarManagercaption"), key, bars[i]->windowTitle());
    bars[i]->setWindowTitle(caption);
    bars[i]->toggleViewAction()->setText(caption);
  }
}

// Looks through the table's commands first, then by object name among the window's descendants,
// which also finds actions outside the table such as "mniSelfTest". Returns null for an unknown
// name.
QAction* TFormMain::Action(const char* name) const {
  for (auto [action, c] : commandActions_)
    if (qstrcmp(c->name, name) == 0) return action;
  return findChild<QAction*>(QLatin1String(name));
}

QAction* TFormMain::ModelAction(int code) const {
  for (QAction* a : modelGroup_->actions())
    if (a->data().toInt() == code) return a;
  return nullptr;
}

// Brings menus and bars in line with the document's state. The per-command loop needs hasDocument_
// to be up to date before the call.
void TFormMain::ApplyCommandStates(const TCommandStates& states) {
  for (auto [action, c] : commandActions_) action->setEnabled(StateEnabled(c->state, hasDocument_, states));
  // The align and move sub-menus hold only commands on a selection.
  for (TMainMenu sub : {TMainMenu::Align, TMainMenu::Move})
    Menu(static_cast<int>(sub))->menuAction()->setEnabled(hasDocument_ && states.selectionCommands);
  // Setting the check mark emits no triggered signal, so showing the document's model does not
  // send dmSetPrinterModel back to it.
  for (QAction* a : modelGroup_->actions()) a->setChecked(a->data().toInt() == states.printerModel);
  modelGroup_->setEnabled(hasDocument_);
  textBar_->SetStates(states);
  databaseBar_->Refresh();
  // Stays last, so that the loops above cannot overwrite what the lock sets on the commands.
  ApplyPrintOnlyLock(*this);
}

void TFormMain::RebuildRecentList() {
  recentFiles_->Load();
  QMenu* file = Menu(static_cast<int>(TMainMenu::File));
  // Deleting an action also takes it out of the menu. This has to happen before the menu's actions
  // are read below, or the anchor would be an old entry.
  qDeleteAll(recentActions_);
  recentActions_.clear();
  const QStringList& files = recentFiles_->Files();
  // The entries follow their separator, above the one before Exit.
  const QList<QAction*> items = file->actions();
  // The anchor is the action right after the separator. Each label is inserted before this same
  // anchor, so files A, B and C appear in that order. At the end of the menu value() gives null,
  // which appends.
  QAction* anchor = items.value(items.indexOf(recentSeparator_) + 1);
  for (int i = 0; i < files.size(); ++i) {
    // The first file "shop.zkf" becomes "&1 shop.zkf", with 1 as its access key. The file name is
    // filled in last, so a "%1" inside it is not replaced.
    QAction* a = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(files[i]).fileName()), file);
    a->setObjectName(QStringLiteral("mniRecent%1").arg(i + 1));
    KeepUntranslated(a);  // it shows a file name
    a->setToolTip(files[i]);
    a->setStatusTip(files[i]);
    // The path is copied into the handler because files refers to the list's own storage, which
    // the next Load() may change.
    connect(a, &QAction::triggered, this, [this, path = files[i]] { OpenRecentLabel(path); });
    file->insertAction(anchor, a);
    recentActions_ << a;
  }
  recentSeparator_->setVisible(!files.isEmpty());
}

}  // namespace stikora
