#pragma once

#include <QDialog>
#include <memory>
#include <optional>

#include "database/DataConnection.h"
#include "database/DataSourceResult.h"
#include "database/DataSourceSettings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace stikora {

class TUserPrompt;
class TRecordTableModel;

// The data source dialog: where the data comes from (an ODBC data source or a data file), the
// table and its fields, filter conditions, sort entries, the statement (generated or typed)
// and a look at the result. It edits a copy of the document's settings block and hands back
// the connection string and statement to open.
class TFormDataSource : public QDialog {
  Q_OBJECT

 public:
  enum TPage { pgSource, pgTable, pgFilter, pgSort, pgStatement, pgResult };
  enum TFileKind { fkExcel, fkAccess, fkOther };

  TFormDataSource(const QByteArray& settingsBlock, TUserPrompt* prompt, QWidget* parent = nullptr);
  ~TFormDataSource() override;

  // Source page.
  void ChooseSource(const QString& name);
  void ChooseFile(TFileKind kind, const QString& path);
  // The "other" kind: a connection string as the data-link dialog gives it.
  void ChooseConnectionString(const QString& connection);
  // Table page.
  void TableClick(int row);
  void SetFieldSelected(int row, bool selected);
  // Filter and sort pages; false when the input was refused (the user is told).
  bool AddCondition(const QString& field, int operatorIndex, const QString& value, bool orJoin);
  void RemoveCondition(int row);
  void MoveCondition(int row, int by);
  bool AddSortEntry(const QString& field, bool descending);
  void RemoveSortEntry(int row);
  // Statement page.
  void SetManualStatement(bool manual, const QString& text = {});
  QString StatementText() const;
  // Result page; false with the error shown when the statement failed.
  bool ShowResult();
  void ShowPage(TPage page);

  bool Connected() const { return connection_.IsOpen(); }
  const QString& ConnectionString() const { return connectionString_; }
  // The dialog's state as a settings block (empty while no table is selected).
  QByteArray SettingsBlock() const;
  const TDataSourceSettings& Settings() const { return settings_; }
  // After OK: what to open.
  const TDataSourceResult& Result() const { return result_; }

  QTabWidget* Pages() const { return pages_; }
  QListWidget* TableList() const { return tables_; }
  QListWidget* FieldList() const { return fields_; }
  QTableWidget* FieldGrid() const { return fieldGrid_; }
  QTableWidget* FilterGrid() const { return filterGrid_; }
  QTableView* ResultGrid() const { return resultGrid_; }
  QPushButton* OkButton() const { return ok_; }
  QLabel* SourceMessage() const { return sourceMessage_; }

  void accept() override;

 private:
  void BuildSourcePage();
  void BuildTablePage();
  void BuildFilterPage();
  void BuildSortPage();
  void BuildStatementPage();
  void BuildResultPage();
  void Restore();
  // Opens connectionString_ and lists its tables; errors show on the source page only.
  void Connect();
  void FillTables(const QStringList& names, int selected);
  void FieldSelectionChanged();
  void RefreshFieldCombos();
  void RefreshFilterGrid();
  void RefreshSortGrid();
  void PageShown(int page);
  void RegenerateStatement();
  QVariantList StatementValues() const;
  QStringList SelectedFields() const;
  QString SelectedTable() const;
  void Warn(const QString& text);

  TUserPrompt* prompt_;
  TDataSourceSettings settings_;
  TDataConnection connection_;
  QString connectionString_;
  QStringList allFields_;  // of the selected table, in table order
  TRecordSet result_rows_;
  TDataSourceResult result_;

  QTabWidget* pages_ = nullptr;
  QRadioButton* odbcMode_ = nullptr;
  QRadioButton* fileMode_ = nullptr;
  QComboBox* sourceNames_ = nullptr;
  QComboBox* fileKind_ = nullptr;
  QLineEdit* filePath_ = nullptr;
  QLabel* sourceMessage_ = nullptr;
  QListWidget* tables_ = nullptr;
  QListWidget* fields_ = nullptr;
  QTableWidget* fieldGrid_ = nullptr;
  QLabel* fieldText_ = nullptr;
  QComboBox* filterField_ = nullptr;
  QComboBox* filterOperator_ = nullptr;
  QLineEdit* filterValue_ = nullptr;
  QRadioButton* filterOr_ = nullptr;
  QTableWidget* filterGrid_ = nullptr;
  QLabel* filterText_ = nullptr;
  QComboBox* sortField_ = nullptr;
  QCheckBox* sortDescending_ = nullptr;
  QTableWidget* sortGrid_ = nullptr;
  QLabel* sortText_ = nullptr;
  QCheckBox* manual_ = nullptr;
  QPlainTextEdit* statement_ = nullptr;
  QTableView* resultGrid_ = nullptr;
  TRecordTableModel* resultModel_ = nullptr;
  QPushButton* ok_ = nullptr;
  bool restoring_ = false;
};

}  // namespace stikora
