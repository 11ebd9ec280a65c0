// "Auto Get IP" against a real mDNS responder on the loopback interface: two printers
// announced under the two printer service types fill the address list and the boxes.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "../ports/PortTestSupport.h"
#include "MdnsResponder.h"
#include "printing/ui/FormPrinterSet.h"

namespace stikora {
namespace {

TEST(AutoGetIp, PrintersAnnouncedOnTheNetworkFillTheDialog) {
  test::TMdnsResponder responder;
  QString why;
  if (!responder.Start(why)) GTEST_SKIP() << "no private mDNS responder: " << why.toStdString();
  ASSERT_TRUE(responder.Publish(QStringLiteral("KRN A"), QStringLiteral("_pdl-datastream._tcp"), 9100,
                                QStringLiteral("krn-a"), QStringLiteral("192.0.2.10"), why))
      << why.toStdString();
  ASSERT_TRUE(responder.Publish(QStringLiteral("KRN B"), QStringLiteral("_printer._tcp"), 515, QStringLiteral("krn-b"),
                                QStringLiteral("192.0.2.11"), why))
      << why.toStdString();

  test::TScriptedPrompt prompt;
  TFormPrinterSet dialog(&prompt);  // the program's own browser
  TPrinterChoice choice;
  choice.Setting.ApplyDefaults();
  choice.Setting.SetPortKind(98);
  choice.Model = 12;
  dialog.SetChoice(choice);
  dialog.AutoGetIpButton()->click();
  ASSERT_TRUE(prompt.Asked.empty()) << prompt.Asked.front().Text.toStdString();
  QStringList listed;
  for (int i = 0; i < dialog.IpList()->count(); ++i) listed << dialog.IpList()->itemText(i);
  listed.sort();
  EXPECT_EQ(listed, (QStringList{"192.0.2.10", "192.0.2.11"}));
  QStringList boxes;
  for (int i = 0; i < 4; ++i) boxes << dialog.IpBox(i)->text();
  EXPECT_EQ(boxes.join(QLatin1Char('.')), dialog.IpList()->itemText(0)) << "the first answer fills the boxes";
}

}  // namespace
}  // namespace stikora
