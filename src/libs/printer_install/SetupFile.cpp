#include "SetupFile.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace stikora::kel {
namespace {

// Fixed once when the library is loaded, as the program may change its folder later.
std::string ExecutableFolder() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  const std::string exe(path, static_cast<std::size_t>(n));
  return exe.substr(0, exe.rfind('/') + 1);
}

const std::string& DefaultSetupPath() {
  static const std::string path = ExecutableFolder() + "setup.ini";
  return path;
}

[[maybe_unused]] const bool kPathFixedAtLoad = !DefaultSetupPath().empty();

}  // namespace

std::string SetupFilePath() {
  if (const char* env = std::getenv("STIKORA_SETUP_INI"); env && *env) return env;
  return DefaultSetupPath();
}

TSetupFile::TSetupFile() : found_(ini_.Load(SetupFilePath())) {}

std::string TSetupFile::Text(const std::string& section, const std::string& key, std::size_t width) const {
  const std::string value = ini_.Value(section, key).value_or("0");
  return value.substr(0, width);
}

long TSetupFile::Number(const std::string& section, const std::string& key, std::size_t width) const {
  return std::strtol(Text(section, key, width).c_str(), nullptr, 10);
}

std::string DriverSection(const std::string& name) { return name + ".XP"; }
std::string PrinterSection() { return std::string(kDriverPrinter) + ".PRINTERINFO2K"; }
std::string DeviceModeSection() { return std::string(kDriverPrinter) + ".DEVMODE2K"; }
std::string MonitorSection() { return "COMMON-MONITOR.XP"; }

bool NamesNoFile(const std::string& value) { return value.empty() || value[0] == '0'; }

}  // namespace stikora::kel
