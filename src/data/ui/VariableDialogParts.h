#pragma once

#include <QString>

class QWidget;

namespace stikora {

class TOASpinConfEdit;

// Pieces the variable definition dialogs share.

// A whole number as these dialogs accept it: digits, optionally after one leading "-".
bool IsWholeNumber(const QString& text);

// The information box of a refused OK (caption "All"/"tishi", the text from `section`/`key`);
// then `field` gets the focus with its text selected.
void Refuse(QWidget* dialog, const char* section, const char* key, QWidget* field);

// The read-only name box: the kind word followed by the name without its "Date", "Time",
// "Counter" or "Formula" ("Counter3" → "计数器3").
QString NameBoxText(int kind, const QString& name);

// A whole-number spin field for an offset or a length: typed freely (the dialog checks it),
// stepped by one within `low`..`high`, at most `chars` characters.
TOASpinConfEdit* NumberSpin(QWidget* parent, const char* name, int low, int high, int chars);

// The current value of a spin field's text as a whole number; 0 for anything else.
int WholeValue(const QString& text);

}  // namespace stikora
