#pragma once

#include <QString>
#include <vector>

namespace stikora {

// Name of a printer model code as the model menu, the status bar and the printer settings
// dialog show it; empty when the code is not a known model.
QString PrinterModelName(int code);
// The codes the main window's model menu offers, in menu order.
std::vector<int> ModelMenuCodes();

}  // namespace stikora
