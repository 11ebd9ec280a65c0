#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/VariableTables.h"
#include "database/StoredDataSource.h"
#include "document/DocumentHost.h"
#include "document/ObjectRegistry.h"
#include "document/Operation.h"
#include "document/PageSetup.h"
#include "document/PrinterSettingRecord.h"
#include "objects/ObjectList.h"

namespace stikora {

class TUserPrompt;
class TLabelDocument;
class TDocumentDataSource;

// How many of the selected objects are texts and barcodes, and how many of those draw with an
// outline font; the text formatting commands are enabled from these.
struct TSelectionCounts {
  int Texts = 0;
  int WindowTexts = 0;     // UsePrnFont 0
  int Barcodes = 0;
  int WindowBarcodes = 0;  // human-readable line shown in an outline font
};

// The objects under the last clicked point, so that clicks on the same point step through
// objects stacked over each other.
struct THitCycle {
  std::vector<int> Ids;
  int Index = -1;
  QPoint Point;
  bool Valid = false;
};

// An object that a rotation pushed past the label's left or top edge and that was clamped
// there; its unclamped position comes back when it is rotated again.
struct TRotationMemory {
  TOAControl* Object = nullptr;
  TPlacement Unclamped;
};

// Writes a document to a label file; false with a reason in *error when it could not.
// The writer may take into the document what the file holds that the document did not change
// (counters moved by prints elsewhere).
using TLabelFileWriter = std::function<bool(TLabelDocument& document, const QString& path, QString* error)>;

// One open label: its page and printer choice, its objects and selection, its zoom, and its
// life from new to close. Plain C++: the window around it (TDocumentView), the main window
// (TDocumentShell) and the user's answers (TUserPrompt) are injected.
class TLabelDocument {
 public:
  static constexpr int kMaxObjects = 200;

  // Any of the three may be null (headless use); the document then skips that side.
  TLabelDocument(TDocumentShell* shell, TDocumentView* view, TUserPrompt* prompt);
  ~TLabelDocument();
  TLabelDocument(const TLabelDocument&) = delete;
  TLabelDocument& operator=(const TLabelDocument&) = delete;

  // Distinct for every document of the process, so that what the main window keeps per
  // window is never inherited by a later document at the same address.
  std::uint64_t Serial() const { return serial_; }

  // A new blank label named `name`: page, printer and option block from the program
  // defaults, then fitted to the window.
  void NewFromDefaults(const QString& name);
  // The window became the active document. Unless a new label is being set up, its page and
  // printer model become the program defaults.
  void Activate(int overlapMode, bool newLabelInProgress);

  // The label file writer, installed by the program entries (the label file sits above the
  // document); saving fails with a message until one is set.
  static void SetFileWriter(TLabelFileWriter writer);

  // The view's overlap mode (0 transparent, 1 XOR), repainted.
  void SetOverlapMode(int mode);
  void Repaint();

  // Page and printer.
  const TPageSetup& PageSetup() const { return pageSetup_; }
  // Takes a new page record and recomputes the pixel copies.
  void SetPageSetup(const TPageSetup& page);
  const TPagePixels& PagePixels() const { return pagePixels_; }
  int OfflinePrint() const { return header_.OfflinePrint(); }
  void SetOfflinePrint(int v) { header_.SetOfflinePrint(v); }
  std::int32_t PrintPositionAdjust() const { return header_.PrintPositionAdjust(); }
  void SetPrintPositionAdjust(std::int32_t v) { header_.SetPrintPositionAdjust(v); }
  TDocumentShell* Shell() const { return shell_; }
  const THeaderBlock& HeaderBlock() const { return header_; }
  void SetHeaderBlock(const THeaderBlock& block) { header_ = block; }
  std::uint16_t BottomClearance() const { return bottomClearance_; }
  void SetBottomClearance(std::uint16_t v) { bottomClearance_ = v; }
  int PrinterModel() const { return printerModel_; }
  void SetPrinterModel(int code) { printerModel_ = static_cast<std::uint8_t>(code); }
  const TPrinterSetting& PrinterSetting() const { return printerSetting_; }
  void SetPrinterSetting(const TPrinterSetting& s) { printerSetting_ = s; }

  // Zoom.
  int ZoomPercent() const { return zoomPercent_; }
  double ZoomFactor() const { return zoomPercent_ / 100.0; }
  int FitMode() const { return fitMode_; }
  void SetFitMode(int v) { fitMode_ = v; }
  int FitZoom() const { return fitZoom_; }
  void SetFitZoom(int v) { fitZoom_ = v; }
  // Shows the label at p percent (held to 50..600): rulers, scroll ranges and every object.
  void SetZoom(int percent);
  // Fits the label into the window's client area and enters fit mode.
  void FitToWindow();
  // Fits again while in fit mode (window resize, new label).
  void Refit();
  void ZoomIn();
  void ZoomOut();
  void ActualSize();

  // File state.
  const QString& FilePath() const { return filePath_; }
  void SetFilePath(const QString& path);
  // The window caption: the file name without its extension.
  QString Caption() const;
  bool Untitled() const { return untitled_; }
  // The label lives in a file of its own (saved or opened, not a new label's default name).
  bool HasLabelFile() const;
  void SetUntitled(bool v) { untitled_ = v; }
  bool Modified() const { return modified_; }
  void SetModified(bool v);
  // The counters as the label file held them when this document last read or wrote it: a save
  // keeps what prints elsewhere moved since for every counter this document did not change.
  const std::vector<TCounterVar>& CountersInFile() const { return countersInFile_; }
  void SetCountersInFile(std::vector<TCounterVar> counters) { countersInFile_ = std::move(counters); }
  // Saves when modified, asking for a name when the label was never saved. False when the
  // user cancelled or writing failed (the document then stays modified).
  bool Save();
  // Saves under a name the user chooses. False when cancelled or failed.
  bool SaveAs();
  // Whether the window may close: asks Yes/No/Cancel when there are unsaved changes.
  bool CloseQuery();

  // Objects and selection.
  TObjectList& Objects() { return objects_; }
  const TObjectList& Objects() const { return objects_; }
  const std::vector<TOAControl*>& Selection() const { return selection_; }
  int SelectionCount() const { return static_cast<int>(selection_.size()); }
  // Hides the handles and empties the selection.
  void ClearSelection();
  void SelectOnly(TOAControl* object);
  void AddToSelection(TOAControl* object);
  bool IsSelected(const TOAControl* object) const;
  void RemoveFromSelection(TOAControl* object);
  // Selects every object and shows the handles (nothing when there are none).
  void SelectAll();
  TSelectionCounts SelectionCounts() const;
  // The object of that name, or nullptr.
  TOAControl* FindObject(const QString& name) const;

  // Selection handles, drawn by the selected object painted last.
  void ShowHandles();
  void HideHandles();
  bool HandlesShown() const { return handlePainter_ != nullptr; }
  // With one object selected: its position and size in the status bar, and its font in the
  // font boxes; with any other selection the selection's panels are emptied.
  void ShowSelectionInfo();
  // Status bar panels 4 and 5: the one selected object's position and kind with its size.
  QStringList SelectionStatusTexts() const;
  static constexpr int kSelectionPanel = 4;

  // Hit testing.
  TObjectRegistry& Registry() { return registry_; }
  const TObjectRegistry& Registry() const { return registry_; }
  // Catches up with objects put into or taken out of the object list directly.
  void SyncWithObjectList();
  // Recomputes the containment of objects that moved or changed size.
  void UpdateRegistry(const std::vector<TOAControl*>& objects);
  THitCycle& HitCycle() { return hitCycle_; }
  TRotationMemory& RotationMemory() { return rotationMemory_; }
  void ForgetRotation() { rotationMemory_ = TRotationMemory(); }

  // The undo manager.
  TOperation& UndoManager() { return undo_; }
  const TOperation& UndoManager() const { return undo_; }
  int CurrentTool() const { return currentTool_; }
  void SetCurrentTool(int tool);

  // Builds an object with the current tool from a drag between two workspace points. Returns
  // nullptr when nothing was created: the label is full, the tool's kind is not available,
  // the drag has no size or the user cancelled the kind's dialog.
  TOAControl* CreateObject(QPoint start, QPoint end);
  // Appends an object (creation, loading, paste, undo) and keeps inverse areas in front.
  TOAControl* AddObject(std::unique_ptr<TOAControl> object);
  // Takes an object out of the document; the selection is emptied.
  std::unique_ptr<TOAControl> RemoveObject(TOAControl* object);
  // Puts `object` in the place of `old` (same painting position, same selection membership)
  // and returns `old`.
  std::unique_ptr<TOAControl> ReplaceObject(TOAControl* old, std::unique_ptr<TOAControl> object);

  // The label's variable tables (dates, times, counters, formulas, database fields).
  TVariableTables& Variables() { return variables_; }
  const TVariableTables& Variables() const { return variables_; }
  // The data source as the label file stores it.
  const TStoredDataSource& StoredDataSource() const { return storedDataSource_; }
  void SetStoredDataSource(const TStoredDataSource& v) { storedDataSource_ = v; }
  // Objects in painting order, for the variable machinery.
  std::vector<TOAControl*> ObjectPointers() const;
  // The label's data source (connection, query, settings block); database fields read it.
  TDocumentDataSource& DataSource() { return *dataSource_; }
  const TDocumentDataSource& DataSource() const { return *dataSource_; }

  // The injected sides, for the document's commands kept in other files.
  TUserPrompt* Prompt() const { return prompt_; }
  TDocumentView* View() const { return view_; }

  // Main window feedback.
  TCommandStates CommandStates() const;
  void RefreshCommandStates();
  // Texts of status bar panels 0 to 3.
  QStringList StatusTexts() const;
  // All six panels; the command states refresh them too.
  void RefreshStatusBar();

 private:
  void InitDocument();
  void StepZoom(bool up);
  void BringInverseAreasToFront();
  void SetHandlePainter(TOAControl* painter);
  void InvalidateHandles();
  bool WriteTo(const QString& path);
  // Writes under `path` and takes it as the document's file; false for an empty path.
  bool SaveUnder(const QString& path);
  QString AskSaveName(const QString& title) const;

  TDocumentShell* shell_;
  TDocumentView* view_;
  TUserPrompt* prompt_;

  TPageSetup pageSetup_;
  TPagePixels pagePixels_;
  THeaderBlock header_;
  std::uint16_t bottomClearance_ = 0;
  std::uint8_t printerModel_ = 0;
  TPrinterSetting printerSetting_;
  int zoomPercent_ = 0;
  int fitMode_ = 0;
  int fitZoom_ = 0;
  QString filePath_;
  std::vector<TCounterVar> countersInFile_;
  bool untitled_ = false;
  bool modified_ = false;
  TObjectList objects_;
  std::vector<TOAControl*> selection_;
  TOAControl* handlePainter_ = nullptr;
  TObjectRegistry registry_;
  THitCycle hitCycle_;
  TRotationMemory rotationMemory_;
  TOperation undo_;
  int currentTool_ = 0;
  TVariableTables variables_;
  const std::uint64_t serial_;
  TStoredDataSource storedDataSource_;
  std::unique_ptr<TDocumentDataSource> dataSource_;
};

}  // namespace stikora
