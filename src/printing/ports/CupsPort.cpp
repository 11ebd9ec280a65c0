#include "printing/ports/CupsPort.h"

#include <cups/cups.h>

namespace stikora {
namespace {

QString CupsError() { return QString::fromUtf8(cupsLastErrorString()); }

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
  jobId_ = 0;
  if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue_.toUtf8().constData()) != IPP_STATUS_OK)
    return Fail(QStringLiteral("the spooler did not take the document: %1").arg(CupsError()));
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
