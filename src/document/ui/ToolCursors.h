#pragma once

#include <QCursor>

namespace stikora {

// The workspace cursor of a drawing tool: a cross whose centre lies 8 pixels right of and
// below the hot spot, which is why drags with a drawing tool are shifted by (8, 8). The arrow
// for the select tool.
QCursor ToolCursor(int tool);

// Offset from the mouse position to the point a drawing tool acts on.
inline constexpr int kToolHotSpotOffset = 8;

}  // namespace stikora
