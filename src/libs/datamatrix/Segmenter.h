#pragma once

#include <cstddef>
#include <cstdint>

#include "Modes.h"

namespace stikora::cellmark {

// A stretch of the data written in one mode.
struct Segment {
  Mode mode;
  std::size_t begin;
  std::size_t end;

  friend bool operator==(const Segment&, const Segment&) = default;
};

// Lengths of the runs that end at the current byte, counted no further back than the start of the
// current segment.
struct Runs {
  std::size_t digits = 0;   // D
  std::size_t high = 0;     // X, bytes of 128 or more
  std::size_t c40 = 0;      // C, C40 basic characters
  std::size_t text = 0;     // T, Text basic characters
  std::size_t edifact = 0;  // E

  void Add(uint8_t b);
  void Clamp(std::size_t length);
};

// Splits the data into segments by the switch rules: the encoder works through the data in one
// mode and changes mode when a run of a kind grows long enough or a byte does not fit. The new
// segment starts where the deciding run began. Empty segments are skipped.
class Segmenter {
 public:
  Segmenter(const uint8_t* data, std::size_t length) : data_(data), length_(length) {}
  // The next segment in order; false when the data is used up.
  bool Next(Segment& segment);

 private:
  struct Switch {
    Mode mode;
    std::size_t start;
  };
  bool Decide(std::size_t i, Switch& to) const;
  bool DecideC40Text(std::size_t i, bool text, Switch& to) const;

  const uint8_t* data_;
  std::size_t length_;
  std::size_t pos_ = 0;
  std::size_t segStart_ = 0;
  Mode mode_ = Mode::Ascii;
  Runs runs_;
  bool done_ = false;
};

}  // namespace stikora::cellmark
