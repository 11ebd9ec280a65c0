#include "printing/ports/PpdevRegisters.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace stikora {
namespace {

QString StepError(const char* step, int err) { return QStringLiteral("%1: Error #%2").arg(QLatin1String(step)).arg(err); }

}  // namespace

TPpdevRegisters::TPpdevRegisters(QString device) : device_(std::move(device)) {}

TPpdevRegisters::~TPpdevRegisters() {
  QString ignored;
  Release(ignored);
}

bool TPpdevRegisters::Claim(QString& driverError) {
  if (fd_ < 0) {
    fd_ = ::open(device_.toLocal8Bit().constData(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) {
      driverError = StepError("ConnectSCM", errno);
      return false;
    }
  }
  if (!claimed_) {
    if (::ioctl(fd_, PPCLAIM) != 0) {
      driverError = StepError("DriverStart", errno);
      ::close(fd_);
      fd_ = -1;
      return false;
    }
    claimed_ = true;
  }
  return true;
}

void TPpdevRegisters::Release(QString& driverError) {
  if (claimed_ && ::ioctl(fd_, PPRELEASE) != 0) driverError = StepError("DriverStop", errno);
  claimed_ = false;
  if (fd_ >= 0 && ::close(fd_) != 0) driverError = StepError("DriverRemove", errno);
  fd_ = -1;
}

std::optional<std::uint8_t> TPpdevRegisters::ReadStatus() {
  unsigned char status = 0;
  if (!claimed_ || ::ioctl(fd_, PPRSTATUS, &status) != 0) return std::nullopt;
  return status;
}

bool TPpdevRegisters::WriteData(std::uint8_t value) {
  unsigned char v = value;
  return claimed_ && ::ioctl(fd_, PPWDATA, &v) == 0;
}

bool TPpdevRegisters::WriteControl(std::uint8_t value) {
  unsigned char v = value;
  return claimed_ && ::ioctl(fd_, PPWCONTROL, &v) == 0;
}

}  // namespace stikora
