#pragma once
// A private CUPS server for the C libraries' tests: cupsd in a temporary folder, listening on a
// free loopback port, with the queues a test asks for. Starting it points this process's CUPS
// client at it (this thread's server, CUPS_SERVER for other threads and the command-line tools,
// and private folders for the user's option file). No Qt.
#include <sys/types.h>

#include <string>
#include <vector>

#include "TempFolder.h"

namespace stikora::test {

struct TQueueSpec {
  std::string name;
  std::string deviceUri = "socket://127.0.0.1:9";
  std::string ppd;  // a PPD file to copy in; empty for a raw queue
};

struct TCupsOptions {
  std::vector<TQueueSpec> queues;
  // Refuse every change of a queue and of the default, as a server refuses a user who is not
  // one of its administrators.
  bool refuseChanges = false;
};

class TCupsServer {
 public:
  TCupsServer() = default;
  ~TCupsServer();
  TCupsServer(const TCupsServer&) = delete;
  TCupsServer& operator=(const TCupsServer&) = delete;

  // False with the reason in `why` when the server cannot be started.
  bool Start(const TCupsOptions& options, std::string& why);

  std::string Address() const;  // "127.0.0.1:PORT"
  const TTempFolder& Folder() const { return folder_; }
  std::string Log() const;  // the end of the server's error log

  // The file the user's own CUPS options go to (lpoptions).
  std::string UserOptionFile() const;

  // Runs a CUPS command-line tool (lpoptions, lpstat, ...) against the server; returns its exit
  // status with its output and errors in `output`.
  int Run(const std::vector<std::string>& command, std::string& output) const;

  // A queue attribute as the server reports it through IPP (the first of repeated ones, values
  // joined by commas); empty when absent.
  std::string Attribute(const std::string& queue, const std::string& name) const;

 private:
  bool WriteConfiguration(const TCupsOptions& options, std::string& why) const;
  bool WaitUntilListening(std::string& why) const;

  TTempFolder folder_;
  int port_ = 0;
  pid_t pid_ = -1;
};

// A file of the fixture's folder (the test PPD).
std::string TestData(const std::string& relative);

}  // namespace stikora::test
