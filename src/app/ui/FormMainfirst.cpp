/*
 * Asks at start-up how to begin and leaves acting on the answer to the caller. The constructor
 * fills the list and presets a choice; after the dialog closes, the caller reads the results
 * through the getters. The radio buttons' ids in the group are the TChoice values, and the rows of
 * the list match recent_, so both answers come straight from the widgets.
 */
#include "app/ui/FormMainfirst.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/ui/DialogParts.h"
#include "base/ui/Translate.h"

namespace stikora {

TMainfirst::TMainfirst(const QStringList& recent, TChoice preferred, QWidget* parent)
    : QDialog(parent), recent_(recent), choices_(new QButtonGroup(this)) {
  setObjectName(QStringLiteral("Mainfirst"));
  setWindowTitle(QStringLiteral("开始"));
  auto* layout = new QVBoxLayout(this);
  auto* openRecent = Named(new QRadioButton(QStringLiteral("打开最近使用的标签"), this), "RadioButtonRecent");
  list_ = Named(new QListWidget(this), "ListBoxRecent");
  KeepUntranslated(list_);
  for (const QString& path : recent) {
    auto* item = new QListWidgetItem(QFileInfo(path).fileName(), list_);
    item->setToolTip(path);
  }
  auto* openOther = Named(new QRadioButton(QStringLiteral("打开其他标签"), this), "RadioButtonOpen");
  auto* createEmpty = Named(new QRadioButton(QStringLiteral("新建空白标签"), this), "RadioButtonNew");
  choices_->addButton(openRecent, chRecent);
  choices_->addButton(openOther, chOpen);
  choices_->addButton(createEmpty, chNew);
  doNotShow_ = Named(new QCheckBox(QStringLiteral("不再显示此对话框"), this), "CheckBoxNoShow");
  layout->addWidget(openRecent);
  layout->addWidget(list_);
  layout->addWidget(openOther);
  layout->addWidget(createEmpty);
  layout->addWidget(doNotShow_);
  layout->addWidget(AddDialogButtons(this, QStringLiteral("Firstmain.htm")));

  openRecent->setEnabled(!recent.isEmpty());
  if (!recent.isEmpty()) list_->setCurrentRow(0);
  // The recent button is disabled when there are no labels, so it must not be the preset choice.
  if (preferred == chRecent && recent.isEmpty()) preferred = chNew;
  choices_->button(preferred)->setChecked(true);
  // Set by hand because the preset button was checked before the handler below was connected.
  list_->setEnabled(preferred == chRecent);
  connect(choices_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (id == chRecent) list_->setEnabled(on);
  });
  // A double click on a recent label opens it at once.
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  TranslateWhenActivated(this);
}

TMainfirst::TChoice TMainfirst::Choice() const { return static_cast<TChoice>(choices_->checkedId()); }

QString TMainfirst::RecentPath() const {
  if (Choice() != chRecent) return QString();
  // With no current row the index is -1, and value() then returns an empty string.
  return recent_.value(list_->currentRow());
}

bool TMainfirst::DoNotShowAgain() const { return doNotShow_->isChecked(); }

}  // namespace stikora
