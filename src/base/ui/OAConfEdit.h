#pragma once

#include <QColor>
#include <QFont>
#include <QLineEdit>

namespace stikora {

// Which characters a numeric entry field takes.
enum TCharSet : int {
  csChar = 0,   // any text
  csFloat = 1,  // a decimal number with the locale's separator
  csNum = 2,    // digits only
};

// Text alignment inside an entry field.
enum TEditAlignment : int { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// The entry field of the program's dialogs for millimetres, sizes, counts and percentages. It
// refuses keys that cannot belong to a number of its kind, and when the user leaves it, it
// checks the number against its range: a bad value is replaced by the one the field had when
// it was entered, and the field keeps the focus. An accepted decimal number is rewritten with
// `Digits` decimals.
class TOAConfEdit : public QLineEdit {
  Q_OBJECT

 public:
  static constexpr double kDefaultMax = 99999999.9;
  static constexpr int kMaxDigits = 18;
  // The error message that means "say nothing".
  static QString NoMessage() { return QStringLiteral("No Text"); }

  explicit TOAConfEdit(QWidget* parent = nullptr);

  TCharSet CharSet() const { return charSet_; }
  void SetCharSet(TCharSet v) { charSet_ = v; }
  int Digits() const { return digits_; }
  // Above 18 becomes 18; the value is written again in the new format.
  void SetDigits(int digits);
  // csFloat: the text as a number; empty, "-" and a lone separator count as 0, text that is
  // no number gives Min; held to Min..Max. csChar and csNum: always 0.
  double Value() const;
  // Held to Min..Max (saying ErrorMessage when it had to be), written with Digits decimals.
  void SetValue(double value);
  double Min() const { return min_; }
  double Max() const { return max_; }
  // A lower limit above Max (an upper one below Min) is reported and replaced by Max (Min);
  // the value is then written again, which holds it to the new range.
  void SetMin(double min);
  void SetMax(double max);
  const QString& ErrorMessage() const { return errorMessage_; }
  void SetErrorMessage(const QString& text) { errorMessage_ = text; }

  QColor ColorOnFocus() const { return colorOnFocus_; }
  QColor ColorOnNoFocus() const { return colorOnNoFocus_; }
  // The focus colour and font apply at once only while the field has the focus; the others
  // while it has not.
  void SetColorOnFocus(QColor c);
  void SetColorOnNoFocus(QColor c);
  QFont FontOnFocus() const { return fontOnFocus_; }
  QFont FontOnNoFocus() const { return fontOnNoFocus_; }
  void SetFontOnFocus(const QFont& f);
  void SetFontOnNoFocus(const QFont& f);
  TEditAlignment Alignment() const { return alignment_; }
  void SetAlignment(TEditAlignment a);
  // Enter moves the focus to the next control; setting it clears MultiLine.
  bool ExitOnReturn() const { return exitOnReturn_; }
  void SetExitOnReturn(bool v);
  // Enter is left to the window instead of being swallowed; setting it clears ExitOnReturn.
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool v);

  // The most characters the user may type (0: no limit). Unlike a line edit's maximum length
  // it never cuts a value the program writes.
  int MaxChars() const { return maxChars_; }
  void SetMaxChars(int v) { maxChars_ = v; }

  // The locale's decimal separator, taken when the field was made.
  QChar DecimalSeparator() const { return separator_; }
  // The value remembered when the field was last entered.
  double EnteredValue() const { return enteredValue_; }

 signals:
  // The user left the field with an accepted value.
  void Exited();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

  // Checks the text when the field is left; false when it was rejected (the field then has
  // its entered value back and the focus).
  bool CheckOnLeave();
  // Runs after an accepted leave and its exit event.
  virtual void AfterLeave() {}
  // Shows a message unless it is the "say nothing" text.
  void Report(const QString& text);
  // Writes a number as the field shows it (fixed notation with Digits decimals).
  void WriteFixed(double value);

 private:
  void ApplyLook(bool focused);
  // Whether a typed character may go in; may rewrite the text itself (a lone "-" or separator).
  bool FilterCharacter(QChar c);

  TCharSet charSet_ = csFloat;
  int digits_ = 1;
  int maxChars_ = 0;
  double min_ = 0;
  double max_ = kDefaultMax;
  QString errorMessage_ = NoMessage();
  QColor colorOnFocus_;
  QColor colorOnNoFocus_;
  QFont fontOnFocus_;
  QFont fontOnNoFocus_;
  TEditAlignment alignment_ = taLeftJustify;
  bool exitOnReturn_ = false;
  bool multiLine_ = false;
  QChar separator_;
  double enteredValue_ = 0;
  QString enteredText_;
  bool focused_ = false;
};

}  // namespace stikora
