#include "objects/PrinterFont.h"

#include <QFile>
#include <QHash>
#include <QPainter>

#include "app/Paths.h"
#include "objects/PrinterFontLayout.h"

namespace stikora {
namespace {

QByteArray ReadFont(const QString& path, qint64 maxSize) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.read(maxSize);
}

// A hollow box in the cell, so that a missing file still shows where the characters are.
void DrawPlaceholder(QImage& image, int x, int code, const prnfont::TGlyphCell& cell) {
  if (code == ' ') return;
  QPainter p(&image);
  p.setPen(Qt::black);
  p.drawRect(x + 1, 1, cell.width - 3, cell.height - 3);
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

QImage PrinterFontPreview(const QByteArray& bytes, int prnDpi, int fontIdx, const QByteArray& fileData) {
  const auto& cells = prnfont::CellsForDpi(prnDpi);
  const prnfont::TGlyphCell& cell = cells[(fontIdx >= 1 && fontIdx <= prnfont::kFontCount) ? fontIdx - 1 : 0];
  const int step = cell.width + 2;
  // Beyond this many glyphs the preview would be wider than any bitmap a label needs.
  const int maxGlyphs = 32767 / step;
  int glyphs = 0;
  for (char b : bytes)
    if (static_cast<unsigned char>(b) <= 128) ++glyphs;
  glyphs = std::min(glyphs, maxGlyphs);
  QImage image(glyphs > 0 ? glyphs * step : 10, cell.height, QImage::Format_RGB888);
  image.fill(Qt::white);
  const int rowBytes = prnfont::RowBytes(cell);
  int x = 0;
  for (char b : bytes) {
    const int code = static_cast<unsigned char>(b);
    if (code > 128) continue;
    if (x + step > image.width()) break;
    const qint64 offset = prnfont::GlyphOffset(cell, code);
    if (offset + prnfont::GlyphBytes(cell) > fileData.size()) {
      DrawPlaceholder(image, x, code, cell);
    } else {
      const auto* glyph = reinterpret_cast<const unsigned char*>(fileData.constData() + offset);
      for (int y = 0; y < cell.height; ++y) {
        uchar* line = image.scanLine(y);
        for (int gx = 0; gx < cell.width; ++gx) {
          if (glyph[y * rowBytes + gx / 8] & (0x80 >> (gx % 8))) {
            uchar* px = line + (x + gx) * 3;
            px[0] = px[1] = px[2] = 0;
          }
        }
      }
    }
    x += step;
  }
  return image;
}

}  // namespace stikora
