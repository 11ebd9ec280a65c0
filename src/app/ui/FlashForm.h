#pragma once

#include <QDialog>

namespace stikora {

// The splash window: borderless, 401 × 299, centred; a click or 2000 ms closes it.
class TFlashForm : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kShowMs = 2000;

  explicit TFlashForm(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace stikora
