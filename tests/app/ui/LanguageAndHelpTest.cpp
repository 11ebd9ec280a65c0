// The interface language: chosen from the desktop on a first start (also by stikora-cli),
// switched in the options dialog, complete in every shipped file; and the help pages.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <map>
#include <set>

#include "app/RecentFileList.h"
#include "app/ui/FormMainfirst.h"
#include "app/ui/FormXuanxiang.h"
#include "app/ui/MainWindowFixture.h"
#include "base/Paths.h"
#include "base/ui/HelpTopic.h"
#include "base/ui/Translate.h"
#include "data/ui/DataSourceTree.h"
#include "document/SettingsFile.h"
#include "support/WidgetDriving.h"

namespace stikora::test {
namespace {

// The locale is passed in as an argument, so the result does not depend on the desktop running the
// test. A language without an entry of its own falls back to English: de_DE and C both give 1, as
// en_US does. Both forms of Portuguese give 5, while the Chinese regions are spread over 0, 2 and
// 3.
TEST(DesktopLanguage, FollowsTheLocaleOnAFirstStart) {
  const std::pair<const char*, int> cases[] = {
      {"zh_CN", 0}, {"zh_SG", 0}, {"zh_TW", 3},  // Taiwan: the "0404" traditional file
      {"zh_HK", 2}, {"pt_BR", 5}, {"pt_PT", 5}, {"tr_TR", 4}, {"en_US", 1}, {"de_DE", 1}, {"C", 1},
  };
  for (auto [name, index] : cases) EXPECT_EQ(DesktopLanguageIndex(QLocale(QString::fromLatin1(name))), index) << name;
}

// stikora-cli speaks the designer's language: the desktop's until the designer has settings.
TEST(DesktopLanguage, CommandLineToolSpeaksIt) {
  // Serves as the tool's settings directory. It holds no settings file, so the locale alone has to
  // decide the language.
  QTemporaryDir config;
  QFile junk(config.filePath("junk.zkf"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a label at all");
  // Closing flushes the buffered bytes; the tool is a separate process and might otherwise read an
  // empty file.
  junk.close();
  auto run = [&](const char* locale) {
    QProcess cli;
    // Starts from the real environment so that search paths survive, then overrides just the three
    // variables that matter here.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("STIKORA_CONFIG_DIR", config.path());
    // Set together with LC_ALL, because a LANGUAGE inherited from the desktop can take precedence
    // over it for messages.
    env.insert("LANGUAGE", locale);
    env.insert("LC_ALL", QString::fromLatin1(locale) + ".UTF-8");
    cli.setProcessEnvironment(env);
    cli.start(STIKORA_CLI_PATH, {"info", junk.fileName()});
    // Waits at most one minute. If the tool cannot start, the result is an empty string and the
    // checks for the expected words fail.
    cli.waitForFinished(60000);
    return QString::fromUtf8(cli.readAllStandardError());
  };
  // The streamed part is evaluated on failure only, so a passing check runs the tool once and a
  // failing one runs it again for the message.
  EXPECT_TRUE(run("en_US").contains("is not a label file")) << run("en_US").toStdString();
  EXPECT_TRUE(run("zh_CN").contains(QString::fromUtf8("不是"))) << run("zh_CN").toStdString();
  // Checked after the runs in both languages, so a settings file left by either is noticed.
  EXPECT_FALSE(QFile::exists(config.filePath("Label.dat"))) << "the tool leaves the settings alone";
}

using MainWindowLanguage = MainWindowFixture;

TEST_F(MainWindowLanguage, OptionsDialogSwitchesTheWindowAndTheOpenDocument) {
  SetLanguageIndex(0);
  // The window already exists, so it has to be told about the new index before its Chinese texts
  // can be read.
  window->LanguageChanged();
  window->NewLabel();
  const QString chineseRoot = window->DataTree()->topLevelItem(0)->text(0);
  EXPECT_TRUE(window->StatusText(0).startsWith(QString::fromUtf8("标签"))) << window->StatusText(0).toStdString();
  // Proves that the text is not English yet; without this the same comparison after the switch
  // could pass with nothing changed.
  ASSERT_NE(window->Action("mniUndo")->text(), QStringLiteral("&Undo"));
  TModalAnswers answers;
  // Has to be in place before ShowOptions, which does not return until the modal dialog is closed.
  // An ASSERT in here leaves the lambda, not the test.
  answers.onDialog = [](QDialog* d) {
    auto* options = qobject_cast<TFormxuanxiang*>(d);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->LanguageBox()->currentIndex(), 0);
    options->LanguageBox()->setCurrentIndex(1);  // English
    // Transparent is the choice that must arrive as overlap mode 0, both in the window and in the
    // program settings.
    options->findChild<QAbstractButton*>("RadioButtonTransparent")->setChecked(true);
    options->accept();
  };
  ASSERT_TRUE(window->ShowOptions());
  EXPECT_EQ(LanguageIndex(), 1);
  EXPECT_EQ(window->Action("mniUndo")->text(), QStringLiteral("&Undo"));
  EXPECT_EQ(window->ToolBars()[4]->windowTitle(), QStringLiteral("Arrange"));
  EXPECT_NE(window->DataTree()->topLevelItem(0)->text(0), chineseRoot) << "the document's tree words";
  EXPECT_TRUE(window->StatusText(0).startsWith(QStringLiteral("Label "))) << "and its status bar";
  EXPECT_TRUE(window->StatusText(2).startsWith(QStringLiteral("Port: "))) << window->StatusText(2).toStdString();
  EXPECT_EQ(window->OverlapMode(), 0);
  EXPECT_EQ(ProgramSettingsHeader().OverlapMode, 0);
  // The settings header is shared by the whole process, so the mode goes back to 1 for the tests
  // that follow.
  ProgramSettingsHeader().OverlapMode = 1;
}

// Each language file carries every text of the main window, the options and the start
// dialog; the two files added last are whole translations of the English one. A recent file's
// menu entry shows a file name and asks for no key.
TEST_F(MainWindowLanguage, EveryShippedLanguageTranslatesTheShell) {
  window->RecentFiles().Add(QStringLiteral("/labels/a.zkf"));
  window->RecentFiles().Save();
  window->RebuildRecentList();
  // Makes sure the recent entry really is in the menu; otherwise the scan below would pass without
  // having met one.
  ASSERT_NE(window->findChild<QAction*>("mniRecent1"), nullptr);
  TFormxuanxiang options;
  TMainfirst start({"/labels/a.zkf"}, TMainfirst::chRecent);
  // The interface language is not switched here: the same three windows are compared with one file
  // after another. Comparing with an empty list makes a failure print the texts that lack a
  // translation.
  for (int index = 0; index < kLanguageCount; ++index) {
    const QString file = LanguageFilePath(index);
    SCOPED_TRACE(file.toStdString());
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(UntranslatedTexts(window.get(), file, "MainForm"), QStringList());
    EXPECT_EQ(UntranslatedTexts(&options, file, "Formxuanxiang"), QStringList());
    EXPECT_EQ(UntranslatedTexts(&start, file, "Mainfirst"), QStringList());
  }
}

// section/key -> value of a language file.
std::map<QString, QString> Entries(const QString& path) {
  QFile f(path);
  // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. An
  // unreadable file gives an empty map.
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  std::map<QString, QString> entries;
  QString section;
  for (const QString& raw : QString::fromUtf8(f.readAll()).split('\n')) {
    // Trimming also drops the carriage return of files with Windows line ends.
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(';')) continue;
    if (line.startsWith('[')) {
      // The brackets stay in the key, so "[Form]" followed by "a=b=c" is stored as "[Form]a" with
      // the value "b=c". Equal keys in different sections stay apart.
      section = line;
      continue;
    }
    const qsizetype eq = line.indexOf('=');
    // Zero means an empty key and -1 means no equals sign; both kinds of line are skipped. A
    // repeated key keeps its last value.
    if (eq > 0) entries[section + line.left(eq)] = line.mid(eq + 1);
  }
  return entries;
}

TEST(LanguageFiles, TraditionalTaiwanAndTurkishAreComplete) {
  const auto english = Entries(LanguageFilePath(1));
  // Guards the loop below, which would pass without checking anything if the English file were
  // empty.
  ASSERT_GT(english.size(), 400u);
  // The indexes that the locale table above gives for zh_TW and tr_TR.
  for (int index : {3, 4}) {
    SCOPED_TRACE(LanguageFilePath(index).toStdString());
    const auto other = Entries(LanguageFilePath(index));
    int same = 0;
    for (const auto& [key, value] : english) {
      auto it = other.find(key);
      if (it == other.end()) {
        // Reports and goes on, so one run lists the missing keys together, and `it` is not
        // dereferenced at the end of the map.
        ADD_FAILURE() << "missing " << key.toStdString();
        continue;
      }
      // Placeholders stay, so that the program can fill them in.
      for (const char* place : {"%s", "%d"}) EXPECT_EQ(it->second.count(place), value.count(place)) << key.toStdString();
      // Adds 1 for an equal value and 0 otherwise. The limit uses integer division: with 401
      // English entries it is 50, so at most 49 may read the same.
      same += it->second == value;
    }
    // Only names, units and codes read the same as in English.
    EXPECT_LT(same, static_cast<int>(english.size() / 8)) << same << " entries untranslated";
  }
  // Turkish is written with its own letters.
  QFile turkish(LanguageFilePath(4));
  ASSERT_TRUE(turkish.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(turkish.readAll());
  // The search is case-sensitive, so the dotted capital and the dotless small letter must each
  // occur.
  for (const char* letter : {"ı", "ş", "ğ", "ü", "ö", "ç", "İ"}) EXPECT_TRUE(text.contains(QString::fromUtf8(letter))) << letter;
}

// Every topic a help button or menu item of the program opens, found in the sources so a new
// dialog cannot ship without its page.
std::set<QString> HelpTopicsNamedInSources() {
  std::set<QString> topics;
  // Matches a bare file name between quotes and captures it without them: "riqi.htm" is found,
  // "en/riqi.htm" is not, because of the slash. The raw string needs its own delimiter since the
  // pattern itself contains a parenthesis followed by a quote.
  const QRegularExpression literal(R"re("([A-Za-z0-9_]+\.htm)")re");
  // Reads the source tree while the test runs, so the tree must still be at the path compiled in.
  QDirIterator files(QStringLiteral(STIKORA_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile source(files.next());
    if (!source.open(QIODevice::ReadOnly)) continue;
    for (const auto& m : literal.globalMatch(QString::fromUtf8(source.readAll()))) topics.insert(m.captured(1));
  }
  return topics;
}

// The fixed list comes first because a scan that found nothing would leave the loop below with no
// work and let it pass. Links holding a colon or a # are not followed, which leaves out web
// addresses and anchors.
TEST(HelpPages, EveryNamedTopicExistsInEnglishAndChinese) {
  const std::set<QString> topics = HelpTopicsNamedInSources();
  for (const char* expected : {"jianjie2.htm", "gongju.htm", "Firstmain.htm", "riqi.htm", "xiugaitiaomaduixiang2.htm",
                               "xinjianbiaoqian.htm", "yemianshezhi.htm", "mima.htm"})
    EXPECT_TRUE(topics.count(QString::fromLatin1(expected))) << expected;
  for (const QString& topic : topics) {
    for (const char* language : {"en", "zh"}) {
      QFile page(Paths::DataFile(QStringLiteral("help/%1/%2").arg(language, topic)));
      ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << page.fileName().toStdString();
      const QString html = QString::fromUtf8(page.readAll());
      EXPECT_TRUE(html.contains("<title>")) << topic.toStdString();
      EXPECT_GT(html.size(), 300) << topic.toStdString() << " says too little";
      // Links between pages lead to pages that exist.
      for (const auto& m : QRegularExpression(R"re(href="([^"#:]+\.htm)")re").globalMatch(html))
        EXPECT_TRUE(QFile::exists(Paths::DataFile(QStringLiteral("help/%1/").arg(language) + m.captured(1))))
            << topic.toStdString() << " -> " << m.captured(1).toStdString();
    }
  }
}

TEST_F(MainWindowLanguage, F1ShowsTheHelpPageInTheInterfaceLanguage) {
  for (auto [index, word] : {std::pair{1, "Stikora"}, std::pair{0, "标签"}}) {
    SetLanguageIndex(index);
    QTest::keyClick(window.get(), Qt::Key_F1);
    auto* viewer = window->findChild<QTextBrowser*>("HelpViewer");
    ASSERT_NE(viewer, nullptr);
    // Just the end of the path is compared, as the data directory differs between installations.
    EXPECT_TRUE(viewer->source().toLocalFile().endsWith(index == 1 ? "en/jianjie2.htm" : "zh/jianjie2.htm"));
    EXPECT_TRUE(viewer->toPlainText().contains(QString::fromUtf8(word)));
    // Deleted at once so that the next round finds the viewer opened by its own key press, not the
    // one still showing the English page.
    delete viewer;
  }
}

}  // namespace
}  // namespace stikora::test
