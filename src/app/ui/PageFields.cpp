/*
 * Shows a page record as editable fields and builds a record from them again. One table drives
 * everything: the constructor creates a field per row, Load() writes the record into the fields,
 * and Read() parses, limits and stores them. A change in a field goes through FieldChanged(),
 * which recomputes the paper size if that is automatic and redraws the preview. Code that fills
 * several fields itself sets computing_ meanwhile, so that its own changes don't start this chain.
 */
#include "app/ui/PageFields.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/ui/PagePreview.h"
#include "base/ui/DialogParts.h"
#include "base/ui/NumberText.h"
#include "base/ui/OASpinConfEdit.h"

namespace stikora {
namespace {

// One field: component names, designed caption, the record field, the range in millimetres
// (or as a count), what it shows before a page is loaded, what a zero in the record shows,
// and whether it is a whole number.
struct TPageFieldRow {
  const char* name;
  const char* labelName;
  const char* caption;
  // A pointer to the record's member, so that Load() and Read() reach every field with one loop.
  std::uint16_t TPageSetup::*member;
  double min, max;
  double initial;
  double zeroShows;  // 0: a zero shows as itself
  bool whole;
};
// Rows must stand in the order of TField, because the same index picks the row here, the widget in
// fields_ and the place in the grid. Limits are in millimetres while the record holds tenths: the
// highest, 1100.0, is stored as 11000 and fits 16 bits.
constexpr TPageFieldRow kFields[TPageFields::pfCount] = {
    {"edPaperWidth", "lblPaperWidth", "纸张宽度(毫米)", &TPageSetup::PaperWidth, 10.0, 110.0, 10.0, 80.0, false},
    {"edPaperHeight", "lblPaperHeight", "纸张高度(毫米)", &TPageSetup::PaperHeight, 5.0, 1100.0, 5.0, 60.0, false},
    {"edTopMargin", "lblTopMargin", "上边距(毫米)", &TPageSetup::TopMargin, 0.0, 100.0, 0.0, 0, false},
    {"edBottomMargin", "lblBottomMargin", "下边距(毫米)", &TPageSetup::BottomMargin, 0.0, 100.0, 0.0, 0, false},
    {"edLeftMargin", "lblLeftMargin", "左边距(毫米)", &TPageSetup::LeftMargin, 0.0, 100.0, 0.0, 0, false},
    {"edRightMargin", "lblRightMargin", "右边距(毫米)", &TPageSetup::RightMargin, 0.0, 100.0, 0.0, 0, false},
    {"edLabelWidth", "lblLabelWidth", "标签宽度(毫米)", &TPageSetup::LabelWidth, 1.0, 110.0, 10.0, 80.0, false},
    {"edLabelHeight", "lblLabelHeight", "标签高度(毫米)", &TPageSetup::LabelHeight, 1.0, 1100.0, 1.0, 60.0, false},
    {"edColumns", "lblColumns", "列数", &TPageSetup::Columns, 1, 10, 1, 0, true},
    {"edRows", "lblRows", "行数", &TPageSetup::Rows, 1, 10, 1, 0, true},
    {"edColumnGap", "lblColumnGap", "水平间距(毫米)", &TPageSetup::ColumnGap, 0.0, 100.0, 0.0, 0, false},
    {"edRowGap", "lblRowGap", "垂直间距(毫米)", &TPageSetup::RowGap, 0.0, 100.0, 0.0, 0, false},
};

// The fields the automatic paper size reads.
bool IsLabelField(int i) { return i >= TPageFields::pfLabelWidth; }

// Whole fields show without a decimal, such as "3", lengths with one, such as "80.5".
QString Shown(const TPageFieldRow& entry, double value) {
  return entry.whole ? QString::number(static_cast<int>(value)) : FixedText(value, 1);
}

}  // namespace

TPageFields::TPageFields(double labelWidthDefault, QWidget* parent)
    : QWidget(parent),
      autoPaper_(Named(new QCheckBox(QStringLiteral("自动计算纸张大小"), this), "CBAutoPaper")),
      printerCommand_(Named(new QRadioButton(QStringLiteral("Printer Command"), this), "rbPrinterCommand")),
      offline_(Named(new QRadioButton(QStringLiteral("Offline print"), this), "rbOfflinePrint")),
      preview_(Named(new TPagePreview(this), "ImagePreview")),
      info_(Named(new QLabel(this), "lblInformation")) {
  auto* grid = new QGridLayout;
  for (int i = 0; i < pfCount; ++i) {
    const TPageFieldRow& entry = kFields[i];
    auto* field = Named(new TOASpinConfEdit(this), entry.name);
    field->SetCharSet(entry.whole ? csNum : csFloat);
    field->SetDigits(entry.whole ? 0 : 1);
    field->SetIncrement(entry.whole ? 1 : 0.1);
    field->SetMax(entry.max);
    field->SetMin(entry.min);
    field->SetMinValue(entry.min);
    field->SetMaxValue(entry.max);
    // Set before the signal is connected below. FieldChanged() can lead to Read(), which goes
    // through all fields, and the later ones are still null during this loop.
    field->setText(Shown(entry, i == pfLabelWidth ? labelWidthDefault : entry.initial));
    auto* label = Named(new QLabel(QString::fromUtf8(entry.caption), this), entry.labelName);
    label->setBuddy(field);
    // Two columns of fields: the paper on the left, the labels on the right.
    const bool right = i >= pfLabelWidth;
    // The right column starts again at row 0: pfRows, index 9, lands in row 3.
    const int row = right ? i - pfLabelWidth : i;
    grid->addWidget(label, row, right ? 2 : 0);
    grid->addWidget(field, row, right ? 3 : 1);
    fields_[i] = field;
    connect(field, &QLineEdit::textChanged, this, [this, i] { FieldChanged(i); });
  }
  // kPaperFields is 6, the first row below the six paper fields.
  grid->addWidget(autoPaper_, kPaperFields, 0, 1, 2);
  connect(autoPaper_, &QCheckBox::toggled, this, [this](bool on) {
    ShowPaperFieldsEnabled(!on);
    if (on) ApplyAutoPaperSize();
  });

  auto* style = Named(new QGroupBox(QStringLiteral("打印方式"), this), "GroupBoxPrintStyle");
  auto* styleLayout = new QHBoxLayout(style);
  styleLayout->addWidget(printerCommand_);
  styleLayout->addWidget(offline_);
  printerCommand_->setChecked(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(grid);
  layout->addWidget(style);
  layout->addWidget(preview_, 1);
  layout->addWidget(info_);
  // Has to wait until the loop has filled fields_, since it reads them all.
  RefreshPreview();
}

void TPageFields::Load(const TPageSetup& page) {
  // Each setText() emits textChanged; without the flag the paper size and the preview would be
  // computed from a half-loaded record.
  computing_ = true;
  for (int i = 0; i < pfCount; ++i) {
    const TPageFieldRow& entry = kFields[i];
    const int stored = page.*entry.member;
    // A stored length of 605 shows as 60.5; a count of 0 or 12 shows as 1.
    double value = entry.whole ? (stored >= 1 && stored <= 10 ? stored : 1) : stored / 10.0;
    if (stored == 0 && entry.zeroShows > 0) value = entry.zeroShows;
    fields_[i]->setText(Shown(entry, value));
  }
  computing_ = false;
  autoPaper_->setChecked(page.AutoPaperSize == 1);
  // toggled is emitted only when the box changes state, so the enabling and the computed size are
  // applied here as well for a box that already had the right state.
  ShowPaperFieldsEnabled(page.AutoPaperSize != 1);
  if (page.AutoPaperSize == 1) ApplyAutoPaperSize();
  RefreshPreview();
}

TPageSetup TPageFields::Read(const TPageSetup& base) const {
  // Starting from `base` keeps the members that have no field here.
  TPageSetup page = base;
  for (int i = 0; i < pfCount; ++i) {
    const TPageFieldRow& entry = kFields[i];
    double value = 0;
    // Text that is not a number counts as the field's minimum, so the result is always within
    // range.
    if (!ParseNumber(fields_[i]->text(), &value, fields_[i]->DecimalSeparator())) value = entry.min;
    value = std::clamp(value, entry.min, entry.max);
    // Rounded instead of cut off, because a decimal such as 80.3 has no exact binary form and its
    // product could fall just below 803.
    page.*entry.member = static_cast<std::uint16_t>(entry.whole ? std::lround(value) : std::lround(value * 10));
  }
  page.AutoPaperSize = autoPaper_->isChecked() ? 1 : 0;
  // Has to follow the loop: it works from the label fields just stored and replaces the paper
  // values read from the boxes.
  if (page.AutoPaperSize == 1) page.ApplyAutoPaperSize();
  return page;
}

void TPageFields::SetOfflinePrint(bool offline) { (offline ? offline_ : printerCommand_)->setChecked(true); }

bool TPageFields::OfflinePrint() const { return offline_->isChecked(); }

void TPageFields::FieldChanged(int index) {
  if (computing_) return;
  if (IsLabelField(index) && autoPaper_->isChecked()) ApplyAutoPaperSize();
  double value = 0;
  // If the paper size is not being recomputed, text that does not parse, as in the middle of
  // typing, leaves the last picture in place.
  if (ParseNumber(fields_[index]->text(), &value, fields_[index]->DecimalSeparator())) RefreshPreview();
}

// Expects the box to be checked, since only then does Read() compute the paper size; otherwise the
// fields would just get their own values back.
void TPageFields::ApplyAutoPaperSize() {
  const TPageSetup page = Read(TPageSetup());
  computing_ = true;
  // All the paper fields are lengths, so dividing by 10 needs no test for whole numbers.
  for (int i = 0; i < kPaperFields; ++i) fields_[i]->setText(Shown(kFields[i], page.*kFields[i].member / 10.0));
  computing_ = false;
  RefreshPreview();
}

void TPageFields::ShowPaperFieldsEnabled(bool enabled) {
  for (int i = 0; i < kPaperFields; ++i) {
    fields_[i]->setEnabled(enabled);
    QPalette p = fields_[i]->palette();
    // The base colour is set in both directions, because a colour put into the field's own palette
    // stays until replaced.
    p.setColor(QPalette::Base, enabled ? QColor(Qt::white) : palette().color(QPalette::Window));
    fields_[i]->setPalette(p);
  }
}

void TPageFields::RefreshPreview() {
  const TPageSetup page = Read(TPageSetup());
  preview_->SetPage(page);
  info_->setText(PageInfoText(page));
}

}  // namespace stikora
