#include "base/ui/OASpinConfEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QToolButton>
#include <algorithm>

#include "base/ui/NumberText.h"

namespace stikora {

TOASpinConfEdit::TOASpinConfEdit(QWidget* parent)
    : TOAConfEdit(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  up_->setObjectName(QStringLiteral("qt_spin_up"));
  down_->setObjectName(QStringLiteral("qt_spin_down"));
  for (auto [button, arrow, direction] : {std::tuple{up_, Qt::UpArrow, +1}, std::tuple{down_, Qt::DownArrow, -1}}) {
    button->setArrowType(arrow);
    button->setAutoRaise(false);
    button->setAutoRepeat(true);
    button->setCursor(Qt::ArrowCursor);
    // The field is the focus control: a click on the buttons puts the focus there.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [this, d = direction] {
      if (!hasFocus()) setFocus(Qt::MouseFocusReason);
      Step(d);
    });
  }
  // Text never runs under the buttons.
  setTextMargins(0, 0, kButtonWidth + 2, 0);
  // Never lower than the text with its borders and a little air.
  const int textHeight = fontMetrics().height();
  const int systemHeight = QFontMetrics(QApplication::font()).height();
  setMinimumHeight(std::max(textHeight + 4 + std::min(textHeight, systemHeight) / 4 + 2, kButtonHeight));
  PlaceButtons();
}

void TOASpinConfEdit::SetEditorEnabled(bool v) { editorEnabled_ = v; }

double TOASpinConfEdit::Value() const {
  double v = 0;
  return ParseNumber(text(), &v, DecimalSeparator()) ? v : minValue_;
}

void TOASpinConfEdit::SetValue(double value) {
  if (HasSpinRange()) value = std::clamp(value, minValue_, maxValue_);
  setText(ShortestText(value, DecimalSeparator()));
}

void TOASpinConfEdit::Step(int direction) {
  if (isReadOnly()) {
    QApplication::beep();
    return;
  }
  SetValue(Value() + direction * increment_);
}

void TOASpinConfEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    Step(event->key() == Qt::Key_Up ? +1 : -1);
    event->accept();
    return;
  }
  if (!editorEnabled_ && (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut))) {
    event->accept();
    return;
  }
  TOAConfEdit::keyPressEvent(event);
}

void TOASpinConfEdit::AfterLeave() {
  // An accepted value outside the spin range is written held to it.
  const double v = Value();
  if (HasSpinRange() && (v < minValue_ || v > maxValue_)) SetValue(v);
}

void TOASpinConfEdit::mousePressEvent(QMouseEvent* event) {
  // The middle button pastes the selection on X11.
  if (!editorEnabled_ && event->button() == Qt::MiddleButton) {
    event->accept();
    return;
  }
  TOAConfEdit::mousePressEvent(event);
}

void TOASpinConfEdit::contextMenuEvent(QContextMenuEvent* event) {
  if (!editorEnabled_) {
    event->accept();  // its menu offers cut and paste
    return;
  }
  TOAConfEdit::contextMenuEvent(event);
}

void TOASpinConfEdit::resizeEvent(QResizeEvent* event) {
  TOAConfEdit::resizeEvent(event);
  PlaceButtons();
}

void TOASpinConfEdit::PlaceButtons() {
  const int x = width() - kButtonWidth - 1;
  const int h = std::min(kButtonHeight, height() - 2);
  const int top = (height() - h) / 2;
  up_->setGeometry(x, top, kButtonWidth, h / 2);
  down_->setGeometry(x, top + h / 2, kButtonWidth, h - h / 2);
}

}  // namespace stikora
