#pragma once

#include "app/main/CliOptions.h"

namespace stikora {

class TUserPrompt;

// stikora-cli print: prints a label through the print job, with progress on stderr. Exit code
// 0 when every label was sent, 1 when the job failed or stopped, 2 when the label cannot be
// read or printed at all or the port target is wrong.
int RunPrint(const TCliOptions& opts, TUserPrompt& prompt);

}  // namespace stikora
