#include "data/BoundObjects.h"

#include <map>

#include "data/BoundValue.h"
#include "objects/OALabel.h"

namespace stikora {
namespace {

std::map<int, TBoundValueApplier>& Appliers() {
  static std::map<int, TBoundValueApplier> appliers = [] {
    std::map<int, TBoundValueApplier> m;
    m[osText] = [](TOAControl& object, const QString& value, const QString& placeholder) {
      static_cast<TOAText&>(object).SetText(BoundTextContent(value, placeholder));
    };
    return m;
  }();
  return appliers;
}

bool IsBindable(const TOAControl& o) { return o.ObjStyle() == osText || o.ObjStyle() == osBarCode; }

void Unbind(TOAControl& o) {
  o.SetVarType(vkFixed);
  o.SetVarName(QString());
}

}  // namespace

void RegisterBoundValueApplier(int objStyle, TBoundValueApplier applier) { Appliers()[objStyle] = std::move(applier); }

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
    const auto applier = Appliers().find(o->ObjStyle());
    if (applier == Appliers().end()) continue;
    applier->second(*o, tables.GetVariableValue(o->VarName(), o->VarType()), placeholder);
  }
}

void SetUpBoundObject(TOAControl& object, const TVariableTables& tables) {
  if (object.VarName().isEmpty()) return;
  if (!tables.VariableExists(object.VarName(), object.VarType())) {
    Unbind(object);
    return;
  }
  if (object.VarType() == vkPrinterPrompt) return;  // shown as "????", filled in by the printer
  const auto applier = Appliers().find(object.ObjStyle());
  if (applier == Appliers().end()) return;
  // Content becomes the value as it stands; a blank value leaves nothing to replace it with.
  const QString value = tables.GetVariableValue(object.VarName(), object.VarType());
  applier->second(object, value, value);
}

}  // namespace stikora
