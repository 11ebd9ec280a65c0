#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "service/HttpMessage.h"
#include "service/HttpServer.h"
#include "service/JobCheck.h"
#include "service/JobRunner.h"
#include "service/JobSpool.h"
#include "service/LabelCatalog.h"
#include "service/PortPolicy.h"
#include "service/PublicErrors.h"
#include "service/SpoolCommitter.h"

namespace stikora {

// What `stikora-cli serve` was told.
struct TServiceOptions {
  QString ListenAddress = QStringLiteral("127.0.0.1");
  quint16 ListenPort = 8631;
  QString LabelsFolder;
  QString SpoolFolder;
  QByteArray Token;           // empty: no token asked (loopback only)
  bool AllowFilePorts = false;
  bool AnyPort = false;       // requests may name any port target, not only the port list's names
  QString PortsFile;          // the port list
  bool PortsFileGiven = false;  // named on the command line: it must exist
  THttpLimits Http;           // body size, time-outs and connections
  qint64 KeepFinishedMs = 24LL * 3600 * 1000;
  QString Program;            // the stikora-cli that prints the jobs
};

// The print service's requests: labels, previews, print jobs and printers, as JSON over HTTP.
class TPrintService : public QObject {
 public:
  TPrintService(const TServiceOptions& options, QObject* parent = nullptr);

  // Opens the spool and takes up its jobs; false with *error.
  bool Start(QString* error);
  // Answers a request; a print job and a cancel once they are on disk.
  void Handle(const THttpRequest& request, const THttpReply& reply);

 private:
  THttpResponse GetLabels() const;
  THttpResponse GetLabel(const QString& name) const;
  THttpResponse PostPreview(const QString& name, const THttpRequest& request) const;
  THttpResponse Route(const THttpRequest& request, const THttpReply& reply);
  // Empty when the answer comes later, through reply.
  THttpResponse PostPrint(const QString& name, const THttpRequest& request, const THttpReply& reply);
  THttpResponse GetJob(const QString& id) const;
  THttpResponse DeleteJob(const QString& id, const THttpReply& reply);
  THttpResponse GetPrinters() const;
  bool Authorized(const THttpRequest& request) const;

  TServiceOptions options_;
  TLabelCatalog catalog_;
  TPortPolicy ports_;
  TJobCheck check_;
  TJobSpool spool_;
  TSpoolCommitter committer_;  // before the runner, which hands it its writes
  TJobRunner runner_;
  TPublicErrors publicErrors_;
};

// Constant-time comparison of a presented token with the expected one.
bool TokenMatches(const QByteArray& presented, const QByteArray& expected);

}  // namespace stikora
