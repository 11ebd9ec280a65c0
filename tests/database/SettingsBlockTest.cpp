// The data source dialog's settings block and the label file's data source section, byte for
// byte, and their handling of damaged input.
#include <QtEndian>

#include "base/LegacyCodePage.h"
#include <gtest/gtest.h>

#include "database/ConnectionString.h"
#include "database/DataSourceSection.h"
#include "database/DataSourceSettings.h"

namespace stikora {
namespace {

// Pins the binary form of the dialog's settings by checking single offsets of an encoded block
// against hand-computed positions, then decoding the block and comparing the result with its
// source. One file-mode sample feeds the layout, limit and damage tests, and its encoded block
// also travels through the label file's section as ready-made bytes. Integers are read as
// little-endian without a bounds check, so a caller must know that four bytes follow the offset.
qint32 I32At(const QByteArray& b, int at) { return qFromLittleEndian<qint32>(b.constData() + at); }

// Each list holds at least two entries, so the place of the second one proves the width of a
// record. The unselected B between two selected fields shows a flag stored for the wrong field.
TDataSourceSettings FileModeSample() {
  TDataSourceSettings s;
  s.TableNames = {"Sheet1$", "Sheet2$"};
  s.SelectedTable = 1;
  s.FieldNames = {"A", "B", "C"};
  s.FieldSelected = {true, false, true};
  s.SortEntries = {{"A", false}, {"C", true}};
  s.Conditions = {{false, "A", 0, "12"}, {true, "C", 6, "\"x%\""}};
  s.FileMode = true;
  s.FilePath = "/data/book.xls";
  s.ConnectionString = BuildConnectionString(790, {}, "/data/book.xls");
  return s;
}

TEST(SettingsBlock, FileModeLayout) {
  const TDataSourceSettings s = FileModeSample();
  const QByteArray b = s.ToBytes();
  // The header takes 14 bytes: three 32-bit numbers and two count bytes. A name fills 21 bytes
  // with its length byte, a sort entry 22 and a condition 74, so the lists start at 14, 56, 119,
  // 122 and 166, and the mode at 314.
  const int tables = 14, fields = tables + 2 * 21, flags = fields + 3 * 21, sorts = flags + 3,
            conds = sorts + 2 * 22, mode = conds + 2 * 74;
  // 314 + 4 + 256 + 4 + 4096 = 4674 bytes. The test stops here on another size, because the reads
  // below would otherwise run at wrong offsets or past the end.
  ASSERT_EQ(b.size(), mode + 4 + 256 + 4 + 4096);
  EXPECT_EQ(I32At(b, 0), 2);
  EXPECT_EQ(I32At(b, 4), 1);
  EXPECT_EQ(I32At(b, 8), 3);
  EXPECT_EQ(b[12], 2);
  EXPECT_EQ(b[13], 2);
  EXPECT_EQ(b.mid(tables, 8), QByteArray("\x07Sheet1$"));
  EXPECT_EQ(b.mid(tables + 21, 8), QByteArray("\x07Sheet2$"));
  EXPECT_EQ(b.mid(fields + 42, 2), QByteArray("\x01" "C"));
  // The explicit length is needed because a zero byte would end the literal after its first flag.
  EXPECT_EQ(b.mid(flags, 3), QByteArray("\x01\x00\x01", 3));
  EXPECT_EQ(b.mid(sorts + 22, 2), QByteArray("\x01" "C"));
  EXPECT_EQ(b[sorts + 22 + 21], 1);  // descending
  // Second condition: or-flag, field, operator LIKE (6), value in quotes.
  EXPECT_EQ(b[conds + 74], 1);
  EXPECT_EQ(b.mid(conds + 74 + 1, 2), QByteArray("\x01" "C"));
  EXPECT_EQ(b[conds + 74 + 22], 6);
  EXPECT_EQ(b.mid(conds + 74 + 23, 5), QByteArray("\x04\"x%\""));
  EXPECT_EQ(I32At(b, mode), 1);
  EXPECT_EQ(b.mid(mode + 4, 15), QByteArray("\x0e/data/book.xls"));
  const QByteArray connection = s.ConnectionString.toLatin1();
  EXPECT_EQ(I32At(b, mode + 4 + 256), connection.size());
  EXPECT_EQ(b.mid(mode + 4 + 256 + 4, connection.size()), connection);
  EXPECT_EQ(b[mode + 4 + 256 + 4 + connection.size()], '\0');

  TDataSourceSettings back;
  ASSERT_TRUE(TDataSourceSettings::FromBytes(b, &back));
  EXPECT_EQ(back, s);
}

TEST(SettingsBlock, OdbcModeLayout) {
  TDataSourceSettings s;
  s.TableNames = {"items"};
  s.SelectedTable = 0;
  s.FieldNames = {"id"};
  s.FieldSelected = {true};
  s.SourceName = "Stock";
  const QByteArray b = s.ToBytes();
  // One table, one field and its flag, with no sort entries or conditions, put the mode at 57.
  const int mode = 14 + 21 + 21 + 1;
  ASSERT_EQ(b.size(), mode + 4 + 4 + 4096);  // no path in ODBC mode
  EXPECT_EQ(I32At(b, mode), 0);
  // In this mode the number gives the size of the whole area, not of the name; the name ends at
  // its zero byte.
  EXPECT_EQ(I32At(b, mode + 4), 4096);
  EXPECT_EQ(b.mid(mode + 8, 6), QByteArray("Stock\0", 6));
  TDataSourceSettings back;
  ASSERT_TRUE(TDataSourceSettings::FromBytes(b, &back));
  EXPECT_EQ(back, s);

  s.SourceName.clear();
  const QByteArray none = s.ToBytes();
  EXPECT_EQ(I32At(none, mode + 4), 0);
  ASSERT_TRUE(TDataSourceSettings::FromBytes(none, &back));
  EXPECT_TRUE(back.SourceName.isEmpty());
}

TEST(SettingsBlock, PasswordAndLimits) {
  TDataSourceSettings s = FileModeSample();
  s.ConnectionString = "Provider=MSDASQL.1;User ID=bob;Password=secret;Data Source=x;";
  // With the two sheets of the sample this makes 132 names, 32 more than are kept.
  for (int i = 0; i < 130; ++i) s.TableNames << QString("T%1").arg(i);
  s.FieldNames.clear();
  s.FieldSelected.clear();
  const QByteArray b = s.ToBytes();
  EXPECT_FALSE(b.contains("secret"));
  EXPECT_EQ(I32At(b, 0), 100);  // the block holds at most 100 names
  TDataSourceSettings back;
  ASSERT_TRUE(TDataSourceSettings::FromBytes(b, &back));
  EXPECT_EQ(back.TableNames.size(), 100);
  EXPECT_EQ(back.ConnectionString, "Provider=MSDASQL.1;User ID=bob;Password=;Data Source=x;");
}

TEST(SettingsBlock, DamagedBlocksAreRejected) {
  const QByteArray good = FileModeSample().ToBytes();
  TDataSourceSettings out = FileModeSample();
  // The mark differs from what the good block holds, so a decoder that fills the result before it
  // finds the damage is caught.
  out.FilePath = "untouched";
  const TDataSourceSettings before = out;

  QByteArray tooMany = good;
  // Writing through data() detaches the shared copy, so the good block stays intact for the later
  // cases.
  qToLittleEndian<qint32>(101, tooMany.data());
  QByteArray negative = good;
  qToLittleEndian<qint32>(-1, negative.data() + 8);
  // 13 bytes are one short of the header, and 200 end inside the first condition, which starts at
  // 166. The last two blocks have full size and only a bad count: 101 tables, or -1 fields.
  for (const QByteArray& bad : {QByteArray(), good.left(13), good.left(200), tooMany, negative}) {
    SCOPED_TRACE(bad.size());
    EXPECT_FALSE(TDataSourceSettings::FromBytes(bad, &out));
    EXPECT_EQ(out, before);
  }
  // A connection string length beyond its area reads only the area.
  QByteArray longLength = good;
  // The length stands just before the last area: 4674 - 4096 - 4 = 574.
  const int lengthAt = good.size() - 4096 - 4;
  qToLittleEndian<qint32>(1 << 30, longLength.data() + lengthAt);
  ASSERT_TRUE(TDataSourceSettings::FromBytes(longLength, &out));
  EXPECT_EQ(out.ConnectionString, FileModeSample().ConnectionString);
  // A selected index outside the table list means no selection.
  QByteArray badIndex = good;
  qToLittleEndian<qint32>(7, badIndex.data() + 4);
  ASSERT_TRUE(TDataSourceSettings::FromBytes(badIndex, &out));
  EXPECT_EQ(out.SelectedTable, -1);
}

TEST(DataSourceSection, StoredFormKeepsNoPassword) {
  TDataSourceSection s;
  s.Active = true;
  s.RecordNumber = 3;
  s.Statement = "Select [名称]From [Sheet1$]";
  s.ConnectionString = "Provider=MSDASQL.1;User ID=bob;Password=pw;Data Source=x;";
  s.Settings = FileModeSample().ToBytes();
  const TStoredDataSource stored = s.ToStored();
  EXPECT_EQ(stored.ConnectionString, "Provider=MSDASQL.1;User ID=bob;Password=;Data Source=x;");
  EXPECT_EQ(stored.QueryText, QByteArray("Select [\xC3\xFB\xB3\xC6]From [Sheet1$]"));  // GBK
  TDataSourceSection back = TDataSourceSection::FromStored(stored);
  // Only the password is lost on the way, so with it emptied here the whole section must compare
  // equal.
  s.ConnectionString = "Provider=MSDASQL.1;User ID=bob;Password=;Data Source=x;";
  EXPECT_EQ(back, s);

  TDataSourceSection inactive;
  // The statement of an inactive section is dropped, so the stored form equals an empty one.
  inactive.Statement = "ignored";
  EXPECT_EQ(inactive.ToStored(), TStoredDataSource());
  EXPECT_EQ(TDataSourceSection::FromStored(TStoredDataSource()), TDataSourceSection());
}

}  // namespace
}  // namespace stikora
