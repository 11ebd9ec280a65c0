#include "printing/ui/FormDriver.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ui/Translate.h"
#include "printing/PortConversion.h"
#include "printing/ports/CupsQueues.h"

namespace stikora {
namespace {

// Local device discovery by the spooler's backends; it waits this long at most.
constexpr int kDeviceTimeoutSeconds = 5;

}  // namespace

TFormDriver::TFormDriver(QWidget* parent, std::function<QStringList()> ports)
    : QDialog(parent),
      ports_(ports ? std::move(ports) : [] { return CupsDeviceUris(kDeviceTimeoutSeconds); }),
      list_(new QListWidget(this)),
      convert_(new QPushButton(QStringLiteral("端口转换"), this)),
      exit_(new QPushButton(QStringLiteral("退出"), this)) {
  // Built with the designed texts; the interface language replaces them when shown.
  setObjectName(QStringLiteral("FormDriver"));
  setWindowTitle(QStringLiteral("驱动端口"));
  convert_->setObjectName(QStringLiteral("ButtonConvert"));
  exit_->setObjectName(QStringLiteral("ButtonExit"));
  connect(list_, &QListWidget::itemClicked, this, &TFormDriver::ItemClicked);
  connect(convert_, &QPushButton::clicked, this, &TFormDriver::Convert);
  connect(exit_, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(convert_);
  buttons->addWidget(exit_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  resize(420, 320);
  TranslateWhenActivated(this);
}

void TFormDriver::showEvent(QShowEvent* event) {
  FillPorts();
  QDialog::showEvent(event);
}

void TFormDriver::FillPorts() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QStringList ports = ports_();
  const QString current = QueuePort(QLatin1String(kDriverPrinter));
  QApplication::restoreOverrideCursor();
  list_->clear();
  for (const QString& port : ports) {
    auto* item = new QListWidgetItem(port, list_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    if (!current.isEmpty() && port == current) {
      item->setCheckState(Qt::Checked);
      list_->setCurrentItem(item);
    }
  }
}

void TFormDriver::ItemClicked(QListWidgetItem* clicked) {
  for (int i = 0; i < list_->count(); ++i) {
    QListWidgetItem* item = list_->item(i);
    item->setCheckState(item == clicked ? Qt::Checked : Qt::Unchecked);
  }
  list_->setCurrentItem(clicked);
}

void TFormDriver::Convert() {
  if (QListWidgetItem* item = list_->currentItem()) ChangeQueuePort(QLatin1String(kDriverPrinter), item->text());
  accept();
}

}  // namespace stikora
