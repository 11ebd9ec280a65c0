// stikora-cli print: the counters' values as print tells them.
#include "app/main/CliPrintSupport.h"

namespace stikora {

QString CounterValues(const std::vector<TCounterVar>& counters) {
  QStringList parts;
  for (const TCounterVar& c : counters) parts << QStringLiteral("%1 = %2").arg(c.Name, c.CurrentValue);
  return parts.join(QStringLiteral(", "));
}

}  // namespace stikora
