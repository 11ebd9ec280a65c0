// Dates in Excel 2007+ workbooks are numbers whose cell style shows them as dates; the label
// needs the date, so the style decides how the number reads.
#include "database/XlsxDates.h"

#include <QDateTime>
#include <QHash>
#include <QXmlStreamReader>
#include <cmath>

namespace stikora {
namespace {

// Built-in formats that show dates and times, the East Asian ones included.
TCellShape BuiltInShape(int id) {
  if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
    return TCellShape::Date;
  if (id == 22) return TCellShape::DateTime;
  if ((id >= 18 && id <= 21) || id == 32 || id == 33 || (id >= 45 && id <= 47)) return TCellShape::Time;
  return TCellShape::Number;
}

}  // namespace

TCellShape FormatShape(int numFmtId, const QString& formatCode) {
  if (formatCode.isEmpty()) return BuiltInShape(numFmtId);
  // Only the first section (positive numbers) counts; quoted text, escapes and bracketed
  // colours or locales say nothing about dates, but [h], [m] and [s] are elapsed time.
  bool date = false, time = false, month = false;
  for (qsizetype i = 0; i < formatCode.size(); ++i) {
    const QChar c = formatCode[i].toLower();
    if (c == u';') break;
    if (c == u'"') {
      const qsizetype end = formatCode.indexOf(u'"', i + 1);
      if (end < 0) break;
      i = end;
    } else if (c == u'\\' || c == u'_' || c == u'*') {
      ++i;
    } else if (c == u'[') {
      const qsizetype end = formatCode.indexOf(u']', i + 1);
      if (end < 0) break;
      const QString inside = formatCode.mid(i + 1, end - i - 1).toLower();
      if (!inside.isEmpty() && (inside[0] == u'h' || inside[0] == u'm' || inside[0] == u's') &&
          inside.count(inside[0]) == inside.size())
        time = true;
      i = end;
    } else if (c == u'y' || c == u'd') {
      date = true;
    } else if (c == u'h' || c == u's') {
      time = true;
    } else if (c == u'm') {
      month = true;
    }
  }
  // "m" is the month beside a date and the minute beside a time.
  if (month && !date && !time) date = true;
  if (date && time) return TCellShape::DateTime;
  if (date) return TCellShape::Date;
  if (time) return TCellShape::Time;
  return TCellShape::Number;
}

std::vector<TCellShape> StyleShapes(QIODevice* stylesPart) {
  QHash<int, QString> codes;  // custom number formats by id
  std::vector<TCellShape> shapes;
  QXmlStreamReader xml(stylesPart);
  bool inCellXfs = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == u"numFmt") {
      if (codes.size() >= kMaxStyles) continue;
      const auto a = xml.attributes();
      codes.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
    } else if (xml.isStartElement() && xml.name() == u"cellXfs") {
      inCellXfs = true;
    } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
      inCellXfs = false;
    } else if (inCellXfs && xml.isStartElement() && xml.name() == u"xf") {
      if (static_cast<int>(shapes.size()) >= kMaxStyles) break;
      const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
      shapes.push_back(FormatShape(id, codes.value(id)));
      xml.skipCurrentElement();
    }
  }
  return shapes;
}

QString SerialText(double serial, TCellShape shape, bool date1904) {
  // Beyond the year 9999 or before the epoch there is no date to show.
  if (!std::isfinite(serial) || serial < 0 || serial >= 2958466) return {};
  double days = std::floor(serial);
  qint64 seconds = std::llround((serial - days) * 86400.0);
  if (seconds >= 86400) {
    ++days;
    seconds -= 86400;
  }
  QDate epoch(1899, 12, 30);
  if (date1904) {
    epoch = QDate(1904, 1, 1);
  } else if (days < 61) {
    // The 1900 system counts a 29 February 1900 that never was; days before it are one off.
    epoch = QDate(1899, 12, 31);
    if (days == 60) days = 59;
  }
  const QDate date = epoch.addDays(static_cast<qint64>(days));
  const QTime time = QTime(0, 0).addSecs(static_cast<int>(seconds));
  switch (shape) {
    case TCellShape::Date: return date.toString(QStringLiteral("yyyy-MM-dd"));
    case TCellShape::DateTime: return date.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + time.toString(QStringLiteral("HH:mm:ss"));
    case TCellShape::Time: return time.toString(QStringLiteral("HH:mm:ss"));
    case TCellShape::Number: break;
  }
  return {};
}

}  // namespace stikora
