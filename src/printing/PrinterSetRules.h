#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace stikora {

// The rules of the printer settings dialog that do not depend on widgets: which speeds a
// model offers and how a speed text becomes a speed code, how the model box maps to model
// codes, which controls a model fixes, and how the parallel port address is written.

// Speed code of a speed box text ("51mm/s" → 2); 0 for a text the speed table does not hold
// (the in-between speeds 38, 63, 89, ... mm/s).
int SpeedCodeOfText(const QString& text);
// The speed box text of a speed code; empty for a code without a text.
QString SpeedTextOfCode(int code);
// The speed texts offered for the model named in the model box. An unknown name gets the
// box's designed list.
QStringList SpeedChoices(const QString& modelName, int dpiIndex);

// The model box: its entries and the mapping between box indexes and model codes.
QStringList ModelBoxNames();
int ModelCodeOfBoxIndex(int index);
// The box index that shows a model code; -1 when no entry of the box is that model.
int ModelBoxIndexOfCode(int code);
// Only these codes keep their own setting when the dialog opens; for any other model the
// dialog starts from the default setting.
bool DialogKeepsModel(int code);

// The controls a model fixes: a fixed control shows the value given and is disabled.
struct TModelControls {
  std::optional<int> DpiIndex;    // resolution fixed to this index
  std::optional<int> PrintType;   // print type fixed to this value
  std::optional<int> LcdRefresh;  // LCD box set to this value (it stays disabled)
  bool LcdEnabled = true;
};
TModelControls ModelControls(int code);
// Whether the USB device library (port kinds 21..28) may be chosen for the model code, and
// for the model named in the model box.
bool UsbDeviceLibraryAllowed(int code);
bool UsbDeviceLibraryOffered(const QString& modelName);

// The parallel port address as the address box shows it ("0x378").
QString LptAddressText(std::int32_t address);
// The address box text, trimmed, as decimal or as hexadecimal after "0x"; nothing when it is
// neither or is no I/O port address (1..0xFFFF).
std::optional<std::int32_t> ParseLptAddress(const QString& text);

}  // namespace stikora
