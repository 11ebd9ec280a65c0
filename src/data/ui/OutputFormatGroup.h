#pragma once

#include <QGroupBox>

#include "data/OutputFormat.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace stikora {

class TOASpinConfEdit;

// The output format group of the counter, formula and database-field dialogs: maximum
// length, prefix and suffix, decimals, and left padding. The counter dialog's group differs in
// its fix-ups (the defaults it puts back, the messages it gives) and keeps prefix and suffix as
// typed; the other two trim them.
class TOutputFormatGroup : public QGroupBox {
  Q_OBJECT

 public:
  enum TFlavour { ofCounter, ofPlain };

  TOutputFormatGroup(TFlavour flavour, QWidget* parent = nullptr);

  void Load(const TOutputFormat& format);
  // The format as the dialog stores it, with the rules between the fields applied.
  TOutputFormat Stored() const;

  // The numbers as typed (empty text gives 0) and the length rule of OK: the maximum length
  // must hold prefix, suffix and the padded length (or `unpadded` without padding).
  int MaxLengthValue() const;
  int PadToValue() const;
  bool Padding() const;
  bool LengthRuleHolds(int unpadded) const;

  TOASpinConfEdit* MaxLength() const { return maxLength_; }
  QLineEdit* Prefix() const { return prefix_; }
  QLineEdit* Suffix() const { return suffix_; }
  QCheckBox* ShowDecimals() const { return showDecimals_; }
  TOASpinConfEdit* DecimalDigits() const { return decimalDigits_; }
  QLineEdit* DecimalSign() const { return decimalSign_; }
  QLineEdit* ThousandsSep() const { return thousandsSep_; }
  QRadioButton* NoPadding() const { return noPadding_; }
  QRadioButton* PadWithChar() const { return padWithChar_; }
  QLineEdit* FillChar() const { return fillChar_; }
  TOASpinConfEdit* PadTo() const { return padTo_; }

 private:
  void MaxLengthEdited();
  void MaxLengthLeft();
  void DecimalDigitsEdited();
  void PadToLeft();
  void FillCharEdited();
  void UpdateEnabling();
  QString Trimmed(const QString& text) const;

  TFlavour flavour_;
  TOASpinConfEdit* maxLength_ = nullptr;
  QLineEdit* prefix_ = nullptr;
  QLineEdit* suffix_ = nullptr;
  QCheckBox* showDecimals_ = nullptr;
  TOASpinConfEdit* decimalDigits_ = nullptr;
  QLineEdit* decimalSign_ = nullptr;
  QLineEdit* thousandsSep_ = nullptr;
  QRadioButton* noPadding_ = nullptr;
  QRadioButton* padWithChar_ = nullptr;
  QLineEdit* fillChar_ = nullptr;
  TOASpinConfEdit* padTo_ = nullptr;
};

}  // namespace stikora
