/*
 * Puts bytes on disk either by replacing a whole file through a temporary one or by appending
 * lines to a log that stays open. WriteDurably keeps a fixed order of write, fsync, rename and
 * folder sync; renaming before the fsync could leave the target name on incomplete content after a
 * crash. WriteUnsynced and AppendUnsynced return an open descriptor, which the caller has to sync
 * and close.
 */
#include "service/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace stikora {
namespace {

// Reads errno, so it must run before any cleanup call such as close or unlink can overwrite it.
// The constant false lets callers report and return in one expression.
bool Fail(QString* error, const QString& what) {
  if (error) *error = QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
  return false;
}

// write may take fewer bytes than asked, so the loop moves on by what was taken; a call
// interrupted by a signal is simply repeated.
bool WriteAll(int fd, const char* data, qsizetype size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= n;
  }
  return true;
}

// Opens path with flags and writes bytes; the descriptor, or -1 (a created file removed again).
int OpenAndWrite(const QByteArray& path, int flags, const QByteArray& bytes, QString* error) {
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0600);
  if (fd < 0) return Fail(error, QStringLiteral("cannot open %1").arg(QFile::decodeName(path))), -1;
  struct stat before {};
  // The size has to be read before writing, as it is the length a failed append is cut back to.
  const bool sized = ::fstat(fd, &before) == 0;
  if (WriteAll(fd, bytes.constData(), bytes.size())) return fd;
  Fail(error, QStringLiteral("cannot write %1").arg(QFile::decodeName(path)));
  // A line appended in part (the disk filled up within it) is taken back, so that the same
  // line written again later does not join a torn one.
  if (sized && (flags & O_APPEND)) (void)::ftruncate(fd, before.st_size);
  ::close(fd);
  // O_TRUNC has already discarded any earlier content, so only a partial file is lost here.
  if (flags & O_TRUNC) ::unlink(path.constData());
  return -1;
}

}  // namespace

int WriteUnsynced(const QByteArray& path, const QByteArray& bytes, QString* error) {
  return OpenAndWrite(path, O_TRUNC, bytes, error);
}

int AppendUnsynced(const QByteArray& path, const QByteArray& bytes, QString* error) {
  return OpenAndWrite(path, O_APPEND, bytes, error);
}

bool SyncFolder(const QByteArray& folder, QString* error) {
  const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return Fail(error, QStringLiteral("cannot open %1").arg(QFile::decodeName(folder)));
  const bool synced = ::fsync(dirFd) == 0;
  ::close(dirFd);
  return synced || Fail(error, QStringLiteral("cannot sync %1").arg(QFile::decodeName(folder)));
}

bool RenameOver(const QByteArray& temp, const QByteArray& target, QString* error) {
  if (::rename(temp.constData(), target.constData()) == 0) return true;
  const bool failed = Fail(error, QStringLiteral("cannot rename to %1").arg(QFile::decodeName(target)));
  ::unlink(temp.constData());
  return failed;
}

bool WriteDurably(const QString& path, const QByteArray& bytes, QString* error) {
  const QByteArray target = QFile::encodeName(path);
  // The temporary file sits beside the target because rename cannot cross file systems.
  const QByteArray temp = target + ".tmp";
  const int fd = WriteUnsynced(temp, bytes, error);
  if (fd < 0) return false;
  if (::fsync(fd) != 0) {
    const bool failed = Fail(error, QStringLiteral("cannot write %1").arg(QFile::decodeName(temp)));
    ::close(fd);
    ::unlink(temp.constData());
    return failed;
  }
  ::close(fd);
  // Once this succeeds the new content is in place, even if the folder sync then fails and false
  // is returned.
  if (!RenameOver(temp, target, error)) return false;
  // The rename itself is on disk only when the folder is.
  return SyncFolder(QFile::encodeName(QFileInfo(path).absolutePath()), error);
}

TAppendLog::~TAppendLog() { Close(); }

bool TAppendLog::Open(const QString& path, QString* error) {
  // Releases the descriptor of an earlier Open, which would otherwise leak.
  Close();
  fd_ = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  return fd_ >= 0 || Fail(error, QStringLiteral("cannot open %1").arg(path));
}

bool TAppendLog::Append(const QByteArray& line, QString* error) {
  if (fd_ < 0) return Fail(error, QStringLiteral("the log is not open"));
  const QByteArray bytes = line + '\n';
  // fdatasync also flushes the new file size, which reading the line back needs, but may skip
  // timestamps.
  if (!WriteAll(fd_, bytes.constData(), bytes.size()) || ::fdatasync(fd_) != 0)
    return Fail(error, QStringLiteral("cannot append to the job's progress"));
  return true;
}

void TAppendLog::Close() {
  if (fd_ >= 0) ::close(fd_);
  // The reset lets Close run again, as the destructor does after an explicit Close.
  fd_ = -1;
}

}  // namespace stikora
