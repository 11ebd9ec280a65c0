/*
 * Answers the service's HTTP requests from the label catalog, the port policy and the job runner.
 * Handle wraps the reply in a filter for JSON texts and lets Route check the token and pick a
 * handler. A handler either returns its response, which is sent at once, or returns status 0 and
 * calls the reply itself when a disk write has ended. A print request is checked, stored and only
 * then given to the runner. Start has to succeed before requests are handled, since it loads the
 * ports, opens the spool and takes up earlier jobs.
 */
#include "service/PrintService.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include "base/Paths.h"
#include "service/PrintRequest.h"
#include "service/RecordsCsv.h"

namespace stikora {
namespace {

THttpResponse Json(int status, const QJsonValue& value) {
  THttpResponse response;
  response.Status = status;
  // Arrays and objects are the two shapes served; any other value would come out as an empty
  // object.
  response.Body = value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                  : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
  return response;
}

// The answer of a request that is answered later.
THttpResponse Later() {
  THttpResponse response;
  // Status 0 is the mark Handle looks for, and it is never sent.
  response.Status = 0;
  return response;
}

// The sequence 42 with the random number 0xbeef gives "0000000042-0000beef". The leading zeros
// make names sort in arrival order, and the id is also the base name of the job's spool files.
QString NewJobId(qint64 seq) {
  // Arrival order reads from the id; the random part keeps ids of other runs apart.
  return QStringLiteral("%1-%2").arg(seq, 10, 10, QLatin1Char('0')).arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                        QLatin1Char('0'));
}

}  // namespace

bool TokenMatches(const QByteArray& presented, const QByteArray& expected) {
  // Without this, an empty token would match an empty expectation.
  if (expected.isEmpty()) return false;
  // Every byte is looked at whatever matches, so the time tells nothing of where they differ.
  unsigned char diff = presented.size() == expected.size() ? 0 : 1;
  const qsizetype n = std::min(presented.size(), expected.size());
  // Differences are only ever added to diff, so neither a wrong length nor a wrong byte can be
  // undone by later bytes that match.
  for (qsizetype i = 0; i < n; ++i) diff |= static_cast<unsigned char>(presented[i] ^ expected[i]);
  return diff == 0;
}

// The runner keeps references to spool_ and committer_, so both must live as long as it does. The
// port list is still empty at this point; Start loads it.
TPrintService::TPrintService(const TServiceOptions& options, QObject* parent)
    : QObject(parent),
      options_(options),
      catalog_(options.LabelsFolder),
      check_(catalog_, ports_),
      spool_(options.SpoolFolder),
      runner_(spool_, committer_, {options.Program, options.LabelsFolder, options.KeepFinishedMs}, this),
      publicErrors_({options.LabelsFolder, options.SpoolFolder, Paths::ConfigDir(), Paths::DataDir()}) {}

bool TPrintService::Start(QString* error) {
  ports_.AnyPort = options_.AnyPort;
  ports_.FilePorts = options_.AllowFilePorts;
  if (!ports_.Load(options_.PortsFile, options_.PortsFileGiven, error)) return false;
  if (!spool_.Open(error)) return false;
  // This comes last because each unfinished job is checked again, which needs the port list
  // loaded, and its files are read from the spool folder.
  runner_.Resume([this](TServiceJob& job) { return check_.Check(job).Why; });
  return true;
}

bool TPrintService::Authorized(const THttpRequest& request) const {
  // With no token set, every request is let in.
  if (options_.Token.isEmpty()) return true;
  // The scheme is a token, matched without regard to case; the credentials follow a space.
  const QByteArray header = request.Header("authorization").trimmed();
  // "bearer  abc" splits at the first space into the scheme "bearer" and, once trimmed, the token
  // "abc". A header without a space has no credentials and is refused.
  const qsizetype space = header.indexOf(' ');
  if (space < 0 || header.left(space).toLower() != "bearer") return false;
  return TokenMatches(header.mid(space + 1).trimmed(), options_.Token);
}

void TPrintService::Handle(const THttpRequest& request, const THttpReply& reply) {
  // Every answer, at once or later, shows its error texts without the server's paths.
  const THttpReply answer = [this, reply](THttpResponse response) {
    // A PNG preview passes through untouched. JSON is parsed again and filtered here, in one
    // place, so that no handler has to do it.
    if (response.ContentType == "application/json") {
      const QJsonDocument json = QJsonDocument::fromJson(response.Body);
      const QJsonValue shown = publicErrors_.Json(json.isArray() ? QJsonValue(json.array()) : QJsonValue(json.object()));
      response.Body = shown.isArray() ? QJsonDocument(shown.toArray()).toJson(QJsonDocument::Compact)
                                      : QJsonDocument(shown.toObject()).toJson(QJsonDocument::Compact);
    }
    reply(std::move(response));
  };
  // Route is given the wrapped answer and not the bare reply, so answers sent later are filtered
  // as well.
  THttpResponse response = Route(request, answer);
  // After status 0 the handler holds the answer and calls it itself; sending here too would reply
  // twice.
  if (response.Status != 0) answer(std::move(response));
}

THttpResponse TPrintService::Route(const THttpRequest& request, const THttpReply& reply) {
  if (!Authorized(request)) {
    THttpResponse response = JsonError(401, QStringLiteral("a valid token is needed (Authorization: Bearer TOKEN)"));
    // HTTP asks for this header with a 401, to tell the client which scheme to use.
    response.Headers.emplaceBack("WWW-Authenticate", "Bearer");
    return response;
  }
  const QStringList& parts = request.Segments;
  const QByteArray& method = request.Method;
  const auto methodNotAllowed = [] { return JsonError(405, QStringLiteral("method not allowed here")); };
  // value(0) gives empty text when the path has no segments, so "/" falls through to the 404 at
  // the end. So does a labels path that matches none of the shapes below, while a known path with
  // the wrong method gets a 405.
  if (parts.value(0) == QLatin1String("labels")) {
    if (parts.size() == 1) return method == "GET" ? GetLabels() : methodNotAllowed();
    if (parts.size() == 2) return method == "GET" ? GetLabel(parts[1]) : methodNotAllowed();
    if (parts.size() == 3 && parts[2] == QLatin1String("preview"))
      return method == "POST" ? PostPreview(parts[1], request) : methodNotAllowed();
    if (parts.size() == 3 && parts[2] == QLatin1String("print"))
      return method == "POST" ? PostPrint(parts[1], request, reply) : methodNotAllowed();
  } else if (parts.value(0) == QLatin1String("jobs") && parts.size() == 2) {
    if (method == "GET") return GetJob(parts[1]);
    if (method == "DELETE") return DeleteJob(parts[1], reply);
    return methodNotAllowed();
  } else if (parts.value(0) == QLatin1String("printers") && parts.size() == 1) {
    return method == "GET" ? GetPrinters() : methodNotAllowed();
  }
  return JsonError(404, QStringLiteral("no such resource: %1").arg(request.Path));
}

THttpResponse TPrintService::GetLabels() const { return Json(200, catalog_.List()); }

THttpResponse TPrintService::GetLabel(const QString& name) const {
  // Asking for the path first keeps an unknown label (404) apart from one that is there but fails
  // to load (500).
  if (!catalog_.PathOf(name)) return JsonError(404, QStringLiteral("no label %1").arg(name));
  QString error;
  const std::optional<QJsonObject> json = catalog_.Describe(name, &error);
  return json ? Json(200, *json) : JsonError(500, error);
}

THttpResponse TPrintService::PostPreview(const QString& name, const THttpRequest& request) const {
  if (!catalog_.PathOf(name)) return JsonError(404, QStringLiteral("no label %1").arg(name));
  QString error;
  const std::optional<QJsonObject> body = RequestObject(request.Body, &error);
  if (!body) return JsonError(400, error);
  TServiceRecord record;
  // Without a record the label is drawn with no posted values and nothing is checked. A record
  // that is given, even an empty one, must fit the label's fields.
  if (body->contains(QStringLiteral("record"))) {
    const std::optional<TServiceRecord> r = RecordOf(body->value(QStringLiteral("record")), 0, &error);
    if (!r) return JsonError(400, error);
    record = *r;
    if (const QString why = catalog_.CheckRecords(name, {record}); !why.isEmpty()) return JsonError(400, why);
  }
  std::optional<int> zoom;
  if (request.Query.contains(QStringLiteral("zoom"))) {
    bool ok = false;
    const int z = request.Query.value(QStringLiteral("zoom")).toInt(&ok);
    // Both ends are allowed, and text that is no number fails through ok. Without a zoom the
    // printer's picture is made.
    if (!ok || z < 50 || z > 600) return JsonError(400, QStringLiteral("zoom must be 50 to 600"));
    zoom = z;
  }
  const std::optional<QByteArray> png = catalog_.Preview(name, record, zoom, &error);
  if (!png) return JsonError(400, error);
  THttpResponse response;
  response.ContentType = "image/png";
  response.Body = *png;
  return response;
}

THttpResponse TPrintService::PostPrint(const QString& name, const THttpRequest& request, const THttpReply& reply) {
  if (!catalog_.PathOf(name)) return JsonError(404, QStringLiteral("no label %1").arg(name));
  QString error;
  const std::optional<QJsonObject> body = RequestObject(request.Body, &error);
  if (!body) return JsonError(400, error);
  TServiceJob job;
  job.Label = name;
  if (!TakePrintRequest(*body, job, &error)) return JsonError(400, error);
  // Checked before a sequence number is drawn, so a refused request uses none up and writes
  // nothing.
  if (const TJobVerdict verdict = check_.Check(job); !verdict.Ok()) return JsonError(verdict.Status, verdict.Why);

  job.Seq = runner_.NextSeq();
  job.Id = NewJobId(job.Seq);
  job.CreatedMs = QDateTime::currentMSecsSinceEpoch();
  // Accepted only once wholly on disk (the request and the records its print reads), so that
  // it needs nothing more written to start; jobs posted meanwhile are synced together with it.
  QList<std::pair<QString, QByteArray>> files;
  // An empty first record means there are no values to write, so the job gets no records file.
  if (!job.Records.isEmpty() && !job.Records.front().isEmpty())
    files.append({spool_.WorkFile(job.Id, QStringLiteral(".csv")), RecordsCsvBytes(job.Records)});
  files.append({spool_.RequestFile(job), TJobSpool::RequestBytes(job)});
  // The job moves into the callback, which is mutable so that it can move the job on to the
  // runner.
  committer_.WriteTogether(files, [this, job = std::move(job), reply](bool ok, const QString& why) mutable {
    // A job that could not be stored is never submitted, so nothing of it prints and the client
    // may post it again.
    if (!ok) return reply(JsonError(503, QStringLiteral("the job could not be kept: %1").arg(why)));
    // Taken before the job is moved away on the next line; the Location header below also gets its
    // id from this copy.
    const QJsonObject answer = job.StatusJson();
    runner_.Submit(std::move(job));
    THttpResponse response = Json(202, answer);
    response.Headers.emplaceBack("Location", "/jobs/" + answer.value(QStringLiteral("id")).toString().toUtf8());
    reply(std::move(response));
  });
  return Later();
}

THttpResponse TPrintService::GetJob(const QString& id) const {
  const TServiceJob* job = runner_.Find(id);
  // Finished jobs are found here until the runner's Expire drops them; after that their id gives a
  // 404.
  return job ? Json(200, job->StatusJson()) : JsonError(404, QStringLiteral("no job %1").arg(id));
}

THttpResponse TPrintService::DeleteJob(const QString& id, const THttpReply& reply) {
  const TServiceJob* job = runner_.Find(id);
  if (!job) return JsonError(404, QStringLiteral("no job %1").arg(id));
  // Answered once the cancel is on disk, with the job as it then stands.
  const QJsonObject now = job->StatusJson();
  const bool cancelled = runner_.Cancel(id, [this, id, now, reply](bool ok, const QString& why) {
    // Until the cancel is on disk the job shows held; it is kept as soon as the disk takes it.
    if (!ok) return reply(JsonError(503, QStringLiteral("the cancel could not be kept yet: %1").arg(why)));
    const TServiceJob* later = runner_.Find(id);
    reply(Json(200, later ? later->StatusJson() : now));
  });
  // Unknown ids were answered above, so a refusal here means that the job has finished.
  if (!cancelled) return JsonError(409, QStringLiteral("job %1 has already ended").arg(id));
  return Later();
}

// The list is an array, so with no port in use the body is "[]".
THttpResponse TPrintService::GetPrinters() const { return Json(200, runner_.Printers()); }

}  // namespace stikora
