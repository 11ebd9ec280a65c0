// What a long job reuses from label to label (renderings of unchanged objects, the open print
// file) must not change a byte of what it sends, nor lose any of it.
#include <QFile>
#include <QTemporaryDir>

#include "barcode/OABarCode.h"
#include "base/Messages.h"
#include "data/VariableKind.h"
#include "objects/OAImage.h"
#include "printing/JobPort.h"
#include "printing/ports/PortIO.h"
#include "printing/RenderMemo.h"
#include "PrintJobSupport.h"
#include "support/SampleLogo.h"

namespace stikora {
namespace {

using test::FailureCaption;
using test::Outline;

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A label with a counter text and a database barcode, both as downloaded graphics, and a fixed
// logo; the counter steps every second label so that some labels repeat the text.
struct JobOutput : test::CommandFixture {
  test::NotingPrompt prompt;
  test::TableRecords records{{"Code"}, {{"AB-1"}, {"AB-1"}, {"CD-22"}, {"EF-333"}}};
  TPrintJobEnv env{ctx, nullptr, &records, &prompt, {}};

  void SetUp() override {
    CommandFixture::SetUp();
    TVariableTables& vars = doc->Variables();
    vars.AddVariable(vkCounter);
    vars.Counters[0].Limit = QStringLiteral("99");
    vars.Counters[0].EveryN = 2;
    vars.DatabaseFields.push_back(TDatabaseFieldVar{.FieldName = QStringLiteral("Code")});

    auto& text = Add<TOAText>();
    text.SetText(QStringLiteral("0"));
    text.SetFontSizePt(12);
    text.SetAbsLeft(2);
    text.SetAbsTop(2);
    text.SetVarType(vkCounter);
    text.SetVarName(vars.Counters[0].Name);

    auto& barcode = Add<TOABarCode>();
    barcode.SetBarCodeType(bcCode128);
    barcode.SetText(QStringLiteral("AB-1"));
    barcode.SetBarHeight(60);
    barcode.SetAbsLeft(2);
    barcode.SetAbsTop(15);
    barcode.SetVarType(vkDatabaseField);
    barcode.SetVarName(QStringLiteral("Code"));

    auto& image = Add<TOAImage>();
    image.SetOrgPicture(test::SampleLogo());
    image.SetAbsLeft(45);
    image.SetAbsTop(30);
    image.SetAbsWidth(20);
    image.SetAbsHeight(10);
  }

  // Labels s .. s+n-1 of the query, the counter starting at counterValue.
  TPrintOutcome Print(int s, int n, const QString& counterValue, bool skipRepeated = false) {
    doc->Variables().Counters[0].CurrentValue = counterValue;
    TPrintJobParams params;
    params.S = s;
    params.N = n;
    params.SkipRepeatedGraphics = skipRepeated;
    port.Clear();
    return PrintJob(*doc, params, env);
  }
};

TEST_F(JobOutput, ALongJobSendsWhatOneJobPerLabelSends) {
  // Label by label, each in a job of its own: nothing can be carried over from the label before.
  // (Continuous feed: no back-up command before each job's last label.)
  SetSetting([](TPrinterSetting& s) { s.SetFeedMode(2); });
  const QStringList counterValues = {"0", "0", "1", "1"};
  QByteArray separately;
  for (int label = 1; label <= 4; ++label) {
    ASSERT_EQ(Print(label, 1, counterValues[label - 1]), TPrintOutcome::Printed);
    separately += port.Bytes();
  }
  ASSERT_EQ(Print(1, 4, QStringLiteral("0")), TPrintOutcome::Printed);
  EXPECT_TRUE(port.Bytes() == separately) << port.Bytes().size() << " bytes against " << separately.size();
  // Every label downloads its three graphics; the texts and codes differ where their values do.
  const QList<test::StoredGraphic> downloads = test::Downloads(port.Bytes());
  ASSERT_EQ(downloads.size(), 12);
  EXPECT_EQ(downloads[0].pcx, downloads[3].pcx);   // counter 0 twice
  EXPECT_NE(downloads[3].pcx, downloads[6].pcx);   // then 1
  EXPECT_EQ(downloads[1].pcx, downloads[4].pcx);   // "AB-1" twice
  EXPECT_NE(downloads[4].pcx, downloads[7].pcx);   // then "CD-22"
  EXPECT_NE(downloads[7].pcx, downloads[10].pcx);  // and "EF-333"
  EXPECT_EQ(downloads[2].pcx, downloads[11].pcx);  // the logo
  EXPECT_FALSE(ctx.Renderings().Enabled());
}

TEST_F(JobOutput, AnObjectChangedBetweenJobsPrintsAsChanged) {
  ASSERT_EQ(Print(1, 1, QStringLiteral("0")), TPrintOutcome::Printed);
  const QList<test::StoredGraphic> before = test::Downloads(port.Bytes());
  auto& image = static_cast<TOAImage&>(*doc->Objects().At(2));
  image.SetInvert(true);
  static_cast<TOAText&>(*doc->Objects().At(0)).SetFontSizePt(20);
  ASSERT_EQ(Print(1, 1, QStringLiteral("0")), TPrintOutcome::Printed);
  const QList<test::StoredGraphic> after = test::Downloads(port.Bytes());
  ASSERT_EQ(after.size(), 3);
  EXPECT_NE(before[0].pcx, after[0].pcx);
  EXPECT_EQ(before[1].pcx, after[1].pcx);
  EXPECT_NE(before[2].pcx, after[2].pcx);
}

// The same job through the program's port layer into a file.
struct JobIntoFile : JobOutput {
  QTemporaryDir dir;
  TPortIO io;
  TPortIOCommandPort filePort{io};
  QString path;

  void SetUp() override {
    JobOutput::SetUp();
    path = dir.filePath(QStringLiteral("job.txt"));
    UseFile(path);
  }
  void UseFile(const QString& file) {
    TPrintToFile target;
    target.Enabled = target.SaveBoxChecked = true;
    target.FileName = file;
    io.SetPrintToFile(target);
  }
  // The job on the memory port, then into the file; the memory stream is returned.
  QByteArray BothWays(int n) {
    Print(1, n, QStringLiteral("0"), true);
    const QByteArray memory = port.Bytes();
    ctx.SetPort(filePort);
    last = Print(1, n, QStringLiteral("0"), true);
    ctx.SetPort(port);
    return memory;
  }
  TPrintOutcome last = TPrintOutcome::Nothing;
};

TEST_F(JobIntoFile, TheFileHoldsEveryByteTheJobSent) {
  const QByteArray memory = BothWays(4);
  EXPECT_EQ(last, TPrintOutcome::Printed);
  EXPECT_TRUE(FileBytes(path) == memory) << FileBytes(path).size() << " bytes against " << memory.size();
  // After the job every send reaches the file at once again.
  ASSERT_TRUE(io.SendCommands(13, "N\r\n"));
  EXPECT_TRUE(FileBytes(path) == memory + "N\r\n");
}

// Print to file writes the file whatever port the label names, the spooler queue included:
// no spooler document is started for it.
TEST_F(JobIntoFile, ALabelForTheSpoolerQueuePrintsIntoTheFileToo) {
  SetSetting([](TPrinterSetting& s) { s.SetPortKind(99); });  // the spooler queue
  TPortIOJobPort jobPort(io);
  env.Port = &jobPort;
  const QByteArray memory = BothWays(2);
  EXPECT_EQ(last, TPrintOutcome::Printed);
  EXPECT_EQ(Outline(memory).filter(QRegularExpression("^P")).size(), 2);
  EXPECT_TRUE(FileBytes(path) == memory) << FileBytes(path).size() << " bytes against " << memory.size();
  EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join(u'\n').toStdString();
}

TEST_F(JobIntoFile, ACancelledJobLeavesItsSentFormsInTheFile) {
  env.Progress = [](const TPrintProgress& p) { return p.Done < 2; };
  const QByteArray memory = BothWays(4);
  EXPECT_EQ(last, TPrintOutcome::Cancelled);
  EXPECT_EQ(Outline(memory).filter(QRegularExpression("^P")).size(), 2);
  EXPECT_TRUE(FileBytes(path) == memory) << FileBytes(path).size() << " bytes against " << memory.size();
}

TEST_F(JobIntoFile, AFileThatCannotTakeTheBytesFailsTheJob) {
  if (!QFile::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full";
  // Every write to this device fails, however late it is tried.
  UseFile(QStringLiteral("/dev/full"));
  BothWays(1);
  EXPECT_EQ(last, TPrintOutcome::SendFailed);
  // The print error, the file's own reason, and no label counted as sent.
  EXPECT_TRUE(io.LastError().contains(QStringLiteral("/dev/full")));
  EXPECT_EQ(prompt.messages,
            QStringList({FailureCaption() +
                         Msg(QStringLiteral("ChildFormInside"), QStringLiteral("message7")) +
                         u'\n' + io.LastError() + u'\n' +
                         Msg(QStringLiteral("ChildFormInside"), QStringLiteral("message12"),
                             QStringLiteral("Labels sent before the fault: %1."))
                             .arg(0)}));
  // A folder that does not exist fails at the first send.
  prompt.messages.clear();
  UseFile(dir.filePath(QStringLiteral("missing/job.txt")));
  BothWays(1);
  EXPECT_EQ(last, TPrintOutcome::SendFailed);
  EXPECT_EQ(prompt.messages.size(), 1);
}

}  // namespace
}  // namespace stikora
