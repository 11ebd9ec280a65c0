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

  // For an object snapshot of an image: the next bytes appended are its picture, which already
  // lies in the program's picture stream at offset/length; the reference points there (as a
  // negative offset) instead of copying it.
  void ReferToStreamPicture(std::int64_t offset, std::int64_t length);

 private:
  TRef Append(const QByteArray& bytes);

  QByteArray data_;
  std::int64_t streamOffset_ = -1;
  std::int64_t streamLength_ = 0;
};

// The blob of a file being read. References into it are checked before use.
class TBlobReader {
 public:
  TBlobReader() = default;
  // streamPictures: negative offsets refer to the program's picture stream (object snapshots
  // only; in a file they are damage).
  explicit TBlobReader(QByteArray data, bool streamPictures = false)
      : data_(std::move(data)), streamPictures_(streamPictures) {}

  // The bytes at offset/length, or nullopt when they lie outside the blob or exceed maxLength.
  std::optional<QByteArray> Bytes(std::int64_t offset, std::int64_t length, std::int64_t maxLength) const;
  // A string of at most 2048 bytes; nullopt when the reference is damaged.
  std::optional<QString> String(std::int64_t offset, std::int64_t length) const;
  qsizetype Size() const { return data_.size(); }

 private:
  QByteArray data_;
  bool streamPictures_ = false;
};

}  // namespace stikora
