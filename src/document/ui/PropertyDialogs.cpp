/*
 * Connects each kind of object with its property dialog: the object's values go into a form, the
 * form runs modally, and the values are applied only when it was accepted. Lines, shapes and
 * images share the Run template, while texts and barcodes have functions of their own because
 * their forms also need the document. RunPropertyDialog finds the kind by trying casts in turn,
 * and the CompleteNew functions lead to the same text and barcode dialogs.
 */
#include "document/ui/PropertyDialogs.h"

#include "barcode/OABarCode.h"
#include "document/BarcodeProperties.h"
#include "document/LabelDocument.h"
#include "document/TextProperties.h"
#include "document/ui/BarcodePropForm.h"
#include "document/ui/TextPropForm.h"
#include "document/ui/VariableEditing.h"
#include "objects/OAEllipse.h"
#include "objects/OAHVLine.h"
#include "objects/OAImage.h"
#include "objects/OALine.h"
#include "objects/OARectangle.h"
#include "objects/OAText.h"
#include "objects/ShapeProperties.h"
#include "objects/ui/ImagePropForm.h"
#include "objects/ui/ShapePropForm.h"

namespace stikora {
namespace {

// One use of a dialog: filled with the object's values, shown modally, and on OK the values
// go back to the object.
template <typename Form, typename Object, typename ValuesOf, typename Apply>
bool Run(QWidget* parent, Object& object, ValuesOf valuesOf, Apply apply) {
  // Form has to be named by the caller, the other types follow from the arguments. A cancelled
  // form returns before apply runs, so there is nothing to undo.
  Form form(parent);
  form.SetValues(valuesOf(object));
  if (form.exec() != QDialog::Accepted) return false;
  apply(object, form.Values());
  return true;
}

bool RunTextDialog(QWidget* parent, TLabelDocument& doc, TOAText& text) {
  TTextPropForm form(doc, TextValuesOf(text, doc), parent);
  // The callback holds form and doc by reference. As form is a local, it must not be called once
  // this function has returned.
  form.SetVariableEditor([&](int kind, int index) { return EditVariableOfKind(&form, doc, kind, index); });
  if (form.exec() != QDialog::Accepted) return false;
  ApplyTextValues(doc, text, form.Values());
  return true;
}

bool RunBarcodeDialog(QWidget* parent, TLabelDocument& doc, TOABarCode& barcode) {
  TBarcodePropForm form(doc, BarcodeValuesOf(barcode), doc.PrinterSetting().Dpi(), parent);
  if (form.exec() != QDialog::Accepted) return false;
  ApplyBarcodeValues(doc, barcode, form.Values());
  return true;
}

}  // namespace

bool CompleteNewBarcode(QWidget* parent, TLabelDocument& doc, TOAControl& object) {
  auto* barcode = dynamic_cast<TOABarCode*>(&object);
  // An object of another class gives true and is kept, whereas RunPropertyDialog answers false for
  // a kind it does not know.
  return !barcode || RunBarcodeDialog(parent, doc, *barcode);
}

bool CompleteNewText(QWidget* parent, TLabelDocument& doc, TOAControl& object) {
  auto* text = dynamic_cast<TOAText*>(&object);
  return !text || RunTextDialog(parent, doc, *text);
}

bool RunPropertyDialog(QWidget* parent, TLabelDocument& doc, TOAControl& object) {
  // Read once and captured by value in the lambdas below; the text and barcode branches pass the
  // document instead.
  const double zoom = doc.ZoomFactor();
  if (auto* text = dynamic_cast<TOAText*>(&object)) return RunTextDialog(parent, doc, *text);
  if (auto* barcode = dynamic_cast<TOABarCode*>(&object)) return RunBarcodeDialog(parent, doc, *barcode);
  // The first cast that fits wins, so a class derived from another one in this chain must be tried
  // before its base.
  if (auto* line = dynamic_cast<TOAHVLine*>(&object))
    return Run<THVLinePropForm>(parent, *line, HVLineValuesOf,
                                [zoom](TOAHVLine& o, const THVLineValues& v) { ApplyHVLineValues(o, v, zoom); });
  if (auto* line = dynamic_cast<TOALine*>(&object))
    return Run<TLinePropForm>(parent, *line, LineValuesOf,
                              [zoom](TOALine& o, const TLineValues& v) { ApplyLineValues(o, v, zoom); });
  if (auto* rect = dynamic_cast<TOARectangle*>(&object))
    return Run<TRectanglePropForm>(parent, *rect, RectangleValuesOf, [zoom](TOARectangle& o, const TRectangleValues& v) {
      ApplyRectangleValues(o, v, zoom);
    });
  if (auto* ellipse = dynamic_cast<TOAEllipse*>(&object))
    return Run<TEllipsePropForm>(parent, *ellipse, EllipseValuesOf,
                                 [zoom](TOAEllipse& o, const TEllipseValues& v) { ApplyEllipseValues(o, v, zoom); });
  if (auto* image = dynamic_cast<TOAImage*>(&object))
    return Run<TImagePropForm>(parent, *image, ImageValuesOf,
                               [zoom](TOAImage& o, const TImageValues& v) { ApplyImageValues(o, v, zoom); });
  return false;
}

}  // namespace stikora
