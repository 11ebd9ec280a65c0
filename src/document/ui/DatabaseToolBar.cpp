/*
 * Drives the active document's data source from tool bar buttons. Each click looks up the document
 * again and does nothing without one, then passes the work to a dialog or a data source command.
 * Afterwards the enabling is read back from the document rather than tracked here, so a change
 * made elsewhere shows only after another Refresh.
 */
#include "document/ui/DatabaseToolBar.h"

#include <QAction>
#include <QStyle>

#include "database/DocumentDataSource.h"
#include "database/RecordChoice.h"
#include "database/ui/ShowDatabaseForm.h"
#include "document/DataSourceCommands.h"
#include "document/LabelDocument.h"
#include "document/ui/DataSourceEditing.h"

namespace stikora {

TDatabaseToolBar::TDatabaseToolBar(QWidget* parent) : QToolBar(QStringLiteral("Database"), parent) {
  setObjectName(QStringLiteral("ToolBarDatabase"));
  const auto add = [this](const char* name, const QString& caption, QStyle::StandardPixmap icon) {
    QAction* a = addAction(style()->standardIcon(icon), caption);
    a->setObjectName(QLatin1String(name));
    return a;
  };
  edit_ = add("ToolButton5", QStringLiteral("Create or modify query"), QStyle::SP_FileDialogDetailedView);
  choose_ = add("ToolButton6", QStringLiteral("Choose records"), QStyle::SP_FileDialogListView);
  disconnect_ = add("ToolButton9", QStringLiteral("Disconnect"), QStyle::SP_DialogCloseButton);
  addSeparator();
  first_ = add("DBAdvToolBarButton", QStringLiteral("First record"), QStyle::SP_MediaSkipBackward);
  prior_ = add("DBAdvToolBarButton2", QStringLiteral("Prior record"), QStyle::SP_MediaSeekBackward);
  next_ = add("DBAdvToolBarButton3", QStringLiteral("Next record"), QStyle::SP_MediaSeekForward);
  last_ = add("DBAdvToolBarButton4", QStringLiteral("Last record"), QStyle::SP_MediaSkipForward);
  connect(edit_, &QAction::triggered, this, &TDatabaseToolBar::EditClick);
  connect(choose_, &QAction::triggered, this, &TDatabaseToolBar::ChooseClick);
  connect(disconnect_, &QAction::triggered, this, &TDatabaseToolBar::DisconnectClick);
  // The four buttons share one handler and are told apart by the captured action.
  for (QAction* a : {first_, prior_, next_, last_})
    connect(a, &QAction::triggered, this, [this, a] { Navigate(a); });
  Refresh();
}

void TDatabaseToolBar::SetDocument(TLabelDocument* document, QObject* owner) {
  document_.Set(document, owner);
  Refresh();
}

void TDatabaseToolBar::Refresh() {
  TLabelDocument* doc = Document();
  edit_->setEnabled(doc != nullptr);
  // Editing needs only a document, since it can create the data source; choosing and disconnecting
  // follow the document's command state.
  const bool fields = doc && doc->CommandStates().dataSource;
  choose_->setEnabled(fields);
  disconnect_->setEnabled(fields);
  RefreshNavigator();
}

void TDatabaseToolBar::RefreshNavigator() {
  TLabelDocument* doc = Document();
  const TDocumentDataSource* ds = doc ? &doc->DataSource() : nullptr;
  // Tested before IsFirst and IsLast, so without a document, an open source or records all four
  // buttons are greyed and ds is not used.
  const bool open = ds && ds->IsOpen() && ds->RecordCount() > 0;
  first_->setEnabled(open && !ds->IsFirst());
  prior_->setEnabled(open && !ds->IsFirst());
  next_->setEnabled(open && !ds->IsLast());
  last_->setEnabled(open && !ds->IsLast());
}

void TDatabaseToolBar::EditClick() {
  TLabelDocument* doc = Document();
  if (!doc) return;
  // No open data source: the dialog starts from empty settings.
  if (!choose_->isEnabled() && !disconnect_->isEnabled()) ResetDataSourceSettings(*doc);
  EditDataSource(*doc);
  Refresh();
}

void TDatabaseToolBar::ChooseClick() {
  TLabelDocument* doc = Document();
  if (!doc || !doc->DataSource().IsOpen()) return;
  TShowDatabaseForm form(doc->DataSource(), window());
  // RecordChoice() yields a reference to the shared choice, which is replaced here; Cancel leaves
  // it as it was.
  if (form.exec() == QDialog::Accepted) RecordChoice() = form.Choice();
  Refresh();
}

void TDatabaseToolBar::DisconnectClick() {
  TLabelDocument* doc = Document();
  if (!doc) return;
  choose_->setEnabled(false);
  disconnect_->setEnabled(false);
  DisconnectDataSource(*doc);
  // Settles the enabling from the document, whatever was greyed before the call.
  Refresh();
}

void TDatabaseToolBar::Navigate(QAction* button) {
  TLabelDocument* doc = Document();
  if (!doc || !doc->DataSource().IsOpen()) return;
  TDocumentDataSource& ds = doc->DataSource();
  // Record numbers count from 1, so the last one equals RecordCount. From record 5 of 12, next
  // goes to 6, prior to 4 and last to 12.
  int target = ds.RecordNumber();
  if (button == first_) target = 1;
  else if (button == prior_) target -= 1;
  else if (button == next_) target += 1;
  else if (button == last_) target = ds.RecordCount();
  MoveToRecord(*doc, target);
  // Only the current record has moved, so the other buttons need no update.
  RefreshNavigator();
}

}  // namespace stikora
