#include "printing/ports/CupsPort.h"

#include <cups/cups.h>

#include <QStringList>

namespace stikora {
namespace {

QString CupsError() { return QString::fromUtf8(cupsLastErrorString()); }

// The attributes of a job (jobId > 0) or of a queue, as the spooler answers; null when it
// does not know them (cupsLastErrorString says why).
ipp_t* Attributes(const QByteArray& queue, int jobId) {
  ipp_t* request = ippNewRequest(jobId > 0 ? IPP_OP_GET_JOB_ATTRIBUTES : IPP_OP_GET_PRINTER_ATTRIBUTES);
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s", queue.constData());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  if (jobId > 0) ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  if (response && ippGetStatusCode(response) > IPP_STATUS_OK_EVENTS_COMPLETE) {
    ippDelete(response);
    return nullptr;
  }
  return response;
}

// The spooler's reason: its message when it gave one, else its reason keywords.
QString Reason(ipp_t* attributes, const char* message, const char* reasons) {
  if (ipp_attribute_t* a = ippFindAttribute(attributes, message, IPP_TAG_TEXT))
    if (const char* text = ippGetString(a, 0, nullptr); text && *text) return QString::fromUtf8(text);
  QStringList words;
  if (ipp_attribute_t* a = ippFindAttribute(attributes, reasons, IPP_TAG_KEYWORD))
    for (int i = 0; i < ippGetCount(a); ++i) words << QString::fromUtf8(ippGetString(a, i, nullptr));
  return words.join(QStringLiteral(", "));
}

// Why a document the spooler took will not be printed: the job was dropped, or the queue is
// stopped (the job is then withdrawn) or gone. Empty when it is on its way to the printer.
QString WhyNotPrinted(const QString& queue, int jobId) {
  const QByteArray name = queue.toUtf8();
  if (ipp_t* job = Attributes(name, jobId)) {
    const int state = ippGetInteger(ippFindAttribute(job, "job-state", IPP_TAG_ENUM), 0);
    const QString why = Reason(job, "job-state-message", "job-state-reasons");
    ippDelete(job);
    if (state == IPP_JSTATE_CANCELED || state == IPP_JSTATE_ABORTED)
      return QStringLiteral("the spooler dropped the job on \"%1\": %2").arg(queue, why);
  } else {
    return QStringLiteral("the spooler lost the job on \"%1\": %2").arg(queue, CupsError());
  }
  ipp_t* printer = Attributes(name, 0);
  if (!printer) return QStringLiteral("printer queue \"%1\" is gone: %2").arg(queue, CupsError());
  const int state = ippGetInteger(ippFindAttribute(printer, "printer-state", IPP_TAG_ENUM), 0);
  const QString why = Reason(printer, "printer-state-message", "printer-state-reasons");
  ippDelete(printer);
  if (state == IPP_PSTATE_STOPPED) {
    // Withdrawn, so that nothing of the job prints later on its own: the job failed as a whole.
    cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), jobId, 0);
    return QStringLiteral("printer queue \"%1\" is stopped (%2); the job was withdrawn").arg(queue, why);
  }
  return {};
}

}  // namespace

TCupsPortBackend::TCupsPortBackend(QString queue) : queue_(std::move(queue)) {}

TCupsPortBackend::~TCupsPortBackend() { Close(); }

bool TCupsPortBackend::Open() {
  Close();
  if (queue_.isEmpty()) return Fail(QStringLiteral("no printer queue is named"));
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue_.toUtf8().constData(), nullptr);
  if (!dest) return Fail(QStringLiteral("printer queue \"%1\" not found: %2").arg(queue_, CupsError()));
  cupsFreeDests(1, dest);
  open_ = true;
  return true;
}

void TCupsPortBackend::Close() {
  if (DocumentOpen()) EndDocument();
  open_ = false;
}

bool TCupsPortBackend::StartDocument(const QString& title) {
  if (!open_) return Fail(QStringLiteral("the printer queue is not open"));
  if (DocumentOpen()) EndDocument();
  const QByteArray queue = queue_.toUtf8();
  const QByteArray name = title.toUtf8();
  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), name.constData(), 0, nullptr);
  if (job <= 0) return Fail(QStringLiteral("cannot create a job on \"%1\": %2").arg(queue_, CupsError()));
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, name.constData(), CUPS_FORMAT_RAW, 1) !=
      HTTP_STATUS_CONTINUE) {
    const QString why = CupsError();
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
    return Fail(QStringLiteral("cannot start a document on \"%1\": %2").arg(queue_, why));
  }
  jobId_ = job;
  return true;
}

bool TCupsPortBackend::EndDocument() {
  if (!DocumentOpen()) return Fail(QStringLiteral("no document is open"));
  const int job = jobId_;
  jobId_ = 0;
  if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue_.toUtf8().constData()) != IPP_STATUS_OK)
    return Fail(QStringLiteral("the spooler did not take the document on \"%1\": %2").arg(queue_, CupsError()));
  // A queue stopped or deleted while the job was written still takes the document.
  if (const QString why = WhyNotPrinted(queue_, job); !why.isEmpty()) return Fail(why);
  return true;
}

bool TCupsPortBackend::Write(QByteArrayView bytes) {
  if (!DocumentOpen()) return Fail(QStringLiteral("no document is open on \"%1\"").arg(queue_));
  if (bytes.isEmpty()) return true;
  if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), static_cast<size_t>(bytes.size())) !=
      HTTP_STATUS_CONTINUE)
    return Fail(QStringLiteral("write to \"%1\" failed: %2").arg(queue_, CupsError()));
  return true;
}

}  // namespace stikora
