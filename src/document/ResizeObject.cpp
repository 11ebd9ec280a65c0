/*
 * Turns the end of a handle drag into new property values for the dragged object. FinishResize
 * records the object, packs the new box and the present size into a TResize, and passes it to the
 * resize function for the object's class. Lines take a separate path through FinishLineResize,
 * because they are set by two points and not by a box. Both paths hide the handles before the
 * change and show them again afterwards, together with the selection info and command states. The
 * two status functions convert pixels to millimetres and change nothing.
 */
#include "document/ResizeObject.h"

#include <algorithm>
#include <cmath>

#include "barcode/OABarCode.h"
#include "document/LabelDocument.h"
#include "document/ObjectGeometry.h"
#include "document/UndoCommands.h"
#include "objects/OAHVLine.h"
#include "objects/OAImage.h"
#include "objects/OAShapeControl.h"
#include "objects/OAText.h"
#include "objects/ScreenPpi.h"
#include "objects/Units.h"

namespace stikora {
namespace {

constexpr int kMinBox = 5;
constexpr double kMaxHVLineMm = 490.0;
// Module sizes of the scalable symbols and printer font magnifications.
constexpr int kMinScale = 1;
constexpr int kMaxScale = 8;
// The guard bars of EAN and UPC reach 1.65 mm below the others.
constexpr double kGuardExtraMm = 1.65;

int Round(double v) { return static_cast<int>(RoundHalfEven(v)); }

// What the release step knows: the new box in the object's own orientation (at 90 and 270
// degrees the box's width and height swap roles) and the object's present size.
struct TResize {
  TLabelDocument& doc;
  QRect box;
  int width;        // the object's width as the new box gives it
  int height;
  int oldWidth;     // the object's width now
  int oldHeight;
  bool quarter;     // turned by 90 or 270 degrees
};

// value × wanted / present, rounded and held to 1..8.
int Scaled(int value, int wanted, int present) {
  // A present size of 0 gives no ratio, so the value stays as it is. Otherwise 2 with wanted 150
  // and present 100 becomes 3, and 4 with wanted 300 and present 100 would be 12 but is held to 8.
  if (present <= 0) return value;
  return std::clamp(Round(double(value) * wanted / present), kMinScale, kMaxScale);
}

void PlaceAt(TOABoxControl& o, const QRect& box) {
  o.SetVirLeft(box.left());
  o.SetVirTop(box.top());
}

void ResizeText(TOAText& t, const TResize& r) {
  PlaceAt(t, r.box);
  if (t.UsePrnFont() == 1) {
    t.BeginUpdate();
    // Each direction scales by its own ratio, so dragging only the width leaves the vertical
    // magnification alone. Both old sizes were measured before the first setter ran.
    t.SetPrnFntZoomX(Scaled(t.PrnFntZoomX(), r.width, r.oldWidth));
    t.SetPrnFntZoomY(Scaled(t.PrnFntZoomY(), r.height, r.oldHeight));
    t.EndUpdate();
  } else if (t.RoundText() == 1) {
    t.BeginUpdate();
    t.SetDragWidth(r.width);
    t.SetDragHeight(r.height);
    t.EndUpdate();
  } else if (t.TextAlign() == 0) {
    // Free text: font size and width rate are refitted to the box.
    t.SetLineDragWidth(r.width);
    t.SetDragText(1);
    t.SetDragHeight(r.height - 1);
  } else {
    t.SetDragWidth(r.width);
  }
}

bool EanUpc(TBarCodeType type) {
  return type == bcCodeEAN13 || type == bcCodeEAN8 || type == bcCodeUPCA || type == bcCodeUPCE;
}

// Sets a module size and takes it back when the encoder fails with it.
void TryModule(TOABarCode& b, int (TOABarCode::*get)() const, void (TOABarCode::*set)(int), int value) {
  // The getter and setter come in as member pointers, so one routine serves the PDF417 width and
  // height and the QR element.
  const int old = (b.*get)();
  if (value == old) return;
  // A flag left over from an earlier encoding would otherwise be read as a failure of this value
  // and undo a good size.
  b.SetErrFlag(0);
  (b.*set)(value);
  if (b.ErrFlag() == 1) {
    b.SetErrFlag(0);
    (b.*set)(old);
  }
}

void ResizeBarcode(TOABarCode& b, const TResize& r) {
  PlaceAt(b, r.box);
  const int dpi = r.doc.PrinterSetting().Dpi();
  const double ppi = ScreenPpi();
  switch (b.BarCodeType()) {
    case bcCodePostnet:
    case bcCodeCYM:
      return;  // only moved
    case bcCodePDF417:
      TryModule(b, &TOABarCode::PDFBaseWidth, &TOABarCode::SetPDFBaseWidth,
                Scaled(b.PDFBaseWidth(), r.width, r.oldWidth));
      // r.oldHeight was measured before the width step, so the height still scales from the size
      // at the end of the drag, even if the new width has changed the symbol.
      TryModule(b, &TOABarCode::PDFBaseHeight, &TOABarCode::SetPDFBaseHeight,
                Scaled(b.PDFBaseHeight(), r.height, r.oldHeight));
      return;
    case bcCodeQR:
      // A QR symbol is square and has one module size, so only the width ratio counts.
      TryModule(b, &TOABarCode::QRcodeElement, &TOABarCode::SetQRcodeElement,
                Scaled(b.QRcodeElement(), r.width, r.oldWidth));
      b.SetErrFlag(0);
      return;
    default:
      break;
  }
  // The smallest bar is about one screen pixel in printer dots: at 203 dpi and 96 ppi, 2.11 rounds
  // to 2.
  const int minHeight = Round(dpi / ppi);
  const int t = b.ShowText() ? b.ShowTextHeight() : 0;
  const int e = r.height;
  // A box no taller than the text line has no room for bars. They get the smallest height, and the
  // narrow and wide widths stay unchanged.
  if ((b.ShowText() ? t : 1) >= e) {
    b.SetBarHeight(minHeight);
    return;
  }
  // Screen pixels become printer dots here. A box 100 high with a text line of 20 leaves 79
  // pixels, which at 203 dpi and 96 ppi is 167 dots.
  int height = std::max(Round(dpi * (e - t - 1) / ppi), minHeight);
  // At 203 dpi and 100 percent zoom this takes off 13 dots.
  if (EanUpc(b.BarCodeType())) height -= Round(dpi * kGuardExtraMm / 25.4 * r.doc.ZoomPercent() / 100);
  // Never below the smallest bar, even after the guard-bar correction.
  height = std::max(height, minHeight);
  // The narrow bar follows the width ratio: 2 dots with the width going from 100 to 160 gives 3.2,
  // rounded to 3. The result stays between 1 and 8 dots, or 12 from 300 dpi upwards.
  const double s = r.oldWidth > 0 ? double(b.BarNarrow()) * r.width / r.oldWidth : b.BarNarrow();
  const int maxNarrow = dpi >= 300 ? 12 : 8;
  const int narrow = s <= 1 ? 1 : (s >= maxNarrow ? maxNarrow : Round(s));
  const int oldNarrow = std::max(b.BarNarrow(), 1);
  // Keeps the wide to narrow proportion in whole dots: a wide bar of 5 with narrow going from 2 to
  // 3 becomes 7, as the division drops the fraction. The divisor is at least 1.
  const int wide = b.BarWide() * narrow / oldNarrow;
  b.SetBarHeight(height);
  b.SetBarNarrow(narrow);
  b.SetBarWide(wide);
}

void ResizeImage(TOACustomImage& image, const TResize& r) {
  PlaceAt(image, r.box);
  // With the ratio kept, only one side is handed over. At a quarter turn that is the box height,
  // which runs along the image's own width. Without the ratio, an image held at its original size
  // is only moved.
  if (image.HeightWidthRatio() == 1) {
    if (r.quarter) {
      image.SetDragWidthFlag(0);
      image.SetDragHeight(r.box.height());
    } else {
      image.SetDragWidth(r.box.width());
    }
  } else if (image.OriginalSize() != 1) {
    image.SetVirWidth(r.box.width());
    image.SetVirHeight(r.box.height());
  }
}

void ResizeShape(TOAShapeControl& shape, const TResize& r) {
  shape.SetVirLeft(r.box.left());
  shape.SetVirTop(r.box.top());
  shape.SetVirWidth(r.box.width());
  shape.SetVirHeight(r.box.height());
}

double LengthMm(double zoom, QPoint a, QPoint b) {
  return std::hypot(PixelsToMm(zoom, b.x() - a.x()), PixelsToMm(zoom, b.y() - a.y()));
}

}  // namespace

void FinishResize(TLabelDocument& doc, TOAControl& object, QRect box) {
  doc.HideHandles();
  // The record stores the object's present state, so it must be made before any setter runs;
  // otherwise undo would bring back the new size.
  RecordAction(doc, opProperties, {&object}, true);
  box.setWidth(std::max(box.width(), kMinBox));
  box.setHeight(std::max(box.height(), kMinBox));
  // The remainder of a negative angle is negative in C++, so 360 is added and the remainder taken
  // again: -90 becomes 270 and counts as a quarter turn.
  const int angle = ((object.Angle() % 360) + 360) % 360;
  const bool quarter = angle == 90 || angle == 270;
  // At a quarter turn a box 40 wide and 100 high gives the object width 100 and height 40. The old
  // sizes swap in the same way, so the ratios compare like with like.
  TResize r{doc,
            box,
            quarter ? box.height() : box.width(),
            quarter ? box.width() : box.height(),
            quarter ? object.Height() : object.Width(),
            quarter ? object.Width() : object.Height(),
            quarter};
  if (auto* text = dynamic_cast<TOAText*>(&object))
    ResizeText(*text, r);
  else if (auto* barcode = dynamic_cast<TOABarCode*>(&object))
    ResizeBarcode(*barcode, r);
  else if (auto* image = dynamic_cast<TOACustomImage*>(&object))
    ResizeImage(*image, r);
  else if (auto* shape = dynamic_cast<TOAShapeControl*>(&object))
    ResizeShape(*shape, r);
  doc.UpdateRegistry({&object});
  doc.ShowHandles();
  doc.ShowSelectionInfo();
  doc.RefreshCommandStates();
}

void FinishLineResize(TLabelDocument& doc, TOAControl& object, QPoint start, QPoint end) {
  auto* line = dynamic_cast<TOALineControl*>(&object);
  // An object that is not a line leaves here, before anything is recorded.
  if (!line) return;
  doc.HideHandles();
  RecordAction(doc, opProperties, {&object}, true);
  line->SetPoints(start, end);
  if (dynamic_cast<TOAHVLine*>(line)) {
    const double dx = line->AbsEndX() - line->AbsStartX();
    const double dy = line->AbsEndY() - line->AbsStartY();
    const double length = std::hypot(dx, dy);
    if (length > kMaxHVLineMm) {
      // Both parts shrink by the same factor, so the direction and the start point stay: a length
      // of 980 mm gives a factor of 0.5 and ends at 490 mm.
      const double k = kMaxHVLineMm / length;
      line->SetAbsPoints(line->AbsStartX(), line->AbsStartY(), line->AbsStartX() + dx * k,
                         line->AbsStartY() + dy * k);
    }
  }
  doc.UpdateRegistry({&object});
  doc.ShowHandles();
  doc.ShowSelectionInfo();
  doc.RefreshCommandStates();
}

QStringList ResizeStatusTexts(const TOAControl& object, double zoom, const QRect& box) {
  return ObjectStatusTexts(object, {PixelsToMm(zoom, box.left()), PixelsToMm(zoom, box.top())},
                           {PixelsToMm(zoom, box.width()), PixelsToMm(zoom, box.height())});
}

QStringList LineResizeStatusTexts(const TOAControl& line, double zoom, QPoint start, QPoint end, QPoint mouse) {
  return ObjectStatusTexts(line, {PixelsToMm(zoom, mouse.x()), PixelsToMm(zoom, mouse.y())},
                           {LengthMm(zoom, start, end)});
}

}  // namespace stikora
