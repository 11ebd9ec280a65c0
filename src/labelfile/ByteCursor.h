#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>

namespace stikora::labelfile {

// Reads a file's bytes front to back. Every read is checked against the end: a read that does
// not fit sets Failed() and returns zero or an empty result, so that callers can read a whole
// section and test once.
class TByteCursor {
 public:
  explicit TByteCursor(QByteArrayView data, qsizetype at = 0) : data_(data), at_(at) {
    if (at_ < 0 || at_ > data_.size()) failed_ = true;
  }

  qsizetype Position() const { return at_; }
  qsizetype Remaining() const { return failed_ ? 0 : data_.size() - at_; }
  bool Failed() const { return failed_; }
  void Fail() { failed_ = true; }

  std::uint8_t U8();
  std::uint16_t U16();
  std::int32_t I32();
  // The next n bytes; empty (and failed) when fewer remain or n is negative.
  QByteArray Bytes(qsizetype n);
  void Skip(qsizetype n) { (void)Take(n); }

 private:
  const char* Take(qsizetype n);

  QByteArrayView data_;
  qsizetype at_;
  bool failed_ = false;
};

// Little-endian appenders for the writer.
void AppendU8(QByteArray& out, int v);
void AppendI32(QByteArray& out, std::int32_t v);
// Overwrites four bytes at an existing position.
void PutI32At(QByteArray& out, qsizetype at, std::int32_t v);
std::int32_t I32At(QByteArrayView data, qsizetype at);

}  // namespace stikora::labelfile
