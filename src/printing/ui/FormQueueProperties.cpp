/*
 * Shows a spooler queue's options in a two-column table and hands the current contents back as a
 * list. The constructor gives each row a name and a value item, in the order of the options.
 * Options() reads those same rows, so edits live in the table alone until a caller asks for them.
 */
#include "printing/ui/FormQueueProperties.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/ui/DialogParts.h"
#include "base/Messages.h"

namespace stikora {

TFormQueueProperties::TFormQueueProperties(const QString& queue, const TQueueOptions& options, bool editable,
                                           QWidget* parent)
    : QDialog(parent), table_(new QTableWidget(static_cast<int>(options.size()), 2, this)) {
  setWindowTitle(queue);
  table_->setHorizontalHeaderLabels(
      {Msg(QStringLiteral("FormPrinterSetInside"), QStringLiteral("option"), QStringLiteral("Option")),
       Msg(QStringLiteral("FormPrinterSetInside"), QStringLiteral("value"), QStringLiteral("Value"))});
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  for (int row = 0; row < options.size(); ++row) {
    auto* name = new QTableWidgetItem(options[row].first);
    // Names are locked in both modes, so an edited value stays paired with the option it was
    // listed under.
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    auto* value = new QTableWidgetItem(options[row].second);
    if (!editable) value->setFlags(value->flags() & ~Qt::ItemIsEditable);
    table_->setItem(row, 0, name);
    table_->setItem(row, 1, value);
  }
  table_->resizeColumnToContents(0);
  // Close has the reject role, so the read-only dialog's button ends it as rejected, never as
  // accepted.
  auto* buttons = new QDialogButtonBox(editable ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                                : QDialogButtonBox::Close,
                                       this);
  ShareButtonCaptions(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addWidget(buttons);
  resize(460, 360);
}

// Relies on both items existing in each row: item() returns null for an empty cell, so code using
// Table() must not take items out.
TQueueOptions TFormQueueProperties::Options() const {
  TQueueOptions out;
  for (int row = 0; row < table_->rowCount(); ++row)
    out << qMakePair(table_->item(row, 0)->text(), table_->item(row, 1)->text());
  return out;
}

}  // namespace stikora
