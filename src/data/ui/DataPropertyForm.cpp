// The output format dialog of a database field.
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/ui/DialogParts.h"
#include "base/ui/OASpinConfEdit.h"
#include "base/ui/Translate.h"
#include "data/VariableKind.h"
#include "data/ui/OutputFormatGroup.h"
#include "data/ui/VariableDialogParts.h"
#include "data/ui/VariableForms.h"

namespace stikora {

TDataPropertyForm::TDataPropertyForm(const TVariableTables& tables, const TDatabaseFieldVar& record, QWidget* parent)
    : TVariableForm(tables, "DataPropertyForm", QStringLiteral("数据库字段"), QStringLiteral("shujuku.htm"), parent),
      record_(record) {
  value_ = Named(new QLineEdit(record.FieldValue, this), "EditValue");
  value_->setReadOnly(true);
  KeepUntranslated(value_);
  format_ = new TOutputFormatGroup(TOutputFormatGroup::ofPlain, this);
  format_->Load(record.Format);
  auto* row = new QHBoxLayout;
  auto* caption = Named(new QLabel(QStringLiteral("当前值"), this), "LabelValue");
  caption->setBuddy(value_);
  row->addWidget(caption);
  row->addWidget(value_, 1);
  auto* body = new QVBoxLayout;
  body->addLayout(row);
  body->addWidget(format_);
  Finish(body, vkDatabaseField, record.FieldName);
}

bool TDataPropertyForm::Store() {
  const char* section = "DataPropertyFormInside";
  if (!format_->LengthRuleHolds(format_->PadToValue())) return Refuse(this, section, "message1", format_->MaxLength()), false;
  if (format_->ShowDecimals()->isChecked() && !IsWholeNumber(format_->DecimalDigits()->text()))
    return Refuse(this, section, "message2", format_->DecimalDigits()), false;
  if (format_->Padding() && !IsWholeNumber(format_->PadTo()->text()))
    return Refuse(this, section, "message3", format_->PadTo()), false;
  record_.Format = format_->Stored();
  record_.TrimValue = 0;
  return true;
}

}  // namespace stikora
