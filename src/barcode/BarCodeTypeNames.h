#pragma once

#include <QString>
#include <optional>

#include "barcode/BarCodeType.h"

namespace stikora {

// The member name of a symbology ("bcCode128"); empty for a value outside the enumeration.
QString BarCodeTypeName(TBarCodeType type);
// A symbology named by its member name (any case) or by its ordinal ("8"); nothing when the
// text names none.
std::optional<TBarCodeType> BarCodeTypeFromText(const QString& text);

}  // namespace stikora
