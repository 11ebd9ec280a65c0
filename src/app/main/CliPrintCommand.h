#pragma once

#include <functional>

#include "app/main/CliOptions.h"

namespace stikora {

class TUserPrompt;

// stikora-cli print: prints a label through the print job, with progress on stderr (or JSON
// lines on stdout). The counters' values are taken from the label file and reserved there
// before anything is sent; those the job did not use are given back after it. Exit code 0
// when every label was sent, 1 when the job failed or stopped, 2 when nothing could be sent
// (the label, the port target or the data file is wrong, or the label's file system does not
// lock files), 4 when nothing was sent because the counters could not be reserved (the label
// file cannot be written, its disk is full): worth trying again later.
// keepGoing, when given, is asked after each form as SIGTERM is: false ends the job there.
int RunPrint(const TCliOptions& opts, TUserPrompt& prompt, const std::function<bool()>& keepGoing = {});
// A print with its own prompt; keepGoing as for RunPrint.
using TPrintRunner = std::function<int(const TCliOptions& opts, const std::function<bool()>& keepGoing)>;
// stikora-cli print-worker: print jobs read line by line from standard input, for the print
// service (see CliPrintWorker.cpp for the lines). Exit code 0 at the end of the input.
int RunPrintWorker(const TPrintRunner& print);
// stikora-cli send: a file of printer commands through the port layer unchanged; with --json
// one form at a time, a JSON line after each. Exit code 0, 1 when the send failed, 2 for a
// port target that names no port.
int RunSend(const TCliOptions& opts, TUserPrompt& prompt);

}  // namespace stikora
