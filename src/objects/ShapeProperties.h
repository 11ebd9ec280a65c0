#pragma once

#include <QColor>
#include <QImage>

namespace stikora {

class TOAHVLine;
class TOALine;
class TOARectangle;
class TOAEllipse;
class TOAImage;

// What the property dialogs of lines, shapes and images show and take back, in millimetres,
// and how an object hands its values over and takes the confirmed ones. Applying goes through
// the objects' setters in a fixed order, so every object renders itself again.

// A horizontal or vertical line by its upper (left) end and its length.
struct THVLineValues {
  double StartX = 0, StartY = 0, Length = 0;
  double LineWidth = 0.2;
};
THVLineValues HVLineValuesOf(const TOAHVLine& line);
// The line then runs from its start downwards (vertical) or to the right (horizontal).
void ApplyHVLineValues(TOAHVLine& line, const THVLineValues& v, double zoom);

struct TLineValues {
  double StartX = 0, StartY = 0, EndX = 0, EndY = 0;
  double LineWidth = 0.2;
};
TLineValues LineValuesOf(const TOALine& line);
void ApplyLineValues(TOALine& line, const TLineValues& v, double zoom);

// Outline width, fill and colour of rectangles and ellipses.
struct TFramedValues {
  double LineWidth = 0.2;
  bool Fill = false;
  QColor Color = Qt::black;
};

struct TRectangleValues {
  double Left = 0, Top = 0, Width = 0, Height = 0;
  TFramedValues Frame;
};
TRectangleValues RectangleValuesOf(const TOARectangle& rectangle);
void ApplyRectangleValues(TOARectangle& rectangle, const TRectangleValues& v, double zoom);

// An ellipse by its centre and radii; the radii are half the box rounded to 0.1 mm.
struct TEllipseValues {
  double CenterX = 0, CenterY = 0, RadiusX = 0, RadiusY = 0;
  TFramedValues Frame;
};
TEllipseValues EllipseValuesOf(const TOAEllipse& ellipse);
void ApplyEllipseValues(TOAEllipse& ellipse, const TEllipseValues& v, double zoom);

// An image: its processing, its size and possibly a new picture.
struct TImageValues {
  bool Invert = false, Horizontal = false, Vertical = false;
  bool OriginalSize = false, HeightWidthRatio = false;
  int Brt = 0, Ctr = 0, Red = 0, Green = 0, Blue = 0;
  int BW = 0;
  int ZoomStyle = 0;  // 0 size in millimetres, 1 in percent of the picture's own size
  double Width = 0, Height = 0;        // the box, mm
  double OwnWidth = 0, OwnHeight = 0;  // the picture's own size at 96 pixels per inch, mm
  QImage OrgPicture;
  bool PictureChanged = false;
};
TImageValues ImageValuesOf(const TOAImage& image);
// With PictureChanged the picture is also kept in the picture stream.
void ApplyImageValues(TOAImage& image, const TImageValues& v, double zoom);

// The percentage a box length shows of the picture's own length: "100" for a ratio (rounded
// to three decimals) from 0.997 to 1, else the ratio × 100 in its shortest form.
QString SizePercentText(double length, double ownLength);

// Rounds through the decimal text form with `digits` decimals, as the dialogs show values.
double RoundedAsShown(double value, int digits);

}  // namespace stikora
