#include "labelfile/LabelFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

namespace stikora {
namespace {

QString ErrnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

int OpenForLock(const QByteArray& path) {
  // Some network file systems lock only files open for writing; a label that cannot be written
  // is still locked for reading its counters.
  int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  return fd;
}

bool SameFile(int fd, const QByteArray& path) {
  struct stat held {}, named {};
  return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

TLabelFileLock::TResult TLabelFileLock::Lock(const QString& path, QString* error) {
  Unlock();
  const QByteArray name = QFile::encodeName(path);
  for (;;) {
    const int fd = OpenForLock(name);
    if (fd < 0) {
      if (error) *error = QStringLiteral("cannot open %1: %2").arg(path, ErrnoText());
      return TResult::CannotOpen;
    }
    int locked;
    do locked = ::flock(fd, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
      if (error)
        *error = QStringLiteral("the file system of %1 does not lock files (%2): its counters could be printed "
                                "twice by two prints at once, so it is not printed")
                     .arg(path, ErrnoText());
      ::close(fd);
      return TResult::NoLocks;
    }
    // The file may have been replaced while this waited: the lock must be the current file's.
    if (SameFile(fd, name)) {
      fd_ = fd;
      return TResult::Locked;
    }
    ::close(fd);
  }
}

void TLabelFileLock::Unlock() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace stikora
