#pragma once

#include <QDialog>

#include "data/VariableRecords.h"
#include "data/VariableTables.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace stikora {

class TOASpinConfEdit;
class TOutputFormatGroup;

// The definition dialogs of the five variable kinds. Each works on a copy of one record and
// hands it back through Record() after OK; the label's tables are read for previews and for
// the operands a formula may use.

// What the five dialogs share: the read-only name box, OK running the dialog's checks, and the
// buttons with the help topic.
class TVariableForm : public QDialog {
  Q_OBJECT

 public:
  QLineEdit* EditName() const { return name_; }
  QPushButton* OkButton() const { return ok_; }

 protected:
  TVariableForm(const TVariableTables& tables, const char* objectName, const QString& title, const QString& helpTopic,
                QWidget* parent);
  // Puts the body above the buttons; the name box heads it.
  void Finish(QLayout* body, int kind, const QString& name);
  // OK: store the fields into the record when the checks pass; false keeps the dialog open.
  virtual bool Store() = 0;

  const TVariableTables& tables_;

 private:
  QLineEdit* name_ = nullptr;
  QPushButton* ok_ = nullptr;
};

class TDateForm : public TVariableForm {
  Q_OBJECT

 public:
  TDateForm(const TVariableTables& tables, const TDateVar& record, QWidget* parent = nullptr);
  const TDateVar& Record() const { return record_; }

  QListWidget* ListBoxFormat() const { return formats_; }
  TOASpinConfEdit* SpinEditDay() const { return day_; }
  TOASpinConfEdit* SpinEditMonth() const { return month_; }
  TOASpinConfEdit* SpinEditYear() const { return year_; }
  QLabel* LabelPreview() const { return preview_; }

 protected:
  bool Store() override;

 private:
  TDateVar Working() const;
  void Refresh();

  TDateVar record_;
  QListWidget* formats_ = nullptr;
  TOASpinConfEdit* day_ = nullptr;
  TOASpinConfEdit* month_ = nullptr;
  TOASpinConfEdit* year_ = nullptr;
  QLabel* preview_ = nullptr;
};

class TTimeForm : public TVariableForm {
  Q_OBJECT

 public:
  TTimeForm(const TVariableTables& tables, const TTimeVar& record, QWidget* parent = nullptr);
  const TTimeVar& Record() const { return record_; }

  QListWidget* ListBoxFormat() const { return formats_; }
  TOASpinConfEdit* SpinEditMinute() const { return minute_; }
  TOASpinConfEdit* SpinEditHour() const { return hour_; }
  QLabel* LabelPreview() const { return preview_; }

  // The program's own time patterns, used by the preview while an offset is empty.
  static QString BuiltInPattern(int index);

 protected:
  bool Store() override;

 private:
  TTimeVar Working() const;
  void Refresh();

  TTimeVar record_;
  QListWidget* formats_ = nullptr;
  TOASpinConfEdit* minute_ = nullptr;
  TOASpinConfEdit* hour_ = nullptr;
  QLabel* preview_ = nullptr;
};

class TCounterForm : public TVariableForm {
  Q_OBJECT

 public:
  TCounterForm(const TVariableTables& tables, const TCounterVar& record, QWidget* parent = nullptr);
  const TCounterVar& Record() const { return record_; }

  QComboBox* ComboBoxCharset() const { return charset_; }
  QLabel* LabelHint() const { return hint_; }
  QLineEdit* EditStart() const { return start_; }
  QLineEdit* EditStep() const { return step_; }
  QLineEdit* EditLimit() const { return limit_; }
  QLineEdit* EditReset() const { return reset_; }
  QLineEdit* EditEveryN() const { return everyN_; }
  TOutputFormatGroup* Format() const { return format_; }

 protected:
  bool Store() override;

 private:
  void CharsetChosen(int charset);
  void StartEdited();
  void StepEdited();
  bool InCharset(const QString& text) const;

  TCounterVar record_;
  QComboBox* charset_ = nullptr;
  QLabel* hint_ = nullptr;
  QLineEdit* start_ = nullptr;
  QLineEdit* step_ = nullptr;
  QLineEdit* limit_ = nullptr;
  QLineEdit* reset_ = nullptr;
  QLineEdit* everyN_ = nullptr;
  TOutputFormatGroup* format_ = nullptr;
};

class TFormulaForm : public TVariableForm {
  Q_OBJECT

 public:
  TFormulaForm(const TVariableTables& tables, const TFormulaVar& record, QWidget* parent = nullptr);
  const TFormulaVar& Record() const { return record_; }

  QListWidget* ListBoxVariables() const { return available_; }
  QListWidget* ListBoxOperands() const { return operands_; }
  QLineEdit* EditConst() const { return constant_; }
  QLineEdit* EditPreview() const { return preview_; }
  TOutputFormatGroup* Format() const { return format_; }
  // ">", ">>", "<", "<<", add constant, take constant back, up, down.
  enum TButton { fbAdd, fbAddAll, fbRemove, fbRemoveAll, fbAddConst, fbTakeConst, fbUp, fbDown, fbCount };
  QPushButton* Button(TButton b) const { return buttons_[b]; }

 protected:
  bool Store() override;

 private:
  struct TOperand {
    int kind;      // vkFixed for a constant
    QString name;  // the variable's name, or "<const>" + text
  };
  QString Shown(const TOperand& operand) const;
  void AddOperand(int row);
  void Act(TButton b);
  void RebuildOperands(int current);
  void PreviewOf(const TOperand& operand);

  TFormulaVar record_;
  std::vector<TOperand> offered_;
  std::vector<TOperand> chosen_;
  QListWidget* available_ = nullptr;
  QListWidget* operands_ = nullptr;
  QLineEdit* constant_ = nullptr;
  QLineEdit* preview_ = nullptr;
  TOutputFormatGroup* format_ = nullptr;
  QPushButton* buttons_[fbCount] = {};
};

class TDataPropertyForm : public TVariableForm {
  Q_OBJECT

 public:
  TDataPropertyForm(const TVariableTables& tables, const TDatabaseFieldVar& record, QWidget* parent = nullptr);
  const TDatabaseFieldVar& Record() const { return record_; }
  QLineEdit* EditValue() const { return value_; }
  TOutputFormatGroup* Format() const { return format_; }

 protected:
  bool Store() override;

 private:
  TDatabaseFieldVar record_;
  QLineEdit* value_ = nullptr;
  TOutputFormatGroup* format_ = nullptr;
};

}  // namespace stikora
