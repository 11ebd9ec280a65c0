#pragma once

#include <QWidget>
#include <memory>

#include "document/DocumentHost.h"
#include "document/LabelDocument.h"

class QLabel;
class QScrollArea;

namespace stikora {

class TOARuler;
class TOAWorkspace;
class TUserPrompt;
class TWorkspaceCanvas;
class TWorkspaceEditing;

// The window of one label document inside the main window: the horizontal ruler with the
// "mm" caption on top, the vertical ruler on the left and the scroll box with the workspace.
// It paints the label area, keeps the rulers in step with scrolling, refits on resize while in
// fit mode and hands the workspace's mouse and keys to the editing gestures.
class TChildForm : public QWidget, public TDocumentView {
  Q_OBJECT

 public:
  TChildForm(TDocumentShell* shell, TUserPrompt* prompt, QWidget* parent = nullptr);
  ~TChildForm() override;

  TLabelDocument& Document() { return *document_; }
  TOAWorkspace* Workspace() const { return workspace_; }
  TOARuler* RulerHor() const { return rulerHor_; }
  TOARuler* RulerVer() const { return rulerVer_; }
  QScrollArea* ScrollBox() const { return scrollBox_; }
  QSize ScrollRanges() const { return ranges_; }
  TWorkspaceEditing* Editing() const { return editing_; }

  // Asks for a refit at the next paint of the workspace (the main window sets it).
  void SetPendingFit(bool pending) { pendingFit_ = pending; }

  // TDocumentView
  QSize WorkspaceClientSize() const override;
  void SetScrollRanges(int horizontal, int vertical) override;
  void SetRulerZoom(double factor) override;
  void RepaintWorkspace() override;
  void InvalidateWorkspace(const QRect& rect) override;
  void SetOverlapMode(int mode) override;
  void SetToolCursor(int tool) override;
  void CaptionChanged() override;
  QString ChooseSaveFileName(const QString& title, const QString& initialPath) override;
  bool CompleteNewObject(int tool, TOAControl& object) override;
  bool EditObjectProperties(TOAControl& object) override;
  void FinishMouseDrag() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PaintLabelArea(TWorkspaceCanvas& canvas);
  void SyncRulers();
  void FitWorkspaceToViewport();

  TOARuler* rulerHor_;
  TOARuler* rulerVer_;
  QLabel* unitCaption_;
  QScrollArea* scrollBox_;
  TOAWorkspace* workspace_;
  std::unique_ptr<TLabelDocument> document_;
  TWorkspaceEditing* editing_ = nullptr;
  QSize ranges_;
  bool pendingFit_ = false;
};

}  // namespace stikora
