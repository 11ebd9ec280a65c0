#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace stikora {

// Error texts as the service's answers show them: a path on the server is cut to the part a
// client can know (a label's or a job file's name), so that an answer never tells where the
// service keeps its files. The full texts stay in the spool and the service's log.
class TPublicErrors {
 public:
  // folders: the service's own folders (labels, spool, configuration, …); paths below them lose
  // the folder.
  explicit TPublicErrors(const QStringList& folders);

  QString Text(const QString& text) const;
  // The same for every "error" and "lastError" text in a JSON answer.
  QJsonValue Json(const QJsonValue& value) const;

 private:
  QStringList folders_;  // longest first, each ending with '/'
};

}  // namespace stikora
