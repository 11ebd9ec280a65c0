#include "objects/RulerScale.h"

#include "objects/Units.h"

namespace stikora {

TRulerScale TRulerScale::For(TRulerUnits units, double zoom, int ppi) {
  TRulerScale s;
  switch (units) {
    case utPixels:
      s.ticksPerMajor = 10;
      s.pixelStep = 10 * zoom;
      s.valuePerTick = 10;
      break;
    case utInches:
      s.ticksPerMajor = 8;
      s.pixelStep = ppi / 8.0 * zoom;
      s.valuePerTick = 0.125;
      break;
    case utMillimeters:
      s.ticksPerMajor = zoom >= 2 ? 10 : 4;
      s.pixelStep = (ppi / 2.54) / s.ticksPerMajor * zoom;
      s.valuePerTick = 10.0 / s.ticksPerMajor;
      break;
  }
  return s;
}

QString RulerLabel(double value) {
  if (value >= 10000) return QString::number(RoundHalfEven(value / 1000)) + QLatin1Char('k');
  return QString::number(RoundHalfEven(value));
}

std::vector<TRulerTick> RulerTicks(const TRulerScale& scale, int length, int thickness, int offset) {
  std::vector<TRulerTick> ticks;
  if (scale.pixelStep <= 0 || scale.ticksPerMajor <= 0) return ticks;
  const int full = thickness - 1;
  const int fifth = full / 5;
  const bool hasHalf = scale.ticksPerMajor % 2 == 0;
  for (int i = 0;; ++i) {
    const int p = static_cast<int>(RoundHalfEven(i * scale.pixelStep)) - offset;
    if (p >= length) break;
    TRulerTick t;
    t.index = i;
    t.position = p;
    t.major = i % scale.ticksPerMajor == 0;
    if (t.major)
      t.length = full;
    else if (hasHalf && i % scale.ticksPerMajor == scale.ticksPerMajor / 2)
      t.length = 3 * fifth;
    else
      t.length = 2 * fifth;
    t.drawn = i != 0 && p >= 0;
    if (t.major) t.label = RulerLabel(i * scale.valuePerTick);
    ticks.push_back(std::move(t));
  }
  return ticks;
}

}  // namespace stikora
