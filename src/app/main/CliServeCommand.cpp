// stikora-cli serve: the print service.
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <cstdio>

#include "app/main/CliServeCommand.h"
#include "base/Paths.h"
#include "service/HttpServer.h"

namespace stikora {

namespace {

// The time-out a serve option sets, or null.
int* TimeoutOption(THttpLimits& limits, const QString& option) {
  if (option == QLatin1String("--head-timeout")) return &limits.HeadTimeoutMs;
  if (option == QLatin1String("--body-timeout")) return &limits.BodyTimeoutMs;
  if (option == QLatin1String("--idle-timeout")) return &limits.IdleTimeoutMs;
  return nullptr;
}

// Seconds, fractions allowed, as milliseconds.
bool TakeSeconds(const QStringList& args, qsizetype& i, int& ms) {
  if (i + 1 >= args.size()) return false;
  bool ok = false;
  const double seconds = args[++i].toDouble(&ok);
  if (!ok || !(seconds >= 0.05 && seconds <= 86400)) return false;
  ms = static_cast<int>(seconds * 1000);
  return true;
}

// Descriptors the service keeps for itself beside its connections: the listener, the spool,
// label files, the pipes of its print workers.
constexpr rlim_t kReservedDescriptors = 64;

// The connection cap, lowered to what the open-file limit leaves room for, so that a crowd of
// clients meets the cap's answer before the process runs out of descriptors.
int ConnectionsWithin(int wanted) {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return wanted;
  const rlim_t room = limit.rlim_cur > 2 * kReservedDescriptors ? limit.rlim_cur - kReservedDescriptors : limit.rlim_cur / 2;
  if (static_cast<rlim_t>(wanted) <= room) return wanted;
  std::fprintf(stderr, "stikora-cli: serving at most %d connections (the open file limit is %llu)\n",
               static_cast<int>(room), static_cast<unsigned long long>(limit.rlim_cur));
  return static_cast<int>(room);
}

}  // namespace

TCliOptions ParseServe(const QStringList& args, qsizetype first) {
  TCliOptions opts;
  opts.action = TCliOptions::Action::Serve;
  TServiceOptions& s = opts.serve;
  QString tokenFile;
  for (qsizetype i = first; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == QLatin1String("--listen") && hasValue) {
      const QString value = args[++i];
      const qsizetype colon = value.lastIndexOf(QLatin1Char(':'));
      bool ok = false;
      const int port = colon < 0 ? -1 : value.mid(colon + 1).toInt(&ok);
      QString host = colon < 0 ? QString() : value.left(colon);
      if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'))) host = host.mid(1, host.size() - 2);
      if (!ok || port < 0 || port > 65535 || QHostAddress(host).isNull())
        return CliError(QStringLiteral("--listen needs ADDRESS:PORT, for example 127.0.0.1:8631, not %1").arg(value));
      s.ListenAddress = host;
      s.ListenPort = static_cast<quint16>(port);
    } else if (a == QLatin1String("--labels") && hasValue) {
      s.LabelsFolder = args[++i];
    } else if (a == QLatin1String("--spool") && hasValue) {
      s.SpoolFolder = args[++i];
    } else if (a == QLatin1String("--token-file") && hasValue) {
      tokenFile = args[++i];
    } else if (a == QLatin1String("--allow-file-ports")) {
      s.AllowFilePorts = true;
    } else if (a == QLatin1String("--any-port")) {
      s.AnyPort = true;
    } else if (a == QLatin1String("--ports") && hasValue) {
      s.PortsFile = args[++i];
      s.PortsFileGiven = true;
    } else if (a == QLatin1String("--keep-finished")) {
      int hours = 0;
      if (!TakeInt(args, i, 0, 24 * 365, hours)) return CliError(QStringLiteral("--keep-finished needs hours"));
      s.KeepFinishedMs = hours * 3600LL * 1000;
    } else if (a == QLatin1String("--max-body")) {
      int bytes = 0;
      if (!TakeInt(args, i, 1024, 1 << 30, bytes)) return CliError(QStringLiteral("--max-body needs 1024 or more bytes"));
      s.Http.MaxBody = bytes;
    } else if (a == QLatin1String("--max-connections")) {
      if (!TakeInt(args, i, 1, 1000000, s.Http.MaxConnections))
        return CliError(QStringLiteral("--max-connections needs a number from 1"));
    } else if (int* timeout = TimeoutOption(s.Http, a)) {
      if (!TakeSeconds(args, i, *timeout)) return CliError(QStringLiteral("%1 needs seconds (0.05 to 86400)").arg(a));
    } else {
      return CliError(QStringLiteral("unknown option for serve: %1").arg(a));
    }
  }
  if (!tokenFile.isEmpty()) {
    QFile file(tokenFile);
    if (!file.open(QIODevice::ReadOnly)) return CliError(QStringLiteral("cannot read %1: %2").arg(tokenFile, file.errorString()));
    s.Token = file.readAll().trimmed();
    if (s.Token.size() < 16) return CliError(QStringLiteral("the token in %1 must be at least 16 characters").arg(tokenFile));
  }
  // Beyond this machine every request must prove itself.
  if (!QHostAddress(s.ListenAddress).isLoopback() && s.Token.isEmpty())
    return CliError(QStringLiteral("listening on %1 needs --token-file").arg(s.ListenAddress));
  // Without --any-port a request names a port of the list, and a file port is never one.
  if (s.AllowFilePorts && !s.AnyPort) return CliError(QStringLiteral("--allow-file-ports needs --any-port"));
  if (s.PortsFile.isEmpty()) s.PortsFile = Paths::ConfigFile(QString::fromLatin1(TPortPolicy::kDefaultFileName));
  if (s.LabelsFolder.isEmpty()) s.LabelsFolder = QDir::currentPath();
  if (s.SpoolFolder.isEmpty()) s.SpoolFolder = Paths::ConfigFile(QStringLiteral("spool"));
  return opts;
}

int RunServe(const TCliOptions& opts) {
  TServiceOptions options = opts.serve;
  options.Program = QCoreApplication::applicationFilePath();
  options.LabelsFolder = QDir(options.LabelsFolder).absolutePath();
  if (!QDir(options.LabelsFolder).exists()) {
    std::fprintf(stderr, "stikora-cli: no labels folder %s\n", qPrintable(options.LabelsFolder));
    return 2;
  }
  TPrintService service(options);
  QString error;
  if (!service.Start(&error)) {
    std::fprintf(stderr, "stikora-cli: %s\n", qPrintable(error));
    return 2;
  }
  options.Http.MaxConnections = ConnectionsWithin(options.Http.MaxConnections);
  THttpServer server([&service](const THttpRequest& request, const THttpReply& reply) { service.Handle(request, reply); },
                     options.Http);
  if (!server.Listen(QHostAddress(options.ListenAddress), options.ListenPort, &error)) {
    std::fprintf(stderr, "stikora-cli: cannot listen on %s:%u: %s\n", qPrintable(options.ListenAddress),
                 options.ListenPort, qPrintable(error));
    return 2;
  }
  // A caller that asked for port 0 learns the one taken.
  std::fprintf(stdout, "listening on %s:%u\n", qPrintable(options.ListenAddress), server.Port());
  std::fflush(stdout);
  // Stopped by a signal, the service's children stop with it and its jobs resume at the next start.
  return QCoreApplication::exec();
}

}  // namespace stikora
