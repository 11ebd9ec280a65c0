#pragma once

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPen>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <utility>

namespace stikora {

class TObjectHost;
class TWorkspaceCanvas;

// Kind codes held in memory by every object (the label file uses its own numbering).
enum TObjStyle : int {
  osText = 1,
  osBarCode = 2,
  osImage = 3,
  osLine = 4,  // both the sloped and the horizontal/vertical line
  osRectangle = 5,
  osEllipse = 6,
  osInvertArea = 7,
};

// Base of every label object. Objects are not widgets: they keep their pixel rectangle on the
// workspace, render their look into DstBitmap, and the workspace asks them to Paint onto its
// canvas. Millimetre geometry lives in the subclasses and is the authority; the pixel
// rectangle is derived from it at the current Zoom.
class TOAControl {
 public:
  static constexpr int kFlagCount = 5;

  TOAControl(TObjectHost* owner, int objStyle, const QString& baseName);
  virtual ~TOAControl();
  TOAControl(const TOAControl&) = delete;
  TOAControl& operator=(const TOAControl&) = delete;

  TObjectHost* Owner() const { return owner_; }
  const QString& Name() const { return name_; }
  void SetName(const QString& name) { name_ = name; }
  // The kind's base of automatic names ("Text", "BarCode", ...).
  const QString& BaseName() const { return baseName_; }

  // The control rectangle in workspace pixels.
  int Left() const { return rect_.left(); }
  int Top() const { return rect_.top(); }
  int Width() const { return rect_.width(); }
  int Height() const { return rect_.height(); }
  QRect BoundsRect() const { return rect_; }
  void SetBounds(int left, int top, int width, int height);

  const QPen& Pen() const { return pen_; }
  void SetPen(const QPen& pen);
  const QBrush& Brush() const { return brush_; }
  void SetBrush(const QBrush& brush);

  int Angle() const { return angle_; }
  virtual void SetAngle(int angle);

  const QString& VarName() const { return varName_; }
  void SetVarName(const QString& v) { varName_ = v; }
  int VarType() const { return varType_; }
  void SetVarType(int v) { varType_ = v; }
  // Takes the value of the variable the object is bound to; a blank value shows `placeholder`.
  // Kinds that cannot be bound ignore it.
  virtual void TakeBoundValue(const QString& value, const QString& placeholder);

  double Zoom() const { return zoom_; }
  // Base rule: rescale the pixel rectangle by new/old. Classes with millimetre geometry
  // recompute from millimetres instead.
  virtual void SetZoom(double zoom);

  const QImage& DstBitmap() const { return dstBitmap_; }
  void SetDstBitmap(const QImage& image);
  const QImage& OrgBitmap() const { return orgBitmap_; }
  void SetOrgBitmap(const QImage& image) { orgBitmap_ = image; }
  // Hand the picture over and keep none, so a rebuild can draw the next one in its memory.
  QImage TakeOrgBitmap() { return std::exchange(orgBitmap_, QImage()); }
  QImage TakeDstBitmap() { return std::exchange(dstBitmap_, QImage()); }

  int ObjBitMode() const { return objBitMode_; }
  void SetObjBitMode(int v) { objBitMode_ = v; }
  int SizeHandleSize() const { return sizeHandleSize_; }
  void SetSizeHandleSize(int v) { sizeHandleSize_ = v; }
  int PaintFlag() const { return paintFlag_; }
  void SetPaintFlag(int v);
  int BackgroundPaint() const { return backgroundPaint_; }
  void SetBackgroundPaint(int v) { backgroundPaint_ = v; }
  const QStringList& SizeHandlePos() const { return sizeHandlePos_; }
  void SetSizeHandlePos(const QStringList& list) { sizeHandlePos_ = list; }
  int SelctObjNum() const { return selctObjNum_; }
  void SetSelctObjNum(int v) { selctObjNum_ = v; }
  int ObjStyle() const { return objStyle_; }
  int FillInter() const { return fillInter_; }
  void SetFillInter(int v) { fillInter_ = v; }
  QColor EllipseColor() const { return ellipseColor_; }
  void SetEllipseColor(QColor c) { ellipseColor_ = c; }

  // Per-object option bytes; byte 0 is the do-not-print flag.
  const std::array<std::uint8_t, kFlagCount>& ObjFlags() const { return objFlags_; }
  bool DoNotPrint() const { return objFlags_[0] == 1; }
  // Write channel into ObjFlags: code i*10+v sets byte i to v for i in 0..4.
  void SetVirReadPr(int code);
  // Reads a separate field that nothing writes: always 0.
  int VirReadPr() const { return virReadPrRead_; }

  // Called after Angle has changed: re-render at the new angle, keeping the centre in place.
  virtual void ApplyAngle() = 0;

  // Blits DstBitmap onto the workspace canvas with the raster operation of this kind and the
  // canvas's overlap mode, then draws the selection handles when this object is the painter.
  void Paint(TWorkspaceCanvas& canvas);

  // Asks the owner to paint this object's rectangle again.
  void Invalidate() const;

 protected:
  TObjectHost* owner_;

 private:
  QString name_;
  QString baseName_;
  QRect rect_{0, 0, 40, 40};
  QPen pen_;
  QBrush brush_;
  int angle_ = 0;
  QString varName_;
  int varType_ = 0;
  double zoom_ = 1.0;
  QImage dstBitmap_;
  QImage orgBitmap_;
  int objBitMode_ = 1;
  int sizeHandleSize_ = 8;
  int paintFlag_ = 0;
  int backgroundPaint_ = 0;
  QStringList sizeHandlePos_{QStringLiteral("1")};
  int selctObjNum_ = 0;
  int objStyle_;
  int fillInter_ = 0;
  QColor ellipseColor_ = Qt::black;
  std::array<std::uint8_t, kFlagCount> objFlags_{};
  int virReadPrRead_ = 0;

 protected:
  // Stores the zoom factor without touching geometry; for classes with their own zoom rule.
  void StoreZoom(double zoom) { zoom_ = zoom; }
};

// Base name followed by the smallest n >= 1 for which the owner has no object of that name.
QString UniqueObjectName(const TObjectHost* owner, const QString& base);

}  // namespace stikora
