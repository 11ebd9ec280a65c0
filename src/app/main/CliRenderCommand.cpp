/*
 * Turns a label file into a PNG or PDF without printing it. The document is loaded, moved to a
 * record if one is asked for, then drawn either as the print preview or as the screen picture at a
 * zoom, and the image is exported. The record must be set before drawing, since both pictures are
 * made from the document's current state. Problems up to the drawing give exit code 2, a failed
 * export gives 1.
 */
#include <cstdio>

#include "app/main/CliPictureCommands.h"
#include "database/DocumentDataSource.h"
#include "document/DataSourceCommands.h"
#include "document/LabelDocument.h"
#include "document/LabelPicture.h"
#include "labelfile/LabelFile.h"
#include "objects/PictureExport.h"
#include "printing/PrintPreview.h"
#include "printing/PrinterUnits.h"

namespace stikora {
namespace {

// A PDF is drawn at the largest zoom unless one is asked for, so that it stays sharp on paper.
constexpr int kPdfZoom = 600;

void Say(const QString& text) { std::fprintf(stderr, "stikora-cli: %s\n", text.toLocal8Bit().constData()); }

}  // namespace

int RunRender(const TCliOptions& opts, TUserPrompt& prompt) {
  TLabelDocument document(nullptr, nullptr, &prompt);
  const TLoadResult loaded = LoadFromFile(document, opts.labelFile);
  if (!loaded.ok()) {
    Say(loaded.message);
    return 2;
  }
  if (opts.record > 0) {
    const TDocumentDataSource& source = document.DataSource();
    if (!source.IsOpen()) {
      Say(QStringLiteral("--record needs the label's data source, which is not open"));
      return 2;
    }
    // Records count from 1, so the record equal to RecordCount is the last valid one.
    if (opts.record > source.RecordCount()) {
      Say(QStringLiteral("the label's data source has %1 records, not %2").arg(source.RecordCount()).arg(opts.record));
      return 2;
    }
    MoveToRecord(document, opts.record);
  }

  QImage picture;
  if (opts.printRendering) {
    QString error;
    const std::optional<QImage> preview = PrintPreview(document, &error);
    if (!preview) {
      Say(error);
      return 2;
    }
    picture = *preview;
  } else {
    const bool pdf = IsExportFormat(opts.outputFile, {QStringLiteral("pdf")});
    // --zoom 200 gives 200 for either format; without it a PDF is drawn at 600 and a PNG keeps the
    // zoom the loaded document has.
    if (opts.zoom || pdf) document.SetZoom(opts.zoom.value_or(kPdfZoom));
    picture = LabelScreenPicture(document);
  }
  QString error;
  if (!ExportPicture(picture, LabelSizeMm(document), opts.outputFile, &error)) {
    Say(QStringLiteral("cannot write %1: %2").arg(opts.outputFile, error));
    return 1;
  }
  // The zoom is read back from the document, so the message is right for a PNG without --zoom too.
  Say(QStringLiteral("wrote %1 (%2 x %3 %4)")
          .arg(opts.outputFile)
          .arg(picture.width())
          .arg(picture.height())
          .arg(opts.printRendering ? QStringLiteral("dots at %1 dpi").arg(SettingDpi(document.PrinterSetting()))
                                   : QStringLiteral("pixels at %1 %").arg(document.ZoomPercent())));
  return 0;
}

}  // namespace stikora
