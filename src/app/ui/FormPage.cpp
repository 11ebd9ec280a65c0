/*
 * Edits the page setup of an open label. EditPageSetup collects the present values, runs the
 * dialog and hands the outcome to ApplyPageSetup; the dialog itself never touches the document.
 * Its results are worked out in accept(), so they are meaningful only after OK.
 */
#include "app/ui/FormPage.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "app/ui/PageFields.h"
#include "base/ui/DialogParts.h"
#include "base/ui/OASpinConfEdit.h"
#include "base/ui/Translate.h"
#include "document/DocumentHost.h"
#include "document/LabelDocument.h"
#include "document/PageSetupCommand.h"
#include "document/ProgramDefaults.h"
#include "document/Zoom.h"

namespace stikora {

TPageForm::TPageForm(const TPageSetup& page, bool offlinePrint, QSize area, int maxZoom, int minZoom, QWidget* parent)
    : QDialog(parent),
      fields_(new TPageFields(10.0, this)),
      page_(page),
      offlinePrint_(offlinePrint),
      area_(area),
      maxZoom_(maxZoom),
      minZoom_(minZoom) {
  setObjectName(QStringLiteral("PageForm"));
  setWindowTitle(QStringLiteral("页面设置"));
  fields_->Load(page);
  fields_->SetOfflinePrint(offlinePrint);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fields_);
  layout->addWidget(AddDialogButtons(this, QStringLiteral("yemianshezhi.htm")));
  TranslateWhenActivated(this);
}

void TPageForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  fields_->Field(TPageFields::pfLabelWidth)->setFocus(Qt::OtherFocusReason);
}

void TPageForm::accept() {
  page_ = fields_->Read(page_);
  page_.PageReserved[0] = 0;
  // Uses the sizes just read, so it must follow Read(). The minimum zoom goes first here but last
  // in the constructor; both are int, and a swap would still compile.
  fitZoom_ = FitZoomFor(page_.LabelWidth, page_.LabelHeight, area_, minZoom_, maxZoom_);
  offlinePrint_ = fields_->OfflinePrint();
  QDialog::accept();
}

void EditPageSetup(TLabelDocument& doc) {
  // Without a view the area is an invalid QSize, -1 by -1.
  const QSize area = doc.View() ? doc.View()->WorkspaceClientSize() : QSize();
  TPageForm dialog(doc.PageSetup(), ProgramDefaults().OfflinePrint == 1, area, kMaxZoom, kMinZoom,
                   QApplication::activeWindow());
  // Stays empty on Cancel, and ApplyPageSetup is called even then, so it has to accept an empty
  // choice.
  std::optional<TPageSetupChoice> choice;
  if (dialog.exec() == QDialog::Accepted) choice = TPageSetupChoice{dialog.Page(), dialog.OfflinePrint(), dialog.FitZoom()};
  ApplyPageSetup(doc, choice);
}

}  // namespace stikora
