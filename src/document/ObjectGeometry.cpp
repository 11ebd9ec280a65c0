/*
 * Gives editing, undo and the status bar one way to handle objects of different classes, telling
 * them apart by dynamic_cast. Lines are read and written through two end points, boxes through
 * left and top; a move leaves an object that is neither unchanged. PlacementOf copies the geometry
 * in millimetres into a record, and RestorePosition and RestoreRotation write it back, so the
 * fields these three use have to stay in step. For the status bar, OperationKindOf selects the
 * entry that KindName looks up, and ObjectStatusTexts puts that name before the size.
 */
#include "document/ObjectGeometry.h"

#include <algorithm>
#include <cmath>

#include "barcode/OABarCode.h"
#include "base/Messages.h"
#include "objects/OAHVLine.h"
#include "objects/OAImage.h"
#include "objects/OAShapeControl.h"
#include "objects/OAText.h"

namespace stikora {
namespace {

// Millimetres are kept to three decimals.
double Mm3(double v) { return std::round(v * 1000.0) / 1000.0; }

// One operation kind with the key of its language text in section "All" and the text handed to Msg
// as the fallback. A kind without an entry gets an empty name from KindName.
struct TKindText {
  int kind;
  const char* key;
  const char* fallback;
};
constexpr TKindText kKindNames[] = {
    {okText, "wenben", "Label:"},  {okBarCode, "tiaoma", ""}, {okHVLine, "zhixian", ""},
    {okLine, "xiexian", ""},       {okEllipse, "tuoyuan", ""}, {okImage, "tuxiang", ""},
    {okRectangle, "juxing", ""},   {okInvertArea, "fanse", ""},
};

}  // namespace

bool IsLineObject(const TOAControl& object) { return dynamic_cast<const TOALineControl*>(&object) != nullptr; }

// Both line classes report osLine, so the class decides between okHVLine and okLine. A style not
// listed gives 0, which has no entry in kKindNames.
int OperationKindOf(const TOAControl& object) {
  switch (object.ObjStyle()) {
    case osText: return okText;
    case osBarCode: return okBarCode;
    case osImage: return okImage;
    case osLine: return dynamic_cast<const TOAHVLine*>(&object) ? okHVLine : okLine;
    case osRectangle: return okRectangle;
    case osEllipse: return okEllipse;
    case osInvertArea: return okInvertArea;
    default: return 0;
  }
}

QString KindName(const TOAControl& object) {
  const int kind = OperationKindOf(object);
  for (const TKindText& k : kKindNames)
    if (k.kind == kind) return Msg(QStringLiteral("All"), QLatin1String(k.key), QString::fromUtf8(k.fallback));
  return QString();
}

QStringList ObjectStatusTexts(const TOAControl& object, QPointF positionMm, std::initializer_list<double> sizeMm) {
  const QString mm2 = Msg(QStringLiteral("All"), QStringLiteral("haomi"), QStringLiteral("%.1fmm, %.1fmm"));
  const QString mm1 = Msg(QStringLiteral("All"), QStringLiteral("haomi1"), QStringLiteral("%.1fmm"));
  // One value takes the single-number format, any other count the two-number format, so the list
  // should hold one or two values.
  const QString size = FormatNumbers(sizeMm.size() == 1 ? mm1 : mm2, sizeMm);
  const QString kind = KindName(object);
  const QString position = Msg(QStringLiteral("All"), QStringLiteral("zuobiao"), QStringLiteral("X,Y:"));
  // In English, a position of 12.34 and 5 reads "X,Y: 12.3mm, 5.0mm". When the kind has no name
  // the size stands alone, without a leading space.
  return {position + QLatin1Char(' ') + FormatNumbers(mm2, {positionMm.x(), positionMm.y()}),
          kind.isEmpty() ? size : kind + QLatin1Char(' ') + size};
}

void MoveByPixels(TOAControl& object, int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  if (auto* line = dynamic_cast<TOALineControl*>(&object)) {
    // Both ends go in with one call, so the line is never set with one end moved and the other
    // not.
    line->SetPoints(QPoint(line->StartX() + dx, line->StartY() + dy), QPoint(line->EndX() + dx, line->EndY() + dy));
  } else if (auto* box = dynamic_cast<TOABoxControl*>(&object)) {
    box->SetVirLeft(box->VirLeft() + dx);
    box->SetVirTop(box->VirTop() + dy);
  }
}

// Rounding each sum keeps binary remainders from piling up over repeated moves: 0.1 + 0.2 is
// stored as 0.3. There is no early return for a zero distance, so even that rounds the
// coordinates: 1.23456 becomes 1.235.
void MoveByMm(TOAControl& object, double dx, double dy) {
  if (auto* line = dynamic_cast<TOALineControl*>(&object)) {
    line->SetAbsPoints(Mm3(line->AbsStartX() + dx), Mm3(line->AbsStartY() + dy), Mm3(line->AbsEndX() + dx),
                       Mm3(line->AbsEndY() + dy));
  } else if (auto* box = dynamic_cast<TOABoxControl*>(&object)) {
    box->SetAbsLeft(Mm3(box->AbsLeft() + dx));
    box->SetAbsTop(Mm3(box->AbsTop() + dy));
  }
}

// A line may run in either direction: with its start at 30 and its end at 10 the result is 10. An
// object that is neither line nor box gives 0.
double MinMmX(const TOAControl& object) {
  if (const auto* line = dynamic_cast<const TOALineControl*>(&object)) return std::min(line->AbsStartX(), line->AbsEndX());
  if (const auto* box = dynamic_cast<const TOABoxControl*>(&object)) return box->AbsLeft();
  return 0;
}

double MinMmY(const TOAControl& object) {
  if (const auto* line = dynamic_cast<const TOALineControl*>(&object)) return std::min(line->AbsStartY(), line->AbsEndY());
  if (const auto* box = dynamic_cast<const TOABoxControl*>(&object)) return box->AbsTop();
  return 0;
}

// Fills the fields that fit the object: end points for a line, left and top for a box, and width
// and height for a sized box. The others keep the defaults of TPlacement, so a record should go
// back to an object of the same kind.
TPlacement PlacementOf(const TOAControl& object) {
  TPlacement p;
  p.Angle = object.Angle();
  if (const auto* line = dynamic_cast<const TOALineControl*>(&object)) {
    p.StartX = line->AbsStartX();
    p.StartY = line->AbsStartY();
    p.EndX = line->AbsEndX();
    p.EndY = line->AbsEndY();
  } else if (const auto* box = dynamic_cast<const TOABoxControl*>(&object)) {
    p.Left = box->AbsLeft();
    p.Top = box->AbsTop();
    if (const auto* sized = dynamic_cast<const TOASizedControl*>(&object)) {
      p.Width = sized->AbsWidth();
      p.Height = sized->AbsHeight();
    }
  }
  return p;
}

// Puts back the place but not the angle. Width and height are written for images alone; other
// boxes keep their present size.
void RestorePosition(TOAControl& object, const TPlacement& p, double zoom, int printerDpi) {
  object.SetZoom(zoom);
  if (auto* line = dynamic_cast<TOALineControl*>(&object)) {
    line->SetAbsPoints(p.StartX, p.StartY, p.EndX, p.EndY);
    return;
  }
  auto* box = dynamic_cast<TOABoxControl*>(&object);
  if (!box) return;
  box->SetAbsLeft(p.Left);
  box->SetAbsTop(p.Top);
  if (auto* image = dynamic_cast<TOACustomImage*>(&object)) {
    image->SetAbsWidth(p.Width);
    image->SetAbsHeight(p.Height);
  } else if (auto* text = dynamic_cast<TOAText*>(&object); text && text->PrnDPI() != printerDpi) {
    // The resolution is set just when it differs, so a text already at the printer's resolution is
    // not set again; barcodes follow the same rule.
    text->SetPrnDPI(printerDpi);
  } else if (auto* barcode = dynamic_cast<TOABarCode*>(&object); barcode && barcode->PrnDPI() != printerDpi) {
    barcode->SetPrnDPI(printerDpi);
  }
}

void RestoreRotation(TOAControl& object, const TPlacement& p, double zoom) {
  object.SetZoom(zoom);
  if (auto* shape = dynamic_cast<TOAShapeControl*>(&object)) {
    // Only the angle is taken back here; the box comes from the record below.
    const int agFlag = shape->AgFlag();
    // AgFlag is 0 just for the SetAngle call and then gets its former value back, so the shape's
    // own setting survives the undo.
    shape->SetAgFlag(0);
    shape->SetAngle(p.Angle);
    shape->SetAgFlag(agFlag);
    shape->SetAbsLeft(p.Left);
    shape->SetAbsTop(p.Top);
    shape->SetAbsWidth(p.Width);
    shape->SetAbsHeight(p.Height);
    return;
  }
  // The angle goes first and the recorded coordinates after it, so the record has the last word on
  // the position whatever the turn did to it. Texts and barcodes get left and top back, images
  // their width and height as well.
  object.SetAngle(p.Angle);
  if (auto* line = dynamic_cast<TOALineControl*>(&object)) {
    line->SetAbsPoints(p.StartX, p.StartY, p.EndX, p.EndY);
  } else if (auto* box = dynamic_cast<TOABoxControl*>(&object)) {
    box->SetAbsLeft(p.Left);
    box->SetAbsTop(p.Top);
    if (auto* image = dynamic_cast<TOACustomImage*>(&object)) {
      image->SetAbsWidth(p.Width);
      image->SetAbsHeight(p.Height);
    }
  }
}

}  // namespace stikora
