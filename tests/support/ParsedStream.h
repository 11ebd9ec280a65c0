#pragma once

// A printer command stream read back as a printer reads it: line by line, a download's picture
// taken by the size it announces.
#include <QByteArray>
#include <cctype>
#include <QList>
#include <QSet>
#include <QStringList>

#include "printing/CommandLine.h"
#include "printing/CommandStream.h"

namespace stikora::test {

struct TParsedStream {
  QStringList Names;        // each command's name in order ("A", "GM", "P"; "STX" for the device group)
  QStringList Unknown;      // lines that are no command the program writes
  long long Labels = 0;     // the quantities of the print commands ("P1,<q>") added up
  QList<QByteArray> Data;   // the data of each "A" and "B" (quoted, or the reference "V0", "C0")
  int Count(const QString& name) const { return static_cast<int>(Names.count(name)); }
};

inline TParsedStream ParseStream(const QByteArray& stream) {
  static const QSet<QString> kKnown = {"N",  "R",  "ZB", "ZT", "I",  "q",  "D",  "S",  "O",  "OD", "JB",
                                       "ON", "OP", "JF", "A",  "B",  "GM", "GG", "LO", "X",  "Q",  "P",
                                       "FE", "FK", "FS", "C",  "V",  "ZS", "ZN", "STX"};
  TParsedStream parsed;
  for (const TStreamCommand& command : StreamCommands(stream)) {
    const QByteArray& line = command.Line;
    qsizetype letters = 0;
    while (letters < line.size() && std::isalpha(static_cast<unsigned char>(line[letters]))) ++letters;
    const QString name = !line.isEmpty() && line[0] == kStx ? QStringLiteral("STX") : QString::fromLatin1(line.left(letters));
    parsed.Names << name;
    if (!kKnown.contains(name)) parsed.Unknown << QString::fromLatin1(line.toPercentEncoding(" ,\"\\"));
    if (name == QLatin1String("P")) parsed.Labels += CommandFields(line, 1).value(1).toLongLong();
    if (name == QLatin1String("A") || name == QLatin1String("B")) {
      const QList<QByteArray> fields = CommandFields(line, 1);
      parsed.Data << (fields.isEmpty() ? QByteArray() : fields.back());
    }
  }
  return parsed;
}

}  // namespace stikora::test
