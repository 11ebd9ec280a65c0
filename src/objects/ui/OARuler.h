#pragma once

#include <QWidget>

#include "objects/RulerScale.h"

namespace stikora {

// Ruler beside the workspace: millimetre (or inch, pixel) ticks at the document zoom, following
// the workspace's scroll offset, with one or two guide marks drawn in NOT mode.
class TOARuler : public QWidget {
  Q_OBJECT

 public:
  enum TBorderStyle { bsNone, bsSingle };

  explicit TOARuler(QWidget* parent = nullptr);

  TRulerOrientation Orientation() const { return orientation_; }
  void SetOrientation(TRulerOrientation o);
  TRulerUnits Units() const { return units_; }
  void SetUnits(TRulerUnits u);
  double Zoom() const { return zoom_; }
  void SetZoom(double zoom);
  bool DualGuides() const { return dualGuides_; }
  void SetDualGuides(bool dual);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  QColor Color() const { return color_; }
  void SetColor(QColor c);

  const TRulerScale& Scale() const { return scale_; }
  int Offset() const { return offset_; }
  void ResetOffset();
  void ScrollBy(int delta);

  void ShowGuides(int first, int second);
  void HideGuides();
  int FirstGuide() const { return guide1_; }
  int SecondGuide() const { return guide2_; }

  // Pixels across the ruler (height when horizontal, width when vertical).
  int Thickness() const { return orientation_ == roHorizontal ? height() : width(); }
  int Length() const { return orientation_ == roHorizontal ? width() : height(); }

 Q_SIGNALS:
  void SetUnitsFired();
  void Painted();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void RecomputeScale();
  void DrawGuide(QPainter& p, int pos) const;

  TRulerOrientation orientation_ = roHorizontal;
  TRulerUnits units_ = utMillimeters;
  double zoom_ = 1.0;
  bool dualGuides_ = false;
  TBorderStyle borderStyle_ = bsSingle;
  QColor color_;
  TRulerScale scale_;
  int offset_ = 0;
  int guide1_ = -1;
  int guide2_ = -1;
};

}  // namespace stikora
