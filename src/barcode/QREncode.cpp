// QR symbols through libqrencode. libqrencode encodes Model 2 only; a Model 1 request gets the
// Model 2 symbol of the same data, which every current reader decodes.
#include "barcode/QREncode.h"

#include <qrencode.h>

#include <cstring>
#include <memory>
#include <string_view>

// Exported by libqrencode beside its public API: encoding with a chosen mask (-1 automatic).
extern "C" QRcode* QRcode_encodeMask(QRinput* input, int mask);

namespace stikora {
namespace {

using TInput = std::unique_ptr<QRinput, decltype(&QRinput_free)>;

constexpr std::string_view kAlphanumeric = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsAlphanumeric(unsigned char c) { return c && kAlphanumeric.find(char(c)) != std::string_view::npos; }
// A Shift-JIS double-byte character that QR kanji mode holds (0x8140-0x9FFC, 0xE040-0xEBBF).
bool IsKanjiPair(std::string_view s, size_t i) {
  // A lead byte at the very end has no partner and is no pair, which also ends the kanji run in
  // AppendAutomatic at the end of the data.
  if (i + 1 >= s.size()) return false;
  const int v = (static_cast<unsigned char>(s[i]) << 8) | static_cast<unsigned char>(s[i + 1]);
  const int low = v & 0xFF;
  // The 16-bit ranges alone would admit impossible second bytes: 0x817F lies between 0x8140 and
  // 0x9FFC but is refused for its low byte 0x7F.
  return ((v >= 0x8140 && v <= 0x9FFC) || (v >= 0xE040 && v <= 0xEBBF)) && low >= 0x40 && low != 0x7F && low <= 0xFC;
}

// An empty part counts as success and adds no segment, so callers may flush without a test; false
// means libqrencode refused the part, for example a letter in numeric mode.
bool Append(QRinput* input, QRencodeMode mode, std::string_view part) {
  return part.empty() ||
         QRinput_append(input, mode, int(part.size()), reinterpret_cast<const unsigned char*>(part.data())) == 0;
}

// Automatic input: one mode for the whole data when it fits numeric, alphanumeric or (Japanese)
// kanji; otherwise kanji runs, digit runs long enough to pay for their own segment, and byte
// mode for the rest.
bool AppendAutomatic(QRinput* input, std::string_view data, bool kanji) {
  bool allDigits = true, allAlnum = true, allKanji = kanji && data.size() % 2 == 0;
  for (size_t i = 0; i < data.size(); ++i) {
    allDigits = allDigits && IsDigit(data[i]);
    allAlnum = allAlnum && IsAlphanumeric(data[i]);
  }
  for (size_t i = 0; allKanji && i < data.size(); i += 2) allKanji = IsKanjiPair(data, i);
  // Digits are tested first because they are alphanumeric too, and numeric mode is denser: three
  // digits take 10 bits, two alphanumeric characters 11.
  if (allDigits) return Append(input, QR_MODE_NUM, data);
  if (allAlnum) return Append(input, QR_MODE_AN, data);
  if (allKanji) return Append(input, QR_MODE_KANJI, data);
  // In versions 1 to 9 eight digits take 64 bits as bytes. As a segment they take 27 bits plus a
  // 14-bit header, and 12 more bits when byte mode resumes: 53.
  constexpr size_t kMinDigitRun = 8;
  // Bytes from bytesFrom up to i are scanned but not yet appended. "ab12345678cd" becomes bytes
  // "ab", numeric "12345678" and, after the loop, bytes "cd".
  size_t bytesFrom = 0;
  size_t i = 0;
  while (i < data.size()) {
    size_t run = 0;
    QRencodeMode mode = QR_MODE_8;
    if (kanji && IsKanjiPair(data, i)) {
      while (IsKanjiPair(data, i + run)) run += 2;
      mode = QR_MODE_KANJI;
    } else {
      while (i + run < data.size() && IsDigit(data[i + run])) ++run;
      if (run >= kMinDigitRun) mode = QR_MODE_NUM;
    }
    if (mode == QR_MODE_8) {
      // A digit run too short for a segment is skipped whole and stays among the pending bytes.
      i += run > 0 ? run : 1;
      continue;
    }
    // Pending bytes go in first, since segments are decoded in the order they were appended.
    if (!Append(input, QR_MODE_8, data.substr(bytesFrom, i - bytesFrom)) || !Append(input, mode, data.substr(i, run)))
      return false;
    i += run;
    bytesFrom = i;
  }
  return Append(input, QR_MODE_8, data.substr(bytesFrom));
}

// Manual input: the segments described in the header.
bool AppendManual(QRinput* input, std::string_view data) {
  size_t i = 0;
  while (i < data.size()) {
    const char mode = data[i++];
    if (mode == 'B') {
      if (i + 4 > data.size()) return false;
      size_t count = 0;
      for (size_t k = 0; k < 4; ++k) {
        if (!IsDigit(data[i + k])) return false;
        count = count * 10 + size_t(data[i + k] - '0');
      }
      i += 4;
      // The count is at most 9999 and covers commas too: "B0003a,b" holds "a,b". Zero, or more
      // bytes than remain, is refused.
      if (count == 0 || i + count > data.size() || !Append(input, QR_MODE_8, data.substr(i, count))) return false;
      i += count;
      if (i < data.size() && data[i] == ',') ++i;
      continue;
    }
    const size_t end = std::min(data.find(',', i), data.size());
    const std::string_view part = data.substr(i, end - i);
    // A comma after the last segment is accepted, as in "N12,"; a segment without content, as in
    // "N,", is refused.
    i = end < data.size() ? end + 1 : end;
    if (part.empty()) return false;
    switch (mode) {
      case 'N':
        if (!Append(input, QR_MODE_NUM, part)) return false;
        break;
      case 'A':
        if (!Append(input, QR_MODE_AN, part)) return false;
        break;
      case 'K':
        if (!Append(input, QR_MODE_KANJI, part)) return false;
        break;
      default:
        return false;
    }
  }
  return true;
}

}  // namespace

std::int32_t QRencode(std::uint8_t* work, std::uint8_t* output, int moduleSize, int model, int kanjiTable,
                      const char* request) {
  if (!work || !output || !request || moduleSize < 1 || (model != 1 && model != 2)) return -1;
  const std::string_view req(request);
  QRecLevel level;
  switch (req.empty() ? '\0' : req[0]) {
    case 'L':
      level = QR_ECLEVEL_L;
      break;
    case 'M':
      level = QR_ECLEVEL_M;
      break;
    case 'Q':
      level = QR_ECLEVEL_Q;
      break;
    case 'H':
      level = QR_ECLEVEL_H;
      break;
    default:
      return -1;
  }
  size_t at = 1;
  int mask = -1;
  // "M3A,HELLO" gives level M, mask 3, automatic input and the data "HELLO". An 8 or 9 here is not
  // taken as a mask and fails the next test.
  if (at < req.size() && req[at] >= '0' && req[at] <= '7') mask = req[at++] - '0';
  if (at + 1 >= req.size() || (req[at] != 'A' && req[at] != 'M') || req[at + 1] != ',') return -1;
  const bool manual = req[at] == 'M';
  const std::string_view data = req.substr(at + 2);
  if (data.empty()) return -1;
  std::memset(work, 0, kQrWorkBufferSize);

  TInput input(QRinput_new2(0, level), &QRinput_free);
  if (!input) return -1;
  const bool appended = manual ? AppendManual(input.get(), data) : AppendAutomatic(input.get(), data, kanjiTable == 1);
  if (!appended) return -1;
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeMask(input.get(), mask), &QRcode_free);
  if (!code) return -2;

  const int side = code->width * moduleSize;
  const int rowBytes = (side + 7) / 8;
  // The size is tested before any dot is written. Sides up to 689 dots fit (689 × 87 = 59943
  // bytes); 690 dots need 60030.
  if (static_cast<long long>(side) * rowBytes > kQrOutputBufferSize) return -3;
  // Bits are only set, never cleared, so stale ones in the output would stay as dark dots. Dot 10
  // of a row is bit 0x20 of its byte 1.
  for (int y = 0; y < side; ++y) {
    std::uint8_t* row = output + y * rowBytes;
    const unsigned char* modules = code->data + (y / moduleSize) * code->width;
    for (int x = 0; x < side; ++x)
      if (modules[x / moduleSize] & 1) row[x / 8] |= std::uint8_t(0x80 >> (x % 8));
  }
  return side;
}

}  // namespace stikora
