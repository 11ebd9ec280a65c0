#pragma once

#include <memory>

#include "document/LabelDocument.h"
#include "document/ProgramDefaults.h"

namespace stikora::test {

// A headless, empty label of the given size (tenths of a millimetre) at zoom 100 with the
// default printer setting (203 dpi), no margins and a 3 mm row gap. Shared by the command
// tests and the benchmarks.
inline std::unique_ptr<TLabelDocument> PlainLabel(int widthTenths, int heightTenths) {
  auto doc = std::make_unique<TLabelDocument>(nullptr, nullptr, nullptr);
  doc->NewFromDefaults(QStringLiteral("Label1"));
  TPageSetup page = doc->PageSetup();
  page.PaperWidth = page.LabelWidth = widthTenths;
  page.PaperHeight = page.LabelHeight = heightTenths;
  page.RowGap = 30;
  page.TopMargin = page.BottomMargin = page.LeftMargin = page.RightMargin = 0;
  doc->SetPageSetup(page);
  doc->SetZoom(100);
  doc->SetPrinterSetting(TProgramDefaults::DefaultSetting());
  return doc;
}

}  // namespace stikora::test
