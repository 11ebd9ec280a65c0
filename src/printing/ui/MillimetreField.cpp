/*
 * Makes a line edit for millimetres that carries its own limits as the properties mmMin and mmMax.
 * Reading and writing both clamp to them, so min must not exceed max.
 */
#include "printing/ui/MillimetreField.h"

#include <QDoubleValidator>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>

namespace stikora {
namespace {

constexpr int kDecimals = 1;

double Range(const QLineEdit* field, const char* name) { return field->property(name).toDouble(); }

}  // namespace

QLineEdit* MakeMillimetreField(QWidget* parent, double min, double max) {
  auto* field = new QLineEdit(parent);
  auto* validator = new QDoubleValidator(min, max, kDecimals, field);
  validator->setNotation(QDoubleValidator::StandardNotation);
  validator->setLocale(QLocale::c());
  field->setValidator(validator);
  field->setProperty("mmMin", min);
  field->setProperty("mmMax", max);
  // Reading and writing back normalises the text: with limits 0 to 100, "12" becomes "12.0".
  QObject::connect(field, &QLineEdit::editingFinished, field, [field] { SetMillimetreValue(field, MillimetreValue(field)); });
  return field;
}

double MillimetreValue(const QLineEdit* field) {
  bool ok = false;
  // Empty or unreadable text counts as 0 and is then clamped, so a minimum of 5 yields 5.
  const double v = QLocale::c().toDouble(field->text().trimmed(), &ok);
  return std::clamp(ok ? v : 0.0, Range(field, "mmMin"), Range(field, "mmMax"));
}

void SetMillimetreValue(QLineEdit* field, double mm) {
  field->setText(QLocale::c().toString(std::clamp(mm, Range(field, "mmMin"), Range(field, "mmMax")), 'f', kDecimals));
}

}  // namespace stikora
