#include "document/PrinterModels.h"

namespace stikora {
namespace {

struct TModel {
  int code;
  const char* name;
  bool inMenu;
};
// KRN-A1 is chosen in the printer settings dialog, not in the model menu.
constexpr TModel kModels[] = {
    {1, "KRN-B1", true}, {2, "KRN-B2", true}, {3, "KRN-B3", true}, {4, "KRN-C1", true},   {6, "KRN-D1", true},
    {7, "KRN-D2", true}, {8, "KRN-E4", true}, {9, "KRN-E3", true}, {10, "KRN-E2", true}, {12, "KRN-A1", false},
};

}  // namespace

QString PrinterModelName(int code) {
  for (const TModel& m : kModels)
    if (m.code == code) return QString::fromLatin1(m.name);
  return {};
}

std::vector<int> ModelMenuCodes() {
  std::vector<int> codes;
  for (const TModel& m : kModels)
    if (m.inMenu) codes.push_back(m.code);
  return codes;
}

}  // namespace stikora
