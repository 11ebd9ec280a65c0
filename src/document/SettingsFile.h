#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "document/PageSetup.h"
#include "document/PrinterSettingRecord.h"

namespace stikora {

// The program-wide choices kept in the first block of the settings file.
struct TSettingsHeader {
  static constexpr int kSize = 312;
  static constexpr int kModelCount = 12;

  std::uint8_t LanguageIndex = 0;
  std::int32_t StartOption = 2;  // 0 open the last label, 1 custom label, 2 empty label
  std::uint8_t OverlapMode = 1;  // 0 transparent, 1 XOR
  std::uint8_t ShowStartDialog = 1;
  std::uint8_t DefaultOfflinePrint = 0;
  std::uint8_t CounterPerLabel = 0;  // 99: counters change with every label
  int ModelCount = kModelCount;      // as read; always written as 12
};

// The settings file "Label.dat": header, default printer model, current printer setting,
// default document option block, one printer setting per model and the default page.
struct TSettingsFile {
  TSettingsHeader Header;
  std::uint8_t DefaultPrinterModel = 2;
  TPrinterSetting Current;
  THeaderBlock DocumentOptions = THeaderBlock::Initial();
  std::vector<TPrinterSetting> Models = std::vector<TPrinterSetting>(TSettingsHeader::kModelCount);
  TPageSetup Page;

  // Nothing when the size check, the signature or the model count fails, or the file is short.
  static std::optional<TSettingsFile> Parse(QByteArrayView bytes);
  QByteArray Serialize() const;
};

// The header values of this run (the language index lives with the language).
TSettingsHeader& ProgramSettingsHeader();

// The settings of this run: taken from the program defaults and the language choice, and
// handed back to them.
TSettingsFile CurrentSettings();
void ApplySettings(const TSettingsFile& settings);

// "Label.dat" in the configuration folder.
QString SettingsFilePath();

enum class TSettingsLoad { Loaded, Created, Invalid };

// Loads the settings file into the program defaults and the language index, then takes the
// installer's one-time language choice. A first start (no file yet) writes the built-in
// defaults; a file that fails the checks is left alone and reported as Invalid.
TSettingsLoad LoadSettingsFile(const QString& path = SettingsFilePath());
// The interface language the designer runs in, without changing anything: the settings file's
// when it is valid, else the desktop's. The command-line tool speaks it too.
int ProgramLanguageIndex(const QString& path = SettingsFilePath());
// Writes the current settings; false when the file cannot be written (the old one is kept).
bool SaveSettingsFile(const QString& path = SettingsFilePath());

}  // namespace stikora
