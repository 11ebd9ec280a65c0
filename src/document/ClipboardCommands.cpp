#include "document/ClipboardCommands.h"

#include <QClipboard>
#include <QDataStream>
#include <QGuiApplication>
#include <QIODevice>
#include <QMimeData>

#include "data/BoundObjects.h"
#include "document/ClipboardFormat.h"
#include "document/EditCommands.h"
#include "document/LabelDocument.h"
#include "document/ObjectGeometry.h"
#include "document/ObjectSnapshot.h"
#include "document/UndoCommands.h"

namespace stikora {
namespace {

constexpr char kMagic[] = "STKO";
constexpr qint32 kFormatVersion = 1;
constexpr int kPasteStep = 16;

// How far the next paste lands from the copied objects; every copy starts again.
int& PasteShift() {
  static int shift = 0;
  return shift;
}

QClipboard* Clipboard() { return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr; }

}  // namespace

QByteArray ObjectsToClipboardData(const std::vector<TOAControl*>& objects) {
  const auto& write = ObjectSnapshots().write;
  QByteArray data;
  QDataStream out(&data, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out.writeRawData(kMagic, 4);
  out << kFormatVersion << static_cast<qint32>(objects.size());
  for (const TOAControl* o : objects) out << (write ? write(*o, TObjectSnapshots::TPictures::Inline) : QByteArray());
  return data;
}

std::vector<QByteArray> ClipboardDataToSnapshots(const QByteArray& data) {
  QDataStream in(data);
  in.setByteOrder(QDataStream::LittleEndian);
  char magic[4] = {};
  qint32 version = 0, count = 0;
  if (in.readRawData(magic, 4) != 4 || QByteArray(magic, 4) != QByteArray(kMagic, 4)) return {};
  in >> version >> count;
  if (in.status() != QDataStream::Ok || version != kFormatVersion || count < 0 || count > TLabelDocument::kMaxObjects)
    return {};
  std::vector<QByteArray> snapshots;
  for (qint32 i = 0; i < count; ++i) {
    QByteArray s;
    in >> s;
    if (in.status() != QDataStream::Ok) return {};
    snapshots.push_back(std::move(s));
  }
  return snapshots;
}

bool ClipboardHasObjects() {
  const QClipboard* clipboard = Clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  return data && data->hasFormat(QLatin1String(kLabelObjectsMimeType));
}

bool CopySelection(TLabelDocument& doc) {
  QClipboard* clipboard = Clipboard();
  const int n = doc.SelectionCount();
  if (!clipboard || n == 0 || static_cast<int>(doc.Objects().Count()) + n > TLabelDocument::kMaxObjects) return false;
  const QByteArray data = ObjectsToClipboardData(doc.Selection());
  auto* mime = new QMimeData;
  mime->setData(QLatin1String(kLabelObjectsMimeType), data);
  mime->setText(QString::number(data.size()));
  clipboard->setMimeData(mime);
  PasteShift() = 0;
  doc.RefreshCommandStates();
  return true;
}

bool CutSelection(TLabelDocument& doc) {
  if (!CopySelection(doc)) return false;
  doc.SetModified(true);
  doc.RefreshCommandStates();
  DeleteSelection(doc);
  return true;
}

bool PasteClipboard(TLabelDocument& doc) {
  const QClipboard* clipboard = Clipboard();
  const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
  const auto& read = ObjectSnapshots().read;
  if (!mime || !read || !mime->hasFormat(QLatin1String(kLabelObjectsMimeType))) return false;
  // The length comes from the plain text; data that does not agree with it is not taken.
  bool ok = false;
  const qint64 length = mime->text().trimmed().toLongLong(&ok);
  const QByteArray all = mime->data(QLatin1String(kLabelObjectsMimeType));
  if (!ok || length < 0 || length > all.size()) return false;
  const std::vector<QByteArray> snapshots = ClipboardDataToSnapshots(all.left(length));
  if (snapshots.empty() ||
      static_cast<int>(doc.Objects().Count() + snapshots.size()) > TLabelDocument::kMaxObjects)
    return false;
  doc.SetModified(true);
  doc.ClearSelection();
  PasteShift() += kPasteStep;
  std::vector<TOAControl*> pasted;
  for (const QByteArray& s : snapshots) {
    std::unique_ptr<TOAControl> object = read(doc, s);
    if (!object) continue;
    object->SetName(UniqueObjectName(&doc.Objects(), object->BaseName()));
    MoveByPixels(*object, PasteShift(), PasteShift());
    SetUpBoundObject(*object, doc.Variables());
    pasted.push_back(doc.AddObject(std::move(object)));
  }
  if (pasted.empty()) return false;
  RecordAction(doc, opCreated, pasted, true);
  for (TOAControl* o : pasted) doc.AddToSelection(o);
  doc.ShowHandles();
  doc.ShowSelectionInfo();
  doc.RefreshCommandStates();
  return true;
}

}  // namespace stikora
