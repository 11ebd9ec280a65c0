#pragma once

class QWidget;

namespace stikora {

class TLabelDocument;

// Opens the definition dialog of variable `index` (from 1) of the kind at a tree position
// (0 database field, 1 date, 2 time, 3 counter, 4 formula) on a copy of its record; OK copies
// it back, re-evaluates the bound objects and tells the data-source tree. False when there is
// no such variable or the dialog was cancelled.
bool EditVariable(QWidget* parent, TLabelDocument& document, int index, int position);

// The same for a variable named by its object kind (vkDatabaseField .. vkFormula), as the
// property dialogs' variable lists know it.
bool EditVariableOfKind(QWidget* parent, TLabelDocument& document, int kind, int index);

}  // namespace stikora
