// Label files from before the version field. Their page block is taken over; their object
// records predate every layout this program knows, so a legacy label with objects is read up
// to them and the user is told.
#include <QtEndian>
#include <cmath>

#include "document/LabelDocument.h"
#include "document/ProgramDefaults.h"
#include "labelfile/LabelFileFormat.h"
#include "labelfile/LabelFileReading.h"
#include "labelfile/Sections.h"

namespace stikora::labelfile {
namespace {

// Millimetres as tenths in the page record's 16 bits; damaged values become 0 or the largest.
std::uint16_t Tenths(double mm) {
  if (!std::isfinite(mm) || mm <= 0) return 0;
  return static_cast<std::uint16_t>(std::min<double>(std::nearbyint(mm * 10), 0xFFFF));
}

std::uint16_t Count(std::int32_t v) { return static_cast<std::uint16_t>(std::clamp<std::int32_t>(v, 0, 0xFFFF)); }

double F64(TByteCursor& in) {
  const QByteArray b = in.Bytes(8);
  return b.size() == 8 ? qFromLittleEndian<double>(b.constData()) : 0.0;
}

}  // namespace

TLoadResult ReadLegacyLabel(TLabelDocument& document, const QByteArray& data, const QString& path) {
  if (data.size() < kLegacyMarkerAt + 2 ||
      qFromLittleEndian<std::uint16_t>(data.constData() + kLegacyMarkerAt) != kLegacyMarker)
    return UnknownFormat(path);

  const int zoom = document.ZoomPercent();
  auto stop = [&](const QString& what) {
    FinishLoading(document, path, zoom, false);
    document.SetUntitled(true);  // never overwrite the old file with what could be taken over
    return Damaged(0, path, what);
  };
  const std::optional<TBlobReader> blob =
      LoadBlob(data, I32At(data, kLegacyBlobFieldsAt), I32At(data, kLegacyBlobFieldsAt + 4));
  if (!blob) return stop(QStringLiteral("the data area lies outside the file"));

  TByteCursor in(data, kLegacyPageAt);
  const double labelWidth = F64(in), labelHeight = F64(in);
  const std::int32_t rows = in.I32(), columns = in.I32();
  const double paperWidth = F64(in), paperHeight = F64(in), left = F64(in), top = F64(in), hGap = F64(in),
               vGap = F64(in);
  in.Skip(4);
  if (in.Failed()) return stop(QStringLiteral("the file ends inside its page block"));
  TPageSetup page;
  page.LabelWidth = Tenths(labelWidth);
  page.LabelHeight = Tenths(labelHeight);
  page.Rows = Count(rows);
  page.Columns = Count(columns);
  page.PaperWidth = Tenths(paperWidth);
  page.PaperHeight = Tenths(paperHeight);
  page.LeftMargin = Tenths(left);
  page.TopMargin = Tenths(top);
  page.ColumnGap = Tenths(hGap);
  page.RowGap = Tenths(vGap);
  document.SetPageSetup(page);
  // The printer is the program's current one; the zoom stays as it is.
  document.SetPrinterModel(ProgramDefaults().PrinterModel);
  document.SetPrinterSetting(ProgramDefaults().Setting);
  ProgramDefaults().Page = page;

  const std::int32_t count = in.I32();
  if (in.Failed()) return stop(QStringLiteral("the file ends before its objects"));
  if (count != 0)
    return stop(QStringLiteral("this label is in an old format whose %1 objects cannot be taken over; "
                               "only its page setup was read")
                    .arg(count));
  // Without objects only empty variable tables can follow (the old records cannot be taken
  // over either), then the data source as versions up to 320 stored it.
  int variables = 0;
  for (int i = 0; i < 5; ++i) variables += in.U8();
  if (in.Failed() || variables != 0)
    return stop(QStringLiteral("the variables of this old label format cannot be taken over"));
  TStoredDataSource source;
  QString error;
  if (!ReadDataSourceSection(in, kVersion320, source, &error)) return stop(error);
  document.SetStoredDataSource(source);
  FinishLoading(document, path, zoom, true);
  return {TLoadStatus::Loaded, 0, {}};
}

}  // namespace stikora::labelfile
