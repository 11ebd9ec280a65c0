#pragma once

#include "app/main/CliOptions.h"

namespace stikora {

class TUserPrompt;

// stikora-cli print: prints a label through the print job, with progress on stderr (or JSON
// lines on stdout), then writes the counters it moved back into the label file. Exit code 0
// when every label was sent, 1 when the job failed or stopped, 2 when nothing could be sent
// (the label, the port target or the data file is wrong), 3 when the labels went out but the
// moved counters could not be written back (their values are on stderr).
int RunPrint(const TCliOptions& opts, TUserPrompt& prompt);
// stikora-cli send: a file of printer commands through the port layer unchanged; with --json
// one form at a time, a JSON line after each. Exit code 0, 1 when the send failed, 2 for a
// port target that names no port.
int RunSend(const TCliOptions& opts, TUserPrompt& prompt);

}  // namespace stikora
