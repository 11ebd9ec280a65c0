#pragma once

#include <QString>

namespace stikora {

// The status bar's port panel for a port kind: "Port:" followed by the COM port, or the
// texts for the parallel port, USB and the driver port. Network ports show no name.
QString PortStatusText(int portKind);

}  // namespace stikora
