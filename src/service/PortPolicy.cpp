/*
 * Decides where a request's port leads and which jobs have to queue together. Load fills the list
 * of names, and Resolve then sorts a request into three cases: no port, a name, or a target, which
 * it recognises by its colon. A target is looked at only with AnyPort on and goes through
 * CheckedTarget, which parses it and resolves device paths. The error pointer is written without a
 * test, so callers must pass a real one.
 */
#include "service/PortPolicy.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "printing/ports/PortTarget.h"
#include "service/DevicePorts.h"

namespace stikora {
namespace {

// A name holds no colon, so a request's port is a name or a target at a glance.
const QRegularExpression kName(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,63}$"));

// No kind means that the target names no device path, so there is nothing to resolve.
std::optional<TDeviceKind> DeviceKindOf(TPortFamily family) {
  switch (family) {
    case TPortFamily::Usblp: return TDeviceKind::UsbPrinter;
    case TPortFamily::Parallel: return TDeviceKind::ParallelPort;
    case TPortFamily::Serial: return TDeviceKind::SerialLine;
    default: return std::nullopt;
  }
}

}  // namespace

bool TPortPolicy::Load(const QString& path, bool mustExist, QString* error) {
  // Emptied first, so loading again replaces the list and a missing optional file leaves it empty.
  named_.clear();
  QFile file(path);
  if (!file.exists() && !mustExist) return true;
  if (!file.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("cannot read the port list %1: %2").arg(path, file.errorString());
    return false;
  }
  const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';')) continue;
    const auto fail = [&](const QString& why) {
      *error = QStringLiteral("%1 line %2: %3").arg(path).arg(i + 1).arg(why);
      return false;
    };
    // The first "=" divides the line, so the target may hold more of them: "a = b=c" splits into
    // "a" and "b=c".
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) return fail(QStringLiteral("a port is NAME = TARGET"));
    const QString name = line.left(equals).trimmed();
    const QString target = line.mid(equals + 1).trimmed();
    if (!kName.match(name).hasMatch())
      return fail(QStringLiteral("\"%1\" is no port name (letters, digits, '.', '_' and '-')").arg(name));
    if (named_.contains(name)) return fail(QStringLiteral("the port %1 is named twice").arg(name));
    QString why;
    // A bad target stops the load with its line number instead of failing at the first print.
    // Targets of the list are not put through CheckedTarget, so AnyPort and FilePorts do not limit
    // them.
    if (!ParsePortTarget(target, TPortConfig(), &why)) return fail(why);
    named_.insert(name, target);
  }
  return true;
}

std::optional<QString> TPortPolicy::CheckedTarget(const QString& target, QString* error) const {
  const std::optional<TPortTarget> parsed = ParsePortTarget(target, TPortConfig(), error);
  if (!parsed) return std::nullopt;
  if (parsed->File.Enabled) {
    if (FilePorts) return target;
    *error = QStringLiteral("file ports are off (the service was not started with --allow-file-ports)");
    return std::nullopt;
  }
  const std::optional<TDeviceKind> device = DeviceKindOf(PortFamilyOf(parsed->Setting.PortKind));
  if (!device) return target;  // a network address, a queue or the n-th printer-class USB device
  const qsizetype colon = target.indexOf(u':');
  const std::optional<QString> resolved = CheckedDevice(*device, target.mid(colon + 1), error);
  if (!resolved) return std::nullopt;
  // The prefix stays and the path is replaced: "x:/dev/a" leading to /dev/b becomes "x:/dev/b".
  // Two paths to one device thus end in the same key and share a queue.
  return target.left(colon + 1) + *resolved;
}

std::optional<TPortPolicy::TChoice> TPortPolicy::Resolve(const QString& port, int labelPortKind, QString* error) const {
  // Labels on the same port kind share its device, which the program-wide port settings name.
  if (port.isEmpty()) return TChoice{QString(), QStringLiteral("label-port:%1").arg(labelPortKind)};
  if (!port.contains(u':')) {
    const auto named = named_.constFind(port);
    // The key is the target and not the name, so two names with the same target also share a
    // queue.
    if (named != named_.cend()) return TChoice{*named, *named};
    *error = named_.isEmpty() ? QStringLiteral("no port is named %1 (the service has no port list)").arg(port)
                              : QStringLiteral("no port is named %1 (the ports: %2)")
                                    .arg(port, QStringList(named_.keys()).join(QStringLiteral(", ")));
    return std::nullopt;
  }
  // Names were dealt with above, so they work whether AnyPort is on or off.
  if (!AnyPort) {
    *error = QStringLiteral("this service prints only to the ports of its list, by name%1")
                 .arg(named_.isEmpty() ? QStringLiteral(" (it has none: leave out port to print to the label's own)")
                                       : QStringLiteral(": ") + QStringList(named_.keys()).join(QStringLiteral(", ")));
    return std::nullopt;
  }
  const std::optional<QString> target = CheckedTarget(port, error);
  if (!target) return std::nullopt;
  return TChoice{*target, *target};
}

}  // namespace stikora
