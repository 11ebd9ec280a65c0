#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "data/VariableKind.h"
#include "objects/Units.h"

namespace stikora {

class TCommandLine;
class TLabelDocument;
class TOAControl;
class TPrintContext;

// One pass over a document's objects: where commands go, the printer's resolution and the
// label offset, and the conversions every object kind shares.
struct TEncodeJob {
  TPrintContext& Ctx;
  TLabelDocument& Doc;
  int Dpi;
  int DotsPerMm;
  int PortKind;
  int OffsetX = 0;
  int OffsetY = 0;

  TEncodeJob(TPrintContext& ctx, TLabelDocument& doc, int xOffset = 0, int yOffset = 0);

  // Pixels of the current zoom as pixels at 100 %.
  int At100(int px) const;
  // Millimetres as dots.
  int FromMm(double mm) const { return static_cast<int>(RoundHalfEven(Dpi * mm / 25.4)); }
  // Screen pixels at 100 % as dots.
  int FromPx(int px) const;
  // The paper height in dots.
  int PaperDots() const;
  // The smallest bottom clearance kept: what an object reaching below the paper leaves.
  static constexpr int kMinClearance = 2;
  // Offers a bottom clearance candidate: it replaces the kept value when it is smaller, when
  // it is negative, or when nothing is kept yet (0).
  void ProposeClearance(int candidate) const;
  // Sets the bottom clearance outright; a negative value keeps kMinClearance.
  void SetClearance(int value) const;

  bool Send(const QByteArray& text) const;
  // The object's command; a value it cannot carry stops the pass with the refusal noted.
  bool Send(const TCommandLine& line, const TOAControl& object) const;
  bool PlaceGraphic(int x, int y, const TOAControl& object) const;
  bool Download(const QImage& picture, const TOAControl& object, bool barcodeText = false) const;
  // Declares the next printer variable of a stored form ("V<n>,99,L,"<prompt>"") and sends it
  // with the object's command that prints it; command gets the data reference "V<n>".
  bool SendPrinterVariable(const TOAControl& object, const QString& prompt,
                           const std::function<QByteArray(const QByteArray&)>& command) const;
  // The value of the object's variable (its text when it has none).
  QString VariableValue(const TOAControl& object, const QString& fallback) const;
};

// A text or barcode whose content is typed in at the printer (a variable of a stored form).
template <typename TObject>
bool EnteredAtPrinter(const TObject& o) {
  return o.PrnVarFlag() == 1 || o.VarType() == vkPrinterPrompt;
}

class TOAText;
class TOALine;
class TOAHVLine;
class TOAFramedShape;
class TOACustomImage;
class TOAInvertArea;
class TOABarCode;

// Texts (TextEncoding.cpp).
bool DownloadTextGraphic(const TEncodeJob& job, TOAText& text);
bool EncodeText(const TEncodeJob& job, TOAText& text);
// Lines, boxes, shapes and images (ShapeEncoding.cpp).
bool DownloadSlopedLine(const TEncodeJob& job, const TOALine& line);
bool DownloadShape(const TEncodeJob& job, const TOAFramedShape& shape);
bool DownloadImage(const TEncodeJob& job, const TOACustomImage& image);
bool EncodeSlopedLine(const TEncodeJob& job, const TOALine& line);
bool EncodeHVLine(const TEncodeJob& job, const TOAHVLine& line);
bool EncodeShape(const TEncodeJob& job, const TOAFramedShape& shape);
bool EncodeImage(const TEncodeJob& job, const TOACustomImage& image);
bool EncodeInverseArea(const TEncodeJob& job, const TOAInvertArea& area);
// Barcodes (BarcodeEncoding.cpp).
bool DownloadBarcodeGraphic(const TEncodeJob& job, TOABarCode& barcode);
bool EncodeBarcode(const TEncodeJob& job, TOABarCode& barcode);

}  // namespace stikora
