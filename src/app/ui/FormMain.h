#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "base/UserPrompt.h"
#include "document/DocumentHost.h"

class QAction;
class QActionGroup;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace stikora {

class TChildForm;
class TDataSourceTree;
class TDatabaseToolBar;
class TLabelDocument;
class TRecentFileList;
struct TMainCommand;
class TTextFormatToolBar;

// Answers the core's questions with message boxes.
class TMessageBoxPrompt : public TUserPrompt {
 public:
  explicit TMessageBoxPrompt(QWidget* parent) : parent_(parent) {}
  Answer Ask(const QString& caption, const QString& text, Buttons buttons, Icon icon) override;
  std::optional<QString> AskSecret(const QString& caption, const QString& text) override;

 private:
  QWidget* parent_;
};

// The designer's main window: a frame around the open label documents, with the file and
// zoom commands, the object tools and the status bar. It sends every label command to the
// active document and shows what the document reports back.
class TFormMain : public QMainWindow, public TDocumentShell {
  Q_OBJECT

 public:
  // A second tool click within this time keeps the tool armed for several objects.
  static constexpr qint64 kToolDoubleClickMs = 299;
  static constexpr int kStatusPanels = 6;

  explicit TFormMain(QWidget* parent = nullptr);
  ~TFormMain() override;

  // Loads the settings file (language, defaults, overlap mode). False when it is not valid:
  // the user has been told and the program must close.
  bool StartUp();

  QMdiArea* MdiArea() const { return mdiArea_; }
  TUserPrompt& Prompt() { return prompt_; }
  // After the print-only password changed: the commands as the active document allows them,
  // then as the lock allows them.
  void CommandsFollowLock();
  // The active document window, or nullptr.
  TChildForm* ActiveChild() const;
  QList<TChildForm*> Children() const;

  // File, New: a new label from the program defaults.
  TChildForm* NewLabel();
  // Opens a label file in a new document window; a label already open is only activated.
  // Nothing when the file cannot be read as a label (the user has been told why).
  TChildForm* OpenLabel(const QString& path);
  // A new untitled label filled from a sample label file; the sample itself stays untouched.
  TChildForm* NewLabelFromSample(const QString& samplePath);
  // A click on an object tool button at the given time (milliseconds, monotonic).
  void ToolButtonClick(int tool, qint64 msecs);
  int CurrentTool() const { return currentTool_; }
  // "dan" after a single tool click, "shuang" after a double click.
  const QString& CreationMode() const { return creationMode_; }
  int OverlapMode() const { return overlapMode_; }
  void SetOverlapMode(int mode) { overlapMode_ = mode; }

  QAction* ToolAction(int tool) const { return toolActions_[static_cast<size_t>(tool)]; }
  // A menu or tool bar command by its object name, or nullptr.
  QAction* Action(const char* name) const;
  QAction* ZoomInAction() const { return Action("ToolButtonZoomIn"); }
  QAction* ZoomOutAction() const { return Action("ToolButtonZoomOu"); }
  QAction* FitAction() const { return Action("mniAtuoForm"); }
  QAction* ActualSizeAction() const { return Action("TBActSize"); }
  QAction* CloseAction() const { return Action("mniFileClose"); }
  QAction* SaveAction() const { return Action("mniFileSave"); }
  QAction* PrintAction() const { return Action("mniFilePrint"); }
  QAction* EditAction(const char* name) const { return Action(name); }
  QAction* PrinterSetupAction() const { return Action("mniFilePrinterSetup"); }
  TTextFormatToolBar* TextBar() const { return textBar_; }
  // The model menu's entry of a model code, or nullptr.
  QAction* ModelAction(int code) const;
  // The tool bars in the order of their captions ("BarManagercaption", "test1" … "test5").
  QList<QToolBar*> ToolBars() const;

  // Where document commands go; tests put a recorder in front of the document's handler.
  using TCommandSender = std::function<void(TLabelDocument& document, int message, int wParam, int lParam)>;
  void SetCommandSender(TCommandSender sender) { sender_ = std::move(sender); }
  // Sends a document message to the active document, if any.
  void SendToActive(int message, int wParam = 0, int lParam = 0);

  // The recent labels, most recent first, as the File menu shows them.
  TRecentFileList& RecentFiles() { return *recentFiles_; }
  // Rereads the recent list and rebuilds its menu entries (message 0x422).
  void RebuildRecentList();
  // Restores the window (or brings it to the front) and opens a label file handed over by
  // another process; only existing files with the extension ".zkf" are opened (message 0x466).
  void ActivateAndOpen(const QString& path);
  // Applies the interface language to the window again and resets the tool bar captions
  // (message 0x43b).
  void LanguageChanged();
  // The five tool bar captions from the language file (also on message 0x447).
  void SetToolBarCaptions();
  // The options dialog: start option, language, overlap mode; true when confirmed.
  bool ShowOptions();
  // After start-up: opens a label named on the command line (a ".zkf" file in any letter
  // case), else shows the start dialog when the settings ask for it. Any other argument
  // starts plainly.
  void OpenStartLabel(const QStringList& arguments);
  // The start dialog; false when it was cancelled.
  bool ShowStartDialog();
  // The tool bar layout file "ToolbarPostion.ini" in the configuration folder.
  static QString ToolBarLayoutPath();
  void SaveToolBarLayout() const;
  void RestoreToolBarLayout();

  // The database tool bar with the record navigator.
  TDatabaseToolBar* DatabaseBar() const { return databaseBar_; }
  QString StatusText(int panel) const;

  // TDocumentShell
  void SetCommandStates(const TCommandStates& states) override;
  bool PrintOnly() const override;
  void SetStatusText(int panel, const QString& text) override;
  bool MultipleCreation() const override { return creationMode_ == QLatin1String("shuang"); }
  void ToolReleased() override;
  QString InterfaceLanguage() const override;
  void DataTreeChanged() override;
  void ShowSelectionFont(const QString& faceName, int sizePoints, int style) override;
  QString FontBoxText() const override;
  QString FontSizeText() const override;
  void PageSetupCommand() override;
  void RememberLabelFile(const QString& path) override;

  TDataSourceTree* DataTree() const { return dataTree_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // FormMainMenus.cpp: menus and tool bars from the command table.
  void BuildActions();
  void BuildToolBars();
  void BuildObjectTools(QToolBar* bar);
  void BuildPrinterMenu(QMenu* printer);
  void BuildViewToggles(QMenu* view);
  QMenu* Menu(int kind) const { return menus_[static_cast<size_t>(kind)]; }
  void ApplyCommandStates(const TCommandStates& states);
  // ShellCommands.cpp: the commands the window carries out itself.
  void RunShellCommand(int command);
  void OpenWithDialog();
  // A recent-list entry or a start-dialog choice: missing files are reported and dropped.
  void OpenRecentLabel(const QString& path);

  // A new, not yet shown document window inside the frame.
  TChildForm* AddChildWindow();
  // A new, not yet shown document window with the file loaded; nullptr when it cannot be read.
  TChildForm* LoadIntoNewWindow(const QString& path);
  // The default name of the next new label.
  QString NextLabelName();
  void SubWindowActivated(QMdiSubWindow* window);
  void ActualSizeClick();
  void PressToolButton(int tool);
  void DocumentCommandsEnabled(bool enabled);

  QMdiArea* mdiArea_;
  TDataSourceTree* dataTree_;
  TMessageBoxPrompt prompt_;
  std::unique_ptr<TRecentFileList> recentFiles_;
  TCommandSender sender_;
  std::array<QMenu*, 10> menus_{};  // one per TMainMenu
  std::vector<std::pair<QAction*, const TMainCommand*>> commandActions_;
  QList<QAction*> recentActions_;
  QAction* recentSeparator_ = nullptr;
  std::array<QAction*, 9> toolActions_{};
  QActionGroup* toolGroup_ = nullptr;
  QActionGroup* modelGroup_ = nullptr;
  QToolBar* standardBar_ = nullptr;
  QToolBar* objectsBar_ = nullptr;
  QToolBar* arrangeBar_ = nullptr;
  TDatabaseToolBar* databaseBar_ = nullptr;
  TTextFormatToolBar* textBar_ = nullptr;
  std::array<QLabel*, kStatusPanels> panels_{};
  int currentTool_ = 0;
  qint64 lastToolClick_ = -1;
  QString creationMode_ = QStringLiteral("dan");
  int overlapMode_ = 1;
  int newLabelCounter_ = 1;
  int childCounter_ = 0;
  bool newLabelInProgress_ = false;
  bool hasDocument_ = false;
  bool shownOnce_ = false;
  bool settingsLoaded_ = false;  // only then is the file written back at shut-down
};

}  // namespace stikora
