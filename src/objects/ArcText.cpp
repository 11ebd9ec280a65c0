#include "objects/ArcText.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "objects/Units.h"

namespace stikora {
namespace {

constexpr double kPi = std::numbers::pi;

// Angles exactly on an axis turn glyphs by a whole quarter, which the glyph rasteriser handles
// differently from its neighbours; nudge them off it.
double OffAxis(double theta) {
  for (int k = -4; k <= 8; ++k)
    if (std::abs(theta - k * kPi / 2) < 1e-9) return theta - 0.0001;
  return theta;
}

struct TEllipse {
  double cx, cy, rx, ry;
  QPointF At(double theta) const { return {cx + rx * std::cos(theta), cy - ry * std::sin(theta)}; }
  // Length of the curve per radian at theta.
  double Speed(double theta) const {
    const double s = std::sin(theta), c = std::cos(theta);
    return std::max(1e-6, std::sqrt(rx * rx * s * s + ry * ry * c * c));
  }
};

// Angle each character spans, measured around the given centre angles (or the top when none).
std::vector<double> Spans(const TArcRun& run, const TEllipse& e, bool circle, const std::vector<double>& centres) {
  std::vector<double> spans;
  for (size_t i = 0; i < run.Steps.size(); ++i) {
    if (circle) {
      spans.push_back(ArcCharAngle(run.Steps[i], 2 * e.rx));
    } else {
      const double at = centres.empty() ? kPi / 2 : centres[i];
      spans.push_back(run.Steps[i] / e.Speed(at));
    }
  }
  return spans;
}

// Centre angle of each character: the run is centred on the top and proceeds clockwise.
std::vector<double> Centres(const std::vector<double>& spans) {
  double total = 0;
  for (double s : spans) total += s;
  std::vector<double> centres;
  double used = 0;
  for (double s : spans) {
    centres.push_back(kPi / 2 + total / 2 - used - s / 2);
    used += s;
  }
  return centres;
}

}  // namespace

double ArcCharAngle(int step, double diameter) { return 2 * std::atan(step / std::max(diameter, 1.0)); }

void DrawArcText(QImage& image, const QFont& font, const TArcRun& run, bool circle, bool outline, QColor color) {
  const double w = image.width(), h = image.height();
  const double th = run.TextHeight;
  TEllipse e{w / 2, h / 2, 0, 0};
  if (circle) {
    e.rx = e.ry = std::max(w - th, th) / 2;
  } else {
    e.rx = std::max(w - th, th) / 2;
    e.ry = std::max(h - th, th) / 2;
  }
  std::vector<double> centres = Centres(Spans(run, e, circle, {}));
  if (!circle) centres = Centres(Spans(run, e, circle, centres));  // refine with the real positions

  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  p.setFont(font);
  p.setPen(color);
  p.setBackgroundMode(Qt::TransparentMode);
  QPainterPath outlinePath;
  const double baseline = (run.Ascent - run.Descent) / 2.0;  // the glyph cell's middle lies on the curve
  for (int i = 0; i < run.Chars.size(); ++i) {
    const double theta = OffAxis(centres[static_cast<size_t>(i)]);
    // Escapement in tenths of a degree, counter-clockwise; Qt turns clockwise.
    const double degrees = RoundHalfEven(theta * 1800 / kPi - 900) / 10.0;
    QTransform t;
    t.translate(e.At(theta).x(), e.At(theta).y());
    t.rotate(-degrees);
    const QPointF origin(-run.Advances[static_cast<size_t>(i)] / 2.0, baseline);
    if (outline) {
      QPainterPath glyph;
      glyph.addText(origin, font, run.Chars[i]);
      outlinePath.addPath(t.map(glyph));
    } else {
      p.setTransform(t);
      p.drawText(origin, run.Chars[i]);
    }
  }
  p.resetTransform();
  if (outline) p.strokePath(outlinePath, QPen(color, 1));
}

}  // namespace stikora
