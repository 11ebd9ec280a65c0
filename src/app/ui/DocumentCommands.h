#pragma once

#include "document/DocumentMessages.h"

namespace stikora {

class TLabelDocument;

// Turns a document message number (TDocumentMessage) into its call, for the places where a
// number still travels: menu and tool bar actions, the data-source tree. Every operation is
// also a plain function of the subsystem that owns it; this switch is the one place that maps
// the numbers. False when the message has no handler yet or the operation did nothing.
bool PerformDocumentCommand(TLabelDocument& document, int message, int wParam = 0, int lParam = 0);

}  // namespace stikora
