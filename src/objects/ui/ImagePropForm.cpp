#include "objects/ui/ImagePropForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "base/Messages.h"
#include "base/ui/DialogParts.h"
#include "base/ui/NumberText.h"
#include "base/ui/OAConfEdit.h"
#include "base/ui/Translate.h"
#include "objects/OAImage.h"
#include "objects/PictureFile.h"
#include "objects/ui/ImagePictureDialog.h"
#include "objects/ui/ObjectPreview.h"

namespace stikora {
namespace {

constexpr int kPreviewSize = 180;

// The processing rows in their order on the dialog. Each row's caption names the colour its row
// changes on screen: the Blue value offsets the red component and the Red value the blue one.
struct TAdjustmentRow {
  const char* box;
  const char* bar;
  const char* label;
  const char* caption;
  int range;  // the track bar runs from -range to +range
  int tick;   // 0: no tick marks
};
constexpr TAdjustmentRow kRows[TImagePropForm::kAdjustmentCount] = {
    {"BmpBright", "TrackBarBright", "LabelBright", "亮度", 200, 10},
    {"BmpContrast", "TrackBarContrast", "LabelContrast", "对比度", 200, 0},
    {"BmpBlue", "TrackBarBlue", "LabelBlue", "红色", 255, 0},
    {"BmpGreen", "TrackBarGreen", "LabelGreen", "绿色", 255, 0},
    {"BmpRed", "TrackBarRed", "LabelRed", "蓝色", 255, 0},
};

int& Adjustment(TImageValues& v, int row) {
  switch (row) {
    case TImagePropForm::adBright: return v.Brt;
    case TImagePropForm::adContrast: return v.Ctr;
    case TImagePropForm::adBlue: return v.Blue;
    case TImagePropForm::adGreen: return v.Green;
    default: return v.Red;
  }
}

// Typed into a value box: an integer within -255..255, "0" for anything else; a lone "-" waits
// for digits.
QString NormalisedValueText(const QString& text) {
  static const QRegularExpression integer(QStringLiteral("^-?[0-9]+$"));
  if (text == QLatin1String("-")) return text;
  if (!integer.match(text).hasMatch()) return QStringLiteral("0");
  bool ok = false;
  const qlonglong v = text.toLongLong(&ok);
  if (!ok) return text.startsWith(QLatin1Char('-')) ? QStringLiteral("-255") : QStringLiteral("255");
  if (v >= 256) return QStringLiteral("255");
  if (v < -255) return QStringLiteral("-255");
  return text;
}

// A size field: millimetres with two decimals or percent with one.
TOAConfEdit* SizeField(QWidget* parent, const char* name, int digits, double min) {
  auto* f = Named(new TOAConfEdit(parent), name);
  f->SetCharSet(csFloat);
  f->SetDigits(digits);
  f->SetMax(9999.0);
  f->SetMin(min);
  f->SetMaxChars(7);
  return f;
}

double ReadOwnSize(const QLineEdit* edit) {
  double v = 0;
  return ParseNumber(edit->text(), &v) ? v : 0;
}

}  // namespace

TImagePropForm::TImagePropForm(QWidget* parent)
    : QDialog(parent),
      preview_(new TObjectPreview(palette().color(QPalette::Button), this)),
      demo_(preview_->Add<TOAImage>()),
      bw_(Named(new QComboBox(this), "ComboBoxBW")),
      mirrorH_(Named(new QCheckBox(QStringLiteral("横向翻转"), this), "CheckBoxHor")),
      mirrorV_(Named(new QCheckBox(QStringLiteral("纵向翻转"), this), "CheckBoxVer")),
      invert_(Named(new QCheckBox(QStringLiteral("反色"), this), "CheckBoxReverse")),
      orgSize_(Named(new QCheckBox(QStringLiteral("原始尺寸"), this), "CheckBoxOrgSize")),
      keepRatio_(Named(new QCheckBox(QStringLiteral("保持宽高比"), this), "CheckBoxWHRatio")),
      radioWH_(Named(new QRadioButton(QStringLiteral("调整到方框大小"), this), "RadioWH")),
      radioPercent_(Named(new QRadioButton(QStringLiteral("按比例缩放"), this), "RadioPercent")),
      eWidth_(SizeField(this, "eWidth", 2, 0.1)),
      eHeight_(SizeField(this, "eHeight", 2, 0.1)),
      eWidthR_(SizeField(this, "eWidthR", 1, 1.0)),
      eHeightR_(SizeField(this, "eHeightR", 1, 1.0)),
      edit1_(Named(new QLineEdit(this), "Edit1")),
      edit2_(Named(new QLineEdit(this), "Edit2")),
      radioFile_(Named(new QRadioButton(QStringLiteral("文件"), this), "RadioButtonFile")),
      radioClip_(Named(new QRadioButton(QStringLiteral("剪贴板"), this), "RadioButtonCutClip")),
      selectFile_(Named(new QPushButton(QStringLiteral("选择文件"), this), "ButtonSelectFile")),
      paste_(Named(new QPushButton(QStringLiteral("粘贴"), this), "ButtonCutClip")) {
  setObjectName(QStringLiteral("ImagePropForm"));
  setWindowTitle(QStringLiteral("图像属性"));
  preview_->setObjectName(QStringLiteral("OAWorkspace1"));
  preview_->setFixedSize(kPreviewSize + 8, kPreviewSize + 8);
  preview_->move(0, 0);
  for (QLineEdit* own : {edit1_, edit2_}) {
    own->hide();
    KeepUntranslated(own);
  }

  auto* left = new QVBoxLayout;
  left->addWidget(preview_);
  left->addWidget(BuildSource());
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(BuildAdjustments());
  right->addWidget(BuildSize());
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addWidget(AddDialogButtons(this, QStringLiteral("xiugaituxiangshuxing.htm")));

  // The live preview.
  connect(mirrorH_, &QCheckBox::toggled, this, [this](bool on) { demo_->SetHorizontal(on); });
  connect(mirrorV_, &QCheckBox::toggled, this, [this](bool on) { demo_->SetVertical(on); });
  connect(invert_, &QCheckBox::toggled, this, [this](bool on) { demo_->SetInvert(on); });
  connect(bw_, &QComboBox::currentIndexChanged, this, [this](int i) { demo_->SetBW(std::max(i, 0)); });
  // The size.
  connect(radioWH_, &QRadioButton::toggled, this, [this] { UpdateSizeFields(); });
  connect(orgSize_, &QCheckBox::clicked, this, [this] { OriginalSizeClicked(); });
  connect(eWidth_, &QLineEdit::textChanged, this, [this] { MillimetresChanged(true); });
  connect(eHeight_, &QLineEdit::textChanged, this, [this] { MillimetresChanged(false); });
  connect(eWidthR_, &QLineEdit::textChanged, this, [this] { PercentChanged(true); });
  connect(eHeightR_, &QLineEdit::textChanged, this, [this] { PercentChanged(false); });
  radioWH_->setChecked(true);
  TranslateWhenActivated(this);
}

QWidget* TImagePropForm::BuildSource() {
  auto* box = Named(new QGroupBox(QStringLiteral("图像来源"), this), "GroupBoxSource");
  auto* grid = new QGridLayout(box);
  grid->addWidget(radioFile_, 0, 0);
  grid->addWidget(selectFile_, 0, 1);
  grid->addWidget(radioClip_, 1, 0);
  grid->addWidget(paste_, 1, 1);
  // The two radio buttons choose together, apart from the size radio buttons.
  auto* group = new QButtonGroup(box);
  group->addButton(radioFile_);
  group->addButton(radioClip_);
  radioFile_->setChecked(true);
  for (QPushButton* b : {selectFile_, paste_}) b->setAutoDefault(false);
  connect(radioFile_, &QRadioButton::toggled, this, [this] { UpdateSourceButtons(); });
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { UpdateSourceButtons(); });
  connect(selectFile_, &QPushButton::clicked, this, [this] { ChooseFile(); });
  connect(paste_, &QPushButton::clicked, this, [this] {
    const QImage picture = QApplication::clipboard()->image();
    if (!picture.isNull()) TakePicture(picture);
  });
  UpdateSourceButtons();
  return box;
}

QWidget* TImagePropForm::BuildAdjustments() {
  auto* box = Named(new QGroupBox(QStringLiteral("图像处理"), this), "GroupBoxAdjust");
  auto* grid = new QGridLayout(box);
  for (int i = 0; i < kAdjustmentCount; ++i) {
    const TAdjustmentRow& row = kRows[i];
    auto* valueBox = Named(new QLineEdit(QStringLiteral("0"), box), row.box);
    KeepUntranslated(valueBox);
    valueBox->setMaximumWidth(48);
    auto* bar = Named(new QSlider(Qt::Horizontal, box), row.bar);
    bar->setRange(-row.range, row.range);
    if (row.tick > 0) {
      bar->setTickInterval(row.tick);
      bar->setTickPosition(QSlider::TicksBelow);
    }
    grid->addWidget(Named(new QLabel(QString::fromUtf8(row.caption), box), row.label), i, 0);
    grid->addWidget(valueBox, i, 1);
    grid->addWidget(bar, i, 2);
    boxes_[i] = valueBox;
    bars_[i] = bar;
    const auto a = static_cast<TAdjustment>(i);
    connect(bar, &QSlider::valueChanged, this, [this, a](int v) {
      boxes_[a]->setText(QString::number(v));
      ApplyToDemo(a, v);
    });
    connect(valueBox, &QLineEdit::textChanged, this, [this, a] { ValueBoxChanged(a); });
  }
  const int row = kAdjustmentCount;
  grid->addWidget(Named(new QLabel(QStringLiteral("二值处理"), box), "LabelBW"), row, 0);
  bw_->addItems({QStringLiteral("无"), QStringLiteral("算法1"), QStringLiteral("算法2"), QStringLiteral("算法3")});
  grid->addWidget(bw_, row, 1, 1, 2);
  auto* checks = new QHBoxLayout;
  for (QCheckBox* c : {mirrorH_, mirrorV_, invert_}) checks->addWidget(c);
  grid->addLayout(checks, row + 1, 0, 1, 3);
  return box;
}

QWidget* TImagePropForm::BuildSize() {
  auto* box = Named(new QGroupBox(QStringLiteral("尺寸"), this), "GroupBoxSize");
  auto* grid = new QGridLayout(box);
  grid->addWidget(orgSize_, 0, 0, 1, 2);
  grid->addWidget(keepRatio_, 0, 2, 1, 3);
  grid->addWidget(radioWH_, 1, 0, 1, 3);
  grid->addWidget(radioPercent_, 1, 3, 1, 2);
  auto* sizeGroup = new QButtonGroup(box);
  sizeGroup->addButton(radioWH_);
  sizeGroup->addButton(radioPercent_);
  const struct {
    const char* label;
    const char* caption;
    TOAConfEdit* mm;
    const char* mmUnit;
    TOAConfEdit* percent;
    const char* percentUnit;
  } rows[] = {{"LabelWidth", "宽度：", eWidth_, "LabelMM1", eWidthR_, "LabelPercent1"},
              {"LabelHeight", "高度：", eHeight_, "LabelMM2", eHeightR_, "LabelPercent2"}};
  int r = 2;
  for (const auto& row : rows) {
    grid->addWidget(Named(new QLabel(QString::fromUtf8(row.caption), box), row.label), r, 0);
    grid->addWidget(row.mm, r, 1);
    grid->addWidget(Named(new QLabel(QStringLiteral("毫米"), box), row.mmUnit), r, 2);
    grid->addWidget(row.percent, r, 3);
    grid->addWidget(Named(new QLabel(QStringLiteral("%"), box), row.percentUnit), r, 4);
    ++r;
  }
  return box;
}

// ---- Values ---------------------------------------------------------------------------------------

void TImagePropForm::SetValues(const TImageValues& v) {
  pictureChanged_ = false;
  coupling_ = true;  // the values arrive as they are, without coupling
  edit1_->setText(FixedText(v.OwnWidth, 2));
  edit2_->setText(FixedText(v.OwnHeight, 2));
  demo_->SetOrgPicture(v.OrgPicture);
  demo_->SetPicture(v.OrgPicture);
  FitDemo();
  mirrorV_->setChecked(v.Vertical);
  mirrorH_->setChecked(v.Horizontal);
  invert_->setChecked(v.Invert);
  orgSize_->setChecked(v.OriginalSize);
  keepRatio_->setChecked(v.HeightWidthRatio);
  (v.ZoomStyle == 1 ? radioPercent_ : radioWH_)->setChecked(true);
  TImageValues copy = v;
  for (int i = 0; i < kAdjustmentCount; ++i) {
    bars_[i]->setValue(Adjustment(copy, i));
    boxes_[i]->setText(QString::number(Adjustment(copy, i)));
    ApplyToDemo(static_cast<TAdjustment>(i), bars_[i]->value());
  }
  bw_->setCurrentIndex(std::clamp(v.BW, 0, bw_->count() - 1));
  demo_->SetBW(v.BW);
  eWidth_->setText(FixedText(v.Width, 2));
  eHeight_->setText(FixedText(v.Height, 2));
  eWidthR_->setText(SizePercentText(v.Width, v.OwnWidth));
  eHeightR_->setText(SizePercentText(v.Height, v.OwnHeight));
  UpdateSizeFields();
  coupling_ = false;
}

TImageValues TImagePropForm::Values() const {
  TImageValues v;
  v.Invert = invert_->isChecked();
  v.Horizontal = mirrorH_->isChecked();
  v.Vertical = mirrorV_->isChecked();
  v.OriginalSize = orgSize_->isChecked();
  v.HeightWidthRatio = keepRatio_->isChecked();
  for (int i = 0; i < kAdjustmentCount; ++i) {
    // The box as an integer; a box holding only "-" stands for its track bar. Either way the
    // track bar's range holds.
    bool ok = false;
    const int typed = boxes_[i]->text().toInt(&ok);
    Adjustment(v, i) = std::clamp(ok ? typed : bars_[i]->value(), bars_[i]->minimum(), bars_[i]->maximum());
  }
  v.BW = std::max(bw_->currentIndex(), 0);
  v.ZoomStyle = radioPercent_->isChecked() ? 1 : 0;
  v.Width = eWidth_->Value();
  v.Height = eHeight_->Value();
  v.OwnWidth = OwnWidth();
  v.OwnHeight = OwnHeight();
  v.OrgPicture = demo_->OrgPicture();
  v.PictureChanged = pictureChanged_;
  return v;
}

void TImagePropForm::TakePicture(const QImage& picture) {
  const TPicture taken = PictureFromImage(picture, picture.depth() == 1 ? "bmp" : "");
  demo_->SetOrgPicture(taken);
  demo_->SetPicture(taken.image);
  FitDemo();
  pictureChanged_ = true;
}

void TImagePropForm::FitDemo() {
  const QSize own = demo_->OrgPicture().size();
  if (own.isEmpty()) return;
  const QSize shown = own.scaled(kPreviewSize, kPreviewSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  demo_->SetVirLeft(4 + (kPreviewSize - shown.width()) / 2);
  demo_->SetVirTop(4 + (kPreviewSize - shown.height()) / 2);
  demo_->SetVirWidth(shown.width());
  demo_->SetVirHeight(shown.height());
  preview_->update();
}

// ---- Processing ------------------------------------------------------------------------------------

void TImagePropForm::ApplyToDemo(TAdjustment a, int value) {
  switch (a) {
    case adBright: return demo_->SetBrt(value);
    case adContrast: return demo_->SetCtr(value);
    case adBlue: return demo_->SetBlue(value);
    case adGreen: return demo_->SetGreen(value);
    case adRed: return demo_->SetRed(value);
    case kAdjustmentCount: return;
  }
}

void TImagePropForm::ValueBoxChanged(TAdjustment a) {
  QLineEdit* box = boxes_[a];
  const QString normal = NormalisedValueText(box->text());
  if (normal != box->text()) {
    box->setText(normal);  // comes back here with the corrected text
    return;
  }
  if (normal == QLatin1String("-")) return;
  bars_[a]->setValue(normal.toInt());
}

// ---- Picture source ----------------------------------------------------------------------------------

void TImagePropForm::UpdateSourceButtons() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  selectFile_->setEnabled(radioFile_->isChecked());
  paste_->setEnabled(radioClip_->isChecked() && data && data->hasImage());
}

void TImagePropForm::ChooseFile() {
  QFileDialog dialog(this);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(PictureFileFilter());
  dialog.setOption(QFileDialog::ReadOnly);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().front();
  const TPicture picture = LoadPictureFile(path);
  if (picture.IsNull()) {
    WarnPictureNotRead(this, path);
    return;
  }
  TakePicture(picture.image);
}

// ---- Size ---------------------------------------------------------------------------------------------

double TImagePropForm::OwnWidth() const { return ReadOwnSize(edit1_); }
double TImagePropForm::OwnHeight() const { return ReadOwnSize(edit2_); }

void TImagePropForm::UpdateSizeFields() {
  const bool mm = radioWH_->isChecked();
  eWidth_->setEnabled(mm);
  eHeight_->setEnabled(mm);
  eWidthR_->setEnabled(!mm);
  eHeightR_->setEnabled(!mm);
}

TImagePropForm::TSizeAxis TImagePropForm::Axis(bool width) const {
  return width ? TSizeAxis{eWidth_, eWidthR_, OwnWidth()} : TSizeAxis{eHeight_, eHeightR_, OwnHeight()};
}

// Each change of a size field writes the others through their value setters, which round to
// the field's decimals and hold the field's range; their own changes do not couple again.
void TImagePropForm::MillimetresChanged(bool width) {
  const TSizeAxis a = Axis(width), b = Axis(!width);
  if (coupling_ || !radioWH_->isChecked() || a.own <= 0) return;
  coupling_ = true;
  a.percent->SetValue(a.mm->Value() / a.own * 100);
  if (keepRatio_->isChecked()) {
    b.percent->SetValue(a.percent->Value());
    if (!b.mm->hasFocus()) b.mm->SetValue(b.percent->Value() * b.own / 100);
  }
  coupling_ = false;
}

void TImagePropForm::PercentChanged(bool width) {
  const TSizeAxis a = Axis(width), b = Axis(!width);
  if (coupling_ || !radioPercent_->isChecked()) return;
  coupling_ = true;
  a.mm->SetValue(a.percent->Value() * a.own / 100);
  if (keepRatio_->isChecked()) {
    b.percent->SetValue(a.percent->Value());
    b.mm->SetValue(b.percent->Value() * b.own / 100);
  }
  coupling_ = false;
}

void TImagePropForm::OriginalSizeClicked() {
  eWidth_->SetValue(OwnWidth());
  eHeight_->SetValue(OwnHeight());
  coupling_ = true;
  eWidthR_->setText(QStringLiteral("100"));
  eHeightR_->setText(QStringLiteral("100"));
  coupling_ = false;
}

}  // namespace stikora
