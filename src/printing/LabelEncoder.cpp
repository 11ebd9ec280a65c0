/*
 * Turns a document's objects into printer commands in two passes that share the helpers and values
 * of TEncodeJob. DownloadGraphics stores rendered pictures in the printer, and EncodeLabelObjects
 * then sends the commands for one label at a given offset. Both choose the handler by the object's
 * run-time class and stop at the first failure. The document is not read-only here: a dead
 * database binding is removed and the bottom clearance is updated on the way.
 */
#include "printing/LabelEncoder.h"

#include "barcode/OABarCode.h"
#include "data/VariableKind.h"
#include "data/VariableTables.h"
#include "document/LabelDocument.h"
#include "objects/OAEllipse.h"
#include "objects/OAHVLine.h"
#include "objects/OAImage.h"
#include "objects/OAInvertArea.h"
#include "objects/OALine.h"
#include "objects/OARectangle.h"
#include "objects/OAText.h"
#include "printing/CommandLine.h"
#include "printing/CommandPort.h"
#include "printing/EncodeJob.h"
#include "printing/GraphicCommands.h"
#include "printing/ports/PortSetting.h"
#include "printing/PrintContext.h"
#include "printing/PrinterUnits.h"

namespace stikora {
namespace {

// Objects may reach this many pixels below the label and still print; inverse areas may not.
constexpr int kBottomSlackPx = 3;

// Positions are stored in zoomed pixels, so they are brought to 100 percent before the comparison
// with the label size. With a label 400 pixels high and a slack of 3, an object ending at 403
// passes and one ending at 404 does not. The left, top and right edges get no slack.
bool Inside(const TEncodeJob& job, const TOAControl& o, int bottomSlack) {
  const TPagePixels& page = job.Doc.PagePixels();
  const int left = job.At100(o.Left());
  const int top = job.At100(o.Top());
  const int width = job.At100(o.Width());
  const int height = job.At100(o.Height());
  return left >= 0 && top >= 0 && left + width <= page.LabelWidthPx && top + height <= page.LabelHeightPx + bottomSlack;
}

bool TakesPart(const TEncodeJob& job, const TOAControl& o, int bottomSlack = kBottomSlackPx) {
  return !o.DoNotPrint() && Inside(job, o, bottomSlack);
}

// A text bound to a database field while there is no data to read is unbound for good.
void DropDeadDatabaseBinding(const TEncodeJob& job, TOAControl& o) {
  // A missing field source counts the same as a closed one. Clearing the name as well makes
  // VariableValue return its fallback for this text.
  if (o.ObjStyle() != osText || o.VarType() != vkDatabaseField) return;
  const TFieldSource* fields = job.Doc.Variables().Fields;
  if (fields && fields->IsOpen()) return;
  o.SetVarType(vkFixed);
  o.SetVarName(QString());
}

bool DownloadObject(const TEncodeJob& job, TOAControl& o) {
  DropDeadDatabaseBinding(job, o);
  if (auto* text = dynamic_cast<TOAText*>(&o)) return DownloadTextGraphic(job, *text);
  if (auto* barcode = dynamic_cast<TOABarCode*>(&o)) return DownloadBarcodeGraphic(job, *barcode);
  if (auto* line = dynamic_cast<TOALine*>(&o)) return DownloadSlopedLine(job, *line);
  if (auto* shape = dynamic_cast<TOAFramedShape*>(&o)) return DownloadShape(job, *shape);
  if (auto* image = dynamic_cast<TOACustomImage*>(&o)) return DownloadImage(job, *image);
  // Kinds without a graphic to store count as done, because false would end the whole pass.
  return true;
}

// The middle pass: every kind but sloped lines and inverse areas, in list order.
bool EncodeObject(const TEncodeJob& job, TOAControl& o) {
  auto* text = dynamic_cast<TOAText*>(&o);
  auto* barcode = dynamic_cast<TOABarCode*>(&o);
  if (text || barcode) {
    if (text ? !EncodeText(job, *text) : !EncodeBarcode(job, *barcode)) return false;
    // Encoding may have replaced the content with the variable's value.
    job.Ctx.RecordUndo(job.Doc, o);
    return true;
  }
  if (auto* line = dynamic_cast<TOAHVLine*>(&o)) return EncodeHVLine(job, *line);
  if (auto* shape = dynamic_cast<TOAFramedShape*>(&o)) return EncodeShape(job, *shape);
  if (auto* image = dynamic_cast<TOACustomImage*>(&o)) return EncodeImage(job, *image);
  return true;
}

}  // namespace

TEncodeJob::TEncodeJob(TPrintContext& ctx, TLabelDocument& doc, int xOffset, int yOffset)
    : Ctx(ctx),
      Doc(doc),
      Dpi(SettingDpi(doc.PrinterSetting())),
      DotsPerMm(stikora::DotsPerMm(doc.PrinterSetting())),
      PortKind(doc.PrinterSetting().PortKind()),
      OffsetX(xOffset),
      OffsetY(yOffset) {}

// At a zoom of 200 percent, 300 pixels become 150. A zoom of zero or less is read as 100, which
// also keeps the division valid.
int TEncodeJob::At100(int px) const {
  const int zoom = Doc.ZoomPercent() > 0 ? Doc.ZoomPercent() : 100;
  return RoundDots(px * 100.0 / zoom);
}

int TEncodeJob::FromPx(int px) const { return ScaleByScreenPpi(px, Dpi); }

int TEncodeJob::PaperDots() const { return DotsFromTenths(Doc.PageSetup().PaperHeight, Doc.PrinterSetting()); }

// Keeps the smallest clearance proposed so far, with a stored 0 meaning none yet. With 40 stored,
// 25 replaces it and 60 is ignored. A negative candidate always gets through and is stored as
// kMinClearance.
void TEncodeJob::ProposeClearance(int candidate) const {
  const int stored = Doc.BottomClearance();
  if (candidate < stored || candidate < 0 || stored == 0) SetClearance(candidate);
}

void TEncodeJob::SetClearance(int value) const {
  // Stored in 16 bits: a negative value would wrap into a form dozens of metres long.
  Doc.SetBottomClearance(static_cast<std::uint16_t>(value < 0 ? kMinClearance : value));
}

bool TEncodeJob::Send(const QByteArray& text) const { return Ctx.Send(PortKind, text); }

bool TEncodeJob::Send(const TCommandLine& line, const TOAControl& object) const {
  return Ctx.Send(PortKind, line, object);
}

// Takes dots relative to the label and adds the label offset itself, so a caller that has already
// added it would shift the graphic twice.
bool TEncodeJob::PlaceGraphic(int x, int y, const TOAControl& object) const {
  return stikora::PlaceGraphic(Ctx, x + OffsetX, y + OffsetY, object, PortKind);
}

bool TEncodeJob::Download(const QImage& picture, const TOAControl& object, bool barcodeText) const {
  return DownloadPcx(Ctx, picture, object, PortKind, barcodeText);
}

// Declares the next free printer variable and sends the command that uses it in the same write.
// With a count of 3 the declaration carries 3, the callback receives "V3" and the count becomes 4.
// The count moves only after a successful send, so a failure does not use up a number. A faulty
// declaration goes to the overload that knows the object, and the callback is not run.
bool TEncodeJob::SendPrinterVariable(const TOAControl& object, const QString& prompt,
                                     const std::function<QByteArray(const QByteArray&)>& command) const {
  const int n = Ctx.PrinterVarCount();
  TCommandLine declaration("V");
  declaration.Field(n).Field(99).Field("L").Quoted(prompt, TFieldKind::Prompt);
  if (declaration.Fault()) return Send(declaration, object);
  if (!Send(declaration.Line() + command("V" + QByteArray::number(n)))) return false;
  Ctx.SetPrinterVarCount(n + 1);
  return true;
}

QString TEncodeJob::VariableValue(const TOAControl& object, const QString& fallback) const {
  if (object.VarName().isEmpty()) return fallback;
  return Doc.Variables().GetVariableValue(object.VarName(), object.VarType());
}

bool DownloadGraphics(TPrintContext& ctx, TLabelDocument& document) {
  const TEncodeJob job(ctx, document);
  // Set before the first download, so that the longer writes of graphics on a serial port run
  // under this timeout.
  if (PortFamilyOf(job.PortKind) == TPortFamily::Serial) ctx.Port().SetComWriteTimeouts(10000);
  for (TOAControl* o : document.ObjectPointers())
    if (!DownloadObject(job, *o)) return false;
  return true;
}

bool EncodeLabelObjects(TPrintContext& ctx, TLabelDocument& document, int xOffset, int yOffset) {
  const TEncodeJob job(ctx, document, xOffset, yOffset);
  const std::vector<TOAControl*> objects = document.ObjectPointers();
  for (TOAControl* o : objects) {
    const auto* line = dynamic_cast<const TOALine*>(o);
    if (line && TakesPart(job, *o) && !EncodeSlopedLine(job, *line)) return false;
  }
  for (TOAControl* o : objects) {
    if (dynamic_cast<TOALine*>(o) || dynamic_cast<TOAInvertArea*>(o) || !TakesPart(job, *o)) continue;
    if (!EncodeObject(job, *o)) return false;
  }
  // Reverse areas go last, over everything else, and must lie wholly on the label.
  for (TOAControl* o : objects) {
    const auto* area = dynamic_cast<const TOAInvertArea*>(o);
    if (area && TakesPart(job, *o, 0) && !EncodeInverseArea(job, *area)) return false;
  }
  return true;
}

}  // namespace stikora
