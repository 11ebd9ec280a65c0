// Barcodes: the symbologies the printer knows become "B" with their human-readable line as a
// graphic; all others, and the two-dimensional symbols, are downloaded as graphics.
#include <cstdlib>
#include <memory>

#include "barcode/OABarCode.h"
#include "data/BoundObjects.h"
#include "data/VariableKind.h"
#include "document/LabelDocument.h"
#include "objects/BoundValue.h"
#include "objects/RotateBitmap.h"
#include "printing/BarcodeSelection.h"
#include "printing/CommandLine.h"
#include "printing/EncodeJob.h"
#include "printing/Pcx.h"
#include "printing/PrintContext.h"
#include "printing/RenderMemo.h"

namespace stikora {
namespace {

// A text band printed below a CYM symbol clears its bottom bearer by this many dots.
constexpr int kCymBearerShift = 48;

// The value of a bound barcode, normalised for its symbology, becomes the object's data.
void TakeVariableValue(const TEncodeJob& job, TOABarCode& barcode) {
  if (barcode.VarName().isEmpty() || barcode.VarType() == vkPrinterPrompt) return;
  TOAControl* object = &barcode;
  RefreshBoundObjects({object}, job.Doc.Variables(), kPlaceholderZeros);
}

// The barcode at zoom 1, rendered in dots at the printer's resolution.
TOABarCode& PrintCopy(const TEncodeJob& job, const TOABarCode& barcode) {
  return job.Ctx.Renderings().BarcodeCopy(barcode, job.Dpi);
}

bool IsCode128Variable(const TEncodeJob& job, const TOABarCode& b) {
  return job.Ctx.ExportToPrinter() && b.BarCodeType() == bcCode128 && EnteredAtPrinter(b);
}

bool LineAsGraphic(const TOABarCode& b) { return b.ShowText() && !b.LabelWithPrn(); }
bool TextBelow(const TOABarCode& b) { return LineAsGraphic(b) && b.LabelPos() == lpBelow; }

// What the placement tables read: the object's corner in dots and the copy's sizes.
struct TSymbolBox {
  int L, T;    // the object's pixels at 100 %, in dots
  int h;       // bar height of the print copy
  int w;       // symbol width of the print copy
  int tw, th;  // its human-readable line, unrotated
};

TSymbolBox SymbolBox(const TEncodeJob& job, const TOABarCode& b, TOABarCode& copy) {
  TSymbolBox box{job.FromPx(job.At100(b.Left())), job.FromPx(job.At100(b.Top())), copy.BarHeight(), copy.BarWidth(), 0, 0};
  if (!IsTwoDimensional(b.BarCodeType())) {
    const QImage line = copy.GetTextRaster();
    box.tw = line.width();
    box.th = line.height();
  }
  return box;
}

// Where the printer starts drawing the symbol (or placing its graphic).
QPoint SymbolAnchor(const TEncodeJob& job, const TOABarCode& b, const TSymbolBox& s) {
  const TBarCodeType type = b.BarCodeType();
  if (type == bcCodeQR) return {s.L, s.T};
  const bool printer = IsPrinterSymbology(type);
  const bool below = TextBelow(b);
  const int d = s.tw > s.w ? s.tw - s.w : 0;
  switch (b.Angle()) {
    case 90: {
      const int x = below ? (printer ? s.L + s.h + s.th + 1 : s.L + 1) : s.L + s.h;
      int shift = 0;
      if (printer && d > 0) shift = b.LabelAlign() == laLeft ? 0 : b.LabelAlign() == laCenter ? d / 2 : d;
      return {x, s.T + shift};
    }
    case 180: {
      int x = s.L;
      if (type == bcCodePDF417)
        x = job.FromPx(job.At100(b.Left()) + job.At100(b.Width()));
      else if (printer)
        x = s.L + s.w;
      const int y = printer ? s.T + s.h + (below ? s.th : 0) : s.T;
      return {x, y};
    }
    case 270: {
      const int x = below ? s.L : (printer ? s.L + s.th : s.L);
      if (!printer) return {x, s.T};
      int shift = 0;
      if (d > 0) shift = b.LabelAlign() == laLeft ? d : b.LabelAlign() == laCenter ? d / 2 : 0;
      return {x, s.T + s.w + shift};
    }
    default: return {s.L, s.T};
  }
}

// Where the human-readable line of a printer-drawn symbol goes.
QPoint TextPosition(const TEncodeJob& job, const TOABarCode& b, const TSymbolBox& s) {
  const bool cym = b.BarCodeType() == bcCodeCYM;
  const bool below = b.LabelPos() == lpBelow;
  const int cymShift = cym ? kCymBearerShift : 0;
  const int r = std::abs(s.w - s.tw);
  const int c = r / 2;
  const bool narrower = s.tw < s.w;
  const TLabelAlignment align = b.LabelAlign();
  const int centre = narrower && align == laCenter ? c : 0;
  switch (b.Angle()) {
    case 90: return {below ? s.L - cymShift : s.L + s.h, s.T + centre};
    case 180: {
      int shift = centre;
      if (narrower && (align == laLeft || align == laAuto)) shift = r;
      return {s.L + shift, below ? s.T - cymShift : s.T + s.h};
    }
    case 270: {
      const int distance = cym ? job.FromMm(b.LabelDistance()) : 0;
      return {below ? s.L + s.h + cymShift : s.L - distance, s.T + centre};
    }
    default: {
      int shift = centre;
      if (narrower && align == laRight) shift = r;
      // The distance is taken as a number of dots here.
      const int y = below ? s.T + s.h + static_cast<int>(RoundHalfEven(b.LabelDistance())) + cymShift : s.T;
      return {s.L + shift, y};
    }
  }
}

TBarcodeFields FieldsOf(const TOABarCode& b, const TOABarCode& copy) {
  TBarcodeFields f;
  f.Type = b.BarCodeType();
  f.Text = b.Text();
  f.FullAscii39Data = copy.FullASCII39Data();
  f.StartSign = b.StartSign();
  f.EndSign = b.EndSign();
  f.Parity = b.Parity();
  f.Narrow = b.BarNarrow();
  f.Wide = b.BarWide();
  f.Height = copy.BarHeight();
  return f;
}

// A Code 128 entered at the printer: a variable of the stored form.
bool EncodeCode128Variable(const TEncodeJob& job, const TOABarCode& b, QPoint at) {
  return job.SendPrinterVariable(b, QStringLiteral("Code"), [&](const QByteArray& reference) {
    return TCommandLine("B")
        .Field(at.x())
        .Field(at.y())
        .Field(b.Angle() / 90)
        .Field(1)
        .Field(2)
        .Field(3)
        .Field(b.BarHeight() / 8)
        .Field(b.ShowText() ? "B" : "N")
        .Field(reference)
        .Line();
  });
}

}  // namespace

bool DownloadBarcodeGraphic(const TEncodeJob& job, TOABarCode& barcode) {
  TakeVariableValue(job, barcode);
  const TBarCodeType type = barcode.BarCodeType();
  if (IsPrinterSymbology(type) && !LineAsGraphic(barcode)) return true;
  TOABarCode& copy = PrintCopy(job, barcode);
  if (copy.DataCheck() != 1) return true;  // rejected data has no picture to send
  if (!IsPrinterSymbology(type)) return job.Download(copy.MonoBitmap(), barcode);
  // Only the human-readable line: turned like the symbol, on white.
  const QImage line = MonoRows(copy.GetTextRaster());
  return job.Download(RotateBitmap(line, barcode.Angle(), Qt::white), barcode, true);
}

bool EncodeBarcode(const TEncodeJob& job, TOABarCode& barcode) {
  TakeVariableValue(job, barcode);
  TOABarCode& copy = PrintCopy(job, barcode);
  const TSymbolBox box = SymbolBox(job, barcode, copy);
  const QPoint anchor = SymbolAnchor(job, barcode, box);
  const QPoint onLabel = anchor + QPoint(job.OffsetX, job.OffsetY);
  job.ProposeClearance(job.PaperDots() - box.T - copy.MonoBitmap().height());

  if (IsCode128Variable(job, barcode)) return EncodeCode128Variable(job, barcode, onLabel);
  if (!IsPrinterSymbology(barcode.BarCodeType()))
    return copy.DataCheck() != 1 || job.PlaceGraphic(anchor.x(), anchor.y(), barcode);

  const TBarcodeFields fields = FieldsOf(barcode, copy);
  const std::optional<TCommandLine> line = BarcodeCommandLine(onLabel.x(), onLabel.y(), barcode.Angle(), fields);
  if (!line) return true;  // nothing to encode
  if (!job.Send(*line, barcode)) return false;
  if (!LineAsGraphic(barcode) || barcode.BarCodeType() == bcCodePostnet || copy.DataCheck() != 1) return true;
  const QPoint text = TextPosition(job, barcode, box);
  return job.PlaceGraphic(text.x(), text.y(), barcode);
}

}  // namespace stikora
