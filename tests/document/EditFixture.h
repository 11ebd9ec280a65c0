/*
 * Builds a label document in a known state and offers one-line helpers that put objects of several
 * kinds on it. SetUp puts the shared language index and program defaults into a fixed state before
 * the document is made, because both outlive a test. The helpers configure an object at the
 * document's zoom, then hand it over through Add, which gives back a plain pointer for the test to
 * use while the document owns the object. The fake shell records what the document reports, such
 * as command states and status texts.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "barcode/OABarCode.h"
#include "base/Language.h"
#include "document/LabelDocument.h"
#include "document/ProgramDefaults.h"
#include "DocumentFakes.h"
#include "objects/ImageLoad.h"
#include "objects/OAHVLine.h"
#include "objects/OAImage.h"
#include "objects/OALine.h"
#include "objects/OARectangle.h"
#include "objects/OAText.h"
#include "objects/PictureFile.h"
#include "support/SampleLogo.h"

namespace stikora::test {

// A document at 100 % on the default 80 × 60 mm label (302 × 227 pixels), with real objects
// placed by their workspace pixels, and the built-in interface texts.
struct EditFixture : ::testing::Test {
  // Read before SetUp changes it, so that TearDown can put back the language the previous test
  // left.
  int language = LanguageIndex();
  TFakeShell shell;
  TFakeView view;
  // Declared after the shell and view because it is given their addresses, so it must be destroyed
  // before them.
  std::unique_ptr<TLabelDocument> doc;

  void SetUp() override {
    SetLanguageIndex(99);
    ProgramDefaults() = TProgramDefaults();
    doc = std::make_unique<TLabelDocument>(&shell, &view, nullptr);
    doc->NewFromDefaults(QStringLiteral("Label1"));
    doc->SetFitMode(0);
    doc->SetZoom(100);
  }
  void TearDown() override {
    doc.reset();
    SetLanguageIndex(language);
  }

  template <class T>
  T* Add(std::unique_ptr<T> object) {
    // The cast is unchecked: it relies on AddObject returning the very object it was given.
    return static_cast<T*>(doc->AddObject(std::move(object)));
  }
  TOAText* Text(const QString& s, QPoint at) {
    auto t = std::make_unique<TOAText>(&doc->Objects());
    t->BeginUpdate();
    t->SetZoom(doc->ZoomFactor());
    t->SetText(s);
    t->SetFontSizePt(10);
    t->SetVirLeft(at.x());
    t->SetVirTop(at.y());
    t->EndUpdate();
    return Add(std::move(t));
  }
  TOAImage* Image(const QRect& box, int scale = 1) {
    auto i = std::make_unique<TOAImage>(&doc->Objects());
    i->SetZoom(doc->ZoomFactor());
    i->LoadPicture(PictureFromImage(SampleLogo(scale), "bmp"));
    KeepPictureBytes(*i);
    i->SetVirLeft(box.left());
    i->SetVirTop(box.top());
    i->SetVirWidth(box.width());
    i->SetVirHeight(box.height());
    return Add(std::move(i));
  }
  TOARectangle* Rect(const QRect& box, int fill = 0) {
    auto r = std::make_unique<TOARectangle>(&doc->Objects());
    r->SetZoom(doc->ZoomFactor());
    r->SetFill(fill);
    r->SetVirLeft(box.left());
    r->SetVirTop(box.top());
    r->SetVirWidth(box.width());
    r->SetVirHeight(box.height());
    return Add(std::move(r));
  }
  TOAHVLine* HVLine(QPoint a, QPoint b) {
    auto l = std::make_unique<TOAHVLine>(&doc->Objects());
    l->SetZoom(doc->ZoomFactor());
    // The style must agree with the points: equal x values make a vertical line, anything else
    // counts as horizontal. From (10, 20) to (110, 20) gives lsTop.
    l->SetStyle(a.x() == b.x() ? lsLeft : lsTop);
    l->SetPoints(a, b);
    return Add(std::move(l));
  }
  TOALine* Line(QPoint a, QPoint b) {
    auto l = std::make_unique<TOALine>(&doc->Objects());
    l->SetZoom(doc->ZoomFactor());
    l->SetPoints(a, b);
    return Add(std::move(l));
  }
  TOABarCode* Barcode(TBarCodeType type, const QString& data, QPoint at) {
    auto b = std::make_unique<TOABarCode>(&doc->Objects());
    b->SetZoom(doc->ZoomFactor());
    b->SetPrnDPI(203);
    b->SetBarCodeType(type);
    // Two-dimensional codes take their content through SetData, the others through SetText.
    if (IsTwoDimensional(type))
      b->SetData(data);
    else
      b->SetText(data);
    b->SetVirLeft(at.x());
    b->SetVirTop(at.y());
    return Add(std::move(b));
  }
  // The list's order becomes the order of the selection, which some tests compare or depend on.
  void Select(std::initializer_list<TOAControl*> objects) {
    doc->ClearSelection();
    for (TOAControl* o : objects) doc->AddToSelection(o);
  }
  QPoint TopLeft(const TOAControl* o) const { return o->BoundsRect().topLeft(); }
};

}  // namespace stikora::test
