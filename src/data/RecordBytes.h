#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace stikora {

// A fixed-size record being written or read at byte offsets. Reads outside the record give
// zero; a string whose length byte exceeds its capacity or the record is cut to fit.
class TRecordBytes {
 public:
  explicit TRecordBytes(int size) : bytes_(size, '\0') {}
  // Takes at most size bytes of data; missing bytes read as zero.
  TRecordBytes(const QByteArray& data, int size);

  const QByteArray& Bytes() const { return bytes_; }

  void PutU8(int at, int v);
  void PutU16(int at, int v);
  void PutI32(int at, std::int32_t v);
  void PutF64(int at, double v);
  void PutChar(int at, char c) { PutU8(at, static_cast<unsigned char>(c)); }
  // Length byte, then up to capacity bytes of the text in the legacy code page.
  void PutString(int at, int capacity, const QString& text);
  void PutRaw(int at, const QByteArray& raw);

  int U8(int at) const;
  int U16(int at) const;
  std::int32_t I32(int at) const;
  double F64(int at) const;
  char Char(int at) const { return static_cast<char>(U8(at)); }
  QString String(int at, int capacity) const;
  QByteArray Raw(int at, int length) const;

 private:
  QByteArray bytes_;
};

}  // namespace stikora
