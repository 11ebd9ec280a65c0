/*
 * Joins one label document to its window by implementing the view interface through which the
 * document resizes, repaints and asks for dialogs. The document sets scroll ranges and zoom, which
 * size the workspace and scale the rulers; scrolling and painting bring the rulers' offsets back
 * in step. Workspace events come in through the event filter and go to the editing object, while
 * viewport resizes lead to a refit. The document is made last in the constructor and freed first
 * in the destructor, and the workspace only borrows its objects in between.
 */
#include "document/ui/ChildForm.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "document/ui/NewObjectSteps.h"
#include "document/ui/PropertyDialogs.h"
#include "document/ui/ToolCursors.h"
#include "document/ui/WorkspaceEditing.h"
#include "objects/ObjectClasses.h"
#include "objects/ui/OARuler.h"
#include "objects/ui/OAWorkspace.h"
#include "objects/WorkspaceCanvas.h"

namespace stikora {
namespace {

// The caption in the corner takes both sizes, so the rulers begin exactly at the scroll box's
// edges.
constexpr int kHorRulerHeight = 16;
constexpr int kVerRulerWidth = 22;
const QColor kSurroundings(200, 200, 200);

}  // namespace

TChildForm::TChildForm(TDocumentShell* shell, TUserPrompt* prompt, QWidget* parent)
    : QWidget(parent),
      rulerHor_(new TOARuler(this)),
      rulerVer_(new TOARuler(this)),
      unitCaption_(new QLabel(QStringLiteral("mm"), this)),
      scrollBox_(new QScrollArea(this)),
      workspace_(new TOAWorkspace) {
  rulerHor_->setObjectName(QStringLiteral("OARulerHor"));
  rulerVer_->setObjectName(QStringLiteral("OARulerVer"));
  unitCaption_->setObjectName(QStringLiteral("LabelUnit"));
  scrollBox_->setObjectName(QStringLiteral("WorkSpaceback"));
  workspace_->setObjectName(QStringLiteral("OAWorkSpace"));

  for (TOARuler* ruler : {rulerHor_, rulerVer_}) {
    ruler->SetColor(Qt::white);
    ruler->SetBorderStyle(TOARuler::bsSingle);
    ruler->SetUnits(utMillimeters);
  }
  // One font object serves all three: setFont takes a copy, so each later pixel size leaves the
  // earlier widgets alone.
  QFont font = rulerHor_->font();
  font.setPixelSize(8);
  rulerHor_->setFont(font);
  rulerHor_->SetOrientation(roHorizontal);
  rulerHor_->setFixedHeight(kHorRulerHeight);
  font.setPixelSize(11);
  rulerVer_->setFont(font);
  rulerVer_->SetOrientation(roVertical);
  rulerVer_->setFixedWidth(kVerRulerWidth);
  unitCaption_->setFixedSize(kVerRulerWidth, kHorRulerHeight);
  unitCaption_->setAlignment(Qt::AlignCenter);
  font.setPixelSize(9);
  unitCaption_->setFont(font);

  // The rulers' zero lines up with the workspace's: no frame around the scroll box.
  scrollBox_->setFrameShape(QFrame::NoFrame);
  scrollBox_->setWidgetResizable(false);
  // Always shown: the scroll ranges exceed any window, and a scroll bar appearing would
  // change the client area that the fitted zoom depends on.
  scrollBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scrollBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The workspace was made without a parent; the scroll box takes ownership of it here.
  scrollBox_->setWidget(workspace_);
  workspace_->move(0, 0);
  // The keys belong to the label: the scroll box never takes the focus (its arrow keys would
  // scroll the view), and focusing the window focuses the workspace.
  scrollBox_->setFocusPolicy(Qt::NoFocus);
  setFocusProxy(workspace_);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  grid->addWidget(unitCaption_, 0, 0);
  grid->addWidget(rulerHor_, 0, 1);
  grid->addWidget(rulerVer_, 1, 0);
  grid->addWidget(scrollBox_, 1, 1);

  // The hook and the filters hold this window, and events can reach them before the document
  // exists, so eventFilter tests document_ first.
  workspace_->SetPaintHook([this](TWorkspaceCanvas& canvas) { PaintLabelArea(canvas); });
  workspace_->installEventFilter(this);
  scrollBox_->viewport()->installEventFilter(this);
  connect(scrollBox_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { SyncRulers(); });
  connect(scrollBox_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { SyncRulers(); });

  // Made after the widgets are laid out, because the document gets this window as its view and can
  // call back into it. The workspace then borrows the object list, and the editing object needs
  // document, workspace and rulers.
  document_ = std::make_unique<TLabelDocument>(shell, this, prompt);
  workspace_->SetObjects(&document_->Objects());
  editing_ = new TWorkspaceEditing(*document_, workspace_, rulerHor_, rulerVer_);
  SetRulerZoom(document_->ZoomFactor());
  resize(640, 480);
}

TChildForm::~TChildForm() {
  // The workspace must not paint objects the document is about to free.
  workspace_->SetObjects(nullptr);
  workspace_->SetPaintHook(nullptr);
  // Freed by hand while the child widgets still exist, since the base class deletes them only
  // later. From here on eventFilter finds no document and passes events on.
  document_.reset();
}

// ---- TDocumentView ---------------------------------------------------------------------------

QSize TChildForm::WorkspaceClientSize() const { return scrollBox_->viewport()->size(); }

void TChildForm::SetScrollRanges(int horizontal, int vertical) {
  ranges_ = QSize(horizontal, vertical);
  FitWorkspaceToViewport();
}

// Takes the larger size on each axis: ranges of 400 x 300 in a viewport of 640 x 200 give 640 x
// 300, so no part of the viewport is left uncovered.
void TChildForm::FitWorkspaceToViewport() { workspace_->resize(ranges_.expandedTo(scrollBox_->viewport()->size())); }

void TChildForm::SetRulerZoom(double factor) {
  rulerHor_->SetZoom(factor);
  rulerVer_->SetZoom(factor);
}

void TChildForm::RepaintWorkspace() { workspace_->update(); }

// One pixel more on each side: a 20 x 20 area at (10, 10) repaints 22 x 22 from (9, 9).
void TChildForm::InvalidateWorkspace(const QRect& rect) { workspace_->update(rect.adjusted(-1, -1, 1, 1)); }

void TChildForm::SetOverlapMode(int mode) { workspace_->SetOverlapMode(mode); }

void TChildForm::SetToolCursor(int tool) { workspace_->setCursor(ToolCursor(tool)); }

void TChildForm::CaptionChanged() {
  // Qt shows its modified mark at the "[*]" placeholder, and only while setWindowModified is on.
  setWindowTitle(document_->Caption() + QStringLiteral("[*]"));
  setWindowModified(document_->Modified());
}

QString TChildForm::ChooseSaveFileName(const QString& title, const QString& initialPath) {
  QString path = QFileDialog::getSaveFileName(this, title, initialPath, QStringLiteral("Stikora File (*.zkf)"));
  // A name without a suffix gets one, so "label" becomes "label.zkf" while "label.txt" stays. A
  // cancelled dialog returns an empty path, which must stay empty.
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".zkf");
  return path;
}

bool TChildForm::CompleteNewObject(int tool, TOAControl& object) {
  return RunNewObjectStep(tool, this, *document_, object);
}

bool TChildForm::EditObjectProperties(TOAControl& object) { return RunPropertyDialog(this, *document_, object); }

void TChildForm::FinishMouseDrag() {
  // The document can ask for this before the constructor has made the editing object.
  if (editing_) editing_->FinishDrag();
}

// ---- Painting ----------------------------------------------------------------------------------

void TChildForm::SyncRulers() {
  for (auto [ruler, offset] : {std::pair{rulerHor_, scrollBox_->horizontalScrollBar()->value()},
                               std::pair{rulerVer_, scrollBox_->verticalScrollBar()->value()}}) {
    // ScrollBy takes a difference: going from 30 to 50 scrolls by 20. Working from the ruler's own
    // offset makes repeated calls harmless, as happens when both a scroll and the paint after it
    // come here.
    if (offset == 0)
      ruler->ResetOffset();
    else
      ruler->ScrollBy(offset - ruler->Offset());
  }
}

void TChildForm::PaintLabelArea(TWorkspaceCanvas& canvas) {
  if (pendingFit_) {
    // Cleared before the timer is set, so further paints do not queue a second refit. With this
    // window as its context the timer does not fire once the window is gone.
    pendingFit_ = false;
    // Not from inside a paint: refitting resizes the workspace.
    QTimer::singleShot(0, this, [this] { document_->Refit(); });
  }
  SyncRulers();
  const TPagePixels& px = document_->PagePixels();
  const int p = document_->ZoomPercent();
  // Whole-number division drops the fraction: 333 pixels at 50 percent end at column 166. The
  // frame includes that column, which is why the white fill is one pixel wider and higher.
  const int right = px.LabelWidthPx * p / 100;  // the frame's last column and row
  const int bottom = px.LabelHeightPx * p / 100;
  QPainter& painter = canvas.Painter();
  painter.save();
  // Set explicitly so that the background does not depend on the mode the painter arrives with;
  // restore brings that mode back for what is drawn next.
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.fillRect(QRect(0, 0, right + 1, bottom + 1), Qt::white);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(0, 0, right, bottom));
  // Grey right of the label up to the scroll ranges, and below it as wide as the label.
  painter.fillRect(QRect(QPoint(right + 1, 0), QPoint(ranges_.width() - 1, ranges_.height() - 1)), kSurroundings);
  painter.fillRect(QRect(QPoint(0, bottom + 1), QPoint(right, ranges_.height() - 1)), kSurroundings);
  painter.restore();
}

// ---- Events --------------------------------------------------------------------------------------

void TChildForm::closeEvent(QCloseEvent* event) {
  // CloseQuery can refuse, and then the window stays open. The file is remembered only after it
  // agrees, and only when there is a label file and a shell to tell.
  if (!document_->CloseQuery()) {
    event->ignore();
    return;
  }
  if (document_->HasLabelFile() && document_->Shell()) document_->Shell()->RememberLabelFile(document_->FilePath());
  event->accept();
}

bool TChildForm::eventFilter(QObject* watched, QEvent* event) {
  if (!document_) return QWidget::eventFilter(watched, event);
  if (watched == scrollBox_->viewport() && event->type() == QEvent::Resize) {
    // The workspace is fitted to the new viewport even when no zoom fit follows. The event itself
    // still goes on to the base class.
    FitWorkspaceToViewport();
    document_->Refit();  // fits only while in fit mode
  } else if (watched == workspace_) {
    if (editing_ && editing_->HandleEvent(event)) return true;  // none yet while it is being made
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace stikora
