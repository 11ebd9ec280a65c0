/*
 * Finds, describes, draws and checks the label files of one folder. A name from outside becomes a
 * path only through PathOf, which Load and Facts both call. Documents are loaded afresh for each
 * call and dropped after it; what stays between calls is facts_, the cache that Facts fills so
 * that checking records need not load the label each time. CheckRecords by name fetches those
 * facts and passes the field list to the static overload, which does the comparing.
 */
#include "service/LabelCatalog.h"

#include <sys/stat.h>

#include <QBuffer>
#include <QFile>
#include <QDir>
#include <QImage>

#include "data/BoundObjects.h"
#include "objects/BoundValue.h"
#include "document/LabelDocument.h"
#include "document/LabelPicture.h"
#include "labelfile/LabelFile.h"
#include "labelfile/LabelJson.h"
#include "printing/PrintJob.h"
#include "printing/PrintPreview.h"

namespace stikora {
namespace {

const QStringList kLabelPatterns{QStringLiteral("*.zkf"), QStringLiteral("*.ZKF"), QStringLiteral("*.Zkf")};

// The posted values as the document's field source.
class TPostedFields final : public TFieldSource {
 public:
  explicit TPostedFields(const TServiceRecord& record) {
    // Names are lowered here and again in FieldText, so a posted "name" serves a label field
    // "NAME", just as CheckRecords ignores case. A field that was not posted reads as empty text.
    for (auto it = record.cbegin(); it != record.cend(); ++it) values_.insert(it.key().toLower(), it.value());
  }
  bool IsOpen() const override { return true; }
  QString FieldText(const QString& name) const override { return values_.value(name.toLower()); }

 private:
  QHash<QString, QString> values_;
};

QByteArray Png(const QImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

QStringList LabelFields(const TLabelDocument& document) {
  QStringList fields;
  // The first spelling met is the one kept: "Name" followed by "NAME" gives the single field
  // "Name".
  for (const QString& name : UsedDatabaseFields(document))
    if (!fields.contains(name, Qt::CaseInsensitive)) fields << name;
  return fields;
}

std::optional<QString> TLabelCatalog::PathOf(const QString& name) const {
  // The leading dot covers ".." as well as hidden files. These names are refused before the folder
  // is read.
  if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
      name.startsWith(QLatin1Char('.')))
    return std::nullopt;
  // Only a name the folder lists: nothing a request says can reach past it.
  const QStringList names = QDir(folder_).entryList(kLabelPatterns, QDir::Files | QDir::Readable);
  // This comparison heeds case, so "a.zkf" does not find a file listed as "A.zkf".
  if (!names.contains(name)) return std::nullopt;
  return QDir(folder_).filePath(name);
}

bool TLabelCatalog::Load(const QString& name, TLabelDocument& document, QString* error) const {
  const std::optional<QString> path = PathOf(name);
  if (!path) {
    if (error) *error = QStringLiteral("no label %1").arg(name);
    return false;
  }
  const TLoadResult loaded = LoadFromFile(document, *path, TSourceOnLoad::LeaveClosed);
  if (!loaded.ok() && error) *error = loaded.message;
  return loaded.ok();
}

QJsonArray TLabelCatalog::List() const {
  QJsonArray labels;
  const QStringList names = QDir(folder_).entryList(kLabelPatterns, QDir::Files | QDir::Readable, QDir::Name);
  for (const QString& name : names) {
    TLabelDocument document(nullptr, nullptr, nullptr);
    QString error;
    QJsonObject entry{{QStringLiteral("name"), name}};
    // A label that fails to load costs only its own entry, which then carries the reason in place
    // of size, fields and variables; the others are still listed.
    if (!Load(name, document, &error)) {
      entry.insert(QStringLiteral("error"), error);
    } else {
      const QSizeF size = LabelSizeMm(document);
      entry.insert(QStringLiteral("widthMm"), size.width());
      entry.insert(QStringLiteral("heightMm"), size.height());
      entry.insert(QStringLiteral("fields"), QJsonArray::fromStringList(LabelFields(document)));
      entry.insert(QStringLiteral("variables"), VariablesToJson(document.Variables()));
    }
    labels.append(entry);
  }
  return labels;
}

std::optional<QJsonObject> TLabelCatalog::Describe(const QString& name, QString* error) const {
  TLabelDocument document(nullptr, nullptr, nullptr);
  if (!Load(name, document, error)) return std::nullopt;
  return DocumentToJson(document);
}

std::optional<QByteArray> TLabelCatalog::Preview(const QString& name, const TServiceRecord& record,
                                                 std::optional<int> zoom, QString* error) const {
  TLabelDocument document(nullptr, nullptr, nullptr);
  if (!Load(name, document, error)) return std::nullopt;
  TPostedFields fields(record);
  // Without values the label is drawn as it was loaded. Otherwise the field source must be in the
  // variables before the refresh, which is handed those variables to fill the bound objects.
  if (!record.isEmpty()) {
    document.Variables().Fields = &fields;
    RefreshBoundObjects(document.ObjectPointers(), document.Variables(), kPlaceholderNull);
  }
  QImage picture;
  // Only the printer's picture can fail with a reason; the screen picture is taken as it comes.
  if (zoom) {
    document.SetZoom(*zoom);
    picture = LabelScreenPicture(document);
  } else {
    const std::optional<QImage> printed = PrintPreview(document, error);
    if (!printed) return std::nullopt;
    picture = *printed;
  }
  document.Variables().Fields = nullptr;
  return Png(picture);
}

QString TLabelCatalog::CheckRecords(const QString& name, const QList<TServiceRecord>& records) const {
  QString error;
  const std::optional<TLabelFacts> facts = Facts(name, &error);
  // A label that cannot be read gives its load error as the reason, so callers see one kind of
  // refusal for both cases.
  return facts ? CheckRecords(facts->Fields, records) : error;
}

std::optional<TLabelFacts> TLabelCatalog::Facts(const QString& name, QString* error) const {
  const std::optional<QString> path = PathOf(name);
  if (!path) {
    if (error) *error = QStringLiteral("no label %1").arg(name);
    return std::nullopt;
  }
  struct stat st {};
  // The file's time and size are taken before it is loaded. If it is replaced in between, the new
  // facts are stored under the old time, and the next call sees a different time and reads the
  // file again.
  if (::stat(QFile::encodeName(*path).constData(), &st) != 0) {
    if (error) *error = QStringLiteral("cannot read %1").arg(*path);
    return std::nullopt;
  }
  // Seconds and nanoseconds become one number: 2 s and 500 ns give 2000000500. The seconds are
  // widened to 64 bits before they are multiplied.
  const qint64 modifiedNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  const auto cached = facts_.constFind(name);
  if (cached != facts_.cend() && cached->ModifiedNs == modifiedNs && cached->Size == st.st_size) return cached->Facts;
  TLabelDocument document(nullptr, nullptr, nullptr);
  if (!Load(name, document, error)) {
    // The facts of an earlier content must not outlive a failed load.
    facts_.remove(name);
    return std::nullopt;
  }
  TLabelFacts facts{LabelFields(document), document.PrinterSetting().PortKind()};
  facts_.insert(name, {modifiedNs, static_cast<qint64>(st.st_size), facts});
  return facts;
}

QString TLabelCatalog::CheckRecords(const QStringList& fields, const QList<TServiceRecord>& records) {
  for (qsizetype i = 0; i < records.size(); ++i) {
    // Unknown fields are looked for before missing ones, and the first fault found ends the check.
    // For the fields Name and Price, a record with only "name" passes this loop and fails the next
    // with "record 1: the field Price is missing".
    for (auto it = records[i].cbegin(); it != records[i].cend(); ++it)
      if (!fields.contains(it.key(), Qt::CaseInsensitive))
        return QStringLiteral("record %1: the label takes no field %2 (its fields: %3)")
            .arg(i + 1)
            .arg(it.key(), fields.isEmpty() ? QStringLiteral("none") : fields.join(QStringLiteral(", ")));
    for (const QString& field : fields) {
      bool given = false;
      for (auto it = records[i].cbegin(); it != records[i].cend() && !given; ++it)
        given = it.key().compare(field, Qt::CaseInsensitive) == 0;
      if (!given) return QStringLiteral("record %1: the field %2 is missing").arg(i + 1).arg(field);
    }
  }
  // An empty list never enters the loop above, so it needs its own test. A label that takes no
  // fields may be printed without records.
  if (records.isEmpty() && !fields.isEmpty())
    return QStringLiteral("the label takes the fields %1; give them in records").arg(fields.join(QStringLiteral(", ")));
  return QString();
}

}  // namespace stikora
