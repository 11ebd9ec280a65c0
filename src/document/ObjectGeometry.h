#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <initializer_list>

#include "document/Operation.h"

namespace stikora {

class TOAControl;

// What editing needs to know of any object, whatever its kind: where it stands, how it moves,
// and how undo and the status bar name it.

// Lines are moved and resized by their end points, every other kind by its box.
bool IsLineObject(const TOAControl& object);
// The kind as undo records name it (TOperationKind).
int OperationKindOf(const TOAControl& object);
// The kind's name in the status bar (language texts of section "All").
QString KindName(const TOAControl& object);
// Status bar panels 4 and 5 for an object: the position's caption ("X,Y:" in English) and the
// position in millimetres, and the kind's name with a size (two values: width and height; one
// value: a line's length), each caption and its values apart by a space.
QStringList ObjectStatusTexts(const TOAControl& object, QPointF positionMm, std::initializer_list<double> sizeMm);

// Moves by whole workspace pixels: both end points of a line, VirLeft/VirTop of a box.
void MoveByPixels(TOAControl& object, int dx, int dy);
// Moves by millimetres: both end points of a line, AbsLeft/AbsTop of a box.
void MoveByMm(TOAControl& object, double dx, double dy);
// The smallest millimetre coordinate the object has on each axis (a line's nearer end point).
double MinMmX(const TOAControl& object);
double MinMmY(const TOAControl& object);

// The position an undo record keeps, and putting it back at the document's zoom (texts and
// barcodes also take the printer resolution).
TPlacement PlacementOf(const TOAControl& object);
void RestorePosition(TOAControl& object, const TPlacement& placement, double zoom, int printerDpi);
// Angle and geometry as a rotate record keeps them.
void RestoreRotation(TOAControl& object, const TPlacement& placement, double zoom);

}  // namespace stikora
