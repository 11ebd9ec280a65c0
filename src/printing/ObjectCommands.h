#pragma once

#include <QByteArray>
#include <optional>

namespace stikora {

class TPrintContext;

// The rotation field of "A" and "B": 0..3 for 0, 90, 180 and 270 degrees; other angles have
// none (the field and its comma are left out).
std::optional<int> RotationDigit(int angle);

// "A": text in a printer font. dataField is the quoted content or a counter reference ("C0").
QByteArray TextCommandLine(int x, int y, int angle, int fontIdx, int zoomX, int zoomY, const QByteArray& dataField);
bool TextCommand(TPrintContext& ctx, int portKind, int x, int y, int angle, int fontIdx, int zoomX, int zoomY,
                 const QByteArray& dataField);

// "LO": a black bar; a length of 0 is sent as 1.
QByteArray LineCommandLine(int x, int y, int horizontalLength, int verticalLength);
bool LineCommand(TPrintContext& ctx, int portKind, int x, int y, int horizontalLength, int verticalLength);

// "X": a box outline of the thickness; 9998 makes it a reverse area.
inline constexpr int kReverseAreaThickness = 9998;
QByteArray BoxCommandLine(int x, int y, int thickness, int width, int height);
bool BoxCommand(TPrintContext& ctx, int portKind, int x, int y, int thickness, int width, int height);

// The text in double quotes (no escaping in this language).
QByteArray QuotedField(const QByteArray& text);

}  // namespace stikora
