#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace stikora {

// The port conversion dialog: the ports of this machine, the driver printer's current one
// checked; "端口转换" moves the driver printer to the port selected.
class TFormDriver : public QDialog {
 public:
  // `ports` lists the port names; by default the spooler's device URIs.
  explicit TFormDriver(QWidget* parent = nullptr, std::function<QStringList()> ports = {});

  QListWidget* PortList() const { return list_; }
  QPushButton* ConvertButton() const { return convert_; }
  QPushButton* ExitButton() const { return exit_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillPorts();
  void ItemClicked(QListWidgetItem* item);
  void Convert();

  std::function<QStringList()> ports_;
  QListWidget* list_;
  QPushButton* convert_;
  QPushButton* exit_;
};

}  // namespace stikora
