#pragma once

#include <QMainWindow>
#include <array>

#include "base/UserPrompt.h"
#include "document/DocumentHost.h"

class QAction;
class QActionGroup;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace stikora {

class TChildForm;
class TDataSourceTree;
class TDatabaseToolBar;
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
  // The active document window, or nullptr.
  TChildForm* ActiveChild() const;
  QList<TChildForm*> Children() const;

  // A new blank label from the program defaults, without asking (File, New asks first: FileNew).
  TChildForm* NewLabel();
  // Opens a label file in a new document window; a label already open is only activated.
  // Nothing when the file cannot be read as a label (the user has been told why).
  TChildForm* OpenLabel(const QString& path);
  // A click on an object tool button at the given time (milliseconds, monotonic).
  void ToolButtonClick(int tool, qint64 msecs);
  int CurrentTool() const { return currentTool_; }
  // "dan" after a single tool click, "shuang" after a double click.
  const QString& CreationMode() const { return creationMode_; }
  int OverlapMode() const { return overlapMode_; }
  void SetOverlapMode(int mode) { overlapMode_ = mode; }

  QAction* ToolAction(int tool) const { return toolActions_[static_cast<size_t>(tool)]; }
  QAction* ZoomInAction() const { return zoomIn_; }
  QAction* ZoomOutAction() const { return zoomOut_; }
  QAction* FitAction() const { return fit_; }
  QAction* ActualSizeAction() const { return actualSize_; }
  QAction* CloseAction() const { return close_; }
  QAction* SaveAction() const { return save_; }
  QAction* PrintAction() const { return print_; }
  // The Edit menu: undo, redo, cut, copy, paste, delete, select all, rotate, align.
  QAction* EditAction(const char* name) const;
  TTextFormatToolBar* TextBar() const { return textBar_; }

  QAction* PrinterSetupAction() const { return printerSetup_; }
  QAction* PageSetupAction() const { return pageSetup_; }
  // The model menu's entry of a model code, or nullptr.
  QAction* ModelAction(int code) const;
  // The database tool bar with the record navigator.
  TDatabaseToolBar* DatabaseBar() const { return databaseBar_; }
  QString StatusText(int panel) const;

  // TDocumentShell
  void SetCommandStates(const TCommandStates& states) override;
  void SetStatusText(int panel, const QString& text) override;
  bool MultipleCreation() const override { return creationMode_ == QLatin1String("shuang"); }
  void ToolReleased() override;
  QString InterfaceLanguage() const override;
  void DataTreeChanged() override;
  void ShowSelectionFont(const QString& faceName, int sizePoints, int style) override;
  QString FontBoxText() const override;
  QString FontSizeText() const override;
  void PageSetupCommand() override;
  bool PrintOnly() const override;
  // After the print-only password changed: the commands as the active document allows them,
  // then as the lock allows them.
  void CommandsFollowLock();

  TDataSourceTree* DataTree() const { return dataTree_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildActions();
  void BuildEditMenu();

  void BuildPrinterMenu();
  // A new, not yet shown document window inside the frame.
  TChildForm* AddChildWindow();
  void SubWindowActivated(QMdiSubWindow* window);
  void SendToActive(int message, int wParam = 0, int lParam = 0);
  void ActualSizeClick();
  void PressToolButton(int tool);
  void DocumentCommandsEnabled(bool enabled);

  QMdiArea* mdiArea_;
  TDataSourceTree* dataTree_;
  TMessageBoxPrompt prompt_;
  std::array<QAction*, 9> toolActions_{};
  QActionGroup* toolGroup_ = nullptr;
  QAction* new_ = nullptr;
  QAction* close_ = nullptr;
  QAction* open_ = nullptr;
  QAction* save_ = nullptr;
  QAction* saveAs_ = nullptr;
  QAction* print_ = nullptr;
  QAction* exportToPrinter_ = nullptr;
  QAction* printerSetup_ = nullptr;
  QAction* pageSetup_ = nullptr;
  QActionGroup* modelGroup_ = nullptr;
  QAction* zoomIn_ = nullptr;
  QAction* zoomOut_ = nullptr;
  QAction* fit_ = nullptr;
  QAction* actualSize_ = nullptr;
  TDatabaseToolBar* databaseBar_ = nullptr;
  TTextFormatToolBar* textBar_ = nullptr;
  QMenu* editMenu_ = nullptr;
  std::array<QLabel*, kStatusPanels> panels_{};
  int currentTool_ = 0;
  qint64 lastToolClick_ = -1;
  QString creationMode_ = QStringLiteral("dan");
  int overlapMode_ = 1;
  int newLabelCounter_ = 1;
  int childCounter_ = 0;
  bool newLabelInProgress_ = false;
  bool settingsLoaded_ = false;  // only then is the file written back at shut-down
};

}  // namespace stikora
