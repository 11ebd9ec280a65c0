#include "printing/PortConversion.h"

#include <KelAddPrinter.h>

#include <array>

namespace stikora {
namespace {

// The port buffer the installation library fills, and the longest port text it is given.
constexpr int kPortBuffer = 200;

}  // namespace

QString QueuePort(const QString& printer) {
  std::array<char, kPortBuffer> buffer{};
  KelGetPrnPort(printer.toUtf8().constData(), buffer.data());
  buffer.back() = '\0';
  return QString::fromUtf8(buffer.data());
}

bool ChangeQueuePort(const QString& printer, const QString& port) {
  return KelChangePrnPort(printer.toUtf8().constData(), port.toUtf8().left(kPortBuffer).constData()) == 1;
}

}  // namespace stikora
