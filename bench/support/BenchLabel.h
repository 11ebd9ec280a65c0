#pragma once

#include <memory>

#include "document/LabelDocument.h"
#include "document/PrinterSettingRecord.h"

namespace stikora::bench {

// An empty 100 × 60 mm label at zoom 100 with the default printer setting (203 dpi), no
// margins and a 3 mm row gap: the page the encoding and printing benchmarks fill.
inline std::unique_ptr<TLabelDocument> EmptyBenchLabel() {
  auto doc = std::make_unique<TLabelDocument>(nullptr, nullptr, nullptr);
  doc->NewFromDefaults(QStringLiteral("Label1"));
  TPageSetup page = doc->PageSetup();
  page.PaperWidth = page.LabelWidth = 1000;
  page.PaperHeight = page.LabelHeight = 600;
  page.RowGap = 30;
  page.TopMargin = page.BottomMargin = page.LeftMargin = page.RightMargin = 0;
  doc->SetPageSetup(page);
  doc->SetZoom(100);
  TPrinterSetting setting;
  setting.ApplyDefaults();
  doc->SetPrinterSetting(setting);
  return doc;
}

}  // namespace stikora::bench
