/*
 * Checks how the variable tables name, find, cap and evaluate their records, how formulas are
 * validated, and how date patterns and display names are written. Most tests start from an empty
 * TVariableTables; the one that computes a value of every kind takes FixedClockTables and a
 * TFakeFields, so that clock, patterns and field texts are fixed in the test. Positions passed to
 * and returned by the tables count from 1, while the vectors are indexed from 0. The interface
 * language is set through free functions rather than on a table, so its test puts the old index
 * back.
 */
#include <gtest/gtest.h>

#include <QMap>

#include "base/Language.h"
#include "data/DateTimePattern.h"
#include "data/VariableTables.h"

namespace stikora {
namespace {

// The map lookup is case-sensitive and gives a null string for a name not in it. A query for
// "name" can therefore succeed only if the tables pass on the stored spelling "Name".
class TFakeFields : public TFieldSource {
 public:
  bool open = true;
  QMap<QString, QString> values;
  bool IsOpen() const override { return open; }
  QString FieldText(const QString& name) const override { return values.value(name); }
};

// The clock stands on 31 January so that a month offset has to shorten the day.
TVariableTables FixedClockTables() {
  TVariableTables t;
  t.Clock = [] { return QDateTime(QDate(2024, 1, 31), QTime(14, 5, 9)); };
  // A kind other than vkDate gets a time pattern. The index is used unchecked: keep FormatIndex
  // within 0 to 2 for dates and 0 to 1 for times.
  t.Pattern = [](int kind, int index) -> QString {
    static const char* dates[] = {"yyyy", "yyyy-mm-dd", "yy/m/d"};
    static const char* times[] = {"hh:nn:ss", "AM/PM h'时'n'分'"};
    return QString::fromUtf8(kind == vkDate ? dates[index] : times[index]);
  };
  return t;
}

TEST(Variables, NamesReuseFreedNumbersAndTablesAreCapped) {
  TVariableTables t;
  EXPECT_EQ(t.AddVariable(vkDate), 1);
  EXPECT_EQ(t.AddVariable(vkDate), 2);
  EXPECT_EQ(t.Dates[1].Name, "Date2");
  ASSERT_TRUE(t.RemoveVariable(vkDate, 1));
  // Removal closes the gap but renames nothing, so from here on position and number in the name
  // differ.
  EXPECT_EQ(t.Dates[0].Name, "Date2");
  // The new record goes to the end, position 2, yet takes the freed number 1.
  EXPECT_EQ(t.AddVariable(vkDate), 2);
  EXPECT_EQ(t.Dates[1].Name, "Date1");
  EXPECT_EQ(t.AddVariable(vkDatabaseField), 0);  // fields come from the data source
  for (int i = 0; i < 25; ++i) t.AddVariable(vkCounter);
  EXPECT_EQ(t.Count(vkCounter), TVariableTables::kMaxRecords);
  EXPECT_EQ(t.Counters[0].CurrentValue, "0");
  EXPECT_EQ(t.Counters[0].Limit, "9");
  EXPECT_FALSE(t.RemoveVariable(vkCounter, 0));
  // This holds only while kMaxRecords is 20 or less; a higher cap needs a higher position here.
  EXPECT_FALSE(t.RemoveVariable(vkCounter, 21));
}

TEST(Variables, LookupsAndExistence) {
  TVariableTables t;
  t.AddVariable(vkCounter);
  t.AddVariable(vkFormula);
  t.Formulas[0].Expression = "<CONST>abc";
  EXPECT_EQ(t.FindVariable(vkCounter, "counter1"), 1);
  EXPECT_EQ(t.FindVariable(vkCounter, "Counter2"), 0);
  EXPECT_EQ(t.FindVariable(vkFormula, "<const>ABC"), 1);  // compared with the expression
  EXPECT_TRUE(t.VariableExists(" counter1 ", vkCounter));
  EXPECT_FALSE(t.VariableExists("Date1", vkDate));
  // These two kinds accept a name that no table here holds.
  EXPECT_TRUE(t.VariableExists("whatever", vkFixed));
  EXPECT_TRUE(t.VariableExists("whatever", vkPrinterPrompt));
}

TEST(Variables, InUseByObjectsOrFormulas) {
  TVariableTables t;
  t.AddVariable(vkDate);
  t.AddVariable(vkDate);
  t.AddVariable(vkFormula);
  t.Formulas[0].Expression = "<const>x + Date 2";
  // The formula names only Date2 and the object list is empty, so nothing refers to Date1.
  EXPECT_FALSE(t.IsVariableUsed(vkDate, 1, {}));
  EXPECT_TRUE(t.IsVariableUsed(vkDate, 1, {{vkDate, "Date1"}}));
  EXPECT_FALSE(t.IsVariableUsed(vkDate, 1, {{vkTime, "Date1"}}));
  EXPECT_TRUE(t.IsVariableUsed(vkDate, 2, {}));  // spaces removed from the expression
}

// Days are applied first, and a day past the end of the resulting month is cut to its last day. In
// the last row 10 May 2024 less 31 days is 9 April 2024, and less 100 years 9 April 1924.
TEST(Variables, DateOffsets) {
  struct Case {
    QDate from;
    int day, month, year;
    QDate expected;
  } cases[] = {
      {QDate(2024, 1, 31), 0, 1, 0, QDate(2024, 2, 29)},
      {QDate(2023, 1, 31), 0, 1, 0, QDate(2023, 2, 28)},
      {QDate(2024, 3, 15), 0, -3, 0, QDate(2023, 12, 15)},
      {QDate(2024, 3, 15), 0, -2, 0, QDate(2024, 1, 15)},
      {QDate(2024, 11, 30), 0, 11, 0, QDate(2025, 10, 30)},
      {QDate(2024, 1, 31), 1, 1, 0, QDate(2024, 3, 1)},  // day first: 1 Feb, then March
      {QDate(2024, 2, 29), 0, 0, 1, QDate(2025, 2, 28)},
      {QDate(2024, 5, 10), -31, 0, -100, QDate(1924, 4, 9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from.toString(Qt::ISODate));
    EXPECT_EQ(ApplyDateOffsets(c.from, c.day, c.month, c.year), c.expected);
  }
}

TEST(Variables, ValuesOfEveryKind) {
  TVariableTables t = FixedClockTables();
  TFakeFields fields;
  fields.values["Name"] = "  Widget  ";
  // The tables hold only the address, so closing the source further down is seen by the next
  // lookup.
  t.Fields = &fields;
  t.DatabaseFields.push_back(TDatabaseFieldVar{.FieldName = "Name", .FieldValue = "", .TrimValue = 1, .Format = {}});
  t.AddVariable(vkDate);
  t.Dates[0].FormatIndex = 1;
  t.Dates[0].MonthOffset = 1;
  t.AddVariable(vkTime);
  t.Times[0].FormatIndex = 1;
  // 14:05 becomes 15:05, and the AM/PM in the pattern turns 15 into 3.
  t.Times[0].HourOffset = 1;
  t.AddVariable(vkCounter);
  t.Counters[0].CurrentValue = "42";
  t.Counters[0].Format.Suffix = "#";
  t.AddVariable(vkDate);  // Date2: four-digit year
  t.AddVariable(vkFormula);
  // The parts between the plus signs are joined: the constant "A", the value "2024" of Date2 and
  // the constant "-".
  t.Formulas[0].Expression = "<const>A+Date2+<const>-";

  EXPECT_EQ(t.GetVariableValue("name", vkDatabaseField), "Widget");
  EXPECT_EQ(t.GetVariableValue("Date1", vkDate), "2024-02-29");
  EXPECT_EQ(t.GetVariableValue("Time1", vkTime), QString::fromUtf8("PM 3时5分"));
  EXPECT_EQ(t.GetVariableValue("Counter1", vkCounter), "42#");
  EXPECT_EQ(t.GetVariableValue("Formula1", vkFormula), "A2024-");
  // Only the leading marker is taken off, in either case; the later ">" is text.
  EXPECT_EQ(t.GetVariableValue("<CONST>fixed>text", vkFixed), "fixed>text");
  EXPECT_EQ(t.GetVariableValue("plain", vkFixed), "plain");
  EXPECT_EQ(t.GetVariableValue("Nope", vkDate), "");
  fields.open = false;
  // A closed source gives one space, not an empty string.
  EXPECT_EQ(t.GetVariableValue("Name", vkDatabaseField), " ");
  EXPECT_EQ(t.GetVariableValue("Missing", vkDatabaseField), " ");
}

TEST(Variables, EmptyFormulaHasNoPrefixAndFormulaChainsEnd) {
  TVariableTables t;
  t.AddVariable(vkFormula);
  t.Formulas[0].Format.Prefix = "P";
  EXPECT_EQ(t.GetVariableValue("Formula1", vkFormula), "");
  t.AddVariable(vkFormula);
  t.Formulas[0].Expression = "Formula2";
  // The two formulas name each other, so evaluation has to break the circle itself. Only the outer
  // prefix and the final constant are checked, which leaves open where it is cut.
  t.Formulas[1].Expression = "Formula1+<const>x";
  const QString v = t.GetVariableValue("Formula1", vkFormula);  // must return
  EXPECT_TRUE(v.startsWith("P"));
  EXPECT_TRUE(v.endsWith("x"));
}

TEST(Variables, FormulaValidation) {
  TVariableTables t;
  t.AddVariable(vkDate);
  t.AddVariable(vkFormula);
  EXPECT_TRUE(ValidateFormula(t, "<const>A+Date1", "Formula1"));
  EXPECT_TRUE(ValidateFormula(t, QString::fromUtf8("<const>Ａ＋date1"), "Formula1"));  // full-width plus
  EXPECT_FALSE(ValidateFormula(t, "Date1+Unknown", "Formula1"));
  EXPECT_FALSE(ValidateFormula(t, "Formula1", "Formula1"));
  EXPECT_FALSE(ValidateFormula(t, "", "Formula1"));
  // The trailing plus leaves an empty last part, which is refused like an empty formula.
  EXPECT_FALSE(ValidateFormula(t, "Date1+", "Formula1"));
  EXPECT_EQ(NormalizeFormulaText(QString::fromUtf8("１２＋　x")), "12+ x");
}

TEST(DateTimePattern, Letters) {
  // Month 3 and minute 7 differ, so an "m" read as the wrong one shows up; single digits tell
  // padded from unpadded forms.
  const QDateTime when(QDate(2024, 3, 5), QTime(9, 7, 3, 45));
  struct Case {
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"yyyy-mm-dd", "2024-03-05"},
      {"yy/m/d", "24/3/5"},
      {"hh:nn:ss", "09:07:03"},
      {"h:m", "9:7"},  // m right after an hour is the minute
      {"hh:mm", "09:07"},
      {"AM/PM hh'时'nn'分'", "AM 09时07分"},
      {"am/pm h", "am 9"},
      {"yyyy\"年\"m'月'", "2024年3月"},
      {"zzz", "045"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(FormatDateTimePattern(QString::fromUtf8(c.pattern), when), QString::fromUtf8(c.expected));
  }
  EXPECT_FALSE(FormatDateTimePattern("", when).isEmpty());
}

TEST(Variables, DisplayNamesFollowTheInterfaceLanguage) {
  const int before = LanguageIndex();
  SetLanguageIndex(0);
  EXPECT_EQ(DisplayName(vkDate, "Date3"), QString::fromUtf8("日期3"));
  EXPECT_EQ(DisplayName(vkCounter, "Counter7"), QString::fromUtf8("计数器7"));
  SetLanguageIndex(1);
  EXPECT_EQ(DisplayName(vkFormula, "Formula2"), "Formula2");
  EXPECT_EQ(DisplayName(vkDatabaseField, "Price"), "Price");
  EXPECT_EQ(VariableKindWord(vkDatabaseField), "Database variable");
  // Without this, later tests in the same process would run with index 1.
  SetLanguageIndex(before);
}

}  // namespace
}  // namespace stikora
