#pragma once

#include <QDialog>

class QLineEdit;

namespace stikora {

// The "other" kind of data file: a SQLite file, a folder of delimited text files, or any
// connection string typed as it stands.
class TDataLinkDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TDataLinkDialog(QWidget* parent = nullptr);
  QString ConnectionString() const;
  QLineEdit* Edit() const { return edit_; }

 private:
  QLineEdit* edit_;
};

}  // namespace stikora
