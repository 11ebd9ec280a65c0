#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>

#include "database/RecordChoice.h"
#include "printing/PrintJob.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace stikora {

// The print dialog. Its layout follows the label: only the number of labels for fixed
// content; with variables also the copies, their total and the counter box; with a database
// also the start record, the record choice and the quantity field.
class TFormPrint : public QDialog {
 public:
  TFormPrint(bool hasVariables, bool usesDatabase, const QStringList& fields, QWidget* parent = nullptr);

  // Fills the fields from the job parameters.
  void SetParams(const TPrintJobParams& params);
  // The values as the job takes them: N a whole number (else 1), the record style, the
  // counter box and the quantity field. M that is no whole number shows a message and
  // becomes 1.
  void ReadParams(TPrintJobParams& params) const;
  bool SaveToFile() const;

  // The records chosen in the record chooser; "selected records" is offered only when there
  // are some, and choosing it starts the job at the first of them.
  void SetRecordChoice(const TRecordChoice& choice);
  const TRecordChoice& RecordChoice() const { return choice_; }
  // Opens the record chooser from the dialog; nothing back when the user cancelled it.
  void SetRecordChooser(std::function<std::optional<TRecordChoice>()> chooser);

  QLineEdit* edS() const { return edS_; }
  QLineEdit* edN() const { return edN_; }
  QLineEdit* edSame() const { return edSame_; }
  QLabel* Total() const { return total_; }
  QCheckBox* CounterBox() const { return counter_; }
  QCheckBox* QuantityBox() const { return quantity_; }
  QCheckBox* SaveBox() const { return save_; }
  QRadioButton* SelectedRecordsButton() const { return selected_; }
  QToolButton* ChooseRecordsButton() const { return choose_; }
  QComboBox* QuantityFieldBox() const { return field_; }

 private:
  void UpdateTotal();

  QLineEdit* edS_;
  QLineEdit* edN_;
  QLineEdit* edSame_;
  QLabel* total_;
  QCheckBox* counter_;
  QRadioButton* all_;
  QRadioButton* first_;
  QRadioButton* selected_;
  QLabel* chosen_;
  QToolButton* choose_;
  QCheckBox* quantity_;
  QComboBox* field_;
  QCheckBox* save_;
  TRecordChoice choice_;
  std::function<std::optional<TRecordChoice>()> chooser_;
};

// The label text of a field, from the interface language.
QString PrintText(const char* section, const char* key, const char* fallback);

}  // namespace stikora
