#pragma once

#include <QByteArray>
#include <cstdint>
#include <unordered_map>

namespace stikora {

// The one memory stream that holds the original bytes of every image's picture, for all open
// documents. Images keep an offset and length into it; undo and pasted copies read pictures
// back from it. It exists while at least one document is open.
class TPictureStream {
 public:
  // Appends a picture and returns its offset. A picture the stream already holds is not
  // appended again (undo, redo and paste bring the same pictures back over and over).
  std::int64_t Append(const QByteArray& picture);
  // The bytes at offset/length; empty when the range lies outside the stream.
  QByteArray Read(std::int64_t offset, std::int64_t length) const;
  std::int64_t Size() const { return data_.size(); }

  // The stream while any document is open, else nullptr.
  static TPictureStream* Current();
  // A document opening or closing: the first creates the stream, the last frees it.
  static void Acquire();
  static void Release();

 private:
  QByteArray data_;
  // Offsets of the pictures appended so far, by a hash of their bytes.
  struct TPlace {
    std::int64_t offset;
    std::int64_t length;
  };
  std::unordered_multimap<std::size_t, TPlace> index_;
};

}  // namespace stikora
