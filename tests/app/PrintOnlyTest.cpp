/*
 * Checks the password lock that restricts a station to printing, from the inside out: the digest
 * record, the lock with its password and settings files, the password dialog, and the main window
 * on a locked station. The lower levels use a private lock in a temporary folder. The
 * LockedStation tests use the program's shared lock and must put it back afterwards. A lock takes
 * its state from Read() and renews it on Store() and SetAdminPassword(), so a file written behind
 * its back counts only after another Read().
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "app/PasswordDigest.h"
#include "app/PrintOnlyLock.h"
#include "app/ui/DocumentCommands.h"
#include "app/ui/FormMain.h"
#include "app/ui/OnlyPrintPasswordDialog.h"
#include "app/ui/PrintOnlyCommands.h"
#include "base/Language.h"
#include "base/Messages.h"
#include "base/Paths.h"
#include "base/UserPrompt.h"
#include "document/DocumentFakes.h"
#include "document/DocumentMessages.h"
#include "document/ProgramDefaults.h"
#include "document/ui/ChildForm.h"
#include "objects/OAControl.h"
#include "objects/ui/OAWorkspace.h"
#include "printing/ports/PortIO.h"
#include "printing/ports/PrintToFile.h"
#include "printing/ui/FormPrint.h"
#include "support/WidgetDriving.h"

namespace stikora {
namespace {

// Returns an empty array for a missing file as well as an empty one, so a test that searches the
// content first makes sure there is some.
QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // The assertion leaves this helper only; the calling test records the failure and goes on.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// The old clear form: a length byte, the characters, zero-filled to 20 bytes.
QByteArray ClearForm(const QByteArray& password) {
  // ClearForm("1234") gives the byte 4, the four characters and 15 zero bytes. With one byte used
  // for the length, 19 characters is the most that fits.
  QByteArray bytes(1, static_cast<char>(password.size()));
  bytes += password;
  bytes.resize(20, '\0');
  return bytes;
}

TEST(PasswordDigest, MatchesOnlyItsPasswordAndSaltsEveryRecord) {
  // Two records of one password show the salt at work: they differ, and yet each matches the
  // password.
  const QByteArray a = PasswordDigest::Make(QStringLiteral("Kassa-7"));
  const QByteArray b = PasswordDigest::Make(QStringLiteral("Kassa-7"));
  // Asserted before the bytes at 40 and 13 are changed below, since those positions must exist.
  ASSERT_EQ(a.size(), PasswordDigest::kRecordSize);
  EXPECT_TRUE(PasswordDigest::IsRecord(a));
  EXPECT_NE(a, b) << "each record has its own salt";
  EXPECT_TRUE(PasswordDigest::Matches(a, QStringLiteral("Kassa-7")));
  EXPECT_TRUE(PasswordDigest::Matches(b, QStringLiteral("Kassa-7")));
  EXPECT_FALSE(PasswordDigest::Matches(a, QStringLiteral("kassa-7")));
  EXPECT_FALSE(PasswordDigest::Matches(a, QString()));
  QByteArray tampered = a;
  // Flips one bit inside the record, after which even the right password must fail.
  tampered[40] = static_cast<char>(tampered[40] ^ 1);
  EXPECT_FALSE(PasswordDigest::Matches(tampered, QStringLiteral("Kassa-7")));
  // A hostile record asking for gigabytes of memory is refused without computing it.
  QByteArray greedy = a;
  greedy[13] = static_cast<char>(0x7f);
  EXPECT_FALSE(PasswordDigest::Matches(greedy, QStringLiteral("Kassa-7")));
  // One byte short of a whole record, so the length is part of what makes a record.
  EXPECT_FALSE(PasswordDigest::IsRecord(a.left(61)));
}

// A lock on files of a private folder.
struct LockFiles : ::testing::Test {
  // The order of the members matters: the paths are built from the folder, and the lock from the
  // paths.
  QTemporaryDir dir;
  QString pw = dir.filePath(QStringLiteral("pw.dat"));
  QString settings = dir.filePath(QStringLiteral("registry.ini"));
  TPrintOnlyLock lock{pw, settings};
};

TEST_F(LockFiles, PasswordFileNeverHoldsThePasswordOrAPlainHashOfIt) {
  const QString password = QStringLiteral("Tr0ub4dor&3");
  QString error;
  ASSERT_TRUE(lock.Store(password, &error)) << error;
  const QByteArray bytes = FileBytes(pw);
  ASSERT_FALSE(bytes.isEmpty());
  EXPECT_FALSE(bytes.contains(password.toUtf8()));
  // The password is searched for in two-byte form as well: 11 characters are 22 bytes in memory.
  EXPECT_FALSE(bytes.contains(QByteArray(reinterpret_cast<const char*>(password.utf16()), password.size() * 2)));
  for (auto algorithm : {QCryptographicHash::Md5, QCryptographicHash::Sha1, QCryptographicHash::Sha256,
                         QCryptographicHash::Sha512, QCryptographicHash::Sha3_256}) {
    const QByteArray hash = QCryptographicHash::hash(password.toUtf8(), algorithm);
    // Eight bytes of the hash, or the same eight as 16 hex digits, are enough for a find, so a
    // shortened hash would be noticed too.
    EXPECT_FALSE(bytes.contains(hash.left(8))) << algorithm;
    // toHex() writes lower-case digits, so the file is lowered first to find upper-case ones as
    // well.
    EXPECT_FALSE(bytes.toLower().contains(hash.toHex().left(16))) << algorithm;
  }
  // Read back from the file, so that the checks below rest on what was stored and not on what
  // Store() left in memory.
  lock.Read();
  EXPECT_EQ(lock.Stored(), TPrintOnlyLock::TStored::Digest);
  EXPECT_TRUE(lock.Locked());
  EXPECT_TRUE(lock.Accepts(password));
  EXPECT_FALSE(lock.Accepts(QStringLiteral("tr0ub4dor&3")));
  EXPECT_FALSE(lock.Accepts(QString()));
}

TEST_F(LockFiles, OldClearFileIsReadAndReplacedByADigestOnTheNextChange) {
  WriteFile(pw, ClearForm("1234"));
  lock.Read();
  EXPECT_EQ(lock.Stored(), TPrintOnlyLock::TStored::Clear);
  EXPECT_TRUE(lock.PrintOnly());
  EXPECT_TRUE(lock.Accepts(QStringLiteral("1234")));
  // The length byte counts: the first three of four characters are not enough.
  EXPECT_FALSE(lock.Accepts(QStringLiteral("123")));
  QString error;
  // Store() writes a digest whatever the file held before, so old files are converted when the
  // password changes, not when they are read.
  ASSERT_TRUE(lock.Store(QStringLiteral("5678"), &error)) << error;
  EXPECT_EQ(lock.Stored(), TPrintOnlyLock::TStored::Digest);
  EXPECT_FALSE(FileBytes(pw).contains("5678"));
  EXPECT_TRUE(lock.Accepts(QStringLiteral("5678")));
}

TEST_F(LockFiles, WhatTheFileHoldsDecidesTheLock) {
  struct Case {
    const char* what;
    QByteArray bytes;
    bool exists;
    TPrintOnlyLock::TStored stored;
  };
  // In the fourth case the length byte says 9 but three characters follow. Its literal is written
  // in two parts because a, b and c are hex digits and would otherwise be read as part of the \x
  // escape. In the fifth case the length is 32, above the 19 that fit.
  const Case cases[] = {
      {"no file", {}, false, TPrintOnlyLock::TStored::None},
      {"empty file (a cleared lock)", {}, true, TPrintOnlyLock::TStored::None},
      {"old form, empty password", ClearForm(""), true, TPrintOnlyLock::TStored::None},
      {"old form, 19 characters", ClearForm("abcdefghijklmnopqrs"), true, TPrintOnlyLock::TStored::Clear},
      {"old form, length past the end", QByteArray("\x09" "abc", 4), true, TPrintOnlyLock::TStored::Unreadable},
      {"length byte above 19", ClearForm("abc").replace(0, 1, "\x20"), true, TPrintOnlyLock::TStored::Unreadable},
      {"unknown record", QByteArray(62, 'x'), true, TPrintOnlyLock::TStored::Unreadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the previous case's file, without which the "no file" case would read old content.
    QFile::remove(pw);
    if (c.exists) WriteFile(pw, c.bytes);
    lock.Read();
    EXPECT_EQ(lock.Stored(), c.stored);
    // An unreadable file locks like a real password, so damaging the file does not open the
    // station.
    EXPECT_EQ(lock.Locked(), c.stored != TPrintOnlyLock::TStored::None);
  }
  // An unreadable file opens only with the administrator password, and there is none by default.
  EXPECT_FALSE(lock.HasAdminPassword());
  // The empty text must not match merely because no administrator password is set.
  EXPECT_FALSE(lock.Accepts(QString()));
}

TEST_F(LockFiles, AdministratorPasswordIsASettingHoldingOnlyADigest) {
  QString error;
  ASSERT_TRUE(lock.Store(QStringLiteral("operator"), &error));
  ASSERT_TRUE(lock.SetAdminPassword(QStringLiteral("Chef#2024"), &error)) << error;
  EXPECT_TRUE(lock.HasAdminPassword());
  const QByteArray ini = FileBytes(settings);
  EXPECT_TRUE(ini.contains("AdminPassword"));
  EXPECT_FALSE(ini.contains("Chef#2024"));
  // The setting holds the administrator's record in base64; it is decoded here to check that the
  // raw record was not written to the lock's file too.
  EXPECT_FALSE(FileBytes(pw).contains(QByteArray::fromBase64(QSettings(settings, QSettings::IniFormat)
                                                                  .value(QStringLiteral("AdminPassword"))
                                                                  .toByteArray())));
  EXPECT_TRUE(lock.Accepts(QStringLiteral("Chef#2024")));
  EXPECT_TRUE(lock.Accepts(QStringLiteral("operator")));
  EXPECT_FALSE(lock.Accepts(QStringLiteral("nobody")));
  // An old clear password that is the administrator's locks nothing.
  WriteFile(pw, ClearForm("Chef#2024"));
  // The file was replaced without the lock's knowledge, so it has to be read again.
  lock.Read();
  EXPECT_FALSE(lock.Locked());
  // An empty text removes the administrator password. The clear password in the file then has
  // nothing to equal, and the station is locked again.
  ASSERT_TRUE(lock.SetAdminPassword(QString(), &error));
  EXPECT_FALSE(lock.HasAdminPassword());
  EXPECT_TRUE(lock.Locked());
}

TEST_F(LockFiles, OnALockedStationOnlyTheLockPasswordSetsTheFirstAdministratorPassword) {
  EXPECT_TRUE(lock.AllowsAdminChange(QString())) << "an open station without an administrator";
  QString error;
  ASSERT_TRUE(lock.Store(QStringLiteral("counter"), &error)) << error;
  // An empty text, a wrong word and the right word in the wrong case are all refused.
  for (const char* typed : {"", "guess", "Counter"}) EXPECT_FALSE(lock.AllowsAdminChange(QString::fromLatin1(typed))) << typed;
  EXPECT_TRUE(lock.AllowsAdminChange(QStringLiteral("counter")));
  ASSERT_TRUE(lock.SetAdminPassword(QStringLiteral("boss"), &error)) << error;
  // From now on only the administrator changes the administrator password.
  EXPECT_FALSE(lock.AllowsAdminChange(QStringLiteral("counter")));
  EXPECT_TRUE(lock.AllowsAdminChange(QStringLiteral("boss")));
  EXPECT_TRUE(lock.Locked());
}

TEST_F(LockFiles, ADigestOfTheAdministratorPasswordLocksNothingWhicheverIsSetFirst) {
  QString error;
  ASSERT_TRUE(lock.SetAdminPassword(QStringLiteral("boss"), &error)) << error;
  ASSERT_TRUE(lock.Store(QStringLiteral("boss"), &error)) << error;
  // The password is stored as a digest as usual; what keeps the station open is that it equals the
  // administrator's.
  EXPECT_EQ(lock.Stored(), TPrintOnlyLock::TStored::Digest);
  EXPECT_FALSE(FileBytes(pw).contains("boss"));
  EXPECT_FALSE(lock.Locked());
  ASSERT_TRUE(lock.Store(QStringLiteral("other"), &error)) << error;
  EXPECT_TRUE(lock.Locked());

  // The lock password first, then the same administrator password; a later start agrees.
  ASSERT_TRUE(lock.Store(QStringLiteral("shared"), &error)) << error;
  EXPECT_TRUE(lock.Locked());
  ASSERT_TRUE(lock.SetAdminPassword(QStringLiteral("shared"), &error)) << error;
  EXPECT_FALSE(lock.Locked());
  // A second lock on the same files stands for the next start of the program: it has no memory of
  // the typed passwords and must reach the same result from the files alone.
  TPrintOnlyLock nextStart(pw, settings);
  nextStart.Read();
  EXPECT_FALSE(nextStart.Locked());
  EXPECT_TRUE(nextStart.Accepts(QStringLiteral("shared")));

  // Another administrator password leaves the lock password locking again.
  ASSERT_TRUE(lock.SetAdminPassword(QStringLiteral("new boss"), &error)) << error;
  EXPECT_TRUE(lock.Locked());
  EXPECT_TRUE(lock.Accepts(QStringLiteral("shared")));
}

// Keeps the texts it is told. (This program also links the port tests' scripted prompt, a
// different class of the same name as the document tests' one: neither may be used here.)
struct TToldTexts final : TUserPrompt {
  QStringList texts;
  // Answers at once, so that a refusal in the dialog does not open a real message box and hold up
  // the test.
  Answer Ask(const QString&, const QString& text, Buttons, Icon) override {
    texts << text;
    return Answer::Ok;
  }
};

// The dialog on the private lock; message boxes are recorded.
struct PasswordDialog : LockFiles {
  TToldTexts prompt;
  // Counts the calls of the dialog's change callback, which refused entries must not trigger.
  int changes = 0;
  // The dialog sets up its boxes from the state of the lock when it is built, so a test stores its
  // passwords before calling this.
  std::unique_ptr<TOnlyPrintPasswordDialog> Open() {
    auto d = std::make_unique<TOnlyPrintPasswordDialog>(lock, &prompt);
    d->SetOnChanged([this] { ++changes; });
    return d;
  }
  // The old password is typed with keys, as the dialog reacts to typing there by enabling the
  // other two boxes. setText() fills those two even while they are disabled.
  static void Type(TOnlyPrintPasswordDialog& d, const QString& old, const QString& entry, const QString& verify) {
    if (!old.isEmpty()) QTest::keyClicks(d.OldPassword(), old);
    d.NewPassword()->setText(entry);
    d.VerifyPassword()->setText(verify);
  }
};

TEST_F(PasswordDialog, BoxesOpenAsTheStoredPasswordAllows) {
  auto none = Open();
  EXPECT_FALSE(none->OldPassword()->isEnabled());
  EXPECT_TRUE(none->NewPassword()->isEnabled());
  EXPECT_TRUE(none->VerifyPassword()->isEnabled());
  QString error;
  ASSERT_TRUE(lock.Store(QStringLiteral("abc"), &error));
  auto set = Open();
  EXPECT_TRUE(set->OldPassword()->isEnabled());
  EXPECT_FALSE(set->NewPassword()->isEnabled());
  // One typed character is enough to open the new boxes. Whether the old password is right is
  // judged on OK, so the boxes give nothing away.
  QTest::keyClicks(set->OldPassword(), QStringLiteral("a"));
  EXPECT_TRUE(set->NewPassword()->isEnabled());
  EXPECT_TRUE(set->VerifyPassword()->isEnabled());
  EXPECT_EQ(set->OldPassword()->echoMode(), QLineEdit::Password);
}

TEST_F(PasswordDialog, WrongOldOrMismatchRefusesAndChangesNothing) {
  QString error;
  ASSERT_TRUE(lock.Store(QStringLiteral("abc"), &error));
  const QByteArray before = FileBytes(pw);
  auto wrong = Open();
  Type(*wrong, QStringLiteral("abd"), QString(), QString());
  wrong->accept();
  // A refused accept() leaves the result at its starting value, which is Rejected.
  EXPECT_EQ(wrong->result(), QDialog::Rejected);
  EXPECT_FALSE(lock.Unlocked());
  auto mismatch = Open();
  Type(*mismatch, QStringLiteral("abc"), QStringLiteral("x1"), QStringLiteral("x2"));
  mismatch->accept();
  EXPECT_EQ(mismatch->result(), QDialog::Rejected);
  EXPECT_TRUE(lock.Unlocked()) << "the right old password unlocks before the new ones are compared";
  // The new passwords did not match, so the file must be the same to the byte, although the
  // station was unlocked on the way.
  EXPECT_EQ(FileBytes(pw), before);
  EXPECT_EQ(changes, 0);
}

TEST_F(PasswordDialog, AdministratorPasswordClearsTheLock) {
  QString error;
  ASSERT_TRUE(lock.Store(QStringLiteral("abc"), &error));
  ASSERT_TRUE(lock.SetAdminPassword(QStringLiteral("root!"), &error));
  auto d = Open();
  // The administrator password serves as the old one, and two empty new entries mean that the lock
  // is to be removed.
  Type(*d, QStringLiteral("root!"), QString(), QString());
  d->accept();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(changes, 1);
  // Read again to show that the lock is gone from the file and not just from memory.
  lock.Read();
  EXPECT_FALSE(lock.HasPassword());
  EXPECT_TRUE(FileBytes(pw).isEmpty());
}

TEST_F(PasswordDialog, AdministratorBoxSetsTheAdministratorPasswordOnlyForWhoKnowsIt) {
  auto first = Open();
  // With this box ticked the dialog works on the administrator password, and the lock password
  // stays as it is.
  first->Administrator()->setChecked(true);
  EXPECT_FALSE(first->OldPassword()->isEnabled()) << "no administrator password yet";
  Type(*first, QString(), QStringLiteral("boss"), QStringLiteral("boss"));
  first->accept();
  EXPECT_TRUE(lock.IsAdminPassword(QStringLiteral("boss")));
  EXPECT_FALSE(lock.HasPassword()) << "the lock password is untouched";
  auto change = Open();
  change->Administrator()->setChecked(true);
  // The new entries are filled in and match, so the wrong old password is the one reason for the
  // refusal.
  Type(*change, QStringLiteral("guess"), QStringLiteral("mine"), QStringLiteral("mine"));
  change->accept();
  EXPECT_EQ(change->result(), QDialog::Rejected);
  EXPECT_TRUE(lock.IsAdminPassword(QStringLiteral("boss")));
}

// What a user at a locked station can do with the administrator box: with the boxes as they
// open and only keys typed into enabled ones.
TEST_F(PasswordDialog, OnALockedStationTheFirstAdministratorPasswordNeedsTheLockPassword) {
  QString error;
  ASSERT_TRUE(lock.Store(QStringLiteral("counter"), &error)) << error;
  // Types into the three boxes as a user would and presses OK. A disabled widget ignores key
  // events, so with an empty old password the new entries stay empty. The dialog is built afresh
  // for each try.
  const auto typeAndOk = [this](const QString& old, const QString& entry) {
    auto d = Open();
    d->Administrator()->setChecked(true);
    EXPECT_TRUE(d->OldPassword()->isEnabled());
    EXPECT_FALSE(d->NewPassword()->isEnabled());
    for (QLineEdit* box : {d->OldPassword(), d->NewPassword(), d->VerifyPassword()})
      QTest::keyClicks(box, box == d->OldPassword() ? old : entry);
    d->accept();
    return d->result();
  };
  EXPECT_EQ(typeAndOk(QString(), QStringLiteral("mine")), QDialog::Rejected);
  EXPECT_EQ(typeAndOk(QStringLiteral("guess"), QStringLiteral("mine")), QDialog::Rejected);
  EXPECT_FALSE(lock.HasAdminPassword());
  EXPECT_FALSE(lock.Unlocked());
  EXPECT_EQ(changes, 0);
  // Two refused tries give two messages. The size is asserted because the texts are then read by
  // index.
  ASSERT_EQ(prompt.texts.size(), 2);
  // The expected text is looked up through the message table, so the check does not depend on the
  // wording of one language.
  EXPECT_EQ(prompt.texts[0], Msg(QStringLiteral("All"), QStringLiteral("message9"), QStringLiteral("Password error!")));

  EXPECT_EQ(typeAndOk(QStringLiteral("counter"), QStringLiteral("boss")), QDialog::Accepted);
  EXPECT_TRUE(lock.IsAdminPassword(QStringLiteral("boss")));
  // Unlocked() says that this session may edit, Locked() that a password is in force. Both can be
  // true together.
  EXPECT_TRUE(lock.Unlocked()) << "the lock password was given";
  EXPECT_TRUE(lock.Locked()) << "the lock password stays";
}

// The program's own lock, with "pw.dat" in the test run's configuration folder.
struct LockedStation : ::testing::Test {
  // The values to restore are copied at construction, before SetUp changes the shared state.
  int language = LanguageIndex();
  TProgramDefaults saved = ProgramDefaults();
  QString pw = Paths::ConfigFile(QStringLiteral("pw.dat"));
  QTemporaryDir dir;
  std::unique_ptr<TFormMain> main;
  void SetUp() override {
    SetLanguageIndex(99);
    ProgramDefaults() = TProgramDefaults();
    QString error;
    ASSERT_TRUE(PrintOnlyLock().Store(QStringLiteral("counter"), &error)) << error;
    // The lock is shared by the whole program, so a session unlocked by an earlier test is closed
    // here.
    PrintOnlyLock().SetUnlocked(false);
  }
  void TearDown() override {
    // No window exists if the test failed before Start(), so the pointer is checked.
    if (main)
      for (TChildForm* child : main->Children()) child->Document().SetModified(false);
    // The window is closed before the lock, the defaults and the language it works with are
    // changed back.
    main.reset();
    QFile::remove(pw);
    // Reading after the file is removed makes the shared lock forget the password; otherwise later
    // tests would run on a locked station.
    PrintOnlyLock().Read();
    PrintOnlyLock().SetUnlocked(false);
    // Printing into a file is a setting of the shared port object, so it is reset for the tests
    // that follow.
    PortIO().SetPrintToFile(TPrintToFile());
    ProgramDefaults() = saved;
    SetLanguageIndex(language);
  }
  // Kept out of SetUp so that a test can change the lock before the window is built and takes its
  // state from it.
  void Start() {
    main = std::make_unique<TFormMain>();
    main->show();
    QCoreApplication::processEvents();
  }
  // Finds an action by its object name. The name must exist, since the callers use the pointer
  // without checking it.
  QAction* Action(const char* name) const { return main->findChild<QAction*>(QLatin1String(name)); }
};

TEST_F(LockedStation, OpensAndPrintsButNeitherCreatesNorEdits) {
  Start();
  EXPECT_FALSE(Action("mniFileNew")->isEnabled());
  // A copy: printing writes the moved counter into the label file, never into a shipped sample.
  const QString label = dir.filePath(QStringLiteral("AssetTag.zkf"));
  ASSERT_TRUE(QFile::copy(Paths::DataFile(QStringLiteral("Samples/AssetTag.zkf")), label));
  // QFile::copy() also copies the permissions, and a shipped sample may be read-only, while
  // printing has to write to this copy.
  QFile::setPermissions(label, QFile::ReadOwner | QFile::WriteOwner);
  TChildForm* child = main->OpenLabel(label);
  ASSERT_TRUE(child);
  QCoreApplication::processEvents();
  TLabelDocument& doc = child->Document();
  EXPECT_TRUE(Action("mniFilePrint")->isEnabled());
  for (const char* name : {"mniFileNew", "mniFileSave", "mniFileSaveAs", "ToolButtonPage", "mniFilePrinterSetup",
                           "ToolButtonText", "mniDelete"})
    EXPECT_FALSE(Action(name)->isEnabled()) << name;

  // Dragging an object does nothing.
  TOAControl* object = doc.Objects().Objects().front().get();
  const QRect before = object->BoundsRect();
  QWidget* ws = child->Workspace();
  const QPoint grab = before.center();
  // The press lands in the middle of the object, and the move by 30 and 20 pixels would shift it
  // if editing were allowed.
  QTest::mousePress(ws, Qt::LeftButton, Qt::NoModifier, grab);
  QTest::mouseMove(ws, grab + QPoint(30, 20));
  QTest::mouseRelease(ws, Qt::LeftButton, Qt::NoModifier, grab + QPoint(30, 20));
  EXPECT_EQ(object->BoundsRect(), before);
  EXPECT_EQ(doc.SelectionCount(), 0);
  EXPECT_FALSE(doc.Modified());
  // Editing messages are refused, whoever sends them.
  doc.SelectAll();
  // Everything was selected just before, so the delete would have something to remove and an
  // unchanged count means it was refused.
  const int count = static_cast<int>(doc.Objects().Objects().size());
  EXPECT_FALSE(PerformDocumentCommand(doc, dmDeleteSelection, 0, 0));
  EXPECT_EQ(static_cast<int>(doc.Objects().Objects().size()), count);

  // Printing stays open.
  for (int message : {dmPrint, dmPrintOnce, dmRefreshVariables, dmZoomIn}) EXPECT_TRUE(AllowedWhilePrintOnly(message)) << message;
  EXPECT_TRUE(Action("dxlargebtnFormat")->isEnabled());

  // File, Print on the locked station prints the label, here into a file chosen in the dialog.
  const QString out = dir.filePath(QStringLiteral("locked.txt"));
  test::TModalAnswers answers;
  // Called for each dialog that the print command opens: the print dialog is told to save to a
  // file, the file dialog gets the path, and anything else is rejected so that the test cannot
  // hang on it.
  answers.onDialog = [&](QDialog* d) {
    if (auto* print = dynamic_cast<TFormPrint*>(d)) {
      print->SaveBox()->setChecked(true);
      print->accept();
    } else if (auto* save = qobject_cast<QFileDialog*>(d)) {
      save->selectFile(out);
      // accept() is protected in QFileDialog but public in QDialog, so it is called through the
      // base class and still runs the file dialog's version.
      static_cast<QDialog*>(save)->accept();
    } else {
      d->reject();
    }
  };
  const auto fileBytes = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  // Taken just before printing, so the difference checked below comes from the print and not from
  // opening the label.
  const QByteArray labelBefore = fileBytes(label);
  Action("mniFilePrint")->trigger();
  QFile printed(out);
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly)) << "nothing was printed";
  const QByteArray commands = printed.readAll();
  EXPECT_TRUE(commands.contains("\nP1")) << commands.left(200).toStdString();
  EXPECT_NE(fileBytes(label), labelBefore) << "its counter moved and is kept in the label file at once";
  EXPECT_FALSE(doc.Modified()) << "the print, not the user, changed the counter";
}

TEST_F(LockedStation, UnlockingWithTheOldPasswordOpensTheCommands) {
  Start();
  EXPECT_FALSE(Action("mniFileNew")->isEnabled());
  test::TModalAnswers modal;
  modal.onDialog = [](QDialog* d) {
    auto* dialog = qobject_cast<TOnlyPrintPasswordDialog*>(d);
    if (!dialog) return;
    // The new password repeats the old one, so the lock stays in force for the next start while
    // this session is unlocked.
    dialog->OldPassword()->setText(QStringLiteral("counter"));
    dialog->NewPassword()->setText(QStringLiteral("counter"));
    dialog->VerifyPassword()->setText(QStringLiteral("counter"));
    dialog->accept();
  };
  Action("dxlargebtnPassword")->trigger();
  EXPECT_TRUE(PrintOnlyLock().Unlocked());
  // The same window's actions change at once; it does not have to be opened again.
  EXPECT_TRUE(Action("mniFileNew")->isEnabled());
  EXPECT_EQ(main->windowTitle(), QStringLiteral("Stikora"));
  TChildForm* child = main->NewLabel();
  QCoreApplication::processEvents();
  EXPECT_TRUE(Action("mniFileSave")->isEnabled());
  child->Document().SetModified(false);
}

TEST_F(LockedStation, AnEmptyNewPasswordClearsTheLockForTheNextStart) {
  QString error;
  // An empty password clears the stored lock. It is stored before Start(), so the window opens as
  // it would at the next start of the program.
  ASSERT_TRUE(PrintOnlyLock().Store(QString(), &error));
  Start();
  EXPECT_FALSE(PrintOnlyLock().PrintOnly());
  EXPECT_TRUE(Action("mniFileNew")->isEnabled());
}

}  // namespace
}  // namespace stikora
