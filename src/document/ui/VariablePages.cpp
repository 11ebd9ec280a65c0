#include "document/ui/VariablePages.h"

#include <algorithm>

#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "base/Messages.h"
#include "base/ui/MessageBoxes.h"
#include "base/ui/Translate.h"
#include "data/VariableKind.h"
#include "document/LabelDocument.h"
#include "document/VariableCommands.h"
#include "document/ui/DataSourceEditing.h"
#include "document/ui/VariableEditing.h"

namespace stikora {
namespace {

const char* const kKindNames[] = {"Database", "Date", "Time", "Counter", "Formula"};

// The data-source tree's position of a kind (dates 1 to formulas 4).
int TreePosition(int kind) { return kind - 1; }

}  // namespace

TVariablePages::TVariablePages(TLabelDocument& document, QWidget* parent)
    : QStackedWidget(parent), document_(document), tables_(document.Variables()) {
  for (int kind = vkDatabaseField; kind <= vkFormula; ++kind) addWidget(BuildPage(kind));
  for (int kind = vkDatabaseField; kind <= vkFormula; ++kind) Rebuild(kind, 0);
}

QWidget* TVariablePages::BuildPage(int kind) {
  auto* page = new QWidget;
  const QString name = QLatin1String(kKindNames[kind - 1]);
  TPage& p = pages_[kind - 1];
  p.list = new QListWidget(page);
  p.list->setObjectName(QStringLiteral("ListBox") + name);
  KeepUntranslated(p.list);
  p.preview = new QLineEdit(page);
  p.preview->setObjectName(QStringLiteral("Edit") + name);
  p.preview->setReadOnly(true);
  KeepUntranslated(p.preview);
  auto button = [&](const QString& objectName, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), page);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    return b;
  };
  auto* grid = new QGridLayout(page);
  grid->addWidget(p.list, 0, 0, 4, 1);
  if (kind == vkDatabaseField) {
    p.modify = button(QStringLiteral("btnOutputFormat"), "修改输出格式");
    p.add = button(QStringLiteral("btnDataSource"), "创建/修改数据源");
    grid->addWidget(p.modify, 0, 1);
    grid->addWidget(p.add, 1, 1);
    connect(p.add, &QPushButton::clicked, this, [this] { DataSourceClicked(); });
  } else {
    p.add = button(QStringLiteral("btnAdd") + name, "增加");
    p.modify = button(QStringLiteral("btnModify") + name, "修改");
    p.remove = button(QStringLiteral("btnDelete") + name, "删除");
    grid->addWidget(p.add, 0, 1);
    grid->addWidget(p.modify, 1, 1);
    grid->addWidget(p.remove, 2, 1);
    connect(p.add, &QPushButton::clicked, this, [this, kind] { AddClicked(kind); });
    connect(p.remove, &QPushButton::clicked, this, [this, kind] { DeleteClicked(kind); });
  }
  grid->addWidget(p.preview, 4, 0, 1, 2);
  connect(p.modify, &QPushButton::clicked, this, [this, kind] { ModifyClicked(kind); });
  connect(p.list, &QListWidget::currentRowChanged, this, [this, kind] { Chose(kind); });
  connect(p.list, &QListWidget::itemDoubleClicked, this, [this, kind] { ModifyClicked(kind); });
  return page;
}

void TVariablePages::ShowKind(int kind, const QString& bound) {
  if (kind < vkDatabaseField || kind > vkFormula) return;
  setCurrentIndex(kind - 1);
  const int index = bound.isEmpty() ? 0 : tables_.FindVariable(kind, bound);
  Rebuild(kind, std::max(index - 1, 0));
}

QString TVariablePages::Chosen(int kind) const {
  if (kind < vkDatabaseField || kind > vkFormula) return {};
  return tables_.NameOf(kind, List(kind)->currentRow() + 1);
}

void TVariablePages::Rebuild(int kind, int row) {
  QListWidget* list = List(kind);
  {
    const QSignalBlocker quiet(list);
    list->clear();
    for (int i = 1; i <= tables_.Count(kind); ++i)
      list->addItem(kind == vkDatabaseField ? tables_.NameOf(kind, i) : DisplayName(kind, tables_.NameOf(kind, i)));
    if (list->count() > 0) list->setCurrentRow(std::clamp(row, 0, list->count() - 1));
  }
  if (kind != vkDatabaseField) AddButton(kind)->setEnabled(list->count() < kMaxListed);
  Chose(kind);
}

void TVariablePages::Chose(int kind) {
  const QString name = Chosen(kind);
  Preview(kind)->setText(name.isEmpty() ? QString() : tables_.GetVariableValue(name, kind));
}

void TVariablePages::AddClicked(int kind) {
  if (List(kind)->count() >= kMaxListed || !AddVariable(document_, TreePosition(kind))) return;
  tables_ = document_.Variables();
  const int index = tables_.Count(kind);
  Rebuild(kind, index - 1);
  // A new variable is defined at once; cancelling its definition takes it away again.
  if (!EditVariableOfKind(this, document_, kind, index)) DeleteVariable(document_, index, TreePosition(kind));
  tables_ = document_.Variables();
  Rebuild(kind, tables_.Count(kind) - 1);
}

void TVariablePages::ModifyClicked(int kind) {
  const int row = List(kind)->currentRow();
  if (row < 0) {
    ShowInformation(this, Msg(QStringLiteral("TextPropFormInside"), QStringLiteral("message1"),
                              QStringLiteral("Select a variable in the list first.")));
    return;
  }
  EditVariableOfKind(this, document_, kind, row + 1);
  tables_ = document_.Variables();
  Rebuild(kind, row);
}

void TVariablePages::DeleteClicked(int kind) {
  const int row = List(kind)->currentRow();
  if (row < 0) return;
  DeleteVariable(document_, row + 1, TreePosition(kind));  // refused with a message while in use
  tables_ = document_.Variables();
  Rebuild(kind, tables_.Count(kind) - 1);
}

void TVariablePages::DataSourceClicked() {
  EditDataSource(document_, List(vkDatabaseField)->count() > 0);
  tables_ = document_.Variables();
  Rebuild(vkDatabaseField, List(vkDatabaseField)->currentRow());
}

}  // namespace stikora
