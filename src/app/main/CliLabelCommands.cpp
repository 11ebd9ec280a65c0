/*
 * Turns a label file into JSON on standard output, and a JSON description back into a label file.
 * Both directions pass through a local TLabelDocument: one loads it and serialises it, the other
 * fills it from the description and then saves it. Messages, including the one for success, go to
 * standard error, so standard output carries nothing but the JSON.
 */
#include "app/main/CliLabelCommands.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <algorithm>
#include <cstdio>

#include "document/LabelDocument.h"
#include "labelfile/LabelFile.h"
#include "labelfile/LabelJson.h"

namespace stikora {
namespace {

void Complain(const QString& text) { std::fprintf(stderr, "stikora-cli: %s\n", text.toLocal8Bit().constData()); }

// The input up to one byte more than `most` (enough to tell that it is too large): a file or a
// pipe that never ends costs no more than that.
QByteArray ReadAtMost(QIODevice& in, qsizetype most) {
  QByteArray out;
  while (out.size() <= most) {
    // The request shrinks as the limit nears: with most = 10 and 8 bytes held, it asks for at most
    // 3, so out ends at 11 bytes at the latest.
    const QByteArray chunk = in.read(std::min<qsizetype>(qsizetype(1) << 20, most + 1 - out.size()));
    if (chunk.isEmpty()) break;
    out += chunk;
  }
  return out;
}

}  // namespace

int RunInfo(const TCliOptions& opts) {
  TLabelDocument document(nullptr, nullptr, nullptr);
  const TLoadResult result = LoadFromFile(document, opts.labelFile);
  if (result.status == TLoadStatus::CannotOpen || result.status == TLoadStatus::UnknownFormat) {
    Complain(result.message);
    return 2;
  }
  const QByteArray json = QJsonDocument(DocumentToJson(document)).toJson(QJsonDocument::Indented);
  std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
  if (!result.ok()) {
    Complain(result.message);
    return 1;
  }
  return 0;
}

int RunBuild(const TCliOptions& opts) {
  QFile in;
  const bool fromStdin = opts.descriptionFile == QLatin1String("-");
  // A description of "-" uses the stdin stream that is already open; otherwise the comma
  // expression sets the name before the open that depends on it.
  const bool opened = fromStdin ? in.open(stdin, QIODevice::ReadOnly)
                                : (in.setFileName(opts.descriptionFile), in.open(QIODevice::ReadOnly));
  if (!opened) {
    Complain(QStringLiteral("cannot read %1: %2").arg(opts.descriptionFile, in.errorString()));
    return 1;
  }
  TLabelDocument document(nullptr, nullptr, nullptr);
  QString error;
  // Paths in the description are taken from its own folder.
  const QString baseDir = fromStdin ? QString() : QFileInfo(opts.descriptionFile).absolutePath();
  if (!DocumentFromDescription(document, ReadAtMost(in, kMaxDescriptionBytes), opts.outputFile, &error, baseDir)) {
    Complain(QStringLiteral("%1: %2").arg(opts.descriptionFile, error));
    return 1;
  }
  // Reached only once the whole description has been accepted.
  if (!SaveToFile(document, opts.outputFile, &error)) {
    Complain(QStringLiteral("cannot write %1: %2").arg(opts.outputFile, error));
    return 1;
  }
  std::fprintf(stderr, "stikora-cli: wrote %s (%d objects)\n", opts.outputFile.toLocal8Bit().constData(),
               static_cast<int>(document.Objects().Count()));
  return 0;
}

}  // namespace stikora
