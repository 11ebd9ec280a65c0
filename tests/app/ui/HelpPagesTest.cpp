// The help pages speak of their dialogs as they are: every control a page names (the bold and
// italic words) is one its dialog shows, in English for the English pages and in simplified
// Chinese for the Chinese ones. And no page promises what no dialog has.
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "app/ui/EveryDialog.h"
#include "app/ui/ShownTexts.h"
#include "base/Language.h"
#include "base/Paths.h"
#include "support/WidgetDriving.h"

namespace stikora::test {
namespace {

// A caption as a page may quote it: without its accelerator ("&", "(&B)"), the colon or dots
// at its end, and letter case.
QString Plain(QString text) {
  text.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
  text.remove(QRegularExpression(QStringLiteral(R"(\(&.\))")));
  text.remove(QLatin1Char('&'));
  text = text.trimmed();
  while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)) || text.endsWith(QLatin1Char('.')) ||
         text.endsWith(QChar(0x2026)))
    text.chop(1);
  return text.trimmed().toCaseFolded();
}

// The words a page sets in bold or italic.
QStringList Emphasised(const QString& html) {
  QStringList out;
  static const QRegularExpression marked(QStringLiteral(R"(<(b|i)>(.*?)</\1>)"));
  for (const auto& m : marked.globalMatch(html)) out << m.captured(2);
  return out;
}

QString Page(const char* language, const QString& topic) {
  QFile file(Paths::DataFile(QStringLiteral("help/%1/%2").arg(QLatin1String(language), topic)));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(HelpPages, EveryControlAPageNamesIsShownByItsDialog) {
  const int language = LanguageIndex();
  for (auto [index, folder] : {std::pair{1, "en"}, std::pair{0, "zh"}}) {
    SetLanguageIndex(index);
    TDialogBench bench;
    std::map<QString, std::set<QString>> shown;  // topic: what its dialogs show
    for (const TDialogEntry& entry : EveryDialog()) {
      if (!*entry.helpTopic) continue;
      std::unique_ptr<QWidget> dialog = entry.open(bench);
      ASSERT_TRUE(ShowActive(*dialog)) << entry.name;
      TShownTexts texts;
      texts.hiddenToo = true;
      texts.Window(dialog.get());
      for (const auto& t : texts.all) shown[QLatin1String(entry.helpTopic)].insert(Plain(t.text));
    }
    for (const auto& [topic, texts] : shown) {
      SCOPED_TRACE(folder + QStringLiteral("/") + topic);
      const QString html = Page(folder, topic);
      ASSERT_FALSE(html.isEmpty());
      for (const QString& word : Emphasised(html)) EXPECT_TRUE(texts.count(Plain(word))) << word.toStdString();
    }
  }
  SetLanguageIndex(language);
}

// Faults once found in the pages: settings that no dialog of these objects has.
TEST(HelpPages, NoPagePromisesWhatTheDialogsLack) {
  const char* const topics[] = {"xiugaixiantiaoshuxing.htm", "xiugaijuxingshuxing.htm", "xiugaituoyuanshuxing.htm",
                                "xiugaituxiangshuxing.htm",  "xiuwenbenshuxing2.htm",   "xiugaitiaomaduixiang2.htm"};
  for (const char* topic : topics) {
    for (const char* folder : {"en", "zh"}) {
      SCOPED_TRACE(QStringLiteral("%1/%2").arg(QLatin1String(folder), QLatin1String(topic)));
      const QString html = Page(folder, QLatin1String(topic));
      for (const char* absent : {"three decimals", "Do not print</i>", "corner radius", "DataMatrix", "三位小数", "圆角"})
        EXPECT_FALSE(html.contains(QString::fromUtf8(absent))) << absent;
    }
  }
}

}  // namespace
}  // namespace stikora::test
