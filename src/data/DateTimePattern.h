#pragma once

#include <QDateTime>
#include <QString>

namespace stikora {

// Renders a date/time with the pattern letters of the label's date and time formats:
// y/yy two-digit year, yyy/yyyy four-digit year, m/mm month (minutes right after an hour),
// mmm/mmmm month names, d/dd day, ddd/dddd day names, h/hh hour, n/nn minute, s/ss second,
// z/zzz milliseconds, "AM/PM", "am/pm", "A/P", "a/p" and "ampm" (12-hour clock), text in single
// or double quotes as it stands; every other character is copied. An empty pattern gives the
// locale's short date and time.
QString FormatDateTimePattern(const QString& pattern, const QDateTime& when);

}  // namespace stikora
