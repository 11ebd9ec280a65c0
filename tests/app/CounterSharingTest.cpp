// Prints of one label by several processes at once: every counter value is taken from the label
// file under its lock and reserved there before anything is sent, so no number is printed twice.
#include <sys/mount.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "app/CliRun.h"

namespace stikora {
namespace {

using test::ReadBytes;
using test::RunCli;
using test::TCliResult;

// A Code 128 of Counter1 (0001, up to 9999), drawn by the printer, so each form carries the
// counter's value as text.
QByteArray SerialLabelJson() {
  // The barcode finds its counter by name, so varName and the counter's name have to stay the
  // same. The limit leaves ample room for the 800 labels of the largest test; the counter must not
  // reach it there, or numbers would no longer be distinct.
  const QJsonObject label{
      {QStringLiteral("page"), QJsonObject{{QStringLiteral("labelWidth"), 600}, {QStringLiteral("labelHeight"), 300},
                                           {QStringLiteral("paperWidth"), 600}, {QStringLiteral("paperHeight"), 300}}},
      {QStringLiteral("objects"),
       QJsonArray{QJsonObject{{QStringLiteral("kind"), QStringLiteral("barcode")}, {QStringLiteral("barCodeType"), 8},
                              {QStringLiteral("text"), QStringLiteral("0001")}, {QStringLiteral("absLeft"), 2},
                              {QStringLiteral("absTop"), 2}, {QStringLiteral("varType"), 4},
                              {QStringLiteral("varName"), QStringLiteral("Counter1")}}}},
      {QStringLiteral("variables"),
       QJsonObject{{QStringLiteral("counters"),
                    QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Counter1")},
                                           {QStringLiteral("currentValue"), QStringLiteral("0001")},
                                           {QStringLiteral("limit"), QStringLiteral("9999")},
                                           {QStringLiteral("resetValue"), QStringLiteral("0001")}}}}}}};
  return QJsonDocument(label).toJson();
}

// The counter value of each form of a stream, parsed from its barcode command.
QList<int> Serials(const QByteArray& stream) {
  // The symbol's human-readable line is a graphic sent just before it.
  static const QRegularExpression code(QStringLiteral("B\\d+,\\d+,[^\r\n\"]*\"(\\d+)\"\r\n"));
  // Values are kept in stream order and as numbers, 0001 becoming 1, so neighbours can be compared
  // by adding one.
  QList<int> serials;
  for (auto m = code.globalMatch(QString::fromLatin1(stream)); m.hasNext();) serials << m.next().captured(1).toInt();
  // An empty stream gives an empty list, and so does a file that was never created, since
  // ReadBytes returns no bytes for it. The tests that expect nothing to be printed rely on this.
  return serials;
}

// Gives each test a label of its own with Counter1 at 0001. The tests print it to files, read the
// numbers back with Serials and look at the label file afterwards, so what was printed can be held
// against what the label remembers.
class CounterSharing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    label = dir.filePath(QStringLiteral("S.zkf"));
    const QString json = dir.filePath(QStringLiteral("S.json"));
    ASSERT_TRUE(test::WriteBytes(json, SerialLabelJson()));
    const TCliResult built = RunCli({QStringLiteral("build"), json, QStringLiteral("-o"), label}, dir.path());
    ASSERT_EQ(built.code, 0) << built.err.toStdString();
  }
  // The label's Counter1 as its file holds it.
  QString StoredCounter() {
    // Asks the program itself, whose info command writes JSON to standard output. If that run
    // fails, the lookup ends in an empty string, which matches none of the expected values.
    const TCliResult info = RunCli({QStringLiteral("info"), label}, dir.path());
    return QJsonDocument::fromJson(info.out)["variables"]["counters"][0]["currentValue"].toString();
  }
  // Does not pass --no-save, so the advanced counter stays in the label file, which is what these
  // tests look at.
  QStringList PrintArgs(const QString& out, int labels) const {
    return {QStringLiteral("print"), label, QStringLiteral("-n"), QString::number(labels), QStringLiteral("--port"),
            QStringLiteral("file:") + out};
  }

  QTemporaryDir dir;
  QString label;
};

TEST_F(CounterSharing, PrintsStartedSideBySideTakeDistinctContiguousNumbers) {
  constexpr int kPrints = 4, kLabels = 200;
  // QProcess can be neither copied nor moved, so the vector holds pointers.
  std::vector<std::unique_ptr<QProcess>> prints;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("STIKORA_CONFIG_DIR"), dir.path());
  // All the prints are started before the first is waited for, which lets them compete for the
  // label. RunCli would not do here, as it returns only when its process has ended.
  for (int i = 0; i < kPrints; ++i) {
    auto& print = prints.emplace_back(std::make_unique<QProcess>());
    print->setProcessEnvironment(env);
    // Separate output files keep the streams apart, so each print's range can be checked on its
    // own.
    print->start(QStringLiteral(STIKORA_CLI_PATH), PrintArgs(dir.filePath(QStringLiteral("out%1.txt").arg(i)), kLabels));
  }
  QList<int> all;
  for (int i = 0; i < kPrints; ++i) {
    ASSERT_TRUE(prints[i]->waitForFinished(120000));
    EXPECT_EQ(prints[i]->exitCode(), 0) << prints[i]->readAllStandardError().toStdString();
    const QList<int> serials = Serials(ReadBytes(dir.filePath(QStringLiteral("out%1.txt").arg(i))));
    EXPECT_EQ(serials.size(), kLabels) << "print " << i;
    // Each print's own numbers follow each other: it reserved one range.
    for (qsizetype k = 1; k < serials.size(); ++k) EXPECT_EQ(serials[k], serials[k - 1] + 1) << "print " << i;
    all += serials;
  }
  // Which print gets which range is left open: out2 may hold 1 to 200 and out0 201 to 400. Sorting
  // takes that order out before the check for gaps and repeats.
  std::sort(all.begin(), all.end());
  // Fatal, since a missing or extra number would make the comparison by position below
  // meaningless.
  ASSERT_EQ(all.size(), kPrints * kLabels);
  for (int k = 0; k < all.size(); ++k) ASSERT_EQ(all[k], k + 1) << "the numbers are not 1.." << all.size() << " each once";
  // The label keeps the next number to print, so after 4 x 200 labels it holds 0801.
  EXPECT_EQ(StoredCounter(), QStringLiteral("%1").arg(kPrints * kLabels + 1, 4, 10, QLatin1Char('0')));
}

TEST_F(CounterSharing, APrintThatSendsNothingGivesItsNumbersBack) {
  // Nothing listens on the port: the job fails before its first form.
  const TCliResult failed = RunCli({QStringLiteral("print"), label, QStringLiteral("-n"), QStringLiteral("50"),
                                    QStringLiteral("--port"), QStringLiteral("tcp:127.0.0.1:1")},
                                   dir.path());
  EXPECT_EQ(failed.code, 1) << failed.err.toStdString();
  // Had the reservation of 50 been kept, this would read 0051.
  EXPECT_EQ(StoredCounter(), QStringLiteral("0001"));
  const QString out = dir.filePath(QStringLiteral("out.txt"));
  ASSERT_EQ(RunCli(PrintArgs(out, 3), dir.path()).code, 0);
  // The next job starts at 1 again, so the failed one leaves no gap in the printed numbers.
  EXPECT_EQ(Serials(ReadBytes(out)), (QList<int>{1, 2, 3}));
  EXPECT_EQ(StoredCounter(), QStringLiteral("0004"));
}

TEST_F(CounterSharing, ALabelOnAFileSystemWithoutLocksIsNotPrintedWithCounters) {
  QProcess print;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("STIKORA_CONFIG_DIR"), dir.path());
  // Set in the child's environment only, so the preloaded library affects neither this test
  // process nor the build in SetUp.
  env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(STIKORA_NOLOCKS_PATH));
  // The sanitizers' runtime, when the tool has it, then comes after the preloaded library.
  env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
  print.setProcessEnvironment(env);
  const QString out = dir.filePath(QStringLiteral("out.txt"));
  // Taken after the build and before the print; the comparison at the end covers the whole label
  // file and not just its counter.
  const QByteArray before = ReadBytes(label);
  print.start(QStringLiteral(STIKORA_CLI_PATH), PrintArgs(out, 3));
  ASSERT_TRUE(print.waitForFinished(60000));
  const QString errors = QString::fromLocal8Bit(print.readAllStandardError());
  EXPECT_EQ(print.exitCode(), 2) << errors.toStdString();
  EXPECT_TRUE(errors.contains(QLatin1String("does not lock files"))) << errors.toStdString();
  // The refusal has to come before any form is written, whether or not the output file was
  // created.
  EXPECT_TRUE(Serials(ReadBytes(out)).isEmpty());
  EXPECT_EQ(ReadBytes(label), before);
}

TEST_F(CounterSharing, ALabelWhoseCountersCannotBeReservedPrintsNothing) {
  // The label on a disk with no room left: its counters cannot be written before the print.
  const QString disk = dir.filePath(QStringLiteral("disk"));
  ASSERT_TRUE(QDir().mkpath(disk));
  // Mounting needs privileges, so an ordinary user skips the test. The small size lets the disk be
  // filled quickly.
  if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=256k") != 0)
    GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root)";
  const QString full = disk + QStringLiteral("/S.zkf");
  // The copy has to be made while there is still room, before the filler takes the rest.
  ASSERT_TRUE(QFile::copy(label, full));
  {
    QFile filler(disk + QStringLiteral("/filler"));
    // Unbuffered, so a write that no longer fits is reported by write itself and not at a later
    // flush.
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray chunk(4096, 'x');
    // Ends at the first short or failed write. The disk holds 256 KiB, so that comes after at most
    // 64 chunks of 4096 bytes.
    while (filler.write(chunk) == chunk.size()) {
    }
  }
  const QByteArray before = ReadBytes(full);
  // The output lies outside the full disk, so the label is the only file of this print that has no
  // room.
  const QString out = dir.filePath(QStringLiteral("out.txt"));
  const TCliResult run = RunCli({QStringLiteral("print"), full, QStringLiteral("-n"), QStringLiteral("3"),
                                 QStringLiteral("--port"), QStringLiteral("file:") + out},
                                dir.path());
  // Read before the unmount, because the contents of a tmpfs are gone afterwards. The checks
  // follow the unmount, so a failed one does not leave the disk mounted.
  const QByteArray after = ReadBytes(full);
  ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH);
  // A code of its own, apart from the 1 for a port that fails and the 2 for a label whose file
  // system does not lock.
  EXPECT_EQ(run.code, 4) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QLatin1String("nothing was sent"))) << run.err.toStdString();
  EXPECT_TRUE(Serials(ReadBytes(out)).isEmpty());
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace stikora
