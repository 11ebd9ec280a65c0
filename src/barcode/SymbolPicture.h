#pragma once

#include <QImage>
#include <QString>
#include <optional>

#include "barcode/BarCodeType.h"
#include "barcode/LinearEncoder.h"

namespace stikora {

// One symbol asked for on its own: the barcode object's settings that matter for it. Settings
// left empty take what the barcode property dialog presets for the symbology (its check
// character, the bars of POSTNET and Dispatch), else the object's initial values.
struct TSymbolRequest {
  TBarCodeType Type = bcCode128;
  QString Data;
  // Linear: narrow and wide element widths and the bar height, in dots. Two-dimensional: the
  // narrow width is the module size (QR) or module width (PDF417), the height PDF417's row height.
  std::optional<int> Narrow;
  std::optional<int> Wide;
  std::optional<int> Height;
  int Dpi = 203;
  int Angle = 0;  // degrees
  bool ShowText = false;
  // The check character of Interleaved 2 of 5, Dispatch, Code 39 and Code 93 (Parity).
  std::optional<bool> Check;
};

struct TSymbolPicture {
  // The symbol as the barcode object renders it for printing: one bit per pixel, in dots.
  QImage Picture;
  // Ok unless the data was refused; Reason says why for the user.
  TDataCheck Check = TDataCheck::Ok;
  QString Reason;
  bool ok() const { return !Picture.isNull() && Reason.isEmpty(); }
};

TSymbolPicture RenderSymbol(const TSymbolRequest& request);

// What the barcode property dialog tells about refused data: its general message, then the
// hint for the result code.
QString DataCheckMessage(TDataCheck check);

}  // namespace stikora
