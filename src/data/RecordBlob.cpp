#include "data/RecordBlob.h"

#include <limits>

#include "base/LegacyCodePage.h"
#include "data/LegacyText.h"
#include "objects/PictureStream.h"

namespace stikora {

TBlobWriter::TRef TBlobWriter::AppendString(const QString& text) {
  // Cut by characters of the code page, so that a two-byte character is never split.
  return Append(ToLegacy(LegacyLeft(text, kMaxBlobString)));
}

void TBlobWriter::ReferToStreamPicture(std::int64_t offset, std::int64_t length) {
  streamOffset_ = offset;
  streamLength_ = length;
}

TBlobWriter::TRef TBlobWriter::AppendBytes(const QByteArray& bytes) {
  if (streamOffset_ >= 0 && streamOffset_ < std::numeric_limits<std::int32_t>::max() &&
      streamLength_ <= std::numeric_limits<std::int32_t>::max()) {
    const TRef ref{static_cast<std::int32_t>(-streamOffset_ - 1), static_cast<std::int32_t>(streamLength_)};
    streamOffset_ = -1;
    return ref;
  }
  return Append(bytes);
}

TBlobWriter::TRef TBlobWriter::Append(const QByteArray& bytes) {
  TRef ref{static_cast<std::int32_t>(data_.size()), static_cast<std::int32_t>(bytes.size())};
  data_.append(bytes);
  return ref;
}

std::optional<QByteArray> TBlobReader::Bytes(std::int64_t offset, std::int64_t length, std::int64_t maxLength) const {
  if (offset < 0 && streamPictures_) {
    const TPictureStream* stream = TPictureStream::Current();
    QByteArray bytes = stream ? stream->Read(-offset - 1, length) : QByteArray();
    if (length <= 0 || bytes.size() != length) return std::nullopt;
    return bytes;
  }
  if (offset < 0 || length < 0 || length > maxLength || offset > data_.size() || length > data_.size() - offset)
    return std::nullopt;
  return data_.mid(static_cast<qsizetype>(offset), static_cast<qsizetype>(length));
}

std::optional<QString> TBlobReader::String(std::int64_t offset, std::int64_t length) const {
  const auto bytes = Bytes(offset, length, kMaxBlobString);
  if (!bytes) return std::nullopt;
  return FromLegacy(*bytes);
}

}  // namespace stikora
