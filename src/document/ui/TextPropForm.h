#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "data/VariableTables.h"
#include "document/TextProperties.h"

class QAbstractButton;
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
class TOAConfEdit;
class TOASpinConfEdit;
class TOAText;
class TObjectPreview;

// The text property dialog: the font page (screen font or printer font, size, width rate,
// styles, spacing), the format page (single line, paragraph with its alignment, ring text
// with its box) and the data source page (fixed text or a variable of the label). It works on
// a copy of the text's values and hands them back after OK; the document applies them.
class TTextPropForm : public QDialog {
  Q_OBJECT

 public:
  // The variable kinds with a list of their own (dates, times, counters, formulas).
  static constexpr int kListedKinds = 4;
  static constexpr int kMaxListed = 9;

  TTextPropForm(TLabelDocument& document, const TTextValues& values, QWidget* parent = nullptr);

  // The working copy: after OK what the document applies.
  const TTextValues& Values() const { return values_; }

  // Opens the definition dialog of a variable (kind, index from 1); false when it was
  // cancelled. Without one, a new variable keeps its defaults and "modify" changes nothing.
  using TVariableEditor = std::function<bool(int kind, int index)>;
  void SetVariableEditor(TVariableEditor editor) { editVariable_ = std::move(editor); }

  // The components, for tests.
  QTabWidget* Pages() const { return pages_; }
  QComboBox* ComboBoxFonts() const { return fonts_; }
  QComboBox* ComboBoxFontSize() const { return size_; }
  TOASpinConfEdit* edWidthRate() const { return widthRate_; }
  QCheckBox* StyleBox(int i) const { return styles_[i]; }  // bold, italic, underline, outline, reverse
  QComboBox* ComboBoxCharExtra() const { return charExtra_; }
  QComboBox* ComboBoxLineExtra() const { return lineExtra_; }
  QRadioButton* RadioWinFont() const { return winFont_; }
  QRadioButton* RadioPrnFont() const { return prnFont_; }
  QComboBox* ComboBoxPrnFont() const { return prnFontList_; }
  QComboBox* ComboBoxPrnHorZoom() const { return prnZoomX_; }
  QComboBox* ComboBoxPrnVerZoom() const { return prnZoomY_; }
  TOAText* FontDemo() const { return demo_; }
  TOAText* LineDemo() const { return demo2_; }
  TOAText* RingDemo() const { return demo3_; }
  QRadioButton* TypeButton(int type) const { return types_[type]; }  // single line, paragraph, ring
  QRadioButton* AlignButton(int i) const { return aligns_[i]; }
  QPlainTextEdit* MemoDemo() const { return memoDemo_; }
  TOAConfEdit* EditDragWidth() const { return ringWidth_; }
  TOAConfEdit* EditDragHeight() const { return ringHeight_; }
  QComboBox* ComboBoxData() const { return dataKind_; }
  QPlainTextEdit* MemoFix() const { return memoFix_; }
  QLabel* LabelBytes() const { return bytes_; }
  QListWidget* ListBoxDatabase() const { return fieldList_; }
  // Kind 2 (dates) to 5 (formulas).
  QListWidget* VariableList(int kind) const { return listed_[kind - 2].list; }
  QLineEdit* VariablePreview(int kind) const { return listed_[kind - 2].preview; }
  QPushButton* AddButton(int kind) const { return listed_[kind - 2].add; }
  QPushButton* ModifyButton(int kind) const { return listed_[kind - 2].modify; }
  QPushButton* DeleteButton(int kind) const { return listed_[kind - 2].remove; }
  QPushButton* OkButton() const { return ok_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct TListedKind {
    QListWidget* list = nullptr;
    QLineEdit* preview = nullptr;
    QPushButton* add = nullptr;
    QPushButton* modify = nullptr;
    QPushButton* remove = nullptr;
  };

  // Building (TextPropForm.cpp).
  QWidget* BuildFontPage();
  QWidget* BuildFormatPage();
  QWidget* BuildDataPage();
  QWidget* BuildListedKindPage(int kind);
  void FillControls();
  void OkClicked();
  void StoreWindowsFont();

  // Font page rules and previews (TextPropFormFont.cpp).
  void RefreshPreview();
  void ShowWindowsFontPreviews();
  void ShowPrinterFontPreviews();
  void RefreshByteCount();
  void SizeEdited();
  void WidthRateEdited();
  void SpacingEdited(QComboBox* box);
  void RingWidthEdited();
  void RingHeightEdited();
  void TypeChosen(int type);
  void AlignChosen(int align);
  void ShowAlignmentSample();
  void PageChanged();
  bool Accelerator(int key);
  void SetWindowsFontEnabled(bool enabled);
  int LayoutType() const;
  int Alignment() const;

  // Data page (TextPropFormData.cpp).
  void DataKindChanged(int kind);
  void SelectBoundVariable(int kind);
  void VariableChosen(int kind);
  void AddVariableClicked(int kind);
  void ModifyVariableClicked(int kind);
  void DeleteVariableClicked(int kind);
  void RebuildList(int kind);
  void UpdateAddButton(int kind);
  void FieldChosen();
  void EditOutputFormat();
  void EditDataSourceClicked();
  void RefillFieldList();
  void RefreshTables();

  TLabelDocument& document_;
  TTextValues values_;
  const TTextValues opened_;  // as handed in, for an OK that stores nothing
  TVariableTables tables_;  // the dialog's copy of the label's variables
  TVariableEditor editVariable_;
  bool loaded_ = false;

  QTabWidget* pages_ = nullptr;
  QComboBox* fonts_ = nullptr;
  QComboBox* size_ = nullptr;
  TOASpinConfEdit* widthRate_ = nullptr;
  std::array<QCheckBox*, 5> styles_{};
  QComboBox* charExtra_ = nullptr;
  QComboBox* lineExtra_ = nullptr;
  QLabel* charExtraLabel_ = nullptr;
  QLabel* lineExtraLabel_ = nullptr;
  QRadioButton* winFont_ = nullptr;
  QRadioButton* prnFont_ = nullptr;
  QComboBox* prnFontList_ = nullptr;
  QComboBox* prnZoomX_ = nullptr;
  QComboBox* prnZoomY_ = nullptr;
  TObjectPreview* preview_ = nullptr;
  TObjectPreview* preview2_ = nullptr;
  TObjectPreview* preview3_ = nullptr;
  TOAText* demo_ = nullptr;
  TOAText* demo2_ = nullptr;
  TOAText* demo3_ = nullptr;
  std::array<QRadioButton*, 3> types_{};
  std::array<QRadioButton*, 4> aligns_{};
  QStackedWidget* typePages_ = nullptr;
  QPlainTextEdit* memoDemo_ = nullptr;
  TOAConfEdit* ringWidth_ = nullptr;
  TOAConfEdit* ringHeight_ = nullptr;
  QComboBox* dataKind_ = nullptr;
  QStackedWidget* dataPages_ = nullptr;
  QPlainTextEdit* memoFix_ = nullptr;
  QLabel* bytes_ = nullptr;
  QListWidget* fieldList_ = nullptr;
  std::array<TListedKind, kListedKinds> listed_{};
  QPushButton* ok_ = nullptr;
  int shownKind_ = 0;  // the data kind the page shows (the combo's last accepted choice)
};

}  // namespace stikora
