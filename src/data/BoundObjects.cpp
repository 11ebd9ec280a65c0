#include "data/BoundObjects.h"

#include "objects/OAControl.h"

namespace stikora {
namespace {

bool IsBindable(const TOAControl& o) { return o.ObjStyle() == osText || o.ObjStyle() == osBarCode; }

void Unbind(TOAControl& o) {
  o.SetVarType(vkFixed);
  o.SetVarName(QString());
}

}  // namespace

std::vector<TBinding> BindingsOf(const std::vector<TOAControl*>& objects) {
  std::vector<TBinding> bindings;
  for (const TOAControl* o : objects)
    if (o && IsBindable(*o)) bindings.push_back({o->VarType(), o->VarName()});
  return bindings;
}

void RefreshBoundObjects(const std::vector<TOAControl*>& objects, const TVariableTables& tables,
                         const QString& placeholder) {
  for (TOAControl* o : objects) {
    if (!o) continue;
    if (o->VarType() == vkDatabaseField) {
      bool present = false;
      for (const TDatabaseFieldVar& f : tables.DatabaseFields) present = present || f.FieldName == o->VarName();
      if (!present) Unbind(*o);
    }
    if (o->VarName().isEmpty()) continue;
    o->TakeBoundValue(tables.GetVariableValue(o->VarName(), o->VarType()), placeholder);
  }
}

void SetUpBoundObject(TOAControl& object, const TVariableTables& tables) {
  if (object.VarName().isEmpty()) return;
  if (!tables.VariableExists(object.VarName(), object.VarType())) {
    Unbind(object);
    return;
  }
  if (object.VarType() == vkPrinterPrompt) return;  // shown as "????", filled in by the printer
  // Content becomes the value as it stands; a blank value leaves nothing to replace it with.
  const QString value = tables.GetVariableValue(object.VarName(), object.VarType());
  object.TakeBoundValue(value, value);
}

}  // namespace stikora
