#include "DriverQueue.h"

#include <cstdio>
#include <algorithm>
#include <cstring>

#include "DeviceMode.h"
#include "PortUri.h"
#include "QueueOptions.h"
#include "QueueRequests.h"
#include "QuietCall.h"
#include "SetupFile.h"

namespace stikora::kel {
namespace {

using cups::QuietCall;

// The label program hands KelGetPrnPort a buffer of this size; longer port names are not copied.
constexpr std::size_t kPortBufferBytes = 200;

// Windows printer attribute bit of a shared printer.
constexpr long kAttributeShared = 0x8;

// The one message of the library: the failure code of adding the printer.
void ReportAddFailure(int code) { std::fprintf(stderr, "%d\n", code); }

bool Given(const std::string& value) { return value != "0" && !value.empty(); }

// The device mode of the setup file's device-mode section, as the Windows installer built it.
StikoraDeviceMode SetupDeviceMode(const TSetupFile& setup) {
  const std::string s = DeviceModeSection();
  const auto n16 = [&](const char* key) { return static_cast<int16_t>(setup.Number(s, key, 19)); };
  const auto n32 = [&](const char* key) { return static_cast<uint32_t>(setup.Number(s, key, 19)); };
  StikoraDeviceMode dm{};
  std::strncpy(dm.dmDeviceName, kDriverPrinter, sizeof dm.dmDeviceName - 1);
  dm.dmSpecVersion = 0x0400;
  dm.dmDriverVersion = static_cast<uint16_t>(n16("DRIVERVERSION"));
  dm.dmSize = sizeof dm;
  dm.dmDriverExtra = static_cast<uint16_t>(n16("DMDRIVEREXTRA"));
  dm.dmFields = n32("FIELDS");
  dm.dmOrientation = n16("ORIENTATION");
  dm.dmPaperSize = n16("PAPERSIZE");
  dm.dmPaperLength = n16("PAPERLENGTH");
  dm.dmPaperWidth = n16("PAPERWIDTH");
  dm.dmScale = n16("SCALE");
  dm.dmCopies = n16("COPIES");
  dm.dmDefaultSource = n16("DEFAULTSOURCE");
  dm.dmPrintQuality = n16("PRINTQUALITY");
  dm.dmColor = n16("COLOR");
  dm.dmDuplex = n16("DUPLEX");
  dm.dmYResolution = n16("YRESOLUTION");
  dm.dmTTOption = n16("TTOPTION");
  dm.dmCollate = n16("COLLATE");
  const std::string form = setup.Text(s, "FORMNAME", 19);
  std::memcpy(dm.dmFormName, form.data(), std::min(form.size(), sizeof dm.dmFormName - 1));
  dm.dmICMMethod = n32("ICMMETHOD");
  dm.dmICMIntent = n32("ICMINTENT");
  dm.dmMediaType = n32("MEDIATYPE");
  dm.dmDitherType = n32("DITHERTYPE");
  return dm;
}

// The queue's description, sharing, priority and page defaults from the setup file's printer and
// device-mode sections. Keys without a counterpart in a CUPS queue are not read.
void AddSetupAttributes(const TSetupFile& setup, ipp_t* request) {
  const std::string s = PrinterSection();
  if (const std::string comment = setup.Text(s, "COMMENT", 49); Given(comment))
    ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-info", nullptr, comment.c_str());
  if (const std::string location = setup.Text(s, "LOCATION", 49); Given(location))
    ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-location", nullptr, location.c_str());
  ippAddBoolean(request, IPP_TAG_PRINTER, "printer-is-shared", (setup.Number(s, "ATTRIBUTES", 49) & kAttributeShared) != 0);
  cups::Options defaults;
  // Options of the device-mode members that hold a value CUPS can take.
  cups::OptionsOfDeviceMode(SetupDeviceMode(setup), {}, defaults);
  if (const long priority = setup.Number(s, "DEFAULTPRIORITY", 49); priority >= 1 && priority <= 99)
    defaults["job-priority"] = std::to_string(priority);
  cups::AddDefaultAttributes(request, defaults);
}

bool Exists(const std::string& queue) { return cups::FetchQueue(queue, {"printer-name"}) != nullptr; }

}  // namespace

int AddDriverPrinter(const char* driverSection, const char* portName) {
  const TSetupFile setup;
  const std::string driver = DriverSection(kDriverPrinter);
  for (const char* key : {"GDIConfigFile", "GDIDataFile", "GDIDriverPath", "GDIHelpFile"})
    if (setup.Text(driver, key, 199).empty()) return 0;
  const bool minidriver = driverSection && setup.Text(DriverSection(driverSection), "GDI2KDDKDEV", 4).rfind('1', 0) == 0;
  if (minidriver && setup.Text(driver, "GDIDataFileDLLName", 199).empty()) return 0;

  const std::string uri = portName ? DeviceUriOfPort(portName) : std::string();
  const int status = QuietCall<int>([&] {
    if (uri.empty()) return static_cast<int>(IPP_STATUS_ERROR_ATTRIBUTES_OR_VALUES);
    // Adding never takes over a queue of that name.
    if (Exists(kDriverPrinter)) return static_cast<int>(IPP_STATUS_ERROR_NOT_POSSIBLE);
    return static_cast<int>(cups::ModifyQueue(kDriverPrinter, [&](ipp_t* request) {
      ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, uri.c_str());
      ippAddBoolean(request, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
      ippAddInteger(request, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
      AddSetupAttributes(setup, request);
    }));
  });
  if (status <= IPP_STATUS_OK_EVENTS_COMPLETE) return 1;
  ReportAddFailure(status);
  return 0;
}

int SetDefaultPrinter(const char* name) {
  if (!cups::IsQueueName(name)) return 0;
  return QuietCall<int>([&] {
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_SET_DEFAULT);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, cups::QueueUri(name).c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    const cups::IppMessage answer(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
    const ipp_status_t status = answer ? ippGetStatusCode(answer.get()) : cupsLastError();
    if (status <= IPP_STATUS_OK_EVENTS_COMPLETE) return 1;
    // Where the server refuses, the printer becomes this user's own default.
    return cups::IsRefusal(status) && cups::StoreUserDefaultQueue(name) ? 1 : 0;
  });
}

int GetPrinterPort(const char* name, char* buffer) {
  if (!cups::IsQueueName(name)) return 0;
  return QuietCall<int>([&] {
    const cups::IppMessage answer = cups::FetchQueue(name, {"printer-name", "device-uri"});
    if (!answer) return 0;
    const char* uri = ippGetString(ippFindAttribute(answer.get(), "device-uri", IPP_TAG_URI), 0, nullptr);
    if (buffer && uri && std::strlen(uri) < kPortBufferBytes) std::strcpy(buffer, uri);
    return 1;
  });
}

int ChangePrinterPort(const char* name, const char* portName) {
  if (!cups::IsQueueName(name)) return 0;
  return QuietCall<int>([&] {
    if (!Exists(name)) return 0;
    const std::string uri = portName ? DeviceUriOfPort(portName) : std::string();
    // The spooler's answer is not checked: the printer could be opened, and that is the result.
    if (!uri.empty())
      cups::ModifyQueue(name, [&](ipp_t* request) {
        ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, uri.c_str());
      });
    return 1;
  });
}

}  // namespace stikora::kel
