#pragma once

#include <QColor>
#include <QDialog>
#include <span>
#include <vector>

#include "objects/ShapeProperties.h"

class QCheckBox;
class QFrame;
class QGridLayout;
class QPushButton;

namespace stikora {

class TOASpinConfEdit;

// One millimetre field of a shape dialog: its component name, its caption and the label's
// component name, the most characters it takes, the typed range checked when it is left and
// the range the spin buttons keep to.
struct TShapeField {
  const char* name;
  const char* labelName;
  const char* caption;
  int maxLength;
  double min, max;
  double minValue, maxValue;
};

// What the dialogs of lines, rectangles and ellipses share: a column of spin fields of one
// decimal with their captions, OK, Cancel and help. Values are shown as the dialogs show them
// ("%.1f", or the shortest form) and read back as numbers.
class TShapePropForm : public QDialog {
  Q_OBJECT

 public:
  // The field of a component name, for tests and translations.
  TOASpinConfEdit* Field(const char* name) const;

 protected:
  TShapePropForm(const char* formName, const char* caption, const char* helpTopic, std::span<const TShapeField> fields,
                 QWidget* parent);

  TOASpinConfEdit* FieldAt(int i) const { return fields_[i]; }
  void ShowFixed(int i, double mm);
  void ShowShortest(int i, double mm);
  double Read(int i) const;
  // Rows below the fields (fill and colour).
  QGridLayout* Grid() const { return grid_; }
  int NextRow() const { return static_cast<int>(fields_.size()); }

 private:
  QGridLayout* grid_;
  std::vector<TOASpinConfEdit*> fields_;
};

// Rectangle and ellipse: a fill check box, a colour button and a swatch below the fields.
class TFramedShapePropForm : public TShapePropForm {
  Q_OBJECT

 public:
  QCheckBox* CBFill() const { return fill_; }
  QPushButton* ColorButton() const { return colorButton_; }
  QFrame* Swatch() const { return swatch_; }
  QColor Color() const { return color_; }
  void SetColor(QColor c);

 protected:
  TFramedShapePropForm(const char* formName, const char* caption, const char* helpTopic,
                       std::span<const TShapeField> fields, QWidget* parent);
  // The line width field is the last one.
  void ShowFrame(const TFramedValues& v);
  TFramedValues ReadFrame() const;

 private:
  QCheckBox* fill_;
  QPushButton* colorButton_;
  QFrame* swatch_;
  QColor color_;
};

class THVLinePropForm : public TShapePropForm {
  Q_OBJECT
 public:
  explicit THVLinePropForm(QWidget* parent = nullptr);
  void SetValues(const THVLineValues& v);
  THVLineValues Values() const;
};

class TLinePropForm : public TShapePropForm {
  Q_OBJECT
 public:
  explicit TLinePropForm(QWidget* parent = nullptr);
  void SetValues(const TLineValues& v);
  TLineValues Values() const;
};

class TRectanglePropForm : public TFramedShapePropForm {
  Q_OBJECT
 public:
  explicit TRectanglePropForm(QWidget* parent = nullptr);
  void SetValues(const TRectangleValues& v);
  TRectangleValues Values() const;
};

class TEllipsePropForm : public TFramedShapePropForm {
  Q_OBJECT
 public:
  explicit TEllipsePropForm(QWidget* parent = nullptr);
  void SetValues(const TEllipseValues& v);
  TEllipseValues Values() const;
};

}  // namespace stikora
