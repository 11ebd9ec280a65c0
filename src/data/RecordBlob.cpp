#include "data/RecordBlob.h"

#include "base/LegacyCodePage.h"
#include "data/LegacyText.h"

namespace stikora {

TBlobWriter::TRef TBlobWriter::AppendString(const QString& text) {
  // Cut by characters of the code page, so that a two-byte character is never split.
  return AppendBytes(ToLegacy(LegacyLeft(text, kMaxBlobString)));
}

TBlobWriter::TRef TBlobWriter::AppendBytes(const QByteArray& bytes) {
  TRef ref{static_cast<std::int32_t>(data_.size()), static_cast<std::int32_t>(bytes.size())};
  data_.append(bytes);
  return ref;
}

std::optional<QByteArray> TBlobReader::Bytes(std::int64_t offset, std::int64_t length, std::int64_t maxLength) const {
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
