#pragma once

#include "printing/ports/PortBackend.h"

namespace stikora {

// The driver port: a spooler queue (by default "KRN-Transfer") that passes raw documents to
// the printer. Bytes are written into the document started with StartDocument.
class TCupsPortBackend final : public TPortBackend {
 public:
  explicit TCupsPortBackend(QString queue);
  ~TCupsPortBackend() override;

  // Succeeds when the queue exists.
  bool Open() override;
  // Finishes a document that is still open, so that what was sent is printed.
  void Close() override;
  bool Write(QByteArrayView bytes) override;

  // Starts a raw job with one document of that title.
  bool StartDocument(const QString& title);
  // Ends the document; the spooler then prints the job.
  bool EndDocument();
  bool DocumentOpen() const { return jobId_ > 0; }
  int JobId() const { return jobId_; }
  const QString& Queue() const { return queue_; }

 private:
  QString queue_;
  bool open_ = false;
  int jobId_ = 0;
};

}  // namespace stikora
