#include "PortUri.h"

#include <cups/cups.h>

#include <cstdlib>
#include <cstring>

#include "IniFile.h"
#include "StateFile.h"

namespace stikora::kel {
namespace {

bool StartsWithNoCase(const std::string& s, const char* prefix) {
  for (std::size_t i = 0; prefix[i]; ++i) {
    if (i >= s.size()) return false;
    const char c = (s[i] >= 'a' && s[i] <= 'z') ? static_cast<char>(s[i] - 'a' + 'A') : s[i];
    if (c != prefix[i]) return false;
  }
  return true;
}

// The number after `prefix` in "COM3" or "COM3:"; 0 when the name is not of that form.
int PortNumber(const std::string& port, const char* prefix) {
  if (!StartsWithNoCase(port, prefix)) return 0;
  std::string digits = port.substr(std::char_traits<char>::length(prefix));
  if (!digits.empty() && digits.back() == ':') digits.pop_back();
  if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::atoi(digits.c_str());
}

bool IsDeviceUri(const std::string& text) {
  char scheme[32], user[256], host[256], resource[1024];
  int port = 0;
  // A scheme and something to reach: a host, or a device path.
  return text.find(':') != std::string::npos &&
         httpSeparateURI(HTTP_URI_CODING_ALL, text.c_str(), scheme, sizeof scheme, user, sizeof user, host,
                         sizeof host, &port, resource, sizeof resource) >= HTTP_URI_STATUS_OK &&
         scheme[0] != '\0' && (host[0] != '\0' || std::strlen(resource) > 1);
}

std::string SerialDevice(int number) {
  // The program's own port settings say where each COM port lives.
  const std::string folder = ConfigFolder();
  TIniFile ports;
  if (!folder.empty() && ports.Load(folder + "/DriverPortName.ini"))
    if (const auto device = ports.Value("Devices", "COM" + std::to_string(number)); device && !device->empty())
      return *device;
  return "/dev/ttyS" + std::to_string(number - 1);
}

}  // namespace

std::string DeviceUriOfPort(const std::string& port) {
  for (const char c : port)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return {};
  if (const int n = PortNumber(port, "COM"); n > 0) return "serial:" + SerialDevice(n);
  if (const int n = PortNumber(port, "LPT"); n > 0) return "parallel:/dev/lp" + std::to_string(n - 1);
  if (StartsWithNoCase(port, "IP_") && port.size() > 3) {
    const std::string uri = "socket://" + port.substr(3);
    return IsDeviceUri(uri) ? uri : std::string();
  }
  return IsDeviceUri(port) ? port : std::string();
}

}  // namespace stikora::kel
