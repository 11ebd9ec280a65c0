#pragma once

#include "app/main/CliOptions.h"

namespace stikora {

// stikora-cli info: the label file as JSON on standard output. Exit code 0, 1 for a damaged
// file (what could be read is still printed), 2 when it is no label file at all.
int RunInfo(const TCliOptions& opts);
// stikora-cli build: a label file from a JSON description. Exit code 0, or 1 with a message.
int RunBuild(const TCliOptions& opts);

}  // namespace stikora
