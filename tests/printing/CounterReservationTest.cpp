// The numbers a print takes from its label file: the plan of a job leaves the counters exactly
// where the job does, a print gives back only what nobody has taken since, and the designer's
// save keeps what prints elsewhere moved.
#include <QTemporaryDir>

#include "data/VariableKind.h"
#include "labelfile/LabelCounters.h"
#include "labelfile/LabelFile.h"
#include "PrintJobSupport.h"
#include "printing/CounterReservation.h"

namespace stikora {
namespace {

struct CounterReservationTest : test::CommandFixture {
  QTemporaryDir dir;
  QString path;
  test::NotingJobPort jobPort;
  TPrintJobEnv env{ctx, &jobPort, nullptr, nullptr, {}};

  void SetUp() override {
    CommandFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
    auto& text = Add<TOAText>();
    text.SetUsePrnFont(1);
    text.SetBounds(0, 0, 40, 20);
    text.SetVarType(vkCounter);
    text.SetVarName(QStringLiteral("Counter1"));
    ASSERT_EQ(doc->Variables().AddVariable(vkCounter), 1);
    Counter(*doc) = {QStringLiteral("Counter1"), 0, QStringLiteral("0001"), 1, QStringLiteral("9999"), QStringLiteral("0001")};
    path = dir.filePath(QStringLiteral("S.zkf"));
    ASSERT_TRUE(SaveToFile(*doc, path));
  }
  static TCounterVar& Counter(TLabelDocument& d) { return d.Variables().Counters.at(0); }
  // Another window (or process) with the label open.
  std::unique_ptr<TLabelDocument> Open() {
    auto other = std::make_unique<TLabelDocument>(nullptr, nullptr, nullptr);
    EXPECT_TRUE(LoadFromFile(*other, path, TSourceOnLoad::LeaveClosed).ok());
    return other;
  }
  QString Stored() {
    std::vector<TCounterVar> counters;
    EXPECT_TRUE(ReadFileCounters(path, counters, nullptr));
    return counters.empty() ? QString() : counters[0].CurrentValue;
  }
  TCounterReservation::TResult Reserve(TLabelDocument& d, TCounterReservation& r, int labels) {
    TPrintJobParams params;
    params.N = labels;
    return r.Reserve(d, path, [&] { return PlannedCounters(d, params, ctx, nullptr); }, nullptr);
  }
};

TEST_F(CounterReservationTest, ThePlanLeavesTheCountersWhereTheJobDoes) {
  struct Case {
    int n, m, everyLabel, everyN, step;
    const char* limit;
    const char* why;
  } cases[] = {
      {7, 1, 0, 1, 1, "9999", "one step per label"},
      {3, 2, 0, 1, 1, "9999", "copies share a number"},
      {3, 2, 99, 1, 1, "9999", "counter every label: every copy steps"},
      {9, 1, 0, 4, 1, "9999", "every fourth label"},
      {4, 1, 0, 1, -3, "0000", "counting down past the limit resets"},
      {25, 1, 0, 1, 1, "0010", "past the limit twice: the reset value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Counter(*doc).EveryN = c.everyN;
    Counter(*doc).Step = c.step;
    Counter(*doc).CurrentValue = QStringLiteral("0001");
    Counter(*doc).Limit = QString::fromLatin1(c.limit);
    TPrintJobParams params;
    params.N = c.n;
    params.M = c.m;
    params.CounterEveryLabel = c.everyLabel;
    const std::vector<TCounterVar> planned = PlannedCounters(*doc, params, ctx, nullptr);
    EXPECT_EQ(Counter(*doc).CurrentValue, QStringLiteral("0001"));  // the plan moves nothing
    EXPECT_TRUE(port.Bytes().isEmpty());
    ASSERT_EQ(PrintJob(*doc, params, env), TPrintOutcome::Printed);
    EXPECT_EQ(planned.at(0).CurrentValue, Counter(*doc).CurrentValue);
    port.Clear();
  }
}

TEST_F(CounterReservationTest, NumbersAreGivenBackOnlyWhenNobodyTookAnySince) {
  auto a = Open(), b = Open();
  TCounterReservation first, second;
  ASSERT_EQ(Reserve(*a, first, 10), TCounterReservation::TResult::Reserved);
  EXPECT_EQ(Stored(), QStringLiteral("0011"));
  // b read the file before a reserved: it starts after a's range all the same.
  ASSERT_EQ(Reserve(*b, second, 5), TCounterReservation::TResult::Reserved);
  EXPECT_EQ(Counter(*b).CurrentValue, QStringLiteral("0011"));
  EXPECT_EQ(Stored(), QStringLiteral("0016"));
  // a stopped after three labels; b has taken numbers since, so a's rest stays unused.
  Counter(*a).CurrentValue = QStringLiteral("0004");
  EXPECT_FALSE(first.GiveBack(*a, nullptr));
  EXPECT_EQ(Stored(), QStringLiteral("0016"));
  EXPECT_EQ(Counter(*a).CurrentValue, QStringLiteral("0016"));  // a shows where the file stands
  Counter(*b).CurrentValue = QStringLiteral("0013");
  EXPECT_TRUE(second.GiveBack(*b, nullptr));
  EXPECT_EQ(Stored(), QStringLiteral("0013"));
  // Any other write of the file (a save) also keeps a reservation from giving back.
  TCounterReservation third;
  ASSERT_EQ(Reserve(*a, third, 20), TCounterReservation::TResult::Reserved);
  EXPECT_EQ(Counter(*a).CurrentValue, QStringLiteral("0013"));
  ASSERT_TRUE(SaveKeepingCounters(*b, path, nullptr));
  EXPECT_FALSE(third.GiveBack(*a, nullptr));
  EXPECT_EQ(Stored(), QStringLiteral("0033"));
}

TEST_F(CounterReservationTest, ASaveKeepsCountersMovedElsewhereUnlessTheUserSetThem) {
  auto designer = Open();
  // A print elsewhere moves the counter; the designer's copy still shows 0001.
  ASSERT_TRUE(WriteFileCounters(path, {{QStringLiteral("Counter1"), 0, QStringLiteral("0042")}}, nullptr));
  designer->SetModified(true);
  ASSERT_TRUE(SaveKeepingCounters(*designer, path, nullptr));
  EXPECT_EQ(Stored(), QStringLiteral("0042"));
  EXPECT_EQ(Counter(*designer).CurrentValue, QStringLiteral("0042"));
  // A print through the designer starts there too.
  ASSERT_TRUE(WriteFileCounters(path, {{QStringLiteral("Counter1"), 0, QStringLiteral("0050")}}, nullptr));
  TCounterReservation print;
  ASSERT_EQ(Reserve(*designer, print, 1), TCounterReservation::TResult::Reserved);
  EXPECT_EQ(Counter(*designer).CurrentValue, QStringLiteral("0050"));
  Counter(*designer).CurrentValue = QStringLiteral("0051");
  ASSERT_TRUE(print.GiveBack(*designer, nullptr));
  // The user sets the counter in the designer: that value is saved whatever the file holds.
  ASSERT_TRUE(WriteFileCounters(path, {{QStringLiteral("Counter1"), 0, QStringLiteral("0077")}}, nullptr));
  Counter(*designer).CurrentValue = QStringLiteral("0500");
  ASSERT_TRUE(SaveKeepingCounters(*designer, path, nullptr));
  EXPECT_EQ(Stored(), QStringLiteral("0500"));
}

}  // namespace
}  // namespace stikora
