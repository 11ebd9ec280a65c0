// stikora-cli print --data end to end: the print benchmark's label merged with a CSV file of
// 1,000 and of 10,000 rows into a command file, one label per row, by the command-line program
// itself. Reports labels per second of wall time, from the start of the process to its end
// (reading the label and the file, printing; --no-save leaves out the counters' write-back), and
// of the process's own CPU time, and the process's peak memory, which must not grow with the
// number of rows.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <vector>

#include "support/GuiBenchMain.h"
#include "support/JobLabel.h"

#include "labelfile/LabelFile.h"

extern char** environ;

namespace {

using namespace stikora;

struct TChildRun {
  bool ok = false;
  double seconds = 0;     // wall time
  double cpuSeconds = 0;  // user and system time of the child
  double peakMb = 0;
};

// Runs the program and waits for it, with its own resource use (not the sum over all children).
TChildRun Run(const QStringList& args) {
  std::vector<QByteArray> bytes;
  for (const QString& a : args) bytes.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& b : bytes) argv.push_back(b.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  TChildRun run;
  QElapsedTimer clock;
  clock.start();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
      run.seconds = clock.nsecsElapsed() / 1e9;
      run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      run.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
      run.peakMb = usage.ru_maxrss / 1024.0;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

void BM_CliMergeCsvToFile(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const QString label = dir.filePath(QStringLiteral("job.zkf"));
  const QString csv = dir.filePath(QStringLiteral("rows.csv"));
  const QString out = dir.filePath(QStringLiteral("job.txt"));
  if (!SaveToFile(*bench::JobLabel(), label)) {
    state.SkipWithError("the label could not be written");
    return;
  }
  {
    QFile f(csv);
    f.open(QIODevice::WriteOnly);
    f.write("code\n");
    for (int i = 0; i < rows; ++i) f.write((bench::JobCode(i) + u'\n').toLatin1());
  }
  qputenv("STIKORA_CONFIG_DIR", dir.path().toLocal8Bit());
  TChildRun last;
  double cpu = 0;
  for (auto _ : state) {
    QFile::remove(out);
    last = Run({QStringLiteral(STIKORA_CLI_PATH), QStringLiteral("print"), label, QStringLiteral("--data"), csv,
                QStringLiteral("-n"), QString::number(rows), QStringLiteral("--port"), QStringLiteral("file:") + out,
                QStringLiteral("--no-save")});
    if (!last.ok) {
      state.SkipWithError("stikora-cli print failed");
      return;
    }
    state.SetIterationTime(last.seconds);
    cpu += last.cpuSeconds;
  }
  const double labels = static_cast<double>(state.iterations()) * rows;
  state.SetItemsProcessed(static_cast<int64_t>(labels));
  state.counters["labels/s"] = benchmark::Counter(labels, benchmark::Counter::kIsRate);
  state.counters["labels/cpu_s"] = labels / cpu;
  state.counters["bytes/label"] = static_cast<double>(QFileInfo(out).size()) / rows;
  state.counters["peak_MB"] = last.peakMb;
}
// Each size in a fresh process of its own: its peak memory is its own.
BENCHMARK(BM_CliMergeCsvToFile)->Arg(1000)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return stikora::bench::RunWithGui(argc, argv); }
