#include "barcode/PictureComposition.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "objects/ReusedImage.h"

namespace stikora {
namespace {

// A part as the composition reads it: a one-bit raster with its samples, or a 32-bit one at
// its size.
struct TPreparedPart {
  QImage image;
  QPoint at;
  QSize size;
  bool mono = false;
  std::vector<int> columns;  // source column per picture column of the part (one-bit parts)
  std::vector<int> rows;     // source row per picture row of the part (one-bit parts)
};

TPreparedPart Prepare(const TPicturePart& part) {
  TPreparedPart p;
  p.at = part.at;
  p.size = part.size;
  if (part.image->format() == QImage::Format_Mono) {
    p.image = *part.image;
    p.mono = true;
    p.columns = NearestSamples(p.image.width(), p.size.width());
    p.rows = NearestSamples(p.image.height(), p.size.height());
    return p;
  }
  const QImage scaled = part.image->size() == part.size
                            ? *part.image
                            : part.image->scaled(part.size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  p.image = scaled.convertToFormat(QImage::Format_RGB32);
  p.size = p.image.size();
  return p;
}

void AndBytes(uchar* out, const uchar* in, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t a;
    std::uint64_t b;
    std::memcpy(&a, out + i, 8);
    std::memcpy(&b, in + i, 8);
    a &= b;
    std::memcpy(out + i, &a, 8);
  }
  for (; i < n; ++i) out[i] &= in[i];
}

void PutRgb(uchar* out, QRgb c) {
  out[0] = uchar(qRed(c));
  out[1] = uchar(qGreen(c));
  out[2] = uchar(qBlue(c));
}

void AndRgb32(uchar* out, const QRgb* in, int n) {
  for (int i = 0; i < n; ++i, out += 3) {
    out[0] &= uchar(qRed(in[i]));
    out[1] &= uchar(qGreen(in[i]));
    out[2] &= uchar(qBlue(in[i]));
  }
}

// The rows of a one-bit part expanded to 24 bits over the picture's columns x0..x1; the
// expansion of a source row is kept while the following rows repeat it.
class TMonoRows {
 public:
  TMonoRows(const TPreparedPart& part, int x0, int x1) : part_(part), x0_(x0), x1_(x1) {
    if (!part_.mono) return;  // 32-bit parts are read in place
    const QList<QRgb> table = part_.image.colorTable();
    colours_[0] = table.value(0, qRgb(0, 0, 0));
    colours_[1] = table.value(1, qRgb(255, 255, 255));
    cache_.resize(size_t(x1_ - x0_) * 3);
  }

  // The part's pixels of picture row y.
  const uchar* Row(int y) {
    const int partRow = y - part_.at.y();
    const int source = part_.rows[size_t(partRow)];
    const uchar* bits = source < 0 ? nullptr : part_.image.constScanLine(source);
    const size_t bytes = size_t(part_.image.bytesPerLine());
    // Rows of bars repeat: the expansion of equal source rows is done once.
    if (cached_ && bits == cachedBits_) return cache_.data();
    if (cached_ && bits && cachedBits_ && std::memcmp(bits, cachedBits_, bytes) == 0) return cache_.data();
    for (int x = x0_; x < x1_; ++x) {
      const int column = part_.columns[size_t(x - part_.at.x())];
      const int index = bits && column >= 0 ? (bits[column >> 3] >> (7 - (column & 7))) & 1 : 0;
      PutRgb(&cache_[size_t(x - x0_) * 3], colours_[index]);
    }
    cached_ = true;
    cachedBits_ = bits;
    return cache_.data();
  }

 private:
  const TPreparedPart& part_;
  int x0_;
  int x1_;
  QRgb colours_[2] = {};
  std::vector<uchar> cache_;
  bool cached_ = false;
  const uchar* cachedBits_ = nullptr;
};

}  // namespace

std::vector<int> NearestSamples(int from, int to) {
  std::vector<int> samples(size_t(std::max(to, 0)));
  if (from == to) {
    for (int i = 0; i < to; ++i) samples[size_t(i)] = i;
    return samples;
  }
  // QImage::scaled inverts the scale (to / from) and steps through the source in 1/4096 units,
  // starting half a step in.
  const int step = int(1.0 / (double(to) / double(from)) * 4096.0);
  const std::uint64_t limit = std::uint64_t(std::max(from, 0)) << 12;
  std::uint64_t position = std::uint64_t(step / 2);
  for (int i = 0; i < to; ++i, position += std::uint64_t(step))
    samples[size_t(i)] = position < limit ? int(position >> 12) : -1;
  return samples;
}

void ComposeOnWhite(QImage& picture, QSize size, std::span<const TPicturePart> parts) {
  ReuseOrAllocate(picture, size, QImage::Format_RGB888);
  if (picture.isNull()) return;
  const int width = picture.width();
  uchar* const bits = picture.bits();
  const size_t stride = size_t(picture.bytesPerLine());

  std::vector<TPreparedPart> prepared;
  std::vector<TMonoRows> rows;
  prepared.reserve(parts.size());
  rows.reserve(parts.size());
  for (const TPicturePart& part : parts) {
    if (!part.image || part.image->isNull()) continue;
    prepared.push_back(Prepare(part));
    const TPreparedPart& p = prepared.back();
    const int x0 = std::clamp(p.at.x(), 0, width);
    const int x1 = std::clamp(p.at.x() + p.size.width(), x0, width);
    rows.emplace_back(p, x0, x1);
  }

  for (int y = 0; y < picture.height(); ++y) {
    uchar* out = bits + size_t(y) * stride;
    bool white = true;
    for (size_t i = 0; i < prepared.size(); ++i) {
      const TPreparedPart& p = prepared[i];
      if (y < p.at.y() || y >= p.at.y() + p.size.height()) continue;
      const int x0 = std::clamp(p.at.x(), 0, width);
      const int x1 = std::clamp(p.at.x() + p.size.width(), x0, width);
      if (x0 == x1) continue;
      if (!p.mono) {
        if (white) std::memset(out, 0xff, size_t(width) * 3);
        const auto* in = reinterpret_cast<const QRgb*>(p.image.constScanLine(y - p.at.y()));
        AndRgb32(out + size_t(x0) * 3, in + (x0 - p.at.x()), x1 - x0);
        white = false;
        continue;
      }
      const uchar* in = rows[i].Row(y);
      const size_t bytes = size_t(x1 - x0) * 3;
      // ANDed onto white, the first part covering the whole row is the row.
      if (white && x0 == 0 && x1 == width) {
        std::memcpy(out, in, bytes);
      } else {
        if (white) std::memset(out, 0xff, size_t(width) * 3);
        AndBytes(out + size_t(x0) * 3, in, bytes);
      }
      white = false;
    }
    if (white) std::memset(out, 0xff, size_t(width) * 3);
  }
}

}  // namespace stikora
