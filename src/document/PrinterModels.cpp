#include "document/PrinterModels.h"

namespace stikora {

QString PrinterModelName(int code) {
  struct Model {
    int code;
    const char* name;
  };
  static constexpr Model kModels[] = {
      {1, "KRN-B1"}, {2, "KRN-B2"}, {3, "KRN-B3"}, {4, "KRN-C1"},  {6, "KRN-D1"},
      {7, "KRN-D2"}, {8, "KRN-E4"}, {9, "KRN-E3"}, {10, "KRN-E2"},
  };
  for (const Model& m : kModels)
    if (m.code == code) return QString::fromLatin1(m.name);
  return {};
}

}  // namespace stikora
