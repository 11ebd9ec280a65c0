// The print job's loops on captured streams.
#include "base/Language.h"
#include "base/LanguageFile.h"
#include "base/Messages.h"
#include "data/VariableKind.h"
#include "printing/LabelGrid.h"
#include "PrintJobSupport.h"

namespace stikora {
namespace {

using test::FailureCaption;
using test::Outline;

QString PrintError() {
  return FailureCaption() + Msg(QStringLiteral("ChildFormInside"), QStringLiteral("message7"));
}

// The print error of a failed send: how many labels went out before it.
QString SendError(int labelsSent) {
  return PrintError() + u'\n' +
         Msg(QStringLiteral("ChildFormInside"), QStringLiteral("message12"), QStringLiteral("Labels sent before the fault: %1."))
             .arg(labelsSent);
}

struct PrintJobLoops : test::CommandFixture {
  test::NotingJobPort jobPort;
  test::NotingPrompt prompt;
  TPrintJobEnv env{ctx, &jobPort, nullptr, &prompt, {}};

  void SetUp() override {
    CommandFixture::SetUp();
    Text(QStringLiteral("T"));
  }
  TOAText& Text(const QString& content) {
    auto& t = Add<TOAText>();
    t.SetUsePrnFont(1);
    t.SetText(content);
    t.SetBounds(0, 0, 40, 20);
    return t;
  }
  // Two columns of 40 mm with a 2 mm gap, two rows of 30 mm with a 3 mm gap.
  void TwoByTwo() {
    TPageSetup page = doc->PageSetup();
    page.Columns = page.Rows = 2;
    page.LabelWidth = 400;
    page.LabelHeight = 300;
    page.ColumnGap = 20;
    page.RowGap = 30;
    page.PaperWidth = 820;
    page.PaperHeight = 630;
    doc->SetPageSetup(page);
  }
  // The first text bound to a new counter.
  TCounterVar& CounterOnText() {
    doc->Variables().AddVariable(vkCounter);
    auto& t = static_cast<TOAText&>(*doc->Objects().At(0));
    t.SetVarType(vkCounter);
    t.SetVarName(doc->Variables().Counters[0].Name);
    return doc->Variables().Counters[0];
  }
  TPrintOutcome Print(int n, int m, const std::function<void(TPrintJobParams&)>& change = {}) {
    TPrintJobParams params;
    params.N = n;
    params.M = m;
    if (change) change(params);
    port.Clear();
    return PrintJob(*doc, params, env);
  }
  QStringList Forms(const QStringList& outline) { return outline.filter(QRegularExpression("^(P|FE)")); }
};

// Offsets of the 2 × 2 page at 203 dpi: 42 mm and 33 mm steps.
const QString kA11 = QStringLiteral("A0,0:T"), kA12 = QStringLiteral("A336,0:T"), kA21 = QStringLiteral("A0,264:T"),
              kA22 = QStringLiteral("A336,264:T");

TEST_F(PrintJobLoops, IdenticalLabelsGoAsOneFormWithTheirQuantity) {
  EXPECT_EQ(Print(5, 2), TPrintOutcome::Printed);
  EXPECT_EQ(Outline(port.Bytes()), QStringList({"H", "B", kA11, "P10"}));
  EXPECT_EQ(jobPort.events, QStringList({"open", "close"}));
}

TEST_F(PrintJobLoops, QuantityLoopOnATwoByTwoPage) {
  TwoByTwo();
  struct Case {
    int n;
    QStringList outline;
    const char* why;
  } cases[] = {
      {7, {"H", kA11, kA12, kA21, kA22, "P1", "H", kA11, kA12, "B", kA21, "P1"},
       "page form once, then one full row and the single label after the back-up command"},
      {4, {"H", kA11, "B", kA12, kA21, "B", kA22, "P1"}, "no rest: back-up before the last column of every row"},
      {12, {"H", kA11, "B", kA12, kA21, "B", kA22, "P3"}, "three pages are one form printed three times"},
      {6, {"H", kA11, kA12, kA21, kA22, "P1", "H", kA11, kA12, "P1"}, "a rest of full rows has no partial row"},
      {1, {"H", "B", kA11, "P1"}, "a single label"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Print(c.n, 1), TPrintOutcome::Printed);
    EXPECT_EQ(Outline(port.Bytes()), c.outline);
  }
}

TEST_F(PrintJobLoops, ContinuousFeedSendsNoBackUpCommand) {
  SetSetting([](TPrinterSetting& s) { s.SetFeedMode(2); });
  Print(3, 1);
  EXPECT_EQ(Outline(port.Bytes()), QStringList({"H", kA11, "P3"}));
}

TEST_F(PrintJobLoops, NothingForNoLabels) {
  EXPECT_EQ(Print(0, 5), TPrintOutcome::Nothing);
  EXPECT_TRUE(port.Bytes().isEmpty());
  EXPECT_TRUE(jobPort.events.isEmpty());
}

TEST_F(PrintJobLoops, VariableLabelsAreSentOneByOneWithCounterSteps) {
  CounterOnText();
  EXPECT_EQ(Print(3, 2), TPrintOutcome::Printed);
  const QStringList perCopies = Outline(port.Bytes());
  // Six forms; the counter moves after the 2nd, 4th and 6th label.
  EXPECT_EQ(perCopies, QStringList({"H", "A0,0:0", "P1", "H", "A0,0:0", "P1", "H", "A0,0:1", "P1", "H", "A0,0:1", "P1",
                                    "H", "A0,0:2", "P1", "H", "B", "A0,0:2", "P1"}));
  EXPECT_EQ(doc->Variables().Counters[0].CurrentValue, "3");

  doc->Variables().Counters[0].CurrentValue = QStringLiteral("0");
  Print(3, 2, [](TPrintJobParams& p) { p.CounterEveryLabel = 99; });
  QStringList texts = Outline(port.Bytes()).filter(QRegularExpression("^A"));
  EXPECT_EQ(texts, QStringList({"A0,0:0", "A0,0:1", "A0,0:2", "A0,0:3", "A0,0:4", "A0,0:5"}));
}

TEST_F(PrintJobLoops, CountersStepEveryNRecordsCountedFromTheStart) {
  TCounterVar& counter = CounterOnText();
  counter.EveryN = 2;
  Print(4, 1);
  EXPECT_EQ(Outline(port.Bytes()).filter(QRegularExpression("^A")),
            QStringList({"A0,0:0", "A0,0:0", "A0,0:1", "A0,0:1"}));
  // Starting at record 2 the first label is the second of its pair.
  counter.CurrentValue = QStringLiteral("0");
  Print(3, 1, [](TPrintJobParams& p) { p.S = 2; });
  EXPECT_EQ(Outline(port.Bytes()).filter(QRegularExpression("^A")), QStringList({"A0,0:0", "A0,0:1", "A0,0:1"}));
  // A damaged every-N value of 0 steps after every label instead of dividing by zero.
  counter.CurrentValue = QStringLiteral("0");
  counter.EveryN = 0;
  Print(2, 1);
  EXPECT_EQ(counter.CurrentValue, "2");
}

TEST_F(PrintJobLoops, VariableLabelsOnATwoByTwoPage) {
  TwoByTwo();
  CounterOnText();
  Print(7, 1);
  const QString a11 = "A0,0:", a12 = "A336,0:", a21 = "A0,264:", a22 = "A336,264:";
  EXPECT_EQ(Outline(port.Bytes()),
            QStringList({"H", a11 + "0", a12 + "1", a21 + "2", a22 + "3", "P1", "H", a11 + "4", "B", a12 + "5", "B",
                         a21 + "6", "P1"}));
  // A last full page carries the back-up command once, after its header.
  doc->Variables().Counters[0].CurrentValue = QStringLiteral("0");
  Print(4, 1);
  EXPECT_EQ(Outline(port.Bytes()), QStringList({"H", "B", a11 + "0", a12 + "1", a21 + "2", a22 + "3", "P1"}));
}

TEST_F(PrintJobLoops, OfflineModeSendsOneStoredFormWhateverTheCounts) {
  doc->SetOfflinePrint(1);
  CounterOnText();
  EXPECT_EQ(Print(5, 3), TPrintOutcome::Printed);
  const QStringList outline = Outline(port.Bytes());
  EXPECT_EQ(outline.count("H"), 1);
  EXPECT_EQ(Forms(outline), QStringList({"FE"}));
}

TEST_F(PrintJobLoops, ExportStoresTheFormWithOneLabel) {
  TwoByTwo();
  EXPECT_EQ(ExportToPrinter(*doc, env), TPrintOutcome::Printed);
  EXPECT_EQ(Outline(port.Bytes()), QStringList({"FK", "H", "B", kA11, "FE"}));
  EXPECT_TRUE(port.Bytes().startsWith("FK\"ZA21ROD\"\r\nFS\"ZA21ROD\"\r\n"));
  EXPECT_FALSE(ctx.ExportToPrinter());
}

TEST_F(PrintJobLoops, PrintOnceIgnoresVariablesAndCounts) {
  TwoByTwo();
  CounterOnText();
  port.Clear();
  EXPECT_EQ(PrintOnce(*doc, env), TPrintOutcome::Printed);
  EXPECT_EQ(Outline(port.Bytes()), QStringList({"H", "B", "A0,0:0", "P1"}));
  EXPECT_EQ(doc->Variables().Counters[0].CurrentValue, "0");
}

TEST_F(PrintJobLoops, LabelOffsetsFollowTheGridAndTheLeftMargin) {
  TPageSetup page;
  page.LabelWidth = 500;
  page.LabelHeight = 250;
  page.ColumnGap = 25;
  page.RowGap = 17;
  page.LeftMargin = 13;
  struct Case {
    int dpi, column, row, x, y;
  } cases[] = {
      {203, 1, 1, 10, 0},     // 1.3 mm = 10.39 dots; no top margin
      {203, 3, 2, 850, 213},  // 1063 tenths = 849.6; 267 tenths = 213.4
      {300, 2, 3, 635, 631},  // 538 tenths = 635.4; 534 tenths = 630.7
      {254, 2, 2, 538, 267},  // whole tenths at 254 dpi
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, column " << c.column << ", row " << c.row);
    EXPECT_EQ(LabelOffsetX(page, c.dpi, c.column), c.x);
    EXPECT_EQ(LabelOffsetY(page, c.dpi, c.row), c.y);
  }
  // Half a dot rounds to even.
  page.LeftMargin = page.ColumnGap = 0;
  page.LabelWidth = 1;
  EXPECT_EQ(LabelOffsetX(page, 127, 2), 0);  // 0.5
  EXPECT_EQ(LabelOffsetX(page, 127 * 3, 2), 2);  // 1.5
}

TEST_F(PrintJobLoops, AFailedSendShowsThePrintErrorAndClosesThePort) {
  CounterOnText();
  const QString counterBefore = doc->Variables().Counters[0].CurrentValue;
  port.FailFromSend(2);  // the header and the first label go, the form end fails
  EXPECT_EQ(Print(3, 1), TPrintOutcome::SendFailed);
  EXPECT_EQ(prompt.messages, QStringList({SendError(0)}));
  EXPECT_EQ(prompt.icons, std::vector{TUserPrompt::Icon::Error});
  // The label whose form did not go out gives its counter step back.
  EXPECT_EQ(doc->Variables().Counters[0].CurrentValue, counterBefore);
  EXPECT_EQ(jobPort.events, QStringList({"open", "close"}));
  EXPECT_EQ(doc->BottomClearance(), 0);

  // A port that cannot be opened: the same message, nothing sent.
  port.FailFromSend(-1);
  prompt.messages.clear();
  jobPort.events.clear();
  jobPort.openWorks = false;
  EXPECT_EQ(Print(1, 1), TPrintOutcome::PortFailed);
  EXPECT_EQ(prompt.messages, QStringList({PrintError()}));
  EXPECT_TRUE(port.Bytes().isEmpty());
}

// A counter text whose variable name ends in no counter number cannot be declared in the stored
// form: the job is refused with the reason in the interface language, and nothing is sent.
TEST_F(PrintJobLoops, AnOfflineCounterWithoutItsNumberIsRefusedInTheInterfaceLanguage) {
  doc->SetOfflinePrint(1);
  CounterOnText();
  auto& text = static_cast<TOAText&>(*doc->Objects().At(0));
  text.SetVarName(QStringLiteral("Counter"));
  struct RestoreLanguage {
    int index = LanguageIndex();
    ~RestoreLanguage() { SetLanguageIndex(index); }
  } restore;
  for (const int language : {0, 1, 5}) {  // Simplified, English, Portuguese
    SCOPED_TRACE(language);
    SetLanguageIndex(language);
    const QString reason = TLanguageFile::FromFile(LanguageFilePath())
                               .Value(QStringLiteral("ChildFormInside"), QStringLiteral("message11"));
    EXPECT_FALSE(reason.isEmpty());
    prompt.messages.clear();
    EXPECT_EQ(Print(1, 1), TPrintOutcome::SendFailed);
    EXPECT_EQ(prompt.messages, QStringList({FailureCaption() + reason.arg(text.Name(), text.VarName())}));
    // Titled in the interface language, not in the Portuguese word of all of them.
    if (language == 1) EXPECT_EQ(FailureCaption(), "Error|");
    EXPECT_TRUE(port.Bytes().isEmpty());
  }
}

TEST_F(PrintJobLoops, TheDriverPortPrintsIntoOneSpoolerDocument) {
  SetSetting([](TPrinterSetting& s) { s.SetPortKind(99); });
  Print(2, 1);
  EXPECT_EQ(jobPort.events, QStringList({"open", "start", "end", "close"}));
  // A document that cannot be started ends the job without a message.
  jobPort.events.clear();
  jobPort.startWorks = false;
  EXPECT_EQ(Print(2, 1), TPrintOutcome::SpoolerFailed);
  EXPECT_EQ(jobPort.events, QStringList({"open", "start", "close"}));
  EXPECT_TRUE(prompt.messages.isEmpty());
  EXPECT_TRUE(port.Bytes().isEmpty());
}

TEST_F(PrintJobLoops, CancellingEndsAfterTheCurrentForm) {
  CounterOnText();
  std::vector<TPrintProgress> seen;
  env.Progress = [&](const TPrintProgress& p) {
    seen.push_back(p);
    return p.Done < 2;
  };
  EXPECT_EQ(Print(5, 1), TPrintOutcome::Cancelled);
  EXPECT_EQ(Forms(Outline(port.Bytes())), QStringList({"P1", "P1"}));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].Done, 2);
  EXPECT_EQ(seen[1].Total, 5);
  EXPECT_EQ(jobPort.events, QStringList({"open", "close"}));
}

TEST_F(PrintJobLoops, RepeatedGraphicsAreStoredOncePerJob) {
  CounterOnText();
  auto& logo = Add<TOAText>();  // a fixed text in a screen font goes down as a graphic
  logo.SetText(QStringLiteral("Logo"));
  logo.SetFontSizePt(12);
  logo.SetAbsLeft(20);
  logo.SetAbsTop(5);
  const QString name = QStringLiteral("G") + logo.Name().right(8);
  Print(3, 1);
  const QStringList skipping = Outline(port.Bytes());
  EXPECT_EQ(skipping.count(name), 1);
  const QByteArray skippedBytes = port.Bytes();

  doc->Variables().Counters[0].CurrentValue = QStringLiteral("0");
  Print(3, 1, [](TPrintJobParams& p) { p.SkipRepeatedGraphics = false; });
  const QStringList every = Outline(port.Bytes());
  EXPECT_EQ(every.count(name), 3);
  // Apart from the downloads the two streams are the same.
  QStringList withoutDownloads = every;
  withoutDownloads.removeAll(name);
  QStringList skippingWithout = skipping;
  skippingWithout.removeAll(name);
  EXPECT_EQ(withoutDownloads, skippingWithout);
  EXPECT_LT(skippedBytes.size(), port.Bytes().size());

  // A graphic whose content changes goes down every time, and the memory ends with the job.
  logo.SetVarType(vkCounter);
  logo.SetVarName(doc->Variables().Counters[0].Name);
  Print(3, 1);
  EXPECT_EQ(Outline(port.Bytes()).count(name), 3);
  EXPECT_FALSE(ctx.RememberGraphics());
}

TEST_F(PrintJobLoops, BottomClearanceIsResetAfterTheJob) {
  SetSetting([](TPrinterSetting& s) { s.SetPaperType(0); });
  doc->SetBottomClearance(77);
  Print(2, 1);
  EXPECT_EQ(doc->BottomClearance(), 0);
}

}  // namespace
}  // namespace stikora
