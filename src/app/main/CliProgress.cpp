// Progress lines of stikora-cli print and send: readable on stderr, or JSON on stdout.
#include <QJsonDocument>
#include <QJsonObject>

#include "app/main/CliPrintSupport.h"
#include "printing/PrintJob.h"

namespace stikora {
namespace {

// Compact JSON contains no line breaks, so each object takes exactly one line and a reader can
// split the output at newlines.
void JsonLine(const QJsonObject& object) {
  const QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact);
  std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
  std::fputc('\n', stdout);
  // A watching program sees each form as it goes, not when the buffer fills.
  std::fflush(stdout);
}

}  // namespace

// With --json nothing goes to stderr here, and without it nothing goes to stdout.
void TCliProgress::PrintForm(const TPrintProgress& p, long long bytes) const {
  if (json_) {
    // The 64-bit counts become doubles, the number type of JSON; whole numbers stay exact up to
    // 2^53.
    QJsonObject line{{QStringLiteral("form"), p.Forms},
                     {QStringLiteral("labels"), static_cast<double>(p.Labels)},
                     {QStringLiteral("bytes"), static_cast<double>(bytes)}};
    // A Total of 0 means the end is not known, so both keys are left out rather than showing a
    // false goal. The plain text below makes the same choice: "sent 3 of 10" or just "sent 3".
    if (p.Total > 0) {
      line.insert(QStringLiteral("done"), p.Done);
      line.insert(QStringLiteral("total"), p.Total);
    }
    if (p.Record > 0) line.insert(QStringLiteral("record"), p.Record);
    JsonLine(line);
    return;
  }
  if (p.Total > 0)
    CliSay(QStringLiteral("sent %1 of %2").arg(p.Done).arg(p.Total));
  else
    CliSay(QStringLiteral("sent %1").arg(p.Done));
}

void TCliProgress::SendForm(int form, int forms, long long bytes, long long total) const {
  if (json_) {
    JsonLine({{QStringLiteral("form"), form},
              {QStringLiteral("forms"), forms},
              {QStringLiteral("bytes"), static_cast<double>(bytes)},
              {QStringLiteral("totalBytes"), static_cast<double>(total)}});
    return;
  }
  CliSay(QStringLiteral("sent form %1 of %2 (%3 of %4 bytes)").arg(form).arg(forms).arg(bytes).arg(total));
}

// Writes nothing without --json, as the callers tell the outcome on stderr themselves. Here "done"
// is true, while in the lines of PrintForm it is a number, so a reader has to look at its type to
// recognise the last line.
void TCliProgress::Finish(const QString& outcome, bool ok, long long labels, long long bytes, const TCounterSave* counters,
                          const std::vector<TCounterVar>* values) const {
  if (!json_) return;
  QJsonObject line{{QStringLiteral("done"), true},
                   {QStringLiteral("ok"), ok},
                   {QStringLiteral("outcome"), outcome},
                   {QStringLiteral("bytes"), static_cast<double>(bytes)}};
  // RunSend passes -1, which leaves the key out; a print that sent no label still reports 0.
  if (labels >= 0) line.insert(QStringLiteral("labels"), static_cast<double>(labels));
  // Counters that did not move are not reported, so a missing "counters" key means no change.
  if (counters && counters->Changed && values) {
    QJsonObject current;
    for (const TCounterVar& c : *values) current.insert(c.Name, c.CurrentValue);
    line.insert(QStringLiteral("counters"), current);
    line.insert(QStringLiteral("countersSaved"), counters->Saved);
  }
  JsonLine(line);
}

}  // namespace stikora
