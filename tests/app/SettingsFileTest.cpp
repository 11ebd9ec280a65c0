// The settings file: its fixed layout, the checks that refuse a damaged file, and the start-up
// that takes the language from it before the installer's one-time choice.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <functional>
#include <QSettings>
#include <QtEndian>

#include "app/ui/FormMain.h"
#include "base/LanguageTestSupport.h"
#include "base/Paths.h"
#include "document/ProgramDefaults.h"
#include "document/SettingsFile.h"

namespace stikora {
namespace {

// Comes to 941 bytes. The first 312 are the header, the next one is the default printer model, and
// 12 * 40 covers one block for each of the twelve printer models.
constexpr int kFileSize = 312 + 1 + 40 + 48 + 12 * 40 + 60;

// Loading a settings file writes into the program-wide defaults and header, so both are saved
// before each test and put back afterwards. The base class supplies the folders and has to be set
// up first, since the config folder is created through its Path().
class SettingsFileTest : public test::LanguageFolders {
 protected:
  void SetUp() override {
    LanguageFolders::SetUp();
    QDir().mkpath(Path(QStringLiteral("config")));
    saved_ = ProgramDefaults();
    savedHeader_ = ProgramSettingsHeader();
  }
  void TearDown() override {
    ProgramDefaults() = saved_;
    ProgramSettingsHeader() = savedHeader_;
    LanguageFolders::TearDown();
  }
  void SetInstallerValue(const char* value) {
    // The local QSettings writes its changes out when it is destroyed, so the value is on disk by
    // the time this returns and a window started next can read it.
    QSettings registry(Paths::RegistryFile(), QSettings::IniFormat);
    registry.setValue(QStringLiteral("Software/Travo/Stikora/Settings/Language"), QString::fromLatin1(value));
  }
  TProgramDefaults saved_;
  TSettingsHeader savedHeader_;
};

TEST_F(SettingsFileTest, WritesTheFixedLayoutAndReadsItBack) {
  TSettingsFile s;
  s.Header.LanguageIndex = 5;
  s.Header.StartOption = 1;
  s.Header.OverlapMode = 0;
  s.Header.CounterPerLabel = 99;
  s.DefaultPrinterModel = 7;
  s.Current.SetDpiIndex(1);
  // The last of the twelve models, so a block that is dropped or shifted on the way shows up.
  s.Models[11].SetPortKind(98);
  s.Page = TProgramDefaults::DefaultPage();
  const QByteArray bytes = s.Serialize();
  ASSERT_EQ(bytes.size(), kFileSize);
  EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData()), 312);
  // A length byte followed by the text: 0x0E is 14, the number of characters after it.
  EXPECT_EQ(bytes.mid(4, 15), QByteArray("\x0EZidid Irurazod"));
  EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 44), 100);
  EXPECT_EQ(bytes[48], 5);
  EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 50), 12);
  EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 52), 1);
  EXPECT_EQ(bytes[60], 99);
  // The first byte after the 312-byte header.
  EXPECT_EQ(bytes[312], 7);

  const auto back = TSettingsFile::Parse(bytes);
  ASSERT_TRUE(back.has_value());
  // Comparing the bytes again covers the fields that are not checked one by one.
  EXPECT_EQ(back->Serialize(), bytes);
  EXPECT_EQ(back->Models[11].PortKind(), 98);
  EXPECT_EQ(back->Current.DpiIndex(), 1);
}

TEST_F(SettingsFileTest, RefusesDamagedFiles) {
  const QByteArray good = TSettingsFile().Serialize();
  struct Case {
    const char* why;
    std::function<void(QByteArray&)> damage;
  } cases[] = {
      {"size check not 312", [](QByteArray& b) { b[0] = 0x37; }},
      {"signature differs", [](QByteArray& b) { b[6] = 'X'; }},
      {"signature length differs", [](QByteArray& b) { b[4] = 13; }},
      {"no printer models", [](QByteArray& b) { b[50] = b[51] = 0; }},
      {"cut short", [](QByteArray& b) { b.chop(1); }},
      {"empty", [](QByteArray& b) { b.clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A fresh copy for each case, so that only one kind of damage is present at a time.
    QByteArray bytes = good;
    c.damage(bytes);
    EXPECT_FALSE(TSettingsFile::Parse(bytes).has_value());
    const QString path = WriteFile(QStringLiteral("config/Label.dat"), bytes);
    // A marker value set before loading: if it is still there afterwards, the refused file did not
    // overwrite the model.
    ProgramDefaults().PrinterModel = 33;
    EXPECT_EQ(LoadSettingsFile(path), TSettingsLoad::Invalid);
    EXPECT_EQ(ProgramDefaults().PrinterModel, 33) << "nothing is taken from a damaged file";
  }
}

TEST_F(SettingsFileTest, FirstStartWritesTheDefaults) {
  const QString path = SettingsFilePath();
  ASSERT_FALSE(QFile::exists(path));
  EXPECT_EQ(LoadSettingsFile(), TSettingsLoad::Created);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.size(), kFileSize);
  // Clears what the first call left in memory, so the second load has to bring the settings back
  // from the file.
  ProgramDefaults() = TProgramDefaults();
  ProgramDefaults().Setting = TPrinterSetting();
  EXPECT_EQ(LoadSettingsFile(), TSettingsLoad::Loaded);
  // A usable printer from the first start: the serial line and print settings are filled in.
  for (const TPrinterSetting& s : {ProgramDefaults().Setting, ProgramDefaults().ModelSettings[11]}) {
    EXPECT_EQ(s.BaudRate(), 38400);
    EXPECT_EQ(s.DataBits(), 8);
    EXPECT_EQ(s.PrintSpeed(), 3);
  }
}

// The stored index selects the file at start-up; an installer choice then overrides it once,
// and shut-down keeps the index in force for the next start.
TEST_F(SettingsFileTest, StartUpTakesTheStoredLanguageThenTheInstallerChoice) {
  WriteLanguage(QStringLiteral("English"), "[MainForm]\nToolButtonText.Caption=Text (en)\n");
  WriteLanguage(QStringLiteral("Portuguese"), "[MainForm]\nToolButtonText.Caption=Texto\n");
  TSettingsFile stored;
  stored.Header.LanguageIndex = 1;
  stored.Header.OverlapMode = 0;
  WriteFile(QStringLiteral("config/Label.dat"), stored.Serialize());
  {
    // "Null" stands for no installer choice, so the stored index 1 stays in force.
    SetInstallerValue("Null");
    TFormMain window;
    ASSERT_TRUE(window.StartUp());
    EXPECT_EQ(LanguageIndex(), 1);
    EXPECT_EQ(window.OverlapMode(), 0);
    // The caption comes from the language file, which shows that the file was really loaded and
    // not just the index set.
    EXPECT_EQ(window.ToolAction(1)->text(), QStringLiteral("Text (en)"));
    window.close();
  }
  {
    // The installer's "en" leads to index 5 here, which loads the Portuguese file, while the
    // English file is index 1. The different index makes it visible that the choice replaced the
    // stored one.
    SetInstallerValue("en");
    TFormMain window;
    ASSERT_TRUE(window.StartUp());
    EXPECT_EQ(LanguageIndex(), 5);
    EXPECT_EQ(window.ToolAction(1)->text(), QStringLiteral("Texto"));
    window.close();
  }
  // Read after the second window has closed, since shut-down is what writes the index: 5 must have
  // replaced the 1 stored at the beginning.
  QFile f(SettingsFilePath());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const auto written = TSettingsFile::Parse(f.readAll());
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(written->Header.LanguageIndex, 5);
}

TEST_F(SettingsFileTest, StartUpStopsOnADamagedFile) {
  // Twenty zero bytes are far short of the fixed layout, and the size check at the start reads 0
  // instead of 312. Because the file exists, start-up cannot treat this as a first start.
  WriteFile(QStringLiteral("config/Label.dat"), QByteArray(20, '\0'));
  TFormMain window;
  // The error box runs modally: close it as soon as it is up.
  QTimer::singleShot(0, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  EXPECT_FALSE(window.StartUp());
}

}  // namespace
}  // namespace stikora
