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

TProgramDefaults& ProgramDefaults() {
  static TProgramDefaults defaults;
  return defaults;
}

}  // namespace stikora
