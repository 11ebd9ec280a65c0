#include "printing/ports/UsblpPort.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace stikora {
namespace {

QString ErrnoText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// Writes everything, with SIGPIPE held back so that a reader that went away is an error
// rather than the end of the program.
bool WriteAll(int fd, const char* data, qsizetype size, int& err) {
  sigset_t pipeOnly, old;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeOnly, &old);
  bool ok = true;
  while (size > 0) {
    const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : EIO;
      ok = false;
      break;
    }
    data += n;
    size -= n;
  }
  if (!ok && err == EPIPE) {
    // Take the pending signal so that it is not delivered when the mask is restored.
    const timespec zero{0, 0};
    sigtimedwait(&pipeOnly, nullptr, &zero);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return ok;
}

}  // namespace

TUsblpPortBackend::TUsblpPortBackend(QString device) : device_(std::move(device)) {}

TUsblpPortBackend::~TUsblpPortBackend() { Close(); }

bool TUsblpPortBackend::Open() {
  Close();
  // Non-blocking only for the open itself, so that a FIFO without a reader fails at once.
  fd_ = ::open(device_.toLocal8Bit().constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd_ < 0) return Fail(QStringLiteral("cannot open %1: %2").arg(device_, ErrnoText(errno)));
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int err = errno;
    Close();
    return Fail(QStringLiteral("cannot use %1: %2").arg(device_, ErrnoText(err)));
  }
  return true;
}

void TUsblpPortBackend::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool TUsblpPortBackend::Write(QByteArrayView bytes) {
  if (fd_ < 0) return Fail(QStringLiteral("the USB printer is not open"));
  int err = 0;
  if (!WriteAll(fd_, bytes.data(), bytes.size(), err))
    return Fail(QStringLiteral("write to %1 failed: %2").arg(device_, ErrnoText(err)));
  return true;
}

}  // namespace stikora
