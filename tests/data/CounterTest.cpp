/*
 * Covers the arithmetic of counter variables: stepping a text by one character set, comparing two
 * values, and advancing a record from one value to the next. AdvanceCounter brings these together,
 * as it steps the current value and falls back to the reset value at the limit.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "data/CounterText.h"
#include "data/VariableRecords.h"

namespace stikora {
namespace {

struct AdvanceCase {
  int charset;
  const char* value;
  int step;
  const char* limit;
  const char* reset;
  const char* expected;
  const char* why;
};

// Counting up, a value is reset once it would pass the limit: 9 with limit 9 would become 10, so 0
// is stored. Counting down, reaching the limit is enough: 1 less 1 is 0, which already resets to
// 7.
TEST(Counter, AdvanceTable) {
  const AdvanceCase cases[] = {
      {ccDecimal, "99", 1, "999", "0", "100", "carry widens a decimal counter"},
      {ccDecimal, "009", 1, "999", "0", "010", "leading zeros are kept"},
      {ccLetters, "Z", 1, "ZZ", "A", "A", "a letter counter loses its carry"},
      {ccDigitsAndLetters, "Z", 1, "ZZ", "0", "10", "digits-and-letters widen"},
      {ccDigitsAndLetters, "9", 1, "ZZ", "0", "A", "9 is followed by A"},
      {ccDecimal, "5", 12, "99", "0", "17", "steps above 9"},
      {ccDecimal, "1", -1, "0", "7", "7", "counting down reaches its limit and resets"},
      {ccDecimal, "5", -2, "0", "9", "3", "counting down by two"},
      {ccDecimal, "10", -1, "0", "9", "09", "a borrow keeps the width"},
      {ccDecimal, "9", 1, "9", "0", "0", "past the limit: reset"},
      {ccDecimal, "8", 1, "9", "0", "9", "the limit itself is printed"},
      {ccDecimal, "12", 1, "9", "3", "3", "already beyond the limit: reset without stepping"},
      {ccDecimal, "5", 0, "9", "0", "5", "step 0 keeps the value"},
      {ccDecimal, "A5", 1, "ZZZ", "0", "A6", "foreign characters stay"},
      {ccDecimal, "A9", 1, "ZZZ", "0", "A0", "and end a carry"},
      {ccDecimal, "0999", 1000, "9999", "0", "1999", "four-digit step"},
  };
  for (const AdvanceCase& c : cases) {
    SCOPED_TRACE(c.why);
    TCounterVar counter;
    counter.CounterCharset = c.charset;
    counter.CurrentValue = QString::fromLatin1(c.value);
    counter.Step = c.step;
    counter.Limit = QString::fromLatin1(c.limit);
    counter.ResetValue = QString::fromLatin1(c.reset);
    AdvanceCounter(counter);
    EXPECT_EQ(counter.CurrentValue, QString::fromLatin1(c.expected));
  }
}

TEST(Counter, CountingUpPrintsTheLimitThenResets) {
  TCounterVar c;
  c.CurrentValue = "7";
  c.Limit = "9";
  c.ResetValue = "1";
  QStringList printed;
  for (int i = 0; i < 5; ++i) {
    // The value is taken before the advance, so the start value 7 comes out first and the limit 9
    // is still printed.
    printed << c.CurrentValue;
    AdvanceCounter(c);
  }
  EXPECT_EQ(printed, (QStringList{"7", "8", "9", "1", "2"}));
}

TEST(Counter, TextStepsAndComparison) {
  QString t = "ZZ";
  // The width stays at two characters here; true reports that a carry ran out at the left end.
  EXPECT_TRUE(IncrementCounterText(t, ccLetters));
  EXPECT_EQ(t, "AA");
  t = "A0";
  // The 0 borrows and becomes Z, and A steps down to 9, so nothing is left over.
  EXPECT_FALSE(DecrementCounterText(t, ccDigitsAndLetters));
  EXPECT_EQ(t, "9Z");
  t = "B";
  DecrementCounterText(t, ccDigitsAndLetters);
  EXPECT_EQ(t, "A");
  DecrementCounterText(t, ccDigitsAndLetters);
  EXPECT_EQ(t, "9");
  // The longer text is the greater one; a plain text comparison would put "99" after "100".
  EXPECT_TRUE(CounterGreater("100", "99"));
  EXPECT_FALSE(CounterGreater("99", "100"));
  EXPECT_TRUE(CounterGreater("B", "A"));
  EXPECT_FALSE(CounterGreater("A", "A"));
}

TEST(Counter, ValueIsCappedAtTwentyCharacters) {
  TCounterVar c;
  c.CurrentValue = QString(20, QLatin1Char('9'));
  // With 21 nines as the limit, a 1 followed by 20 zeros is not beyond it, so the length is held
  // by the cap and not by a reset.
  c.Limit = QString(20, QLatin1Char('9')) + "9";
  AdvanceCounter(c);
  EXPECT_EQ(c.CurrentValue.size(), 20);
}

}  // namespace
}  // namespace stikora
