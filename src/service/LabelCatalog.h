#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace stikora {

class TLabelDocument;

// One record of a print request: field name -> value.
using TServiceRecord = QHash<QString, QString>;

// What a print request is checked against, read from a label file.
struct TLabelFacts {
  QStringList Fields;  // the database fields it takes
  int PortKind = 0;    // the kind of its own port
};

// The label files of the service's labels folder. A label is named by its plain file name as
// it stands in the folder; any other name (a path, "..", a file elsewhere) is unknown.
class TLabelCatalog {
 public:
  explicit TLabelCatalog(QString folder) : folder_(std::move(folder)) {}

  const QString& Folder() const { return folder_; }
  // The full path of a label of the folder; nullopt for any name that is not one.
  std::optional<QString> PathOf(const QString& name) const;

  // Every label with its page size, the database fields it takes and its variables.
  QJsonArray List() const;
  // The label's JSON description; nullopt with *error when it cannot be read.
  std::optional<QJsonObject> Describe(const QString& name, QString* error) const;
  // The label as its printer receives it (one bit per dot) with the record's values, or, with a
  // zoom, as the designer shows it; PNG bytes. Nullopt with *error.
  std::optional<QByteArray> Preview(const QString& name, const TServiceRecord& record, std::optional<int> zoom,
                                    QString* error) const;
  // Checks records against the label: every field it takes is given and nothing else is.
  // Empty when they fit, else the reason.
  QString CheckRecords(const QString& name, const QList<TServiceRecord>& records) const;
  // The same against a label's fields.
  static QString CheckRecords(const QStringList& fields, const QList<TServiceRecord>& records);
  // The facts of a label of the folder, read once for as long as its file stays the same (same
  // modification time and size); nullopt with *error.
  std::optional<TLabelFacts> Facts(const QString& name, QString* error) const;

  // Loads a label of the folder (its own data source left closed).
  bool Load(const QString& name, TLabelDocument& document, QString* error) const;

 private:
  struct TCachedFacts {
    qint64 ModifiedNs = 0;
    qint64 Size = -1;
    TLabelFacts Facts;
  };
  QString folder_;
  mutable QHash<QString, TCachedFacts> facts_;
};

// The label's database fields, as the print request names them.
QStringList LabelFields(const TLabelDocument& document);

}  // namespace stikora
