/*
 * Shows a data source's records in a grid and turns the selected rows into a choice of record
 * numbers. The constructor copies names and rows into members, and the model reads them through
 * pointers, so both must outlive its use. Clicks update only the information line; the choice is
 * built from the selection when OK is pressed. Grid rows count from 0, record numbers from 1.
 */
#include "database/ui/ShowDatabaseForm.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "base/ui/DialogParts.h"
#include "base/Messages.h"
#include "base/ui/Translate.h"
#include "database/DocumentDataSource.h"
#include "database/ui/RecordTableModel.h"

namespace stikora {
namespace {

QString Inside(const char* key, const char* fallback) {
  return Msg(QStringLiteral("FormShowDataBaseInside"), QLatin1String(key), QLatin1String(fallback));
}

}  // namespace

TShowDatabaseForm::TShowDatabaseForm(const TDocumentDataSource& source, QWidget* parent)
    : QDialog(parent), source_(source), model_(new TRecordTableModel(this)), grid_(new QTableView), count_(new QLabel),
      current_(new QLabel) {
  setObjectName(QStringLiteral("FormShowDataBase"));
  setWindowTitle(QStringLiteral("Choose records"));
  for (int i = 0; i < source.FieldCount(); ++i) names_ << source.FieldName(i);
  // The grid shows the records as they are now; the document keeps its own current record.
  rows_.reserve(static_cast<size_t>(source.RecordCount()));
  for (int r = 0; r < source.RecordCount(); ++r) rows_.push_back(source.Row(r));
  // Names and rows are filled before this call because the model keeps pointers and is not told of
  // later additions.
  model_->SetRecords(&names_, &rows_);

  grid_->setObjectName(QStringLiteral("DBGrid1"));
  grid_->setModel(model_);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The filter sits on the viewport, whose width the columns share, so the first layout and later
  // resizes both reach FitColumns.
  grid_->viewport()->installEventFilter(this);
  connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& index) { ShowCurrent(index.row() + 1); });

  // The two information lines are composed at run time, not translated by name.
  count_->setText(Inside("message1", "Records: ") + QString::number(source.RecordCount()) + Inside("message2", "."));
  ShowCurrent(source.RecordNumber());
  // Record number 0 has no grid row, so nothing is preselected then; record 3 selects row 2.
  if (source.RecordNumber() > 0) grid_->selectRow(source.RecordNumber() - 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->setObjectName(QStringLiteral("Buttons"));
  ShareButtonCaptions(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addWidget(count_);
  layout->addWidget(current_);
  layout->addWidget(buttons);
  resize(640, 420);
  TranslateWhenActivated(this);
}

void TShowDatabaseForm::ShowCurrent(int recordNumber) {
  current_->setText(Inside("message3", "Current record: ") + QString::number(recordNumber) + Inside("message2", "."));
}

void TShowDatabaseForm::FitColumns() {
  const int width = RecordColumnWidth(grid_->viewport()->width(), static_cast<int>(names_.size()));
  for (int c = 0; c < names_.size(); ++c) grid_->setColumnWidth(c, width);
}

bool TShowDatabaseForm::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed: it still goes on to the base class, so the grid handles its own
  // resize.
  if (watched == grid_->viewport() && event->type() == QEvent::Resize) FitColumns();
  return QDialog::eventFilter(watched, event);
}

void TShowDatabaseForm::accept() {
  // Starts from an empty choice, so with no rows selected the list and text stay empty and the
  // start record is 0.
  choice_ = {};
  QModelIndexList rows = grid_->selectionModel()->selectedRows();
  // The selection model promises no row order, so sorting makes the text ascending and the start
  // record the lowest. Picking rows 4 and then 1 gives records 2 and 5, text "2,5" and start
  // record 2.
  std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QStringList text;
  for (const QModelIndex& index : rows) {
    choice_.Records.push_back(index.row() + 1);
    text << QString::number(index.row() + 1);
  }
  choice_.Text = text.join(u',');
  choice_.StartRecord = choice_.Records.empty() ? 0 : choice_.Records.front();
  // Record numbers are positions within one query's rows, so the serial of that query is stored
  // with them.
  choice_.QuerySerial = source_.QuerySerial();
  QDialog::accept();
}

}  // namespace stikora
