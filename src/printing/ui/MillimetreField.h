#pragma once

class QLineEdit;
class QWidget;

namespace stikora {

// The printer settings dialog's entry field for a length in millimetres with one decimal,
// held to min..max when the user leaves it.
QLineEdit* MakeMillimetreField(QWidget* parent, double min, double max);
double MillimetreValue(const QLineEdit* field);
void SetMillimetreValue(QLineEdit* field, double mm);

}  // namespace stikora
