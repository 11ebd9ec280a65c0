#pragma once

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <memory>

#include "app/ui/FormMain.h"
#include "base/Language.h"
#include "document/LabelDocument.h"
#include "document/ui/ChildForm.h"
#include "objects/OARectangle.h"

namespace stikora::test {

// A shown main window with the built-in texts; documents are left unmodified at the end so
// that closing asks nothing.
class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLanguageIndex(99);
    window = std::make_unique<TFormMain>();
    window->show();
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    for (TChildForm* c : window->Children()) c->Document().SetModified(false);
    window.reset();
    SetLanguageIndex(language);
  }
  // Rectangles at uneven places, so that every align and spacing command moves something.
  static void AddRectangles(TLabelDocument& doc, int count) {
    static constexpr int kPlaces[][2] = {{20, 10}, {35, 25}, {90, 70}};
    for (int i = 0; i < count; ++i) {
      auto r = std::make_unique<TOARectangle>(&doc.Objects());
      r->SetZoom(doc.ZoomFactor());
      r->SetBounds(kPlaces[i][0], kPlaces[i][1], 20 + 5 * i, 10 + 3 * i);
      doc.AddObject(std::move(r));
    }
  }

  int language = LanguageIndex();
  std::unique_ptr<TFormMain> window;
};

}  // namespace stikora::test
