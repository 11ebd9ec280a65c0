#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace stikora {

class TOAControl;

// Which of the main window's commands the active document allows.
struct TCommandStates {
  bool alignEdges = false;         // align left, centre, right, top, middle, bottom: two or more selected
  bool spaceEvenly = false;        // three or more selected
  bool selectionCommands = false;  // centre on label, move, delete, cut, copy: one or more selected
  bool rotate = false;             // exactly one selected
  bool selectAll = false;          // the document has objects
  bool paste = false;              // the clipboard holds label objects
  bool undo = false;
  bool redo = false;
  bool zoomIn = false;   // below the largest zoom
  bool zoomOut = false;  // above the smallest zoom
  bool save = false;     // the document is modified
  bool dataSource = false;  // choose records, disconnect: the document has database fields
  int printerModel = 0;  // model whose menu entry is marked
  // The text formatting tool bar, from the kinds of the selected objects.
  bool fontName = false;        // the font box
  bool fontStyle = false;       // size box, bold, italic, underline
  bool reverseOutline = false;  // reverse and outline
  std::optional<bool> textAlignment;  // the four alignment buttons; nullopt leaves them as they are

  bool operator==(const TCommandStates&) const = default;
};

// What a document needs from the main window. The designer's main window implements it.
class TDocumentShell {
 public:
  virtual ~TDocumentShell() = default;
  virtual void SetCommandStates(const TCommandStates& states) = 0;
  // Status bar panel 0 (label size), 1 (printer model), 2 (port), 3 (zoom), 4 and 5 (selection).
  virtual void SetStatusText(int panel, const QString& text) = 0;
  // True while the tools stay armed after drawing an object (the tool was double-clicked).
  virtual bool MultipleCreation() const = 0;
  // A single-use tool has drawn its object: press the arrow tool again.
  virtual void ToolReleased() = 0;
  // Base name of the interface language file ("English", "Simplified", ...).
  virtual QString InterfaceLanguage() const = 0;
  // The document's variables changed: the data-source tree shows them again.
  virtual void DataTreeChanged() {}
  // The font boxes show the font of the one selected text or barcode.
  virtual void ShowSelectionFont(const QString& faceName, int sizePoints, int style) {
    (void)faceName, (void)sizePoints, (void)style;
  }
  // What the font name and font size boxes read.
  virtual QString FontBoxText() const { return {}; }
  virtual QString FontSizeText() const { return {}; }
  // A double click on the workspace with nothing selected: the page setup command.
  virtual void PageSetupCommand() {}
  // The station is locked to printing: the workspace takes no edits from mouse or keys.
  virtual bool PrintOnly() const { return false; }
  // A label file was written, or its window closed: it joins the recent labels.
  virtual void RememberLabelFile(const QString& path) { (void)path; }
};

// What a document needs from its window: the workspace, its scroll box and rulers, and the
// dialogs that belong to the window. The designer's child window implements it.
class TDocumentView {
 public:
  virtual ~TDocumentView() = default;
  // The client area of the scroll box around the workspace.
  virtual QSize WorkspaceClientSize() const = 0;
  virtual void SetScrollRanges(int horizontal, int vertical) = 0;
  virtual void SetRulerZoom(double factor) = 0;
  virtual void RepaintWorkspace() = 0;
  virtual void InvalidateWorkspace(const QRect& rect) = 0;
  virtual void SetOverlapMode(int mode) = 0;
  virtual void SetToolCursor(int tool) = 0;
  // The file name or the document's modified state changed.
  virtual void CaptionChanged() = 0;
  // Asks for the file to save to; empty when the user cancels.
  virtual QString ChooseSaveFileName(const QString& title, const QString& initialPath) = 0;
  // The interactive step of a new object of this tool (property dialog, picture choice);
  // false when the user cancelled it.
  virtual bool CompleteNewObject(int tool, TOAControl& object) = 0;
  // The property dialog of an object; false when it was cancelled or the kind has none.
  virtual bool EditObjectProperties(TOAControl& object) {
    (void)object;
    return false;
  }
  // Ends a mouse drag still in progress on the workspace as if the button were released.
  virtual void FinishMouseDrag() {}
};

}  // namespace stikora
