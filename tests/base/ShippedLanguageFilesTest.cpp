// The language files that ship with the program: every text the code asks for is in each of
// them, they agree on their keys, and their date and time patterns are usable.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

#include "base/LanguageFile.h"
#include "data/DateTimePattern.h"

namespace stikora {
namespace {

// Collects the section and key pairs the program looks up, partly from a hand-kept list and partly
// by scanning the sources under src, and requires them in the six language files. It then compares
// the files with one another and tries out their date and time patterns. Paths start at
// STIKORA_SOURCE_DIR, so the files in the source tree are read, not an installed copy. These base
// names also label failures, which is why AgreeOnSectionsAndKeys loads its files in this order.
const char* const kShipped[] = {"Simplified", "Traditional", "English", "Portuguese", "Traditional2", "Turk"};

// The macro is joined to the path by literal concatenation, so it must expand to a string literal.
QString ShippedPath(const char* baseName) {
  return QStringLiteral(STIKORA_SOURCE_DIR "/share/stikora/Language/") + QLatin1String(baseName) +
         QStringLiteral(".lan");
}

using Entry = std::pair<QString, QString>;  // section, key

// Lookups whose section and key are built at run time rather than written out in one call.
std::vector<Entry> ComputedLookups() {
  // The source scan sees only literals. A new lookup with a computed section or key has to be
  // added here by hand, or no test will ask the files for it.
  std::vector<Entry> entries;
  // Both ends are included: prefix "message" with 1 and 9 adds message1 to message9.
  auto family = [&entries](const char* section, const char* prefix, int first, int last) {
    for (int i = first; i <= last; ++i) {
      entries.emplace_back(QLatin1String(section), QLatin1String(prefix) + QString::number(i));
    }
  };
  family("Common1", "message", 1, 9);            // date patterns by format index
  family("Common2", "message", 1, 8);            // time patterns by format index
  family("common", "message", 1, 22);            // barcode hints by symbology ordinal + 1
  entries.emplace_back(QStringLiteral("common"), QStringLiteral("message29"));
  family("BarManagercaption", "test", 1, 5);     // the five tool bar captions
  family("All", "message", 1, 3);                // counter charset hints
  // Result code n uses message n + 3, so code 1 reads message4 and code 4 reads message7.
  family("All", "message", 4, 7);                // barcode validation result codes 1-4
  for (const char* key : {"queding", "quxiao", "bangzhu", "guanbi", "shi", "fou", "chongshi", "zhongzhi", "hulue"})
    entries.emplace_back(QStringLiteral("All"), QLatin1String(key));  // the buttons every dialog shares
  for (const char* item : {"mniCreateQuery", "mniAddVariable", "mniVariableProperty", "mniDeleteVariable"})
    entries.emplace_back(QStringLiteral("MainForm"), QLatin1String(item) + QStringLiteral(".Caption"));  // tree menu
  return entries;
}

// Msg("Section", "key" ...) calls written with literals in one source text.
std::vector<Entry> LiteralLookups(const QString& text) {
  // The word boundary keeps NotMsg out. Both arguments must be literals, bare or in one of the
  // listed wrappers, and may stand on different lines. Matching ends after the second literal, so
  // a third argument can be anything. A literal holding a backslash is not matched.
  static const QRegularExpression call(QStringLiteral(
      R"re(\bMsg\(\s*(?:QStringLiteral\(|QLatin1String\(|QString\(|u)?"([^"\\]+)"(?:_s|_L1)?\)?\s*,\s*)re"
      R"re((?:QStringLiteral\(|QLatin1String\(|QString\(|u)?"([^"\\]+)")re"));
  std::vector<Entry> entries;
  for (auto m = call.globalMatch(text); m.hasNext();) {
    const auto match = m.next();
    entries.emplace_back(match.captured(1), match.captured(2));
  }
  return entries;
}

std::vector<Entry> LiteralLookupsInSources() {
  std::vector<Entry> entries;
  QDirIterator it(QStringLiteral(STIKORA_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                  QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    // A source that can't be opened is passed over, and its lookups are then not checked.
    if (!f.open(QIODevice::ReadOnly)) continue;
    const std::vector<Entry> found = LiteralLookups(QString::fromUtf8(f.readAll()));
    entries.insert(entries.end(), found.begin(), found.end());
  }
  return entries;
}

TEST(ShippedLanguageFiles, SourceScanFindsTheWaysMsgIsCalled) {
  // The last two calls must not match: one has a variable as its section, the other is a longer
  // function name.
  const QString text = QStringLiteral(
      "tell(Msg(QStringLiteral(\"All\"), QStringLiteral(\"tishi\"), QStringLiteral(\"error\")));\n"
      "Msg(\"MainFormInside\",\n     \"message1\", fallback);\n"
      "stikora::Msg(u\"common\"_s, u\"message29\"_s);\n"
      "Msg(QLatin1String(\"ChildFormInside\"), QString(\"message7\"));\n"
      "Msg(section, QStringLiteral(\"computed\"));  // not a literal section\n"
      "NotMsg(\"x\", \"y\");\n");
  // Listed in the order of the text, since the vectors are compared element by element.
  const std::vector<Entry> expected = {
      {QStringLiteral("All"), QStringLiteral("tishi")},
      {QStringLiteral("MainFormInside"), QStringLiteral("message1")},
      {QStringLiteral("common"), QStringLiteral("message29")},
      {QStringLiteral("ChildFormInside"), QStringLiteral("message7")},
  };
  EXPECT_EQ(LiteralLookups(text), expected);
}

TEST(ShippedLanguageFiles, HoldEveryTextTheProgramLooksUp) {
  std::vector<Entry> wanted = ComputedLookups();
  const std::vector<Entry> literal = LiteralLookupsInSources();
  wanted.insert(wanted.end(), literal.begin(), literal.end());
  for (const char* name : kShipped) {
    SCOPED_TRACE(name);
    // A missing file reads as an empty one and would report each wanted key. Stopping here gives
    // one clear failure, but the languages after it are not checked in that run.
    ASSERT_TRUE(QFile::exists(ShippedPath(name)));
    const TLanguageFile file = TLanguageFile::FromFile(ShippedPath(name));
    for (const auto& [section, key] : wanted) {
      EXPECT_TRUE(file.Contains(section, key)) << "missing [" << section.toStdString() << "] " << key.toStdString();
    }
  }
}

TEST(ShippedLanguageFiles, AgreeOnSectionsAndKeys) {
  std::vector<TLanguageFile> files;
  for (const char* name : kShipped) files.push_back(TLanguageFile::FromFile(ShippedPath(name)));
  for (size_t a = 0; a < files.size(); ++a) {
    for (const QString& section : files[a].Sections()) {
      // Comparing in both directions matters: a key that only one file has is found when that file
      // is a. The round where a equals b checks that Sections and Keys agree with HasSection and
      // Contains.
      for (size_t b = 0; b < files.size(); ++b) {
        EXPECT_TRUE(files[b].HasSection(section)) << kShipped[b] << " lacks [" << section.toStdString() << "]";
        for (const QString& key : files[a].Keys(section)) {
          EXPECT_TRUE(files[b].Contains(section, key))
              << kShipped[b] << " lacks [" << section.toStdString() << "] " << key.toStdString();
        }
      }
    }
  }
}

// The pattern letters outside single-quoted text.
QString PatternLetters(const QString& pattern, bool* quotesBalanced) {
  // For h'时'n'分' this gathers "hn" and ends balanced. A doubled quote flips the state twice and
  // adds nothing. An odd number of quotes leaves the state open, which the caller learns through
  // quotesBalanced.
  QString letters;
  bool quoted = false;
  for (const QChar c : pattern) {
    if (c == QLatin1Char('\'')) {
      quoted = !quoted;
    } else if (!quoted) {
      letters += c;
    }
  }
  *quotesBalanced = !quoted;
  // Lower case lets H and h count as the same letter, so the letter lists in Kind must be lower
  // case too.
  return letters.toLower();
}

TEST(ShippedLanguageFiles, DateAndTimePatternsAreUsable) {
  struct Kind {
    const char* section;
    int count;
    const char* needsAll;  // letters every pattern shows
    const char* needsOne;  // of which at least one shows
    const char* never;     // letters of the other kind
    const char* shows;     // what every pattern renders of 2026-07-09 14:05:03
  };
  const Kind kinds[] = {
      {"Common1", 9, "m", "yd", "hns", "7"},
      {"Common2", 8, "hn", "hn", "yd", "5"},
  };
  // The digits are chosen to be unmistakable: 7 occurs only in the month and 5 only in the minute.
  // A pattern that spelled the month out as a word would fail.
  const QDateTime when(QDate(2026, 7, 9), QTime(14, 5, 3));
  for (const char* name : kShipped) {
    const TLanguageFile file = TLanguageFile::FromFile(ShippedPath(name));
    for (const Kind& kind : kinds) {
      for (int i = 1; i <= kind.count; ++i) {
        const QString pattern = file.Value(QLatin1String(kind.section), QStringLiteral("message%1").arg(i));
        SCOPED_TRACE(testing::Message() << name << " " << kind.section << " " << pattern.toStdString());
        bool balanced = false;
        const QString letters = PatternLetters(pattern, &balanced);
        EXPECT_TRUE(balanced);
        auto shows = [&letters](char c) { return letters.contains(QLatin1Char(c)); };
        for (const char* c = kind.needsAll; *c; ++c) EXPECT_TRUE(shows(*c)) << *c;
        // strlen leaves the terminating zero out of the range. For dates, a pattern with month and
        // year passes, and so does one with month and day.
        EXPECT_TRUE(std::any_of(kind.needsOne, kind.needsOne + strlen(kind.needsOne), shows));
        for (const char* c = kind.never; *c; ++c) EXPECT_FALSE(shows(*c)) << *c;
        const QString rendered = FormatDateTimePattern(pattern, when);
        EXPECT_TRUE(rendered.contains(QLatin1String(kind.shows))) << rendered.toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace stikora
