#include "app/PrintOnlyLock.h"

#include <QFile>
#include <QSaveFile>
#include <QSettings>

#include "app/PasswordDigest.h"
#include "base/LegacyCodePage.h"
#include "base/Paths.h"

namespace stikora {
namespace {

const QString kAdminKey = QStringLiteral("AdminPassword");
// The old clear form: a length byte and the characters, 20 bytes in all.
constexpr int kClearFileSize = TPrintOnlyLock::kMaxLength + 1;

}  // namespace

TPrintOnlyLock::TPrintOnlyLock(QString passwordFile, QString settingsFile)
    : passwordFile_(passwordFile.isEmpty() ? Paths::ConfigFile(QStringLiteral("pw.dat")) : std::move(passwordFile)),
      settingsFile_(settingsFile.isEmpty() ? Paths::RegistryFile() : std::move(settingsFile)) {}

void TPrintOnlyLock::Read() {
  ReadFile();
  // Worked out once: a digest takes a noticeable moment, and the lock is asked on every event.
  switch (stored_) {
    case TStored::Clear: locked_ = !IsAdminPassword(clear_); break;
    case TStored::Digest: locked_ = digest_ != AdminRecord(); break;
    default: locked_ = HasPassword(); break;
  }
}

void TPrintOnlyLock::ReadFile() {
  stored_ = TStored::None;
  clear_.clear();
  digest_.clear();
  QFile file(passwordFile_);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray bytes = file.read(PasswordDigest::kRecordSize + 1);
  if (bytes.isEmpty()) return;
  if (PasswordDigest::IsRecord(bytes)) {
    stored_ = TStored::Digest;
    digest_ = bytes;
    return;
  }
  const int length = static_cast<std::uint8_t>(bytes[0]);
  if (bytes.size() <= kClearFileSize && length <= kMaxLength && length < bytes.size()) {
    clear_ = FromLegacy(bytes.mid(1, length));
    stored_ = clear_.isEmpty() ? TStored::None : TStored::Clear;
    return;
  }
  stored_ = TStored::Unreadable;
}


bool TPrintOnlyLock::Accepts(const QString& typed) const {
  switch (stored_) {
    case TStored::None:
      if (typed.isEmpty()) return true;
      break;
    case TStored::Clear:
      if (typed == clear_) return true;
      break;
    case TStored::Digest:
      if (PasswordDigest::Matches(digest_, typed)) return true;
      break;
    case TStored::Unreadable: break;
  }
  return IsAdminPassword(typed);
}

bool TPrintOnlyLock::Store(const QString& password, QString* error) {
  if (password.size() > kMaxLength) {
    *error = QStringLiteral("The password is longer than %1 characters.").arg(kMaxLength);
    return false;
  }
  QByteArray bytes;
  if (IsAdminPassword(password)) {
    bytes = AdminRecord();
  } else if (!password.isEmpty()) {
    bytes = PasswordDigest::Make(password);
    if (bytes.isEmpty()) {
      *error = QStringLiteral("The password digest could not be computed.");
      return false;
    }
  }
  QSaveFile file(passwordFile_);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    *error = file.errorString();
    return false;
  }
  Read();
  return true;
}

QByteArray TPrintOnlyLock::AdminRecord() const {
  const QSettings settings(settingsFile_, QSettings::IniFormat);
  return QByteArray::fromBase64(settings.value(kAdminKey).toString().toLatin1());
}

bool TPrintOnlyLock::HasAdminPassword() const { return PasswordDigest::IsRecord(AdminRecord()); }

bool TPrintOnlyLock::IsAdminPassword(const QString& typed) const {
  return !typed.isEmpty() && PasswordDigest::Matches(AdminRecord(), typed);
}

bool TPrintOnlyLock::AllowsAdminChange(const QString& typed) const {
  if (HasAdminPassword()) return IsAdminPassword(typed);
  return !HasPassword() || Accepts(typed);
}

bool TPrintOnlyLock::SetAdminPassword(const QString& password, QString* error) {
  ReadFile();
  QByteArray record;
  if (stored_ == TStored::Digest && !password.isEmpty() && PasswordDigest::Matches(digest_, password)) {
    record = digest_;
  } else if (!password.isEmpty()) {
    record = PasswordDigest::Make(password);
    if (record.isEmpty()) {
      *error = QStringLiteral("The password digest could not be computed.");
      return false;
    }
  }
  QSettings settings(settingsFile_, QSettings::IniFormat);
  if (record.isEmpty())
    settings.remove(kAdminKey);
  else
    settings.setValue(kAdminKey, QString::fromLatin1(record.toBase64()));
  settings.sync();
  if (settings.status() != QSettings::NoError) {
    *error = QStringLiteral("The setting could not be written to %1.").arg(settingsFile_);
    return false;
  }
  Read();
  return true;
}

TPrintOnlyLock& PrintOnlyLock() {
  static TPrintOnlyLock lock;
  return lock;
}

}  // namespace stikora
