#pragma once

#include <QString>

namespace stikora {

// Character sets of counters.
enum TCounterCharset : int { ccDecimal = 0, ccLetters = 1, ccDigitsAndLetters = 2 };

// Adds one to the counter text from its last character; returns true when a carry ran out of
// the first position. Characters outside the set end the step unchanged.
bool IncrementCounterText(QString& text, int charset);
// Subtracts one; returns true when a borrow ran out of the first position.
bool DecrementCounterText(QString& text, int charset);
// Longer is greater; equal lengths compare character codes from the left.
bool CounterGreater(const QString& a, const QString& b);

struct TCounterVar;
// One counter step with the limit and reset rules; stores the new CurrentValue.
void AdvanceCounter(TCounterVar& counter);

}  // namespace stikora
