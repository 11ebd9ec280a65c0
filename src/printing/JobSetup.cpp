/*
 * Writes the commands around a label's objects: the header that sets up the job and the end that
 * gives the form length and quantity. The text builders take plain inputs and touch no port, while
 * the Send functions gather those inputs from the document and the print context. Header and end
 * must see the same offline and flash settings, because what the header opens the end closes. The
 * form end also drives the port's accumulation switch, which decides when collected bytes go out.
 */
#include "printing/JobSetup.h"

#include "base/Messages.h"
#include "data/VariableKind.h"
#include "data/VariableTables.h"
#include "document/LabelDocument.h"
#include "document/PageSetup.h"
#include "document/PrinterSettingRecord.h"
#include "objects/OAText.h"
#include "printing/CommandLine.h"
#include "printing/CommandPort.h"
#include "printing/PrintContext.h"
#include "printing/PrinterUnits.h"

namespace stikora {
namespace {

// Widest label width the "q" command is given, in tenths of a millimetre, and the fixed value
// written for anything wider.
constexpr int kMaxWidthTenths = 1080;
constexpr int kMaxWidthLine = 1080;

bool IsCounterText(const TOAControl* o) { return o && o->ObjStyle() == osText && o->VarType() == vkCounter; }

// The last |value| digits, zero-filled, with "-" in front of negative values.
QByteArray SignedFixed(std::int32_t value, int digits) {
  // Widened before negation, since the smallest 32-bit value has no positive counterpart in 32
  // bits.
  const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
  // For -12 and 4 digits, "0000" and "12" join to "000012", whose last four give "-0012". A
  // magnitude with more digits loses its leading ones: 12345 gives "2345".
  QByteArray text = QByteArray(digits, '0') + QByteArray::number(magnitude);
  return (value < 0 ? QByteArray("-") : QByteArray()) + text.right(digits);
}

// "C<k>,10,N,+<step>,"<text>"" for every counter text; false when a counter cannot be found or
// a text cannot be sent as a prompt (*refused).
bool AppendCounterDeclarations(QByteArray& out, const TJobHeaderInputs& in, QString* error,
                               std::optional<TFieldRefusal>* refused) {
  // k counts counter texts in object order, and OfflineCounterNumber must count the same way so
  // that an object refers to the counter declared for it.
  int k = 0;
  for (const TOAControl* o : in.Objects) {
    if (!IsCounterText(o)) continue;
    const QString& name = o->VarName();
    const QChar last = name.isEmpty() ? QChar() : name.back();
    // The last character of the variable name picks the counter, numbered from 1: a name ending in
    // 3 uses Counters[2]. An empty name, or one ending in 0 or a non-digit, gives 0 and is refused
    // below.
    const int n = last.isDigit() ? last.digitValue() : 0;
    if (n < 1 || n > static_cast<int>(in.Variables.Counters.size())) {
      if (error)
        *error = Msg(QStringLiteral("ChildFormInside"), QStringLiteral("message11"),
                     QStringLiteral("The counter text %1 cannot be stored in the printer: its variable %2 names no "
                                    "counter of this label."))
                     .arg(o->Name(), name);
      return false;
    }
    const int step = in.Variables.Counters[n - 1].Step;
    TCommandLine line("C");
    // The plus sign is written out because number() adds a sign to negative values only: a step of
    // 5 becomes "+5", a step of -5 stays "-5".
    line.Field(k++).Field(10).Field("N").Field((step >= 0 ? QByteArray("+") : QByteArray()) + QByteArray::number(step));
    line.Quoted(static_cast<const TOAText*>(o)->Text(), TFieldKind::Prompt);
    if (line.Fault()) {
      if (refused) *refused = TFieldRefusal{*line.Fault(), o->Name(), name};
      return false;
    }
    out += line.Line();
  }
  return true;
}

QByteArray WidthLine(const TPrinterSetting& setting, const TPageSetup& page) {
  const int w = page.PaperWidth;
  // A width of 1200 gives "q1080" without conversion to dots, while exactly 1080 is still
  // converted below.
  if (w > kMaxWidthTenths) return "q" + QByteArray::number(kMaxWidthLine);
  return "q" + QByteArray::number(DotsFromTenths(w, setting));
}

// "ZB" needs both print direction 0 and paper that is not continuous; other combinations give
// "ZT".
QByteArray TopLine(const TPrinterSetting& s) { return s.PrintDirection() == 0 && s.PaperType() != 0 ? "ZB" : "ZT"; }

QByteArray MediaLine(const TPrinterSetting& s) {
  switch (s.PrintType()) {
    case 0: return CommandLine("OD");
    case 1: return CommandLine("O");
    default: return {};
  }
}

QByteArray FeedLine(const TPrinterSetting& s) {
  // Modes 0 and 1 share "JB"; mode 0 differs by the "JF" that BackupOn supplies separately.
  switch (s.FeedMode()) {
    case 0:
    case 1: return CommandLine("JB");
    case 2: return CommandLine("ON");
    case 3: return CommandLine("OP");
    default: return {};
  }
}

}  // namespace

int OfflineCounterNumber(const std::vector<TOAControl*>& objects, const TOAControl* object) {
  int k = 0;
  for (const TOAControl* o : objects) {
    if (!IsCounterText(o)) continue;
    if (o == object) return k;
    ++k;
  }
  // -1 means the object is not a counter text in this list.
  return -1;
}

std::optional<QByteArray> JobHeader(const TJobHeaderInputs& in, QString* error, std::optional<TFieldRefusal>* refused) {
  const TPrinterSetting& s = in.Setting;
  QByteArray out;
  if (in.SaveToFlash) out += CommandLine("ZS");
  // A stored form is opened here and closed by the "FE" in FormEnd. Counter declarations follow
  // the opening, and a refused counter abandons the whole header, so no partial text is returned.
  if (in.OfflinePrint == 1) {
    out += CommandLine("FK\"offline\"");
    out += CommandLine("FS\"offline\"");
    if (!AppendCounterDeclarations(out, in, error, refused)) return std::nullopt;
  } else {
    out += CommandLine("N");
  }
  out += CommandLine("R0,0");
  out += CommandLine(TopLine(s));
  out += CommandLine("I8,0,001");
  out += CommandLine(WidthLine(s, in.Page));
  // The print position and the feed adjustment are one group: no line end between them, and
  // the feed adjustment ends with CR only.
  out += kStx;
  out += "JY" + SignedFixed(in.PrintPositionAdjust, 4);
  out += kStx;
  out += "Kf" + SignedFixed(s.FeedAdjust(), 2) + '\r';
  out += CommandLine("D" + QByteArray::number(s.Density()));
  out += CommandLine("S" + QByteArray::number(s.PrintSpeed()));
  out += MediaLine(s);
  out += FeedLine(s);
  return out;
}

bool SendJobHeader(TPrintContext& ctx, const TLabelDocument& document) {
  const std::vector<TOAControl*> objects = document.ObjectPointers();
  QString error;
  const std::optional<QByteArray> header = JobHeader({document.PrinterSetting(), document.PageSetup(),
                                                      document.PrintPositionAdjust(), document.OfflinePrint(),
                                                      ctx.SaveToFlash(), document.Variables(), objects},
                                                     &error, &ctx.FieldRefusal());
  // Set on success too, which clears the message of an earlier job.
  ctx.SetLastError(error);
  if (!header) return false;
  return ctx.Send(document.PrinterSetting().PortKind(), *header);
}

QByteArray BackupOn(const TPrinterSetting& setting) { return setting.FeedMode() == 0 ? CommandLine("JF") : QByteArray(); }

bool SendBackupOn(TPrintContext& ctx, const TPrinterSetting& setting) {
  const QByteArray text = BackupOn(setting);
  // Having nothing to send counts as success.
  return text.isEmpty() || ctx.Send(setting.PortKind(), text);
}

QByteArray FormEnd(const TFormEndInputs& in) {
  const TPrinterSetting& s = in.Setting;
  QByteArray out;
  if (in.OfflinePrint == 1) out += CommandLine("FE");
  // Paper type 0 has no fixed label length, so a clearance of 240 gives "Q240,0"; other types send
  // label height and row gap, converted to dots.
  if (s.PaperType() == 0) {
    // Continuous paper ends below the lowest object; the clearance is already in dots.
    out += CommandLine("Q" + QByteArray::number(in.BottomClearance) + ",0");
  } else {
    out += CommandLine("Q" + QByteArray::number(DotsFromTenths(in.Page.LabelHeight, s)) + "," +
                       QByteArray::number(DotsFromTenths(in.Page.RowGap, s)));
  }
  // A stored form carries no print command, so the quantity is left out when OfflinePrint is 1.
  if (in.OfflinePrint == 0) out += CommandLine("P1," + QByteArray::number(in.Quantity));
  // Pairs with the "ZS" that JobHeader writes under the same flag.
  if (in.SaveToFlash) out += CommandLine("ZN");
  return out;
}

bool SendFormEnd(TPrintContext& ctx, const TLabelDocument& document, int quantity) {
  const int portKind = document.PrinterSetting().PortKind();
  TCommandPort& port = ctx.Port();
  ctx.SetLastError(QString());
  // Must come before the send: THeldFormPort takes the next send after this switch as the form end
  // and releases everything held.
  port.SetUsbAccumulate(false);
  if (ctx.ExportToPrinter()) {
    const bool sent = ctx.Send(portKind, CommandLine("FE"));
    // The export is over either way; its leftovers must not reach the next ordinary job.
    ctx.SetExportToPrinter(false);
    // Cleared whether or not the send succeeded, unlike the ordinary path below, which clears
    // after success.
    port.ClearUsbBuffer();
    port.SetUsbAccumulate(true);
    return sent;
  }
  const QByteArray text = FormEnd({document.PrinterSetting(), document.PageSetup(), document.BottomClearance(),
                                   quantity, document.OfflinePrint(), ctx.SaveToFlash()});
  const bool sent = ctx.Send(portKind, text);
  // A failed form keeps its collected bytes, but later sends must collect again rather than
  // each writing the whole buffer once more.
  if (sent) port.ClearUsbBuffer();
  // Restored after the clear, on success and failure alike, so the next form starts out
  // collecting.
  port.SetUsbAccumulate(true);
  return sent;
}

QByteArray StoreFormStart() { return CommandLine("FK\"ZA21ROD\"") + CommandLine("FS\"ZA21ROD\""); }

bool SendStoreFormStart(TPrintContext& ctx, int portKind) { return ctx.Send(portKind, StoreFormStart()); }

}  // namespace stikora
