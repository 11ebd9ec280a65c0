#pragma once

#include <QString>
#include <vector>

namespace stikora {

enum TRulerOrientation { roHorizontal, roVertical };
enum TRulerUnits { utPixels, utInches, utMillimeters };

// Tick spacing of a ruler for a unit and zoom at the given screen PPI.
struct TRulerScale {
  int ticksPerMajor = 10;
  double pixelStep = 10;   // pixels between ticks
  double valuePerTick = 10;

  static TRulerScale For(TRulerUnits units, double zoom, int ppi);
};

// One tick as painted: position along the ruler, length across it, and its label (majors only).
struct TRulerTick {
  int index = 0;
  int position = 0;
  int length = 0;
  bool major = false;
  bool drawn = true;  // tick 0 and ticks before the ruler's start are labelled but not drawn
  QString label;
};

// Ticks of a ruler `length` pixels long and `thickness` pixels across, scrolled by offset.
std::vector<TRulerTick> RulerTicks(const TRulerScale& scale, int length, int thickness, int offset);

// Label text of a value: the rounded value, or from 10000 on the value / 1000 rounded with "k".
QString RulerLabel(double value);

}  // namespace stikora
