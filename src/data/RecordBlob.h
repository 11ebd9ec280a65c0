#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace stikora {

// The longest string the blob may hold for one property.
inline constexpr int kMaxBlobString = 2048;

// The trailing data area of a label file while it is being written: strings and pictures are
// appended in writing order and the records' blob fields keep where each one starts and how
// long it is.
class TBlobWriter {
 public:
  struct TRef {
    std::int32_t offset = 0;
    std::int32_t length = 0;
  };
  // A string in the legacy code page, without terminator, cut to the format's 2048 bytes.
  TRef AppendString(const QString& text);
  TRef AppendBytes(const QByteArray& bytes);
  const QByteArray& Data() const { return data_; }

 private:
  QByteArray data_;
};

// The blob of a file being read. References into it are checked before use.
class TBlobReader {
 public:
  TBlobReader() = default;
  explicit TBlobReader(QByteArray data) : data_(std::move(data)) {}

  // The bytes at offset/length, or nullopt when they lie outside the blob or exceed maxLength.
  std::optional<QByteArray> Bytes(std::int64_t offset, std::int64_t length, std::int64_t maxLength) const;
  // A string of at most 2048 bytes; nullopt when the reference is damaged.
  std::optional<QString> String(std::int64_t offset, std::int64_t length) const;
  qsizetype Size() const { return data_.size(); }

 private:
  QByteArray data_;
};

}  // namespace stikora
