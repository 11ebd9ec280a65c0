// The walk follows the workbook library's own reading of the strings it converts while opening a
// file (the shared string table with its continuations, number formats and cell labels) and
// stops where that reading would leave the record it reads from.
#include "database/XlsStrings.h"

namespace stikora {
namespace {

constexpr quint16 kSharedStrings = 0x00FC;
constexpr quint16 kContinue = 0x003C;
constexpr quint16 kFormat = 0x041E;
constexpr quint16 kLabel = 0x0204;

// What comes between a string's character count and its characters: a flags byte, then the
// fields the flags announce (formatting runs, extension bytes), whose data follows the
// characters and is skipped.
struct TStringHead {
  qint64 bytes = 1;
  int charBytes = 1;
  quint32 skipAfter = 0;  // as the library adds it up, on 32 bits
};

std::optional<TStringHead> StringHead(QByteArrayView body, qint64 at) {
  if (at >= body.size()) return std::nullopt;
  const quint8 flags = static_cast<quint8>(body[at]);
  TStringHead head;
  head.charBytes = (flags & 0x01) ? 2 : 1;
  qint64 p = at + 1;
  if (flags & 0x08) {
    head.skipAfter += 4u * XlsU16(body, p);
    p += 2;
  }
  if (flags & 0x04) {
    head.skipAfter += XlsU32(body, p);
    p += 4;
  }
  if (p > body.size()) return std::nullopt;
  head.bytes = p - at;
  return head;
}

// A string whose 16-bit character count stands at countAt, with its head and characters in the
// same record.
bool CountedStringFits(QByteArrayView body, qint64 countAt) {
  if (countAt + 2 > body.size()) return false;
  const std::optional<TStringHead> head = StringHead(body, countAt + 2);
  return head && countAt + 2 + head->bytes + qint64(XlsU16(body, countAt)) * head->charBytes <= body.size();
}

// The shared string table: its first record holds the declared count, then strings follow one
// after another through the records continuing it. A string that does not fit its record waits
// there, and its rest (after a new flags byte) opens the next one.
class TSharedStringWalk {
 public:
  bool Read(QByteArrayView body) {
    qint64 at = 0;
    if (!started_) {
      if (body.size() < 8) return false;
      started_ = true;
      count_ = XlsU32(body, 4);
      at = 8;
    } else if (waitingChars_ > 0) {
      if (body.isEmpty()) return false;
      const int charBytes = (body[0] & 0x01) ? 2 : 1;
      const qint64 rest = qint64(waitingChars_) * charBytes;
      if (1 + rest > body.size()) return false;
      at = 1 + rest + waitingSkip_;
      waitingChars_ = 0;
      ++index_;
    }
    for (; index_ < count_; ++index_) {
      // The library's end test looks at the offset on 32 bits only.
      if (quint32(at) >= body.size()) return true;
      if (at >= body.size()) return false;
      if (at + 2 > body.size()) return false;
      const quint16 chars = XlsU16(body, at);
      const std::optional<TStringHead> head = StringHead(body, at + 2);
      if (!head) return false;
      at += 2 + head->bytes;
      const qint64 available = body.size() - at;
      const qint64 needed = qint64(chars) * head->charBytes;
      if (needed > available) {
        const qint64 charsHere = head->charBytes == 2 ? available / 2 : available;
        waitingChars_ = chars - quint32(charsHere);
        waitingSkip_ = head->skipAfter;
        return true;
      }
      at += needed + head->skipAfter;
    }
    return true;
  }

  qint64 Declared() const { return count_; }

 private:
  bool started_ = false;
  quint32 count_ = 0;
  quint32 index_ = 0;
  quint32 waitingChars_ = 0;  // of a string split between records
  quint32 waitingSkip_ = 0;
};

}  // namespace

std::optional<qint64> XlsDeclaredStrings(const std::vector<TXlsRecord>& records) {
  // Older workbooks keep a label's characters one byte each after its count, without flags.
  const bool biff5 = XlsOlderLayouts(records);
  TSharedStringWalk shared;
  quint16 previous = 0;  // the last record that is no continuation
  for (const TXlsRecord& r : records) {
    bool fits = true;
    if (r.type == kContinue) {
      if (previous == kSharedStrings) fits = shared.Read(r.body);
    } else {
      previous = r.type;
      switch (r.type) {
        case kSharedStrings:
          fits = shared.Read(r.body);
          break;
        case kFormat:  // a one-byte count in older workbooks, which the record buffer always holds
          fits = biff5 || CountedStringFits(r.body, 2);
          break;
        case kLabel:
          fits = biff5 ? r.body.size() >= 8 && 8 + qint64(XlsU16(r.body, 6)) <= r.body.size() : CountedStringFits(r.body, 6);
          break;
        default:
          break;
      }
    }
    if (!fits) return std::nullopt;
  }
  return shared.Declared();
}

}  // namespace stikora
