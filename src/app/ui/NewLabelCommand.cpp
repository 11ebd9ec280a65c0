/*
 * Runs the new-label dialog on the program defaults and turns its answer into a document window.
 * FileNew() joins the two steps.
 */
#include "app/ui/NewLabelCommand.h"

#include "app/ui/FormMain.h"
#include "app/ui/FormNew.h"
#include "base/Paths.h"
#include "document/ProgramDefaults.h"

namespace stikora {

QString SamplesDir() { return Paths::DataFile(QStringLiteral("Samples")); }

std::optional<TNewLabelChoice> AskNewLabel(QWidget* parent) {
  TProgramDefaults& defaults = ProgramDefaults();
  TPageSetup& page = defaults.Page;
  // A single zero resets all four sizes to 800 tenths, 80.0 mm. `page` refers to the defaults
  // themselves, so this stays even after a cancel.
  if (page.PaperWidth == 0 || page.PaperHeight == 0 || page.LabelWidth == 0 || page.LabelHeight == 0)
    page.PaperWidth = page.PaperHeight = page.LabelWidth = page.LabelHeight = 800;
  TNewForm dialog(page, defaults.OfflinePrint == 1, SamplesDir(), parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  defaults.Page = dialog.Page();
  defaults.OfflinePrint = dialog.OfflinePrint() ? 1 : 0;
  return TNewLabelChoice{dialog.Page(), dialog.OfflinePrint(), dialog.SamplePath()};
}

// Doesn't read choice.Page: a blank label takes the defaults, which AskNewLabel() has to store
// first.
TChildForm* MakeNewLabel(TFormMain& main, const TNewLabelChoice& choice) {
  return choice.SamplePath.isEmpty() ? main.NewLabel() : main.NewLabelFromSample(choice.SamplePath);
}

TChildForm* FileNew(TFormMain& main) {
  const std::optional<TNewLabelChoice> choice = AskNewLabel(&main);
  return choice ? MakeNewLabel(main, *choice) : nullptr;
}

}  // namespace stikora
