#include "PortMonitor.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "SetupFile.h"
#include "StateFile.h"

namespace stikora::kel {
namespace {

// One monitor as the setup file describes it.
struct Monitor {
  const char* prefix;   // key prefix in the monitor section: "COMMONitor" or "USBMONitor"
  const char* backend;  // the backend that stands for it
  int outdated;         // the result when an older version is installed
};
constexpr Monitor kSerialMonitor{"COMMONitor", "serial", kSerialMonitorOutdated};
constexpr Monitor kUsbMonitor{"USBMONitor", "usb", kUsbMonitorOutdated};

enum class Step { kCurrent, kOutdated, kFailed };

// An installed monitor (one the state file knows) is left as it is, only its version compared;
// a new one is installed when its backend is present, and its version recorded.
Step InstallMonitor(const TSetupFile& setup, const Monitor& m) {
  const std::string section = MonitorSection();
  const std::string name = setup.Text(section, std::string(m.prefix) + "PName", 49);
  // An absent name or file reads as "0": a setup file that names no monitor installs none.
  if (name.empty() || name == "0" || NamesNoFile(setup.Text(section, std::string(m.prefix) + "PDLLName", 199)))
    return Step::kFailed;
  const auto configured = static_cast<uint32_t>(setup.Number(section, std::string(m.prefix) + "Version", 9));
  TStateFile state;
  const std::string key = MonitorKey(name);
  if (state.Values().HasSection(key)) {
    const std::optional<std::string> recorded = state.Values().Value(key, "DriverVersion");
    char* end = nullptr;
    const unsigned long installed = recorded ? std::strtoul(recorded->c_str(), &end, 10) : 0;
    const bool readable = recorded && !recorded->empty() && *end == '\0' && installed <= UINT32_MAX;
    return (!readable || configured > installed) ? Step::kOutdated : Step::kCurrent;
  }
  if (!BackendPresent(m.backend)) return Step::kFailed;
  state.Values().Set(key, "DriverVersion", std::to_string(configured));
  state.Save();
  return Step::kCurrent;
}

// Records a supported USB device in the state file; false when the setup file does not list it.
bool RegisterUsbDevice(const TSetupFile& setup, const std::string& port) {
  constexpr const char* kSection = "SUPPORTED-USB-DEVICE";
  // The count comes from outside: bound the walk over it.
  const long count = std::min(setup.Number(kSection, "PRNCOUNT", 19), 10000L);
  std::vector<std::string> devices;
  long match = -1;
  for (long i = 0; i < count; ++i) {
    devices.push_back(setup.Text(kSection, std::to_string(i), 29));
    if (match < 0 && devices.back() == port) match = i;
  }
  if (match < 0) return false;
  TStateFile state;
  TIniFile& values = state.Values();
  values.Set(kPortNameKey, port, std::to_string(match));
  for (int d = 1; d <= 8; ++d) values.Set(kPrinterPortKey, "D" + std::to_string(d), "0");
  for (const std::string& device : devices)
    if (!values.Value(kPrinterPortKey, device)) values.Set(kPrinterPortKey, device, "255");
  state.Save();
  return true;
}

}  // namespace

bool BackendPresent(const std::string& name) {
  const char* env = std::getenv("CUPS_SERVERBIN");
  const std::string path = std::string(env && *env ? env : "/usr/lib/cups") + "/backend/" + name;
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0;
}

int InstallPortMonitor(const std::string& port) {
  if (port.find("LPT") != std::string::npos) return kMonitorDone;
  const TSetupFile setup;
  const bool needsMonitor = port.find("COM") != std::string::npos || port.find("USB_") != std::string::npos;
  if (needsMonitor && !setup.Found()) return kMonitorNotAdded;
  const std::string section = MonitorSection();
  int result = kMonitorDone;
  if (port.find("COM") != std::string::npos && !setup.Text(section, "COMMONitorPDLLName", 199).empty() &&
      kSystemClass != 0) {
    const Step step = InstallMonitor(setup, kSerialMonitor);
    if (step == Step::kFailed) return kMonitorNotAdded;
    if (step == Step::kOutdated) result = kSerialMonitor.outdated;
  }
  if (port.find("USB_") != std::string::npos) {
    if (!RegisterUsbDevice(setup, port)) return kMonitorDone;
    if (!setup.Text(section, "USBMONitorPDLLName", 199).empty() && kSystemClass != 1) {
      const Step step = InstallMonitor(setup, kUsbMonitor);
      if (step == Step::kFailed) return kMonitorNotAdded;
      if (step == Step::kOutdated) result = kUsbMonitor.outdated;
    }
  }
  return result;
}

}  // namespace stikora::kel
