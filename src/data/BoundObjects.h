#pragma once

#include <QString>
#include <vector>

#include "data/VariableTables.h"

namespace stikora {

class TOAControl;

// The bindings of the text and barcode objects, for the in-use check of a variable.
std::vector<TBinding> BindingsOf(const std::vector<TOAControl*>& objects);

// Re-evaluates every bound object in order. A database-field binding whose field is no longer
// a record of the table is dropped (the object keeps its content); a blank value shows the
// placeholder ("<NULL>" after record moves, "0000" after property edits).
void RefreshBoundObjects(const std::vector<TOAControl*>& objects, const TVariableTables& tables,
                         const QString& placeholder);

// After loading or pasting: an object bound to a variable that does not exist becomes fixed
// content (keeping what it shows); any other bound object takes its variable's value.
void SetUpBoundObject(TOAControl& object, const TVariableTables& tables);

}  // namespace stikora
