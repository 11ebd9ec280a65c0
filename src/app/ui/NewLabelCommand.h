#pragma once

#include <QString>
#include <optional>

#include "document/PageSetup.h"

class QWidget;

namespace stikora {

class TChildForm;
class TFormMain;

// What the new-label dialog chose: a blank label on this page, or a sample label to open.
struct TNewLabelChoice {
  TPageSetup Page;
  bool OfflinePrint = false;
  QString SamplePath;  // empty for a blank label
};

// The folder of the shipped sample labels.
QString SamplesDir();

// Asks with the new-label dialog, starting from the program's default page (a default page
// without a size starts from 80 × 80 mm). On OK the chosen page and print style become the
// program defaults. nullopt when cancelled.
std::optional<TNewLabelChoice> AskNewLabel(QWidget* parent);

// Makes what the dialog chose: a blank label from the program defaults, or a new untitled
// label filled from the sample (so that saving asks where, and the shipped sample stays as it
// is), whether or not the sample is open in another window.
TChildForm* MakeNewLabel(TFormMain& main, const TNewLabelChoice& choice);

// File, New and the start dialog's "create empty label": asks, then makes the label; nullptr
// when cancelled or the sample could not be read.
TChildForm* FileNew(TFormMain& main);

}  // namespace stikora
