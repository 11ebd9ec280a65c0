#include "app/ui/FormMain.h"

#include <QAction>
#include <QActionGroup>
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
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>

#include "app/ui/DocumentCommands.h"
#include "app/ui/NewLabelCommand.h"
#include "app/PrintOnlyLock.h"
#include "app/ui/PrintOnlyCommands.h"
#include "base/Language.h"
#include "base/Messages.h"
#include "base/ui/Translate.h"
#include "data/ui/DataSourceTree.h"
#include "document/DocumentMessages.h"
#include "document/PrinterModels.h"
#include "document/ProgramDefaults.h"
#include "document/SettingsFile.h"
#include "document/ui/ChildForm.h"
#include "document/ui/DatabaseToolBar.h"
#include "document/ui/TextFormatToolBar.h"
#include "labelfile/LabelFile.h"
#include "objects/ObjectClasses.h"
#include "printing/PrintContext.h"
#include "printing/ui/PrinterSetCommands.h"

namespace stikora {
namespace {

// The object tools in button order; the index is the tool number.
struct ToolButton {
  const char* name;
  const char* caption;
};
constexpr ToolButton kToolButtons[kToolCount] = {
    {"ToolButtonArrow", "Select"},    {"ToolButtonText", "Text"},       {"ToolButtonBarcode", "Barcode"},
    {"ToolButtonImage", "Image"},     {"ToolButtonLine", "Line"},       {"ToolButtonRect", "Rectangle"},
    {"ToolButtonEllipse", "Ellipse"}, {"ToolButtonHVLine", "H/V line"}, {"ToolButtonInverse", "Inverse area"},
};

// The Edit menu: name, caption, shortcut, message and its WParam.
struct TEditCommand {
  const char* name;
  const char* caption;
  QKeySequence::StandardKey key;
  const char* extraKey;
  int message;
  int wParam;
};
constexpr TEditCommand kEditCommands[] = {
    {"mniUndo", "&Undo", QKeySequence::Undo, nullptr, dmUndo, 0},
    {"mniRedo", "&Redo", QKeySequence::UnknownKey, "Ctrl+Y", dmRedo, 0},
    {nullptr, nullptr, QKeySequence::UnknownKey, nullptr, 0, 0},
    {"mniCut", "Cu&t", QKeySequence::Cut, nullptr, dmCutSelection, 0},
    {"mniCopy", "&Copy", QKeySequence::Copy, nullptr, dmCopySelection, 0},
    {"mniPaste", "&Paste", QKeySequence::Paste, nullptr, dmPasteClipboard, 0},
    {"mniDelete", "&Delete", QKeySequence::Delete, nullptr, dmDeleteSelection, 0},
    {"mniSelectAll", "Select &all", QKeySequence::SelectAll, nullptr, dmSelectAll, 0},
    {nullptr, nullptr, QKeySequence::UnknownKey, nullptr, 0, 0},
    {"mniRotateRight", "Rotate &right", QKeySequence::UnknownKey, "Ctrl+R", dmRotateSelection, 450},
    {"mniRotateLeft", "Rotate &left", QKeySequence::UnknownKey, "Ctrl+Shift+R", dmRotateSelection, 270},
};
// The Align submenu; the number is the align command.
constexpr std::pair<const char*, const char*> kAlignCommands[] = {
    {"ToolButtonAlignLeft", "Align &left"},        {"ToolButtonAlignCenter", "Centre &horizontally"},
    {"ToolButtonAlignRight", "Align &right"},      {"ToolButtonAlignTop", "Align &top"},
    {"ToolButtonAlignMiddle", "Centre &vertically"}, {"ToolButtonAlignBottom", "Align &bottom"},
    {"ToolButtonSpaceH", "Space evenly across"},   {"ToolButtonSpaceV", "Space evenly down"},
    {"ToolButtonLabelCenterH", "Centre on label across"}, {"ToolButtonLabelCenterV", "Centre on label down"},
};

qint64 MonotonicMs() {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  return clock.elapsed();
}

}  // namespace

std::optional<QString> TMessageBoxPrompt::AskSecret(const QString& caption, const QString& text) {
  bool ok = false;
  const QString secret = QInputDialog::getText(parent_, caption, text, QLineEdit::Password, QString(), &ok);
  if (!ok) return std::nullopt;
  return secret;
}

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
  QMessageBox box(kIcons[static_cast<int>(icon)], caption, text, kButtons[static_cast<int>(buttons)], parent_);
  const int pressed = box.exec();
  for (const auto& [button, answer] : kAnswers)
    if (pressed == button) return answer;
  return Answer::Cancel;  // Cancel, or the box closed with Escape
}

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent), mdiArea_(new QMdiArea(this)), dataTree_(new TDataSourceTree(this)), prompt_(this) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Stikora"));
  mdiArea_->setObjectName(QStringLiteral("MdiArea"));
  setCentralWidget(mdiArea_);
  auto* dataDock = new QDockWidget(this);
  dataDock->setObjectName(QStringLiteral("PanelDataSource"));
  dataDock->setWidget(dataTree_);
  dataDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  addDockWidget(Qt::LeftDockWidgetArea, dataDock);
  dataTree_->SetSend([this](TDataSourceTree::TMenuItem choice, int index, int position) {
    switch (choice) {
      case TDataSourceTree::miEditQuery: SendToActive(dmEditDataSource); break;
      case TDataSourceTree::miAdd: SendToActive(dmAddVariable, position); break;
      case TDataSourceTree::miProperties: SendToActive(dmEditVariable, index, position); break;
      case TDataSourceTree::miDelete: SendToActive(dmDeleteVariable, index, position); break;
    }
  });
  BuildActions();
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
  resize(1024, 720);
}

TFormMain::~TFormMain() {
  // Documents report to this window while they close; close them while it is still whole.
  disconnect(mdiArea_, nullptr, this, nullptr);
  for (QMdiSubWindow* w : mdiArea_->subWindowList()) delete w;
}

void TFormMain::BuildActions() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("mniFile"));
  new_ = file->addAction(QStringLiteral("&New"), this, [this] { FileNew(*this); });
  new_->setObjectName(QStringLiteral("mniFileNew"));
  new_->setShortcut(QKeySequence::New);
  open_ = file->addAction(QStringLiteral("&Open..."), this, [this] {
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Stikora File (*.zkf)"));
    if (!path.isEmpty()) OpenLabel(path);
  });
  open_->setObjectName(QStringLiteral("mniFileOpen"));
  open_->setShortcut(QKeySequence::Open);
  save_ = file->addAction(QStringLiteral("&Save"), this, [this] { SendToActive(dmSave); });
  save_->setObjectName(QStringLiteral("mniFileSave"));
  save_->setShortcut(QKeySequence::Save);
  saveAs_ = file->addAction(QStringLiteral("Save &as..."), this, [this] { SendToActive(dmSaveAs); });
  saveAs_->setObjectName(QStringLiteral("mniFileSaveAs"));
  print_ = file->addAction(QStringLiteral("&Print..."), this, [this] { SendToActive(dmPrint, 1); });
  print_->setObjectName(QStringLiteral("mniFilePrint"));
  print_->setShortcut(QKeySequence::Print);
  exportToPrinter_ = file->addAction(QStringLiteral("&Export to printer"), this, [this] {
    if (!ActiveChild()) return;
    PrintContext().SetExportToPrinter(true);
    SendToActive(dmPrintOnce, 1, 1);
  });
  exportToPrinter_->setObjectName(QStringLiteral("dxlargebtnFormat"));
  printerSetup_ = file->addAction(QStringLiteral("Printer &setup..."), this, [this] { SendToActive(dmPrinterSettings); });
  printerSetup_->setObjectName(QStringLiteral("mniFilePrinterSetup"));
  pageSetup_ = file->addAction(QStringLiteral("Pa&ge setup..."), this, [this] { SendToActive(dmEditPageSetup); });
  pageSetup_->setObjectName(QStringLiteral("ToolButtonPage"));
  file->addAction(QStringLiteral("Set Only Print Password"), this, [this] { SetPrintOnlyPassword(*this); })
      ->setObjectName(QStringLiteral("dxlargebtnPassword"));
  close_ = file->addAction(QStringLiteral("&Close"), this, [this] { mdiArea_->closeActiveSubWindow(); });
  close_->setObjectName(QStringLiteral("mniFileClose"));
  file->addSeparator();
  QAction* quit = file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
  quit->setObjectName(QStringLiteral("mniFileExit"));

  BuildEditMenu();

  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  view->setObjectName(QStringLiteral("mniView"));
  zoomIn_ = view->addAction(QStringLiteral("Zoom &in"), this, [this] { SendToActive(dmZoomIn); });
  zoomIn_->setObjectName(QStringLiteral("ToolButtonZoomIn"));
  zoomIn_->setShortcut(QKeySequence::ZoomIn);
  zoomOut_ = view->addAction(QStringLiteral("Zoom &out"), this, [this] { SendToActive(dmZoomOut); });
  zoomOut_->setObjectName(QStringLiteral("ToolButtonZoomOu"));
  zoomOut_->setShortcut(QKeySequence::ZoomOut);
  fit_ = view->addAction(QStringLiteral("&Fit to window"), this, [this] { SendToActive(dmFitToWindow); });
  fit_->setObjectName(QStringLiteral("mniAtuoForm"));
  actualSize_ = view->addAction(QStringLiteral("&Actual size"), this, [this] { ActualSizeClick(); });
  actualSize_->setObjectName(QStringLiteral("TBActSize"));

  BuildPrinterMenu();

  QToolBar* standard = addToolBar(QStringLiteral("Standard"));
  standard->setObjectName(QStringLiteral("ToolBarStandard"));
  for (QAction* a : {new_, open_, save_, print_, zoomIn_, zoomOut_, fit_, actualSize_}) standard->addAction(a);

  QToolBar* tools = addToolBar(QStringLiteral("Objects"));
  tools->setObjectName(QStringLiteral("ToolBarObjects"));
  toolGroup_ = new QActionGroup(this);
  toolGroup_->setExclusive(true);
  for (int tool = 0; tool < kToolCount; ++tool) {
    QAction* a = tools->addAction(QString::fromLatin1(kToolButtons[tool].caption));
    a->setObjectName(QString::fromLatin1(kToolButtons[tool].name));
    a->setCheckable(true);
    toolGroup_->addAction(a);
    connect(a, &QAction::triggered, this, [this, tool] { ToolButtonClick(tool, MonotonicMs()); });
    toolActions_[static_cast<size_t>(tool)] = a;
  }
  toolActions_[0]->setChecked(true);

  databaseBar_ = new TDatabaseToolBar(this);
  addToolBar(databaseBar_);
  textBar_ = new TTextFormatToolBar(this);
  addToolBar(textBar_);
}

void TFormMain::BuildEditMenu() {
  editMenu_ = menuBar()->addMenu(QStringLiteral("&Edit"));
  editMenu_->setObjectName(QStringLiteral("mniEdit"));
  for (const TEditCommand& c : kEditCommands) {
    if (!c.name) {
      editMenu_->addSeparator();
      continue;
    }
    QAction* a = editMenu_->addAction(QString::fromLatin1(c.caption), this,
                                      [this, m = c.message, w = c.wParam] { SendToActive(m, w); });
    a->setObjectName(QLatin1String(c.name));
    a->setShortcut(c.extraKey ? QKeySequence(QLatin1String(c.extraKey)) : QKeySequence(c.key));
  }
  QMenu* align = editMenu_->addMenu(QStringLiteral("&Align"));
  align->setObjectName(QStringLiteral("mniAlign"));
  for (int i = 0; i < int(std::size(kAlignCommands)); ++i) {
    QAction* a = align->addAction(QString::fromLatin1(kAlignCommands[i].second), this,
                                  [this, i] { SendToActive(dmAlignSelection, i); });
    a->setObjectName(QLatin1String(kAlignCommands[i].first));
  }
}

QAction* TFormMain::EditAction(const char* name) const {
  return editMenu_->findChild<QAction*>(QLatin1String(name));
}

void TFormMain::BuildPrinterMenu() {
  QMenu* printer = menuBar()->addMenu(QStringLiteral("P&rinter"));
  printer->setObjectName(QStringLiteral("mniPrinter"));
  QMenu* models = printer->addMenu(QStringLiteral("Printer &model"));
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
    a->setData(code);
    modelGroup_->addAction(a);
  }
  printer->addSeparator();
  struct TMaintenanceItem {
    const char* name;
    const char* caption;
    TMaintenanceCommand command;
  };
  static constexpr TMaintenanceItem kItems[] = {
      {"mniSelfTest", "Self test Page(&S)", TMaintenanceCommand::SelfTest},
      {"mniResetSettings", "Reset settings(&R)", TMaintenanceCommand::ResetSettings},
      {"mniCheckPaper", "Check paper(&C)", TMaintenanceCommand::CheckPaper},
  };
  for (const TMaintenanceItem& item : kItems) {
    QAction* a = printer->addAction(QString::fromLatin1(item.caption), this,
                                    [this, command = item.command] { RunMaintenanceCommand(command, &prompt_); });
    a->setObjectName(QLatin1String(item.name));
  }
}

QAction* TFormMain::ModelAction(int code) const {
  for (QAction* a : modelGroup_->actions())
    if (a->data().toInt() == code) return a;
  return nullptr;
}

bool TFormMain::StartUp() {
  if (LoadSettingsFile() == TSettingsLoad::Invalid) {
    QMessageBox::critical(this, QStringLiteral("Error"), QStringLiteral("Load .sys error,please install again"));
    return false;
  }
  overlapMode_ = ProgramSettingsHeader().OverlapMode;
  settingsLoaded_ = true;
  TranslateWindow(this);
  return true;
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
  QMdiSubWindow* window = mdiArea_->addSubWindow(child);
  window->resize(qMax(mdiArea_->width() * 3 / 4, 400), qMax(mdiArea_->height() * 3 / 4, 300));
  return child;
}

TChildForm* TFormMain::NewLabel() {
  newLabelInProgress_ = true;
  TPageSetup& page = ProgramDefaults().Page;
  if (page.PaperWidth == 0 || page.PaperHeight == 0 || page.LabelWidth == 0 || page.LabelHeight == 0)
    page.PaperWidth = page.PaperHeight = page.LabelWidth = page.LabelHeight = 800;

  TChildForm* child = AddChildWindow();
  child->parentWidget()->show();
  const QString name = Msg(QStringLiteral("MainFormInside"), QStringLiteral("message2"), QStringLiteral("Label")) +
                       QString::number(newLabelCounter_++);
  child->Document().NewFromDefaults(name);
  newLabelInProgress_ = false;
  return child;
}

TChildForm* TFormMain::OpenLabel(const QString& path) {
  const QString wanted = QFileInfo(path).absoluteFilePath();
  for (QMdiSubWindow* w : mdiArea_->subWindowList()) {
    auto* open = qobject_cast<TChildForm*>(w->widget());
    if (open && QFileInfo(open->Document().FilePath()).absoluteFilePath() == wanted) {
      mdiArea_->setActiveSubWindow(w);
      return open;
    }
  }
  TChildForm* child = AddChildWindow();
  QWidget* window = child->parentWidget();
  child->Document().SetFilePath(wanted);
  if (!LoadDocumentFile(child->Document())) {
    child->Document().SetModified(false);
    delete window;
    return nullptr;
  }
  window->show();
  return child;
}

void TFormMain::SendToActive(int message, int wParam, int lParam) {
  if (TChildForm* child = ActiveChild()) PerformDocumentCommand(child->Document(), message, wParam, lParam);
}

void TFormMain::ActualSizeClick() {
  // Stepping out and back in leaves fit mode, so a later resize keeps 100 %.
  SendToActive(dmActualSize);
  SendToActive(dmZoomOut);
  SendToActive(dmZoomIn);
}

void TFormMain::ToolButtonClick(int tool, qint64 msecs) {
  const bool doubleClick = lastToolClick_ >= 0 && msecs - lastToolClick_ <= kToolDoubleClickMs;
  lastToolClick_ = msecs;
  creationMode_ = doubleClick ? QStringLiteral("shuang") : QStringLiteral("dan");
  currentTool_ = tool;
  PressToolButton(tool);
  for (TChildForm* child : Children()) child->Document().SetCurrentTool(tool);
}

void TFormMain::PressToolButton(int tool) {
  if (QAction* a = ToolAction(tool)) a->setChecked(true);
}

void TFormMain::ToolReleased() {
  currentTool_ = tlSelect;
  PressToolButton(tlSelect);
  for (TChildForm* child : Children()) child->Document().SetCurrentTool(tlSelect);
}

QString TFormMain::InterfaceLanguage() const { return LanguageBaseName(LanguageIndex()); }

void TFormMain::SetCommandStates(const TCommandStates& states) {
  zoomIn_->setEnabled(states.zoomIn);
  zoomOut_->setEnabled(states.zoomOut);
  const std::pair<const char*, bool> edits[] = {
      {"mniUndo", states.undo},           {"mniRedo", states.redo},
      {"mniCut", states.selectionCommands}, {"mniCopy", states.selectionCommands},
      {"mniPaste", states.paste},         {"mniDelete", states.selectionCommands},
      {"mniSelectAll", states.selectAll}, {"mniRotateRight", states.rotate},
      {"mniRotateLeft", states.rotate},
  };
  for (auto [name, enabled] : edits) EditAction(name)->setEnabled(enabled);
  const auto alignActions = editMenu_->findChild<QMenu*>(QStringLiteral("mniAlign"))->actions();
  for (int i = 0; i < alignActions.size(); ++i)
    alignActions[i]->setEnabled(i < 6 ? states.alignEdges : i < 8 ? states.spaceEvenly : states.selectionCommands);
  textBar_->SetStates(states);
  for (QAction* a : modelGroup_->actions()) a->setChecked(a->data().toInt() == states.printerModel);
  databaseBar_->Refresh();
  ApplyPrintOnlyLock(*this);
}

void TFormMain::ShowSelectionFont(const QString& faceName, int sizePoints, int style) {
  textBar_->ShowFont(faceName, sizePoints, style);
}

QString TFormMain::FontBoxText() const { return textBar_->FontBox()->currentText(); }

QString TFormMain::FontSizeText() const { return textBar_->SizeBox()->currentText(); }

void TFormMain::PageSetupCommand() { SendToActive(dmEditPageSetup); }

bool TFormMain::PrintOnly() const { return PrintOnlyLock().PrintOnly(); }

void TFormMain::CommandsFollowLock() {
  DocumentCommandsEnabled(ActiveChild() != nullptr);
  if (TChildForm* child = ActiveChild()) child->Document().RefreshCommandStates();
  ApplyPrintOnlyLock(*this);
}

void TFormMain::SetStatusText(int panel, const QString& text) {
  if (panel >= 0 && panel < kStatusPanels) panels_[static_cast<size_t>(panel)]->setText(text);
}

QString TFormMain::StatusText(int panel) const {
  return panel >= 0 && panel < kStatusPanels ? panels_[static_cast<size_t>(panel)]->text() : QString();
}

void TFormMain::DocumentCommandsEnabled(bool enabled) {
  for (QAction* a : {close_, save_, saveAs_, print_, exportToPrinter_, printerSetup_, pageSetup_, zoomIn_, zoomOut_, fit_, actualSize_})
    a->setEnabled(enabled);
  if (!enabled) {
    SetCommandStates(TCommandStates());
    textBar_->SetDocument(nullptr);
  }
  modelGroup_->setEnabled(enabled);
  ApplyPrintOnlyLock(*this);
}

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
  TranslateWindow(this);
  PrintOnlyLock().Read();
  ApplyPrintOnlyLock(*this);
  QMainWindow::showEvent(event);
}

void TFormMain::closeEvent(QCloseEvent* event) {
  mdiArea_->closeAllSubWindows();
  if (!mdiArea_->subWindowList().isEmpty()) {
    event->ignore();  // a document with unsaved changes stayed open
    return;
  }
  if (settingsLoaded_) {
    ProgramSettingsHeader().OverlapMode = static_cast<std::uint8_t>(overlapMode_);
    if (!SaveSettingsFile()) {
      QMessageBox::warning(this, QStringLiteral("error"), QStringLiteral("Label.sys write error"));
      QMessageBox::warning(this, QString(), QStringLiteral("Save info error!"));
    }
  }
  event->accept();
}

}  // namespace stikora
