// The frame every variable definition dialog shares.
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ui/DialogParts.h"
#include "base/ui/Translate.h"
#include "data/VariableKind.h"
#include "data/ui/VariableDialogParts.h"
#include "data/ui/VariableForms.h"

namespace stikora {

TVariableForm::TVariableForm(const TVariableTables& tables, const char* objectName, const QString& title,
                             const QString& helpTopic, QWidget* parent)
    : QDialog(parent), tables_(tables) {
  setObjectName(QLatin1String(objectName));
  setWindowTitle(title);
  QDialogButtonBox* buttons = AddDialogButtons(this, helpTopic);
  ok_ = buttons->findChild<QPushButton*>(QStringLiteral("btnOk"));
  // OK must not close the dialog by itself: accept() is called once Store() returns true, so a
  // refused entry leaves the dialog open.
  disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (Store()) accept();
  });
  auto* layout = new QVBoxLayout(this);
  name_ = Named(new QLineEdit(this), "EditName");
  name_->setReadOnly(true);
  KeepUntranslated(name_);
  auto* row = new QHBoxLayout;
  auto* caption = Named(new QLabel(QStringLiteral("名称"), this), "LabelName");
  caption->setBuddy(name_);
  row->addWidget(caption);
  row->addWidget(name_, 1);
  layout->addLayout(row);
  // The name row is item 0 and the buttons item 1; Finish() inserts the body at 1, between them.
  layout->addWidget(buttons);
  TranslateWhenActivated(this);
}

// To be called by the derived constructor after it has created its buttons, since findChildren()
// sees just those that exist by then. The cast relies on the QVBoxLayout set in the constructor
// above. A database field shows its plain name, without a kind word.
void TVariableForm::Finish(QLayout* body, int kind, const QString& name) {
  name_->setText(kind == vkDatabaseField ? name : NameBoxText(kind, name));
  static_cast<QVBoxLayout*>(layout())->insertLayout(1, body, 1);
  // Only OK takes the Enter key; the dialog's own buttons act on clicks.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(b == ok_);
}

}  // namespace stikora
