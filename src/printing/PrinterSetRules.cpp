#include "printing/PrinterSetRules.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace stikora {
namespace {

// Speed codes of the printers' "S" command by the speed box text.
struct TSpeedCode {
  const char* text;
  int code;
};
constexpr TSpeedCode kSpeedCodes[] = {
    {"25mm/s", 1}, {"51mm/s", 2}, {"76mm/s", 3}, {"102mm/s", 4}, {"127mm/s", 5}, {"152mm/s", 6},
};

// The speeds (mm/s) each model offers; the extra speeds apply at 203 dpi only.
struct TModelSpeeds {
  const char* model;
  std::initializer_list<int> speeds;
  std::initializer_list<int> extraAt203;
  bool usbDeviceLibrary;
};
const TModelSpeeds kModelSpeeds[] = {
    {"KRN-A1", {25, 38, 51, 63, 76}, {}, true},
    {"KRN-B1", {25, 38, 51, 63, 76}, {89, 102, 114, 127}, true},
    {"KRN-B2", {25, 51, 76, 102, 127}, {}, true},
    {"KRN-B2(KPL)", {25, 38, 51, 63, 76, 89, 102, 114, 127}, {}, true},
    {"KRN-B3", {25, 51, 76}, {}, true},
    {"KRN-C1", {76, 89, 102, 114, 127, 140, 152}, {}, true},
    {"KRN-D1", {89, 102, 114, 127}, {}, false},
    {"KRN-D2", {25, 38, 51, 63, 76}, {}, true},
    {"KRN-E4", {25, 38, 51, 63, 76, 89, 102}, {}, true},
    {"KRN-E3", {25, 38, 51, 63, 76, 89, 102}, {}, true},
    {"KRN-E2", {25, 38, 51, 63, 76, 89, 102}, {}, true},
};

// The speed box's designed list, kept for models the table does not name. Its texts carry no
// "mm/s" and match no speed code.
constexpr const char* kDesignedSpeeds[] = {"51 ", "63 ", "76 ", "89", "102 ", "114 ", "127", "140 ", "152 "};

// Parallel port registers are addressed with 16 bits.
constexpr qlonglong kMaxIoPort = 0xFFFF;

// The model box holds one model.
constexpr const char* kModelBox[] = {"KRN-A1"};

// The controls each model fixes: resolution index, print type (0 direct thermal), LCD value
// (0 no refresh) and whether the LCD box may be changed.
struct TModelRule {
  std::initializer_list<int> codes;
  TModelControls controls;
};
const TModelRule kModelRules[] = {
    {{12, 6}, {0, {}, {}, false}},
    {{1}, {{}, {}, {}, false}},
    {{7, 8, 9, 10}, {0, 0, {}, false}},
    {{2, 11}, {0, {}, 0, false}},
    {{3}, {1, {}, {}, false}},
};

// Models whose own setting the dialog edits.
constexpr int kDialogModels[] = {2, 3, 12};
// Models that may use the USB device library.
constexpr int kUsbDeviceModels[] = {1, 2, 3, 4, 5, 11, 12};

template <typename Array>
bool Holds(const Array& values, int v) {
  return std::find(std::begin(values), std::end(values), v) != std::end(values);
}

const TModelSpeeds* FindModel(const QString& name) {
  for (const TModelSpeeds& m : kModelSpeeds)
    if (name == QLatin1String(m.model)) return &m;
  return nullptr;
}

QString SpeedText(int mmPerSecond) { return QString::number(mmPerSecond) + QStringLiteral("mm/s"); }

}  // namespace

int SpeedCodeOfText(const QString& text) {
  for (const TSpeedCode& s : kSpeedCodes)
    if (text == QLatin1String(s.text)) return s.code;
  return 0;
}

QString SpeedTextOfCode(int code) {
  for (const TSpeedCode& s : kSpeedCodes)
    if (s.code == code) return QString::fromLatin1(s.text);
  return {};
}

QStringList SpeedChoices(const QString& modelName, int dpiIndex) {
  QStringList out;
  const TModelSpeeds* m = FindModel(modelName);
  if (!m) {
    for (const char* text : kDesignedSpeeds) out << QString::fromLatin1(text);
    return out;
  }
  for (int speed : m->speeds) out << SpeedText(speed);
  if (dpiIndex == 0)
    for (int speed : m->extraAt203) out << SpeedText(speed);
  return out;
}

QStringList ModelBoxNames() {
  QStringList out;
  for (const char* name : kModelBox) out << QString::fromLatin1(name);
  return out;
}

int ModelCodeOfBoxIndex(int index) { return index <= 1 ? index + 12 : index + 10; }

int ModelBoxIndexOfCode(int code) {
  const int index = code <= 3 ? code - 2 : code > 4 ? code - 12 : -1;  // 4 is shown at no index
  // The index rule was made for a longer box: only an entry that stands for the code itself
  // may show it, else a label of another model would take that entry's model on OK.
  const bool listed = index >= 0 && index < int(std::size(kModelBox)) && ModelCodeOfBoxIndex(index) == code;
  return listed ? index : -1;
}

bool DialogKeepsModel(int code) { return Holds(kDialogModels, code); }

TModelControls ModelControls(int code) {
  for (const TModelRule& rule : kModelRules)
    if (std::find(rule.codes.begin(), rule.codes.end(), code) != rule.codes.end()) return rule.controls;
  return {};  // 4 and unknown models: everything free
}

bool UsbDeviceLibraryAllowed(int code) { return Holds(kUsbDeviceModels, code); }

bool UsbDeviceLibraryOffered(const QString& modelName) {
  const TModelSpeeds* m = FindModel(modelName);
  return !m || m->usbDeviceLibrary;
}

QString LptAddressText(std::int32_t address) {
  return QStringLiteral("0x") + QString::number(static_cast<std::uint32_t>(address), 16);
}

std::optional<std::int32_t> ParseLptAddress(const QString& text) {
  const QString t = text.trimmed();
  bool ok = false;
  qlonglong value = 0;
  if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
    value = t.mid(2).toLongLong(&ok, 16);
  else
    value = t.toLongLong(&ok, 10);
  if (!ok || value < 1 || value > kMaxIoPort) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace stikora
