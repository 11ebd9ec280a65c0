// The main window's printer commands: the settings dialog confirmed from the File menu becomes
// the program's current printer, and the maintenance items send their bytes to that printer.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/ui/FormMain.h"
#include "base/Language.h"
#include "document/LabelDocument.h"
#include "document/ProgramDefaults.h"
#include "document/ui/ChildForm.h"
#include "printing/ports/PortConfig.h"
#include "printing/ports/PortIO.h"
#include "printing/ui/FormPrinterSet.h"
#include "printing/ports/PortTestSupport.h"

namespace stikora {
namespace {

struct TMenuCommand {
  const char* action;
  QByteArray bytes;
};
// Order matters: the first test expects the byte strings joined in this order, and the second
// turns an entry's position into a count of closings. Each hex escape ends at the first letter
// that is not a hex digit, so "\x02Kr" is three bytes: 0x02, K, r.
const TMenuCommand kMaintenance[] = {
    {"mniSelfTest", QByteArray("\x02Z")},
    {"mniResetSettings", QByteArray("\x02Kr")},
    {"mniCheckPaper", QByteArray("\x02JC")},
};

class PrinterMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLanguageIndex(99);
    ProgramDefaults() = TProgramDefaults();
    PortIO().SetNetAddress({0, 0, 0, 0});
    TPortConfig config;
    config.NetPort = printer.Port();
    PortIO().SetConfig(config);
    main = std::make_unique<TFormMain>();
    main->show();
    QCoreApplication::processEvents();
    // A message box would stop the test: note its text and close it.
    closer.setInterval(100);
    // The timer also fires inside the nested event loop of a modal box, which is what lets a
    // blocked test go on. Other modal windows, such as the settings dialog, fail the cast and stay
    // open.
    QObject::connect(&closer, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        told << box->text();
        box->close();
      }
    });
    closer.start();
  }
  void TearDown() override {
    // The window goes first, while the port configuration it was created under is still in place.
    main.reset();
    PortIO().SetConfig(std::nullopt);
    PortIO().SetNetAddress({0, 0, 0, 0});
    SetLanguageIndex(language);
  }
  QAction* Action(const char* name) const { return main->findChild<QAction*>(QLatin1String(name)); }

  // Read when the fixture is constructed, before SetUp changes the index, so TearDown can put the
  // earlier language back.
  int language = LanguageIndex();
  test::TTcpCapture printer;
  std::unique_ptr<TFormMain> main;
  QTimer closer;
  QStringList told;
};

TEST_F(PrinterMenu, TheConfirmedSettingsAreWhereTheMaintenanceCommandsGo) {
  TLabelDocument& doc = main->NewLabel()->Document();
  QCoreApplication::processEvents();
  QAction* setup = Action("mniFilePrinterSetup");
  ASSERT_TRUE(setup);
  ASSERT_TRUE(setup->isEnabled());
  // The user picks the network port and types the printer's address.
  bool shown = false;
  // Queued before the trigger because the dialog is modal: trigger() returns only once the dialog
  // has closed, so this lambda has to run from the dialog's own event loop.
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<TFormPrinterSet*>(QApplication::activeModalWidget());
    if (!dialog) return;
    shown = true;
    dialog->NetworkRadio()->click();
    const char* parts[] = {"127", "0", "0", "1"};
    for (int i = 0; i < 4; ++i) dialog->IpBox(i)->setText(QLatin1String(parts[i]));
    dialog->DensityBox()->setCurrentIndex(13);
    dialog->accept();
  });
  setup->trigger();
  // Stays false if the active modal window was not the settings dialog, in which case the checks
  // below would prove nothing.
  ASSERT_TRUE(shown);
  EXPECT_EQ(doc.PrinterSetting().PortKind(), 98);
  EXPECT_EQ(doc.PrinterSetting().Density(), 13);
  // Confirming must update both the open document and the program-wide defaults.
  EXPECT_EQ(ProgramDefaults().Setting, doc.PrinterSetting());

  for (const TMenuCommand& c : kMaintenance) {
    SCOPED_TRACE(c.action);
    QAction* a = Action(c.action);
    ASSERT_TRUE(a);
    a->trigger();
  }
  ASSERT_TRUE(printer.WaitForClosed(3, 5000));
  // Equality over the whole capture, 2 + 3 + 3 = 8 bytes, also fails on a trailing line end or a
  // repeated command.
  EXPECT_EQ(printer.Bytes(), QByteArray("\x02Z\x02Kr\x02JC")) << "each command as its bytes, nothing after them";
  EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
}

TEST_F(PrinterMenu, MaintenanceNeedsNoOpenLabel) {
  // The commands go to the program-wide current printer, whatever label is open.
  TPrinterSetting s = ProgramDefaults().Setting;
  // The same port kind that the network radio produces in the test above, set here without the
  // dialog.
  s.SetPortKind(98);
  ProgramDefaults().Setting = s;
  PortIO().SetNetAddress({127, 0, 0, 1});
  for (const TMenuCommand& c : kMaintenance) {
    SCOPED_TRACE(c.action);
    QAction* a = Action(c.action);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->isEnabled());
    const int before = static_cast<int>(printer.Bytes().size());
    a->trigger();
    // c refers into the array itself, so the pointer difference is its index: 0, 1, 2 gives 1, 2,
    // 3 closings. The count is cumulative because one capture serves all the commands.
    ASSERT_TRUE(printer.WaitForClosed(static_cast<int>(&c - kMaintenance) + 1, 5000));
    // Skips what earlier commands sent: the offsets are 0, 2 and 5.
    EXPECT_EQ(printer.Bytes().mid(before), c.bytes);
  }
  EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
}

}  // namespace
}  // namespace stikora
