#pragma once

#include <QString>

namespace stikora {

// Name of a printer model code as the model menu and the status bar show it; empty when the
// code is not a known model.
QString PrinterModelName(int code);

}  // namespace stikora
