/*
 * Runs the data source dialog modally on the document's settings, hands over its result only when
 * accepted, and refreshes the document's command states in either case.
 */
#include "document/ui/DataSourceEditing.h"

#include <QApplication>

#include "database/DocumentDataSource.h"
#include "database/ui/FormDataSource.h"
#include "document/DataSourceCommands.h"
#include "document/LabelDocument.h"

namespace stikora {

void EditDataSource(TLabelDocument& doc, bool resultPage) {
  TFormDataSource form(doc.DataSource().SettingsBlock(), doc.Prompt(), QApplication::activeWindow());
  if (resultPage) form.ShowPage(TFormDataSource::pgResult);
  if (form.exec() == QDialog::Accepted) TakeDataSourceDialogResult(doc, form.Result());
  doc.RefreshCommandStates();
}

}  // namespace stikora
