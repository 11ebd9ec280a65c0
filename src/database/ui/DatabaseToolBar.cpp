/*
 * Puts the data source commands of one label document on a tool bar and steps through its records.
 * The document comes in through SetDocument and may be null, so the handlers test it before use. A
 * handler acts on the document first and then refreshes the buttons from the document's own state.
 * The bar does not listen to the document, so a change made elsewhere shows here after the next
 * Refresh.
 */
#include "database/ui/DatabaseToolBar.h"

#include <QAction>
#include <QStyle>

#include "database/DataSourceCommands.h"
#include "database/DocumentDataSource.h"
#include "database/RecordChoice.h"
#include "database/ui/ShowDatabaseForm.h"
#include "document/LabelDocument.h"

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
  // The lambda copies the pointer a, since the loop variable is gone by the time a button is
  // clicked.
  for (QAction* a : {first_, prior_, next_, last_})
    connect(a, &QAction::triggered, this, [this, a] { Navigate(a); });
  // No document is set yet, so this starts the bar with its buttons disabled.
  Refresh();
}

void TDatabaseToolBar::SetDocument(TLabelDocument* document) {
  document_ = document;
  Refresh();
}

void TDatabaseToolBar::Refresh() {
  edit_->setEnabled(document_ != nullptr);
  const bool fields = document_ && document_->CommandStates().dataSource;
  choose_->setEnabled(fields);
  disconnect_->setEnabled(fields);
  RefreshNavigator();
}

void TDatabaseToolBar::RefreshNavigator() {
  const TDocumentDataSource* ds = document_ ? &document_->DataSource() : nullptr;
  // An open source without records counts as not open here. The flag also guards the lines below:
  // when ds is null it is false, and && stops before ds is used.
  const bool open = ds && ds->IsOpen() && ds->RecordCount() > 0;
  first_->setEnabled(open && !ds->IsFirst());
  prior_->setEnabled(open && !ds->IsFirst());
  next_->setEnabled(open && !ds->IsLast());
  last_->setEnabled(open && !ds->IsLast());
}

// The two buttons hold the answer of the last Refresh, and both being disabled is taken to mean
// that there is no data source.
void TDatabaseToolBar::EditClick() {
  if (!document_) return;
  // No open data source: the dialog starts from empty settings.
  if (!choose_->isEnabled() && !disconnect_->isEnabled()) document_->Perform(dmResetDataSourceSettings);
  document_->Perform(dmEditDataSource);
  Refresh();
}

void TDatabaseToolBar::ChooseClick() {
  if (!document_ || !document_->DataSource().IsOpen()) return;
  TShowDatabaseForm form(document_->DataSource(), window());
  if (form.exec() == QDialog::Accepted) RecordChoice() = form.Choice();
  Refresh();
}

void TDatabaseToolBar::DisconnectClick() {
  if (!document_) return;
  // Disabled before the command runs; Refresh then sets both again from the state the document is
  // really in.
  choose_->setEnabled(false);
  disconnect_->setEnabled(false);
  document_->Perform(dmDisconnectDataSource);
  Refresh();
}

void TDatabaseToolBar::Navigate(QAction* button) {
  if (!document_ || !document_->DataSource().IsOpen()) return;
  TDocumentDataSource& ds = document_->DataSource();
  // Record numbers start at 1. On record 3 of 5 the target is 1, 2, 4 or 5 for first, prior, next
  // and last. The target is not clamped here: at either end RefreshNavigator has disabled the
  // buttons that would step outside.
  int target = ds.RecordNumber();
  if (button == first_) target = 1;
  else if (button == prior_) target -= 1;
  else if (button == next_) target += 1;
  else if (button == last_) target = ds.RecordCount();
  MoveToRecord(*document_, target);
  // Moving changes the position but not whether there is a source, so the navigator buttons are
  // enough.
  RefreshNavigator();
}

}  // namespace stikora
