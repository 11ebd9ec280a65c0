// The port conversion dialog against a private CUPS server: the ports are the server's device
// URIs, the driver printer's own one checked; converting moves the queue to the port chosen.
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include "CupsServer.h"
#include "base/Language.h"
#include "base/ui/Translate.h"
#include "printing/PortConversion.h"
#include "printing/ui/FormDriver.h"

namespace stikora {
namespace {

// Each test gets a print server of its own with two queues on different sockets. KRN-Transfer's
// address, port 9101, is the one expected to be checked, while Office's proves that ports of other
// queues are offered too.
class PortConversion : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TCupsOptions options;
    options.queues = {{"KRN-Transfer", "socket://127.0.0.1:9101"}, {"Office", "socket://10.1.2.3:9100"}};
    std::string why;
    ASSERT_TRUE(server.Start(options, why)) << why;
  }
  // Collects the texts of all checked rows in list order, so comparing with a one-element list
  // also proves that no second row is checked.
  static QStringList Checked(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->checkState() == Qt::Checked) out << list->item(i)->text();
    return out;
  }
  // Gives null when no row has exactly this text, which EXPECT_TRUE reports as a failure.
  static QListWidgetItem* Item(const QListWidget* list, const QString& text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
  }
  test::TCupsServer server;
};

TEST_F(PortConversion, ThePortsAreTheSpoolersDevicesWithTheCurrentOneChecked) {
  TFormDriver dialog;  // the server's device list, as the designer asks for it
  dialog.show();
  QListWidget* list = dialog.PortList();
  EXPECT_TRUE(Item(list, QStringLiteral("socket://127.0.0.1:9101")));
  EXPECT_TRUE(Item(list, QStringLiteral("socket://10.1.2.3:9100"))) << "the ports the queues use";
  EXPECT_EQ(Checked(list), QStringList{QStringLiteral("socket://127.0.0.1:9101")});
  EXPECT_EQ(list->currentItem()->text(), QStringLiteral("socket://127.0.0.1:9101"));
  // The server may report devices beyond the two queue addresses, so these rows are not compared
  // by name. Each must merely contain a colon, as a device URI does after its scheme.
  for (int i = 0; i < list->count(); ++i)
    EXPECT_TRUE(list->item(i)->text().contains(QLatin1Char(':'))) << list->item(i)->text().toStdString();
}

TEST_F(PortConversion, ConvertingMovesTheDriverPrinterToTheChosenPort) {
  const QString serial = QStringLiteral("serial:/dev/ttyS1?baud=9600+bits=8+parity=none+flow=dtrdsr");
  // The second argument supplies the port list in place of the server's, so the serial port is
  // offered whatever devices the machine has. The conversion itself still goes to the private
  // server.
  TFormDriver dialog(nullptr, [&] { return QStringList{QStringLiteral("socket://127.0.0.1:9101"), serial}; });
  dialog.show();
  QListWidget* list = dialog.PortList();
  // A click leaves only the clicked item checked.
  list->itemClicked(Item(list, serial));
  EXPECT_EQ(Checked(list), QStringList{serial});
  dialog.ConvertButton()->click();
  EXPECT_FALSE(dialog.isVisible());
  // The URI holds "?", "=" and "+", which must survive the way through the list and the spooler.
  EXPECT_EQ(QueuePort(QLatin1String(kDriverPrinter)), serial) << "the caption passed on unchanged";
  // Asks the server itself as well, so the check does not rest on QueuePort alone.
  EXPECT_EQ(server.Attribute("KRN-Transfer", "device-uri"), serial.toStdString());

  // Leaving changes nothing.
  TFormDriver other(nullptr, [] { return QStringList{QStringLiteral("socket://127.0.0.1:9101")}; });
  // The queue now sits on the serial port, so clicking the socket entry is a real change of
  // selection that leaving has to discard.
  other.show();
  other.PortList()->itemClicked(other.PortList()->item(0));
  other.ExitButton()->click();
  EXPECT_EQ(QueuePort(QLatin1String(kDriverPrinter)), serial);
}

TEST(PortConversionTexts, TranslatedInEveryLanguage) {
  // An empty port list is enough here because the texts of the dialog are under test, and no
  // server has to run.
  TFormDriver dialog(nullptr, [] { return QStringList(); });
  for (const char* language : {"English", "Portuguese", "Simplified", "Traditional"}) {
    SCOPED_TRACE(language);
    const QString file = QStringLiteral(STIKORA_SOURCE_DIR "/share/stikora/Language/%1.lan").arg(QLatin1String(language));
    EXPECT_EQ(UntranslatedTexts(&dialog, file, QStringLiteral("FormDriver")), QStringList());
  }
}

}  // namespace
}  // namespace stikora
