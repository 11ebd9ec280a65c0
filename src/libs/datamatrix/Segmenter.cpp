#include "Segmenter.h"

#include <algorithm>

#include "CharClasses.h"

namespace stikora::cellmark {
namespace {

enum class Run : uint8_t { Digits, C40, Text, Edifact };

// A run of a kind that, at the given length, moves the encoder into another mode.
struct RunRule {
  Run run;
  uint8_t length;
  Mode to;
};

// Checked in order after each byte. ASCII, EDIFACT and Base 256 also have the checks of
// Segmenter::Decide before these; C40 and Text leave only for digits this way.
constexpr RunRule kAsciiRules[] = {{Run::Digits, 4, Mode::Digits},
                                   {Run::Text, 6, Mode::Text},
                                   {Run::C40, 6, Mode::C40},
                                   {Run::Edifact, 8, Mode::Edifact}};
constexpr RunRule kEdifactRules[] = {
    {Run::Digits, 4, Mode::Digits}, {Run::Text, 9, Mode::Text}, {Run::C40, 9, Mode::C40}};
constexpr RunRule kBase256Rules[] = {{Run::Digits, 2, Mode::Digits},
                                     {Run::Text, 6, Mode::Text},
                                     {Run::C40, 6, Mode::C40},
                                     {Run::Edifact, 8, Mode::Edifact}};
constexpr RunRule kC40TextRules[] = {{Run::Digits, 4, Mode::Digits}};

// How many bytes after a character outside the C40 or Text set are looked at.
constexpr std::size_t kLookAhead = 9;

std::size_t RunLength(const Runs& runs, Run run) {
  switch (run) {
    case Run::Digits:
      return runs.digits;
    case Run::C40:
      return runs.c40;
    case Run::Text:
      return runs.text;
    case Run::Edifact:
      return runs.edifact;
  }
  return 0;
}

template <std::size_t N>
bool ApplyRules(const RunRule (&rules)[N], const Runs& runs, std::size_t i, Mode& to, std::size_t& start) {
  for (const RunRule& rule : rules) {
    const std::size_t length = RunLength(runs, rule.run);
    if (length >= rule.length) {
      to = rule.to;
      start = i + 1 - length;
      return true;
    }
  }
  return false;
}

Mode LeaveFor(uint8_t b) { return IsHigh(b) ? Mode::Base256 : Mode::Ascii; }

}  // namespace

void Runs::Add(uint8_t b) {
  digits = IsDigit(b) ? digits + 1 : 0;
  high = IsHigh(b) ? high + 1 : 0;
  c40 = IsC40Basic(b) ? c40 + 1 : 0;
  text = IsTextBasic(b) ? text + 1 : 0;
  edifact = IsEdifact(b) ? edifact + 1 : 0;
}

void Runs::Clamp(std::size_t length) {
  for (std::size_t* run : {&digits, &high, &c40, &text, &edifact}) *run = std::min(*run, length);
}

bool Segmenter::DecideC40Text(std::size_t i, bool text, Switch& to) const {
  const uint8_t b = data_[i];
  auto basic = text ? IsTextBasic : IsC40Basic;
  if (basic(b)) return ApplyRules(kC40TextRules, runs_, i, to.mode, to.start);
  if (IsHigh(b)) {
    to = {Mode::Base256, i};
    return true;
  }
  // Stay for a stray character when most of what follows still belongs to the set.
  std::size_t examined = 0;
  std::size_t inSet = 0;
  for (std::size_t j = i + 1; j < length_ && examined < kLookAhead && !IsHigh(data_[j]); ++j) {
    ++examined;
    if (basic(data_[j])) ++inSet;
  }
  if (inSet == examined || 5 * inSet >= 4 * (examined + 1)) return false;
  to = {Mode::Ascii, i};
  return true;
}

bool Segmenter::Decide(std::size_t i, Switch& to) const {
  const uint8_t b = data_[i];
  switch (mode_) {
    case Mode::Ascii:
      if (runs_.high == 1 && i + 1 < length_ && IsHigh(data_[i + 1])) {
        to = {Mode::Base256, i};
        return true;
      }
      return ApplyRules(kAsciiRules, runs_, i, to.mode, to.start);
    case Mode::Digits:
      if (IsDigit(b)) return false;
      to = {LeaveFor(b), i};
      return true;
    case Mode::C40:
      return DecideC40Text(i, false, to);
    case Mode::Text:
      return DecideC40Text(i, true, to);
    case Mode::Edifact:
      if (!IsEdifact(b)) {
        to = {LeaveFor(b), i};
        return true;
      }
      return ApplyRules(kEdifactRules, runs_, i, to.mode, to.start);
    case Mode::Base256:
      return ApplyRules(kBase256Rules, runs_, i, to.mode, to.start);
  }
  return false;
}

bool Segmenter::Next(Segment& segment) {
  while (pos_ < length_) {
    const std::size_t i = pos_++;
    runs_.Add(data_[i]);
    Switch to{};
    if (!Decide(i, to)) continue;
    segment = {mode_, segStart_, to.start};
    mode_ = to.mode;
    segStart_ = to.start;
    runs_.Clamp(i + 1 - segStart_);
    if (segment.end > segment.begin) return true;
  }
  if (done_) return false;
  done_ = true;
  segment = {mode_, segStart_, length_};
  return segment.end > segment.begin;
}

}  // namespace stikora::cellmark
