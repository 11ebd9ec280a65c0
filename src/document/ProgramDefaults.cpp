/*
 * Supplies the starting page and printer setting and hands out the one defaults object, which is
 * created on the first call.
 */
#include "document/ProgramDefaults.h"

namespace stikora {

TPrinterSetting TProgramDefaults::DefaultSetting() {
  TPrinterSetting setting;
  setting.ApplyDefaults();
  return setting;
}

TPageSetup TProgramDefaults::DefaultPage() {
  TPageSetup page;
  page.LabelWidth = 800;
  page.LabelHeight = 600;
  page.AutoPaperSize = 1;
  page.ApplyAutoPaperSize();
  return page;
}

TPrinterSetting* TProgramDefaults::ModelSetting(int code) {
  // Codes start at 1: in a table of twelve, code 12 reads position 11, while 0 and 13 give
  // nullptr.
  if (code < 1 || code > static_cast<int>(ModelSettings.size())) return nullptr;
  return &ModelSettings[static_cast<size_t>(code - 1)];
}

TProgramDefaults& ProgramDefaults() {
  static TProgramDefaults defaults;
  return defaults;
}

}  // namespace stikora
