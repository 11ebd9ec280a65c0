#include "data/CounterText.h"

#include "data/VariableRecords.h"

namespace stikora {
namespace {

// Result of stepping one character: the new character and whether the step carries on.
struct Step {
  QChar c;
  bool carry;
};

Step Up(QChar c, int charset) {
  const char16_t u = c.unicode();
  switch (charset) {
    case ccDecimal:
      if (u == u'9') return {QLatin1Char('0'), true};
      if (u >= u'0' && u <= u'8') return {QChar(u + 1), false};
      break;
    case ccLetters:
      if (u == u'Z') return {QLatin1Char('A'), true};
      if (u >= u'A' && u <= u'Y') return {QChar(u + 1), false};
      break;
    case ccDigitsAndLetters:
      if (u == u'Z') return {QLatin1Char('0'), true};
      if (u == u'9') return {QLatin1Char('A'), false};
      if ((u >= u'0' && u <= u'8') || (u >= u'A' && u <= u'Y')) return {QChar(u + 1), false};
      break;
  }
  return {c, false};
}

Step Down(QChar c, int charset) {
  const char16_t u = c.unicode();
  switch (charset) {
    case ccDecimal:
      if (u == u'0') return {QLatin1Char('9'), true};
      if (u >= u'1' && u <= u'9') return {QChar(u - 1), false};
      break;
    case ccLetters:
      if (u == u'A') return {QLatin1Char('Z'), true};
      if (u >= u'B' && u <= u'Z') return {QChar(u - 1), false};
      break;
    case ccDigitsAndLetters:
      if (u == u'0') return {QLatin1Char('Z'), true};
      if (u == u'A') return {QLatin1Char('9'), false};
      if ((u >= u'1' && u <= u'9') || (u >= u'B' && u <= u'Z')) return {QChar(u - 1), false};
      break;
  }
  return {c, false};
}

template <typename F>
bool StepText(QString& text, int charset, F step) {
  for (qsizetype k = text.size() - 1; k >= 0; --k) {
    const Step s = step(text[k], charset);
    text[k] = s.c;
    if (!s.carry) return false;
  }
  return true;
}

int DecimalDigitsOf(int step) {
  int d = 1;
  while (step >= 10) {
    step /= 10;
    ++d;
  }
  return d;
}

// A counter that ran past its limit in its counting direction starts again at its reset value.
bool OutOfRange(const TCounterVar& c) {
  return c.Step < 0 ? !CounterGreater(c.CurrentValue, c.Limit) : CounterGreater(c.CurrentValue, c.Limit);
}

}  // namespace

bool IncrementCounterText(QString& text, int charset) { return StepText(text, charset, Up); }

bool DecrementCounterText(QString& text, int charset) { return StepText(text, charset, Down); }

bool CounterGreater(const QString& a, const QString& b) {
  if (a.size() != b.size()) return a.size() > b.size();
  for (qsizetype i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return a[i].unicode() > b[i].unicode();
  return false;
}

void AdvanceCounter(TCounterVar& counter) {
  if (OutOfRange(counter)) {
    counter.CurrentValue = counter.ResetValue;
    return;
  }
  if (counter.Step == 0) return;
  QString t;
  if (counter.Step < 0) {
    t = QLatin1Char('1') + counter.CurrentValue;
    const qint64 times = -static_cast<qint64>(counter.Step);
    for (qint64 i = 0; i < times; ++i) DecrementCounterText(t, counter.CounterCharset);
    t.remove(0, 1);
  } else {
    const int added = std::max(1, DecimalDigitsOf(counter.Step) - 1);
    t = QString(added, QLatin1Char('0')) + counter.CurrentValue;
    for (int i = 0; i < counter.Step; ++i) IncrementCounterText(t, counter.CounterCharset);
    int drop = 0;
    while (drop < added && t[drop] == QLatin1Char('0')) ++drop;
    t.remove(0, drop);
  }
  counter.CurrentValue = t.left(TCounterVar::kValueCapacity);
  if (OutOfRange(counter)) counter.CurrentValue = counter.ResetValue;
}

}  // namespace stikora
