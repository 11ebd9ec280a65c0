/*
 * Runs a private cupsd for tests and points the process's CUPS client at it. Start picks a
 * loopback port, writes the configuration into the temporary folder, forks cupsd and polls until
 * the port accepts a connection; only then does it change the environment and the client's default
 * server. Run and Attribute are two ways to question that server, by command-line tool and by IPP
 * request, so both need a Start that succeeded. The destructor ends the child process before the
 * folder member is removed.
 */
#include "CupsServer.h"

#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace stikora::test {
namespace {

constexpr const char* kCupsd = "/usr/sbin/cupsd";

// Port 0 in the zeroed address makes the kernel choose a free port, which getsockname then reads
// back. The socket is closed before returning so that cupsd can bind the same port. Returns 0 when
// a step fails, and Start takes that as no port.
int FreeLoopbackPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  if (s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  if (s >= 0) ::close(s);
  return port;
}

// A completed connect only shows that something is listening on the port; no HTTP or IPP request
// is sent.
bool Answers(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = s >= 0 && ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  if (s >= 0) ::close(s);
  return ok;
}

// The pointers borrow the strings' own buffers, so `args` must outlive the result and stay
// unchanged. The closing null is how the exec functions find the end of the list.
std::vector<char*> Argv(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Starts a child that dies with the test process.
pid_t Spawn(const std::vector<std::string>& args, char* const* env, int outputFd) {
  // Built before the fork, so the child has no memory to allocate between fork and exec.
  const std::vector<char*> argv = Argv(args);
  const pid_t pid = ::fork();
  // The parent leaves here with the child's pid, or with -1 when the fork failed. Everything below
  // runs in the child alone and ends in exec or _exit.
  if (pid != 0) return pid;
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (outputFd >= 0) {
    ::dup2(outputFd, 1);
    ::dup2(outputFd, 2);
  }
  // With `env` the program sees exactly those variables, and argv[0] must be a path. Without it
  // the child inherits this process's environment and PATH is searched, which is how Run's tools
  // pick up the CUPS_SERVER set by Start.
  if (env)
    ::execve(argv[0], argv.data(), env);
  else
    ::execvp(argv[0], argv.data());
  ::_exit(127);
}

std::string QueuesConfiguration(const TCupsOptions& options) {
  std::string conf;
  for (const TQueueSpec& q : options.queues)
    conf += "<Printer " + q.name + ">\nInfo " + q.name + "\nDeviceURI " + q.deviceUri +
            "\nState Idle\nAccepting Yes\nShared No\n</Printer>\n";
  return conf;
}

}  // namespace

TCupsServer::~TCupsServer() {
  // A pid of -1 or 0 must not reach kill, where it would address a whole set of processes instead
  // of one child.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  // Up to 100 waits of 50 ms give cupsd about five seconds to end by itself before it is killed.
  // waitpid also reaps it, so no zombie stays behind.
  for (int i = 0; i < 100; ++i) {
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
}

bool TCupsServer::WriteConfiguration(const TCupsOptions& options, std::string& why) const {
  const std::string root = folder_.Path();
  const std::string port = std::to_string(port_);
  std::string policy = "<Policy default>\n";
  // Administrators only, and nobody can sign in as one: the changes fail as they fail for a user
  // without administration rights.
  if (options.refuseChanges)
    policy +=
        "  <Limit CUPS-Add-Modify-Printer CUPS-Delete-Printer CUPS-Set-Default CUPS-Add-Modify-Class "
        "CUPS-Delete-Class>\n    AuthType Basic\n    Require user @SYSTEM\n    Order deny,allow\n  </Limit>\n";
  // The catch-all covers the operations that no earlier Limit names, so printing and queries stay
  // open even when changes are refused.
  policy += "  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
  const std::string conf = "LogLevel warn\nListen 127.0.0.1:" + port +
                           "\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                           "<Location />\n  Order allow,deny\n  Allow from 127.0.0.1\n</Location>\n" +
                           policy;
  // What the server writes goes below `root`, away from the machine's own spool, cache and logs.
  // Only the helper programs and the shared data come from the installed CUPS.
  std::string files = "ServerRoot " + root + "\nRequestRoot " + root + "/spool\nTempDir " + root +
                      "/spool/tmp\nCacheDir " + root + "/cache\nStateDir " + root + "/state\nAccessLog " + root +
                      "/log/access_log\nErrorLog " + root + "/log/error_log\nPageLog " + root +
                      "/log/page_log\nPrintcap " + root + "/printcap\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n";
  // cupsd refuses to run its helpers as root; they run as lp.
  if (::geteuid() == 0) files += "User lp\nGroup lp\nSystemGroup root\n";
  if (!WriteFile(root + "/cupsd.conf", conf) || !WriteFile(root + "/cups-files.conf", files) ||
      !WriteFile(root + "/printers.conf", QueuesConfiguration(options))) {
    why = "cannot write the server's configuration";
    return false;
  }
  std::error_code ec;
  // cupsd finds a queue's PPD by name, as ppd/NAME.ppd below ServerRoot, so the copy must carry
  // the queue's name whatever the source file is called.
  for (const TQueueSpec& q : options.queues)
    if (!q.ppd.empty() && !WriteFile(root + "/ppd/" + q.name + ".ppd", ReadFile(q.ppd))) {
      why = "cannot copy " + q.ppd;
      return false;
    }
  for (const char* sub : {"spool/tmp", "cache", "state", "log", "client", "home"})
    std::filesystem::create_directories(root + "/" + sub, ec);
  ::chmod(root.c_str(), 0755);
  // As root, the folders the helpers write to must belong to lp. The chmod above matters here too:
  // mkdtemp makes a folder only its owner can enter, and lp has to pass through it.
  if (::geteuid() == 0)
    if (const passwd* lp = ::getpwnam("lp"))
      for (const char* sub : {"spool", "spool/tmp", "cache", "state", "log"})
        if (::chown((root + "/" + sub).c_str(), lp->pw_uid, lp->pw_gid) != 0) {
          why = std::string("cannot hand ") + sub + " to lp";
          return false;
        }
  return true;
}

bool TCupsServer::WaitUntilListening(std::string& why) const {
  // 200 rounds with a 50 ms pause allow about ten seconds.
  for (int i = 0; i < 200; ++i) {
    if (Answers(port_)) return true;
    // cupsd has already exited, for instance over a bad configuration, so waiting longer is
    // pointless.
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  why = "cupsd did not answer: " + Log();
  return false;
}

bool TCupsServer::Start(const TCupsOptions& options, std::string& why) {
  // The port has to be known before the configuration is written, because it goes into the Listen
  // line.
  port_ = FreeLoopbackPort();
  if (!folder_.Valid() || port_ == 0) {
    why = "no temporary folder or no free port";
    return false;
  }
  if (!WriteConfiguration(options, why)) return false;
  const std::string root = folder_.Path();
  std::string path = "PATH=/usr/sbin:/usr/bin:/sbin:/bin";
  std::string lang = "LANG=C";
  char* env[] = {path.data(), lang.data(), nullptr};
  // -f keeps cupsd in the foreground, so pid_ is the server itself and not a parent that exits at
  // once; the waits and signals rely on that.
  pid_ = Spawn({kCupsd, "-f", "-c", root + "/cupsd.conf", "-s", root + "/cups-files.conf"}, env, -1);
  if (pid_ <= 0 || !WaitUntilListening(why)) return false;

  // The client side: this thread, the threads and tools to come, and the user's option file,
  // which must not be the machine's.
  ::setenv("CUPS_SERVER", Address().c_str(), 1);
  ::setenv("CUPS_SERVERROOT", (root + "/client").c_str(), 1);
  ::setenv("HOME", (root + "/home").c_str(), 1);
  ::setenv("CUPS_STATEDIR", (root + "/client").c_str(), 1);  // no local certificate to sign in with
  cupsSetServer(Address().c_str());
  return true;
}

std::string TCupsServer::Address() const { return "127.0.0.1:" + std::to_string(port_); }

std::string TCupsServer::Log() const {
  const std::string log = ReadFile(folder_.Path() + "/log/error_log");
  return log.size() > 2000 ? log.substr(log.size() - 2000) : log;
}

std::string TCupsServer::UserOptionFile() const {
  return folder_.Path() + "/home/.cups/lpoptions";
}

// Returns -1 when the pipe or the fork fails or the tool is ended by a signal, and 127 when the
// tool cannot be executed.
int TCupsServer::Run(const std::vector<std::string>& command, std::string& output) const {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const pid_t pid = Spawn(command, nullptr, fds[1]);
  ::close(fds[1]);
  output.clear();
  char buffer[4096];
  // Reading ends when the last write end of the pipe closes. The parent has closed its own copy
  // above; otherwise this loop would never see the end. Draining before waitpid also keeps a tool
  // with much output from blocking on a full pipe.
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string TCupsServer::Attribute(const std::string& queue, const std::string& name) const {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", port_, "/printers/%s",
                   queue.c_str());
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, name.c_str());
  // A fresh unencrypted connection for each call, given up after 5000 ms.
  http_t* http = httpConnect2("127.0.0.1", port_, nullptr, AF_INET, HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
  if (!http) {
    // Only this path frees the request; cupsDoRequest frees it in the other.
    ippDelete(request);
    return {};
  }
  ipp_t* answer = cupsDoRequest(http, request, "/");
  std::string text;
  // IPP_TAG_ZERO matches a value of whatever type. Without an answer nothing is found and the text
  // stays empty.
  if (ipp_attribute_t* a = ippFindAttribute(answer, name.c_str(), IPP_TAG_ZERO)) {
    char value[4096];
    ippAttributeString(a, value, sizeof value);
    text = value;
  }
  ippDelete(answer);
  httpClose(http);
  return text;
}

std::string TestData(const std::string& relative) { return std::string(STIKORA_TEST_DATA_DIR) + "/" + relative; }

}  // namespace stikora::test
