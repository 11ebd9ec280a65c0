#pragma once

// Runs stikora-cli as a script would, with its own configuration folder.
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <unistd.h>

namespace stikora::test {

struct TCliResult {
  int code = -1;
  QByteArray out;
  QString err;
};

// asNobody runs it as an ordinary user when the tests run as root (which may write any file).
inline TCliResult RunCli(const QStringList& args, const QString& configDir, bool asNobody = false) {
  QProcess cli;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("STIKORA_CONFIG_DIR"), configDir);
  cli.setProcessEnvironment(env);
  if (asNobody && geteuid() == 0)
    cli.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                                     QStringLiteral("--clear-groups"), QStringLiteral(STIKORA_CLI_PATH)} +
                                             args);
  else
    cli.start(QStringLiteral(STIKORA_CLI_PATH), args);
  TCliResult run;
  if (!cli.waitForFinished(120000)) return run;
  run.code = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
  run.out = cli.readAllStandardOutput();
  run.err = QString::fromLocal8Bit(cli.readAllStandardError());
  return run;
}

inline QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A network pace of one byte per second in the registry file of configDir: a job that waited
// for it would not end within any test's time.
inline bool WriteCrawlingNetworkPace(const QString& configDir) {
  return WriteBytes(configDir + QStringLiteral("/registry.ini"), "[Network]\nBytesPerSecond=1\n");
}

}  // namespace stikora::test
