// Print jobs over the records of a query and the per-record quantity loop.
#include "base/Messages.h"
#include "data/VariableKind.h"
#include "PrintJobSupport.h"

namespace stikora {
namespace {

using test::FailureCaption;
using test::Outline;

// Runs whole print jobs over five records in memory and reads the printed texts back from the
// captured stream. SetUp binds one printer-font text to the Name field, so each form tells which
// record it came from. Print fills the parameters, empties the stream and the messages and starts
// the job; Printed then reduces that stream to its texts. The records, the counters and the port's
// event list carry over between Print calls within a test.
struct RecordJob : test::CommandFixture {
  test::NotingJobPort jobPort;
  test::NotingPrompt prompt;
  // The quantities cover a zero and a text that is no number; a full run by Qty gives 2 + 0 + 1 +
  // 0 + 3 = 6 labels.
  test::TableRecords records{{"Name", "Qty"}, {{"a", "2"}, {"b", "0"}, {"c", "1"}, {"d", "x"}, {"e", "3"}}};
  TPrintJobEnv env{ctx, &jobPort, &records, &prompt, {}};

  void SetUp() override {
    CommandFixture::SetUp();
    doc->Variables().DatabaseFields.push_back(TDatabaseFieldVar{.FieldName = QStringLiteral("Name")});
    auto& t = Add<TOAText>();
    t.SetUsePrnFont(1);
    t.SetBounds(0, 0, 40, 20);
    t.SetVarType(vkDatabaseField);
    t.SetVarName(QStringLiteral("Name"));
    records.First();
  }
  TPrintOutcome Print(int s, int n, int m, const std::function<void(TPrintJobParams&)>& change = {}) {
    TPrintJobParams params;
    params.S = s;
    params.N = n;
    params.M = m;
    // Runs after the counts are set, so a test can override them as well.
    if (change) change(params);
    port.Clear();
    prompt.messages.clear();
    return PrintJob(*doc, params, env);
  }
  QStringList Printed() {
    QStringList out;
    for (const QString& step : Outline(port.Bytes()))
      if (step.startsWith('A')) out << step.section(':', 1);
    return out;
  }
  static QString Message(const char* key) {
    return FailureCaption() + Msg(QStringLiteral("ChildFormInside"), QString::fromLatin1(key), QStringLiteral("error"));
  }
};

TEST_F(RecordJob, OneLabelPerRecordFromTheStartRecord) {
  EXPECT_TRUE(HasVariables(*doc, &records));
  EXPECT_TRUE(UsesDatabase(*doc));
  // Copies of a record stay together: s 2, n 2, m 2 gives b, b, c, c. The last case ends on record
  // 4 + 2 - 1 = 5, the final one.
  struct Case {
    int s, n, m;
    QStringList printed;
  } cases[] = {
      {1, 3, 1, {"a", "b", "c"}},
      {2, 2, 2, {"b", "b", "c", "c"}},
      {4, 2, 1, {"d", "e"}},  // the last records exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(Print(c.s, c.n, c.m), TPrintOutcome::Printed);
    EXPECT_EQ(Printed(), c.printed);
    // The query is back at its first record and the screen shows its values.
    EXPECT_EQ(records.RecordNumber(), 1);
    EXPECT_EQ(doc->Objects().At(0)->VarName(), "Name");
  }
}

TEST_F(RecordJob, RecordStyles) {
  // Style 1 repeats the start record for all n labels.
  EXPECT_EQ(Print(1, 3, 1, [](TPrintJobParams& p) { p.RecordStyle = 1; }), TPrintOutcome::Printed);
  EXPECT_EQ(Printed(), QStringList({"a", "a", "a"}));
  EXPECT_EQ(Print(3, 3, 1,
                  [](TPrintJobParams& p) {
                    // Style 2 takes the records in the order listed, so start record 3 does not
                    // shift or sort the selection.
                    p.RecordStyle = 2;
                    p.SelectedRecords = {3, 1, 5};
                  }),
            TPrintOutcome::Printed);
  EXPECT_EQ(Printed(), QStringList({"c", "a", "e"}));
  // Neither style depends on how many records follow the start record.
  EXPECT_EQ(Print(5, 2, 1,
                  [](TPrintJobParams& p) {
                    p.RecordStyle = 2;
                    p.SelectedRecords = {5, 2};
                  }),
            TPrintOutcome::Printed);
  EXPECT_EQ(Printed(), QStringList({"e", "b"}));
  // Seven labels from five records pass, because the query never has to move on.
  EXPECT_EQ(Print(1, 7, 1, [](TPrintJobParams& p) { p.RecordStyle = 1; }), TPrintOutcome::Printed);
  EXPECT_EQ(Printed().size(), 7);
}

TEST_F(RecordJob, TooFewRecordsForTheLabelsPrintsNothing) {
  // Four labels from record 3 would need record 6 of 5. The job refuses before the first label,
  // yet the port has been opened by then and must be closed again.
  EXPECT_EQ(Print(3, 4, 1), TPrintOutcome::TooFewRecords);
  EXPECT_EQ(prompt.messages, QStringList({Message("message8")}));
  EXPECT_TRUE(port.Bytes().isEmpty());
  EXPECT_EQ(jobPort.events, QStringList({"open", "close"}));
}

TEST_F(RecordJob, RunningOutOfSelectedRecordsStopsWithAMessage) {
  EXPECT_EQ(Print(1, 3, 1,
                  [](TPrintJobParams& p) {
                    p.RecordStyle = 2;
                    // One selected record for three labels: the shortage shows only after the
                    // first label, which stays printed.
                    p.SelectedRecords = {1};
                  }),
            TPrintOutcome::PastLastRecord);
  EXPECT_EQ(Printed(), QStringList({"a"}));
  EXPECT_EQ(prompt.messages, QStringList({Message("message9")}));
}

TEST_F(RecordJob, AnEmptyQueryLeavesNoVariableContent) {
  // A closed query reports no records and gives empty field texts, so the text bound to Name no
  // longer counts as variable.
  records.SetOpen(false);
  EXPECT_FALSE(HasVariables(*doc, &records));
  // A fixed text first decides, whatever follows.
  auto& fixed = *doc->Objects().Insert(0, std::make_unique<TOAText>(&doc->Objects()));
  fixed.SetVarType(vkCounter);
  fixed.SetVarName(QStringLiteral("Counter1"));
  EXPECT_TRUE(HasVariables(*doc, &records));
}

TEST_F(RecordJob, CopiesFromAQuantityField) {
  // The quantity field replaces the m argument: the first call passes 9, but "a" prints twice as
  // its Qty says.
  const auto byField = [](TPrintJobParams& p) {
    p.CopiesFieldDisabled = true;
    p.QuantityField = QStringLiteral("Qty");
  };
  EXPECT_EQ(Print(1, 5, 9, byField), TPrintOutcome::Printed);
  // "b" (0) and "d" (not a number) print nothing; each record's last copy carries the back-up.
  EXPECT_EQ(Printed(), QStringList({"a", "a", "c", "e", "e", "e"}));
  const QStringList outline = Outline(port.Bytes());
  // Copies go out as separate forms of quantity 1, not as one form with a higher quantity.
  EXPECT_EQ(outline.count("P1"), 6);
  EXPECT_EQ(outline.count("B"), 3);
  EXPECT_EQ(records.RecordNumber(), 1);

  // From record 3 on: two records.
  EXPECT_EQ(Print(3, 2, 1, byField), TPrintOutcome::Printed);
  EXPECT_EQ(Printed(), QStringList({"c"}));
  // More records asked for than there are.
  EXPECT_EQ(Print(4, 3, 1, byField), TPrintOutcome::PastLastRecord);
  EXPECT_EQ(Printed(), QStringList({"e", "e", "e"}));
}

TEST_F(RecordJob, SkippedRecordsAdvanceEveryCounter) {
  doc->Variables().AddVariable(vkCounter);
  doc->Variables().AddVariable(vkCounter);
  // The first counter steps after each skipped record and reaches 3; this one steps after every
  // second, so three records move it once. Record 4 has no valid quantity and adds no step.
  doc->Variables().Counters[1].EveryN = 2;
  Print(4, 1, 1, [](TPrintJobParams& p) {
    p.CopiesFieldDisabled = true;
    p.QuantityField = QStringLiteral("Qty");
  });
  // Records 1 to 3 were skipped: the unused counters moved as if they had been printed.
  EXPECT_EQ(doc->Variables().Counters[0].CurrentValue, "3");
  EXPECT_EQ(doc->Variables().Counters[1].CurrentValue, "1");
}

}  // namespace
}  // namespace stikora
