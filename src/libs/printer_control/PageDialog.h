#pragma once
// Shows the page settings dialog for a record, where the program can show one.
#include "DevModeRecord.h"
#include "PrinterQueue.h"

namespace stikora::paperline {

// Lets the user edit `record` (settled afterwards). 1 OK, 2 cancelled, 0 when no dialog can be
// shown: no owner window, or no Qt Widgets application in this program.
int EditInDialog(void* owner, const PrinterQueue& queue, DevModeRecord& record);

}  // namespace stikora::paperline
