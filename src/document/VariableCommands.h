#pragma once

namespace stikora {

class TLabelDocument;

// Adds a variable of the kind at a tree position (1 date, 2 time, 3 counter, 4 formula). False
// for another position or when the kind's table is full.
bool AddVariable(TLabelDocument& document, int position);
// Re-evaluates every bound object ("<NULL>" for blank values) and repaints.
void ShowVariableValues(TLabelDocument& document);
// After the variables changed: shows their values and marks the label changed.
void RefreshVariables(TLabelDocument& document);
// Deletes variable `index` (from 1) of the kind at a tree position, unless a bound object uses
// it (the user is told). False when there is no such variable.
bool DeleteVariable(TLabelDocument& document, int index, int position);
// Tells the main window's data-source tree that the variables changed.
void RebuildDataTree(const TLabelDocument& document);

// Set by the print dialog while its same-label-copies field is disabled; read by the print job.
void SetCopiesFieldDisabled(bool disabled);
bool CopiesFieldDisabled();

}  // namespace stikora
