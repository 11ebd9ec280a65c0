/*
 * Reads little-endian numbers and byte runs through one checked step, Take, and writes numbers in
 * the same byte order.
 */
#include "labelfile/ByteCursor.h"

#include <QtEndian>

namespace stikora::labelfile {

const char* TByteCursor::Take(qsizetype n) {
  // Compared with what remains instead of adding n to the position, so a huge n cannot overflow. A
  // failure is permanent: later reads fail too.
  if (failed_ || n < 0 || n > data_.size() - at_) {
    failed_ = true;
    return nullptr;
  }
  const char* p = data_.data() + at_;
  at_ += n;
  return p;
}

std::uint8_t TByteCursor::U8() {
  const char* p = Take(1);
  return p ? static_cast<std::uint8_t>(*p) : 0;
}

std::uint16_t TByteCursor::U16() {
  const char* p = Take(2);
  return p ? qFromLittleEndian<std::uint16_t>(p) : 0;
}

std::int32_t TByteCursor::I32() {
  const char* p = Take(4);
  return p ? qFromLittleEndian<std::int32_t>(p) : 0;
}

QByteArray TByteCursor::Bytes(qsizetype n) {
  const char* p = Take(n);
  return p ? QByteArray(p, n) : QByteArray();
}

void AppendU8(QByteArray& out, int v) { out.append(static_cast<char>(v & 0xFF)); }

void AppendI32(QByteArray& out, std::int32_t v) {
  char b[4];
  qToLittleEndian(v, b);
  out.append(b, 4);
}

// A position where four bytes do not fit leaves the array unchanged.
void PutI32At(QByteArray& out, qsizetype at, std::int32_t v) {
  if (at >= 0 && at + 4 <= out.size()) qToLittleEndian(v, out.data() + at);
}

// Gives 0 when four bytes do not fit.
std::int32_t I32At(QByteArrayView data, qsizetype at) {
  return at >= 0 && at + 4 <= data.size() ? qFromLittleEndian<std::int32_t>(data.data() + at) : 0;
}

}  // namespace stikora::labelfile
