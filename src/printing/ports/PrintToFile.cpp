#include "printing/ports/PrintToFile.h"

#include <QFile>

namespace stikora {

bool AppendToPrintFile(const TPrintToFile& target, QByteArrayView text, QString* error) {
  if (!target.WritesFile()) return true;
  QFile file(target.FileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(text.data(), text.size()) != text.size() ||
      !file.flush()) {
    if (error) *error = QStringLiteral("cannot write %1: %2").arg(target.FileName, file.errorString());
    return false;
  }
  return true;
}

}  // namespace stikora
