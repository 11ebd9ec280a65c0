#pragma once

#include <optional>

#include "document/PageSetup.h"

namespace stikora {

class TLabelDocument;

// What the page setup dialog answers: the page record, the print style and the zoom at which
// the label fits the window (nullopt: keep the zoom).
struct TPageSetupChoice {
  TPageSetup Page;
  bool OfflinePrint = false;
  std::optional<int> FitZoom;
};

// The end of the page setup command. A confirmed choice becomes the document's page (and the
// program's default page and print style), the label is shown at the fitted zoom in fit mode.
// Confirmed or not, the document counts as modified; the page change is not an undo step.
void ApplyPageSetup(TLabelDocument& doc, const std::optional<TPageSetupChoice>& choice);

}  // namespace stikora
