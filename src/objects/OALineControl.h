#pragma once

#include <QPoint>

#include "objects/HitArea.h"
#include "objects/OAControl.h"

namespace stikora {

enum TLineStyle : int {
  lsLeft = 0,  // vertical
  lsRight = 1,
  lsTop = 2,  // horizontal
  lsBottom = 3,
  lsLeftTopToRightBottom = 4,  // falling diagonal
  lsLeftBottomToRightTop = 5,  // rising diagonal
};

// What the sloped line and the horizontal/vertical line share: two end points kept in
// millimetres (the authority) and in workspace pixels, a pen width in millimetres, and the
// placement of the control around the end points.
class TOALineControl : public TOAControl {
 public:
  TOALineControl(TObjectHost* owner, const QString& baseName);

  double AbsStartX() const { return absStartX_; }
  double AbsStartY() const { return absStartY_; }
  double AbsEndX() const { return absEndX_; }
  double AbsEndY() const { return absEndY_; }
  void SetAbsStartX(double mm);
  void SetAbsStartY(double mm);
  void SetAbsEndX(double mm);
  void SetAbsEndY(double mm);

  int StartX() const { return startX_; }
  int StartY() const { return startY_; }
  int EndX() const { return endX_; }
  int EndY() const { return endY_; }
  void SetStartX(int px);
  void SetStartY(int px);
  void SetEndX(int px);
  void SetEndY(int px);
  // Both end points in pixels at once, with one placement and render.
  void SetPoints(QPoint start, QPoint end);
  // Both end points in millimetres at once, with one placement and render.
  void SetAbsPoints(double startX, double startY, double endX, double endY);

  // Scratch end points: stored only.
  int SPX() const { return spx_; }
  int SPY() const { return spy_; }
  int EPX() const { return epx_; }
  int EPY() const { return epy_; }
  void SetSPX(int v) { spx_ = v; }
  void SetSPY(int v) { spy_ = v; }
  void SetEPX(int v) { epx_ = v; }
  void SetEPY(int v) { epy_ = v; }

  double MMLineWidth() const { return mmLineWidth_; }
  // Stores only: the pixel width follows at the next zoom change.
  void SetMMLineWidth(double mm) { mmLineWidth_ = mm; }
  int LineWidth() const { return lineWidth_; }
  void SetLineWidth(int px);
  int Style() const { return style_; }
  void SetStyle(int style);
  int LineFlag() const { return lineFlag_; }
  void SetLineFlag(int v) { lineFlag_ = v; }
  int PointFlag() const { return pointFlag_; }
  void SetPointFlag(int v) { pointFlag_ = v; }
  int AgFlag() const { return agFlag_; }
  void SetAgFlag(int v) { agFlag_ = v; }
  int ScreenPrn() const { return screenPrn_; }
  void SetScreenPrn(int v);
  const PsRec& Area() const { return area_; }
  bool HitTest(QPoint workspacePoint) const;

  // Falling diagonal becomes rising and the reverse; other styles stay.
  void ChangeStyle();

  // Recomputes the end points from millimetres and the pixel width at the new factor.
  void SetZoom(double zoom) override;
  // Turns the line a quarter clockwise about its midpoint, keeping its length.
  void ApplyAngle() override;

 protected:
  enum class TShape { Vertical, Horizontal, Sloped };
  // The shape the control takes for the current style.
  virtual TShape Shape() const = 0;
  // Sets Style and LineFlag from the end points (each class its own rule).
  virtual void ClassifyStyle() = 0;
  // The angle whose cosine and sine inset the control from the end points.
  virtual double PlacementAngle() const;
  // Called after a quarter turn has moved the end points.
  virtual void AfterTurn() {}

  int style_ = lsLeftTopToRightBottom;
  int lineFlag_ = 0;

 private:
  // New end points: style from them, then placement and render.
  void EndPointsChanged();
  // One coordinate of an end point from millimetres or from pixels; the other unit follows.
  void SetCoordinateMm(double& mm, int& px, double value);
  void SetCoordinatePx(double& mm, int& px, int value);
  // Same end points (zoom, width, style): placement and render only.
  void Refresh();
  void Place();
  void Render();

  double absStartX_ = 0, absStartY_ = 0, absEndX_ = 0, absEndY_ = 0;
  int startX_ = 0, startY_ = 0, endX_ = 0, endY_ = 0;
  int spx_ = 0, spy_ = 0, epx_ = 0, epy_ = 0;
  double mmLineWidth_ = 0.2;
  int lineWidth_ = 1;
  int pointFlag_ = 1;
  int agFlag_ = 0;
  int screenPrn_ = 0;
  PsRec area_;
  bool suspended_ = false;

 protected:
  void SetInitialLineWidth(int px) { lineWidth_ = px; }
};

}  // namespace stikora
