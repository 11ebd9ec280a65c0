#include "objects/ui/ShapePropForm.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ui/DialogParts.h"
#include "base/ui/NumberText.h"
#include "base/ui/OASpinConfEdit.h"
#include "base/ui/Translate.h"

namespace stikora {
namespace {

// The fields of each dialog: typed range and spin range in millimetres.
constexpr TShapeField kHVLineFields[] = {
    {"edStartX", "Label1", "起点横坐标(毫米)", 4, 0, 107.0, 0, 108.0},
    {"edStartY", "Label2", "起点纵坐标(毫米)", 4, 0, 500.0, 0, 490.0},
    {"lnLen", "Label3", "线长度(毫米)", 4, 0.1, 500.0, 0, 490.0},
    {"edLineWidth", "Label4", "线宽度(毫米)", 3, 0.1, 107.0, 0.1, 9.0},
};
constexpr TShapeField kLineFields[] = {
    {"edStartX", "Label1", "起点横坐标(毫米)", 6, 0, 9999.0, 0, 108.0},
    {"edStartY", "Label2", "起点纵坐标(毫米)", 6, 0, 9999.0, 0, 500.0},
    {"edEndX", "Label3", "终点横坐标(毫米)", 6, 0, 9999.0, 0, 108.0},
    {"edEndY", "Label4", "终点纵坐标(毫米)", 6, 0, 9999.0, 0, 500.0},
    {"edLineWidth", "Label5", "线宽度(毫米)", 6, 0.1, 107.0, 0.1, 5.0},
};
constexpr TShapeField kRectangleFields[] = {
    {"edStartX", "Label1", "起点横坐标(毫米)", 4, 0, 107.0, 0, 108.0},
    {"edStartY", "Label2", "起点纵坐标(毫米)", 4, 0, 500.0, 0, 490.0},
    {"edWidth", "Label3", "宽度(毫米)", 4, 0.1, 107.0, 0.1, 108.0},
    {"edHeight", "Label4", "高度(毫米)", 4, 0.1, 500.0, 0.1, 490.0},
    {"edLineWidth", "Label5", "线宽度", 3, 0.1, 106.0, 0.1, 9999.0},
};
constexpr TShapeField kEllipseFields[] = {
    {"edCenterX", "Label1", "中心点横坐标(毫米)", 4, 0, 107.0, 0, 108.0},
    {"edCenterY", "Label2", "中心点纵坐标(毫米)", 4, 0, 500.0, 0, 490.0},
    {"edWidth", "Label3", "横向半径(毫米)", 5, 0.1, 107.0, 0.1, 108.0},
    {"edHeight", "Label4", "纵向半径(毫米)", 4, 0.1, 500.0, 0.1, 490.0},
    {"edLineWidth", "Label5", "线宽度", 3, 0.1, 107.0, 0.1, 5.0},
};

// Field positions shared by the value exchanges.
enum { kX = 0, kY = 1, kThird = 2, kFourth = 3, kLast = 4 };

}  // namespace

TShapePropForm::TShapePropForm(const char* formName, const char* caption, const char* helpTopic,
                               std::span<const TShapeField> fields, QWidget* parent)
    : QDialog(parent), grid_(new QGridLayout) {
  setObjectName(QLatin1String(formName));
  setWindowTitle(QString::fromUtf8(caption));
  for (const TShapeField& entry : fields) {
    auto* field = Named(new TOASpinConfEdit(this), entry.name);
    field->SetCharSet(csFloat);
    field->SetDigits(1);
    field->SetIncrement(0.1);
    field->SetEditorEnabled(false);
    field->SetMaxChars(entry.maxLength);
    field->SetMax(entry.max);
    field->SetMin(entry.min);
    field->SetMinValue(entry.minValue);
    field->SetMaxValue(entry.maxValue);
    auto* label = Named(new QLabel(QString::fromUtf8(entry.caption), this), entry.labelName);
    label->setBuddy(field);
    const int row = static_cast<int>(fields_.size());
    grid_->addWidget(label, row, 0);
    grid_->addWidget(field, row, 1);
    fields_.push_back(field);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid_);
  layout->addWidget(AddDialogButtons(this, QString::fromLatin1(helpTopic)));
  TranslateWhenActivated(this);
}

TOASpinConfEdit* TShapePropForm::Field(const char* name) const {
  for (TOASpinConfEdit* f : fields_)
    if (f->objectName() == QLatin1String(name)) return f;
  return nullptr;
}

void TShapePropForm::ShowFixed(int i, double mm) { fields_[i]->setText(FixedText(mm, 1)); }
void TShapePropForm::ShowShortest(int i, double mm) { fields_[i]->setText(ShortestText(mm)); }
double TShapePropForm::Read(int i) const { return fields_[i]->Value(); }

// ---- Rectangle and ellipse ----------------------------------------------------------------------

TFramedShapePropForm::TFramedShapePropForm(const char* formName, const char* caption, const char* helpTopic,
                                           std::span<const TShapeField> fields, QWidget* parent)
    : TShapePropForm(formName, caption, helpTopic, fields, parent),
      fill_(Named(new QCheckBox(QStringLiteral("填充"), this), "CBFill")),
      colorButton_(Named(new QPushButton(QStringLiteral("选   择   颜   色"), this), "btnColor")),
      swatch_(new QFrame(this)) {
  swatch_->setObjectName(QStringLiteral("PanelColor"));
  swatch_->setFrameShape(QFrame::StyledPanel);
  swatch_->setAutoFillBackground(true);
  swatch_->setMinimumHeight(20);
  colorButton_->setAutoDefault(false);
  const int row = NextRow();
  Grid()->addWidget(fill_, row, 0, 1, 2);
  Grid()->addWidget(colorButton_, row + 1, 0);
  Grid()->addWidget(swatch_, row + 1, 1);
  connect(colorButton_, &QPushButton::clicked, this, [this] {
    const QColor chosen = QColorDialog::getColor(color_, this);
    if (chosen.isValid()) SetColor(chosen);
  });
  SetColor(Qt::black);
}

void TFramedShapePropForm::SetColor(QColor c) {
  color_ = c;
  QPalette p = swatch_->palette();
  p.setColor(QPalette::Window, c);
  swatch_->setPalette(p);
}

void TFramedShapePropForm::ShowFrame(const TFramedValues& v) {
  ShowShortest(kLast, v.LineWidth);
  fill_->setChecked(v.Fill);
  SetColor(v.Color);
}

TFramedValues TFramedShapePropForm::ReadFrame() const { return {Read(kLast), fill_->isChecked(), color_}; }

// ---- The four dialogs -----------------------------------------------------------------------------

THVLinePropForm::THVLinePropForm(QWidget* parent)
    : TShapePropForm("HVLinePropForm", "直线设置", "xiugaixiantiaoshuxing.htm", kHVLineFields, parent) {}

void THVLinePropForm::SetValues(const THVLineValues& v) {
  ShowFixed(kX, v.StartX);
  ShowFixed(kY, v.StartY);
  ShowFixed(kThird, v.Length);
  ShowShortest(kFourth, v.LineWidth);
}

THVLineValues THVLinePropForm::Values() const { return {Read(kX), Read(kY), Read(kThird), Read(kFourth)}; }

TLinePropForm::TLinePropForm(QWidget* parent)
    : TShapePropForm("LinePropForm", "斜线设置", "xiugaixiantiaoshuxing.htm", kLineFields, parent) {}

void TLinePropForm::SetValues(const TLineValues& v) {
  ShowFixed(kX, v.StartX);
  ShowFixed(kY, v.StartY);
  ShowFixed(kThird, v.EndX);
  ShowFixed(kFourth, v.EndY);
  ShowShortest(kLast, v.LineWidth);
}

TLineValues TLinePropForm::Values() const { return {Read(kX), Read(kY), Read(kThird), Read(kFourth), Read(kLast)}; }

TRectanglePropForm::TRectanglePropForm(QWidget* parent)
    : TFramedShapePropForm("RectanglePropForm", "矩形设置", "xiugaijuxingshuxing.htm", kRectangleFields, parent) {}

void TRectanglePropForm::SetValues(const TRectangleValues& v) {
  ShowFixed(kX, v.Left);
  ShowFixed(kY, v.Top);
  ShowFixed(kThird, v.Width);
  ShowFixed(kFourth, v.Height);
  ShowFrame(v.Frame);
}

TRectangleValues TRectanglePropForm::Values() const {
  return {Read(kX), Read(kY), Read(kThird), Read(kFourth), ReadFrame()};
}

TEllipsePropForm::TEllipsePropForm(QWidget* parent)
    : TFramedShapePropForm("EllipsePropForm", "椭圆设置", "xiugaituoyuanshuxing.htm", kEllipseFields, parent) {}

void TEllipsePropForm::SetValues(const TEllipseValues& v) {
  ShowFixed(kX, v.CenterX);
  ShowFixed(kY, v.CenterY);
  ShowShortest(kThird, v.RadiusX);
  ShowShortest(kFourth, v.RadiusY);
  ShowFrame(v.Frame);
}

TEllipseValues TEllipsePropForm::Values() const {
  return {Read(kX), Read(kY), Read(kThird), Read(kFourth), ReadFrame()};
}

}  // namespace stikora
