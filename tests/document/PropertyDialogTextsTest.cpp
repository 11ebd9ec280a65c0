// Every property dialog speaks each shipped interface language.
#include <QPushButton>
#include <gtest/gtest.h>

#include "base/Language.h"
#include "base/ui/Translate.h"
#include "document/LabelDocument.h"
#include "data/ui/VariableForms.h"
#include "document/ui/BarcodePropForm.h"
#include "document/ui/TextPropForm.h"
#include "objects/ui/ImagePropForm.h"
#include "objects/ui/ShapePropForm.h"

namespace stikora {
namespace {

// Builds one instance of each listed property dialog and puts the same instances through two
// checks. The first compares each dialog's texts with four language files, without switching the
// interface language. The second switches the language index, shows each dialog and compares its
// title and Cancel button with the English words.
TEST(PropertyDialogTexts, EveryDesignedTextHasItsTranslations) {
  // Declared before the dialogs, so it is destroyed after them; several are built from it or its
  // variable tables.
  TLabelDocument doc(nullptr, nullptr, nullptr);
  std::vector<std::unique_ptr<QDialog>> dialogs;
  dialogs.push_back(std::make_unique<THVLinePropForm>());
  dialogs.push_back(std::make_unique<TLinePropForm>());
  dialogs.push_back(std::make_unique<TRectanglePropForm>());
  dialogs.push_back(std::make_unique<TEllipsePropForm>());
  dialogs.push_back(std::make_unique<TImagePropForm>());
  dialogs.push_back(std::make_unique<TTextPropForm>(doc, TTextValues()));
  dialogs.push_back(std::make_unique<TBarcodePropForm>(doc, TBarcodeValues(), 203));
  const TVariableTables& tables = doc.Variables();
  dialogs.push_back(std::make_unique<TDateForm>(tables, TDateVar()));
  dialogs.push_back(std::make_unique<TTimeForm>(tables, TTimeVar()));
  dialogs.push_back(std::make_unique<TCounterForm>(tables, TCounterVar()));
  dialogs.push_back(std::make_unique<TFormulaForm>(tables, TFormulaVar()));
  dialogs.push_back(std::make_unique<TDataPropertyForm>(tables, TDatabaseFieldVar()));
  for (const char* language : {"Simplified", "Traditional", "English", "Portuguese"}) {
    SCOPED_TRACE(language);
    const QString file = QStringLiteral(STIKORA_SOURCE_DIR "/share/stikora/Language/") + language + ".lan";
    for (const auto& dialog : dialogs)
      EXPECT_EQ(UntranslatedTexts(dialog.get(), file, dialog->objectName()), QStringList());
  }
  // Shown, each speaks the interface language.
  const int before = LanguageIndex();
  // The dialogs were built before this switch, so the English texts have to be in place once they
  // are shown.
  SetLanguageIndex(1);
  // Paired with the dialogs by position: title 0 goes with THVLinePropForm, title 11 with
  // TDataPropertyForm. A dialog added above needs its title at the same index, because the loop
  // runs to the dialogs' count.
  const char* const englishTitles[] = {"Horizontal/vertical line", "Sloped line", "Rectangle", "Ellipse",
                                       "Image properties", "Text properties", "Barcode properties",
                                       "Date", "Time", "Counter", "Formula", "Database field"};
  for (size_t i = 0; i < dialogs.size(); ++i) {
    dialogs[i]->show();
    EXPECT_EQ(dialogs[i]->windowTitle(), englishTitles[i]);
    EXPECT_EQ(dialogs[i]->findChild<QPushButton*>(QStringLiteral("btnCancel"))->text(), "Cancel");
    dialogs[i]->hide();
  }
  SetLanguageIndex(before);
}

}  // namespace
}  // namespace stikora
