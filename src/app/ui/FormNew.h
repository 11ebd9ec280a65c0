#pragma once

#include <QDialog>

#include "document/PageSetup.h"

class QListWidget;
class QLabel;
class QRadioButton;
class QTabWidget;

namespace stikora {

class TPageFields;
class TPagePreview;

// The new-label dialog: the page of a new label (the same fields as page setup, with the print
// style and the command type), or on its second tab one of the shipped sample labels with a
// picture of its stored page.
class TNewForm : public QDialog {
  Q_OBJECT

 public:
  // `samplesDir` holds the sample labels (*.zkf), listed by name without the extension.
  TNewForm(const TPageSetup& page, bool offlinePrint, const QString& samplesDir, QWidget* parent = nullptr);

  TPageFields* Fields() const { return fields_; }
  QTabWidget* Pages() const { return pages_; }
  QRadioButton* KXQL() const { return kxql_; }
  QRadioButton* KPL() const { return kpl_; }
  QListWidget* Samples() const { return samples_; }
  TPagePreview* SamplePreview() const { return samplePreview_; }
  QLabel* SampleInformation() const { return sampleInfo_; }

  // After OK: the page of the new label (the sample's stored page for a sample), the sample's
  // path (empty for a new blank label) and the print style.
  const TPageSetup& Page() const { return page_; }
  const QString& SamplePath() const { return samplePath_; }
  bool OfflinePrint() const { return offlinePrint_; }

  // On the sample tab OK needs a chosen sample.
  void accept() override;

 private:
  void SampleChanged();
  QString PathOf(int row) const;

  TPageFields* fields_;
  QTabWidget* pages_;
  QRadioButton* kxql_;
  QRadioButton* kpl_;
  QListWidget* samples_;
  TPagePreview* samplePreview_;
  QLabel* sampleInfo_;
  QString samplesDir_;
  TPageSetup page_;
  QString samplePath_;
  bool offlinePrint_ = false;
};

}  // namespace stikora
