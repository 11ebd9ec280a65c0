/*
 * Checks the sample labels in the samples folder from both sides: the new-label dialog that offers
 * them and the command line that prints, describes and builds them. Print jobs go to files in a
 * temporary folder, where the tests look at their size or pick out the downloaded barcode graphics
 * to see whether the data source advanced from label to label. The last test rebuilds the samples
 * from their JSON descriptions and compares what the info command reports for both, so a sample
 * and its description have to be changed together.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>

#include "CliRun.h"
#include "app/ui/FormNew.h"
#include "app/ui/NewLabelCommand.h"
#include "document/ProgramDefaults.h"

namespace stikora {
namespace {

using test::RunCli;

// The distinct downloads of the product label's barcode graphic in a job.
QSet<QByteArray> CodeGraphics(const QByteArray& job) {
  // A download is the 8-character marker, the data size in digits, a line end, then that many raw
  // bytes. With GM"Code"1200 at offset 0 the line end is at 12, the size is read from offset 8,
  // and the 1200 bytes start at 13. Trimming drops a carriage return before the line feed. The set
  // merges identical graphics, so its size counts different barcodes, not downloads.
  QSet<QByteArray> graphics;
  // The increment steps past the current match; without it indexOf would return the same position
  // forever.
  for (qsizetype at = 0; (at = job.indexOf("GM\"Code\"", at)) >= 0; ++at) {
    const qsizetype lineEnd = job.indexOf('\n', at);
    const qsizetype size = job.mid(at + 8, lineEnd - at - 8).trimmed().toLongLong();
    graphics.insert(job.mid(lineEnd + 1, size));
  }
  return graphics;
}

QStringList ShippedSamples() {
  // Sorted by name, because the dialog test compares the list in order and uses positions in it as
  // row numbers.
  return QDir(SamplesDir()).entryList({QStringLiteral("*.zkf")}, QDir::Files, QDir::Name);
}

TEST(ShippedSamples, AreListedByTheNewLabelDialogWithTheirPages) {
  const QStringList names = ShippedSamples();
  EXPECT_EQ(names, QStringList({"AssetTag.zkf", "Product.zkf", "SerialNumber.zkf", "Shipping.zkf", "TwoColumn.zkf"}));
  TNewForm form(ProgramDefaults().Page, false, SamplesDir());
  ASSERT_EQ(form.Samples()->count(), names.size());
  form.Pages()->setCurrentIndex(1);
  // The row is the position in the sorted names, here 4, which relies on the dialog listing the
  // samples in the same order.
  form.Samples()->setCurrentRow(names.indexOf(QStringLiteral("TwoColumn.zkf")));
  form.accept();
  EXPECT_EQ(form.Page().Columns, 2);
  EXPECT_EQ(form.Page().LabelWidth, 320);
  EXPECT_EQ(form.Page().ColumnGap, 20);
}

TEST(ShippedSamples, EachPrintsToAFile) {
  QTemporaryDir dir;
  for (const QString& name : ShippedSamples()) {
    SCOPED_TRACE(name.toStdString());
    const QString out = dir.filePath(name + QStringLiteral(".txt"));
    const auto run = RunCli({QStringLiteral("print"), QDir(SamplesDir()).filePath(name), QStringLiteral("-n"),
                             QStringLiteral("2"), QStringLiteral("--no-save"), QStringLiteral("--port"),
                             QStringLiteral("file:") + out},
                            dir.path());
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    // A rough lower bound that catches an empty or nearly empty job; the content is not examined
    // here.
    EXPECT_GT(test::ReadBytes(out).size(), 100);
  }
}

TEST(ShippedSamples, ProductLabelTakesTheNextProductForEachLabel) {
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("job.txt"));
  const auto run = RunCli({QStringLiteral("print"), QDir(SamplesDir()).filePath(QStringLiteral("Product.zkf")),
                           QStringLiteral("-n"), QStringLiteral("3"), QStringLiteral("--no-save"), QStringLiteral("--port"),
                           QStringLiteral("file:") + out},
                          dir.path());
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  // Each form downloads the barcode of its own product: three different graphics.
  EXPECT_EQ(CodeGraphics(test::ReadBytes(out)).size(), 3);
  const auto info = RunCli({QStringLiteral("info"), QDir(SamplesDir()).filePath(QStringLiteral("Product.zkf"))}, dir.path());
  // Output that is not valid JSON yields an empty object, so the checks below fail rather than
  // crash.
  const QJsonObject source = QJsonDocument::fromJson(info.out).object().value(QStringLiteral("dataSource")).toObject();
  EXPECT_EQ(source.value(QStringLiteral("kind")).toString(), QStringLiteral("sqlite"));
  EXPECT_TRUE(source.value(QStringLiteral("fields")).toVariant().toStringList().contains(QStringLiteral("Qty")));
}

TEST(ShippedSamples, ADatabaseMovedWithItsLabelIsFoundBesideIt) {
  // A label built beside a copy of the database, then moved with it to another folder: the
  // stored path is gone, the database beside the label is taken.
  QTemporaryDir dir;
  const QDir a(dir.filePath(QStringLiteral("a"))), b(dir.filePath(QStringLiteral("b")));
  ASSERT_TRUE(QDir().mkpath(a.path()) && QDir().mkpath(b.path()));
  ASSERT_TRUE(QFile::copy(QDir(SamplesDir()).filePath(QStringLiteral("Products.db")), a.filePath(QStringLiteral("Products.db"))));
  QByteArray description = test::ReadBytes(QStringLiteral(STIKORA_SOURCE_DIR "/tools/samples/Product.json"));
  // The description names the database by a path relative to the source tree; here it has to name
  // the copy lying next to it.
  description.replace("../../share/stikora/Samples/Products.db", "Products.db");
  ASSERT_TRUE(test::WriteBytes(a.filePath(QStringLiteral("Label.json")), description));
  ASSERT_EQ(RunCli({QStringLiteral("build"), a.filePath(QStringLiteral("Label.json")), QStringLiteral("-o"),
                    a.filePath(QStringLiteral("Label.zkf"))},
                   dir.path())
                .code,
            0);
  // Moving rather than copying matters: nothing is left in folder a, so the path stored at build
  // time cannot be what makes the print succeed.
  for (const char* file : {"Label.zkf", "Products.db"})
    ASSERT_TRUE(QFile::rename(a.filePath(QLatin1String(file)), b.filePath(QLatin1String(file))));
  const QString out = dir.filePath(QStringLiteral("job.txt"));
  const auto run = RunCli({QStringLiteral("print"), b.filePath(QStringLiteral("Label.zkf")), QStringLiteral("-n"),
                           QStringLiteral("2"), QStringLiteral("--no-save"), QStringLiteral("--port"), QStringLiteral("file:") + out},
                          dir.path());
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  // Two labels with two different barcodes show that records were really read from the moved
  // database.
  EXPECT_EQ(CodeGraphics(test::ReadBytes(out)).size(), 2);
}

TEST(ShippedSamples, SayWhatTheirDescriptionsSay) {
  QTemporaryDir dir;
  const QDir descriptions(QStringLiteral(STIKORA_SOURCE_DIR "/tools/samples"));
  const QStringList jsons = descriptions.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
  // Catches a sample without a description, which the loop over the descriptions would never
  // visit.
  ASSERT_EQ(jsons.size(), ShippedSamples().size());
  // Compares by what the info command reports, not byte by byte, so differences in the file that
  // info does not show go unnoticed.
  auto describe = [&](const QString& label) {
    QJsonObject o = QJsonDocument::fromJson(RunCli({QStringLiteral("info"), label}, dir.path()).out).object();
    // Where the database lies differs from checkout to checkout.
    o.remove(QStringLiteral("dataSource"));
    return o;
  };
  for (const QString& json : jsons) {
    SCOPED_TRACE(json.toStdString());
    // Pairs the files by base name: Product.json belongs to Product.zkf.
    const QString name = QFileInfo(json).completeBaseName();
    const QString built = dir.filePath(name + QStringLiteral(".zkf"));
    const auto run = RunCli({QStringLiteral("build"), descriptions.filePath(json), QStringLiteral("-o"), built}, dir.path());
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QJsonObject shipped = describe(QDir(SamplesDir()).filePath(name + QStringLiteral(".zkf")));
    // Needed because two failed info calls would both give empty objects, and those compare equal.
    EXPECT_FALSE(shipped.isEmpty());
    EXPECT_EQ(describe(built), shipped) << "run tools/samples/regenerate.sh";
  }
}

}  // namespace
}  // namespace stikora
