// The date and time definition dialogs: a format list shown with the current clock, the
// offsets, and a preview line.

#include <algorithm>
#include <tuple>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

#include "base/ui/DialogParts.h"
#include "base/ui/OASpinConfEdit.h"
#include "base/ui/Translate.h"
#include "data/DateTimePattern.h"
#include "data/VariableKind.h"
#include "data/ui/VariableDialogParts.h"
#include "data/ui/VariableForms.h"

namespace stikora {
namespace {

// Patterns 0 to 8 are requested from the tables, and their row numbers in the list are what
// Working() stores as FormatIndex.
constexpr int kDateFormats = 9;
constexpr int kTimeFormats = 8;
constexpr int kTypedCap = 999999;  // larger typed offsets are held here

// Days since the last day of 1899 with the time of day as fraction: the stored snapshot.
double DayCount(const QDateTime& when) {
  // Day 0 is midnight of 30 December 1899, so noon on 1 January 1900 gives 2.5.
  const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
  return base.msecsTo(when) / 86400000.0;
}

// Row i stands for format index i. A stored index outside the list selects the nearest row: 12 in
// a list of nine selects row 8. `shown` must not be empty, because the clamp needs an upper bound
// of at least 0.
QListWidget* FormatList(QWidget* parent, const QStringList& shown, int current) {
  auto* list = Named(new QListWidget(parent), "ListBoxFormat");
  list->addItems(shown);
  list->setCurrentRow(std::clamp(current, 0, int(shown.size()) - 1));
  KeepUntranslated(list);
  return list;
}

// The clock is read once, so the rows agree with each other even when a minute ends while the list
// is built. The patterns must stay in index order, because the row number is stored as the format
// index.
QStringList ShownWithPatterns(const TVariableTables& tables, int kind, int count) {
  QStringList shown;
  const QDateTime now = tables.Clock();
  for (int i = 0; i < count; ++i) shown << FormatDateTimePattern(tables.Pattern(kind, i), now);
  return shown;
}

// A typed "-" makes room for one more character.
void WidenForMinus(TOASpinConfEdit* spin, int chars) {
  // With `chars` 2, "31" fits as it is and "-31" needs the third place. The limit drops back once
  // the "-" is gone.
  spin->SetMaxChars(spin->text().startsWith(QLatin1Char('-')) ? chars + 1 : chars);
}

QLabel* Caption(QWidget* parent, const char* name, const char* text, QWidget* buddy) {
  auto* label = Named(new QLabel(QString::fromUtf8(text), parent), name);
  label->setBuddy(buddy);
  return label;
}

QLabel* PreviewLine(QWidget* parent) {
  auto* label = Named(new QLabel(parent), "LabelPreview");
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  KeepUntranslated(label);
  return label;
}

}  // namespace

// ---- Date ---------------------------------------------------------------------------------------

TDateForm::TDateForm(const TVariableTables& tables, const TDateVar& record, QWidget* parent)
    : TVariableForm(tables, "DateForm", QStringLiteral("日期"), QStringLiteral("riqi.htm"), parent), record_(record) {
  // The list row and the offsets are set before any signal is connected, so loading the record
  // does not call Refresh() while preview_ is still missing. The single Refresh() at the end draws
  // the first preview.
  formats_ = FormatList(this, ShownWithPatterns(tables, vkDate, kDateFormats), record.FormatIndex);
  day_ = NumberSpin(this, "SpinEditDay", -31, 31, 2);
  month_ = NumberSpin(this, "SpinEditMonth", -11, 11, 2);
  year_ = NumberSpin(this, "SpinEditYear", -100, 100, 3);
  day_->setText(QString::number(record.DayOffset));
  month_->setText(QString::number(record.MonthOffset));
  year_->setText(QString::number(record.YearOffset));
  preview_ = PreviewLine(this);
  auto* grid = new QGridLayout;
  grid->addWidget(formats_, 0, 0, 4, 1);
  int row = 0;
  // `spin` and `chars` are captured by value, because the bindings end with their loop step while
  // the connection lives on with the dialog.
  for (auto [spin, name, text, chars] : {std::tuple{day_, "LabelDay", "日偏移", 2}, std::tuple{month_, "LabelMonth", "月偏移", 2},
                                         std::tuple{year_, "LabelYear", "年偏移", 3}}) {
    grid->addWidget(Caption(this, name, text, spin), row, 1);
    grid->addWidget(spin, row++, 2);
    connect(spin, &QLineEdit::textChanged, this, [this, spin, chars] {
      WidenForMinus(spin, chars);
      Refresh();
    });
  }
  grid->addWidget(preview_, 4, 0, 1, 3);
  connect(formats_, &QListWidget::currentRowChanged, this, [this] { Refresh(); });
  Finish(grid, vkDate, record.Name);
  Refresh();
}

// Starts from record_, so whatever the dialog has no field for, such as the name, is carried over.
// An empty field or a lone "-" counts as 0, and a list without a current row as format 0.
TDateVar TDateForm::Working() const {
  TDateVar v = record_;
  v.FormatIndex = std::max(formats_->currentRow(), 0);
  v.DayOffset = WholeValue(day_->text());
  v.MonthOffset = WholeValue(month_->text());
  v.YearOffset = WholeValue(year_->text());
  v.UnitIndex = 0;
  return v;
}

void TDateForm::Refresh() {
  // Shown only while every field holds a whole number; otherwise the last preview stays.
  for (auto* spin : {day_, month_, year_})
    if (!IsWholeNumber(spin->text())) return;
  // The working record is tried in a copy, so offsets that are never confirmed do not reach
  // tables_. It is the sole entry of Dates there, so the lookup by name cannot find the stored
  // record of the same name instead.
  TVariableTables preview = tables_;
  preview.Dates = {Working()};
  preview_->setText(preview.GetVariableValue(record_.Name, vkDate));
}

// Runs on OK. The offsets move the date alone; the time of day in the snapshot is the clock's.
// Nothing is refused here, as text that is not a whole number has already become 0 in Working().
bool TDateForm::Store() {
  record_ = Working();
  const QDateTime now = tables_.Clock();
  record_.Snapshot =
      DayCount(QDateTime(ApplyDateOffsets(now.date(), record_.DayOffset, record_.MonthOffset, record_.YearOffset), now.time()));
  return true;
}

// ---- Time ---------------------------------------------------------------------------------------

QString TTimeForm::BuiltInPattern(int index) {
  // Refresh() uses the current list row as the index, so the order here has to follow the rows of
  // the format list. An index outside the table, such as the -1 of a list without a current row,
  // gives an empty string.
  static const char* const patterns[kTimeFormats] = {"h'时'n'分'",        "hh'时'nn'分'",      "AM/PM h'时'n'分'",
                                                     "AM/PM hh'时'nn'分'", "h':'n",           "hh':'nn",
                                                     "AM/PM h':'n",       "AM/PM hh':'nn"};
  return index >= 0 && index < kTimeFormats ? QString::fromUtf8(patterns[index]) : QString();
}

TTimeForm::TTimeForm(const TVariableTables& tables, const TTimeVar& record, QWidget* parent)
    : TVariableForm(tables, "TimeForm", QStringLiteral("时间"), QStringLiteral("shijian.htm"), parent), record_(record) {
  formats_ = FormatList(this, ShownWithPatterns(tables, vkTime, kTimeFormats), record.FormatIndex);
  // The ranges here bound the stepping; typed values may go up to kTypedCap, and "-999999" fills
  // the seven characters exactly.
  minute_ = NumberSpin(this, "SpinEditMinute", -60, 60, 7);
  hour_ = NumberSpin(this, "SpinEditHour", -24, 24, 7);
  minute_->setText(QString::number(record.MinuteOffset));
  hour_->setText(QString::number(record.HourOffset));
  preview_ = PreviewLine(this);
  auto* grid = new QGridLayout;
  grid->addWidget(formats_, 0, 0, 3, 1);
  grid->addWidget(Caption(this, "LabelMinute", "分钟偏移", minute_), 0, 1);
  grid->addWidget(minute_, 0, 2);
  grid->addWidget(Caption(this, "LabelHour", "小时偏移", hour_), 1, 1);
  grid->addWidget(hour_, 1, 2);
  grid->addWidget(preview_, 3, 0, 1, 3);
  for (auto* spin : {minute_, hour_})
    connect(spin, &QLineEdit::textChanged, this, [this, spin] {
      // Typing 1000000 turns into 999999. setText() emits textChanged again, but the nested call
      // finds a value equal to the cap, not above it, and so the recursion ends there.
      if (IsWholeNumber(spin->text()) && std::abs(spin->text().toLongLong()) > kTypedCap)
        spin->setText(spin->text().startsWith(QLatin1Char('-')) ? QStringLiteral("-999999") : QStringLiteral("999999"));
      Refresh();
    });
  connect(formats_, &QListWidget::currentRowChanged, this, [this] { Refresh(); });
  Finish(grid, vkTime, record.Name);
  Refresh();
}

// Works like TDateForm::Working(): fields the dialog does not show come from record_, and
// unreadable offsets count as 0.
TTimeVar TTimeForm::Working() const {
  TTimeVar v = record_;
  v.FormatIndex = std::max(formats_->currentRow(), 0);
  v.MinuteOffset = WholeValue(minute_->text());
  v.HourOffset = WholeValue(hour_->text());
  v.UnitIndex = 0;
  return v;
}

void TTimeForm::Refresh() {
  // Unlike the date dialog, an emptied field does not keep the last preview: the chosen pattern is
  // shown with the plain clock, without the other field's offset. A lone "-" is not empty and goes
  // on below as 0.
  if (minute_->text().isEmpty() || hour_->text().isEmpty()) {
    preview_->setText(FormatDateTimePattern(BuiltInPattern(formats_->currentRow()), tables_.Clock()));
    return;
  }
  TVariableTables preview = tables_;
  preview.Times = {Working()};
  preview_->setText(preview.GetVariableValue(record_.Name, vkTime));
}

bool TTimeForm::Store() {
  record_ = Working();
  // The sum is taken in qint64, because 999999 hours are 3599996400 seconds, more than an int
  // holds. The seconds are added to the full date and time, so 23:30 plus 45 minutes gives 00:15
  // of the next day and the whole part of the snapshot grows by one.
  record_.Snapshot =
      DayCount(tables_.Clock().addSecs(qint64(record_.MinuteOffset) * 60 + qint64(record_.HourOffset) * 3600));
  return true;
}

}  // namespace stikora
