#pragma once
// The setup file "setup.ini" beside the calling program, read as the installation functions
// read it: absent keys read as "0", values are cut to the width of the slot they go to.
#include <cstdint>
#include <string>

#include "IniFile.h"

namespace stikora::kel {

// This platform's system class. It picks the setup file's sections (".XP", ".PRINTERINFO2K",
// ".DEVMODE2K") and lets both the serial and the USB monitor be installed.
inline constexpr int kSystemClass = 3;

// The fixed name of the driver printer.
inline constexpr const char* kDriverPrinter = "KRN-Transfer";

// Where the setup file is: $STIKORA_SETUP_INI when set, else "setup.ini" in the folder of the
// program's executable as it was when the library was loaded.
std::string SetupFilePath();

class TSetupFile {
 public:
  TSetupFile();  // reads the file; a missing file reads as empty
  // Whether the file was there to be read.
  bool Found() const { return found_; }

  // The key's value cut to `width` characters, or "0" when the key is absent.
  std::string Text(const std::string& section, const std::string& key, std::size_t width) const;
  // Text read as a decimal integer, as the C library reads it (leading digits, else 0).
  long Number(const std::string& section, const std::string& key, std::size_t width) const;

 private:
  TIniFile ini_;
  bool found_ = false;
};

// Section names of this system class.
std::string DriverSection(const std::string& name);  // "%s.XP"
std::string PrinterSection();                         // "KRN-Transfer.PRINTERINFO2K"
std::string DeviceModeSection();                      // "KRN-Transfer.DEVMODE2K"
std::string MonitorSection();                         // "COMMON-MONITOR.XP"

// True when a setup value names no file (it is empty or starts with "0").
bool NamesNoFile(const std::string& value);

}  // namespace stikora::kel
