/*
 * Checks how a value is formatted for output and how variable records are laid out as bytes.
 * FormatValue applies decimals, padding and prefix and then cuts to the maximum length. The record
 * tests write with ToBytes, look at fixed offsets, and read back with FromBytes, which must give
 * an equal record.
 */
#include <gtest/gtest.h>

#include "data/OutputFormat.h"
#include "data/VariableRecords.h"
#include "support/FieldTableChecks.h"

namespace stikora {
namespace {

TOutputFormat Decimals(int digits) {
  TOutputFormat f;
  f.ShowDecimals = 1;
  f.DecimalDigits = digits;
  return f;
}

// Decimals apply only to an empty value or plain digits with at most one point; "-5" and "12a"
// pass through unchanged. Surplus digits are cut, not rounded: 123.456 gives 123.45. With 0 digits
// the decimal sign still stays.
TEST(FormatValue, Table) {
  TOutputFormat padded;
  padded.FillEnabled = 1;
  padded.FillChar = "0";
  padded.FillLength = 3;
  padded.Prefix = "No.";
  // The cut comes last: 7 is padded to 007, the prefix makes it No.007, and five characters leave
  // No.00.
  padded.MaxLength = 5;
  TOutputFormat zero;
  zero.MaxLength = 0;
  TOutputFormat europe = Decimals(3);
  // These signs affect the output only; the value itself still has a point as its decimal sign.
  europe.DecimalSign = ',';
  europe.ThousandsSep = '.';
  TOutputFormat chinese;
  // Two characters take 4 bytes and a third would need 6, so the cut falls after the second and
  // never splits a character.
  chinese.MaxLength = 5;
  struct Case {
    const char* value;
    TOutputFormat format;
    const char* expected;
  } cases[] = {
      {"1234567.5", Decimals(2), "1,234,567.50"},
      {"", Decimals(2), "0.00"},
      {"-5", Decimals(2), "-5"},
      {"12a", Decimals(2), "12a"},
      {"1.2.3", Decimals(2), "1.2.3"},
      {"12", Decimals(0), "12."},
      {".5", Decimals(1), "0.5"},
      {"123.456", Decimals(2), "123.45"},
      {"123456", Decimals(0), "123,456."},
      {"1234.5", europe, "1.234,500"},
      {"7", padded, "No.00"},
      {"anything", zero, ""},
      {"12345678", TOutputFormat{}, "12345678"},
      {"标签打印", chinese, "标签"},  // two bytes each in the legacy code page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatValue(QString::fromUtf8(c.value), c.format), QString::fromUtf8(c.expected));
  }
}

// Padding goes on the left: three blanks bring 7 to the length of 4.
TEST(FormatValue, FillWithoutCharacterPadsWithBlanks) {
  TOutputFormat f;
  f.FillEnabled = 1;
  f.FillLength = 4;
  EXPECT_EQ(FormatValue("7", f), "   7");
}

TEST(VariableRecords, LayoutsAndRoundTrips) {
  TCounterVar c;
  c.Name = "Counter3";
  c.CounterCharset = 2;
  c.CurrentValue = "A9";
  c.Step = -3;
  c.Limit = "ZZ";
  c.ResetValue = "00";
  c.EveryN = 4;
  c.Format.Prefix = "编号";
  c.Format.FillChar = "*";
  const QByteArray bytes = c.ToBytes();
  // Later lines read fixed offsets, so a wrong size has to end the test here.
  ASSERT_EQ(bytes.size(), 204);
  // A string is stored as a length byte and its characters. The literal is split because C is a
  // hex digit and would otherwise become part of the \x08 escape. The name's 16 characters and
  // length byte put the character set at offset 17.
  EXPECT_EQ(bytes.mid(0, 9), QByteArray("\x08" "Counter3"));
  EXPECT_EQ(static_cast<unsigned char>(bytes[17]), 2);
  EXPECT_EQ(bytes.mid(18, 3), QByteArray("\x02" "A9"));
  // The step -3 as a 32-bit number with its lowest byte first.
  EXPECT_EQ(bytes.mid(40, 4), QByteArray("\xFD\xFF\xFF\xFF", 4));
  EXPECT_EQ(static_cast<unsigned char>(bytes[92]), 200);  // MaxLength of the format
  EXPECT_EQ(bytes.mid(93, 5), QByteArray("\x04\xB1\xE0\xBA\xC5"));  // "编号" in GBK
  EXPECT_EQ(TCounterVar::FromBytes(bytes), c);

  TDateVar d{.Name = "Date2", .FormatIndex = 3, .DayOffset = -1, .MonthOffset = 2, .YearOffset = -100};
  // A quarter of a day is exact in binary, so comparing the records for equality holds after the
  // round trip.
  d.Snapshot = 45000.25;
  const QByteArray db = d.ToBytes();
  ASSERT_EQ(db.size(), 152);
  EXPECT_EQ(db.mid(128, 4), QByteArray("\xFF\xFF\xFF\xFF", 4));
  EXPECT_EQ(TDateVar::FromBytes(db), d);
  TTimeVar t{.Name = "Time1", .FormatIndex = 7, .MinuteOffset = 30, .HourOffset = -2};
  EXPECT_EQ(TTimeVar::FromBytes(t.ToBytes()), t);
  TFormulaVar f{.Name = "Formula1", .Expression = "<const>A+Date1"};
  ASSERT_EQ(f.ToBytes().size(), 329);
  EXPECT_EQ(TFormulaVar::FromBytes(f.ToBytes()), f);
  TDatabaseFieldVar field{.FieldName = "名称", .FieldValue = "x", .TrimValue = 0, .Format = {}};
  ASSERT_EQ(field.ToBytes().size(), 352);
  EXPECT_EQ(TDatabaseFieldVar::FromBytes(field.ToBytes()), field);
}

// A round trip can miss overlapping fields when their shared bytes happen to agree, so the field
// tables are checked on their own.
TEST(VariableRecords, FieldsLieApartInsideTheirRecords) {
  test::ExpectFieldsApart(OutputFormatFields(), TOutputFormat::kSize);
  test::ExpectFieldsApart(TDatabaseFieldVar::Fields(), TDatabaseFieldVar::kSize);
  test::ExpectFieldsApart(TDateVar::Fields(), TDateVar::kSize);
  test::ExpectFieldsApart(TTimeVar::Fields(), TTimeVar::kSize);
  test::ExpectFieldsApart(TCounterVar::Fields(), TCounterVar::kSize);
  test::ExpectFieldsApart(TFormulaVar::Fields(), TFormulaVar::kSize);
}

TEST(VariableRecords, HostileBytesReadSafely) {
  // A short record reads its missing bytes as zero; oversize length bytes are capped.
  QByteArray bytes(10, '\xFF');
  // The step starts at byte 40, past the end of these 10 bytes.
  const TCounterVar c = TCounterVar::FromBytes(bytes);
  EXPECT_EQ(c.Step, 0);
  QByteArray longName(204, 'A');
  // A length byte of 255 would run far past the name, which holds 16 characters.
  longName[0] = '\xFF';
  EXPECT_EQ(TCounterVar::FromBytes(longName).Name.size(), 16);
  // Strings longer than their capacity are cut when written.
  TFormulaVar f{.Name = QString(40, 'N')};
  EXPECT_EQ(TFormulaVar::FromBytes(f.ToBytes()).Name, QString(16, 'N'));
}

}  // namespace
}  // namespace stikora
