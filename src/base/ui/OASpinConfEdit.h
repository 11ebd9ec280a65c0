#pragma once

#include "base/ui/OAConfEdit.h"

class QToolButton;

namespace stikora {

// A numeric entry field with an up/down button inside its right edge. The buttons and the
// Up/Down keys step the value by Increment within the spin range MinValue..MaxValue, which may
// be narrower or wider than the typed range Min..Max checked when the field is left.
class TOASpinConfEdit : public TOAConfEdit {
  Q_OBJECT

 public:
  static constexpr int kButtonWidth = 15;
  static constexpr int kButtonHeight = 17;

  explicit TOASpinConfEdit(QWidget* parent = nullptr);

  double Increment() const { return increment_; }
  void SetIncrement(double v) { increment_ = v; }
  double MinValue() const { return minValue_; }
  double MaxValue() const { return maxValue_; }
  // Equal limits mean no spin range.
  void SetMinValue(double v) { minValue_ = v; }
  void SetMaxValue(double v) { maxValue_ = v; }
  // When false, cutting and pasting into the field are ignored; typing stays possible.
  bool EditorEnabled() const { return editorEnabled_; }
  void SetEditorEnabled(bool v);

  // The text as a number, MinValue when it is none; not held to any range.
  double Value() const;
  // Held to the spin range (when there is one), written in its shortest decimal form.
  void SetValue(double value);

  // One step up or down, as the buttons and the arrow keys do; a beep when read-only.
  void StepUp() { Step(+1); }
  void StepDown() { Step(-1); }

  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void AfterLeave() override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void Step(int direction);
  bool HasSpinRange() const { return minValue_ != maxValue_; }
  void PlaceButtons();

  double increment_ = 1;
  double minValue_ = 0;
  double maxValue_ = 0;
  bool editorEnabled_ = true;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace stikora
