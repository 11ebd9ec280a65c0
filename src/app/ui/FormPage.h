#pragma once

#include <QDialog>
#include <QSize>
#include <optional>

#include "document/PageSetup.h"

namespace stikora {

class TLabelDocument;
class TPageFields;

// The page setup dialog of a label: every field of its page record and its print style. OK
// stores the fields (with the record's text area emptied) and computes the zoom at which the
// label fits into the document's window.
class TPageForm : public QDialog {
  Q_OBJECT

 public:
  // `area` is the document window's client area; the fitted zoom is held to minZoom..maxZoom.
  TPageForm(const TPageSetup& page, bool offlinePrint, QSize area, int maxZoom, int minZoom, QWidget* parent = nullptr);

  TPageFields* Fields() const { return fields_; }
  // After OK: the new record, its print style and the fitted zoom (nullopt when the label has
  // no size on screen).
  const TPageSetup& Page() const { return page_; }
  bool OfflinePrint() const { return offlinePrint_; }
  std::optional<int> FitZoom() const { return fitZoom_; }

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TPageFields* fields_;
  TPageSetup page_;
  bool offlinePrint_;
  QSize area_;
  int maxZoom_;
  int minZoom_;
  std::optional<int> fitZoom_;
};

// The page setup command of a document (double click on an empty workspace, the main window's
// page setup command): the dialog on the document's page; the document takes the answer on OK
// and counts as modified either way.
void EditPageSetup(TLabelDocument& doc);

}  // namespace stikora
