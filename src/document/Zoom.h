#pragma once

#include <QSize>
#include <array>
#include <optional>

namespace stikora {

// The zoom steps the zoom-in and zoom-out commands walk through, in percent.
inline constexpr std::array<int, 7> ZoomSteps{50, 100, 200, 300, 400, 500, 600};
inline constexpr int kMinZoom = 50;
inline constexpr int kMaxZoom = 600;
// Zoom of a document before it is first fitted or loaded.
inline constexpr int kInitialZoom = 200;

// The largest zoom at which a label of this size (tenths of a millimetre) fits into the area
// (pixels), held to minZoom..maxZoom. nullopt when the label is less than half a pixel wide or
// high, so that nothing changes.
std::optional<int> FitZoomFor(int labelWidthTenths, int labelHeightTenths, QSize area, int minZoom = kMinZoom,
                              int maxZoom = kMaxZoom);

// The next step above `percent` (nullopt at or above the last step).
std::optional<int> ZoomStepAbove(int percent);
// The next step below `percent` (nullopt at or below the first step).
std::optional<int> ZoomStepBelow(int percent);
// The largest step not above / the smallest step not below `percent`, to leave a fitted zoom.
int SnapZoomDown(int percent);
int SnapZoomUp(int percent);

}  // namespace stikora
