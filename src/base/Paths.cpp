/*
 * Works out the configuration and data folders anew at each call, with environment variables ahead
 * of the built-in places; the file helpers only append a name.
 */
#include "base/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "SourceShareDir.h"

namespace stikora {

QString Paths::ConfigDir() {
  QString dir = qEnvironmentVariable("STIKORA_CONFIG_DIR");
  if (dir.isEmpty()) {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    dir = base + QStringLiteral("/stikora");
  }
  // Done at each call, so a file can be created in the folder right after asking for its path.
  QDir().mkpath(dir);
  return dir;
}

QString Paths::DataDir() {
  QString dir = qEnvironmentVariable("STIKORA_DATA_DIR");
  if (!dir.isEmpty()) return dir;
  if (QCoreApplication::instance()) {
    const QString appDir = QCoreApplication::applicationDirPath();
    // From /usr/bin the first candidate is /usr/share/stikora; the second serves a program one
    // folder deeper. Without an application object the program's folder is unknown, and both are
    // passed over.
    for (const QString& rel : {QStringLiteral("/../share/stikora"), QStringLiteral("/../../share/stikora")}) {
      const QFileInfo info(appDir + rel);
      if (info.isDir()) return info.canonicalFilePath();
    }
  }
  return QStringLiteral(STIKORA_SOURCE_SHARE_DIR);
}

QString Paths::ConfigFile(const QString& name) { return ConfigDir() + QLatin1Char('/') + name; }

QString Paths::DataFile(const QString& name) { return DataDir() + QLatin1Char('/') + name; }

QString Paths::RegistryFile() { return ConfigFile(QStringLiteral("registry.ini")); }

}  // namespace stikora
