#include "objects/ScreenPpi.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include "base/Paths.h"

namespace stikora {
namespace {

int gOverride = 0;
int gCached = 0;

int Lookup() {
  bool ok = false;
  const int fromEnv = qEnvironmentVariableIntValue("STIKORA_SCREEN_PPI", &ok);
  if (ok && fromEnv > 0) return fromEnv;
  const QSettings registry(Paths::RegistryFile(), QSettings::IniFormat);
  const int fromSetting = registry.value(QStringLiteral("ScreenPpi"), 0).toInt(&ok);
  if (ok && fromSetting > 0) return fromSetting;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const int dpi = qRound(screen->logicalDotsPerInch());
      if (dpi > 0) return dpi;
    }
  }
  return 96;
}

}  // namespace

int ScreenPpi() {
  if (gOverride > 0) return gOverride;
  if (gCached == 0) gCached = Lookup();
  return gCached;
}

void SetScreenPpiOverride(int ppi) { gOverride = ppi > 0 ? ppi : 0; }

}  // namespace stikora
