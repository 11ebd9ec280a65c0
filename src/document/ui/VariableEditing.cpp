#include "document/ui/VariableEditing.h"

#include "data/VariableKind.h"
#include "data/ui/VariableForms.h"
#include "document/LabelDocument.h"
#include "document/VariableCommands.h"

namespace stikora {
namespace {

// The dialog of one record kind on a copy of record `index`; on OK the copy goes back.
template <typename Form, typename Record>
bool Run(QWidget* parent, const TVariableTables& tables, std::vector<Record>& records, int index) {
  if (index < 1 || index > int(records.size())) return false;
  Form form(tables, records[index - 1], parent);
  if (form.exec() != QDialog::Accepted) return false;
  records[index - 1] = form.Record();
  return true;
}

}  // namespace

bool EditVariableOfKind(QWidget* parent, TLabelDocument& doc, int kind, int index) {
  TVariableTables& t = doc.Variables();
  bool changed = false;
  switch (kind) {
    case vkDatabaseField: changed = Run<TDataPropertyForm>(parent, t, t.DatabaseFields, index); break;
    case vkDate: changed = Run<TDateForm>(parent, t, t.Dates, index); break;
    case vkTime: changed = Run<TTimeForm>(parent, t, t.Times, index); break;
    case vkCounter: changed = Run<TCounterForm>(parent, t, t.Counters, index); break;
    case vkFormula: changed = Run<TFormulaForm>(parent, t, t.Formulas, index); break;
    default: return false;
  }
  if (!changed) return false;
  RefreshVariables(doc);
  RebuildDataTree(doc);
  return true;
}

bool EditVariable(QWidget* parent, TLabelDocument& doc, int index, int position) {
  return position >= 0 && position <= 4 && EditVariableOfKind(parent, doc, position + 1, index);
}

}  // namespace stikora
