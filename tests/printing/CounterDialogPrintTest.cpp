// A counter defined through its dialog, bound to a text, numbers the printed labels as defined.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include "app/ui/DocumentCommands.h"
#include "base/ui/OASpinConfEdit.h"
#include "data/VariableKind.h"
#include "data/ui/OutputFormatGroup.h"
#include "data/ui/VariableForms.h"
#include "PrintJobSupport.h"
#include "support/WidgetDriving.h"

namespace stikora {
namespace {

// Takes a counter from definition to print: a command adds it, its dialog is filled in through the
// widgets, a text is bound to it, and the bytes of the job are read back. The environment has a
// null record source, so the changing numbers come from the counter alone.
struct CounterDialogPrint : test::CommandFixture {
  test::NotingJobPort jobPort;
  test::NotingPrompt prompt;
  TPrintJobEnv env{ctx, &jobPort, nullptr, &prompt, {}};
};

TEST_F(CounterDialogPrint, ThreeLabelsFollowTheDefinition) {
  auto& text = Add<TOAText>();
  text.SetUsePrnFont(1);
  text.SetBounds(0, 0, 40, 20);
  ASSERT_TRUE(PerformDocumentCommand(*doc, dmAddVariable, 3));
  {
    test::TModalAnswers answers;
    // ASSERT_TRUE returns from this lambda only, so a dialog of another type ends the handler
    // before a field is touched.
    answers.onDialog = [](QDialog* d) {
      auto* form = qobject_cast<TCounterForm*>(d);
      ASSERT_TRUE(form);
      form->EditStart()->setText(QStringLiteral("9"));
      form->EditStep()->setText(QStringLiteral("2"));
      form->EditLimit()->setText(QStringLiteral("11"));
      form->EditReset()->setText(QStringLiteral("1"));
      form->Format()->Prefix()->setText(QStringLiteral("No."));
      form->Format()->PadWithChar()->setChecked(true);
      form->Format()->FillChar()->setText(QStringLiteral("0"));
      // The prefix does not count towards the padded width: 9 becomes 09 and prints as No.09,
      // while 11 already fills both places.
      form->Format()->PadTo()->setText(QStringLiteral("2"));
      form->Format()->MaxLength()->setText(QStringLiteral("10"));
      form->OkButton()->click();
    };
    ASSERT_TRUE(PerformDocumentCommand(*doc, dmEditVariable, 1, 3));
  }
  text.SetVarType(vkCounter);
  // Type and name together make the link, so this has to match the counter added above.
  text.SetVarName(QStringLiteral("Counter1"));
  TPrintJobParams params;
  params.N = 3;
  params.M = 1;
  ASSERT_EQ(PrintJob(*doc, params, env), TPrintOutcome::Printed);
  // 9, then 11 (the limit is printed), then past the limit the reset value.
  EXPECT_EQ(test::Outline(port.Bytes()).filter(QRegularExpression("^A")),
            QStringList({"A0,0:No.09", "A0,0:No.11", "A0,0:No.01"}));
}

}  // namespace
}  // namespace stikora
