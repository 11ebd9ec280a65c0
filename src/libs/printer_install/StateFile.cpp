#include "StateFile.h"

#include <cstdlib>

namespace stikora::kel {

std::string ConfigFolder() {
  if (const char* dir = std::getenv("STIKORA_CONFIG_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/stikora";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/stikora";
  return {};
}

std::string StateFilePath() {
  const std::string folder = ConfigFolder();
  return folder.empty() ? folder : folder + "/KelAddPrinter.ini";
}

std::string MonitorKey(const std::string& monitor) {
  return "SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\" + monitor;
}

TStateFile::TStateFile() { ini_.Load(StateFilePath()); }

bool TStateFile::Save() const {
  const std::string path = StateFilePath();
  return !path.empty() && ini_.Save(path);
}

}  // namespace stikora::kel
