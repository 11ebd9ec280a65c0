#pragma once

#include <QByteArray>
#include <QString>

namespace stikora {

// The print-only lock of an operator station. The lock password lives in "pw.dat" in the
// configuration folder as a salted digest (PasswordDigest); files of earlier installations
// hold it in clear (a length byte and at most 19 characters of the legacy code page) and are
// still read, and replaced by a digest at the next change. The administrator password is the
// setting "AdminPassword", also only a digest, empty by default: then there is no
// administrator override. A lock password that is the administrator password locks nothing;
// as two digests of one password differ by their salt, such a lock password is stored as the
// administrator's own record, and the two are compared byte for byte. While a lock password is set the program starts in print-only mode;
// entering the right old password in the password dialog unlocks it until the program ends.
class TPrintOnlyLock {
 public:
  // What "pw.dat" held when last read.
  enum class TStored {
    None,        // no file, an empty file or an empty clear password: no lock
    Clear,       // the old clear form
    Digest,      // a digest record
    Unreadable,  // something else: locked, and only the administrator password opens it
  };
  static constexpr int kMaxLength = 19;

  // Files default to "pw.dat" in the configuration folder and the program's settings file.
  explicit TPrintOnlyLock(QString passwordFile = QString(), QString settingsFile = QString());

  // Reads "pw.dat" again (when the main window is shown and when the dialog opens).
  void Read();
  TStored Stored() const { return stored_; }
  bool HasPassword() const { return stored_ != TStored::None; }
  // A lock password is set that is not the administrator password.
  bool Locked() const { return locked_; }
  bool Unlocked() const { return unlocked_; }
  void SetUnlocked(bool v) { unlocked_ = v; }
  // What the program obeys: locked and not unlocked in this run.
  bool PrintOnly() const { return Locked() && !unlocked_; }

  // Whether a typed old password opens the lock: the stored password, or the administrator's.
  // With no lock password the empty text opens it.
  bool Accepts(const QString& typed) const;
  // Stores a new lock password (empty removes the lock; at most kMaxLength characters). False
  // with a reason when "pw.dat" could not be written; the previous file then stays.
  bool Store(const QString& password, QString* error);

  bool HasAdminPassword() const;
  bool IsAdminPassword(const QString& typed) const;
  // Whether a typed old password allows setting the administrator password: once there is
  // one, only itself; before that, on a station with a lock password, only the lock password
  // (else anyone at a locked station could set one and open the lock with it); with neither,
  // anything.
  bool AllowsAdminChange(const QString& typed) const;
  // Sets the administrator password's digest (empty removes it). Whoever calls it has checked
  // AllowsAdminChange.
  bool SetAdminPassword(const QString& password, QString* error);

  const QString& PasswordFile() const { return passwordFile_; }

 private:
  QByteArray AdminRecord() const;
  void ReadFile();

  QString passwordFile_;
  QString settingsFile_;
  TStored stored_ = TStored::None;
  QString clear_;
  QByteArray digest_;
  bool locked_ = false;
  bool unlocked_ = false;
};

// The lock of this program run.
TPrintOnlyLock& PrintOnlyLock();

}  // namespace stikora
