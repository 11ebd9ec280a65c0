#pragma once

#include <QWidget>
#include <array>

#include "document/PageSetup.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace stikora {

class TOASpinConfEdit;
class TPagePreview;

// The page fields that the new-label and page setup dialogs share: paper size and margins, the
// automatic paper size box, label size, columns and rows with their gaps, the print style group
// and a picture of the page with its information line. Lengths show as millimetres with one
// decimal and are stored as tenths.
class TPageFields : public QWidget {
  Q_OBJECT

 public:
  // Field positions, in the order of the table in PageFields.cpp.
  enum TField {
    pfPaperWidth,
    pfPaperHeight,
    pfTopMargin,
    pfBottomMargin,
    pfLeftMargin,
    pfRightMargin,
    pfLabelWidth,
    pfLabelHeight,
    pfColumns,
    pfRows,
    pfColumnGap,
    pfRowGap,
    pfCount
  };
  // The first fields, which the automatic paper size computes.
  static constexpr int kPaperFields = pfRightMargin + 1;

  // `labelWidthDefault` is what the label width shows before a page is loaded.
  TPageFields(double labelWidthDefault, QWidget* parent = nullptr);

  // Shows a page record: zero paper and label sizes show as 80.0 × 60.0, columns and rows
  // outside 1..10 as 1.
  void Load(const TPageSetup& page);
  // `base` with the fields stored into it (held to the fields' ranges).
  TPageSetup Read(const TPageSetup& base) const;

  void SetOfflinePrint(bool offline);
  bool OfflinePrint() const;

  TOASpinConfEdit* Field(TField f) const { return fields_[f]; }
  QCheckBox* AutoPaperSize() const { return autoPaper_; }
  QRadioButton* PrinterCommand() const { return printerCommand_; }
  QRadioButton* OfflinePrintButton() const { return offline_; }
  TPagePreview* Preview() const { return preview_; }
  QLabel* Information() const { return info_; }

 private:
  void FieldChanged(int index);
  void ApplyAutoPaperSize();
  void ShowPaperFieldsEnabled(bool enabled);
  void RefreshPreview();

  std::array<TOASpinConfEdit*, pfCount> fields_{};
  QCheckBox* autoPaper_;
  QRadioButton* printerCommand_;
  QRadioButton* offline_;
  TPagePreview* preview_;
  QLabel* info_;
  bool computing_ = false;
};

}  // namespace stikora
