#include "objects/PictureExport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace stikora {
namespace {

constexpr double kMmPerInch = 25.4;

bool Fail(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

bool WriteAtomically(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    return Fail(error, file.errorString());
  return true;
}

QString Number(double v) { return QString::number(v, 'f', 3); }

bool IsBlack(const QImage& grey, int x, int y) { return grey.constScanLine(y)[x] < 128; }

// A horizontal run of black pixels: first column and width.
using TRun = std::pair<int, int>;

bool WritePdf(const QImage& picture, QSizeF sizeMm, const QString& path, QString* error) {
  // Written beside the target first, like every other output, so a failure leaves nothing half-made.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return Fail(error, file.errorString());
  {
    QPdfWriter pdf(&file);
    pdf.setPageSize(QPageSize(sizeMm, QPageSize::Millimeter));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(static_cast<int>(std::max(72.0, picture.width() * kMmPerInch / sizeMm.width())));
    pdf.setCreator(QStringLiteral("Stikora"));
    QPainter painter(&pdf);
    if (!painter.isActive()) return Fail(error, QStringLiteral("the PDF could not be started"));
    // Dots stay sharp squares: no smoothing between them.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(pdf.width(), pdf.height())), picture);
  }
  if (!file.commit()) return Fail(error, file.errorString());
  return true;
}

}  // namespace

bool IsExportFormat(const QString& path, const QStringList& allowed) {
  return allowed.contains(QFileInfo(path).suffix().toLower());
}

QByteArray PictureSvg(const QImage& picture, QSizeF sizeMm) {
  const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  QByteArray out;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1mm\" height=\"%2mm\" viewBox=\"0 0 %3 %4\" "
                        "shape-rendering=\"crispEdges\">\n")
             .arg(Number(sizeMm.width()), Number(sizeMm.height()))
             .arg(grey.width())
             .arg(grey.height())
             .toUtf8();
  out += QStringLiteral("<rect width=\"%1\" height=\"%2\" fill=\"#fff\"/>\n<g fill=\"#000\">\n")
             .arg(grey.width())
             .arg(grey.height())
             .toUtf8();
  std::map<TRun, int> open;  // runs still growing downwards, with their top row
  const auto close = [&](const TRun& run, int top, int bottom) {
    out += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"/>\n")
               .arg(run.first)
               .arg(top)
               .arg(run.second)
               .arg(bottom - top)
               .toUtf8();
  };
  for (int y = 0; y <= grey.height(); ++y) {
    std::map<TRun, int> next;
    if (y < grey.height()) {
      for (int x = 0; x < grey.width();) {
        if (!IsBlack(grey, x, y)) {
          ++x;
          continue;
        }
        const int start = x;
        while (x < grey.width() && IsBlack(grey, x, y)) ++x;
        const TRun run{start, x - start};
        const auto it = open.find(run);
        next.emplace(run, it != open.end() ? it->second : y);
      }
    }
    for (const auto& [run, top] : open)
      if (!next.contains(run)) close(run, top, y);
    open = std::move(next);
  }
  out += "</g>\n</svg>\n";
  return out;
}

bool ExportPicture(const QImage& picture, QSizeF sizeMm, const QString& path, QString* error) {
  if (picture.isNull() || sizeMm.isEmpty()) return Fail(error, QStringLiteral("there is nothing to draw"));
  const QString format = QFileInfo(path).suffix().toLower();
  if (format == u"pdf") return WritePdf(picture, sizeMm, path, error);
  if (format == u"svg") return WriteAtomically(path, PictureSvg(picture, sizeMm), error);
  if (format == u"png") {
    QImage out = picture;
    // Dots per metre, so that viewers and printers show the picture at its real size.
    out.setDotsPerMeterX(static_cast<int>(std::lround(picture.width() * 1000.0 / sizeMm.width())));
    out.setDotsPerMeterY(static_cast<int>(std::lround(picture.height() * 1000.0 / sizeMm.height())));
    QByteArray bytes;
    {
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      if (!out.save(&buffer, "PNG")) return Fail(error, QStringLiteral("the PNG could not be made"));
    }
    return WriteAtomically(path, bytes, error);
  }
  return Fail(error, QStringLiteral("%1: the file name must end in .png, .pdf or .svg").arg(path));
}

}  // namespace stikora
