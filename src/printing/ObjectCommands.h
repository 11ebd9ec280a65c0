#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "printing/CommandLine.h"

namespace stikora {

class TPrintContext;

// The rotation field of "A" and "B": 0..3 for 0, 90, 180 and 270 degrees; other angles have
// none (the field and its comma are left out).
std::optional<int> RotationDigit(int angle);

// Where and how "A" draws a text in a printer font.
struct TTextPlacement {
  int X = 0;
  int Y = 0;
  int Angle = 0;
  int FontIdx = 0;
  int ZoomX = 1;
  int ZoomY = 1;
};
// "A" with the content in quotes (refused when the content cannot be sent).
TCommandLine TextCommandLine(const TTextPlacement& at, const QString& content);
// "A" that prints the printer's counter of that number ("C0") in offline print mode.
TCommandLine CounterTextCommandLine(const TTextPlacement& at, int counter);

// "LO": a black bar; a length of 0 is sent as 1.
QByteArray LineCommandLine(int x, int y, int horizontalLength, int verticalLength);
bool LineCommand(TPrintContext& ctx, int portKind, int x, int y, int horizontalLength, int verticalLength);

// "X": a box outline of the thickness; 9998 makes it a reverse area.
inline constexpr int kReverseAreaThickness = 9998;
QByteArray BoxCommandLine(int x, int y, int thickness, int width, int height);
bool BoxCommand(TPrintContext& ctx, int portKind, int x, int y, int thickness, int width, int height);

}  // namespace stikora
