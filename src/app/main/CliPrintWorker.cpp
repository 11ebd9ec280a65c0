// stikora-cli print-worker: the print service's printer of one port. It stays running between
// jobs, so a job costs no program start; the port state the print path keeps program-wide
// belongs to this one port.
//
// Standard input: one job per line, a JSON array of the arguments of `stikora-cli print`; during
// a job, after each form it reports, the line "go" (the form is recorded: send the next) or
// "cancel" (the job ends there). Between jobs those lines are dropped.
// Standard output: what `print --json` writes for the job, its messages as plain lines, then
// {"jobEnded": exit code as print's}.
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <cstdio>

#include "app/main/CliPrintCommand.h"
#include "app/main/CliPrintSupport.h"

namespace stikora {
namespace {

// Lines of standard input, read without stdio's buffer so that a look during a job never
// blocks and never swallows what follows.
class TJobInput {
 public:
  // The next line; false at the end of the input.
  bool NextLine(QByteArray& line) {
    for (;;) {
      if (TakeLine(line)) return true;
      if (ended_ || !Read()) return false;
    }
  }
  // After a form: waits for the service's word. True for "go"; false for "cancel" or when the
  // input ends (the service has gone).
  bool NextFormAllowed() {
    QByteArray line;
    while (NextLine(line)) {
      if (line == "go") return true;
      if (line == "cancel") return false;
    }
    return false;
  }

 private:
  bool TakeLine(QByteArray& line) {
    const qsizetype end = buffer_.indexOf('\n');
    if (end < 0) return false;
    line = buffer_.left(end).trimmed();
    buffer_.remove(0, end + 1);
    return true;
  }
  bool Read() {
    char chunk[4096];
    for (;;) {
      const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
      if (n > 0) return buffer_.append(chunk, n), true;
      if (n < 0 && errno == EINTR) continue;
      ended_ = true;
      return false;
    }
  }

  QByteArray buffer_;
  bool ended_ = false;
};

void JobEnded(int code) {
  const QByteArray line = QJsonDocument(QJsonObject{{QStringLiteral("jobEnded"), code}}).toJson(QJsonDocument::Compact);
  std::fprintf(stdout, "%s\n", line.constData());
  std::fflush(stdout);
}

}  // namespace

int RunPrintWorker(const TPrintRunner& print) {
  TJobInput input;
  QByteArray line;
  while (input.NextLine(line)) {
    if (line.isEmpty() || line == "cancel" || line == "go") continue;  // words that came after their job ended
    QStringList args{QStringLiteral("stikora-cli"), QStringLiteral("print")};
    for (const QJsonValue& arg : QJsonDocument::fromJson(line).array()) args << arg.toString();
    const TCliOptions opts = ParseCliOptions(args);
    if (opts.action != TCliOptions::Action::Print) {
      CliSay(opts.error.isEmpty() ? QStringLiteral("not a print job") : opts.error);
      JobEnded(2);
      continue;
    }
    JobEnded(print(opts, [&input] { return input.NextFormAllowed(); }));
  }
  return 0;
}

}  // namespace stikora
