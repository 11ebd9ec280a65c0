// The document's data-source commands: take the dialog's result, close, disconnect, reopen,
// reset the settings, move to a record.
#include "document/DataSourceCommands.h"

#include <QDir>
#include <QFileInfo>

#include "base/Messages.h"
#include "base/UserPrompt.h"
#include "data/BoundObjects.h"
#include "data/LegacyText.h"
#include "database/BusyProgress.h"
#include "database/ConnectionString.h"
#include "database/DocumentDataSource.h"
#include "document/LabelDocument.h"
#include "document/VariableCommands.h"
#include "objects/BoundValue.h"

namespace stikora {
namespace {

// A data file that moved together with its label (a copied folder, the shipped samples) is
// taken from beside the label when the stored path no longer exists.
TDataSourceSection FindMovedDataFile(const TLabelDocument& doc, TDataSourceSection section) {
  if (MapConnectionString(section.ConnectionString).Kind == TSourceKind::Odbc || doc.FilePath().isEmpty())
    return section;
  const QString stored = LocalPath(DataSourceValue(section.ConnectionString));
  if (stored.isEmpty() || QFileInfo::exists(stored)) return section;
  const QFileInfo beside(QFileInfo(doc.FilePath()).dir(), QFileInfo(stored).fileName());
  if (beside.exists())
    section.ConnectionString = WithDataSourceValue(section.ConnectionString, beside.absoluteFilePath());
  return section;
}

void Tell(TLabelDocument& doc, const QString& caption, const QString& text, TUserPrompt::Icon icon) {
  if (doc.Prompt()) doc.Prompt()->Tell(caption, text, icon);
}

// One database field variable per query field, valued from the current record.
void RebuildDatabaseFields(TLabelDocument& doc) {
  TDocumentDataSource& ds = doc.DataSource();
  auto& fields = doc.Variables().DatabaseFields;
  fields.clear();
  for (int i = 0; i < ds.FieldCount(); ++i) {
    TDatabaseFieldVar v;
    v.FieldName = LegacyLeft(ds.FieldName(i), 30);
    v.FieldValue = LegacyLeft(ds.FieldText(i), 200);
    v.TrimValue = 1;
    fields.push_back(v);
  }
}

// The label file writes what the document keeps as its stored data source.
void SyncStored(TLabelDocument& doc) { doc.SetStoredDataSource(doc.DataSource().Section().ToStored()); }

void Refresh(TLabelDocument& doc) {
  SyncStored(doc);
  RebuildDataTree(doc);
  RefreshBoundObjects(doc.ObjectPointers(), doc.Variables(), kPlaceholderNull);
  doc.Repaint();
  doc.RefreshCommandStates();
}

void Clear(TLabelDocument& doc) {
  doc.DataSource().Disconnect();
  doc.DataSource().SetSettingsBlock({});
  doc.Variables().DatabaseFields.clear();
  SyncStored(doc);
  RebuildDataTree(doc);
  doc.SetModified(true);
  doc.RefreshCommandStates();
}

bool DatabaseFieldInUse(const TLabelDocument& doc) {
  const std::vector<TBinding> bindings = BindingsOf(doc.ObjectPointers());
  for (int i = 1; i <= doc.Variables().Count(vkDatabaseField); ++i)
    if (doc.Variables().IsVariableUsed(vkDatabaseField, i, bindings)) return true;
  return false;
}

}  // namespace

void TakeDataSourceDialogResult(TLabelDocument& doc, const TDataSourceResult& result) {
  // Confirming replaces the old data source; a dialog left without a table keeps the settings
  // block as it was.
  const QByteArray kept = doc.DataSource().SettingsBlock();
  DisconnectDataSource(doc);
  doc.DataSource().SetSettingsBlock(result.Settings.isEmpty() ? kept : result.Settings);
  if (result.Accepted) ApplyDataSourceResult(doc, result);
}

void ResetDataSourceSettings(TLabelDocument& doc) {
  doc.DataSource().SetSettingsBlock({});
  SyncStored(doc);
}

bool ApplyDataSourceResult(TLabelDocument& doc, const TDataSourceResult& result) {
  TDocumentDataSource& ds = doc.DataSource();
  doc.SetModified(true);
  ds.Disconnect();
  doc.Variables().DatabaseFields.clear();
  if (!result.Settings.isEmpty()) ds.SetSettingsBlock(result.Settings);
  QString error;
  const TBusyProgress busy;
  if (!ds.Connect(result.Connection, &error) ||
      !ds.OpenQuery(result.Statement, &error, result.Values, busy.Callback())) {
    ds.Disconnect();
    Tell(doc, QStringLiteral("error"), error, TUserPrompt::Icon::Error);
    Refresh(doc);
    return false;
  }
  RebuildDatabaseFields(doc);
  Refresh(doc);
  return true;
}

void DisconnectDataSource(TLabelDocument& doc) { Clear(doc); }

bool CloseDataSource(TLabelDocument& doc) {
  if (DatabaseFieldInUse(doc)) {
    Tell(doc, Msg(QStringLiteral("All"), QStringLiteral("tishi"), QStringLiteral("Information")),
         Msg(QStringLiteral("ChildFormInside"), QStringLiteral("message3"),
             QStringLiteral("The data source is in use and cannot be closed.")),
         TUserPrompt::Icon::Information);
    return false;
  }
  Clear(doc);
  return true;
}

bool ReopenDataSource(TLabelDocument& doc, const TDataSourceSection& section, bool checkFile) {
  using TReopen = TDocumentDataSource::TReopen;
  QString message;
  TUserPrompt* prompt = doc.Prompt();
  const auto askPassword = [prompt](const QString& user) -> std::optional<QString> {
    if (!prompt) return std::nullopt;
    return prompt->AskSecret(Msg(QStringLiteral("DataSourceFormInside"), QStringLiteral("message28"), QStringLiteral("Password")),
                             Msg(QStringLiteral("DataSourceFormInside"), QStringLiteral("message29"),
                                 QStringLiteral("Password of %1 for the label's data source:"))
                                 .arg(user));
  };
  const TReopen result = doc.DataSource().Reopen(FindMovedDataFile(doc, section), checkFile, &message, askPassword);
  // A missing data file drops the fields; a source that is only unreachable now keeps them,
  // so that the label's bindings survive until the source is back.
  if (result == TReopen::FileMissing) doc.Variables().DatabaseFields.clear();
  // A source that failed to open stays in the label as it was stored, to be saved unchanged.
  if (result != TReopen::Failed) SyncStored(doc);
  RebuildDataTree(doc);
  // The label shows the record it was saved on, not its placeholders.
  if (result == TReopen::Opened) {
    RefreshBoundObjects(doc.ObjectPointers(), doc.Variables(), kPlaceholderNull);
    doc.Repaint();
  }
  if (result == TReopen::FileMissing || result == TReopen::Failed)
    Tell(doc, Msg(QStringLiteral("All"), QStringLiteral("tishi"), QStringLiteral("Information")), message,
         TUserPrompt::Icon::Warning);
  doc.RefreshCommandStates();
  return result == TReopen::Opened;
}

void MoveToRecord(TLabelDocument& doc, int number) {
  doc.DataSource().SetRecordNumber(number);
  SyncStored(doc);
  // Which record the label shows is no edit of the label.
  ShowVariableValues(doc);
}

}  // namespace stikora
