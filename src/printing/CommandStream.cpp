#include "printing/CommandStream.h"

namespace stikora {
namespace {

bool IsFormEnd(const QByteArray& line) {
  if (line == "FE") return true;
  // "P1,<quantity>": the print command that closes every printed form.
  return line.size() > 1 && line[0] == 'P' && line[1] >= '0' && line[1] <= '9';
}

// The declared size of "GM\"name\"size"; -1 when the line is no download.
qsizetype DownloadSize(const QByteArray& line) {
  if (!line.startsWith("GM\"")) return -1;
  const qsizetype close = line.indexOf('"', 3);
  if (close < 0) return -1;
  bool ok = false;
  const qsizetype size = line.mid(close + 1).toLongLong(&ok);
  return ok && size >= 0 ? size : -1;
}

}  // namespace

std::vector<TStreamCommand> StreamCommands(QByteArrayView stream) {
  std::vector<TStreamCommand> out;
  qsizetype at = 0;
  const qsizetype n = stream.size();
  while (at < n) {
    qsizetype end = at;
    while (end < n && stream[end] != '\r' && stream[end] != '\n') ++end;
    TStreamCommand command;
    command.Line = stream.sliced(at, end - at).toByteArray();
    qsizetype next = end;
    if (next < n && stream[next] == '\r') ++next;
    if (next < n && stream[next] == '\n') ++next;
    if (const qsizetype size = DownloadSize(command.Line); size >= 0) {
      if (next + size > n) break;  // the picture is cut short
      command.Payload = stream.sliced(next, size).toByteArray();
      next += size;
    }
    command.End = next;
    if (!command.Line.isEmpty() || !command.Payload.isEmpty()) out.push_back(std::move(command));
    at = next;
  }
  return out;
}

QList<QByteArrayView> StreamForms(QByteArrayView stream) {
  QList<QByteArrayView> forms;
  qsizetype start = 0;
  const std::vector<TStreamCommand> commands = StreamCommands(stream);
  for (size_t i = 0; i < commands.size(); ++i) {
    if (!IsFormEnd(commands[i].Line)) continue;
    // A form kept in the printer ends with "FE" and, when printed offline, its length ("Q").
    if (commands[i].Line == "FE" && i + 1 < commands.size() && commands[i + 1].Line.startsWith('Q')) ++i;
    forms << stream.sliced(start, commands[i].End - start);
    start = commands[i].End;
  }
  if (start < stream.size()) forms << stream.sliced(start);
  return forms;
}

QList<QByteArray> CommandFields(const QByteArray& line, qsizetype nameLength) {
  QByteArray rest = line.mid(nameLength);
  QByteArray quoted;
  bool hasQuoted = false;
  if (const qsizetype open = rest.indexOf('"'); open >= 0) {
    const qsizetype close = rest.lastIndexOf('"');
    hasQuoted = true;
    quoted = close > open ? rest.mid(open + 1, close - open - 1) : rest.mid(open + 1);
    rest = rest.left(open);
  }
  QList<QByteArray> fields;
  if (!rest.isEmpty()) {
    fields = rest.split(',');
    // The comma in front of the quoted field leaves an empty last piece.
    if (hasQuoted && !fields.isEmpty() && fields.back().isEmpty()) fields.removeLast();
  }
  if (hasQuoted) fields << quoted;
  return fields;
}

}  // namespace stikora
