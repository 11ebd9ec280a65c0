#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "service/LabelCatalog.h"

namespace stikora {

enum class TJobState { Queued, Printing, Done, Failed, Cancelled };

QString JobStateName(TJobState state);
std::optional<TJobState> JobStateFromName(const QString& name);
inline bool IsFinished(TJobState s) { return s == TJobState::Done || s == TJobState::Failed || s == TJobState::Cancelled; }

// A print job of the service: what was asked (fixed when it is accepted) and how far it got.
struct TServiceJob {
  static constexpr int kMaxCopies = 9999;

  // Accepted request.
  QString Id;
  qint64 Seq = 0;  // arrival order
  QString Label;
  QList<TServiceRecord> Records;  // empty: the label takes no fields
  int Copies = 1;
  QString Port;     // the port asked for: a name of the port list, a target, or empty for the label's own
  QString PortKey;  // jobs with the same key print one after the other
  QString Target;   // the port target it prints to, set by the job's check; empty: the label's own
  qint64 CreatedMs = 0;

  // Progress.
  TJobState State = TJobState::Queued;
  long long LabelsSent = 0;  // labels confirmed sent, copies included
  int FormsSent = 0;
  QString Error;
  qint64 FinishedMs = 0;
  bool CancelAsked = false;

  // Not kept on disk. Why the job waits (its progress, its counters or its end cannot be written):
  // shown as the state "held" with this reason; it goes on by itself once the write succeeds.
  QString HeldReason;
  // The job has ended as Ending says, but is reported so only once that is on disk.
  std::optional<TJobState> Ending;

  long long LabelsTotal() const { return static_cast<long long>(Records.isEmpty() ? 1 : Records.size()) * Copies; }

  QJsonObject RequestJson() const;
  // The request as the spool keeps it; what a client could post is read as a posted request
  // is. Nullopt with *error.
  static std::optional<TServiceJob> FromRequestJson(const QJsonObject& json, QString* error = nullptr);
  QJsonObject StateJson() const;
  void TakeStateJson(const QJsonObject& json);
  // What GET /jobs/{id} answers.
  QJsonObject StatusJson() const;
};

}  // namespace stikora
