/*
 * Gives the port tests the far side of a connection: a scripted answerer for questions, a TCP
 * receiver, a pseudo-terminal pair and a byte pattern to send through them. The receiver runs on
 * its own thread, which appends what it reads under a mutex; a test sends, waits for a number of
 * connections to end and then fetches the bytes. Waiting for connections or for bytes has a time
 * limit, so a lost byte shows as a failed check and not as a hang.
 */
#include "PortTestSupport.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace stikora::test {

// A question with just an Ok button uses up no scripted answer, so Answers lists only the replies
// to questions that offer a choice.
TUserPrompt::Answer TScriptedPrompt::Ask(const QString& caption, const QString& text, Buttons buttons, Icon icon) {
  Asked.push_back({caption, text, buttons, icon, Clock ? Clock->NowMs() : 0});
  if (buttons == Buttons::Ok) return Answer::Ok;
  if (Answers.empty()) return Answer::No;
  const Answer a = Answers.front();
  Answers.pop_front();
  return a;
}

namespace {

int ListenOnLoopback(quint16& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free port; getsockname below reads back which one it was.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  port = ntohs(addr.sin_port);
  return fd;
}

bool WaitReadable(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, timeoutMs) > 0;
}

}  // namespace

TTcpCapture::TTcpCapture(qsizetype closeAfter) : closeAfter_(closeAfter) {
  listenFd_ = ListenOnLoopback(port_);
  thread_ = std::thread([this] { Run(); });
}

TTcpCapture::~TTcpCapture() {
  // The thread polls in steps of 50 ms, so it notices the flag without a connection. It must be
  // joined before the descriptor it uses is closed.
  stop_ = true;
  thread_.join();
  if (listenFd_ >= 0) ::close(listenFd_);
}

void TTcpCapture::Run() {
  while (!stop_ && listenFd_ >= 0) {
    if (!WaitReadable(listenFd_, 50)) continue;
    const int conn = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (conn < 0) continue;
    qsizetype taken = 0;
    char buf[65536];
    while (!stop_) {
      if (!WaitReadable(conn, 50)) continue;
      qsizetype want = sizeof buf;
      // Keeps the read within the limit: with closeAfter 100 and 60 bytes taken, at most 40 more
      // are asked for.
      if (closeAfter_ > 0) want = std::min<qsizetype>(want, closeAfter_ - taken);
      if (paceBytes_ > 0) want = std::min<qsizetype>(want, paceBytes_);
      const ssize_t n = ::read(conn, buf, static_cast<size_t>(want));
      if (n <= 0) break;
      if (paceMs_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(paceMs_));
      taken += n;
      {
        std::lock_guard lock(mutex_);
        bytes_.append(buf, n);
      }
      if (closeAfter_ > 0 && taken >= closeAfter_) break;
    }
    ::close(conn);
    {
      std::lock_guard lock(mutex_);
      // Counted after the last bytes are stored, so once WaitForClosed returns true, Bytes holds
      // what was read from those connections.
      ++closed_;
    }
    changed_.notify_all();
  }
}

bool TTcpCapture::WaitForClosed(int connections, int timeoutMs) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return closed_ >= connections; });
}

QByteArray TTcpCapture::Bytes() {
  std::lock_guard lock(mutex_);
  return bytes_;
}

quint16 FreeTcpPort() {
  quint16 port = 0;
  const int fd = ListenOnLoopback(port);
  if (fd >= 0) ::close(fd);
  return port;
}

bool TSocatPair::Start(const QString& dir) {
  if (!HaveProgram(QStringLiteral("socat"))) return false;
  a_ = dir + QStringLiteral("/ttyA");
  b_ = dir + QStringLiteral("/ttyB");
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + a_,
                                           QStringLiteral("pty,raw,echo=0,link=") + b_});
  if (!process_.waitForStarted(5000)) return false;
  for (int i = 0; i < 500; ++i) {
    if (QFileInfo::exists(a_) && QFileInfo::exists(b_)) return true;
    QThread::msleep(10);
  }
  return false;
}

TSocatPair::~TSocatPair() {
  if (process_.state() != QProcess::NotRunning) {
    process_.terminate();
    if (!process_.waitForFinished(3000)) process_.kill();
    process_.waitForFinished(3000);
  }
}

QByteArray ReadFd(int fd, qsizetype count, int timeoutMs) {
  QByteArray out;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  char buf[4096];
  while (out.size() < count && std::chrono::steady_clock::now() < deadline) {
    if (!WaitReadable(fd, 20)) continue;
    // The result may be longer than count, since a read takes whatever is there up to the buffer
    // size. A failed read is tried again until the deadline, while end of file stops the loop at
    // once.
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) out.append(buf, n);
    else if (n == 0) break;
  }
  return out;
}

bool HaveProgram(const QString& name) {
  if (name.startsWith(QLatin1Char('/'))) return QFileInfo(name).isExecutable();
  // The sbin folders are often missing from an ordinary user's PATH.
  return !QStandardPaths::findExecutable(name).isEmpty() ||
         !QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")}).isEmpty();
}

QByteArray SampleBytes(int size, int seed) {
  QByteArray b;
  b.reserve(size);
  for (int i = 0; i < size; ++i) {
    // Remainders 0 to 3 give control and high bytes, 4 to 6 a letter: i = 4 with seed 0 gives 124
    // % 26 = 20, a U.
    switch ((i + seed) % 7) {
      case 0: b.append('\r'); break;
      case 1: b.append('\n'); break;
      case 2: b.append('\0'); break;
      case 3: b.append(static_cast<char>(0xFF)); break;
      default: b.append(static_cast<char>('A' + (i * 31 + seed) % 26));
    }
  }
  return b;
}

}  // namespace stikora::test
