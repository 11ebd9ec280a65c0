/*
 * Filters the keys typed into a numeric field and checks the result when the user leaves it.
 * focusInEvent remembers the value and text, keyPressEvent sends typed characters through
 * FilterCharacter, and both Escape and a failed CheckOnLeave restore what was remembered. Exited
 * and AfterLeave follow only an accepted check. focused_ means "entered by the user" rather than
 * Qt's own focus, so it stays set while a menu or another window is up.
 */
#include "base/ui/OAConfEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>

#include "base/ui/MessageBoxes.h"
#include "base/ui/NumberText.h"
#include "base/ui/Translate.h"

namespace stikora {
namespace {

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Focus that moves because another window came up (a message box, a menu) is no leaving.
bool LeavesField(Qt::FocusReason reason) {
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

TOAConfEdit::TOAConfEdit(QWidget* parent) : QLineEdit(parent), separator_(LocaleDecimalSeparator()) {
  // Both looks start out equal, so entering the field changes nothing visible until a colour or
  // font is set.
  colorOnFocus_ = colorOnNoFocus_ = palette().color(QPalette::Base);
  fontOnFocus_ = fontOnNoFocus_ = font();
  // What it shows is a value, never a designed text.
  KeepUntranslated(this);
}

void TOAConfEdit::SetDigits(int digits) {
  digits_ = std::clamp(digits, 0, kMaxDigits);
  // The value is read back from the text, so decimals beyond the new count are lost: "1.26" with
  // one digit becomes "1.3".
  if (charSet_ == csFloat) SetValue(Value());
}

double TOAConfEdit::Value() const {
  if (charSet_ != csFloat) return 0;
  const QString t = text();
  double v = 0;
  // The clamp below also applies to the 0 of an unfinished text: with Min 5 and Max 10 an empty
  // field gives 5.
  if (!t.isEmpty() && t != QLatin1String("-") && t != QString(separator_) && !ParseNumber(t, &v, separator_)) v = min_;
  return std::clamp(v, min_, max_);
}

void TOAConfEdit::SetValue(double value) {
  if (value > max_) {
    Report(errorMessage_);
    value = max_;
  } else if (value < min_) {
    Report(errorMessage_);
    value = min_;
  }
  WriteFixed(value);
}

void TOAConfEdit::WriteFixed(double value) { setText(FixedText(value, digits_, separator_)); }

void TOAConfEdit::SetMin(double min) {
  if (min > max_) {
    Report(QStringLiteral("Min-Value has to be less than or equal to Max-Value !"));
    // Keeps min_ <= max_, which std::clamp in Value() requires.
    min = max_;
  }
  min_ = min;
  // Only a number field holds its value in its text; other kinds keep what they show.
  if (charSet_ == csFloat) SetValue(Value());
}

void TOAConfEdit::SetMax(double max) {
  if (max < min_) {
    Report(QStringLiteral("Max-Value has to be greater than or equal to Min-Value !"));
    max = min_;
  }
  max_ = max;
  // Value() already holds the number to the new range, so SetValue has nothing to report: lowering
  // Max from 100 to 50 turns 80 into 50 silently.
  if (charSet_ == csFloat) SetValue(Value());
}

void TOAConfEdit::SetColorOnFocus(QColor c) {
  colorOnFocus_ = c;
  if (focused_) ApplyLook(true);
}

void TOAConfEdit::SetColorOnNoFocus(QColor c) {
  colorOnNoFocus_ = c;
  if (!focused_) ApplyLook(false);
}

void TOAConfEdit::SetFontOnFocus(const QFont& f) {
  fontOnFocus_ = f;
  if (focused_) ApplyLook(true);
}

void TOAConfEdit::SetFontOnNoFocus(const QFont& f) {
  fontOnNoFocus_ = f;
  if (!focused_) ApplyLook(false);
}

void TOAConfEdit::ApplyLook(bool focused) {
  QPalette p = palette();
  const QColor wanted = focused ? colorOnFocus_ : colorOnNoFocus_;
  if (p.color(QPalette::Base) != wanted) {
    p.setColor(QPalette::Base, wanted);
    setPalette(p);
  }
  const QFont& f = focused ? fontOnFocus_ : fontOnNoFocus_;
  if (font() != f) setFont(f);
}

void TOAConfEdit::SetAlignment(TEditAlignment a) {
  alignment_ = a;
  const Qt::Alignment h = a == taRightJustify ? Qt::AlignRight : a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
  setAlignment(h | Qt::AlignVCenter);
}

void TOAConfEdit::SetExitOnReturn(bool v) {
  exitOnReturn_ = v;
  // At most one of the two flags is set; with both off, Return only beeps.
  if (v) multiLine_ = false;
}

void TOAConfEdit::SetMultiLine(bool v) {
  multiLine_ = v;
  if (v) exitOnReturn_ = false;
}

void TOAConfEdit::Report(const QString& text) {
  if (text == NoMessage()) return;
  ShowMessageBox(this, QMessageBox::Information, QApplication::applicationDisplayName(), text);
}

void TOAConfEdit::focusInEvent(QFocusEvent* event) {
  // Coming back from another window is not entering the field again.
  if (!focused_) {
    focused_ = true;
    // Value() is not virtual, so a derived field with its own Value() still has the number held to
    // Min..Max remembered here.
    enteredValue_ = TOAConfEdit::Value();
    enteredText_ = text();
    ApplyLook(true);
  }
  QLineEdit::focusInEvent(event);
}

void TOAConfEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (!focused_ || !LeavesField(event->reason())) return;
  // Cleared before the check, because a rejection calls setFocus: focusInEvent must then count as
  // a new entry, apply the focus look and remember the restored value.
  focused_ = false;
  ApplyLook(false);
  if (!CheckOnLeave()) return;
  emit Exited();
  AfterLeave();
}

bool TOAConfEdit::CheckOnLeave() {
  if (charSet_ == csChar) return true;
  const QString t = text();
  double v = 0;
  const bool number = t.isEmpty() || ParseNumber(t, &v, separator_);
  // Empty text counts as 0 and is refused when Min is above 0. A csNum text is checked against the
  // range too but stays as typed, so "007" keeps its zeros.
  if (number && v >= min_ && v <= max_) {
    if (charSet_ == csFloat) WriteFixed(v);
    return true;
  }
  Report(errorMessage_);
  // A digits field gets back its text as it was: its value is not kept as a number.
  if (charSet_ == csFloat)
    WriteFixed(enteredValue_);
  else
    setText(enteredText_);
  selectAll();
  setFocus(Qt::OtherFocusReason);
  return false;
}

void TOAConfEdit::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (exitOnReturn_) {
      // Moving the focus brings on focusOutEvent, and with it the same check as leaving by Tab.
      focusNextChild();
      event->accept();
    } else if (!multiLine_) {
      QApplication::beep();
      event->accept();  // the window's own keys never see it
    } else {
      event->ignore();
    }
    return;
  }
  if (key == Qt::Key_Escape) {
    if (charSet_ == csFloat)
      WriteFixed(enteredValue_);
    else
      setText(enteredText_);
    selectAll();
    event->ignore();  // the window may still close on it
    return;
  }
  // Shortcuts (select all, copy, ...) are the line edit's; only typed characters are filtered.
  const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const QString typed = event->text();
  // Keys without text, such as the arrows, skip the filter and go to the line edit.
  if (!shortcut && typed.size() == 1 && !FilterCharacter(typed.front())) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

bool TOAConfEdit::FilterCharacter(QChar c) {
  // Control characters such as Backspace are editing keys and pass.
  if (c.unicode() <= 31) return true;
  // The text as it would be with the selection replaced by the key.
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  QString t = text();
  t.replace(start, static_cast<int>(selectedText().size()), c);
  // A selection makes room: with a limit of 3, "123" with "2" selected still takes a key.
  if (maxChars_ > 0 && t.size() > maxChars_) return false;
  if (charSet_ == csChar) return true;
  if (charSet_ == csNum) return IsDigit(c);
  const QChar minus = QLatin1Char('-');
  if (!IsDigit(c) && c != separator_ && c != minus) return false;
  if (c == separator_ && (digits_ == 0 || t.count(separator_) > 1)) return false;
  // Without a negative lower limit no negative number could be accepted on leaving.
  if (c == minus && (t.count(minus) > 1 || min_ >= 0)) return false;
  if (t.indexOf(minus) > 0) return false;
  const qsizetype point = t.indexOf(separator_);
  // With one decimal allowed, "1.25" would have 4 - 1 - 1 = 2 and the key is refused.
  if (point >= 0 && t.size() - point - 1 > digits_) return false;
  // The text becomes "-0" with the 0 selected, so typing 5 next gives "-5". False keeps the key
  // itself from being inserted as well.
  if (t == QString(minus)) {
    setText(QStringLiteral("-0"));
    setSelection(1, 1);
    return false;
  }
  // Likewise "0.0" with the last 0 selected: typing 5 next gives "0.5".
  if (t == QString(separator_)) {
    setText(QLatin1Char('0') + QString(separator_) + QLatin1Char('0'));
    setSelection(2, 1);
    return false;
  }
  return true;
}

}  // namespace stikora
