// Texts: printer-font texts become "A" commands, all others a downloaded graphic.
#include "data/VariableKind.h"
#include "document/LabelDocument.h"
#include "objects/OAText.h"
#include "printing/CommandLine.h"
#include "printing/EncodeJob.h"
#include "printing/JobSetup.h"
#include "printing/ObjectCommands.h"
#include "printing/PrintContext.h"
#include "printing/PrintCopies.h"
#include "printing/RenderMemo.h"

namespace stikora {
namespace {

bool UsesPrinterFont(const TOAText& t) { return t.UsePrnFont() == 1; }

// The text's pixels at 100 % zoom.
struct TBox {
  int L, T, W, H;
};

TBox BoxAt100(const TEncodeJob& job, const TOAText& t) {
  return {job.At100(t.Left()), job.At100(t.Top()), job.At100(t.Width()), job.At100(t.Height())};
}

// The corner the printer rotates a printer-font text about.
QPoint Anchor(const TBox& b, int angle) {
  switch (angle) {
    case 90: return {b.L + b.W, b.T};
    case 180: return {b.L + b.W, b.T + b.H};
    case 270: return {b.L, b.T + b.H};
    default: return {b.L, b.T};
  }
}

// A printer-font text entered at the printer: a variable of the stored form.
bool EncodePrinterVariable(const TEncodeJob& job, const TOAText& t, int x, int y, const TBox& b) {
  if (!job.Ctx.ExportToPrinter()) return true;
  return job.SendPrinterVariable(t, QStringLiteral("Text"), [&](const QByteArray& reference) {
    return TCommandLine("A")
        .Field(x)
        .Field(y)
        .Field(t.Angle() / 90)
        .Field(1)
        .Field(b.W / 8)
        .Field(b.H / 8)
        .Field("N")
        .Field(reference)
        .Line();
  });
}

bool EncodePrinterFontText(const TEncodeJob& job, const TOAText& t) {
  const TBox b = BoxAt100(job, t);
  const QPoint anchor = Anchor(b, t.Angle());
  const int x = job.FromPx(anchor.x()) + job.OffsetX;
  const int y = job.FromPx(anchor.y()) + job.OffsetY;
  job.ProposeClearance(job.PaperDots() - job.FromPx(b.T + b.H));
  if (EnteredAtPrinter(t)) return EncodePrinterVariable(job, t, x, y, b);

  const TTextPlacement at{x, y, t.Angle(), t.PrnFontIdx(), t.PrnFntZoomX(), t.PrnFntZoomY()};
  const int counter = job.Doc.OfflinePrint() == 1 ? OfflineCounterNumber(job.Doc.ObjectPointers(), &t) : -1;
  // An offline counter text prints the printer's own counter of that number.
  if (counter >= 0) return job.Send(CounterTextCommandLine(at, counter), t);
  return job.Send(TextCommandLine(at, job.VariableValue(t, t.Text())), t);
}

}  // namespace

bool DownloadTextGraphic(const TEncodeJob& job, TOAText& text) {
  if (UsesPrinterFont(text)) return true;
  QString content = job.VariableValue(text, text.Text());
  if (!text.VarName().isEmpty() && content.trimmed().isEmpty()) content = QStringLiteral(" ");
  const QImage picture = job.Ctx.Renderings().TextPicture(text, TTextPrintInputs::Of(text, content, job.Dpi));
  text.SetPrnTextWidth(picture.width());
  text.SetPrnTextHeight(picture.height());
  return job.Download(picture, text);
}

bool EncodeText(const TEncodeJob& job, TOAText& text) {
  if (UsesPrinterFont(text)) return EncodePrinterFontText(job, text);
  const int x = job.FromMm(text.AbsLeft());
  const int y = job.FromMm(text.AbsTop());
  job.ProposeClearance(job.PaperDots() - y - text.PrnTextHeight());
  return job.PlaceGraphic(x, y, text);
}

}  // namespace stikora
