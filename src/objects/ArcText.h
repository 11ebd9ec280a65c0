#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QStringList>
#include <vector>

namespace stikora {

// Text along the top of the circle (circle = true, diameter: image width minus the text
// height, at least the text height) or of the ellipse inscribed in the image, reading left to
// right clockwise and centred on the top. Each character is turned so that it stands upright
// on the curve; steps[i] is the arc length character i takes (its advance plus its spacing).
struct TArcRun {
  QStringList Chars;
  std::vector<int> Advances;
  std::vector<int> Steps;
  int TextHeight = 0;
  int Ascent = 0;
  int Descent = 0;
};

void DrawArcText(QImage& image, const QFont& font, const TArcRun& run, bool circle, bool outline, QColor color);

// The angle (radians) a character of the given step takes on a circle of diameter d.
double ArcCharAngle(int step, double diameter);

}  // namespace stikora
