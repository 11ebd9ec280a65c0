/*
 * Builds the printer commands for texts, bars and boxes. The functions that return a line only
 * format it, while LineCommand and BoxCommand also send it through the print context.
 */
#include "printing/ObjectCommands.h"

#include "printing/CommandLine.h"
#include "printing/PrintContext.h"

namespace stikora {

std::optional<int> RotationDigit(int angle) {
  switch (angle) {
    case 0: return 0;
    case 90: return 1;
    case 180: return 2;
    case 270: return 3;
    default: return std::nullopt;
  }
}

namespace {

// "A" up to its data field.
TCommandLine TextCommandStart(const TTextPlacement& at) {
  // Both kinds of text command share these fields and differ only in the data field added last. An
  // angle such as 45 has no digit, so the line goes straight from Y to the font.
  TCommandLine line("A");
  line.Field(at.X).Field(at.Y);
  if (const auto digit = RotationDigit(at.Angle)) line.Field(*digit);
  line.Field(at.FontIdx).Field(at.ZoomX).Field(at.ZoomY).Field("N");
  return line;
}

}  // namespace

TCommandLine TextCommandLine(const TTextPlacement& at, const QString& content) {
  TCommandLine line = TextCommandStart(at);
  line.Quoted(content, TFieldKind::PrinterFontText);
  return line;
}

TCommandLine CounterTextCommandLine(const TTextPlacement& at, int counter) {
  TCommandLine line = TextCommandStart(at);
  // The counter name goes out without quotes, as C0 for counter 0, unlike the quoted content of an
  // ordinary text.
  line.Field("C" + QByteArray::number(counter));
  return line;
}

QByteArray LineCommandLine(int x, int y, int horizontalLength, int verticalLength) {
  return TCommandLine("LO")
      .Field(x)
      .Field(y)
      .Field(horizontalLength == 0 ? 1 : horizontalLength)
      .Field(verticalLength == 0 ? 1 : verticalLength)
      .Line();
}

bool LineCommand(TPrintContext& ctx, int portKind, int x, int y, int horizontalLength, int verticalLength) {
  return ctx.Send(portKind, LineCommandLine(x, y, horizontalLength, verticalLength));
}

QByteArray BoxCommandLine(int x, int y, int thickness, int width, int height) {
  // The command takes the opposite corner, not a size: x 10, y 20, width 100 and height 50 end in
  // 110 and 70.
  return TCommandLine("X").Field(x).Field(y).Field(thickness).Field(x + width).Field(y + height).Line();
}

bool BoxCommand(TPrintContext& ctx, int portKind, int x, int y, int thickness, int width, int height) {
  return ctx.Send(portKind, BoxCommandLine(x, y, thickness, width, height));
}

}  // namespace stikora
