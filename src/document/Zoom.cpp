#include "document/Zoom.h"

#include <algorithm>

#include "objects/ScreenPpi.h"
#include "objects/Units.h"

namespace stikora {

std::optional<int> FitZoomFor(int labelWidthTenths, int labelHeightTenths, QSize area, int minZoom, int maxZoom) {
  const double ppi = ScreenPpi();
  const long w = RoundHalfEven(labelWidthTenths / 10.0 * ppi / 25.4);
  const long h = RoundHalfEven(labelHeightTenths / 10.0 * ppi / 25.4);
  if (w <= 0 || h <= 0) return std::nullopt;
  const long zx = RoundHalfEven(static_cast<double>(area.width()) / w * 100 - 0.5);
  const long zy = RoundHalfEven(static_cast<double>(area.height()) / h * 100 - 0.5);
  return static_cast<int>(std::clamp<long>(std::min(zx, zy), minZoom, maxZoom));
}

std::optional<int> ZoomStepAbove(int percent) {
  for (int step : ZoomSteps)
    if (step > percent) return step;
  return std::nullopt;
}

std::optional<int> ZoomStepBelow(int percent) {
  for (auto it = ZoomSteps.rbegin(); it != ZoomSteps.rend(); ++it)
    if (*it < percent) return *it;
  return std::nullopt;
}

int SnapZoomDown(int percent) {
  int result = ZoomSteps.front();
  for (int step : ZoomSteps)
    if (step <= percent) result = step;
  return result;
}

int SnapZoomUp(int percent) {
  for (int step : ZoomSteps)
    if (step >= percent) return step;
  return ZoomSteps.back();
}

}  // namespace stikora
