// stikora-cli print-worker: the print service's printer of one port. It stays running between
// jobs, so a job costs no program start; the port state the print path keeps program-wide
// belongs to this one port.
//
// Standard input: one job per line, a JSON array of the arguments of `stikora-cli print`, or the
// line "cancel" (the running job ends after the form it is sending; between jobs it is dropped).
// Standard output: what `print --json` writes for the job, its messages as plain lines, then
// {"jobEnded": exit code as print's}.
#include <poll.h>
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
  // Reads what has come without waiting; true when a cancel is among it. Other lines stay for
  // NextLine, and the end of the input is not a cancel: a service that goes ends its workers.
  bool CancelAsked() {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    while (!ended_ && ::poll(&p, 1, 0) > 0 && Read()) {
    }
    bool cancel = false;
    QList<QByteArray> lines = buffer_.split('\n');
    const QByteArray partial = lines.takeLast();
    QByteArray kept;
    for (const QByteArray& line : lines) {
      if (line.trimmed() == "cancel") cancel = true;
      else kept += line + '\n';
    }
    buffer_ = kept + partial;
    return cancel;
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
    if (line.isEmpty() || line == "cancel") continue;  // a cancel that came after its job ended
    QStringList args{QStringLiteral("stikora-cli"), QStringLiteral("print")};
    for (const QJsonValue& arg : QJsonDocument::fromJson(line).array()) args << arg.toString();
    const TCliOptions opts = ParseCliOptions(args);
    if (opts.action != TCliOptions::Action::Print) {
      CliSay(opts.error.isEmpty() ? QStringLiteral("not a print job") : opts.error);
      JobEnded(2);
      continue;
    }
    JobEnded(print(opts, [&input] { return !input.CancelAsked(); }));
  }
  return 0;
}

}  // namespace stikora
