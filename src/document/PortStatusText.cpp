/*
 * Builds the port panel's text from a label and a name picked by port kind.
 */
#include "document/PortStatusText.h"

#include "base/Messages.h"

namespace stikora {
namespace {

// The limits are tested upwards, so each test relies on the ones before it: 5 gives COM1, 12 gives
// COM8, and 98 matches none and gives an empty name.
QString PortName(int kind) {
  if (kind <= 4) return Msg(QStringLiteral("ChildFormInside"), QStringLiteral("Panels2Text1"), QStringLiteral("LPT"));
  if (kind <= 12) return QStringLiteral("COM") + QString::number(kind - 4);
  if (kind <= 28) return Msg(QStringLiteral("ChildFormInside"), QStringLiteral("Panels2Text2"), QStringLiteral("USB"));
  if (kind == 99) return Msg(QStringLiteral("ChildFormInside"), QStringLiteral("Panels2Text3"), QStringLiteral("Driver"));
  return {};
}

}  // namespace

QString PortStatusText(int portKind) {
  return Msg(QStringLiteral("MainFormInside"), QStringLiteral("message4"), QStringLiteral("Port:")) + PortName(portKind);
}

}  // namespace stikora
