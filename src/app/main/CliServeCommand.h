#pragma once

#include "app/main/CliOptions.h"

namespace stikora {

// stikora-cli serve: the print service on the event loop until the process is stopped. Exit
// code 2 when it cannot start (the folders or the address cannot be taken).
int RunServe(const TCliOptions& opts);

}  // namespace stikora
