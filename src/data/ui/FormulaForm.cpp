// The formula definition dialog: operands chosen from the label's variables and constants,
// joined with "+" into the expression.
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ui/DialogParts.h"
#include "base/ui/Translate.h"
#include "base/ui/OASpinConfEdit.h"
#include "data/VariableKind.h"
#include "data/ui/OutputFormatGroup.h"
#include "data/ui/VariableDialogParts.h"
#include "data/ui/VariableForms.h"

namespace stikora {
namespace {

// Marks a constant both in chosen_ and in the stored expression: a typed 5 is kept as "<const>5".
// Store() joins the names as they are, so the mark has to be part of the operand's name.
const QString kConst = QStringLiteral("<const>");
constexpr int kConstChars = 255;
// Limit of the whole joined expression; kConstChars limits the constant's edit box.
constexpr int kExpressionChars = 200;

struct TButtonDesign {
  const char* name;
  const char* caption;
};
// Entry b belongs to TButton(b): the constructor takes name and caption by that index and passes
// the same number to Act(). A new button needs its place in both, before fbCount.
constexpr TButtonDesign kButtons[] = {{"btnAdd", ">"},           {"btnAddAll", ">>"},       {"btnRemove", "<"},
                                      {"btnRemoveAll", "<<"},    {"btnAddConst", "增加常量"}, {"btnTakeConst", "移除常量"},
                                      {"btnUp", "上移"},          {"btnDown", "下移"}};

QListWidget* List(QWidget* parent, const char* name) {
  auto* list = Named(new QListWidget(parent), name);
  KeepUntranslated(list);
  return list;
}

}  // namespace

// offered_ and chosen_ hold the operands, and the two list boxes mirror them row for row. Clicks
// and Act() turn a row straight into an index, so neither list may be sorted or filtered on its
// own.
TFormulaForm::TFormulaForm(const TVariableTables& tables, const TFormulaVar& record, QWidget* parent)
    : TVariableForm(tables, "FormulaForm", QStringLiteral("公式"), QStringLiteral("gongshi.htm"), parent),
      record_(record) {
  available_ = List(this, "ListBoxVariables");
  operands_ = List(this, "ListBoxOperands");
  constant_ = Named(new QLineEdit(this), "EditConst");
  constant_->setMaxLength(kConstChars);
  KeepUntranslated(constant_);
  preview_ = Named(new QLineEdit(this), "EditPreview");
  preview_->setReadOnly(true);
  KeepUntranslated(preview_);
  format_ = new TOutputFormatGroup(TOutputFormatGroup::ofPlain, this);
  for (int b = 0; b < fbCount; ++b) {
    buttons_[b] = Named(new QPushButton(QString::fromUtf8(kButtons[b].caption), this), kButtons[b].name);
    connect(buttons_[b], &QPushButton::clicked, this, [this, b] { Act(TButton(b)); });
  }
  // Formulas are not offered as operands.
  for (int kind : {vkDatabaseField, vkDate, vkTime, vkCounter})
    for (int i = 1; i <= tables.Count(kind); ++i) offered_.push_back({kind, tables.NameOf(kind, i)});
  for (const TOperand& o : offered_) available_->addItem(Shown(o));
  // Takes the stored expression apart again. A part whose trimmed name matches an offered
  // variable, ignoring case, gets that variable's kind; if several kinds share the name, the last
  // one in offered_ wins. Anything else stays vkFixed, a constant.
  for (const QString& part : record.Expression.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
    const QString name = part.trimmed();
    int kind = vkFixed;
    for (const TOperand& o : offered_)
      if (o.name.compare(name, Qt::CaseInsensitive) == 0) kind = o.kind;
    // A constant that already has its mark keeps its spaces, as `part` is untrimmed. One without
    // it is trimmed and marked, so " 5" becomes "<const>5".
    chosen_.push_back({kind, kind != vkFixed ? name : name.startsWith(kConst, Qt::CaseInsensitive) ? part : kConst + name});
  }
  RebuildOperands(0);
  format_->Load(record.Format);

  auto* grid = new QGridLayout;
  grid->addWidget(available_, 0, 0, 6, 1);
  auto* middle = new QVBoxLayout;
  for (TButton b : {fbAdd, fbAddAll, fbRemove, fbRemoveAll}) middle->addWidget(buttons_[b]);
  middle->addStretch();
  grid->addLayout(middle, 0, 1, 6, 1);
  grid->addWidget(operands_, 0, 2, 6, 1);
  grid->addWidget(buttons_[fbUp], 0, 3);
  grid->addWidget(buttons_[fbDown], 1, 3);
  grid->addWidget(constant_, 6, 0);
  grid->addWidget(buttons_[fbAddConst], 6, 1);
  grid->addWidget(buttons_[fbTakeConst], 6, 2);
  grid->addWidget(preview_, 7, 0, 1, 3);
  auto* body = new QVBoxLayout;
  body->addLayout(grid, 1);
  body->addWidget(format_);
  connect(available_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { PreviewOf(offered_[available_->row(item)]); });
  connect(operands_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { PreviewOf(chosen_[operands_->row(item)]); });
  // The first click of the double click has already made the item current, which is the row Act()
  // reads.
  connect(available_, &QListWidget::itemDoubleClicked, this, [this] { Act(fbAdd); });
  Finish(body, vkFormula, record.Name);
}

// Database fields and constants appear under their stored names, the constants with their mark;
// the other kinds go through DisplayName().
QString TFormulaForm::Shown(const TOperand& o) const {
  if (o.kind == vkFixed) return o.name;
  return o.kind == vkDatabaseField ? o.name : DisplayName(o.kind, o.name);
}

void TFormulaForm::PreviewOf(const TOperand& o) { preview_->setText(tables_.GetVariableValue(o.name, o.kind)); }

// Refills the list from chosen_, the one place where the operands are changed. After the last of
// three operands is removed, `current` 2 is clamped to row 1. An empty list is left without a
// current row, since the clamp would have an upper bound of -1.
void TFormulaForm::RebuildOperands(int current) {
  operands_->clear();
  for (const TOperand& o : chosen_) operands_->addItem(Shown(o));
  if (!chosen_.empty()) operands_->setCurrentRow(std::clamp(current, 0, int(chosen_.size()) - 1));
}

// Both rows are read first, because RebuildOperands() clears the operand list and with it the
// current row. They are -1 when nothing is current, which the cases check before indexing.
void TFormulaForm::Act(TButton b) {
  const int from = available_->currentRow();
  const int at = operands_->currentRow();
  switch (b) {
    case fbAdd:
      if (from >= 0) chosen_.push_back(offered_[from]);
      RebuildOperands(int(chosen_.size()) - 1);
      break;
    case fbAddAll:
      // Operands already chosen are not looked for, so pressing the button twice lists each
      // variable twice.
      chosen_.insert(chosen_.end(), offered_.begin(), offered_.end());
      RebuildOperands(int(chosen_.size()) - 1);
      break;
    case fbRemove:
      if (at >= 0) chosen_.erase(chosen_.begin() + at);
      // The operand that followed the removed one moves up into row `at` and becomes current, so
      // repeated presses remove one after another.
      RebuildOperands(at);
      break;
    case fbRemoveAll:
      chosen_.clear();
      RebuildOperands(0);
      break;
    case fbAddConst:
      if (constant_->text().isEmpty()) break;
      chosen_.push_back({vkFixed, kConst + constant_->text()});
      constant_->clear();
      RebuildOperands(int(chosen_.size()) - 1);
      break;
    case fbTakeConst:
      // Variables are left alone. A constant goes back into the edit box without its mark,
      // replacing the text there, and can be changed and added again.
      if (at < 0 || chosen_[at].kind != vkFixed) break;
      constant_->setText(chosen_[at].name.mid(kConst.size()));
      chosen_.erase(chosen_.begin() + at);
      RebuildOperands(at);
      break;
    case fbUp:
    case fbDown: {
      const int to = at + (b == fbUp ? -1 : 1);
      // The first operand cannot go up nor the last one down, and the selection moves along with
      // the swapped operand.
      if (at < 0 || to < 0 || to >= int(chosen_.size())) break;
      std::swap(chosen_[at], chosen_[to]);
      RebuildOperands(to);
      break;
    }
    case fbCount: break;
  }
}

// Both checks come before the first write to record_, so a refused OK leaves it unchanged and the
// dialog open. The pad-to number is passed as the unpadded length too, so it counts even when
// padding is off: with maximum 25, prefix 3 and suffix 2, 20 passes and 21 is refused.
bool TFormulaForm::Store() {
  if (!format_->LengthRuleHolds(format_->PadToValue())) return Refuse(this, "CounterFormInside", "message2", format_->MaxLength()), false;
  QStringList names;
  for (const TOperand& o : chosen_) names << o.name;
  // The cut comes before ValidateFormula(), so the text that is checked is the text that is
  // stored.
  const QString expression = names.join(QLatin1Char('+')).left(kExpressionChars);
  if (!ValidateFormula(tables_, expression, record_.Name)) return Refuse(this, "FormulaFormInside", "message1", nullptr), false;
  record_.Expression = expression;
  record_.Format = format_->Stored();
  return true;
}

}  // namespace stikora
