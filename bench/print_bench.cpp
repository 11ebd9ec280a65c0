// A whole per-label job: 10,000 labels with a counter text, a database-bound Code 128 and a
// fixed logo, written to a command file. Reports labels per second, bytes per label and the
// process's peak memory (which must not grow with the number of labels).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "support/GuiBenchMain.h"
#include "support/JobLabel.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "base/LegacyCodePage.h"
#include "document/LabelDocument.h"
#include "document/PrinterSettingRecord.h"
#include "printing/CommandPort.h"
#include "printing/ports/PortIO.h"
#include "printing/PrintContext.h"
#include "printing/PrintJob.h"
#include "printing/SqlJobRecords.h"

namespace {

using namespace stikora;

constexpr int kRows = 10000;

double PeakMemoryMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

void BM_PerLabelJobToFile(benchmark::State& state) {
  const int labels = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const QString connection = QStringLiteral("print-bench");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(dir.filePath(QStringLiteral("codes.db")));
    db.open();
    QSqlQuery make(db);
    make.exec(QStringLiteral("CREATE TABLE codes (code TEXT)"));
    db.transaction();
    make.prepare(QStringLiteral("INSERT INTO codes VALUES (?)"));
    for (int i = 0; i < kRows; ++i) {
      make.addBindValue(bench::JobCode(i));
      make.exec();
    }
    db.commit();
  }
  const std::unique_ptr<TLabelDocument> doc = bench::JobLabel();
  const QString out = dir.filePath(QStringLiteral("job.txt"));
  TPrintToFile file;
  file.Enabled = file.SaveBoxChecked = true;
  file.FileName = out;
  PortIO().SetPrintToFile(file);
  TPrinterSetting current;
  TPortIOCommandPort port(PortIO());
  TPrintContext ctx;
  ctx.SetPort(port);
  ctx.SetCurrentSetting(current);
  qint64 bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(out);
    QSqlQuery query(QSqlDatabase::database(connection));
    query.exec(QStringLiteral("SELECT code FROM codes ORDER BY rowid"));
    TSqlJobRecords records(std::move(query));
    state.ResumeTiming();
    TPrintJobEnv env{ctx, nullptr, &records, nullptr, {}};
    TPrintJobParams params;
    params.N = labels;
    if (PrintJob(*doc, params, env) != TPrintOutcome::Printed) state.SkipWithError("the job failed");
    bytes = QFileInfo(out).size();
  }
  PortIO().SetPrintToFile(TPrintToFile());
  QSqlDatabase::removeDatabase(connection);
  state.SetItemsProcessed(state.iterations() * labels);
  state.counters["labels/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * labels, benchmark::Counter::kIsRate);
  state.counters["bytes/label"] = static_cast<double>(bytes) / labels;
  state.counters["peak_MB"] = PeakMemoryMb();
}
// Peak memory after 1,000 labels and after 10,000 in the same process: flat when equal.
BENCHMARK(BM_PerLabelJobToFile)->Arg(1000)->Arg(kRows)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  SetLegacyCodePage(QStringLiteral("CP1252"));
  return stikora::bench::RunWithGui(argc, argv);
}
