// Generates the printer-resident font files from a monospaced outline font:
//   stikora-fontgen FONT.ttf OUTPUT_DIR
// Every printable ASCII character is rasterised, without smoothing, into each of the five cell
// sizes of both files; all other glyph slots stay blank.
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <cstdio>

#include "objects/PrinterFontLayout.h"

namespace {

using stikora::prnfont::TGlyphCell;

// The largest pixel size at which every printable character fits the cell.
QFont FontForCell(const QString& family, const TGlyphCell& cell) {
  QFont best;
  for (int px = 4; px <= cell.height * 2; ++px) {
    QFont font(family);
    font.setPixelSize(px);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    const QFontMetrics fm(font);
    int widest = 0;
    for (char c = 33; c < 127; ++c) widest = std::max(widest, fm.horizontalAdvance(QLatin1Char(c)));
    if (fm.height() > cell.height || widest > cell.width) break;
    best = font;
  }
  return best;
}

void RenderFont(const QString& family, const TGlyphCell& cell, QByteArray& file) {
  const QFont font = FontForCell(family, cell);
  const QFontMetrics fm(font);
  const int baseline = (cell.height - fm.height()) / 2 + fm.ascent();
  for (int code = 33; code < 127; ++code) {
    QImage glyph(cell.width, cell.height, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    QPainter p(&glyph);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(font);
    p.setPen(Qt::black);
    const QChar ch = QLatin1Char(static_cast<char>(code));
    p.drawText((cell.width - fm.horizontalAdvance(ch)) / 2, baseline, QString(ch));
    p.end();
    char* out = file.data() + stikora::prnfont::GlyphOffset(cell, code);
    const int rowBytes = stikora::prnfont::RowBytes(cell);
    for (int y = 0; y < cell.height; ++y)
      for (int x = 0; x < cell.width; ++x)
        if (qGray(glyph.pixel(x, y)) < 128) out[y * rowBytes + x / 8] |= static_cast<char>(0x80 >> (x % 8));
  }
}

bool WriteFile(const QString& family, const std::array<TGlyphCell, stikora::prnfont::kFontCount>& cells,
               const QString& path) {
  QByteArray file(stikora::prnfont::FileSize(cells), '\0');
  for (const TGlyphCell& cell : cells) RenderFont(family, cell, file);
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size() || !out.commit()) {
    std::fprintf(stderr, "stikora-fontgen: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: stikora-fontgen FONT.ttf OUTPUT_DIR\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int id = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[1]));
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  if (id < 0 || families.isEmpty()) {
    std::fprintf(stderr, "stikora-fontgen: cannot load font %s\n", argv[1]);
    return 1;
  }
  const QString dir = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(dir);
  using namespace stikora::prnfont;
  const bool ok = WriteFile(families.first(), kCells203, dir + QLatin1Char('/') + QLatin1String(kFile203)) &&
                  WriteFile(families.first(), kCells300, dir + QLatin1Char('/') + QLatin1String(kFile300));
  return ok ? 0 : 1;
}
