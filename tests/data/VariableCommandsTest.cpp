/*
 * Drives variables through the document's command entry point, with fakes in place of the shell,
 * the view and the message prompt. Commands add, delete and refresh variables, and the tests read
 * the result from the document's tables, its objects and the recorded messages.
 */
#include <gtest/gtest.h>

#include "../document/DocumentFakes.h"
#include "app/ui/DocumentCommands.h"
#include "document/LabelDocument.h"
#include "document/VariableCommands.h"
#include "objects/OAText.h"

namespace stikora {
namespace {

struct VariableCommandsFixture : ::testing::Test {
  test::TFakeShell shell;
  test::TFakeView view;
  test::TRecordingPrompt prompt;
  std::unique_ptr<TLabelDocument> doc;
  void SetUp() override {
    view.client = QSize(800, 600);
    doc = std::make_unique<TLabelDocument>(&shell, &view, &prompt);
    doc->NewFromDefaults(QStringLiteral("Label1"));
    // Cleared so that the modified flag seen later can only come from the commands.
    doc->SetModified(false);
  }
};

TEST_F(VariableCommandsFixture, AddDeleteAndInUseRefusal) {
  EXPECT_TRUE(PerformDocumentCommand(*doc, dmAddVariable, 1));  // a date
  EXPECT_TRUE(PerformDocumentCommand(*doc, dmAddVariable, 3));  // a counter
  EXPECT_EQ(doc->Variables().Dates.size(), 1u);
  EXPECT_EQ(doc->Variables().Counters[0].Name, "Counter1");
  EXPECT_TRUE(doc->Modified());

  auto* text = static_cast<TOAText*>(doc->AddObject(std::make_unique<TOAText>(&doc->Objects())));
  text->SetVarType(vkCounter);
  text->SetVarName("Counter1");
  // The first argument is the variable's number, the second its kind position: Counter1, to which
  // the text is bound.
  PerformDocumentCommand(*doc, dmDeleteVariable, 1, 3);
  EXPECT_EQ(doc->Variables().Counters.size(), 1u);  // in use: refused with a message
  ASSERT_EQ(prompt.texts.size(), 1);

  PerformDocumentCommand(*doc, dmRefreshVariables);
  EXPECT_EQ(text->Text(), "0");

  PerformDocumentCommand(*doc, dmDeleteVariable, 1, 1);
  EXPECT_TRUE(doc->Variables().Dates.empty());
  EXPECT_FALSE(PerformDocumentCommand(*doc, dmAddVariable, 7));  // not a kind position
}

// The flag is read without a document, so it is shared; ending with the enabling command leaves it
// cleared for other tests.
TEST_F(VariableCommandsFixture, CopiesFieldFlag) {
  PerformDocumentCommand(*doc, dmCopiesFieldDisabled);
  EXPECT_TRUE(CopiesFieldDisabled());
  PerformDocumentCommand(*doc, dmCopiesFieldEnabled);
  EXPECT_FALSE(CopiesFieldDisabled());
}

}  // namespace
}  // namespace stikora
