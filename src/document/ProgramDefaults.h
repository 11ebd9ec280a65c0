#pragma once

#include <cstdint>
#include <vector>

#include "document/PageSetup.h"
#include "document/PrinterSettingRecord.h"

namespace stikora {

// What a new label starts from: the program-wide page, printer choice and option block. The
// settings file fills these at start-up and keeps them at shut-down; the active document and
// the page dialogs update them.
struct TProgramDefaults {
  std::uint8_t OfflinePrint = 0;
  TPageSetup Page = DefaultPage();
  std::uint8_t PrinterModel = 2;
  TPrinterSetting Setting = DefaultSetting();
  THeaderBlock Header = THeaderBlock::Initial();
  // One printer setting per printer model, kept across runs in the settings file.
  std::vector<TPrinterSetting> ModelSettings = std::vector<TPrinterSetting>(12, DefaultSetting());
  // The resolution index the program last worked at; a model change converts the objects
  // when the model's stored setting has another one.
  int CurrentDpiIndex = 0;

  // The stored setting of a model code (kept at position code - 1); nullptr for a code
  // outside the table.
  TPrinterSetting* ModelSetting(int code);

  // An 80 × 60 mm label on paper of the same size.
  static TPageSetup DefaultPage();
  // The factory printer setting (serial line at 38400 8N1, 203 dpi, medium speed and density),
  // so that a first start or a headless label has a usable printer.
  static TPrinterSetting DefaultSetting();
};

// The one set of defaults of this program run.
TProgramDefaults& ProgramDefaults();

}  // namespace stikora
