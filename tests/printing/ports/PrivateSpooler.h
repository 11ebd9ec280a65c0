/*
 * Runs a temporary cupsd so that print jobs can be followed to a test's own TCP listener without
 * touching the system spooler. Start builds the folders and configuration, launches the daemon,
 * waits until it accepts connections and then adds the queue with lpadmin; that order matters
 * because lpadmin needs a running server. A step that is found to fail returns false with a reason
 * for the caller to report. The destructor stops the daemon before the members, and with them the
 * temporary folder, are destroyed.
 */
#pragma once
// A private print spooler for tests: a cupsd on a loopback port with a raw queue
// "KRN-Transfer" whose device is a TCP listener of the test.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cups/cups.h>
#include <pwd.h>
#include <unistd.h>

#include "PortTestSupport.h"

namespace stikora::test {

inline bool WriteText(const QString& path, const QString& text) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
}

// A cupsd of its own in a temporary folder, with one raw queue aimed at a listener.
class TPrivateSpooler {
 public:
  bool Start(quint16 printerPort, QString& why) {
    if (!dir_.isValid()) return Fail(why, QStringLiteral("no temporary folder"));
    root_ = dir_.path();
    port_ = FreeTcpPort();
    const bool asRoot = ::geteuid() == 0;
    for (const char* sub : {"spool", "spool/tmp", "cache", "state", "log", "ppd"}) QDir(root_).mkpath(QLatin1String(sub));
    // A QTemporaryDir is open to its owner alone; helpers running as another user must be able to
    // pass through it.
    QFile::setPermissions(root_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                     QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    if (asRoot) {
      // cupsd refuses to run its helpers as root; they run as lp, which needs these folders.
      if (const passwd* lp = ::getpwnam("lp")) {
        for (const char* sub : {"spool", "spool/tmp", "cache", "state", "log"})
          if (::chown(QDir(root_).filePath(QLatin1String(sub)).toLocal8Bit().constData(), lp->pw_uid, lp->pw_gid) != 0)
            return Fail(why, QStringLiteral("cannot hand %1 to lp").arg(QLatin1String(sub)));
      }
    }
    // Listens on the loopback address alone and asks for no password, so lpadmin can set up the
    // queue unattended.
    const QString conf = QStringLiteral(
                             "LogLevel warn\nListen 127.0.0.1:%1\nWebInterface No\nBrowsing No\n"
                             "DefaultAuthType None\n"
                             "<Location />\n  Order allow,deny\n  Allow from 127.0.0.1\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                             .arg(port_);
    // The spool, cache, state and log paths stay under root_, while the helper programs and data
    // come from the installed CUPS.
    QString files = QStringLiteral(
                        "ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                        "StateDir %1/state\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                        "PageLog %1/log/page_log\nPrintcap %1/printcap\nServerBin /usr/lib/cups\n"
                        "DataDir /usr/share/cups\n")
                        .arg(root_);
    if (asRoot) files += QStringLiteral("User lp\nGroup lp\nSystemGroup root\n");
    if (!WriteText(root_ + QStringLiteral("/cupsd.conf"), conf) ||
        !WriteText(root_ + QStringLiteral("/cups-files.conf"), files))
      return Fail(why, QStringLiteral("cannot write the spooler configuration"));

    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground; otherwise it would detach and QProcess would lose the
    // process it has to stop.
    cupsd_.start(CupsdPath(), {QStringLiteral("-f"), QStringLiteral("-c"), root_ + QStringLiteral("/cupsd.conf"),
                               QStringLiteral("-s"), root_ + QStringLiteral("/cups-files.conf")});
    if (!cupsd_.waitForStarted(5000)) return Fail(why, QStringLiteral("cupsd did not start"));
    // Points later libcups calls on this thread at the private server instead of the system one.
    cupsSetServer(Server().toUtf8().constData());
    bool up = false;
    // Up to 200 tries, each after a 50 ms pause and with a connect limit of one second; the loop
    // ends early if cupsd exits.
    for (int i = 0; i < 200 && !up && cupsd_.state() == QProcess::Running; ++i) {
      QThread::msleep(50);
      http_t* http = httpConnect2(Server().section(QLatin1Char(':'), 0, 0).toUtf8().constData(), port_, nullptr,
                                  AF_INET, HTTP_ENCRYPTION_IF_REQUESTED, 1, 1000, nullptr);
      up = http != nullptr;
      if (http) httpClose(http);
    }
    if (!up) return Fail(why, QStringLiteral("cupsd did not answer: %1").arg(Log()));

    QProcess lpadmin;
    lpadmin.setProcessChannelMode(QProcess::MergedChannels);
    // -E after -p enables the queue and lets it accept jobs; placed before -p it would ask for
    // encryption. The raw model passes the job bytes on unfiltered.
    lpadmin.start(QStringLiteral("lpadmin"),
                  {QStringLiteral("-h"), Server(), QStringLiteral("-p"), QStringLiteral("KRN-Transfer"),
                   QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("socket://127.0.0.1:%1").arg(printerPort),
                   QStringLiteral("-m"), QStringLiteral("raw")});
    if (!lpadmin.waitForFinished(30000) || lpadmin.exitCode() != 0)
      return Fail(why, QStringLiteral("lpadmin failed: %1").arg(QString::fromLocal8Bit(lpadmin.readAll())));
    return true;
  }

  ~TPrivateSpooler() {
    if (cupsd_.state() != QProcess::NotRunning) {
      cupsd_.terminate();
      if (!cupsd_.waitForFinished(5000)) cupsd_.kill();
      cupsd_.waitForFinished(3000);
    }
  }

  QString Server() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
  QString Log() const {
    QFile f(root_ + QStringLiteral("/log/error_log"));
    // Keeps the last 2000 bytes, since the newest entries are at the end of the log.
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(2000)) : QString();
  }
  static QString CupsdPath() {
    return QFile::exists(QStringLiteral("/usr/sbin/cupsd")) ? QStringLiteral("/usr/sbin/cupsd") : QStringLiteral("cupsd");
  }

 private:
  static bool Fail(QString& why, const QString& text) {
    why = text;
    return false;
  }
  QTemporaryDir dir_;
  QString root_;
  quint16 port_ = 0;
  QProcess cupsd_;
};

}  // namespace stikora::test
