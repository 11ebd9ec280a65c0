/*
 * Converts a print job to and from JSON in two halves: the request, and the progress that changes
 * while it prints. A job is rebuilt by reading the request first, which leaves the progress at its
 * defaults, and then laying the state over it. A third, write-only form is the status shown to
 * clients.
 */
#include "service/ServiceJob.h"

#include <QJsonArray>
#include <array>

#include "service/PrintRequest.h"

namespace stikora {
namespace {

// Read in both directions, so changing a name here makes states saved under the old one unknown,
// and TakeStateJson then takes them as queued.
constexpr std::array<std::pair<TJobState, const char*>, 5> kStateNames{{
    {TJobState::Queued, "queued"},
    {TJobState::Printing, "printing"},
    {TJobState::Done, "done"},
    {TJobState::Failed, "failed"},
    {TJobState::Cancelled, "cancelled"},
}};

}  // namespace

QString JobStateName(TJobState state) {
  for (const auto& [s, name] : kStateNames)
    if (s == state) return QString::fromLatin1(name);
  return QString();
}

std::optional<TJobState> JobStateFromName(const QString& name) {
  for (const auto& [s, text] : kStateNames)
    if (name == QLatin1String(text)) return s;
  return std::nullopt;
}

QJsonObject TServiceJob::RequestJson() const {
  QJsonArray records;
  for (const TServiceRecord& record : Records) {
    QJsonObject object;
    for (auto it = record.cbegin(); it != record.cend(); ++it) object.insert(it.key(), it.value());
    records.append(object);
  }
  // Target is left out, so a job read back has it empty until it is set again.
  return {{QStringLiteral("id"), Id},
          {QStringLiteral("seq"), Seq},
          {QStringLiteral("label"), Label},
          {QStringLiteral("records"), records},
          {QStringLiteral("copies"), Copies},
          {QStringLiteral("port"), Port},
          {QStringLiteral("portKey"), PortKey},
          {QStringLiteral("created"), CreatedMs}};
}

std::optional<TServiceJob> TServiceJob::FromRequestJson(const QJsonObject& json, QString* error) {
  TServiceJob job;
  job.Id = json.value(QStringLiteral("id")).toString();
  job.Seq = json.value(QStringLiteral("seq")).toInteger();
  job.Label = json.value(QStringLiteral("label")).toString();
  job.PortKey = json.value(QStringLiteral("portKey")).toString();
  job.CreatedMs = json.value(QStringLiteral("created")).toInteger();
  QString why;
  QJsonObject request;
  // Only keys that are present are copied, so TakePrintRequest can tell a missing key from a given
  // one.
  for (const char* key : {"records", "copies", "port"})
    if (json.contains(QLatin1String(key))) request.insert(QLatin1String(key), json.value(QLatin1String(key)));
  if (!TakePrintRequest(request, job, &why)) {
    if (error) *error = why;
    return std::nullopt;
  }
  // These two are not passed to TakePrintRequest, so they are checked here; a missing seq or
  // created just becomes 0.
  if (job.Id.isEmpty() || job.Label.isEmpty()) {
    if (error) *error = QStringLiteral("no id or no label");
    return std::nullopt;
  }
  return job;
}

QJsonObject TServiceJob::StateJson() const {
  return {{QStringLiteral("state"), JobStateName(State)},
          {QStringLiteral("labelsSent"), static_cast<double>(LabelsSent)},
          {QStringLiteral("formsSent"), FormsSent},
          {QStringLiteral("error"), Error},
          {QStringLiteral("finished"), FinishedMs},
          {QStringLiteral("cancelAsked"), CancelAsked}};
}

void TServiceJob::TakeStateJson(const QJsonObject& json) {
  // A missing or unknown state counts as queued, while the counters below are still taken as
  // saved.
  State = JobStateFromName(json.value(QStringLiteral("state")).toString()).value_or(TJobState::Queued);
  LabelsSent = json.value(QStringLiteral("labelsSent")).toInteger();
  FormsSent = json.value(QStringLiteral("formsSent")).toInt();
  Error = json.value(QStringLiteral("error")).toString();
  FinishedMs = json.value(QStringLiteral("finished")).toInteger();
  CancelAsked = json.value(QStringLiteral("cancelAsked")).toBool();
}

QJsonObject TServiceJob::StatusJson() const {
  // "held" exists only in this answer: a printing job with a HeldReason shows "held" here, yet
  // StateJson still saves "printing". For labelsTotal, 3 records at 2 copies give 6, and no
  // records at 2 copies give 2.
  QJsonObject status{{QStringLiteral("id"), Id},
                     {QStringLiteral("label"), Label},
                     {QStringLiteral("state"), HeldReason.isEmpty() ? JobStateName(State) : QStringLiteral("held")},
                     {QStringLiteral("labelsSent"), static_cast<double>(LabelsSent)},
                     {QStringLiteral("labelsTotal"), static_cast<double>(LabelsTotal())},
                     {QStringLiteral("port"), Port.isEmpty() ? QStringLiteral("label") : Port}};
  if (!Error.isEmpty()) status.insert(QStringLiteral("error"), Error);
  if (!HeldReason.isEmpty()) status.insert(QStringLiteral("reason"), HeldReason);
  return status;
}

}  // namespace stikora
