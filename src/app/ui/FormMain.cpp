/*
 * Holds the open label documents in an MDI frame and keeps the menus, bars, tree and status panels
 * around them in step with the active one. Commands go out through SendToActive to sender_, by
 * default PerformDocumentCommand; documents report back through the TDocumentShell overrides. A
 * change of window runs SubWindowActivated, which ties the bars and the tree to the new document.
 * New, sample and opened labels all start in AddChildWindow, which hands them the shared
 * currentTool_. The settings are written in closeEvent, once no document window is left.
 */
#include "app/ui/FormMain.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QDeadlineTimer>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "app/RecentFileList.h"
#include "app/ui/DocumentCommands.h"
#include "app/ui/MainCommandTable.h"
#include "app/ui/WindowListMenu.h"
#include "app/ui/WorkspaceFocus.h"
#include "base/Language.h"
#include "base/Messages.h"
#include "base/ui/CommandIcons.h"
#include "base/ui/MessageBoxes.h"
#include "base/ui/Translate.h"
#include "data/ui/DataSourceTree.h"
#include "document/DocumentMessages.h"
#include "document/PrinterModels.h"
#include "document/ProgramDefaults.h"
#include "document/SettingsFile.h"
#include "document/ui/ChildForm.h"
#include "document/ui/DatabaseToolBar.h"
#include "document/ui/TextFormatToolBar.h"
#include "app/PrintOnlyLock.h"
#include "app/ui/PrintOnlyCommands.h"
#include "labelfile/LabelFile.h"
#include "objects/ObjectClasses.h"
#include "printing/PrintContext.h"
#include "printing/ui/PrinterSetCommands.h"

namespace stikora {

std::optional<QString> TMessageBoxPrompt::AskSecret(const QString& caption, const QString& text) {
  return AskHiddenText(parent_, caption, text);
}

// The enum values are cast straight to array positions, so the rows must keep the order of the
// enums, and a new Buttons or Icon value needs its row here too.
TUserPrompt::Answer TMessageBoxPrompt::Ask(const QString& caption, const QString& text, Buttons buttons, Icon icon) {
  using B = QMessageBox::StandardButton;
  // Indexed by TUserPrompt::Buttons and TUserPrompt::Icon.
  static const QMessageBox::StandardButtons kButtons[] = {
      B::Ok,
      B::Ok | B::Cancel,
      B::Yes | B::No,
      B::Yes | B::No | B::Cancel,
      B::Retry | B::Cancel,
      B::Abort | B::Retry | B::Ignore,
  };
  static const QMessageBox::Icon kIcons[] = {QMessageBox::NoIcon, QMessageBox::Information, QMessageBox::Warning,
                                             QMessageBox::Critical, QMessageBox::Question};
  static const std::pair<B, Answer> kAnswers[] = {{B::Yes, Answer::Yes},     {B::No, Answer::No},
                                                  {B::Ok, Answer::Ok},       {B::Retry, Answer::Retry},
                                                  {B::Abort, Answer::Abort}, {B::Ignore, Answer::Ignore}};
  const B pressed =
      ShowMessageBox(parent_, kIcons[static_cast<int>(icon)], caption, text, kButtons[static_cast<int>(buttons)]);
  for (const auto& [button, answer] : kAnswers)
    if (pressed == button) return answer;
  return Answer::Cancel;  // Cancel, or the box closed with Escape
}

// BuildActions has to come before Menu() and DocumentCommandsEnabled are used: menus_ and textBar_
// are null until the menus and bars are built, and DocumentCommandsEnabled(false) calls into
// textBar_ at once.
TFormMain::TFormMain(QWidget* parent)
    : QMainWindow(parent),
      mdiArea_(new QMdiArea(this)),
      dataTree_(new TDataSourceTree(this)),
      prompt_(this),
      recentFiles_(std::make_unique<TRecentFileList>()),
      sender_([](TLabelDocument& doc, int message, int wParam, int lParam) {
        PerformDocumentCommand(doc, message, wParam, lParam);
      }) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Stikora"));
  mdiArea_->setObjectName(QStringLiteral("MdiArea"));
  setCentralWidget(mdiArea_);
  auto* dataDock = new QDockWidget(this);
  dataDock->setObjectName(QStringLiteral("PanelDataSource"));
  dataDock->setWidget(dataTree_);
  KeepUntranslated(dataTree_);  // its words come from the messages of the language file
  // The closable feature is left out, so the panel can be moved or floated but has no close
  // button.
  dataDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  addDockWidget(Qt::LeftDockWidgetArea, dataDock);
  // Turns a tree choice into the parameters PerformDocumentCommand expects: adding takes the
  // kind's position in wParam, while editing and deleting take the variable's index in wParam and
  // the position in lParam. The query choice leaves lParam 0, so the data source dialog does not
  // open on its result page.
  dataTree_->SetSend([this](TDataSourceTree::TMenuItem choice, int index, int position) {
    switch (choice) {
      case TDataSourceTree::miEditQuery: SendToActive(dmEditDataSource); break;
      case TDataSourceTree::miAdd: SendToActive(dmAddVariable, position); break;
      case TDataSourceTree::miProperties: SendToActive(dmEditVariable, index, position); break;
      case TDataSourceTree::miDelete: SendToActive(dmDeleteVariable, index, position); break;
    }
  });
  BuildActions();
  SetToolBarIcons(this);
  setIconSize(QSize(16, 16));  // small enough that the first row of bars fits 1024 pixels
  // Every window of the program, documents and dialogs too, carries the program's icon.
  QApplication::setWindowIcon(ProgramIcon());
  new TWindowListMenu(mdiArea_, Menu(static_cast<int>(TMainMenu::Window)));
  new TWorkspaceFocus(mdiArea_);
  statusBar()->setObjectName(QStringLiteral("StatusBar1"));
  for (int i = 0; i < kStatusPanels; ++i) {
    panels_[static_cast<size_t>(i)] = new QLabel(this);
    panels_[static_cast<size_t>(i)]->setMinimumWidth(i < 3 ? 140 : 80);
    statusBar()->addWidget(panels_[static_cast<size_t>(i)]);
  }
  connect(mdiArea_, &QMdiArea::subWindowActivated, this, &TFormMain::SubWindowActivated);
  // Paste follows what the clipboard holds, whoever put it there.
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
    if (TChildForm* child = ActiveChild()) child->Document().RefreshCommandStates();
  });
  DocumentCommandsEnabled(false);
  RebuildRecentList();
  if (!recentFiles_->Readable())
    prompt_.Tell(Msg(QStringLiteral("All"), QStringLiteral("tishi"), QStringLiteral("error")),
                 QStringLiteral("Read regedit error!"), TUserPrompt::Icon::Warning);
  resize(1024, 720);
}

TFormMain::~TFormMain() {
  // Documents report to this window while they close; close them while it is still whole.
  disconnect(mdiArea_, nullptr, this, nullptr);
  // Left to the base class destructor, the documents would go after prompt_ and recentFiles_,
  // which they can still reach through this window. subWindowList returns a copy, so deleting its
  // windows does not disturb the loop.
  for (QMdiSubWindow* w : mdiArea_->subWindowList()) delete w;
}

TChildForm* TFormMain::ActiveChild() const {
  QMdiSubWindow* w = mdiArea_->activeSubWindow();
  return w ? qobject_cast<TChildForm*>(w->widget()) : nullptr;
}

QList<TChildForm*> TFormMain::Children() const {
  QList<TChildForm*> children;
  for (QMdiSubWindow* w : mdiArea_->subWindowList())
    if (auto* child = qobject_cast<TChildForm*>(w->widget())) children << child;
  return children;
}

TChildForm* TFormMain::AddChildWindow() {
  auto* child = new TChildForm(this, &prompt_);
  child->setObjectName(QStringLiteral("ChildForm%1").arg(++childCounter_));
  child->Document().SetCurrentTool(currentTool_);
  // Counted before the new window joins, so the first one gets step 0 and sits in the top left
  // corner.
  const int before = static_cast<int>(mdiArea_->subWindowList().size());
  QMdiSubWindow* window = mdiArea_->addSubWindow(child);
  // Three quarters of the frame, each window a step below and right of the one before, and
  // always wholly inside the frame's visible area.
  const QSize area = mdiArea_->viewport()->size();
  QSize size(qMax(area.width() * 3 / 4, 400), qMax(area.height() * 3 / 4, 300));
  // The minimum of 400 by 300 can exceed a small frame: a visible area 360 wide first gives 400,
  // which is cut back to 360 here.
  if (mdiArea_->isVisible()) size = size.boundedTo(area);  // a hidden frame has no size yet
  window->resize(size);
  constexpr int kCascadeStep = 24;
  const int stepsAcross = qMax(1, (area.width() - size.width()) / kCascadeStep + 1);
  const int stepsDown = qMax(1, (area.height() - size.height()) / kCascadeStep + 1);
  // The tighter direction sets how many steps fit before the cascade starts over. An area of 1000
  // by 700 gives windows of 750 by 525, so 11 steps across and 8 down; the eighth window sits at
  // 168, 168 and the ninth is back at 0, 0. The qMax above keeps the divisor from reaching zero.
  const int step = before % qMin(stepsAcross, stepsDown);
  window->move(step * kCascadeStep, step * kCascadeStep);
  return child;
}

// LoadDocumentFile is given only the document, so the path must be set on it first. The caller
// shows the window after a successful load.
TChildForm* TFormMain::LoadIntoNewWindow(const QString& path) {
  TChildForm* child = AddChildWindow();
  child->Document().SetFilePath(path);
  if (LoadDocumentFile(child->Document())) return child;
  child->Document().SetModified(false);
  // The form's parent is the sub-window made by addSubWindow; deleting that takes the form with it
  // and leaves no empty frame behind.
  delete child->parentWidget();
  return nullptr;
}

// The counter is shared by new and sample labels and is not turned back when a label closes. A
// sample that fails to load uses up no number, because the name is asked for after loading.
QString TFormMain::NextLabelName() {
  return Msg(QStringLiteral("MainFormInside"), QStringLiteral("message2"), QStringLiteral("Label")) +
         QString::number(newLabelCounter_++);
}

TChildForm* TFormMain::NewLabel() {
  // Showing the sub-window can activate it, and SubWindowActivated passes this flag on to the
  // document's Activate. It therefore has to be set before show() and cleared afterwards, or later
  // activations would count as new labels too.
  newLabelInProgress_ = true;
  TPageSetup& page = ProgramDefaults().Page;
  // One zero among the four resets them all: paper of 1000 by 600 with a label width of 0 becomes
  // 800 everywhere. As page is a reference, the program defaults keep the new values.
  if (page.PaperWidth == 0 || page.PaperHeight == 0 || page.LabelWidth == 0 || page.LabelHeight == 0)
    page.PaperWidth = page.PaperHeight = page.LabelWidth = page.LabelHeight = 800;

  TChildForm* child = AddChildWindow();
  child->parentWidget()->show();
  child->Document().NewFromDefaults(NextLabelName());
  newLabelInProgress_ = false;
  return child;
}

TChildForm* TFormMain::NewLabelFromSample(const QString& samplePath) {
  newLabelInProgress_ = true;
  // Loaded under the sample's own path, so that a data file shipped beside it is found.
  TChildForm* child = LoadIntoNewWindow(QFileInfo(samplePath).absoluteFilePath());
  if (child) {
    TLabelDocument& doc = child->Document();
    // From here on the document no longer carries the sample's path but a default name, like any
    // new label.
    doc.SetUntitled(true);
    doc.SetFilePath(NextLabelName());
    doc.SetModified(false);
    child->parentWidget()->show();
  }
  newLabelInProgress_ = false;
  return child;
}

TChildForm* TFormMain::OpenLabel(const QString& path) {
  // Both sides are made absolute before comparing, so a relative path still finds the window that
  // already holds the file.
  const QString wanted = QFileInfo(path).absoluteFilePath();
  for (QMdiSubWindow* w : mdiArea_->subWindowList()) {
    auto* open = qobject_cast<TChildForm*>(w->widget());
    if (open && QFileInfo(open->Document().FilePath()).absoluteFilePath() == wanted) {
      mdiArea_->setActiveSubWindow(w);
      return open;
    }
  }
  TChildForm* child = LoadIntoNewWindow(wanted);
  if (!child) return nullptr;
  child->parentWidget()->show();
  RememberLabelFile(wanted);
  return child;
}

// Loads the stored list again before adding, so the entry joins what is stored now and not an
// older copy in memory.
void TFormMain::RememberLabelFile(const QString& path) {
  recentFiles_->Load();
  recentFiles_->Add(path);
  recentFiles_->Save();
  RebuildRecentList();
}

void TFormMain::SendToActive(int message, int wParam, int lParam) {
  if (TChildForm* child = ActiveChild()) sender_(child->Document(), message, wParam, lParam);
}

void TFormMain::ActualSizeClick() {
  // Stepping out and back in leaves fit mode, so a later resize keeps 100 %.
  SendToActive(dmActualSize);
  SendToActive(dmZoomOut);
  SendToActive(dmZoomIn);
}

void TFormMain::ToolButtonClick(int tool, qint64 msecs) {
  // The limit is inclusive: clicks at 1000 and 1299 ms make a double click, 1000 and 1300 two
  // single ones. The starting value of -1 makes the very first click single. MultipleCreation
  // reads the resulting mode.
  const bool doubleClick = lastToolClick_ >= 0 && msecs - lastToolClick_ <= kToolDoubleClickMs;
  lastToolClick_ = msecs;
  creationMode_ = doubleClick ? QStringLiteral("shuang") : QStringLiteral("dan");
  currentTool_ = tool;
  PressToolButton(tool);
  // Every open document gets the tool, not just the active one, so it stays the same when the user
  // changes windows.
  for (TChildForm* child : Children()) child->Document().SetCurrentTool(tool);
}

void TFormMain::PressToolButton(int tool) {
  if (QAction* a = ToolAction(tool)) a->setChecked(true);
}

// Leaves creationMode_ as it is; the next tool click sets it anew.
void TFormMain::ToolReleased() {
  currentTool_ = tlSelect;
  PressToolButton(tlSelect);
  for (TChildForm* child : Children()) child->Document().SetCurrentTool(tlSelect);
}

QString TFormMain::InterfaceLanguage() const { return LanguageBaseName(LanguageIndex()); }

void TFormMain::SetCommandStates(const TCommandStates& states) { ApplyCommandStates(states); }

bool TFormMain::PrintOnly() const { return PrintOnlyLock().PrintOnly(); }

// The lock goes on last, over whatever states the two steps before it have set.
void TFormMain::CommandsFollowLock() {
  DocumentCommandsEnabled(ActiveChild() != nullptr);
  if (TChildForm* child = ActiveChild()) child->Document().RefreshCommandStates();
  ApplyPrintOnlyLock(*this);
}

void TFormMain::ShowSelectionFont(const QString& faceName, int sizePoints, int style) {
  textBar_->ShowFont(faceName, sizePoints, style);
}

QString TFormMain::FontBoxText() const { return textBar_->FontBox()->currentText(); }

QString TFormMain::FontSizeText() const { return textBar_->SizeBox()->currentText(); }

void TFormMain::PageSetupCommand() { SendToActive(dmEditPageSetup); }

void TFormMain::SetStatusText(int panel, const QString& text) {
  if (panel >= 0 && panel < kStatusPanels) panels_[static_cast<size_t>(panel)]->setText(text);
}

QString TFormMain::StatusText(int panel) const {
  return panel >= 0 && panel < kStatusPanels ? panels_[static_cast<size_t>(panel)]->text() : QString();
}

void TFormMain::DocumentCommandsEnabled(bool enabled) {
  // Enabling starts from default states as well; the document's own follow when it reports them
  // through SetCommandStates.
  hasDocument_ = enabled;
  if (!enabled) textBar_->SetDocument(nullptr);
  ApplyCommandStates(TCommandStates());
}

// Qt also reports a null window when the whole program loses focus. The bars, panels and tree are
// therefore emptied only when no sub-window is left, and otherwise stay tied to their document.
void TFormMain::SubWindowActivated(QMdiSubWindow* window) {
  auto* child = window ? qobject_cast<TChildForm*>(window->widget()) : nullptr;
  if (!child) {
    // The last document closed (or focus left the documents): nothing to send commands to.
    if (mdiArea_->subWindowList().isEmpty()) {
      databaseBar_->SetDocument(nullptr);
      DocumentCommandsEnabled(false);
      for (QLabel* panel : panels_) panel->clear();
      dataTree_->Rebuild(nullptr);
    }
    return;
  }
  DocumentCommandsEnabled(true);
  // Both bars are tied to the document before Activate, so that anything it reports while
  // activating, such as the selection's font, meets bars that already belong to it.
  databaseBar_->SetDocument(&child->Document(), child);
  textBar_->SetDocument(&child->Document(), child);
  TranslateWindow(child);
  child->Document().Activate(overlapMode_, newLabelInProgress_);
  DataTreeChanged();
}

void TFormMain::DataTreeChanged() {
  TChildForm* child = ActiveChild();
  dataTree_->Rebuild(child ? &child->Document().Variables() : nullptr);
}

void TFormMain::showEvent(QShowEvent* event) {
  // Spontaneous events come from the window system, for example on restoring a minimised window.
  // The bar layout is restored on the first show alone, so later shows keep the user's changes;
  // the language and the lock are applied each time.
  if (!event->spontaneous() && !shownOnce_) {
    shownOnce_ = true;
    RestoreToolBarLayout();
  }
  LanguageChanged();
  PrintOnlyLock().Read();
  ApplyPrintOnlyLock(*this);
  QMainWindow::showEvent(event);
}

void TFormMain::closeEvent(QCloseEvent* event) {
  // Each label with a file joins the recent list as its window closes.
  mdiArea_->closeAllSubWindows();
  if (!mdiArea_->subWindowList().isEmpty()) {
    event->ignore();  // a document with unsaved changes stayed open
    return;
  }
  // A settings file that was not loaded is not overwritten. A failed write is reported but does
  // not keep the window open.
  if (settingsLoaded_) {
    ProgramSettingsHeader().OverlapMode = static_cast<std::uint8_t>(overlapMode_);
    if (!SaveSettingsFile()) {
      ShowMessageBox(this, QMessageBox::Warning, QStringLiteral("error"), QStringLiteral("Label.sys write error"));
      ShowMessageBox(this, QMessageBox::Warning, QString(), QStringLiteral("Save info error!"));
    }
  }
  SaveToolBarLayout();
  event->accept();
}

}  // namespace stikora
