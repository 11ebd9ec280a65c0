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
  // The same against a label already loaded.
  static QString CheckRecords(const TLabelDocument& document, const QList<TServiceRecord>& records);

  // Loads a label of the folder (its own data source left closed).
  bool Load(const QString& name, TLabelDocument& document, QString* error) const;

 private:
  QString folder_;
};

// The label's database fields, as the print request names them.
QStringList LabelFields(const TLabelDocument& document);

}  // namespace stikora
