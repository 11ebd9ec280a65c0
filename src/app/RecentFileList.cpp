#include "app/RecentFileList.h"

#include <QFileInfo>
#include <QSettings>

#include "base/Paths.h"

namespace stikora {
namespace {

const char* const kGroup = "Software/Corvane";
const char* const kCount = "FileNumber";
const char* const kHandOver = "ExtendRecentFileName";

QString NameKey(int i) { return QStringLiteral("RecentFileName%1").arg(i); }

bool SamePath(const QString& a, const QString& b) {
  return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

}  // namespace

TRecentFileList::TRecentFileList(QString registryFile)
    : registryFile_(registryFile.isEmpty() ? Paths::RegistryFile() : std::move(registryFile)) {
  Load();
}

void TRecentFileList::Add(const QString& path) {
  Remove(path);
  files_.prepend(path);
  while (files_.size() > kMaxFiles) files_.removeLast();
}

void TRecentFileList::Remove(const QString& path) {
  files_.removeIf([&](const QString& f) { return SamePath(f, path); });
}

void TRecentFileList::Load() {
  QSettings registry(registryFile_, QSettings::IniFormat);
  readable_ = registry.status() == QSettings::NoError;
  files_.clear();
  if (!readable_) return;
  registry.beginGroup(QLatin1String(kGroup));
  const QStringList keys = registry.childKeys();
  bool wellFormed = registry.contains(QLatin1String(kCount));
  for (int i = 1; i <= kMaxFiles; ++i) wellFormed = wellFormed && registry.contains(NameKey(i));
  const int expected = kMaxFiles + 1 + (registry.contains(QLatin1String(kHandOver)) ? 1 : 0);
  if (!wellFormed || keys.size() != expected) {
    registry.endGroup();
    Save();
    return;
  }
  const int count = qBound(0, registry.value(QLatin1String(kCount)).toInt(), kMaxFiles);
  for (int i = 1; i <= count; ++i) {
    const QString name = registry.value(NameKey(i)).toString();
    if (!name.trimmed().isEmpty()) files_ << name;
  }
}

void TRecentFileList::Save() const {
  QSettings registry(registryFile_, QSettings::IniFormat);
  registry.beginGroup(QLatin1String(kGroup));
  registry.setValue(QLatin1String(kCount), static_cast<int>(files_.size()));
  for (int i = 1; i <= kMaxFiles; ++i) registry.setValue(NameKey(i), i <= files_.size() ? files_[i - 1] : QString());
  registry.endGroup();
  registry.sync();
}

}  // namespace stikora
