// The language file reader: private-profile semantics, encodings, the shared cache.
#include <gtest/gtest.h>

#include "base/LanguageFile.h"
#include "LanguageTestSupport.h"
#include "support/PeakMemory.h"

namespace stikora {
namespace {

// Feeds small texts to TLanguageFile::FromBytes and real files to FromFile and SharedLanguageFile,
// then checks what Value, Contains, Sections and Keys report. A table drives the parsing rules,
// one lookup per row; separate tests handle encodings, listing order, size limits and the shared
// copy. The disk tests use the fixture's temporary folder, so they can write, replace and delete
// language files without touching real ones.
struct LookupCase {
  const char* comment;
  const char* file;  // UTF-8
  const char* section;
  const char* key;
  const char* expected;  // "<default>" when the fallback must come back
};

// The texts are C strings, so a row ends at its first NUL; input with a NUL inside needs a
// QByteArray with an explicit length, as in ToleratesHostileInput.
const LookupCase kLookups[] = {
    {"plain entry", "[All]\ntishi=Note\n", "All", "tishi", "Note"},
    {"section and key ignore letter case", "[MainFormInside]\nMessage1=x\n", "mainforminside", "MESSAGE1", "x"},
    {"blanks around names and values are dropped", "  [ All ]  \n  tishi   =   Note  \n", "All", "tishi", "Note"},
    {"first of two equal keys wins", "[All]\nk=first\nK=second\n", "All", "k", "first"},
    {"only the first section of a name counts", "[All]\na=1\n[all]\nb=2\n", "All", "b", "<default>"},
    {"first section keeps its entries", "[All]\na=1\n[all]\na=2\n", "All", "a", "1"},
    {"backslashes are not escapes", "[All]\nk=C:\\new\\table\\n\n", "All", "k", "C:\\new\\table\\n"},
    {"commas do not make lists", "[All]\nk=a, b, c\n", "All", "k", "a, b, c"},
    {"equals signs after the first belong to the value", "[All]\nk=a=b\n", "All", "k", "a=b"},
    {"a semicolon after the value is part of it", "[All]\nk=x ; y\n", "All", "k", "x ; y"},
    {"a matching pair of double quotes is dropped", "[All]\nk=\" bytes\"\n", "All", "k", " bytes"},
    {"a matching pair of single quotes is dropped", "[All]\nk='x'\n", "All", "k", "x"},
    {"quotes inside a pattern stay", "[Common2]\nmessage1=h'时'n'分'\n", "Common2", "message1", "h'时'n'分'"},
    {"unmatched quotes stay", "[All]\nk=\"x'\n", "All", "k", "\"x'"},
    {"a lone quote stays", "[All]\nk=\"\n", "All", "k", "\""},
    {"an empty value is a value", "[All]\nk=\n", "All", "k", ""},
    {"comment lines are skipped", "[All]\n;k=hidden\n", "All", ";k", "<default>"},
    {"entries before any section belong to nothing", "k=x\n[All]\n", "All", "k", "<default>"},
    {"a header without its bracket starts nothing", "[All]\na=1\n[Broken\na=2\n", "All", "a", "1"},
    {"a line without an equals sign is no entry", "[All]\nk\n", "All", "k", "<default>"},
    {"CR LF line ends", "[All]\r\nk=v\r\nm=w\r\n", "All", "m", "w"},
    {"old Mac CR line ends", "[All]\rk=v\rm=w\r", "All", "m", "w"},
    {"missing section", "[All]\nk=v\n", "Other", "k", "<default>"},
    {"missing key", "[All]\nk=v\n", "All", "q", "<default>"},
    {"UTF-8 byte order mark", "\xEF\xBB\xBF[All]\nk=v\n", "All", "k", "v"},
};

TEST(LanguageFile, LooksUpLikePrivateProfileFiles) {
  for (const LookupCase& c : kLookups) {
    SCOPED_TRACE(c.comment);
    const TLanguageFile file = TLanguageFile::FromBytes(QByteArray(c.file));
    // Has to be the same text as the marker in the table, because a miss is recognised by getting
    // this string back.
    const QString fallback = QStringLiteral("<default>");
    EXPECT_EQ(file.Value(QString::fromUtf8(c.section), QString::fromUtf8(c.key), fallback).toStdString(),
              std::string(c.expected));
    // Contains must agree with Value. For "k=" the value is empty yet the entry exists, so
    // Contains is true; a caller can't detect a missing key by testing for an empty text.
    EXPECT_EQ(file.Contains(QString::fromUtf8(c.section), QString::fromUtf8(c.key)),
              std::string(c.expected) != "<default>");
  }
}

TEST(LanguageFile, ReadsLegacyAndUtf16Encodings) {
  // "[All]\nwenben=文本" in GBK: written on Chinese systems.
  const TLanguageFile gbk = TLanguageFile::FromBytes(QByteArray("[All]\nwenben=\xCE\xC4\xB1\xBE\n"));
  // No codec is named, and CE C4 is not valid UTF-8, so the reader has to fall back to GBK, where
  // CE C4 is 文 and B1 BE is 本.
  EXPECT_EQ(gbk.Value(QStringLiteral("All"), QStringLiteral("wenben")), QStringLiteral("文本"));

  // Big5 for traditional Chinese, windows-1252 for Portuguese files of older systems.
  EXPECT_EQ(TLanguageFile::FromBytes(QByteArray("[All]\nwenben=\xA4\xE5\xA6\x72\n"), "Big5")
                .Value(QStringLiteral("All"), QStringLiteral("wenben")),
            QStringLiteral("文字"));
  // E7 would open a three-byte UTF-8 sequence, but E3 can't continue it, so the codec named in the
  // second argument decides: E7 is ç and E3 is ã.
  EXPECT_EQ(TLanguageFile::FromBytes(QByteArray("[All]\ntishi=Informa\xE7\xE3o\n"), "windows-1252")
                .Value(QStringLiteral("All"), QStringLiteral("tishi")),
            QStringLiteral("Informação"));

  const QString text = QStringLiteral("[All]\r\nwenben=文本\r\n");
  QByteArray utf16("\xFF\xFE");
  // The length is in bytes, two for each UTF-16 unit. The units are copied in host order, which
  // agrees with the FF FE mark on a little-endian machine.
  utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  EXPECT_EQ(TLanguageFile::FromBytes(utf16).Value(QStringLiteral("All"), QStringLiteral("wenben")),
            QStringLiteral("文本"));
}

TEST(LanguageFile, ListsSectionsAndKeysOnce) {
  // X repeats x, and [a] repeats [A], so both test folding by letter case. The second section's z
  // must not leak into the first.
  const TLanguageFile file = TLanguageFile::FromBytes("[A]\nx=1\nX=2\ny=3\n[B]\n[a]\nz=4\n");
  // Sections come in file order with the spelling first seen, and B is listed although it has no
  // entries.
  EXPECT_EQ(file.Sections(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
  EXPECT_EQ(file.Keys(QStringLiteral("a")), QStringList({QStringLiteral("x"), QStringLiteral("y")}));
  EXPECT_TRUE(file.HasSection(QStringLiteral("b")));
  EXPECT_TRUE(file.Keys(QStringLiteral("B")).isEmpty());
}

TEST(LanguageFile, ToleratesHostileInput) {
  // Binary noise, a lone bracket, a NUL inside a value, an enormous line: no crash, nothing invented.
  QByteArray noise;
  // A repeatable byte pattern: 7919 is odd, so 256 steps pass through all byte values, and 4096
  // bytes repeat that cycle 16 times.
  for (int i = 0; i < 4096; ++i) noise.append(char((i * 7919) & 0xFF));
  // The result is dropped on purpose; the test is that the call returns.
  TLanguageFile::FromBytes(noise);
  // An unclosed bracket must not create a section with an empty name.
  EXPECT_FALSE(TLanguageFile::FromBytes("[").HasSection(QString()));
  // The length 10 counts the NUL and the two bytes after it. Without it the array would end after
  // "k=a" and the NUL would never reach the reader.
  const TLanguageFile nul = TLanguageFile::FromBytes(QByteArray("[S]\nk=a\0b\n", 10));
  EXPECT_TRUE(nul.Contains(QStringLiteral("S"), QStringLiteral("k")));
  // The value is 1,048,576 bytes long. The entry after it shows that the reader skips the cut part
  // and goes on at the next line.
  const TLanguageFile big = TLanguageFile::FromBytes("[S]\nk=" + QByteArray(1 << 20, 'x') + "\nnext=1\n");
  EXPECT_EQ(big.Value(QStringLiteral("S"), QStringLiteral("k")), QString(TLanguageFile::kMaxValueLength, u'x'));
  EXPECT_EQ(big.Value(QStringLiteral("S"), QStringLiteral("next")), QStringLiteral("1"));
}

TEST(LanguageFile, StopsReadingAfterTheLastEntryItKeeps) {
  QByteArray lines = "[S]\n";
  // Writes kMaxEntries keys below the header, one entry more than fits. With a limit of 5, the
  // header and k1 to k4 would be kept and k5 dropped.
  for (qsizetype i = 1; i <= TLanguageFile::kMaxEntries; ++i) lines += "k" + QByteArray::number(i) + "=v\n";
  const TLanguageFile file = TLanguageFile::FromBytes(lines);
  // The section header is the first of the entries kept.
  EXPECT_EQ(file.Keys(QStringLiteral("S")).size(), TLanguageFile::kMaxEntries - 1);
  EXPECT_TRUE(file.Contains(QStringLiteral("S"), QStringLiteral("k%1").arg(TLanguageFile::kMaxEntries - 1)));
  EXPECT_FALSE(file.Contains(QStringLiteral("S"), QStringLiteral("k%1").arg(TLanguageFile::kMaxEntries)));
}

using LanguageFileOnDisk = test::LanguageFolders;

TEST_F(LanguageFileOnDisk, MissingFileGivesDefaults) {
  const TLanguageFile file = TLanguageFile::FromFile(Path(QStringLiteral("nothing.lan")));
  EXPECT_TRUE(file.Sections().isEmpty());
  EXPECT_EQ(file.Value(QStringLiteral("All"), QStringLiteral("tishi"), QStringLiteral("fallback")),
            QStringLiteral("fallback"));
  // An empty path still yields an object that can be dereferenced, so callers get their fallback
  // without a null check.
  EXPECT_EQ(SharedLanguageFile(QString())->Value(QStringLiteral("All"), QStringLiteral("x"), QStringLiteral("d")),
            QStringLiteral("d"));
}

// A damaged file with a 10 MB value: its texts are read, the long one cut, in little memory.
TEST_F(LanguageFileOnDisk, ATenMegabyteValueIsCut) {
  const QString path = WriteLanguage(QStringLiteral("Huge"), "[All]\ntishi=" + QByteArray(10 << 20, 'x') + "\nwenben=Text\n");
  // Created after the file is written and before it is read, so the growth checked below is about
  // reading.
  test::TPeakMemory memory;
  const auto file = SharedLanguageFile(path);
  EXPECT_EQ(file->Value(QStringLiteral("All"), QStringLiteral("tishi")).size(), TLanguageFile::kMaxValueLength);
  EXPECT_EQ(file->Value(QStringLiteral("All"), QStringLiteral("wenben")), QStringLiteral("Text"));
  if (test::kMemoryFiguresMeaningful) EXPECT_LT(memory.GrowthMb(), 200);
}

TEST_F(LanguageFileOnDisk, SharedCopyFollowsChangesOfTheFile) {
  const QString path = WriteLanguage(QStringLiteral("Cached"), "[All]\ntishi=one\n");
  const auto first = SharedLanguageFile(path);
  EXPECT_EQ(first->Value(QStringLiteral("All"), QStringLiteral("tishi")), QStringLiteral("one"));
  // Compares the pointers, not the contents: the same object has to come back.
  EXPECT_EQ(SharedLanguageFile(path), first) << "an unchanged file is not read again";

  // The new text is three bytes longer, so the file size differs even if both writes fall within
  // one tick of the file clock.
  WriteLanguage(QStringLiteral("Cached"), "[All]\ntishi=second\n");
  EXPECT_EQ(SharedLanguageFile(path)->Value(QStringLiteral("All"), QStringLiteral("tishi")), QStringLiteral("second"));

  QFile::remove(path);
  // Once the file is gone the old copy must not be served; the result is an empty file object, not
  // null.
  EXPECT_FALSE(SharedLanguageFile(path)->HasSection(QStringLiteral("All")));
}

}  // namespace
}  // namespace stikora
