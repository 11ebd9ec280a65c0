#include "printing/ports/PrintToFile.h"

namespace stikora {

bool AppendToPrintFile(const TPrintToFile& target, QByteArrayView text, QString* error) {
  TPrintFileWriter writer;
  const bool appended = writer.Append(target, text, error);
  return writer.Close(appended ? error : nullptr) && appended;
}

bool TPrintFileWriter::Append(const TPrintToFile& target, QByteArrayView text, QString* error) {
  if (!target.WritesFile()) return true;
  if (file_.isOpen() && file_.fileName() != target.FileName && !Close(error)) return false;
  if (!file_.isOpen()) {
    file_.setFileName(target.FileName);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append)) return Fail(error);
  }
  if (file_.write(text.data(), text.size()) != text.size()) return Fail(error);
  return true;
}

bool TPrintFileWriter::Close(QString* error) {
  if (!file_.isOpen()) return true;
  const bool flushed = file_.flush();
  if (!flushed) Fail(error);
  file_.close();
  return flushed;
}

bool TPrintFileWriter::Fail(QString* error) {
  if (error) *error = QStringLiteral("cannot write %1: %2").arg(file_.fileName(), file_.errorString());
  return false;
}

}  // namespace stikora
