// The data source dialog's settings block and the label file's data source section, byte for
// byte, and their handling of damaged input.
#include <QtEndian>
#include <gtest/gtest.h>

#include "database/ConnectionString.h"
#include "database/DataSourceSection.h"
#include "database/DataSourceSettings.h"

namespace stikora {
namespace {

// Checks two binary forms by encoding sample values, reading fixed offsets of the bytes and
// decoding them again: the dialog's settings block, and the data source section that carries such
// a block inside a label file. The section reader works on a position within a larger buffer,
// moves it past the section on success and leaves both position and result alone on failure.
// Damaged input is made by cutting a good encoding or overwriting one of its numbers. Integers are
// read as little-endian without a bounds check, so four bytes must follow the offset.
qint32 I32At(const QByteArray& b, int at) { return qFromLittleEndian<qint32>(b.constData() + at); }

// The second table is the selected one and B is the unselected field, so neither an index left at
// zero nor flags shifted by one would pass. Its encoded block is also the payload in the section's
// round trip.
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
  // Each start is the one before plus count times record width: 14 for the header, then 56, 119,
  // 122, 166 and 314. The widths are 21 for a name, 22 for a sort entry and 74 for a condition.
  const int tables = 14, fields = tables + 2 * 21, flags = fields + 3 * 21, sorts = flags + 3,
            conds = sorts + 2 * 22, mode = conds + 2 * 74;
  ASSERT_EQ(b.size(), mode + 4 + 256 + 4 + 4096);
  EXPECT_EQ(I32At(b, 0), 2);
  EXPECT_EQ(I32At(b, 4), 1);
  EXPECT_EQ(I32At(b, 8), 3);
  EXPECT_EQ(b[12], 2);
  EXPECT_EQ(b[13], 2);
  EXPECT_EQ(b.mid(tables, 8), QByteArray("\x07Sheet1$"));
  EXPECT_EQ(b.mid(tables + 21, 8), QByteArray("\x07Sheet2$"));
  // The literal is split because C is a hexadecimal digit and would otherwise be taken into the
  // escape.
  EXPECT_EQ(b.mid(fields + 42, 2), QByteArray("\x01" "C"));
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
  // The text is followed by a zero byte within its 4096-byte area.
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
  const int mode = 14 + 21 + 21 + 1;
  ASSERT_EQ(b.size(), mode + 4 + 4 + 4096);  // no path in ODBC mode
  EXPECT_EQ(I32At(b, mode), 0);
  // Here the number is the area's size, unlike file mode, where it is the length of the text. An
  // empty name is marked by 0 instead, as checked below.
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
  for (int i = 0; i < 130; ++i) s.TableNames << QString("T%1").arg(i);
  // Names and flags are parallel lists, so they are emptied together.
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
  // A value the good block doesn't contain, so that any write to the result before a failure shows
  // up.
  out.FilePath = "untouched";
  const TDataSourceSettings before = out;

  QByteArray tooMany = good;
  qToLittleEndian<qint32>(101, tooMany.data());
  QByteArray negative = good;
  qToLittleEndian<qint32>(-1, negative.data() + 8);
  // The cuts end before the header is complete and inside the first condition; the other two
  // blocks keep their 4674 bytes, so only their counts can give them away.
  for (const QByteArray& bad : {QByteArray(), good.left(13), good.left(200), tooMany, negative}) {
    SCOPED_TRACE(bad.size());
    EXPECT_FALSE(TDataSourceSettings::FromBytes(bad, &out));
    EXPECT_EQ(out, before);
  }
  // A connection string length beyond its area reads only the area.
  QByteArray longLength = good;
  const int lengthAt = good.size() - 4096 - 4;
  // About a billion bytes are announced where 4096 exist. The text still comes back unchanged,
  // without the padding behind it.
  qToLittleEndian<qint32>(1 << 30, longLength.data() + lengthAt);
  ASSERT_TRUE(TDataSourceSettings::FromBytes(longLength, &out));
  EXPECT_EQ(out.ConnectionString, FileModeSample().ConnectionString);
  // A selected index outside the table list means no selection.
  QByteArray badIndex = good;
  qToLittleEndian<qint32>(7, badIndex.data() + 4);
  ASSERT_TRUE(TDataSourceSettings::FromBytes(badIndex, &out));
  EXPECT_EQ(out.SelectedTable, -1);
}

TEST(DataSourceSection, RoundTripAndOlderVersions) {
  TDataSourceSection s;
  s.Active = true;
  s.RecordNumber = 3;
  s.Statement = "Select [A],[B]From [Sheet1$]\r\n";
  s.ConnectionString = "Provider=MSDASQL.1;User ID=bob;Password=pw;Data Source=x;";
  s.Settings = FileModeSample().ToBytes();
  // The bytes around the section show that reading starts at the given position and stops exactly
  // at the section's end.
  const QByteArray b = QByteArray("pre") + s.ToBytes() + QByteArray("post");
  EXPECT_FALSE(b.contains("Password=pw"));
  // Three bytes of prefix and the active flag come first, so the record number is at 4 and the
  // statement's length, 30, at 8.
  EXPECT_EQ(I32At(b, 4), 3);
  EXPECT_EQ(I32At(b, 8), s.Statement.size());

  qsizetype at = 3;
  TDataSourceSection back;
  ASSERT_TRUE(TDataSourceSection::Read(b, &at, true, &back));
  EXPECT_EQ(b.mid(at), "post");
  EXPECT_EQ(back.RecordNumber, 3);
  EXPECT_EQ(back.Statement, s.Statement);
  EXPECT_EQ(back.ConnectionString, "Provider=MSDASQL.1;User ID=bob;Password=;Data Source=x;");
  EXPECT_EQ(back.Settings, s.Settings);

  // Version 320 and older: no record number.
  QByteArray old = s.ToBytes();
  // Drops the four bytes after the active flag, so the statement's length follows the flag
  // directly.
  old.remove(1, 4);
  at = 0;
  ASSERT_TRUE(TDataSourceSection::Read(old, &at, false, &back));
  EXPECT_EQ(at, old.size());
  // The result still held 3 from the read before, so the reader must reset the number and not just
  // skip it.
  EXPECT_EQ(back.RecordNumber, 0);
  EXPECT_EQ(back.Statement, s.Statement);

  TDataSourceSection inactive;
  // An inactive section is one zero byte, with no lengths after it.
  EXPECT_EQ(inactive.ToBytes(), QByteArray(1, '\0'));
  at = 0;
  ASSERT_TRUE(TDataSourceSection::Read(QByteArray(1, '\0'), &at, true, &back));
  EXPECT_FALSE(back.Active);
  EXPECT_EQ(at, 1);
}

TEST(DataSourceSection, DamagedSectionsAreRejected) {
  TDataSourceSection s;
  s.Active = true;
  s.Statement = "Select 1";
  const QByteArray good = s.ToBytes();
  QByteArray negative = good;
  // The statement's length is at 5, behind the flag and the record number.
  qToLittleEndian<qint32>(-5, negative.data() + 5);
  QByteArray huge = good;
  // The largest 32-bit length: added to an offset in 32 bits it would overflow, so a bounds check
  // has to do without that sum.
  qToLittleEndian<qint32>(0x7fffffff, huge.data() + 5);
  // Nine bytes end right after the statement's length, which promises eight characters that are
  // not there.
  for (const QByteArray& bad : {QByteArray(), good.left(good.size() - 1), good.left(9), negative, huge}) {
    SCOPED_TRACE(bad.toHex().toStdString());
    qsizetype at = 0;
    TDataSourceSection out;
    out.Statement = "untouched";
    EXPECT_FALSE(TDataSourceSection::Read(bad, &at, true, &out));
    EXPECT_EQ(at, 0);
    EXPECT_EQ(out.Statement, "untouched");
  }
}

}  // namespace
}  // namespace stikora
