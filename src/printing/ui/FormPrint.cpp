#include "printing/ui/FormPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/Messages.h"
#include "base/ui/DialogParts.h"
#include "base/ui/MessageBoxes.h"
#include "base/ui/Translate.h"

namespace stikora {

QString PrintText(const char* section, const char* key, const char* fallback) {
  return Msg(QString::fromLatin1(section), QString::fromLatin1(key), QString::fromUtf8(fallback));
}

TFormPrint::TFormPrint(bool hasVariables, bool usesDatabase, const QStringList& fields, QWidget* parent)
    : QDialog(parent),
      // The typed values and the field list carry no component name: nothing may translate them.
      edS_(new QLineEdit(this)),
      edN_(new QLineEdit(this)),
      edSame_(new QLineEdit(this)),
      total_(new QLabel(this)),
      counter_(Named(new QCheckBox(QStringLiteral("Counter change every label"), this), "CheckBox1")),
      all_(Named(new QRadioButton(QStringLiteral("全部"), this), "RadioButton1")),
      first_(Named(new QRadioButton(QStringLiteral("仅第一个记录"), this), "RadioButton2")),
      selected_(Named(new QRadioButton(QStringLiteral("已选的"), this), "RadioButton3")),
      chosen_(new QLabel(this)),
      choose_(Named(new QToolButton(this), "btnChoose")),
      quantity_(Named(new QCheckBox(QStringLiteral("数量取自字段"), this), "CheckBox2")),
      field_(new QComboBox(this)),
      save_(Named(new QCheckBox(QStringLiteral("保存到文件"), this), "CheckBox3")) {
  // Built with the designed texts; the interface language replaces them when shown.
  setObjectName(QStringLiteral("PrintForm"));
  setWindowTitle(QStringLiteral("打印"));
  auto* form = new QFormLayout;
  for (QLineEdit* e : {edS_, edN_, edSame_}) e->setText(QStringLiteral("1"));
  edS_->setValidator(new QIntValidator(1, 0x7fffffff, edS_));
  if (usesDatabase)
    form->addRow(PrintText("PrintFormInside", "message2", "起始标签:"), edS_);
  else
    edS_->hide();
  form->addRow(Named(new QLabel(QStringLiteral("打印标签数量:"), this), "Label1"), edN_);
  auto* copiesLabel = Named(new QLabel(QStringLiteral("相同标签打印数量:"), this), "Label2");
  auto* totalLabel = Named(new QLabel(QStringLiteral("合计:"), this), "Label3");
  if (hasVariables || usesDatabase) {
    form->addRow(copiesLabel, edSame_);
    form->addRow(totalLabel, total_);
    form->addRow(counter_);
  } else {
    for (QWidget* w : std::initializer_list<QWidget*>{edSame_, total_, counter_, copiesLabel, totalLabel}) w->hide();
  }
  all_->setChecked(true);
  field_->addItems(fields);
  field_->setEnabled(false);
  quantity_->setEnabled(!fields.isEmpty());
  if (usesDatabase) {
    form->addRow(all_);
    form->addRow(first_);
    auto* selectedRow = new QHBoxLayout;
    selectedRow->addWidget(selected_);
    selectedRow->addWidget(chosen_, 1);
    selectedRow->addWidget(choose_);
    form->addRow(selectedRow);
    form->addRow(quantity_, field_);
  } else {
    for (QWidget* w : {static_cast<QWidget*>(all_), static_cast<QWidget*>(first_), static_cast<QWidget*>(selected_),
                       static_cast<QWidget*>(chosen_), static_cast<QWidget*>(choose_), static_cast<QWidget*>(quantity_),
                       static_cast<QWidget*>(field_)})
      w->hide();
  }
  form->addRow(save_);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnOk"));
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
  ShareButtonCaptions(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(form);
  outer->addWidget(buttons);
  connect(edN_, &QLineEdit::textChanged, this, [this] { UpdateTotal(); });
  connect(edSame_, &QLineEdit::textChanged, this, [this] { UpdateTotal(); });
  // Copies from a field: the copies box is disabled.
  connect(quantity_, &QCheckBox::toggled, this, [this](bool on) {
    edSame_->setEnabled(!on);
    field_->setEnabled(on);
    UpdateTotal();
  });
  choose_->setText(QStringLiteral("..."));
  choose_->setEnabled(false);
  connect(choose_, &QToolButton::clicked, this, [this] {
    if (!chooser_) return;
    if (const std::optional<TRecordChoice> chosen = chooser_()) {
      SetRecordChoice(*chosen);
      if (!chosen->Records.empty()) selected_->setChecked(true);
    }
  });
  // The selected records start at the first of them.
  connect(selected_, &QRadioButton::toggled, this, [this](bool on) {
    if (on && choice_.StartRecord > 0) edS_->setText(QString::number(choice_.StartRecord));
  });
  SetRecordChoice({});
  UpdateTotal();
  TranslateWhenActivated(this);
}

void TFormPrint::SetRecordChoice(const TRecordChoice& choice) {
  choice_ = choice;
  chosen_->setText(choice.Text);
  const bool any = !choice.Records.empty();
  if (!any && selected_->isChecked()) all_->setChecked(true);
  selected_->setEnabled(any);
  if (any && selected_->isChecked()) edS_->setText(QString::number(choice.StartRecord));
}

void TFormPrint::SetRecordChooser(std::function<std::optional<TRecordChoice>()> chooser) {
  chooser_ = std::move(chooser);
  choose_->setEnabled(static_cast<bool>(chooser_));
}

void TFormPrint::UpdateTotal() {
  bool okN = false, okM = false;
  const long long n = edN_->text().toLongLong(&okN), m = edSame_->text().toLongLong(&okM);
  total_->setText(okN && okM && edSame_->isEnabled() ? QString::number(n * m) : QString());
}

void TFormPrint::SetParams(const TPrintJobParams& p) {
  edS_->setText(QString::number(p.S));
  edN_->setText(QString::number(p.N));
  edSame_->setText(QString::number(p.M));
  counter_->setChecked(p.CounterEveryLabel == 99);
  (p.RecordStyle == 1 ? first_ : p.RecordStyle == 2 && selected_->isEnabled() ? selected_ : all_)->setChecked(true);
  const int field = field_->findText(p.QuantityField);
  if (field >= 0) field_->setCurrentIndex(field);
  quantity_->setChecked(p.CopiesFieldDisabled && field >= 0);
}

void TFormPrint::ReadParams(TPrintJobParams& p) const {
  bool ok = false;
  const int s = edS_->text().toInt(&ok);
  p.S = ok && s >= 1 ? s : 1;
  const int n = edN_->text().toInt(&ok);
  p.N = ok && n >= 0 ? n : 1;
  p.RecordStyle = first_->isChecked() ? 1 : selected_->isChecked() ? 2 : 0;
  p.SelectedRecords = p.RecordStyle == 2 ? choice_.Records : std::vector<int>();
  p.CounterEveryLabel = counter_->isChecked() ? 99 : 0;
  p.CopiesFieldDisabled = quantity_->isChecked();
  p.QuantityField = p.CopiesFieldDisabled ? field_->currentText() : QString();
  const int m = edSame_->text().toInt(&ok);
  if (!ok || m < 1) {
    p.M = 1;
    if (!edSame_->isHidden() && edSame_->isEnabled())
      ShowInformation(const_cast<TFormPrint*>(this),
                      PrintText("PrintFormInside", "message1", "The number of copies must be a whole number."));
    return;
  }
  p.M = m;
}

bool TFormPrint::SaveToFile() const { return save_->isChecked(); }

}  // namespace stikora
