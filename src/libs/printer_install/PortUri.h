#pragma once
// Port names as the installation functions take them, turned into the spooler's device URIs.
#include <string>

namespace stikora::kel {

// The device URI for a port name:
//   a device URI ("socket://10.0.0.5:9100", "serial:/dev/ttyUSB0?baud=9600") as it stands;
//   "COMn" (also "COMn:") -> serial:DEVICE, the device from section Devices of
//     "DriverPortName.ini" in the configuration folder, else /dev/ttyS(n-1);
//   "LPTn" -> parallel:/dev/lp(n-1);
//   "IP_host" -> socket://host.
// Empty for anything else, and for names with spaces or control characters.
std::string DeviceUriOfPort(const std::string& port);

}  // namespace stikora::kel
