/*
 * Checks that text objects bound to variables follow the variable tables. The fixture's list owns
 * the texts, while a vector of plain pointers to the same objects is what the binding functions
 * work on. A test fills the tables, binds texts by kind and name, and then looks at the text and
 * the binding that are left.
 */
#include <gtest/gtest.h>

#include "data/BoundObjects.h"
#include "objects/BoundValue.h"
#include "objects/OAText.h"
#include "objects/ObjectList.h"

namespace stikora {
namespace {

struct BoundFixture : ::testing::Test {
  TObjectList list;
  TVariableTables tables;
  std::vector<TOAControl*> objects;

  // The list owns the text from Add on; the pointer in objects and the returned one are valid only
  // as long as the list keeps it.
  TOAText* AddText(const QString& text, int kind, const QString& name) {
    auto* t = static_cast<TOAText*>(list.Add(std::make_unique<TOAText>(&list)));
    t->SetText(text);
    t->SetVarType(kind);
    t->SetVarName(name);
    objects.push_back(t);
    return t;
  }
};

TEST_F(BoundFixture, RefreshEvaluatesBoundTextsAndDropsVanishedFields) {
  tables.AddVariable(vkCounter);
  tables.Counters[0].CurrentValue = "17";
  tables.DatabaseFields.push_back(TDatabaseFieldVar{.FieldName = "Price"});
  TOAText* fixed = AddText("fixed", vkFixed, "");
  TOAText* counter = AddText("old", vkCounter, "Counter1");
  TOAText* price = AddText("old price", vkDatabaseField, "Price");   // no query: value " "
  TOAText* gone = AddText("kept", vkDatabaseField, "Vanished");
  RefreshBoundObjects(objects, tables, kPlaceholderNull);
  EXPECT_EQ(fixed->Text(), "fixed");
  EXPECT_EQ(counter->Text(), "17");
  EXPECT_EQ(price->Text(), "<NULL>");
  // The tables hold no field of this name, so the refresh makes the object a fixed text and leaves
  // its last text alone.
  EXPECT_EQ(gone->Text(), "kept");
  EXPECT_EQ(gone->VarType(), vkFixed);
  EXPECT_TRUE(gone->VarName().isEmpty());
  RefreshBoundObjects(objects, tables, kPlaceholderZeros);
  EXPECT_EQ(price->Text(), "0000");
}

TEST_F(BoundFixture, InUseCheckSeesBoundTexts) {
  tables.AddVariable(vkDate);
  AddText("x", vkDate, "Date1");
  EXPECT_TRUE(tables.IsVariableUsed(vkDate, 1, BindingsOf(objects)));
  objects.back()->SetVarName("Date2");
  EXPECT_FALSE(tables.IsVariableUsed(vkDate, 1, BindingsOf(objects)));
}

TEST_F(BoundFixture, SetUpAfterLoadingUnbindsMissingVariables) {
  tables.AddVariable(vkCounter);
  tables.Counters[0].CurrentValue = "5";
  // The lower-case name still finds Counter1.
  TOAText* known = AddText("stale", vkCounter, "counter1");
  TOAText* missing = AddText("shown", vkCounter, "Counter9");
  // A printer prompt needs no entry in the tables, so it stays bound.
  TOAText* prompt = AddText("????", vkPrinterPrompt, "Ask");
  for (TOAControl* o : objects) SetUpBoundObject(*o, tables);
  EXPECT_EQ(known->Text(), "5");
  EXPECT_EQ(missing->Text(), "shown");
  EXPECT_EQ(missing->VarType(), vkFixed);
  EXPECT_EQ(prompt->Text(), "????");
  EXPECT_EQ(prompt->VarType(), vkPrinterPrompt);
}

}  // namespace
}  // namespace stikora
