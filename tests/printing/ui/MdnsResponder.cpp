/*
 * Runs an mDNS responder of its own out of child processes: a private D-Bus daemon, an
 * avahi-daemon attached to it, and two avahi-publish processes for each printer. Start has to
 * succeed before Publish is called, because the publishers take over the daemon's environment to
 * find that bus. These long-running children are launched through one helper that waits for a text
 * proving they are ready. Failures come back as false with the reason in `why`, which lets a test
 * skip itself where the tools or rights are lacking.
 */
#include "MdnsResponder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <unistd.h>

namespace stikora::test {
namespace {

constexpr int kStartMs = 15000;

// Compares the count with the UTF-8 size, not the number of characters, so a short write counts as
// a failure.
bool WriteText(const QString& path, const QString& text) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
}

bool Fail(QString& why, const QString& text) {
  why = text;
  return false;
}

void Stop(QProcess& p) {
  // Covers children that were never started, as when Start gave up early.
  if (p.state() == QProcess::NotRunning) return;
  p.terminate();
  // Asks politely first and allows five seconds. A child that ignores this is killed, so none
  // outlives the test.
  if (!p.waitForFinished(5000)) {
    p.kill();
    p.waitForFinished(3000);
  }
}

}  // namespace

// Stops clients before what they depend on: the publishers need the daemon, and the daemon needs
// the bus.
TMdnsResponder::~TMdnsResponder() {
  for (auto& p : publishers_) Stop(*p);
  Stop(daemon_);
  Stop(bus_);
}

bool TMdnsResponder::StartProcess(QProcess& p, const QString& program, const QStringList& args, const QString& ready,
                                  QString& why) {
  // Joins both output channels, so the ready text is found whichever one the program writes to.
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  if (!p.waitForStarted(kStartMs)) return Fail(why, program + QStringLiteral(" did not start"));
  QByteArray output;
  const QDeadlineTimer deadline(kStartMs);
  // Searches everything read so far, so a ready text split over two reads is still found. The text
  // is tested before the process state, so a child that printed it and then ended passes.
  while (!output.contains(ready.toUtf8())) {
    if (p.state() == QProcess::NotRunning || deadline.hasExpired())
      return Fail(why, program + QStringLiteral(" did not come up: ") + QString::fromLocal8Bit(output + p.readAll()));
    // Waits in short slices so that an ended child or the deadline is noticed within about 200 ms.
    p.waitForReadyRead(200);
    output += p.readAll();
  }
  return true;
}

bool TMdnsResponder::Start(QString& why) {
  // A program counts as installed if it is in the search path or in /usr/sbin, which may not be
  // part of that path.
  for (const char* program : {"dbus-daemon", "avahi-daemon", "avahi-publish"})
    if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty() &&
        QStandardPaths::findExecutable(QLatin1String(program), {QStringLiteral("/usr/sbin")}).isEmpty())
      return Fail(why, QStringLiteral("%1 is not installed").arg(QLatin1String(program)));
  if (::geteuid() != 0) return Fail(why, QStringLiteral("avahi-daemon runs only as root"));
  if (!dir_.isValid()) return Fail(why, QStringLiteral("no temporary folder"));
  const QString socket = dir_.filePath(QStringLiteral("bus"));
  const QString busConf = dir_.filePath(QStringLiteral("bus.conf"));
  const QString daemonConf = dir_.filePath(QStringLiteral("avahi-daemon.conf"));
  const bool written =
      WriteText(busConf, QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\"\n"
                                        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                        "<busconfig><type>system</type><listen>unix:path=%1</listen><auth>EXTERNAL</auth>\n"
                                        "<policy context=\"default\"><allow user=\"*\"/><allow own=\"*\"/>"
                                        "<allow send_destination=\"*\"/><allow receive_sender=\"*\"/></policy>\n"
                                        "</busconfig>\n")
                             .arg(socket)) &&
      // Loopback only: nothing leaves the machine.
      WriteText(daemonConf, QStringLiteral("[server]\nuse-ipv4=yes\nuse-ipv6=no\nallow-interfaces=lo\nenable-dbus=yes\n"
                                           "[wide-area]\nenable-wide-area=no\n"
                                           "[publish]\npublish-hinfo=no\npublish-workstation=no\n"));
  if (!written) return Fail(why, QStringLiteral("cannot write the configuration"));
  // The bus prints its address, which contains the socket path, so seeing the path means that
  // clients can connect.
  if (!StartProcess(bus_, QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--config-file=") + busConf, QStringLiteral("--nofork"), QStringLiteral("--print-address")},
                    socket, why))
    return false;
  const QString address = QStringLiteral("unix:path=") + socket;
  // Set in the test process too, so that code running inside it reaches the private bus instead of
  // the machine's.
  qputenv("DBUS_SYSTEM_BUS_ADDRESS", address.toUtf8());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address);
  daemon_.setProcessEnvironment(env);
  // The daemon keeps its pid file in a fixed place; a mount namespace of its own keeps it
  // apart from a daemon the machine may run.
  const QString daemon = QStringLiteral("exec avahi-daemon -f '%1' --no-drop-root --no-chroot --no-rlimits").arg(daemonConf);
  // Tries a harmless command first, because creating a mount namespace may be forbidden, for
  // instance in a container. The folder must exist as well, since the tmpfs is mounted over it.
  const bool isolated = QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("true")}) == 0 &&
                        QDir(QStringLiteral("/run/avahi-daemon")).exists();
  // The `exec` in the command replaces the shell by the daemon, so stopping the child process
  // stops the daemon itself.
  const QStringList args = isolated ? QStringList{QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                                                  QStringLiteral("mount -t tmpfs tmpfs /run/avahi-daemon && ") + daemon}
                                    : QStringList{QStringLiteral("-c"), daemon};
  return StartProcess(daemon_, isolated ? QStringLiteral("unshare") : QStringLiteral("sh"), args,
                      QStringLiteral("Server startup complete"), why);
}

bool TMdnsResponder::Publish(const QString& name, const QString& type, quint16 port, const QString& host,
                             const QString& address, QString& why) {
  // "krn-a" becomes "krn-a.local", the name under which the address is announced and to which the
  // service then points.
  const QString fqdn = host + QStringLiteral(".local");
  auto record = std::make_unique<QProcess>();
  record->setProcessEnvironment(daemon_.processEnvironment());
  if (!StartProcess(*record, QStringLiteral("avahi-publish"), {QStringLiteral("-a"), QStringLiteral("-R"), fqdn, address},
                    QStringLiteral("Established"), why))
    return false;
  // avahi-publish withdraws its record when it ends, so the process is kept running until the
  // destructor stops it.
  publishers_.push_back(std::move(record));
  auto service = std::make_unique<QProcess>();
  service->setProcessEnvironment(daemon_.processEnvironment());
  // Comes after the address record because -H refers to that host name.
  if (!StartProcess(*service, QStringLiteral("avahi-publish"),
                    {QStringLiteral("-s"), QStringLiteral("-H"), fqdn, name, type, QString::number(port)},
                    QStringLiteral("Established"), why))
    return false;
  publishers_.push_back(std::move(service));
  return true;
}

}  // namespace stikora::test
