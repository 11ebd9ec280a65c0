#include "data/DateTimePattern.h"

#include <QLocale>

namespace stikora {
namespace {

QString Pad(int v, int width) { return QString::number(v).rightJustified(width, QLatin1Char('0')); }

bool StartsWithCi(const QString& s, qsizetype at, QLatin1StringView what) {
  return s.mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// The 12-hour markers, longest first; each renders morning/afternoon in its own case.
struct AmPm {
  QLatin1StringView token;
  const char* am;
  const char* pm;
};
constexpr AmPm kAmPm[] = {
    {QLatin1StringView("AM/PM"), "AM", "PM"},
    {QLatin1StringView("A/P"), "A", "P"},
    {QLatin1StringView("AMPM"), "AM", "PM"},
};

bool UsesTwelveHours(const QString& p) {
  for (const AmPm& a : kAmPm)
    if (p.contains(a.token, Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace

QString FormatDateTimePattern(const QString& pattern, const QDateTime& when) {
  if (pattern.trimmed().isEmpty()) return QLocale().toString(when, QLocale::ShortFormat);
  const QDate date = when.date();
  const QTime time = when.time();
  const bool twelve = UsesTwelveHours(pattern);
  const QLocale locale;
  QString out;
  bool afterHour = false;  // "m" right after an hour means minutes
  qsizetype i = 0;
  const qsizetype n = pattern.size();
  auto run = [&](QChar c) {
    qsizetype k = i;
    while (k < n && pattern[k].toLower() == c.toLower()) ++k;
    const int count = static_cast<int>(k - i);
    i = k;
    return count;
  };
  while (i < n) {
    const QChar c = pattern[i];
    const QChar lc = c.toLower();
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      const qsizetype end = pattern.indexOf(c, i + 1);
      out += pattern.mid(i + 1, (end < 0 ? n : end) - i - 1);
      i = end < 0 ? n : end + 1;
      continue;
    }
    bool matchedAmPm = false;
    for (const AmPm& a : kAmPm) {
      if (StartsWithCi(pattern, i, a.token)) {
        const bool pm = time.hour() >= 12;
        QString marker = QString::fromLatin1(pm ? a.pm : a.am);
        if (pattern[i].isLower()) marker = marker.toLower();
        out += marker;
        i += a.token.size();
        matchedAmPm = true;
        break;
      }
    }
    if (matchedAmPm) continue;
    if (lc == QLatin1Char('y')) {
      const int count = run(c);
      out += count <= 2 ? Pad(date.year() % 100, 2) : Pad(date.year(), 4);
    } else if (lc == QLatin1Char('m')) {
      const int count = run(c);
      if (afterHour && count <= 2) {
        out += count == 1 ? QString::number(time.minute()) : Pad(time.minute(), 2);
      } else if (count == 1) {
        out += QString::number(date.month());
      } else if (count == 2) {
        out += Pad(date.month(), 2);
      } else {
        out += locale.monthName(date.month(), count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
      }
      afterHour = false;
    } else if (lc == QLatin1Char('d')) {
      const int count = run(c);
      if (count == 1) out += QString::number(date.day());
      else if (count == 2) out += Pad(date.day(), 2);
      else out += locale.dayName(date.dayOfWeek(), count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
    } else if (lc == QLatin1Char('h')) {
      const int count = run(c);
      int hour = time.hour();
      if (twelve) {
        hour %= 12;
        if (hour == 0) hour = 12;
      }
      out += count == 1 ? QString::number(hour) : Pad(hour, 2);
      afterHour = true;
      continue;
    } else if (lc == QLatin1Char('n')) {
      const int count = run(c);
      out += count == 1 ? QString::number(time.minute()) : Pad(time.minute(), 2);
    } else if (lc == QLatin1Char('s')) {
      const int count = run(c);
      out += count == 1 ? QString::number(time.second()) : Pad(time.second(), 2);
    } else if (lc == QLatin1Char('z')) {
      const int count = run(c);
      out += count == 1 ? QString::number(time.msec()) : Pad(time.msec(), 3);
    } else {
      out += c;
      ++i;
      // Separators between an hour and its minutes keep the minute reading of "m".
      if (c != QLatin1Char(':') && !c.isSpace()) afterHour = false;
      continue;
    }
    if (lc != QLatin1Char('h')) afterHour = false;
  }
  return out;
}

}  // namespace stikora
