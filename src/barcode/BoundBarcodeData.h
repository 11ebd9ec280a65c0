#pragma once

#include <QString>

#include "barcode/BarCodeType.h"

namespace stikora {

// A barcode's data for a variable value: two-dimensional symbols take the value as it is
// (placeholder when it is empty or blank); linear symbologies replace a blank value by the
// placeholder, characters above 127 by "0", characters the symbology cannot encode by "0",
// and cut or pad fixed-length symbologies with "0". The two GS1-128 forms are left to the
// barcode object (returns the value unchanged).
QString BoundBarcodeData(TBarCodeType type, const QString& value, const QString& placeholder);

}  // namespace stikora
