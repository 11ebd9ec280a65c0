#pragma once
// Port monitors: on this platform the spooler's backends for serial and USB ports stand for the
// monitors, and the state file records the monitor version that was installed.
#include <string>

namespace stikora::kel {

// Results of KelInstallPortMonitor.
inline constexpr int kMonitorDone = 0;
inline constexpr int kSerialMonitorOutdated = 1;
inline constexpr int kUsbMonitorOutdated = 2;
inline constexpr int kMonitorNotAdded = -15;

int InstallPortMonitor(const std::string& portName);

// True when the spooler backend `name` is installed ($CUPS_SERVERBIN or /usr/lib/cups).
bool BackendPresent(const std::string& name);

}  // namespace stikora::kel
