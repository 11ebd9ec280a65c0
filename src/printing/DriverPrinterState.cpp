/*
 * Creates the shared state on the first call and keeps it.
 */
#include "printing/DriverPrinterState.h"

namespace stikora {

TDriverPrinterState& DriverPrinterState() {
  static TDriverPrinterState state;
  return state;
}

}  // namespace stikora
