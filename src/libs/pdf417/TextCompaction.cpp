#include "TextCompaction.h"

#include <array>

namespace stikora::pdf417 {

namespace {

// Sub-values of the submode switches.
constexpr uint8_t kToLowerOrAlphaShift = 27;  // Alpha/Mixed: latch Lower; Lower: shift Alpha
constexpr uint8_t kToMixedOrAlpha = 28;       // Alpha/Lower: latch Mixed; Mixed: latch Alpha
constexpr uint8_t kPunctuationShift = 29;     // Punctuation: latch Alpha
constexpr uint8_t kPunctuationLatch = 25;     // from Mixed
constexpr uint8_t kNone = 0xFF;

// Sub-values of each byte in the Mixed and Punctuation tables of ISO/IEC 15438 (kNone: absent).
// Alpha (A-Z, space) and Lower (a-z, space) follow from the letter's position.
struct TextTables {
  std::array<uint8_t, 128> mixed{};
  std::array<uint8_t, 128> punctuation{};
};

constexpr TextTables makeTables() {
  TextTables t;
  for (auto& v : t.mixed) v = kNone;
  for (auto& v : t.punctuation) v = kNone;
  // Mixed: values 0-24, 26 (space).
  constexpr char mixed[] = "0123456789&\r\t,:#-.$/+%*=^";
  for (uint8_t i = 0; i < 25; ++i) t.mixed[static_cast<uint8_t>(mixed[i])] = i;
  t.mixed[' '] = 26;
  // Punctuation: values 0-28.
  constexpr char punctuation[] = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'";
  for (uint8_t i = 0; i < 29; ++i) t.punctuation[static_cast<uint8_t>(punctuation[i])] = i;
  return t;
}

constexpr TextTables kTables = makeTables();

bool isUpper(uint8_t c) { return c >= 'A' && c <= 'Z'; }
bool isLower(uint8_t c) { return c >= 'a' && c <= 'z'; }
bool inPunctuation(uint8_t c) { return kTables.punctuation[c] != kNone; }

// Value of c in a submode, or kNone.
uint8_t valueIn(Submode submode, uint8_t c) {
  switch (submode) {
    case Submode::Alpha: return isUpper(c) ? uint8_t(c - 'A') : c == ' ' ? 26 : kNone;
    case Submode::Lower: return isLower(c) ? uint8_t(c - 'a') : c == ' ' ? 26 : kNone;
    case Submode::Mixed: return kTables.mixed[c];
    case Submode::Punctuation: return kTables.punctuation[c];
  }
  return kNone;
}

// Whether `count` or more bytes from text[i] satisfy pred (scans at most `count`).
template <class Pred>
bool runOfAtLeast(const uint8_t* text, size_t size, size_t i, size_t count, Pred pred) {
  for (size_t k = 0; k < count; ++k)
    if (i + k >= size || !pred(text[i + k])) return false;
  return true;
}

// Walks the text and hands every sub-value to sink; returns the submode at the end, before any
// completion of an odd count.
template <class Sink>
Submode walk(const uint8_t* text, size_t size, Submode mode, Sink&& sink) {
  for (size_t i = 0; i < size; ++i) {
    const uint8_t c = text[i];
    uint8_t value = valueIn(mode, c);
    if (value != kNone) {
      sink(value);
      continue;
    }
    if (mode == Submode::Punctuation) {  // every way out of Punctuation passes Alpha
      sink(kPunctuationShift);
      mode = Submode::Alpha;
      value = valueIn(mode, c);
      if (value != kNone) {
        sink(value);
        continue;
      }
    }
    if (isUpper(c)) {
      if (mode == Submode::Lower && !runOfAtLeast(text, size, i, 5, isUpper)) {
        sink(kToLowerOrAlphaShift);  // shift for this capital only
      } else {
        if (mode == Submode::Lower) sink(kToMixedOrAlpha);  // through Mixed
        sink(kToMixedOrAlpha);
        mode = Submode::Alpha;
      }
      sink(uint8_t(c - 'A'));
    } else if (isLower(c)) {
      sink(kToLowerOrAlphaShift);
      mode = Submode::Lower;
      sink(uint8_t(c - 'a'));
    } else if (inPunctuation(c)) {
      if (runOfAtLeast(text, size, i, 4, inPunctuation)) {
        if (mode != Submode::Mixed) sink(kToMixedOrAlpha);
        sink(kPunctuationLatch);
        mode = Submode::Punctuation;
      } else {
        sink(kPunctuationShift);
      }
      sink(kTables.punctuation[c]);
    } else {  // in Mixed only; reached from Alpha or Lower
      sink(kToMixedOrAlpha);
      mode = Submode::Mixed;
      sink(kTables.mixed[c]);
    }
  }
  return mode;
}

}  // namespace

bool IsTextByte(uint8_t byte) { return (byte >= 32 && byte <= 126) || byte == 9 || byte == 10 || byte == 13; }

Submode CompactText(const uint8_t* text, size_t count, Submode submode, Codewords& out) {
  int pending = -1;
  auto sink = [&](uint8_t value) {
    if (pending < 0) {
      pending = value;
    } else {
      out.push_back(static_cast<uint16_t>(pending * 30 + value));
      pending = -1;
    }
  };
  Submode end = walk(text, count, submode, sink);
  if (pending >= 0) {
    sink(kPunctuationShift);
    if (end == Submode::Punctuation) end = Submode::Alpha;
  }
  return end;
}

size_t TextCost(const uint8_t* text, size_t count, Submode submode) {
  size_t values = 0;
  walk(text, count, submode, [&](uint8_t) { ++values; });
  return (values + 1) / 2;
}

}  // namespace stikora::pdf417
