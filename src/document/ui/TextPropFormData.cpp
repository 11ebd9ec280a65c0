// The text property dialog's data source page: the data kinds and the lists of variables.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "base/Messages.h"
#include "base/ui/MessageBoxes.h"
#include "data/VariableKind.h"
#include "document/LabelDocument.h"
#include "document/VariableCommands.h"
#include "document/ui/DataSourceEditing.h"
#include "document/ui/TextPropForm.h"

namespace stikora {
namespace {

// The data-source tree's positions of the listed kinds (dates 1 to formulas 4).
int TreePosition(int kind) { return kind - 1; }

}  // namespace

void TTextPropForm::RefreshTables() { tables_ = document_.Variables(); }

void TTextPropForm::DataKindChanged(int kind) {
  const bool offline = document_.OfflinePrint() == 1;
  if (offline && kind != vkFixed && kind != vkCounter) {
    ShowMessageBox(this, QMessageBox::Information, QApplication::applicationDisplayName(),
                   QStringLiteral("This kind of data does not support in offline print mode"));
    dataKind_->setCurrentIndex(vkFixed);  // comes back here for the fixed page
    return;
  }
  shownKind_ = kind;
  dataPages_->setCurrentIndex(kind);
  if (offline && kind == vkCounter) {
    SetWindowsFontEnabled(false);
    prnFont_->setChecked(true);
  } else if (kind == vkFixed) {
    SetWindowsFontEnabled(true);
  }
  SelectBoundVariable(kind);
  if (kind == vkPrinterPrompt) {
    prnFont_->setChecked(true);
    winFont_->setEnabled(false);
  } else if (!(offline && kind == vkCounter)) {
    winFont_->setEnabled(true);
  }
}

void TTextPropForm::SelectBoundVariable(int kind) {
  if (kind == vkDatabaseField) {
    const int row = values_.VarName.isEmpty() ? 0 : std::max(int(tables_.FindVariable(vkDatabaseField, values_.VarName)) - 1, 0);
    if (fieldList_->count() > 0) {
      fieldList_->setCurrentRow(row);
      FieldChosen();
    }
    return;
  }
  if (kind < vkDate || kind > vkFormula) return;
  QListWidget* list = VariableList(kind);
  const int index = values_.VarType == kind ? tables_.FindVariable(kind, values_.VarName) : 0;
  if (index > 0)
    list->setCurrentRow(index - 1);
  else if (list->count() > 0 && list->currentRow() < 0)
    list->setCurrentRow(0);
  VariableChosen(kind);
}

// ---- Listed kinds -------------------------------------------------------------------------------------

void TTextPropForm::VariableChosen(int kind) {
  QListWidget* list = VariableList(kind);
  if (list->count() > 0 && list->currentRow() < 0) {
    list->setCurrentRow(0);  // comes back here
    return;
  }
  const QString name = tables_.NameOf(kind, list->currentRow() + 1);
  if (name.isEmpty()) {
    VariablePreview(kind)->clear();
    return;
  }
  values_.VarName = name;
  values_.VarType = kind;
  VariablePreview(kind)->setText(tables_.GetVariableValue(name, kind));
}

void TTextPropForm::RebuildList(int kind) {
  QListWidget* list = VariableList(kind);
  const QSignalBlocker quiet(list);
  list->clear();
  for (int i = 1; i <= tables_.Count(kind); ++i) list->addItem(DisplayName(kind, tables_.NameOf(kind, i)));
}

void TTextPropForm::UpdateAddButton(int kind) { AddButton(kind)->setEnabled(VariableList(kind)->count() < kMaxListed); }

void TTextPropForm::AddVariableClicked(int kind) {
  if (VariableList(kind)->count() >= kMaxListed) return;
  if (!AddVariable(document_, TreePosition(kind))) return;
  RefreshTables();
  const int index = tables_.Count(kind);
  RebuildList(kind);
  VariableList(kind)->setCurrentRow(index - 1);
  UpdateAddButton(kind);
  // The new variable is defined at once; cancelling its definition takes it away again.
  if (editVariable_ && !editVariable_(kind, index)) {
    DeleteVariable(document_, index, TreePosition(kind));
    RefreshTables();
    if (values_.VarType == kind && tables_.FindVariable(kind, values_.VarName) == 0) values_.VarName.clear();
    RebuildList(kind);
    if (VariableList(kind)->count() > 0) VariableList(kind)->setCurrentRow(VariableList(kind)->count() - 1);
    VariableChosen(kind);
    UpdateAddButton(kind);
    return;
  }
  RefreshTables();
  VariableChosen(kind);
}

void TTextPropForm::ModifyVariableClicked(int kind) {
  QListWidget* list = VariableList(kind);
  if (list->count() == 0 || list->currentRow() < 0) {
    ShowInformation(this, Msg(QStringLiteral("TextPropFormInside"), QStringLiteral("message1"),
                              QStringLiteral("Select a variable in the list first.")));
    return;
  }
  if (editVariable_) editVariable_(kind, list->currentRow() + 1);
  RefreshTables();
  VariableChosen(kind);
}

void TTextPropForm::DeleteVariableClicked(int kind) {
  QListWidget* list = VariableList(kind);
  const int index = list->currentRow() + 1;
  if (index < 1) return;
  const QString name = tables_.NameOf(kind, index);
  DeleteVariable(document_, index, TreePosition(kind));
  // The binding goes with the entry, also when the label still uses the variable.
  if (values_.VarType == kind && values_.VarName == name) values_.VarName.clear();
  RefreshTables();
  RebuildList(kind);
  if (list->count() > 0)
    list->setCurrentRow(list->count() - 1);
  else
    VariablePreview(kind)->clear();
  if (list->count() > 0) VariableChosen(kind);
  UpdateAddButton(kind);
}

// ---- Database fields ----------------------------------------------------------------------------------

void TTextPropForm::RefillFieldList() {
  const QSignalBlocker quiet(fieldList_);
  fieldList_->clear();
  for (const TDatabaseFieldVar& f : tables_.DatabaseFields) fieldList_->addItem(f.FieldName);
}

void TTextPropForm::FieldChosen() {
  QListWidgetItem* item = fieldList_->currentItem();
  if (!item) return;
  values_.VarName = item->text();
  values_.VarType = vkDatabaseField;
}

void TTextPropForm::EditOutputFormat() {
  if (fieldList_->currentRow() >= 0 && editVariable_) editVariable_(vkDatabaseField, fieldList_->currentRow() + 1);
  RefreshTables();
}

void TTextPropForm::EditDataSourceClicked() {
  EditDataSource(document_, fieldList_->count() > 0 && fieldList_->currentRow() >= 0);
  RefreshTables();
  RefillFieldList();
  if (dataKind_->currentIndex() == vkDatabaseField) SelectBoundVariable(vkDatabaseField);
}

}  // namespace stikora
