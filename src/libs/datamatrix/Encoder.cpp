#include "Encoder.h"

#include "Modes.h"
#include "Randomise.h"
#include "Segmenter.h"

namespace stikora::cellmark {
namespace {

constexpr uint8_t kPad = 129;

bool EncodeSegment(Mode mode, const uint8_t* data, std::size_t n, CodewordBuffer& out) {
  switch (mode) {
    case Mode::Ascii:
      return EncodeAscii(data, n, out);
    case Mode::Digits:
      return EncodeDigits(data, n, out);
    case Mode::C40:
      return EncodeC40Text(data, n, false, out);
    case Mode::Text:
      return EncodeC40Text(data, n, true, out);
    case Mode::Edifact:
      return EncodeEdifact(data, n, out);
    case Mode::Base256:
      return EncodeBase256(data, n, out);
  }
  return false;
}

}  // namespace

EncodedData EncodeData(const uint8_t* data, std::size_t length, CodewordBuffer& out) {
  EncodedData result;
  Segmenter segmenter(data, length);
  Segment segment{};
  Mode last = Mode::Ascii;
  while (segmenter.Next(segment)) {
    if (!EncodeSegment(segment.mode, data + segment.begin, segment.end - segment.begin, out)) return result;
    if (out.Overflow()) return result;
    last = segment.mode;
  }
  // An Unlatch as the very last codeword is implied by the end of the data.
  if ((last == Mode::C40 || last == Mode::Text) && out.Size() > 0 && out.Back() == kUnlatch) {
    out.Pop();
    result.openC40Text = true;
  }
  result.ok = out.Size() > 0;
  return result;
}

const SymbolSize* FinishData(const EncodedData& encoded, Shape shape, CodewordBuffer& out) {
  if (!encoded.ok) return nullptr;
  const SymbolSize* symbol = SmallestSymbol(shape, out.Size());
  if (symbol == nullptr) return nullptr;
  if (encoded.openC40Text && out.Size() < symbol->dataCodewords) out.Push(kUnlatch);
  if (out.Size() < symbol->dataCodewords) out.Push(kPad);
  while (out.Size() < symbol->dataCodewords) out.Push(Randomise253(kPad, out.NextPosition()));
  return symbol;
}

}  // namespace stikora::cellmark
