#include "objects/PrinterFont.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <algorithm>

#include "base/Paths.h"
#include "objects/PrinterFontLayout.h"

namespace stikora {
namespace {

QByteArray ReadFont(const QString& path, qint64 maxSize) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.read(maxSize);
}

}  // namespace

QByteArray PrinterFontFileData(int prnDpi) {
  static QHash<QString, QByteArray> cache;
  const QString name = QString::fromLatin1(prnfont::FileForDpi(prnDpi));
  const qint64 size = prnfont::FileSize(prnfont::CellsForDpi(prnDpi));
  QStringList candidates{Paths::DataFile(name)};
#ifdef STIKORA_PRINTER_FONT_DIR
  candidates << QStringLiteral(STIKORA_PRINTER_FONT_DIR "/") + name;
#endif
  for (const QString& path : candidates) {
    auto it = cache.constFind(path);
    if (it != cache.constEnd()) return *it;
    if (!QFile::exists(path)) continue;
    const QByteArray data = ReadFont(path, size);
    cache.insert(path, data);
    return data;
  }
  return {};
}

namespace {

const prnfont::TGlyphCell& CellOf(int prnDpi, int fontIdx) {
  const auto& cells = prnfont::CellsForDpi(prnDpi);
  return cells[(fontIdx >= 1 && fontIdx <= prnfont::kFontCount) ? fontIdx - 1 : 0];
}

}  // namespace

QSize PrinterFontCell(int prnDpi, int fontIdx) {
  const prnfont::TGlyphCell& cell = CellOf(prnDpi, fontIdx);
  return {cell.width, cell.height};
}

void DrawPrinterGlyph(QImage& image, int x, int y, int code, int prnDpi, int fontIdx, const QByteArray& fileData) {
  const prnfont::TGlyphCell& cell = CellOf(prnDpi, fontIdx);
  const qint64 offset = prnfont::GlyphOffset(cell, code);
  if (offset + prnfont::GlyphBytes(cell) > fileData.size()) {
    if (code == ' ') return;
    QPainter p(&image);
    p.setPen(Qt::black);
    p.drawRect(x + 1, y + 1, cell.width - 3, cell.height - 3);
    return;
  }
  const int rowBytes = prnfont::RowBytes(cell);
  const auto* glyph = reinterpret_cast<const unsigned char*>(fileData.constData() + offset);
  const int bytesPerPixel = image.depth() / 8;
  for (int gy = 0; gy < cell.height; ++gy) {
    if (y + gy < 0 || y + gy >= image.height()) continue;
    uchar* line = image.scanLine(y + gy);
    for (int gx = 0; gx < cell.width; ++gx) {
      if (x + gx < 0 || x + gx >= image.width()) continue;
      if (glyph[gy * rowBytes + gx / 8] & (0x80 >> (gx % 8))) {
        uchar* px = line + (x + gx) * bytesPerPixel;
        for (int k = 0; k < std::min(bytesPerPixel, 3); ++k) px[k] = 0;
      }
    }
  }
}

QImage PrinterFontPreview(const QByteArray& bytes, int prnDpi, int fontIdx, const QByteArray& fileData) {
  const prnfont::TGlyphCell& cell = CellOf(prnDpi, fontIdx);
  const int step = cell.width + 2;
  // Beyond this many glyphs the preview would be wider than any bitmap a label needs.
  const int maxGlyphs = 32767 / step;
  int glyphs = 0;
  for (char b : bytes)
    if (static_cast<unsigned char>(b) <= 128) ++glyphs;
  glyphs = std::min(glyphs, maxGlyphs);
  QImage image(glyphs > 0 ? glyphs * step : 10, cell.height, QImage::Format_RGB888);
  image.fill(Qt::white);
  int x = 0;
  for (char b : bytes) {
    const int code = static_cast<unsigned char>(b);
    if (code > 128) continue;
    if (x + step > image.width()) break;
    DrawPrinterGlyph(image, x, 0, code, prnDpi, fontIdx, fileData);
    x += step;
  }
  return image;
}

}  // namespace stikora
