#pragma once

#include <QDialog>
#include <array>

#include "data/VariableTables.h"
#include "document/BarcodeProperties.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

namespace stikora {

class TLabelDocument;
class TOASpinConfEdit;
class TVariablePages;

// The barcode property dialog: the symbology and its bar widths and options (with the PDF417
// and QR pages), the data (fixed or a variable of the label) and the human-readable line. It
// works on a copy of the barcode's values; OK lets it close only when the data suits the
// symbology, and the document then applies the copy.
class TBarcodePropForm : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kMemoFixLimit = 500;

  // `dpi` is the resolution of the document's printer, which chooses the narrow-width list.
  TBarcodePropForm(TLabelDocument& document, const TBarcodeValues& values, int dpi, QWidget* parent = nullptr);

  const TBarcodeValues& Values() const { return values_; }

  // The components, for tests.
  QTabWidget* PageControl1() const { return pages_; }
  QListWidget* ListBoxBarcodeType() const { return types_; }
  QStackedWidget* NotebookOption() const { return options_; }
  TOASpinConfEdit* OASpinConfEditHeight() const { return height_; }
  QComboBox* ComboBoxNarrow() const { return narrow_; }
  QComboBox* ComboBi() const { return ratio_; }
  QLabel* LabelNorrow() const { return narrowCaption_; }
  QComboBox* cbParity() const { return parity_; }
  QComboBox* ComboBoxCodeBarBefore() const { return codabarStart_; }
  QComboBox* ComboBoxCodeBarAfter() const { return codabarStop_; }
  QComboBox* ComboBoxCode128() const { return code128_; }
  QLineEdit* EditData() const { return example_; }
  QLabel* LabelComment() const { return comment_; }
  QLabel* LabelBarCodeComment() const { return barcodeComment_; }
  QComboBox* ComboBoxBaseWidth() const { return pdfWidth_; }
  QComboBox* ComboBoxBaseHeight() const { return pdfHeight_; }
  QComboBox* ComboBoxRow() const { return pdfRows_; }
  QComboBox* ComboBoxColumn() const { return pdfColumns_; }
  QComboBox* cbEccLevel() const { return pdfLevel_; }
  QCheckBox* cbTrunct() const { return pdfTrunct_; }
  QComboBox* cbQRElement() const { return qrElement_; }
  QComboBox* cbQREccLvl() const { return qrLevel_; }
  QComboBox* cbQRModel() const { return qrModel_; }
  QComboBox* cbQRLanguage() const { return qrLanguage_; }
  QComboBox* cbQRMask() const { return qrMask_; }
  QComboBox* cbQRDataMode() const { return qrInput_; }
  QGroupBox* RadioGroupText() const { return lineGroup_; }
  QRadioButton* LineButton(int i) const { return lineButtons_[i]; }  // none, with
  QRadioButton* RadioWinFont() const { return winFont_; }
  QRadioButton* RadioPrnFont() const { return prnFont_; }
  QRadioButton* RadioDefPrnFont() const { return defPrnFont_; }
  QComboBox* ComboBoxPrnFont() const { return prnFontList_; }
  QComboBox* ComboBoxFonts() const { return fonts_; }
  QComboBox* ComboBoxFontSize() const { return fontSize_; }
  QCheckBox* StyleBox(int i) const { return styles_[i]; }  // bold, italic, underline
  QComboBox* ComboBoxTextPosition() const { return linePos_; }
  QComboBox* ComboBoxTextAlign() const { return lineAlign_; }
  TOASpinConfEdit* OASpinConfEditDistance() const { return distance_; }
  QComboBox* ComboBoxData() const { return dataKind_; }
  QPlainTextEdit* MemoFix() const { return memoFix_; }
  TVariablePages* Variables() const { return variables_; }
  QPushButton* OkButton() const { return ok_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Building (BarcodePropForm.cpp).
  QWidget* BuildSymbolPage();
  QWidget* BuildNormalOptions();
  QWidget* BuildPdf417Options();
  QWidget* BuildQrOptions();
  QWidget* BuildDataPage();
  QWidget* BuildLinePage();
  void LoadControls();

  // Rules between the controls (BarcodePropFormRules.cpp).
  void SymbologyChanged();
  void NarrowChanged();
  void SelectRatio(int wide);
  void UpdateLineControls();
  void GreyPlacementAtOpening();
  void FontKindChosen();
  void FontSizeEdited();
  void MemoFixChanged();
  bool TypedKeyAccepted(QKeyEvent* key) const;
  int Symbology() const;

  // OK (BarcodePropFormOk.cpp).
  void OkClicked();
  QString CheckedString();
  void StoreControls();

  TLabelDocument& document_;
  TBarcodeValues values_;
  int dpi_;

  QTabWidget* pages_ = nullptr;
  QListWidget* types_ = nullptr;
  QStackedWidget* options_ = nullptr;
  TOASpinConfEdit* height_ = nullptr;
  QComboBox* narrow_ = nullptr;
  QComboBox* ratio_ = nullptr;
  QLabel* narrowCaption_ = nullptr;
  QLabel* ratioCaption_ = nullptr;
  QComboBox* parity_ = nullptr;
  QComboBox* codabarStart_ = nullptr;
  QComboBox* codabarStop_ = nullptr;
  QComboBox* code128_ = nullptr;
  QWidget* codabarRow_ = nullptr;
  QWidget* code128Row_ = nullptr;
  QLineEdit* example_ = nullptr;
  QLabel* comment_ = nullptr;
  QLabel* barcodeComment_ = nullptr;
  QComboBox* pdfWidth_ = nullptr;
  QComboBox* pdfHeight_ = nullptr;
  QComboBox* pdfRows_ = nullptr;
  QComboBox* pdfColumns_ = nullptr;
  QComboBox* pdfLevel_ = nullptr;
  QCheckBox* pdfTrunct_ = nullptr;
  QComboBox* qrElement_ = nullptr;
  QComboBox* qrLevel_ = nullptr;
  QComboBox* qrModel_ = nullptr;
  QComboBox* qrLanguage_ = nullptr;
  QComboBox* qrMask_ = nullptr;
  QComboBox* qrInput_ = nullptr;
  QGroupBox* lineGroup_ = nullptr;
  std::array<QRadioButton*, 2> lineButtons_{};
  QRadioButton* winFont_ = nullptr;
  QRadioButton* prnFont_ = nullptr;
  QRadioButton* defPrnFont_ = nullptr;
  QComboBox* prnFontList_ = nullptr;
  QComboBox* fonts_ = nullptr;
  QComboBox* fontSize_ = nullptr;
  std::array<QCheckBox*, 3> styles_{};
  QComboBox* linePos_ = nullptr;
  QComboBox* lineAlign_ = nullptr;
  TOASpinConfEdit* distance_ = nullptr;
  QComboBox* dataKind_ = nullptr;
  QStackedWidget* dataPages_ = nullptr;
  QPlainTextEdit* memoFix_ = nullptr;
  TVariablePages* variables_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace stikora
