#pragma once

#include <QColor>
#include <QImage>

#include "objects/HitArea.h"
#include "objects/OABoxControl.h"

namespace stikora {

// What rectangles, ellipses and inverse areas share: a millimetre box, a hit area, and an
// angle that turns the box only when a rotate command asked for it (AgFlag 1).
class TOAShapeControl : public TOASizedControl {
 public:
  TOAShapeControl(TObjectHost* owner, int objStyle, const QString& baseName);

  int LineWidth() const { return lineWidth_; }
  void SetLineWidth(int px);
  int AgFlag() const { return agFlag_; }
  void SetAgFlag(int v) { agFlag_ = v; }
  int AbsFlag() const { return absFlag_; }
  void SetAbsFlag(int v) { absFlag_ = v; }
  const PsRec& Area() const { return area_; }

  // Whether a workspace point counts as a click on the object (thin outlines with a 5-pixel
  // tolerance; the inside of a hollow shape does not count).
  bool HitTest(QPoint workspacePoint) const;

  // With AgFlag 1 the box turns by a quarter about its centre; with 0 only the angle is kept.
  void ApplyAngle() override;

 protected:
  // Draws DstBitmap and the hit area at the current box; called by Rerender.
  virtual void Render() = 0;
  void Rerender() final;

  // Raises the box to at least min × min pixels, keeping the millimetre values in step.
  void EnsureMinimumSize(int min);

  // Runs a batch of geometry changes with one render at the end.
  template <typename F>
  void Batch(F&& changes) {
    const bool outer = !suspended_;
    suspended_ = true;
    changes();
    if (outer) {
      suspended_ = false;
      Rerender();
    }
  }

  PsRec area_;
  int lineWidth_ = 1;

 private:
  int agFlag_ = 0;
  int absFlag_ = 0;
  bool suspended_ = false;
};

// Rectangle and ellipse: an outline of MMLineWidth in Color, optionally filled, and a 1-bit
// rendering for printing.
class TOAFramedShape : public TOAShapeControl {
 public:
  using TOAShapeControl::TOAShapeControl;

  double MMLineWidth() const { return mmLineWidth_; }
  // Stores only: the pixel width follows at the next zoom change.
  void SetMMLineWidth(double mm) { mmLineWidth_ = mm; }
  QColor Color() const { return color_; }
  void SetColor(QColor c);
  int Fill() const { return fill_; }
  void SetFill(int v);
  int ScreenPrn() const { return screenPrn_; }
  void SetScreenPrn(int v);

 protected:
  void ApplyZoomToSize() override;
  // The finished drawing becomes DstBitmap, in 1 bit per pixel when rendering for printing.
  void Publish(const QImage& drawing);

 private:
  double mmLineWidth_ = 0.2;
  QColor color_ = Qt::black;
  int fill_ = 0;
  int screenPrn_ = 0;
};

// Pixel line width at a zoom from millimetres: never less than one pixel.
int LineWidthAtZoom(double mmLineWidth, double zoom);

}  // namespace stikora
