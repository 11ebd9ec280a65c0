#include "barcode/RasterMemory.h"

#include <cstdlib>

namespace stikora {
namespace {

constexpr qsizetype kMaxBytes = qsizetype(1) << 31;

// Each block starts with its size; the pixels follow 16 bytes later, aligned as malloc's.
constexpr size_t kHeader = 16;

// Blocks above this size are not kept.
constexpr size_t kMaxKept = size_t(1) << 20;

// The one block kept on this thread. Both are trivially destructible, so they stay readable
// while the thread ends; the guard frees the block then, and later images free their own.
thread_local void* kept = nullptr;
thread_local bool ending = false;
struct Guard {
  ~Guard() {
    ending = true;
    std::free(kept);
    kept = nullptr;
  }
};
thread_local Guard guard;

void* TakeBlock(size_t bytes) {
  [[maybe_unused]] volatile Guard* armed = &guard;  // makes this thread's guard exist
  if (kept && *static_cast<size_t*>(kept) >= bytes) {
    void* block = kept;
    kept = nullptr;
    return block;
  }
  void* block = std::malloc(kHeader + bytes);
  if (block) *static_cast<size_t*>(block) = bytes;
  return block;
}

void GiveBack(void* block) {
  if (!ending && !kept && *static_cast<size_t*>(block) <= kMaxKept) {
    kept = block;
    return;
  }
  std::free(block);
}

}  // namespace

QImage UnclearedMonoImage(int width, int height) {
  if (width < 1 || height < 1) return {};
  const qsizetype bytesPerLine = (qsizetype(width) + 31) / 32 * 4;  // QImage's own row alignment
  if (bytesPerLine > kMaxBytes / height) return {};
  void* block = TakeBlock(size_t(bytesPerLine * height));
  if (!block) return {};
  auto* pixels = static_cast<uchar*>(block) + kHeader;
  QImage image(pixels, width, height, bytesPerLine, QImage::Format_Mono, GiveBack, block);
  if (image.isNull()) GiveBack(block);
  return image;
}

}  // namespace stikora
