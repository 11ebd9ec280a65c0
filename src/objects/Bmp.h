#pragma once

#include <QByteArray>
#include <QImage>

namespace stikora {

// Uncompressed 24-bit Windows bitmap files: the form in which saved handle backgrounds,
// label-file pictures and printer graphics are kept. Rows are bottom-up, BGR, padded to 4 bytes.
namespace bmp {

inline constexpr int kHeaderSize = 54;  // 14-byte file header + 40-byte info header

// Bytes of one row of a 24-bit bitmap of the given width.
inline int RowStride24(int width) { return (width * 3 + 3) & ~3; }

// The whole file for an image (converted to 24-bit first).
QByteArray Encode24(const QImage& image);
// Appends the file to a stream and returns the number of bytes appended.
qsizetype Append24(QByteArray& stream, const QImage& image);
// Reads one bitmap file from data at offset (24-bit uncompressed only; other depths go through
// Qt's reader). Returns a null image when the bytes do not hold a complete bitmap. On success
// *consumed (when given) is the file size from its header.
QImage Decode(const QByteArray& data, qsizetype offset = 0, qsizetype* consumed = nullptr);

}  // namespace bmp
}  // namespace stikora
