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

QByteArray QuotedField(const QByteArray& text) { return '"' + text + '"'; }

QByteArray TextCommandLine(int x, int y, int angle, int fontIdx, int zoomX, int zoomY, const QByteArray& dataField) {
  TCommandLine line("A");
  line.Field(x).Field(y);
  if (const auto digit = RotationDigit(angle)) line.Field(*digit);
  line.Field(fontIdx).Field(zoomX).Field(zoomY).Field("N").Field(dataField);
  return line.Line();
}

bool TextCommand(TPrintContext& ctx, int portKind, int x, int y, int angle, int fontIdx, int zoomX, int zoomY,
                 const QByteArray& dataField) {
  return ctx.Send(portKind, TextCommandLine(x, y, angle, fontIdx, zoomX, zoomY, dataField));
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
  return TCommandLine("X").Field(x).Field(y).Field(thickness).Field(x + width).Field(y + height).Line();
}

bool BoxCommand(TPrintContext& ctx, int portKind, int x, int y, int thickness, int width, int height) {
  return ctx.Send(portKind, BoxCommandLine(x, y, thickness, width, height));
}

}  // namespace stikora
