#pragma once

#include <QDialog>

#include "printing/ports/CupsQueues.h"

class QTableWidget;

namespace stikora {

// A spooler queue's options as a table of names and values: the document properties of the
// driver printer (values editable) or its printer properties (read only).
class TFormQueueProperties : public QDialog {
 public:
  TFormQueueProperties(const QString& queue, const TQueueOptions& options, bool editable, QWidget* parent = nullptr);

  // The options as the table holds them now.
  TQueueOptions Options() const;
  QTableWidget* Table() const { return table_; }

 private:
  QTableWidget* table_;
};

}  // namespace stikora
