/*
 * Builds the number fields of the variable dialogs, reads and checks their text, words the name
 * box and reports a refused OK. The fields take free text, so a caller tests it with
 * IsWholeNumber() or lets WholeValue() turn whatever fails that test into 0.
 */
#include "data/ui/VariableDialogParts.h"

#include <QLineEdit>

#include "base/Messages.h"
#include "base/ui/DialogParts.h"
#include "base/ui/MessageBoxes.h"
#include "base/ui/OASpinConfEdit.h"
#include "base/ui/Translate.h"
#include "data/VariableKind.h"
#include "data/VariableTables.h"

namespace stikora {

// An empty text, a lone "-", a leading "+", spaces and digits outside 0 to 9 are refused. The size
// of the number is not checked.
bool IsWholeNumber(const QString& text) {
  const QStringView digits = text.startsWith(QLatin1Char('-')) ? QStringView(text).mid(1) : QStringView(text);
  if (digits.isEmpty()) return false;
  for (QChar c : digits)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

void Refuse(QWidget* dialog, const char* section, const char* key, QWidget* field) {
  ShowInformation(dialog, Msg(QLatin1String(section), QLatin1String(key)));
  if (!field) return;
  field->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
}

QString NameBoxText(int kind, const QString& name) {
  static const char* const prefixes[] = {"Date", "Time", "Counter", "Formula"};
  QString rest = name;
  // The table is indexed by kind - vkDate, so the kinds from vkDate to vkFormula must stay
  // consecutive and in this order.
  if (kind >= vkDate && kind <= vkFormula && rest.startsWith(QLatin1String(prefixes[kind - vkDate]))) {
    rest.remove(0, qstrlen(prefixes[kind - vkDate]));
  }
  return VariableKindWord(kind) + rest;
}

TOASpinConfEdit* NumberSpin(QWidget* parent, const char* name, int low, int high, int chars) {
  auto* spin = Named(new TOASpinConfEdit(parent), name);
  spin->SetCharSet(csChar);  // the dialogs' own rules judge the text
  spin->SetDigits(0);
  spin->SetMinValue(low);
  spin->SetMaxValue(high);
  spin->SetIncrement(1);
  spin->SetMaxChars(chars);
  KeepUntranslated(spin);
  return spin;
}

// A number too large for int also gives 0, as toInt() returns 0 on overflow.
int WholeValue(const QString& text) { return IsWholeNumber(text) ? text.toInt() : 0; }

}  // namespace stikora
