/*
 * Builds a small settings dialog from two tables of radio button captions and a language list, and
 * translates its state to and from plain integers. The constructor turns each table into a button
 * group whose ids are the table positions. SetValues() puts the caller's numbers into the
 * controls, and the three getters read them back after the dialog closes. No radio button is
 * checked until SetValues() has run.
 */
#include "app/ui/FormXuanxiang.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/Language.h"
#include "base/ui/DialogParts.h"
#include "base/ui/Translate.h"

namespace stikora {
namespace {

struct TChoice {
  const char* name;
  const char* caption;
};
// A row's position is the number that SetValues() takes and StartOption() returns, so reordering
// the rows changes what existing values mean.
constexpr TChoice kStartChoices[] = {
    {"RadioButtonLast", "打开上次的标签"}, {"RadioButtonCustom", "自定义标签"}, {"RadioButtonEmpty", "空白标签"}};
constexpr TChoice kOverlapChoices[] = {{"RadioButtonTransparent", "透明"}, {"RadioButtonXor", "异或"}};

// A group box of radio buttons numbered from 0.
template <size_t N>
QButtonGroup* AddChoices(QDialog* dialog, QVBoxLayout* layout, const char* name, const char* caption,
                         const TChoice (&choices)[N]) {
  auto* box = Named(new QGroupBox(QString::fromUtf8(caption), dialog), name);
  auto* column = new QVBoxLayout(box);
  // The group carries the ids and belongs to the dialog; the buttons themselves belong to the box.
  auto* group = new QButtonGroup(dialog);
  for (size_t i = 0; i < N; ++i) {
    auto* button = Named(new QRadioButton(QString::fromUtf8(choices[i].caption), box), choices[i].name);
    group->addButton(button, static_cast<int>(i));
    column->addWidget(button);
  }
  layout->addWidget(box);
  return group;
}

}  // namespace

TFormxuanxiang::TFormxuanxiang(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Formxuanxiang"));
  setWindowTitle(QStringLiteral("选项"));
  auto* layout = new QVBoxLayout(this);
  start_ = AddChoices(this, layout, "GroupBoxStart", "启动选项", kStartChoices);
  auto* languageBox = Named(new QGroupBox(QStringLiteral("界面语言"), this), "GroupBoxLanguage");
  auto* languageRow = new QVBoxLayout(languageBox);
  language_ = Named(new QComboBox(languageBox), "ComboBoxLanguage");
  language_->addItems(LanguageChoices());
  languageRow->addWidget(language_);
  layout->addWidget(languageBox);
  overlap_ = AddChoices(this, layout, "GroupBoxOverlap", "重叠模式", kOverlapChoices);
  layout->addWidget(AddDialogButtons(this, QStringLiteral("gongju.htm")));
  TranslateWhenActivated(this);
}

void TFormxuanxiang::SetValues(int startOption, int languageIndex, int overlapMode) {
  // button() gives nullptr for a number without a row, for example 3 here, and the group then
  // stays as it was.
  if (QAbstractButton* b = start_->button(startOption)) b->setChecked(true);
  if (QAbstractButton* b = overlap_->button(overlapMode)) b->setChecked(true);
  for (int position = 0; position < kLanguageChoiceCount; ++position) {
    // Tried without a system id and with "0404", so that either index of traditional Chinese finds
    // its one list entry.
    if (LanguageIndexForChoice(position, QString()) == languageIndex ||
        LanguageIndexForChoice(position, QStringLiteral("0404")) == languageIndex)
      language_->setCurrentIndex(position);
  }
}

// checkedId() is -1 while nothing is checked; that reads as 0, the first choice.
int TFormxuanxiang::StartOption() const { return qMax(0, start_->checkedId()); }

int TFormxuanxiang::ChosenLanguageIndex() const {
  return LanguageIndexForChoice(language_->currentIndex(), SystemLanguageId());
}

// Only the first button gives 0; an unchecked group (-1) counts as 1.
int TFormxuanxiang::OverlapMode() const { return overlap_->checkedId() == 0 ? 0 : 1; }

}  // namespace stikora
