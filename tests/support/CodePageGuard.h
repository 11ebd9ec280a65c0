#pragma once

#include <QString>

#include "base/LegacyCodePage.h"

namespace stikora::test {

// Switches the program-wide legacy code page for one test and returns to the configured one
// when the test ends, so that later tests of the same process do not inherit it.
class TCodePageGuard {
 public:
  explicit TCodePageGuard(const QString& page = QString()) {
    if (!page.isEmpty()) SetLegacyCodePage(page);
  }
  ~TCodePageGuard() { SetLegacyCodePage(QString()); }
  TCodePageGuard(const TCodePageGuard&) = delete;
  TCodePageGuard& operator=(const TCodePageGuard&) = delete;
};

}  // namespace stikora::test
