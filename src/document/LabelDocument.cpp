/*
 * Holds one label: its objects, selection, zoom, page and printer settings, undo state and file
 * state. Objects come in through CreateObject or AddObject and leave through RemoveObject or
 * ReplaceObject, which keep the object list, registry, selection, handle painter and rotation
 * memory in step; these hold plain pointers to objects owned by the list. Geometry changes make
 * the hit cycle invalid. Shell, view and prompt may each be null, and the document then works
 * without that feedback. After a change, RefreshCommandStates passes the new command states and
 * status texts to the shell.
 */
#include "document/LabelDocument.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <cmath>

#include "barcode/OABarCode.h"
#include "base/Messages.h"
#include "base/UserPrompt.h"
#include "database/DocumentDataSource.h"
#include "document/ClipboardFormat.h"
#include "document/HandleGeometry.h"
#include "document/ObjectGeometry.h"

#include "document/PortStatusText.h"
#include "document/PrinterModels.h"
#include "document/ProgramDefaults.h"
#include "document/TextFormatCommands.h"
#include "document/UndoCommands.h"
#include "document/Zoom.h"
#include "objects/OALineControl.h"
#include "objects/OAText.h"
#include "objects/ObjectClasses.h"
#include "objects/PictureStream.h"
#include "objects/Units.h"

namespace stikora {
namespace {

// Scroll ranges of a fresh document, before the first zoom.
constexpr int kInitialScrollWidth = 1300;
constexpr int kInitialScrollHeight = 2000;
// Scroll range per zoom percent: 40 × p pixels across, 150 × p down.
constexpr int kScrollWidthPer100 = 4000;
constexpr int kScrollHeightPer100 = 15000;

// One writer serves the documents of the whole program. It stays empty until SetFileWriter sets
// it, which WriteTo checks for.
TLabelFileWriter& FileWriter() {
  static TLabelFileWriter writer;
  return writer;
}

// Puts `arg` where the format has its "%s".
QString FormatWith(const QString& format, const QString& arg) {
  QString out = format;
  // Only the first marker is replaced; a translated text without one gets the argument at its end,
  // so the name is still shown.
  const qsizetype at = out.indexOf(QLatin1String("%s"));
  return at < 0 ? out + arg : out.replace(at, 2, arg);
}

bool ClipboardHoldsObjects() {
  // The clipboard exists only with a running QGuiApplication; without one, nothing can be pasted.
  if (!QGuiApplication::instance()) return false;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasFormat(QLatin1String(kLabelObjectsMimeType));
}

}  // namespace

TLabelDocument::TLabelDocument(TDocumentShell* shell, TDocumentView* view, TUserPrompt* prompt)
    : shell_(shell), view_(view), prompt_(prompt), serial_([] {
        // Serials start at 1 and count up with each document built, so a later document gets a
        // different one even at the same address.
        static std::uint64_t next = 0;
        return ++next;
      }()) {
  InitDocument();
}

TLabelDocument::~TLabelDocument() {
  // Fields points into dataSource_, so it is cleared before the source is destroyed.
  variables_.Fields = nullptr;
  dataSource_.reset();
  // Selection, painter and registry refer to objects by pointer and are emptied before
  // objects_.Clear() destroys those objects.
  selection_.clear();
  handlePainter_ = nullptr;
  registry_.Clear();
  // The handler captures this document; detached first, clearing the list asks for no repaint
  // through a half-destroyed document.
  objects_.SetInvalidateHandler(nullptr);
  objects_.Clear();
  TPictureStream::Release();
  // Copied objects may point into the picture stream of this run; they must not outlive it.
  if (ClipboardHoldsObjects() && !TPictureStream::Current()) QGuiApplication::clipboard()->clear();
}

void TLabelDocument::InitDocument() {
  // Balanced by the single Release in the destructor, so this must run once per document.
  TPictureStream::Acquire();
  dataSource_ = std::make_unique<TDocumentDataSource>();
  variables_.Fields = dataSource_.get();
  objects_.SetInvalidateHandler([this](const QRect& r) {
    if (view_) view_->InvalidateWorkspace(r);
  });
  if (view_) view_->SetScrollRanges(kInitialScrollWidth, kInitialScrollHeight);
  objects_.Clear();
  selection_.clear();
  registry_.Clear();
  zoomPercent_ = kInitialZoom;
}

void TLabelDocument::NewFromDefaults(const QString& name) {
  untitled_ = true;
  // The name is only a title here; untitled_ keeps HasLabelFile false and makes Save ask for a
  // path.
  filePath_ = name;
  if (view_) {
    view_->SetToolCursor(currentTool_);
    view_->CaptionChanged();
  }
  const TProgramDefaults& defaults = ProgramDefaults();
  header_ = defaults.Header;
  header_.SetOfflinePrint(defaults.OfflinePrint);
  // The page has to be set before Refit, which fits the zoom to the label's size.
  SetPageSetup(defaults.Page);
  printerModel_ = defaults.PrinterModel;
  printerSetting_ = defaults.Setting;
  fitMode_ = 1;
  Refit();
  // When no fitted zoom can be found, Refit changes nothing; this call still gives the rulers,
  // scroll ranges and objects a zoom.
  SetZoom(zoomPercent_);
  RefreshCommandStates();
  RefreshStatusBar();
}

void TLabelDocument::Activate(int overlapMode, bool newLabelInProgress) {
  if (view_) view_->SetToolCursor(currentTool_);
  // NewFromDefaults reads these two defaults, so the next new label takes after the label
  // activated last. While a new label is being made they are left alone.
  if (!newLabelInProgress) {
    ProgramDefaults().Page = pageSetup_;
    ProgramDefaults().PrinterModel = printerModel_;
  }
  SetOverlapMode(overlapMode);
  ShowSelectionInfo();
  RefreshCommandStates();
  RefreshStatusBar();
}

void TLabelDocument::SetOverlapMode(int mode) {
  if (!view_) return;
  view_->SetOverlapMode(mode);
  view_->RepaintWorkspace();
}

void TLabelDocument::Repaint() {
  if (view_) view_->RepaintWorkspace();
}

void TLabelDocument::SetFileWriter(TLabelFileWriter writer) { FileWriter() = std::move(writer); }

// The pixel sizes are derived from the page; set both here, or they drift apart.
void TLabelDocument::SetPageSetup(const TPageSetup& page) {
  pageSetup_ = page;
  pagePixels_ = TPagePixels::From(page);
}

// ---- Zoom -------------------------------------------------------------------------------

void TLabelDocument::SetZoom(int percent) {
  const int p = std::clamp(percent, kMinZoom, kMaxZoom);
  const double factor = p / 100.0;
  if (view_) {
    view_->SetRulerZoom(factor);
    view_->SetScrollRanges(static_cast<int>(RoundHalfEven(p * double(kScrollWidthPer100) / 100)),
                           static_cast<int>(RoundHalfEven(p * double(kScrollHeightPer100) / 100)));
  }
  // Each object keeps its own zoom factor, so a new one has to be handed to all of them.
  for (const auto& object : objects_.Objects()) object->SetZoom(factor);
  zoomPercent_ = p;
  // The hit cycle belongs to the old pixel positions.
  hitCycle_.Valid = false;
  // The handle list holds pixel positions and is built again, but only after the objects have
  // taken the new zoom.
  if (HandlesShown()) ShowHandles();
  if (view_) view_->RepaintWorkspace();
}

void TLabelDocument::FitToWindow() {
  const QSize client = view_ ? view_->WorkspaceClientSize() : QSize();
  const std::optional<int> z = FitZoomFor(pageSetup_.LabelWidth, pageSetup_.LabelHeight, client);
  // Without a usable fit, zoom and fit mode stay as they were.
  if (!z) return;
  // Keeps the value as calculated, while SetZoom clamps its own to the range kMinZoom to kMaxZoom.
  fitZoom_ = *z;
  SetZoom(*z);
  fitMode_ = 1;
  RefreshCommandStates();
  RefreshStatusBar();
}

void TLabelDocument::Refit() {
  if (fitMode_ == 1) FitToWindow();
}

void TLabelDocument::ZoomIn() { StepZoom(true); }

void TLabelDocument::ZoomOut() { StepZoom(false); }

void TLabelDocument::StepZoom(bool up) {
  if (up ? zoomPercent_ >= kMaxZoom : zoomPercent_ <= kMinZoom) return;
  // A fitted zoom usually lies between two steps. If the steps were 75 and 100 and the fit 80,
  // zooming in would first go to 75 and from there to 100, so the nearest step is not skipped.
  if (fitMode_ == 1) {
    // Leave the fitted zoom from the step on the near side of it.
    zoomPercent_ = up ? SnapZoomDown(zoomPercent_) : SnapZoomUp(zoomPercent_);
    fitMode_ = 0;
  }
  if (const auto next = up ? ZoomStepAbove(zoomPercent_) : ZoomStepBelow(zoomPercent_)) SetZoom(*next);
  RefreshCommandStates();
  RefreshStatusBar();
}

void TLabelDocument::ActualSize() {
  SetZoom(100);
  RefreshCommandStates();
  RefreshStatusBar();
}

// ---- File state ---------------------------------------------------------------------------

void TLabelDocument::SetFilePath(const QString& path) {
  filePath_ = path;
  if (view_) view_->CaptionChanged();
}

QString TLabelDocument::Caption() const {
  QString name = QFileInfo(filePath_).fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // Only an extension of three characters is dropped: in "a.lab" the dot is at 1 and the size 5,
  // so 1 = 5 - 4. "label.json" keeps its ending.
  if (dot >= 0 && dot == name.size() - 4) name.truncate(dot);
  return name;
}

void TLabelDocument::SetModified(bool v) {
  // The caption is refreshed only when the state really flips, so commands may set the flag
  // freely.
  if (v == modified_) return;
  modified_ = v;
  if (view_) view_->CaptionChanged();
}

bool TLabelDocument::WriteTo(const QString& path) {
  QString error;
  const TLabelFileWriter& writer = FileWriter();
  if (writer && writer(*this, path, &error)) return true;
  if (!writer) error = QStringLiteral("Saving label files is not available in this build.");
  // The result is false with or without a prompt. If the writer gave no reason, the message shows
  // just the path.
  if (prompt_)
    prompt_->Tell(Msg(QStringLiteral("All"), QStringLiteral("tishi"), QStringLiteral("error")),
                  error.isEmpty() ? path : path + QLatin1Char('\n') + error, TUserPrompt::Icon::Error);
  return false;
}

// Without a view the name is empty, which SaveUnder takes as not saved.
QString TLabelDocument::AskSaveName(const QString& title) const {
  return view_ ? view_->ChooseSaveFileName(title, filePath_) : QString();
}

// The name of a new label is not a path, and a relative path does not count either.
bool TLabelDocument::HasLabelFile() const { return !untitled_ && QFileInfo(filePath_).isAbsolute(); }

// Common part of Save and SaveAs. Path, modified flag and the shell's file memory change only
// after the write has succeeded, so a failure leaves the label's state as it was.
bool TLabelDocument::SaveUnder(const QString& path) {
  if (path.isEmpty() || !WriteTo(path)) return false;
  SetFilePath(path);
  SetModified(false);
  RefreshCommandStates();
  if (shell_) shell_->RememberLabelFile(QFileInfo(path).absoluteFilePath());
  return true;
}

bool TLabelDocument::Save() {
  // An unchanged label counts as saved without a write, even when it is untitled.
  if (!modified_) return true;
  if (!SaveUnder(untitled_ ? AskSaveName(Msg(QStringLiteral("ChildFormInside"),
                                             QStringLiteral("SaveLabelFileDialogTitle1"), QStringLiteral("save")))
                           : filePath_))
    return false;
  // Reached only after a successful write; after a failed one the label stays untitled and the
  // next Save asks for a name again.
  untitled_ = false;
  return true;
}

bool TLabelDocument::SaveAs() {
  return SaveUnder(AskSaveName(
      Msg(QStringLiteral("ChildFormInside"), QStringLiteral("SaveLabelFileDialogTitle2"), QStringLiteral("Save as"))));
}

// Tells whether the label may be closed, asking first when there are unsaved changes.
bool TLabelDocument::CloseQuery() {
  if (!modified_) return true;
  if (!prompt_) return false;  // nobody to ask: never drop changes silently
  const QString what = Msg(QStringLiteral("All"), QStringLiteral("wenjian"), QStringLiteral("file")) +
                       QStringLiteral("\"%1\"").arg(QFileInfo(filePath_).fileName());
  const QString text = FormatWith(
      Msg(QStringLiteral("ChildFormInside"), QStringLiteral("message10"), QStringLiteral("Save changes to %s?")), what);
  switch (prompt_->Ask(Msg(QStringLiteral("All"), QStringLiteral("tishi"), QStringLiteral("error")), text,
                       TUserPrompt::Buttons::YesNoCancel, TUserPrompt::Icon::Question)) {
    case TUserPrompt::Answer::Yes:
      // The label closes only if saving worked; a failed write or an empty file name keeps it
      // open.
      return Save();
    case TUserPrompt::Answer::No:
      // The changes are given up, so a second query does not ask again.
      SetModified(false);
      return true;
    default:
      return false;
  }
}

// ---- Objects and selection ------------------------------------------------------------------

void TLabelDocument::ClearSelection() {
  // Must come before the clear: InvalidateHandles walks the selection to find the areas to
  // repaint, and an empty one would leave the old squares on screen.
  HideHandles();
  selection_.clear();
}

void TLabelDocument::SelectOnly(TOAControl* object) {
  ClearSelection();
  AddToSelection(object);
}

// Null, repeated and unlisted objects are ignored, so the selection holds each object once and
// only objects of this label. The handles are not drawn here; callers use ShowHandles when they
// are done.
void TLabelDocument::AddToSelection(TOAControl* object) {
  if (object && !IsSelected(object) && objects_.IndexOf(object) >= 0) selection_.push_back(object);
}

bool TLabelDocument::IsSelected(const TOAControl* object) const {
  return std::find(selection_.begin(), selection_.end(), object) != selection_.end();
}

void TLabelDocument::RemoveFromSelection(TOAControl* object) {
  if (!IsSelected(object)) return;
  // Hidden while the object is still selected, so that its area is repainted too. Handles for the
  // remaining objects need a new ShowHandles.
  HideHandles();
  std::erase(selection_, object);
}

void TLabelDocument::SelectAll() {
  if (objects_.Count() == 0) return;
  HideHandles();
  // The selection takes the order of the object list, so its first entry is the object painted
  // first among the ordinary ones.
  selection_ = ObjectPointers();
  ShowHandles();
  ShowSelectionInfo();
  RefreshCommandStates();
}

TSelectionCounts TLabelDocument::SelectionCounts() const {
  TSelectionCounts c;
  for (const TOAControl* o : selection_) {
    if (const auto* text = dynamic_cast<const TOAText*>(o)) {
      ++c.Texts;
      if (text->UsePrnFont() == 0) ++c.WindowTexts;
    } else if (const auto* barcode = dynamic_cast<const TOABarCode*>(o)) {
      ++c.Barcodes;
      // Counts a barcode only if its text is shown, uses no printer font and is not set by
      // LabelWithPrn.
      if (barcode->ShowText() && barcode->UsePrnFont() == 0 && !barcode->LabelWithPrn()) ++c.WindowBarcodes;
    }
  }
  return c;
}

TOAControl* TLabelDocument::FindObject(const QString& name) const { return objects_.FindComponent(name); }

void TLabelDocument::InvalidateHandles() {
  if (!view_) return;
  for (const TOAControl* o : selection_) view_->InvalidateWorkspace(HandleArea(*o));
}

void TLabelDocument::SetHandlePainter(TOAControl* painter) {
  // The old painter may have left the list meanwhile. IndexOf only looks the pointer up, and the
  // object is touched only if it is still there.
  if (handlePainter_ && handlePainter_ != painter && objects_.IndexOf(handlePainter_) >= 0)
    handlePainter_->SetBackgroundPaint(0);
  handlePainter_ = painter;
}

void TLabelDocument::ShowHandles() {
  if (selection_.empty()) {
    HideHandles();
    return;
  }
  // The selected object painted last draws the handles, so that they lie on top. Inverse areas
  // are always painted last, so they come first when one is selected.
  TOAControl* painter = nullptr;
  // Starting at -1 lets index 0 win as well. For selected objects at 0, 4 and 2, the one at 4
  // becomes the painter. At least one selected object must be in the list, or painter would stay
  // null.
  int best = -1;
  for (TOAControl* o : selection_) {
    const int at = objects_.IndexOf(o);
    if (at > best) best = at, painter = o;
  }
  InvalidateHandles();
  SetHandlePainter(painter);
  painter->SetSizeHandleSize(kHandleSize);
  // The one painter draws the handles of the whole selection, so it gets the count and the list
  // for all objects.
  painter->SetSelctObjNum(SelectionCount());
  painter->SetSizeHandlePos(HandleListOf(selection_));
  painter->SetBackgroundPaint(1);
  InvalidateHandles();
}

void TLabelDocument::HideHandles() {
  // Without a painter no handles are drawn, so repeated calls cost nothing. The selection itself
  // is kept.
  if (!handlePainter_) return;
  InvalidateHandles();
  SetHandlePainter(nullptr);
}

QStringList TLabelDocument::SelectionStatusTexts() const {
  // Two empty texts, not an empty list, so that the texts of an earlier selection are wiped from
  // the status bar.
  if (selection_.size() != 1) return {QString(), QString()};
  const TOAControl& o = *selection_.front();
  if (const auto* line = dynamic_cast<const TOALineControl*>(&o)) {
    // The length is measured along the line: offsets of 30 and 40 give 50.
    const double length = std::hypot(line->AbsEndX() - line->AbsStartX(), line->AbsEndY() - line->AbsStartY());
    return ObjectStatusTexts(o, {line->AbsStartX(), line->AbsStartY()}, {length});
  }
  // A zoom of 0 or less is replaced by 1.0 before pixels are converted.
  const double zoom = o.Zoom() > 0 ? o.Zoom() : 1.0;
  return ObjectStatusTexts(o, {PixelsToMm(zoom, o.Left()), PixelsToMm(zoom, o.Top())},
                           {PixelsToMm(zoom, o.Width()), PixelsToMm(zoom, o.Height())});
}

void TLabelDocument::ShowSelectionInfo() {
  if (!shell_) return;
  const QStringList status = SelectionStatusTexts();
  for (int i = 0; i < status.size(); ++i) shell_->SetStatusText(kSelectionPanel + i, status[i]);
  // With none or several selected, the shell's font display keeps what it showed last.
  if (selection_.size() != 1) return;
  const TOAControl& o = *selection_.front();
  if (const auto* text = dynamic_cast<const TOAText*>(&o))
    shell_->ShowSelectionFont(text->UsePrnFont() == 1 ? QStringLiteral("Font%1").arg(text->PrnFontIdx())
                                                      : text->TextFont().FaceName,
                              text->FontSizePt(), text->TextFont().Style);
  else if (const auto* barcode = dynamic_cast<const TOABarCode*>(&o))
    shell_->ShowSelectionFont(barcode->TextFont().FaceName, barcode->TextFont().Size, barcode->TextFont().Style);
}

void TLabelDocument::UpdateRegistry(const std::vector<TOAControl*>& objects) {
  for (const TOAControl* o : objects) registry_.Update(o);
  // Moved or resized objects may no longer lie under the point the cycle was built for.
  hitCycle_.Valid = false;
}

void TLabelDocument::SetCurrentTool(int tool) {
  // A tool number out of range falls back to the selection tool.
  currentTool_ = (tool >= tlSelect && tool < kToolCount) ? tool : tlSelect;
  if (view_) view_->SetToolCursor(currentTool_);
}

TOAControl* TLabelDocument::CreateObject(QPoint start, QPoint end) {
  // Checked before anything changes, so at the limit even the selection survives.
  if (static_cast<int>(objects_.Count()) >= kMaxObjects) return nullptr;
  // The selection is dropped before the tool is looked up, so it is gone even when no object comes
  // out.
  ClearSelection();
  const int tool = currentTool_;
  const TObjectClass* cls = TObjectClasses::ForKind(tool);
  if (!cls || !cls->place) return nullptr;

  TCreateRequest request;
  request.tool = tool;
  request.start = start;
  request.end = end;
  request.zoom = ZoomFactor();
  request.printerDpi = printerSetting_.Dpi();
  if (shell_) request.text = TextDefaultsForLanguage(shell_->InterfaceLanguage());
  // Without a view there is nobody to ask, and the object is accepted as it was placed.
  request.completeInUi = [this, tool](TOAControl& o) { return !view_ || view_->CompleteNewObject(tool, o); };

  std::unique_ptr<TOAControl> object = cls->construct(&objects_);
  // Until AddObject the new object belongs to this function alone; if placing fails it is
  // destroyed on return and the tool stays chosen.
  if (!object || !cls->place(*object, request)) return nullptr;

  // One object per click on the tool, unless the shell has multiple creation switched on.
  if (!shell_ || !shell_->MultipleCreation()) {
    currentTool_ = tlSelect;
    if (shell_) shell_->ToolReleased();
  }
  if (view_) view_->SetToolCursor(currentTool_);
  TOAControl* created = AddObject(std::move(object));
  // Unlike deleting or moving, creating is recorded after the change, because the step needs the
  // object as it stands in the list.
  RecordAction(*this, opCreated, {created}, false);
  SelectOnly(created);
  ShowHandles();
  ShowSelectionInfo();
  SetModified(true);
  RefreshCommandStates();
  return created;
}

// Brings registry, selection, painter and rotation memory back in line after the object list was
// changed without AddObject or RemoveObject.
void TLabelDocument::SyncWithObjectList() {
  if (registry_.Records().size() == objects_.Count()) return;
  // Objects were taken out of or put into the list directly: forget what is gone, register what
  // is new.
  std::vector<const TOAControl*> gone;
  // Collected first, because unregistering changes the records this loop walks over.
  for (const LabObjRec& r : registry_.Records())
    if (objects_.IndexOf(r.Object) < 0) gone.push_back(r.Object);
  for (const TOAControl* o : gone) registry_.Unregister(o);
  // Lost objects are found by looking up their pointers, without reading through them.
  std::erase_if(selection_, [this](const TOAControl* o) { return objects_.IndexOf(o) < 0; });
  if (handlePainter_ && objects_.IndexOf(handlePainter_) < 0) handlePainter_ = nullptr;
  if (rotationMemory_.Object && objects_.IndexOf(rotationMemory_.Object) < 0) ForgetRotation();
  for (const auto& o : objects_.Objects()) registry_.Register(o.get());
  hitCycle_.Valid = false;
}

TOAControl* TLabelDocument::AddObject(std::unique_ptr<TOAControl> object) {
  if (!object) return nullptr;
  // Must run before the Add: with 3 records but only 2 objects left, adding first would make both
  // 3 and hide the difference.
  SyncWithObjectList();
  TOAControl* added = objects_.Add(std::move(object));
  registry_.Register(added);
  hitCycle_.Valid = false;
  // The new object was appended, so inverse areas have to move behind it again to be painted last.
  BringInverseAreasToFront();
  return added;
}

// Takes the object out of the label and hands its ownership to the caller; a caller that ignores
// the result destroys it. Null when the object is not in the list.
std::unique_ptr<TOAControl> TLabelDocument::RemoveObject(TOAControl* object) {
  SyncWithObjectList();
  if (objects_.IndexOf(object) < 0) return nullptr;
  // Clears the whole selection, not just this object, while the object is still alive for the
  // repaint of its handles.
  ClearSelection();
  registry_.Unregister(object);
  hitCycle_.Valid = false;
  if (rotationMemory_.Object == object) ForgetRotation();
  return objects_.Take(object);
}

std::unique_ptr<TOAControl> TLabelDocument::ReplaceObject(TOAControl* old, std::unique_ptr<TOAControl> object) {
  const int at = objects_.IndexOf(old);
  if (at < 0 || !object) return nullptr;
  const bool painter = handlePainter_ == old;
  // Done while the selection still names the old object, whose handle area needs the repaint.
  if (painter) HideHandles();
  // The new object goes in at the old one's index, which keeps the painting order: A, B, C becomes
  // A, N, B, C and, once B is taken, A, N, C.
  TOAControl* added = objects_.Insert(static_cast<size_t>(at), std::move(object));
  std::replace(selection_.begin(), selection_.end(), old, added);
  registry_.Replace(old, added);
  hitCycle_.Valid = false;
  if (rotationMemory_.Object == old) ForgetRotation();
  // Taken out last, when selection, registry and rotation memory no longer refer to it; the caller
  // becomes its owner.
  std::unique_ptr<TOAControl> taken = objects_.Take(old);
  if (painter) ShowHandles();
  return taken;
}

void TLabelDocument::BringInverseAreasToFront() {
  // Gathered first, because Take and Add reorder the list being walked. The areas keep their order
  // among themselves: I1, a, I2, b becomes a, b, I1, I2.
  std::vector<TOAControl*> inverse;
  for (const auto& o : objects_.Objects())
    if (o->ObjStyle() == osInvertArea) inverse.push_back(o.get());
  for (TOAControl* o : inverse) objects_.Add(objects_.Take(o));
}

// ---- Main window feedback ---------------------------------------------------------------------

TCommandStates TLabelDocument::CommandStates() const {
  const int n = SelectionCount();
  TCommandStates s;
  // Aligning needs at least two objects, even spacing at least three, turning exactly one.
  s.alignEdges = n > 1;
  s.spaceEvenly = n > 2;
  s.selectionCommands = n > 0;
  s.rotate = n == 1;
  s.selectAll = objects_.Count() > 0;
  s.paste = ClipboardHoldsObjects();
  s.undo = undo_.UndoCount() > 0;
  s.redo = undo_.RedoCount() > 0;
  s.zoomIn = zoomPercent_ < kMaxZoom;
  s.zoomOut = zoomPercent_ > kMinZoom;
  s.save = modified_;
  s.printerModel = printerModel_;
  s.dataSource = !variables_.DatabaseFields.empty();
  SetTextFormatStates(*this, s);
  return s;
}

void TLabelDocument::RefreshCommandStates() {
  if (!shell_) return;
  shell_->SetCommandStates(CommandStates());
  // Whatever changed the selection or the geometry, the status bar shows the label as it is now.
  RefreshStatusBar();
}

QStringList TLabelDocument::StatusTexts() const {
  // Page sizes are in tenths of a millimetre: 405 is shown as 40.5 and 400 as 40.
  auto mm = [](int tenths) { return QString::number(tenths / 10.0); };
  const QString size =
      Msg(QStringLiteral("MainFormInside"), QStringLiteral("message2"), QStringLiteral("Label:")) +
      mm(pageSetup_.LabelWidth) + Msg(QStringLiteral("All"), QStringLiteral("danweiEx"), QStringLiteral("mm*")) +
      mm(pageSetup_.LabelHeight) + Msg(QStringLiteral("All"), QStringLiteral("danwei"), QStringLiteral("mm"));
  return {size, PrinterModelName(printerModel_), PortStatusText(printerSetting_.PortKind()),
          QString::number(zoomPercent_) + QLatin1Char('%')};
}

void TLabelDocument::RefreshStatusBar() {
  if (!shell_) return;
  // The four label texts fill panels 0 to 3 and the selection texts follow from 4.
  // ShowSelectionInfo writes the latter from kSelectionPanel, so a further label text would have
  // to move that constant too.
  const QStringList texts = StatusTexts() + SelectionStatusTexts();
  for (int i = 0; i < texts.size(); ++i) shell_->SetStatusText(i, texts[i]);
}

}  // namespace stikora

namespace stikora {

// Gives a snapshot in painting order that stays unchanged when the list is reordered later; the
// objects still belong to the list.
std::vector<TOAControl*> TLabelDocument::ObjectPointers() const {
  std::vector<TOAControl*> out;
  out.reserve(objects_.Count());
  for (const auto& o : objects_.Objects()) out.push_back(o.get());
  return out;
}

}  // namespace stikora
