/*
 * Lets the user choose a source, a table, fields, conditions and a sort order, and turns them into
 * a statement run on a live connection. A newly chosen source sets connectionString_ and passes
 * through Connect and FillTables, after which TableClick reads a table's fields. Conditions and
 * sort entries live in settings_, while the table and field choices stay in the list widgets until
 * SettingsBlock gathers them. RegenerateStatement rebuilds the statement from these unless it is
 * edited by hand. The restoring_ flag mutes FieldSelectionChanged while code fills the lists. On
 * OK, accept tries the statement and leaves the outcome in result_.
 */
#include "database/ui/FormDataSource.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/ui/DialogParts.h"
#include "base/Messages.h"
#include "base/ui/Translate.h"
#include "base/UserPrompt.h"
#include "database/ConnectionString.h"
#include "database/DocumentDataSource.h"
#include "database/OdbcSources.h"
#include "database/Statement.h"
#include "database/ui/DataLinkDialog.h"
#include "database/ui/RecordTableModel.h"

namespace stikora {
namespace {

// Shows the busy cursor for the life of the guard, also when the work fails.
struct TBusyCursor {
  // Qt keeps override cursors on a stack, so each push here needs the one pop in the destructor,
  // and guards can nest.
  TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
};

QPushButton* Button(const char* name, const QString& caption) { return Named(new QPushButton(caption), name); }

QTableWidget* Grid(const char* name, const QStringList& headers) {
  auto* grid = Named(new QTableWidget(0, static_cast<int>(headers.size())), name);
  grid->setHorizontalHeaderLabels(headers);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->verticalHeader()->hide();
  return grid;
}

// The row must exist already, so callers set the row count first. The grid owns the new items and
// deletes those they replace.
void SetRow(QTableWidget* grid, int row, const QStringList& cells) {
  for (int c = 0; c < cells.size(); ++c) grid->setItem(row, c, new QTableWidgetItem(cells[c]));
}

}  // namespace

TFormDataSource::TFormDataSource(const QByteArray& settingsBlock, TUserPrompt* prompt, QWidget* parent)
    : QDialog(parent), prompt_(prompt) {
  setObjectName(QStringLiteral("DataSourceForm"));
  setWindowTitle(QStringLiteral("Data source"));
  pages_ = Named(new QTabWidget, "PageControl1");
  // The order of these calls is the order of the tabs. PageShown and ShowPage use the tab index as
  // a TPage value, so the two orders must agree.
  BuildSourcePage();
  BuildTablePage();
  BuildFilterPage();
  BuildSortPage();
  BuildStatementPage();
  BuildResultPage();
  // Connected after the pages are built: adding the first tab already changes the current page,
  // and PageShown would then read manual_ before BuildStatementPage has created it.
  connect(pages_, &QTabWidget::currentChanged, this, &TFormDataSource::PageShown);

  auto* buttons = Named(new QDialogButtonBox, "Buttons");
  ok_ = buttons->addButton(QDialogButtonBox::Ok);
  ok_->setObjectName(QStringLiteral("btnOk"));
  buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
  ShareButtonCaptions(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &TFormDataSource::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addWidget(buttons);
  resize(640, 480);

  if (TDataSourceSettings::FromBytes(settingsBlock, &settings_)) Restore();
  // Restore mutes FieldSelectionChanged, which otherwise looks after this button, so its first
  // state is set here. Without restored settings no field is selected and OK starts disabled.
  ok_->setEnabled(!SelectedFields().isEmpty());
  TranslateWhenActivated(this);
}

TFormDataSource::~TFormDataSource() = default;

void TFormDataSource::BuildSourcePage() {
  auto* page = Named(new QWidget, "TabSheetSource");
  odbcMode_ = Named(new QRadioButton(QStringLiteral("ODBC data source")), "rbOdbc");
  fileMode_ = Named(new QRadioButton(QStringLiteral("Data file")), "rbFile");
  odbcMode_->setChecked(true);
  sourceNames_ = Named(new QComboBox, "cbDataSourceName");
  for (const TOdbcSource& s : ReadOdbcSources()) sourceNames_->addItem(s.Name);
  // Filling an empty combo box makes its first entry current; -1 undoes that, so that no source
  // looks chosen before the user picks one.
  sourceNames_->setCurrentIndex(-1);
  QPushButton* reread = Button("btnOdbcAdmin", QStringLiteral("..."));
  fileKind_ = Named(new QComboBox, "rgFileKind");
  // The entries stand in the order of TFileKind, because the index is cast to that type and set
  // from it.
  fileKind_->addItems({QStringLiteral("Excel"), QStringLiteral("Access"), QStringLiteral("Other")});
  filePath_ = Named(new QLineEdit, "edtFileName");
  // The path is written by the code that also handles connectionString_, so typing here would part
  // the two.
  filePath_->setReadOnly(true);
  QPushButton* browse = Button("btnBrowse", QStringLiteral("Browse..."));
  sourceMessage_ = Named(new QLabel, "lblSourceMessage");
  sourceMessage_->setWordWrap(true);

  // The activated signal comes from the user's choice and not from setCurrentText or
  // setCurrentIndex, so filling or restoring the box does not start a connection.
  connect(sourceNames_, &QComboBox::activated, this, [this](int i) { ChooseSource(sourceNames_->itemText(i)); });
  // The list is read again, keeping the chosen name when it is still there.
  connect(reread, &QPushButton::clicked, this, [this] {
    const QString current = sourceNames_->currentText();
    sourceNames_->clear();
    for (const TOdbcSource& s : ReadOdbcSources()) sourceNames_->addItem(s.Name);
    const int at = sourceNames_->findText(current);
    // findText gives -1 for a name that is no longer listed. The first entry then takes its place,
    // and an empty list has none to select.
    sourceNames_->setCurrentIndex(at >= 0 ? at : (sourceNames_->count() ? 0 : -1));
  });
  connect(browse, &QPushButton::clicked, this, [this] {
    const auto kind = static_cast<TFileKind>(fileKind_->currentIndex());
    // This kind has no file filter of its own: a nested dialog supplies a whole connection string
    // instead of a path.
    if (kind == fkOther) {
      TDataLinkDialog link(this);
      if (link.exec() == QDialog::Accepted) ChooseConnectionString(link.ConnectionString());
      return;
    }
    const QString filter = kind == fkExcel ? QStringLiteral("Excel (*.xls *.xlsx)") : QStringLiteral("Access (*.mdb)");
    const QString path = QFileDialog::getOpenFileName(this, QString(), filePath_->text(), filter);
    if (!path.isEmpty()) ChooseFile(kind, path);
  });
  // The two radio buttons share a parent once they are laid out and so exclude each other, which
  // is why watching odbcMode_ covers both directions.
  const auto modeChanged = [this] {
    sourceNames_->setEnabled(odbcMode_->isChecked());
    fileKind_->setEnabled(fileMode_->isChecked());
  };
  connect(odbcMode_, &QRadioButton::toggled, this, modeChanged);
  // odbcMode_ was checked before the signal was connected, so the first state is applied by hand.
  modeChanged();

  auto* form = new QFormLayout(page);
  auto* odbcRow = new QHBoxLayout;
  odbcRow->addWidget(sourceNames_, 1);
  odbcRow->addWidget(reread);
  form->addRow(odbcMode_);
  form->addRow(Named(new QLabel(QStringLiteral("Data source name:")), "lblDataSourceName"), odbcRow);
  form->addRow(fileMode_);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(filePath_, 1);
  fileRow->addWidget(browse);
  form->addRow(Named(new QLabel(QStringLiteral("File kind:")), "lblFileKind"), fileKind_);
  form->addRow(Named(new QLabel(QStringLiteral("File:")), "lblFileName"), fileRow);
  form->addRow(sourceMessage_);
  pages_->addTab(page, QStringLiteral("Source"));
}

void TFormDataSource::BuildTablePage() {
  auto* page = Named(new QWidget, "TabSheetTable");
  tables_ = Named(new QListWidget, "lbTables");
  fields_ = Named(new QListWidget, "lbFields");
  // In this mode a click toggles one field and leaves the others as they are.
  fields_->setSelectionMode(QAbstractItemView::MultiSelection);
  fieldGrid_ = Grid("sgFields", {Msg(QStringLiteral("DataSourceFormInside"), QStringLiteral("ziduanmingcheng"), QStringLiteral("Field name")),
                                 Msg(QStringLiteral("DataSourceFormInside"), QStringLiteral("shujuleixing"), QStringLiteral("Data type")),
                                 Msg(QStringLiteral("DataSourceFormInside"), QStringLiteral("shujuchangdu"), QStringLiteral("Data size"))});
  fieldText_ = Named(new QLabel, "lblFieldList");
  fieldText_->setWordWrap(true);
  // itemClicked comes from the user alone. Code that moves the current row, as Restore does,
  // therefore does not read the fields again.
  connect(tables_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { TableClick(tables_->row(item)); });
  // Unlike a click signal this one also fires when code selects an item, hence the restoring_
  // flag.
  connect(fields_, &QListWidget::itemSelectionChanged, this, &TFormDataSource::FieldSelectionChanged);
  auto* lists = new QHBoxLayout;
  lists->addWidget(tables_);
  lists->addWidget(fields_);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(lists, 1);
  layout->addWidget(fieldGrid_, 1);
  layout->addWidget(fieldText_);
  pages_->addTab(page, QStringLiteral("Table and fields"));
}

void TFormDataSource::BuildFilterPage() {
  auto* page = Named(new QWidget, "TabSheetFilter");
  filterField_ = Named(new QComboBox, "cbFilterField");
  filterOperator_ = Named(new QComboBox, "cbOperator");
  // The position in this box is the OperatorIndex stored with a condition, so the entries must
  // keep the order of FilterOperator.
  for (int i = 0; i < TFilterCondition::kOperatorCount; ++i) filterOperator_->addItem(FilterOperator(i));
  filterValue_ = Named(new QLineEdit, "edtValue");
  auto* andJoin = Named(new QRadioButton(QStringLiteral("And")), "rbAnd");
  filterOr_ = Named(new QRadioButton(QStringLiteral("Or")), "rbOr");
  andJoin->setChecked(true);
  QPushButton* add = Button("btnAddCondition", QStringLiteral("Add"));
  QPushButton* remove = Button("btnDeleteCondition", QStringLiteral("Delete"));
  QPushButton* up = Button("btnUp", QStringLiteral("Up"));
  QPushButton* down = Button("btnDown", QStringLiteral("Down"));
  filterGrid_ = Grid("sgConditions", {QStringLiteral("No."), QStringLiteral("And/Or"), QStringLiteral("Field"),
                                      QStringLiteral("Operator"), QStringLiteral("Value")});
  filterText_ = Named(new QLabel, "lblConditions");
  filterText_->setWordWrap(true);
  connect(add, &QPushButton::clicked, this, [this] {
    AddCondition(filterField_->currentText(), filterOperator_->currentIndex(), filterValue_->text(), filterOr_->isChecked());
  });
  // With no current row the grid reports -1, which RemoveCondition and MoveCondition ignore.
  connect(remove, &QPushButton::clicked, this, [this] { RemoveCondition(filterGrid_->currentRow()); });
  connect(up, &QPushButton::clicked, this, [this] { MoveCondition(filterGrid_->currentRow(), -1); });
  connect(down, &QPushButton::clicked, this, [this] { MoveCondition(filterGrid_->currentRow(), 1); });
  auto* row = new QHBoxLayout;
  // The list type is spelled out because the pointers differ in type, and a braced list of mixed
  // types gives the loop nothing to deduce.
  for (QWidget* w : std::initializer_list<QWidget*>{filterField_, filterOperator_, filterValue_, andJoin, filterOr_, add})
    row->addWidget(w);
  auto* buttons = new QHBoxLayout;
  for (QWidget* w : {remove, up, down}) buttons->addWidget(w);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(row);
  layout->addWidget(filterGrid_, 1);
  layout->addLayout(buttons);
  layout->addWidget(filterText_);
  pages_->addTab(page, QStringLiteral("Filter"));
}

void TFormDataSource::BuildSortPage() {
  auto* page = Named(new QWidget, "TabSheetSort");
  sortField_ = Named(new QComboBox, "cbSortField");
  sortDescending_ = Named(new QCheckBox(QStringLiteral("Descending")), "cbDescending");
  QPushButton* add = Button("btnAddSort", QStringLiteral("Add"));
  QPushButton* remove = Button("btnDeleteSort", QStringLiteral("Delete"));
  sortGrid_ = Grid("sgSort", {QStringLiteral("Field"), QStringLiteral("Order")});
  sortText_ = Named(new QLabel, "lblSort");
  connect(add, &QPushButton::clicked, this, [this] { AddSortEntry(sortField_->currentText(), sortDescending_->isChecked()); });
  connect(remove, &QPushButton::clicked, this, [this] { RemoveSortEntry(sortGrid_->currentRow()); });
  auto* row = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{sortField_, sortDescending_, add, remove}) row->addWidget(w);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(row);
  layout->addWidget(sortGrid_, 1);
  layout->addWidget(sortText_);
  pages_->addTab(page, QStringLiteral("Sort"));
}

void TFormDataSource::BuildStatementPage() {
  auto* page = Named(new QWidget, "TabSheetStatement");
  manual_ = Named(new QCheckBox(QStringLiteral("Edit the statement by hand")), "cbManual");
  statement_ = Named(new QPlainTextEdit, "memStatement");
  // The check box starts unchecked without sending toggled, so the matching disabled state is set
  // here.
  statement_->setEnabled(false);
  connect(manual_, &QCheckBox::toggled, statement_, &QWidget::setEnabled);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(manual_);
  layout->addWidget(statement_, 1);
  pages_->addTab(page, QStringLiteral("Statement"));
}

void TFormDataSource::BuildResultPage() {
  auto* page = Named(new QWidget, "TabSheetResult");
  resultGrid_ = Named(new QTableView, "DBGridResult");
  resultModel_ = new TRecordTableModel(this);
  resultGrid_->setModel(resultModel_);
  resultGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(resultGrid_);
  pages_->addTab(page, QStringLiteral("Result"));
}

// Fills the controls straight from settings_ instead of going through Connect, because FillTables
// would clear the stored conditions and sort entries.
void TFormDataSource::Restore() {
  // Without this, selecting the fields one by one would run FieldSelectionChanged too early. With
  // A and B stored as selected and a condition on B, selecting A alone would already erase that
  // condition.
  restoring_ = true;
  fileMode_->setChecked(settings_.FileMode);
  odbcMode_->setChecked(!settings_.FileMode);
  if (settings_.FileMode) {
    filePath_->setText(settings_.FilePath);
    connectionString_ = settings_.ConnectionString;
    const QString ext = QFileInfo(settings_.FilePath).suffix().toUpper();
    // The kind is not stored but read off the extension: "list.xlsx" gives "XLSX" and Excel,
    // "stock.mdb" gives Access, and anything else, an empty path included, gives Other.
    fileKind_->setCurrentIndex(ext.startsWith(u"XLS") ? fkExcel : ext == u"MDB" ? fkAccess : fkOther);
  } else if (!settings_.SourceName.isEmpty()) {
    // A source that is no longer registered is added to the box so that its name still shows. The
    // loop below then finds no match, connectionString_ stays empty and no connection is tried.
    if (sourceNames_->findText(settings_.SourceName) < 0) sourceNames_->addItem(settings_.SourceName);
    sourceNames_->setCurrentText(settings_.SourceName);
    for (const TOdbcSource& s : ReadOdbcSources())
      if (s.Name == settings_.SourceName) connectionString_ = OdbcSourceConnectionString(s);
  }
  // Reconnect quietly so that the pages work on the live source; the stored lists stay.
  if (!connectionString_.isEmpty()) {
    TBusyCursor busy;
    QString error;
    // A failure is shown on the source page, and the lists below are still filled from the stored
    // settings.
    if (!connection_.Open(connectionString_, &error)) sourceMessage_->setText(error);
  }
  tables_->clear();
  tables_->addItems(settings_.TableNames);
  if (settings_.SelectedTable >= 0) tables_->setCurrentRow(settings_.SelectedTable);
  fields_->clear();
  fields_->addItems(settings_.FieldNames);
  // This is the fallback for a source that cannot be read; the live field list replaces it further
  // down.
  allFields_ = settings_.FieldNames;
  // Bounded by both lengths, since the stored flags may be fewer than the names.
  for (int i = 0; i < fields_->count() && i < static_cast<int>(settings_.FieldSelected.size()); ++i)
    fields_->item(i)->setSelected(settings_.FieldSelected[i]);
  if (connection_.IsOpen() && settings_.SelectedTable >= 0) {
    // The field grid and the table's full field list come from the source itself.
    const std::vector<TFieldInfo> info = connection_.Fields(SelectedTable());
    if (!info.empty()) {
      // SelectStatement is given allFields_, so the statement follows the columns the source has
      // now, while fields_ goes on showing the stored names and selection.
      allFields_.clear();
      fieldGrid_->setRowCount(static_cast<int>(info.size()));
      for (int i = 0; i < static_cast<int>(info.size()); ++i) {
        allFields_ << info[i].Name;
        SetRow(fieldGrid_, i, {info[i].Name, info[i].TypeName, QString::number(info[i].Size) + Msg(QStringLiteral("All"), QStringLiteral("zijie"), QStringLiteral("Byte:"))});
      }
    }
  }
  restoring_ = false;
  RefreshFieldCombos();
  RefreshFilterGrid();
  RefreshSortGrid();
  // Comes last, as it reads the current table, allFields_ and the conditions set up above.
  RegenerateStatement();
}

// Drops everything that belonged to the former source before opening connectionString_, which the
// caller must have set.
void TFormDataSource::Connect() {
  TBusyCursor busy;
  connection_.Close();
  result_rows_ = {};
  // The model works on the lists inside result_rows_, so it is told again whenever their content
  // is replaced.
  resultModel_->SetRecords(&result_rows_.FieldNames, &result_rows_.Rows);
  QString error;
  sourceMessage_->clear();
  QStringList names;
  if (connection_.Open(connectionString_, &error)) names = connection_.TableNames();
  else sourceMessage_->setText(error);
  // Also called after a failed opening: names is empty then, and the pages are emptied rather than
  // left showing the former source. The -1 leaves the choice of a table to the caller or the user.
  FillTables(names, -1);
}

void TFormDataSource::FillTables(const QStringList& names, int selected) {
  tables_->clear();
  tables_->addItems(names);
  fields_->clear();
  fieldGrid_->setRowCount(0);
  allFields_.clear();
  // Sort entries and conditions name fields of the former source, so they go together with its
  // tables.
  settings_.SortEntries.clear();
  settings_.Conditions.clear();
  RefreshFieldCombos();
  RefreshFilterGrid();
  RefreshSortGrid();
  if (selected >= 0 && selected < names.size()) TableClick(selected);
}

void TFormDataSource::ChooseSource(const QString& name) {
  odbcMode_->setChecked(true);
  for (const TOdbcSource& s : ReadOdbcSources())
    if (s.Name == name) connectionString_ = OdbcSourceConnectionString(s);
  // A pick from the box already shows the name; this serves callers that pass one from code.
  if (sourceNames_->currentText() != name) sourceNames_->setCurrentText(name);
  Connect();
  // Connect leaves no table chosen, so the first one is opened here as if it had been clicked.
  if (tables_->count() > 0) TableClick(0);
}

void TFormDataSource::ChooseFile(TFileKind kind, const QString& path) {
  fileMode_->setChecked(true);
  fileKind_->setCurrentIndex(kind);
  filePath_->setText(path);
  // The extension, not the kind passed in, decides the connection string; kind just sets the combo
  // box. Upper case makes "Stock.mdb" and "STOCK.MDB" the same.
  const QString ext = QFileInfo(path).suffix().toUpper();
  if (ext == u"XLS" || ext == u"XLSX") connectionString_ = BuildConnectionString(diExcelFile, {}, path);
  else if (ext == u"MDB") connectionString_ = BuildConnectionString(diAccessFile, {}, path);
  else if (ext == u"DB" || ext == u"SQLITE" || ext == u"SQLITE3") connectionString_ = BuildConnectionString(diSqliteFile, {}, path);
  else return;  // a kind this dialog does not know: nothing more
  Connect();
}

void TFormDataSource::ChooseConnectionString(const QString& connection) {
  fileMode_->setChecked(true);
  fileKind_->setCurrentIndex(fkOther);
  connectionString_ = connection;
  // The path is taken out of the string for display and for the saved settings. The connection
  // itself uses the string as given.
  filePath_->setText(LocalPath(DataSourceValue(connection)));
  Connect();
}

// Makes a table current and reloads its fields from the connection. Rows outside the list are
// ignored.
void TFormDataSource::TableClick(int row) {
  if (row < 0 || row >= tables_->count()) return;
  tables_->setCurrentRow(row);
  const QString table = tables_->item(row)->text();
  TBusyCursor busy;
  // Read before the lists are touched, so an unreadable table is noticed while they are still
  // whole. SelectedTable is empty after that, and the generated statement becomes empty too.
  const std::vector<TFieldInfo> info = connection_.Fields(table);
  if (info.empty()) {
    tables_->setCurrentRow(-1);  // the table could not be read
    return;
  }
  // Mutes the selection signal while the list is half filled; the direct call at the end does its
  // work once.
  restoring_ = true;
  fields_->clear();
  allFields_.clear();
  fieldGrid_->setRowCount(static_cast<int>(info.size()));
  QStringList bracketed;
  for (int i = 0; i < static_cast<int>(info.size()); ++i) {
    allFields_ << info[i].Name;
    fields_->addItem(info[i].Name);
    // The bracketed names are joined for the label under the grid; allFields_ keeps the plain
    // ones.
    bracketed << Bracketed(info[i].Name);
    SetRow(fieldGrid_, i,
           {info[i].Name, info[i].TypeName,
            QString::number(info[i].Size) + Msg(QStringLiteral("All"), QStringLiteral("zijie"), QStringLiteral("Byte:"))});
  }
  fieldText_->setText(bracketed.join(u','));
  restoring_ = false;
  // The new list has no selection yet, so this removes the conditions and sort entries made for
  // the previous table and disables OK.
  FieldSelectionChanged();
}

// Selecting from code sends the same signal as a click, so the clean-up in FieldSelectionChanged
// runs here too. A row outside the list has no item and is ignored.
void TFormDataSource::SetFieldSelected(int row, bool selected) {
  if (QListWidgetItem* item = fields_->item(row)) item->setSelected(selected);
}

// The names come in list order, whatever order they were clicked in.
QStringList TFormDataSource::SelectedFields() const {
  QStringList names;
  for (int i = 0; i < fields_->count(); ++i)
    if (fields_->item(i)->isSelected()) names << fields_->item(i)->text();
  return names;
}

QString TFormDataSource::SelectedTable() const {
  const QListWidgetItem* item = tables_->currentItem();
  return item && tables_->currentRow() >= 0 ? item->text() : QString();
}

// The selection limits which fields can be filtered and sorted on and whether OK is enabled. It
// does not narrow the generated statement, which names allFields_.
void TFormDataSource::FieldSelectionChanged() {
  if (restoring_) return;
  const QStringList selected = SelectedFields();
  ok_->setEnabled(!selected.isEmpty());
  // Sort entries and conditions on fields no longer selected go.
  std::erase_if(settings_.SortEntries, [&](const TSortEntry& e) { return !selected.contains(e.FieldName); });
  std::erase_if(settings_.Conditions, [&](const TFilterCondition& c) { return !selected.contains(c.FieldName); });
  RefreshFieldCombos();
  RefreshFilterGrid();
  RefreshSortGrid();
}

void TFormDataSource::RefreshFieldCombos() {
  const QStringList selected = SelectedFields();
  // Refilling puts both boxes back on the first selected field.
  for (QComboBox* box : {filterField_, sortField_}) {
    box->clear();
    box->addItems(selected);
  }
}

void TFormDataSource::RefreshFilterGrid() {
  const auto& c = settings_.Conditions;
  filterGrid_->setRowCount(static_cast<int>(c.size()));
  // Numbering starts at 1, and the first row shows no join word because nothing stands before it.
  // Its OrJoin is still stored: a first condition with OrJoin set shows "OR" once it is moved to
  // the second row.
  for (int i = 0; i < static_cast<int>(c.size()); ++i)
    SetRow(filterGrid_, i,
           {QString::number(i + 1), i == 0 ? QString() : (c[i].OrJoin ? QStringLiteral("OR") : QStringLiteral("AND")),
            c[i].FieldName, FilterOperator(c[i].OperatorIndex), c[i].Value});
  filterText_->setText(ConditionText(c));
}

void TFormDataSource::RefreshSortGrid() {
  const auto& s = settings_.SortEntries;
  sortGrid_->setRowCount(static_cast<int>(s.size()));
  for (int i = 0; i < static_cast<int>(s.size()); ++i)
    SetRow(sortGrid_, i, {s[i].FieldName, s[i].Descending ? QStringLiteral("Desc") : QStringLiteral("Asc")});
  sortText_->setText(SortText(s));
}

void TFormDataSource::Warn(const QString& text) {
  // Without a prompt the message is dropped, and callers learn of the refusal from the return
  // value.
  if (prompt_) prompt_->Tell(QStringLiteral("错误"), text, TUserPrompt::Icon::Error);
}

bool TFormDataSource::AddCondition(const QString& field, int operatorIndex, const QString& value, bool orJoin) {
  if (SelectedFields().isEmpty() || field.isEmpty()) {
    Warn(QStringLiteral("请先选择数据表和字段名称!"));
    return false;
  }
  // Trimming serves the test for blanks alone; the value goes on to StoredFilterValue as it was
  // typed.
  if (value.trimmed().isEmpty()) {
    Warn(QStringLiteral("必须输入操作值, 请重新输入!"));
    filterValue_->setFocus();
    return false;
  }
  // At the limit the condition is refused without a message.
  if (static_cast<int>(settings_.Conditions.size()) >= TDataSourceSettings::kMaxNames) return false;
  // An empty selection in the operator box gives -1, which the clamp turns into 0, so the stored
  // index is one that FilterOperator is asked for when the box is filled.
  settings_.Conditions.push_back({orJoin, field, std::clamp(operatorIndex, 0, TFilterCondition::kOperatorCount - 1),
                                  StoredFilterValue(value)});
  RefreshFilterGrid();
  return true;
}

void TFormDataSource::RemoveCondition(int row) {
  if (row < 0 || row >= static_cast<int>(settings_.Conditions.size())) return;
  settings_.Conditions.erase(settings_.Conditions.begin() + row);
  RefreshFilterGrid();
}

// Swaps a condition with the one by rows away. Moving row 0 up gives to = -1 and moving the last
// row down gives the size; both are ignored.
void TFormDataSource::MoveCondition(int row, int by) {
  const int to = row + by;
  auto& c = settings_.Conditions;
  if (row < 0 || to < 0 || row >= static_cast<int>(c.size()) || to >= static_cast<int>(c.size())) return;
  // The whole entry moves, its And/Or choice included, so a move can change how the conditions
  // combine.
  std::swap(c[static_cast<size_t>(row)], c[static_cast<size_t>(to)]);
  RefreshFilterGrid();
  // The current row follows the moved condition, so repeated clicks keep moving the same one.
  filterGrid_->setCurrentCell(to, 0);
}

bool TFormDataSource::AddSortEntry(const QString& field, bool descending) {
  // Stricter than AddCondition: the field must be among the selected ones, not merely named.
  if (field.isEmpty() || !SelectedFields().contains(field)) {
    Warn(QStringLiteral("请先选择数据表和字段名称!"));
    return false;
  }
  if (static_cast<int>(settings_.SortEntries.size()) >= TDataSourceSettings::kMaxNames) return false;
  settings_.SortEntries.push_back({field, descending});
  RefreshSortGrid();
  return true;
}

void TFormDataSource::RemoveSortEntry(int row) {
  if (row < 0 || row >= static_cast<int>(settings_.SortEntries.size())) return;
  settings_.SortEntries.erase(settings_.SortEntries.begin() + row);
  RefreshSortGrid();
}

// Checking the box also enables the editor through its toggled signal. An empty text keeps the
// statement already there as a starting point. Turning manual editing off makes
// RegenerateStatement replace what was typed.
void TFormDataSource::SetManualStatement(bool manual, const QString& text) {
  manual_->setChecked(manual);
  if (manual && !text.isEmpty()) statement_->setPlainText(text);
  RegenerateStatement();
}

// Trimmed, so that a statement of blanks counts as empty where ShowResult and accept test for one.
QString TFormDataSource::StatementText() const { return statement_->toPlainText().trimmed(); }

// Changing a condition or sort entry does not call this. The text catches up when the source,
// statement or result page is shown, and again before the statement is run.
void TFormDataSource::RegenerateStatement() {
  // A statement edited by hand must not be overwritten.
  if (manual_->isChecked()) return;
  const QString table = SelectedTable();
  statement_->setPlainText(table.isEmpty() || allFields_.isEmpty()
                               ? QString()
                               : SelectStatement(allFields_, table, settings_.Conditions, settings_.SortEntries));
}

QVariantList TFormDataSource::StatementValues() const {
  // A statement typed by hand carries its own values.
  if (manual_->isChecked() && ParameterCount(StatementText()) == 0) return {};
  // A statement by hand that still has parameters comes here as well and takes its values from the
  // conditions.
  return connection_.ConditionValues(SelectedTable(), settings_.Conditions);
}

void TFormDataSource::PageShown(int page) {
  if (page == pgSource || page == pgStatement || page == pgResult) RegenerateStatement();
  if (page == pgResult) ShowResult();
}

// Setting the page that is already current sends no signal, so PageShown does not run again in
// that case.
void TFormDataSource::ShowPage(TPage page) { pages_->setCurrentIndex(page); }

bool TFormDataSource::ShowResult() {
  RegenerateStatement();
  // Cleared before anything can fail, so a failed run leaves an empty grid and not the rows of an
  // earlier statement.
  result_rows_ = {};
  resultModel_->SetRecords(&result_rows_.FieldNames, &result_rows_.Rows);
  if (!connection_.IsOpen() || StatementText().isEmpty()) return false;
  TBusyCursor busy;
  QString error;
  // The run fills a local set that replaces result_rows_ on success alone.
  TRecordSet rows;
  if (!connection_.Run(StatementText(), StatementValues(), &rows, &error)) {
    if (prompt_) prompt_->Tell(QStringLiteral("error"), error, TUserPrompt::Icon::Error);
    return false;
  }
  result_rows_ = std::move(rows);
  resultModel_->SetRecords(&result_rows_.FieldNames, &result_rows_.Rows);
  const int width = RecordColumnWidth(resultGrid_->viewport()->width(), static_cast<int>(result_rows_.FieldNames.size()));
  for (int c = 0; c < result_rows_.FieldNames.size(); ++c) resultGrid_->setColumnWidth(c, width);
  return true;
}

// Gathers the choices into the form Restore reads back. Without a current table the block is
// empty.
QByteArray TFormDataSource::SettingsBlock() const {
  if (SelectedTable().isEmpty()) return {};
  // The copy brings the conditions and sort entries along; the other parts set below come from the
  // widgets, where the user's latest choices are.
  TDataSourceSettings s = settings_;
  s.TableNames.clear();
  for (int i = 0; i < tables_->count(); ++i) s.TableNames << tables_->item(i)->text();
  s.SelectedTable = tables_->currentRow();
  s.FieldNames.clear();
  s.FieldSelected.clear();
  for (int i = 0; i < fields_->count(); ++i) {
    s.FieldNames << fields_->item(i)->text();
    s.FieldSelected.push_back(fields_->item(i)->isSelected());
  }
  s.FileMode = fileMode_->isChecked();
  s.FilePath = s.FileMode ? filePath_->text() : QString();
  // The two modes exclude each other in the saved block. In ODBC mode just the source name is
  // kept, and Restore looks up its connection string again.
  s.ConnectionString = s.FileMode ? connectionString_ : QString();
  s.SourceName = s.FileMode ? QString() : sourceNames_->currentText();
  return s.ToBytes();
}

void TFormDataSource::accept() {
  ShowPage(pgSource);
  // Needed besides ShowPage, which does not trigger PageShown when the source page is already
  // current.
  RegenerateStatement();
  // Starts afresh on each try, so a failed attempt does not keep Accepted or the statement of an
  // earlier one.
  result_ = {};
  result_.Settings = SettingsBlock();
  if (connection_.IsOpen() && tables_->count() > 0 && !StatementText().isEmpty()) {
    // The statement must open here; a failure keeps the dialog open with the reason shown.
    TBusyCursor busy;
    QString error;
    // The rows read here are thrown away; the run just shows that the statement works.
    TRecordSet probe;
    // The same values go to the trial run and to the caller, so what was tried is what is handed
    // over.
    result_.Values = StatementValues();
    if (!connection_.Run(StatementText(), result_.Values, &probe, &error)) {
      if (prompt_) prompt_->Tell(QStringLiteral("error"), error, TUserPrompt::Icon::Error);
      return;
    }
    result_.Accepted = true;
    result_.Connection = connectionString_;
    result_.Statement = StatementText();
  }
  // Also reached without an open connection, tables or a statement. The dialog then closes as
  // accepted while result_.Accepted stays at its default and no connection or statement is filled
  // in, so callers must look at result_ as well as the dialog code.
  QDialog::accept();
}

}  // namespace stikora
