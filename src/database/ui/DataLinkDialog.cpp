/*
 * Collects a connection string, either typed or built from a picked SQLite file or text folder.
 * Both pick buttons just replace the text of the single line edit, so the typed and the built
 * string take the same way out through ConnectionString. Nothing here opens the source; that is
 * left to the caller.
 */
#include "database/ui/DataLinkDialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ui/DialogParts.h"
#include "base/ui/Translate.h"
#include "database/ConnectionString.h"

namespace stikora {

TDataLinkDialog::TDataLinkDialog(QWidget* parent) : QDialog(parent), edit_(new QLineEdit) {
  setObjectName(QStringLiteral("DataLinkForm"));
  setWindowTitle(QStringLiteral("Data link"));
  edit_->setObjectName(QStringLiteral("edtConnectionString"));
  auto* sqlite = new QPushButton(QStringLiteral("SQLite file..."));
  sqlite->setObjectName(QStringLiteral("btnSqliteFile"));
  auto* folder = new QPushButton(QStringLiteral("Text folder..."));
  folder->setObjectName(QStringLiteral("btnTextFolder"));
  // Cancelling the file dialog returns an empty path, and the text already in the edit then stays.
  connect(sqlite, &QPushButton::clicked, this, [this] {
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("SQLite (*.db *.sqlite *.sqlite3);;* (*)"));
    if (!path.isEmpty()) edit_->setText(BuildConnectionString(diSqliteFile, {}, path));
  });
  connect(folder, &QPushButton::clicked, this, [this] {
    const QString dir = QFileDialog::getExistingDirectory(this);
    if (!dir.isEmpty()) edit_->setText(BuildConnectionString(diTextFolder, {}, dir));
  });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->setObjectName(QStringLiteral("Buttons"));
  ShareButtonCaptions(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* label = new QLabel(QStringLiteral("Connection string:"));
  label->setObjectName(QStringLiteral("lblConnectionString"));
  auto* pick = new QHBoxLayout;
  pick->addWidget(sqlite);
  pick->addWidget(folder);
  pick->addStretch();
  // The layout is set on the dialog, which thereby becomes the parent of the widgets created above
  // without one and deletes them with itself.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(edit_);
  layout->addLayout(pick);
  layout->addWidget(buttons);
  resize(520, 140);
  TranslateWhenActivated(this);
}

// Read this after exec returns. It can be empty, because OK is not tied to the text.
QString TDataLinkDialog::ConnectionString() const { return edit_->text().trimmed(); }

}  // namespace stikora
