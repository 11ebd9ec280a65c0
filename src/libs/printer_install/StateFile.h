#pragma once
// The library's state file: what the installation functions record about monitors and USB
// devices, kept in an INI file in the configuration folder under the names of the keys the
// Windows registry held them in.
#include <string>

#include "IniFile.h"

namespace stikora::kel {

// $STIKORA_CONFIG_DIR, else $XDG_CONFIG_HOME/stikora, else ~/.config/stikora; empty when none
// of them is set.
std::string ConfigFolder();

// The state file in the configuration folder; empty when there is no folder.
std::string StateFilePath();

// Sections ("keys") of the state file.
std::string MonitorKey(const std::string& monitor);  // SYSTEM\...\Print\Monitors\<name>
inline constexpr const char* kPortNameKey = "SOFTWARE\\Corvane\\PORTNAME";
inline constexpr const char* kPrinterPortKey = "SOFTWARE\\Corvane\\PRINTERPORT";

// The state file, read when made; Save writes it back.
class TStateFile {
 public:
  TStateFile();
  TIniFile& Values() { return ini_; }
  bool Save() const;

 private:
  TIniFile ini_;
};

}  // namespace stikora::kel
