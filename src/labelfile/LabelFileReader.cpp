/*
 * Fills a document from the bytes of a label file, and answers from the head of a file alone
 * whether it is a label and what its page setup is. Loading finds the blob first, because object
 * records need it, then one cursor runs through printer, page, objects, variables and data source,
 * so each part must be consumed exactly for the next to start right. Damage keeps what was read so
 * far and leaves the document untitled. Data without a label header goes to the legacy reader,
 * which shares the helpers in the labelfile namespace.
 */
#include <QFile>

#include "base/Messages.h"
#include "data/BoundObjects.h"
#include "document/DataSourceCommands.h"
#include "document/LabelDocument.h"
#include "document/ProgramDefaults.h"
#include "labelfile/LabelFileFormat.h"
#include "labelfile/LabelFileReading.h"
#include "labelfile/ObjectRecords.h"
#include "labelfile/Sections.h"

namespace stikora {

using namespace labelfile;

namespace {

// A file that cannot be opened gives an empty array, which the size checks of both callers turn
// into false.
QByteArray ReadHead(const QString& path, qint64 bytes) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.read(bytes);
}

}  // namespace

namespace labelfile {

std::optional<TBlobReader> LoadBlob(const QByteArray& data, std::int32_t length, std::int32_t offset) {
  // The offset is checked before the subtraction, so the difference cannot be negative, and no sum
  // of length and offset can overflow. With 100 bytes of data and offset 90, length 10 passes and
  // 11 is refused.
  if (length < 0 || offset < 0 || offset > data.size() || length > data.size() - offset) return std::nullopt;
  return TBlobReader(data.mid(offset, length));
}

bool ReadObjects(TLabelDocument& document, TByteCursor& in, int count, int version, const TBlobReader& blob,
                 QString* error) {
  const TLayout layout = LayoutOf(version);
  for (int i = 0; i < count; ++i) {
    const int code = in.U8();
    const TObjectKindRecord* kind = KindRecordForCode(code);
    // The cursor is asked before the kind is judged, so a file that ends here is reported as cut
    // short and not as holding an unknown type.
    if (in.Failed()) {
      *error = QStringLiteral("the file ends inside object %1 of %2").arg(i + 1).arg(count);
      return false;
    }
    // A size of 0 means the kind has no record in this version's layout, so the code counts as
    // unknown there.
    if (!kind || kind->sizes[layout] == 0) {
      *error = QStringLiteral("object %1 has the unknown type %2").arg(i + 1).arg(code);
      return false;
    }
    const QByteArray record = in.Bytes(kind->sizes[layout]);
    if (in.Failed()) {
      *error = QStringLiteral("the file ends inside object %1 of %2").arg(i + 1).arg(count);
      return false;
    }
    QString why;
    if (!ReadObjectRecord(document, *kind, record, version, blob, true, &why)) {
      *error = QStringLiteral("object %1 (%2) is damaged: %3").arg(i + 1).arg(QLatin1String(kind->jsonKind), why);
      return false;
    }
  }
  return true;
}

// Marks the document as a titled one, so callers that met damage must call SetUntitled(true) after
// this and not before.
void FinishLoading(TLabelDocument& document, const QString& path, int zoomPercent, bool variablesRead) {
  document.SetFilePath(path);
  document.SetZoom(zoomPercent);
  document.SetUntitled(false);
  if (variablesRead)
    for (TOAControl* object : document.ObjectPointers()) SetUpBoundObject(*object, document.Variables());
  document.SetCountersInFile(document.Variables().Counters);
  document.RefreshCommandStates();
  document.RefreshStatusBar();
}

TLoadResult UnknownFormat(const QString& path) {
  QString text = Msg(QStringLiteral("ChildFormInside"), QStringLiteral("message1"),
                     QString::fromUtf8("%s 不是本程序能读取的标签文件。"));
  // The message text may come without the placeholder; the path is then appended so that it is
  // still shown.
  const qsizetype at = text.indexOf(QLatin1String("%s"));
  text = at < 0 ? text + path : text.replace(at, 2, path);
  return {TLoadStatus::UnknownFormat, 0, text};
}

TLoadResult Damaged(int version, const QString& path, const QString& what) {
  return {TLoadStatus::Damaged, version,
          QStringLiteral("%1: %2. The label was read up to that point.").arg(path, what)};
}

}  // namespace labelfile

bool IsLabelHeader(QByteArrayView header) {
  if (header.size() < kHeaderSize) return false;
  // The length byte comes from the file and is capped at 30, which keeps the text within bytes 2
  // to 31 of the header.
  const int length = std::min<int>(static_cast<std::uint8_t>(header[kSignatureAt]), kSignatureCapacity);
  const QByteArray signature = QByteArray(header.data() + kSignatureAt + 1, length).trimmed();
  // Version 300 is enough by itself, whatever the signature says.
  return signature == kSignature || I32At(header, kVersionAt) == kVersion300;
}

bool IsLabelFile(const QString& path) { return IsLabelHeader(ReadHead(path, kHeaderSize)); }

bool ReadPageSetup(const QString& path, TPageSetup& page) {
  const QByteArray head = ReadHead(path, kPageSetupAt + TPageSetup::kSize);
  if (head.size() < kVersionAt + 4) return false;
  const int version = I32At(head, kVersionAt);
  int at = 0;
  // Versions are listed one by one because LayoutOf would put an unknown number into the newest
  // family.
  if (version == kVersion300 || version == kVersion310)
    at = kPageSetupAtOld;
  else if (version == kVersion320 || version == kVersion1112 || version == kVersion3202 || version == kVersion3400)
    at = kPageSetupAt;
  else
    return false;
  // The start is capped at the bytes there are, as the head may end before the page block.
  const auto read = TPageSetup::FromBytes(head.mid(std::min<qsizetype>(at, head.size())));
  if (!read) return false;
  page = *read;
  return true;
}


TLoadResult LoadFromFile(TLabelDocument& document, const QString& path, TSourceOnLoad sourceOnLoad) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {TLoadStatus::CannotOpen, 0, QStringLiteral("%1: %2").arg(path, file.errorString())};
  return LoadFromBytes(document, file.readAll(), path, sourceOnLoad);
}

TLoadResult LoadFromBytes(TLabelDocument& document, const QByteArray& data, const QString& path,
                          TSourceOnLoad sourceOnLoad) {
  const THeaderBlock header = THeaderBlock::FromBytes(data.left(kHeaderSize));
  if (!IsLabelHeader(data)) return ReadLegacyLabel(document, data, path);
  document.SetHeaderBlock(header);
  const int version = header.Version();
  if (!IsKnownVersion(version)) {
    FinishLoading(document, path, document.ZoomPercent(), false);
    document.SetUntitled(true);
    return Damaged(version, path, QStringLiteral("format version %1 is not one this program reads").arg(version));
  }
  const bool old = version == kVersion300 || version == kVersion310;
  // The two oldest versions keep blob length and offset at 40 and 44, where later ones keep fit
  // mode and fit zoom.
  const int blobFieldsAt = old ? kFitModeAt : kBlobFieldsAt;
  const std::optional<TBlobReader> blob = LoadBlob(data, I32At(data, blobFieldsAt), I32At(data, blobFieldsAt + 4));
  int zoomPercent = document.ZoomPercent();
  // Captures zoomPercent by reference, so a stop after the zoom was read keeps the file's zoom and
  // an earlier one the document's own.
  auto stop = [&](const QString& what) {
    FinishLoading(document, path, zoomPercent, false);
    // The file on disk is damaged: a plain Save must not overwrite it with the partial label.
    document.SetUntitled(true);
    return Damaged(version, path, what);
  };
  if (!blob) return stop(QStringLiteral("the data area lies outside the file"));

  // The body is one byte of model, 40 of settings, then the page: 48 + 41 = 89 in old files and 56
  // + 41 = 97 in later ones, the offsets ReadPageSetup uses.
  TByteCursor in(data, old ? kBodyAtOld : kBodyAt);
  const int model = in.U8();
  const TPrinterSetting setting = TPrinterSetting::FromBytes(in.Bytes(TPrinterSetting::kSize));
  const std::optional<TPageSetup> page = TPageSetup::FromBytes(in.Bytes(TPageSetup::kSize));
  const std::int32_t storedZoom = in.I32();
  const std::int32_t count = in.I32();
  // One check covers all five reads above, and the document takes none of their values before it.
  if (in.Failed() || !page) return stop(QStringLiteral("the file ends inside its page and printer records"));
  document.SetPrinterModel(model);
  document.SetPrinterSetting(setting);
  document.SetPageSetup(*page);
  // A zoom outside the document's range is damage; the nearest allowed zoom is used instead.
  document.SetZoom(storedZoom);
  zoomPercent = document.ZoomPercent();
  // In old files these header bytes hold the blob's length and offset, so both fit values are set
  // to 0.
  document.SetFitMode(old ? 0 : header.FitMode());
  document.SetFitZoom(old ? 0 : header.FitZoom());
  // The program defaults follow the loaded label even if its objects turn out damaged further on.
  TProgramDefaults& defaults = ProgramDefaults();
  defaults.PrinterModel = static_cast<std::uint8_t>(model);
  defaults.Setting = setting;
  defaults.Page = *page;

  if (count < 0 || count > kMaxObjects)
    return stop(QStringLiteral("the object count %1 is outside 0 to %2").arg(count).arg(kMaxObjects));
  QString error;
  if (!ReadObjects(document, in, count, version, *blob, &error)) return stop(error);
  if (!ReadVariablesSection(in, version, document.Variables(), &error)) return stop(error);
  TStoredDataSource source;
  const bool sourceRead = ReadDataSourceSection(in, version, source, &error);
  // The variables are complete here, so bound objects are set up even when the data source is
  // damaged.
  FinishLoading(document, path, zoomPercent, true);
  if (!sourceRead) {
    document.SetUntitled(true);
    return Damaged(version, path, error);
  }
  document.SetStoredDataSource(source);
  // Labels of the three oldest versions reopen their source without the file check.
  if (source.Active && sourceOnLoad == TSourceOnLoad::Reopen)
    ReopenDataSource(document, TDataSourceSection::FromStored(source), version >= kVersion1112);
  return {TLoadStatus::Loaded, version, {}};
}

}  // namespace stikora
