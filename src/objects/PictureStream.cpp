#include "objects/PictureStream.h"

#include <QHashFunctions>
#include <memory>

namespace stikora {
namespace {

struct TShared {
  std::unique_ptr<TPictureStream> stream;
  int users = 0;
};

TShared& Shared() {
  static TShared shared;
  return shared;
}

}  // namespace

std::int64_t TPictureStream::Append(const QByteArray& picture) {
  const std::size_t hash = qHash(picture);
  const auto [first, last] = index_.equal_range(hash);
  for (auto it = first; it != last; ++it)
    if (it->second.length == picture.size() && QByteArrayView(data_).sliced(it->second.offset, it->second.length) == picture)
      return it->second.offset;
  const std::int64_t at = data_.size();
  data_.append(picture);
  index_.emplace(hash, TPlace{at, picture.size()});
  return at;
}

QByteArray TPictureStream::Read(std::int64_t offset, std::int64_t length) const {
  if (offset < 0 || length < 0 || offset > data_.size() || length > data_.size() - offset) return {};
  return data_.mid(offset, length);
}

TPictureStream* TPictureStream::Current() { return Shared().stream.get(); }

void TPictureStream::Acquire() {
  TShared& s = Shared();
  if (s.users++ == 0) s.stream = std::make_unique<TPictureStream>();
}

void TPictureStream::Release() {
  TShared& s = Shared();
  if (s.users == 0) return;
  if (--s.users == 0) s.stream.reset();
}

}  // namespace stikora
