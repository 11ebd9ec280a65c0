// The printer settings dialog with real widgets: what its controls put into the printer
// setting, the rules each model fixes, the USB, network and driver port choices.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include "CupsServer.h"
#include "base/Language.h"
#include "base/ui/Translate.h"
#include "data/VariableTables.h"
#include "document/ProgramDefaults.h"
#include "printing/DriverPrinterState.h"
#include "printing/JobSetup.h"
#include "printing/ports/PortConfig.h"
#include "printing/ports/PortIO.h"
#include "printing/ui/FormPrinterSet.h"
#include "printing/ui/FormQueueProperties.h"
#include "../ports/PortTestSupport.h"

namespace stikora {
namespace {

using test::TScriptedPrompt;

// Returns the entries in display order, so comparisons against it check order and number as well
// as the texts.
QStringList Items(const QComboBox* box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
  return out;
}

// Answers a browse with the printers it was given.
class TListedPrinters final : public TPrinterBrowser {
 public:
  explicit TListedPrinters(std::vector<TDiscoveredPrinter> printers) : printers_(std::move(printers)) {}
  // Returns a copy each time and leaves the error text untouched, so an empty list means that
  // nobody answered, not that browsing failed.
  std::vector<TDiscoveredPrinter> Browse(QString*) override { return printers_; }

 private:
  std::vector<TDiscoveredPrinter> printers_;
};

// Runs `act` on the next modal dialog once it is shown; the dialog must close itself or be
// closed by `act`.
template <typename Dialog>
void OnNextDialog(std::function<void(Dialog&)> act) {
  // A zero timer fires when an event loop next runs, which is the one the modal dialog starts for
  // itself. It therefore has to be armed before the click that opens the dialog, since that click
  // does not return until the dialog is closed.
  QTimer::singleShot(0, [act] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
      if (auto* typed = dynamic_cast<Dialog*>(d)) act(*typed);
    // Closes whatever is still modal, either because `act` left it open or because a dialog of
    // another type appeared. Otherwise the click that opened it would never return and the test
    // would hang.
    if (QWidget* still = QApplication::activeModalWidget()) still->close();
  });
}

// Puts the program-wide state back to a known start and replaces the dialog's outside services
// with lambdas. These read the fixture's members when they are called, so a test sets `usb` or
// `answers` before the action that probes or browses, and `conversions` counts how often port
// conversion was opened.
class PrinterSet : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLanguageIndex(99);  // no language file: the built-in texts
    ProgramDefaults() = TProgramDefaults();
    DriverPrinterState() = TDriverPrinterState();
    // The network address lives in the shared PortIO object and would otherwise carry over from an
    // earlier test.
    PortIO().SetNetAddress({0, 0, 0, 0});
    // An accepted dialog stores its address and driver printer in this file, and the next one
    // opened reads them back, so each test starts without it.
    QFile::remove(TPortConfig::DefaultPath());
    services.ProbeUsb = [this] { return usb; };
    services.Browser = [this] { return std::make_unique<TListedPrinters>(answers); };
    services.ShowPortConversion = [this](QWidget*) { ++conversions; };
  }
  // Puts back the language that was set before SetUp chose the built-in texts.
  void TearDown() override { SetLanguageIndex(language); }

  // A document's choice: the factory setting on `kind` for model `model`.
  static TPrinterChoice Choice(int model, int kind = 5) {
    // Port kinds used in these tests: 0 is parallel, 5 is COM1 and 8 is COM4, USB printer files
    // count up from 12 (printer 2 is 14), USB devices from 20 (device 3 is 23), 98 is the network
    // and 99 the driver.
    TPrinterChoice c;
    c.Model = model;
    c.Setting.ApplyDefaults();
    c.Setting.SetPortKind(kind);
    c.Header = THeaderBlock::Initial();
    return c;
  }
  std::unique_ptr<TFormPrinterSet> Open(const TPrinterChoice& choice) {
    auto dialog = std::make_unique<TFormPrinterSet>(&prompt, nullptr, services);
    // Loading a choice can already ask the prompt, for example when it names a USB port and no
    // printer is present. Tests that count messages have to allow for that.
    dialog->SetChoice(choice);
    return dialog;
  }
  QStringList Told() const {
    // The texts accumulate over all dialogs of a test until `Asked` is cleared, so later checks
    // pick a message by its position.
    QStringList out;
    for (const auto& asked : prompt.Asked) out << asked.Text;
    return out;
  }
  static QString Stored(const char* key) {
    // Reads the file through a new QSettings object rather than asking the dialog. A missing key
    // gives an empty string.
    return QSettings(TPortConfig::DefaultPath(), QSettings::IniFormat).value(QLatin1String(key)).toString();
  }

  // Initialised when the fixture is constructed, before SetUp changes the language, so it holds
  // the value to restore.
  int language = LanguageIndex();
  TScriptedPrompt prompt;
  TFormPrinterSet::TServices services;
  TUsbPrinters usb;
  std::vector<TDiscoveredPrinter> answers;
  int conversions = 0;
};

TEST_F(PrinterSet, SpeedsAndAdjustmentsReachTheRecord) {
  // Lengths are typed in millimetres and kept in tenths, so "-9.9" becomes -99. The address may be
  // hexadecimal or decimal: "0x278" is 2*256 + 7*16 + 8 = 632. The last row also has spaces around
  // it and a capital X.
  struct Row {
    const char* speed;
    int code;            // PrintSpeed, and the "S" line of the job header
    const char* feed;    // mm
    int feedTenths;
    const char* position;
    int positionTenths;
    const char* address;
    int lptAddress;
  } rows[] = {
      // 38 mm/s is offered for KRN-A1 but has no code: the header asks for speed 0.
      {"38mm/s", 0, "-3.0", -30, "6.0", 60, "0x278", 632},
      {"51mm/s", 2, "0.4", 4, "-9.9", -99, "888", 888},
      {"76mm/s", 3, "9.9", 99, "0", 0, " 0X3BC ", 0x3BC},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.speed);
    auto dialog = Open(Choice(12));
    EXPECT_EQ(dialog->ModelBox()->currentText(), QStringLiteral("KRN-A1"));
    EXPECT_EQ(Items(dialog->SpeedBox()),
              (QStringList{"25mm/s", "38mm/s", "51mm/s", "63mm/s", "76mm/s"}));
    EXPECT_EQ(dialog->SpeedBox()->currentText(), QStringLiteral("76mm/s")) << "code 3 of the factory setting";
    // Replaces the 76mm/s that was loaded, so the first two rows show that the new choice is taken
    // over rather than the old code kept.
    dialog->SpeedBox()->setCurrentText(QLatin1String(r.speed));
    dialog->FeedAdjustField()->setText(QLatin1String(r.feed));
    dialog->PrintPositionField()->setText(QLatin1String(r.position));
    dialog->ParallelRadio()->setChecked(true);
    // Sets free text instead of picking an entry, as a user typing an address would.
    dialog->LptAddressBox()->setEditText(QLatin1String(r.address));
    dialog->accept();
    ASSERT_EQ(dialog->result(), QDialog::Accepted) << Told().join(QLatin1Char('|')).toStdString();
    const TPrinterChoice& c = dialog->Choice();
    EXPECT_EQ(c.Model, 12);
    EXPECT_EQ(c.Setting.PrintSpeed(), r.code);
    EXPECT_EQ(c.Setting.FeedAdjust(), r.feedTenths);
    EXPECT_EQ(c.Header.PrintPositionAdjust(), r.positionTenths);
    EXPECT_EQ(c.Setting.PortKind(), 0);
    EXPECT_EQ(c.Setting.LptAddress(), r.lptAddress);

    // Builds a job header from the accepted values with no objects on the page, to show that the
    // speed code gets as far as the printer commands.
    const TPageSetup page = TProgramDefaults::DefaultPage();
    const TVariableTables variables;
    const std::vector<TOAControl*> objects;
    const std::optional<QByteArray> header =
        JobHeader({c.Setting, page, c.Header.PrintPositionAdjust(), 0, false, variables, objects});
    ASSERT_TRUE(header);
    // Matching the line ends on both sides makes "S2" a whole line, so a longer number or another
    // command containing it does not count.
    EXPECT_TRUE(header->contains("\r\nS" + QByteArray::number(r.code) + "\r\n")) << header->toStdString();
  }
}

TEST_F(PrinterSet, TheControlsLoadFromTheRecordAndGoBack) {
  // Most fields get values meant to differ from what the dialog would show by itself, so a control
  // that is not loaded from the record stands out.
  TPrinterChoice c = Choice(12, 8);  // COM4
  TPrinterSetting& s = c.Setting;
  s.SetBaudRate(9600);
  s.SetParity(1);
  s.SetFlowControl(0);
  s.SetPaperType(1);
  s.SetPrintType(0);
  s.SetFeedMode(3);
  s.SetDensity(4);
  s.SetPrintDirection(1);
  s.SetSaveToFlash(99);
  s.SetLptAddress(0x278);
  c.Header.SetPrintPositionAdjust(-5);
  auto dialog = Open(c);
  EXPECT_TRUE(dialog->SerialRadio()->isChecked());
  EXPECT_EQ(dialog->ComBox()->currentText(), QStringLiteral("COM4"));
  EXPECT_EQ(dialog->BaudBox()->currentText(), QStringLiteral("9600"));
  // The box order is not the stored code: code 1 (odd) happens to sit at index 1, but even parity
  // at index 0 is stored as 2.
  EXPECT_EQ(dialog->ParityBox()->currentIndex(), 1);  // even, odd, none
  EXPECT_EQ(dialog->FlowBox()->currentIndex(), 0);
  EXPECT_EQ(dialog->LptAddressBox()->currentText(), QStringLiteral("0x278"));
  // The box counts from 1 and the record from 0, so density 4 is shown as "5".
  EXPECT_EQ(dialog->DensityBox()->currentText(), QStringLiteral("5"));
  EXPECT_EQ(dialog->PrintPositionField()->text(), QStringLiteral("-0.5"));
  // The feed adjustment was not set above, so this is the factory value of -30 tenths.
  EXPECT_EQ(dialog->FeedAdjustField()->text(), QStringLiteral("-3.0"));
  EXPECT_TRUE(dialog->SaveFlashBox()->isChecked());
  EXPECT_FALSE(dialog->ClearFlashBox()->isChecked());
  EXPECT_EQ(dialog->StatusLine()->text(), QStringLiteral("Port:COM4"));
  // The single change made by hand. The full comparison below depends on nothing else being
  // touched.
  dialog->ParityBox()->setCurrentIndex(0);
  dialog->accept();
  const TPrinterSetting& out = dialog->Choice().Setting;
  EXPECT_EQ(out.Parity(), 2) << "the first entry is even parity";
  EXPECT_EQ(out.DataBits(), 8);
  EXPECT_EQ(out.StopBits(), 0);
  // One tick box stands for the value 99, and it has to come back as 99 and not as 1.
  EXPECT_EQ(out.SaveToFlash(), 99);
  EXPECT_EQ(out.ClearFlash(), 0);
  // Everything else comes back as it was loaded.
  TPrinterSetting expected = s;
  // Starts from a copy of the loaded setting with parity alone altered, so the comparison also
  // catches a field that the dialog loses or resets without having a check of its own.
  expected.SetParity(2);
  EXPECT_EQ(out, expected);
  EXPECT_EQ(dialog->Choice().Header, c.Header);
}

TEST_F(PrinterSet, MediaChoicesEnableTheirDependentControls) {
  auto dialog = Open(Choice(12));
  dialog->PaperTypeBox()->setCurrentIndex(0);  // continuous paper has no direction choice
  EXPECT_FALSE(dialog->DirectionBox()->isEnabled());
  // Going back to another paper type has to enable the control again, so both directions of the
  // switch are covered. The feed mode below is tested the same way.
  dialog->PaperTypeBox()->setCurrentIndex(2);
  EXPECT_TRUE(dialog->DirectionBox()->isEnabled());
  dialog->FeedModeBox()->setCurrentIndex(1);  // rewind
  EXPECT_FALSE(dialog->FeedAdjustField()->isEnabled());
  dialog->FeedModeBox()->setCurrentIndex(2);
  EXPECT_TRUE(dialog->FeedAdjustField()->isEnabled());
}

TEST_F(PrinterSet, EachModelFixesItsControls) {
  struct Row {
    int model;
    int recordDpi;
    const char* shown;  // model box
    int code;           // model code on OK
    int dpi;            // resolution index shown
    bool dpiFree, lcdFree, printTypeFree;
    QStringList speeds;
  } rows[] = {
      // Model 3 has no entry of its own: it keeps its name and code, and 300 dpi.
      {3, 0, "KRN-B3", 3, 1, false, false, true, {"25mm/s", "51mm/s", "76mm/s"}},
      {12, 1, "KRN-A1", 12, 0, false, false, true, {"25mm/s", "38mm/s", "51mm/s", "63mm/s", "76mm/s"}},
      // Neither has model 2: it too keeps its name, its code and its speeds.
      {2, 1, "KRN-B2", 2, 0, false, false, true, {"25mm/s", "51mm/s", "76mm/s", "102mm/s", "127mm/s"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.model);
    TPrinterChoice c = Choice(r.model);
    // The record is given the opposite resolution from the one expected: model 3 gets 0 and shows
    // 1, models 12 and 2 get 1 and show 0. A match therefore comes from the model's rule and not
    // from the loaded record.
    c.Setting.SetDpiIndex(r.recordDpi);
    c.Setting.SetLcdRefresh(1);
    auto dialog = Open(c);
    EXPECT_EQ(dialog->ModelBox()->currentText(), QLatin1String(r.shown));
    EXPECT_EQ(dialog->DpiBox()->currentIndex(), r.dpi);
    EXPECT_EQ(dialog->DpiBox()->isEnabled(), r.dpiFree);
    EXPECT_EQ(dialog->LcdBox()->isEnabled(), r.lcdFree);
    EXPECT_EQ(dialog->PrintTypeBox()->isEnabled(), r.printTypeFree);
    EXPECT_EQ(Items(dialog->SpeedBox()), r.speeds);
    dialog->accept();
    EXPECT_EQ(dialog->Choice().Model, r.code);
    // The resolution that the model forces is also written back, replacing the one in the record.
    EXPECT_EQ(dialog->Choice().Setting.DpiIndex(), r.dpi);
  }
  // Model 2 also sets the LCD to no refresh.
  TPrinterChoice two = Choice(2);
  // Starts with refresh on, so index 0 can only come from the model's rule.
  two.Setting.SetLcdRefresh(1);
  EXPECT_EQ(Open(two)->LcdBox()->currentIndex(), 0);
}

TEST_F(PrinterSet, NoUsbPrinterFallsBackToCom1) {
  auto dialog = Open(Choice(12, 14));  // USB printer 2, but none is present
  // The message appears while the choice is being loaded, before any button is pressed.
  EXPECT_EQ(Told(), QStringList{QStringLiteral("No USB printer was found; the port is set to COM1.")});
  EXPECT_TRUE(dialog->SerialRadio()->isChecked());
  EXPECT_EQ(dialog->ComBox()->currentText(), QStringLiteral("COM1"));
  EXPECT_EQ(dialog->StatusLine()->text(), QStringLiteral("Port:COM1"));
  dialog->accept();
  // Accepting stores the fallback: kind 14 has become 5, which is COM1.
  EXPECT_EQ(dialog->Choice().Setting.PortKind(), 5);

  // Choosing USB later probes again and says the same.
  prompt.Asked.clear();
  auto again = Open(Choice(12));
  // Uses click() because the probe hangs on the user's click. Setting the button with setChecked()
  // selects USB without probing.
  again->UsbRadio()->click();
  EXPECT_EQ(prompt.Asked.size(), 1u);
  EXPECT_TRUE(again->SerialRadio()->isChecked());
}

TEST_F(PrinterSet, UsbPrintersFoundAreOffered) {
  // The device library is asked first; printer files only when it has nothing.
  struct Row {
    // The first list holds devices of the device library, the second printer files. In the first
    // row both have entries and the files are ignored.
    TUsbPrinters present;
    QStringList offered;
    bool deviceLibrary;
    // The kind follows from the printer's number, not from its position in the box. The second
    // entry "3" gives 20 + 3 = 23 as a device, and "5" gives 12 + 5 = 17 as a printer file.
    int kindOfSecond;  // port kind when the second entry is chosen
  } rows[] = {
      {{{1, 3}, {1}}, {"1", "3"}, true, 23},
      {{{}, {2, 5}}, {"2", "5"}, false, 17},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kindOfSecond);
    usb = r.present;
    auto dialog = Open(Choice(12));
    dialog->UsbRadio()->click();
    EXPECT_TRUE(prompt.Asked.empty());
    EXPECT_EQ(Items(dialog->UsbBox()), r.offered);
    EXPECT_EQ(dialog->UsbDeviceRadio()->isChecked(), r.deviceLibrary);
    EXPECT_EQ(dialog->UsbPrinterRadio()->isChecked(), !r.deviceLibrary);
    // With nothing from the device library its button is disabled, so the user cannot switch to an
    // empty list.
    EXPECT_EQ(dialog->UsbDeviceRadio()->isEnabled(), r.deviceLibrary);
    dialog->UsbBox()->setCurrentIndex(1);
    dialog->accept();
    EXPECT_EQ(dialog->Choice().Setting.PortKind(), r.kindOfSecond);
  }
  // Opened on USB device 3 (kind 23), the same device is selected again.
  usb = {{1, 3}, {}};
  // The box has the entries "1" and "3", so selecting by number gives "3", where using the number
  // as an index would miss.
  EXPECT_EQ(Open(Choice(12, 23))->UsbBox()->currentText(), QStringLiteral("3"));
}

TEST_F(PrinterSet, UsbWithoutAPrinterKeepsTheDialogOpen) {
  auto dialog = Open(Choice(12));
  dialog->UsbRadio()->setChecked(true);  // chosen, never probed: nothing to take
  // With no printer in the box there is no port kind to store, so accepting switches to COM1,
  // tells the user and stays open for a second look.
  dialog->accept();
  EXPECT_NE(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(Told(), QStringList{QStringLiteral("No USB printer was found; the port is set to COM1.")});
  EXPECT_TRUE(dialog->SerialRadio()->isChecked());
  // The fallback moved the controls only. The dialog's choice still equals the one it was given.
  EXPECT_EQ(dialog->Choice().Setting, Choice(12).Setting) << "nothing applied";
}

TEST_F(PrinterSet, TwoAnswersFillTheAddressListAndBoxes) {
  answers = {{"KRN A", "_pdl-datastream._tcp", "krn-a.local", "192.168.1.20", 9100},
             {"KRN B", "_printer._tcp", "krn-b.local", "10.0.0.7", 515},
             {"KRN A", "_printer._tcp", "krn-a.local", "192.168.1.20", 515}};
  auto dialog = Open(Choice(12, 98));
  EXPECT_TRUE(dialog->NetworkRadio()->isChecked());
  dialog->AutoGetIpButton()->click();
  EXPECT_TRUE(prompt.Asked.empty());
  EXPECT_EQ(Items(dialog->IpList()), (QStringList{"192.168.1.20", "10.0.0.7"}));
  QStringList boxes;
  for (int i = 0; i < 4; ++i) boxes << dialog->IpBox(i)->text();
  // The first answer is put into the four boxes without the user picking it.
  EXPECT_EQ(boxes, (QStringList{"192", "168", "1", "20"}));
  // Another list entry fills the boxes with its address.
  dialog->IpList()->textActivated(QStringLiteral("10.0.0.7"));
  // setCurrentText() would not emit textActivated, which stands for a pick by the user, so the
  // test emits the signal itself.
  EXPECT_EQ(dialog->IpBox(0)->text(), QStringLiteral("10"));
  dialog->accept();
  EXPECT_EQ(dialog->Choice().Setting.PortKind(), 98);
  EXPECT_EQ(Stored("NETPort/IPAddress"), QStringLiteral("10.0.0.7"));
  // The address has to arrive in the settings file for the next opening and in the shared PortIO
  // object for printing in this session.
  EXPECT_EQ(PortIO().NetAddress(), (std::array<std::uint8_t, 4>{10, 0, 0, 7}));
  // The next opening shows the stored address.
  EXPECT_EQ(Open(Choice(12, 98))->IpBox(3)->text(), QStringLiteral("7"));
}

TEST_F(PrinterSet, NoAnswerAndBadAddressesAreTold) {
  auto dialog = Open(Choice(12, 98));
  dialog->AutoGetIpButton()->click();
  EXPECT_EQ(Told(), QStringList{QStringLiteral("No printer is found!")});
  for (int i = 0; i < 4; ++i) dialog->IpBox(i)->setText(QStringLiteral("192"));
  // Three parts stay valid at 192, so the refusal is due to the 300 alone.
  dialog->IpBox(2)->setText(QStringLiteral("300"));
  dialog->accept();
  EXPECT_NE(dialog->result(), QDialog::Accepted);
  // Position 0 is the message about the unanswered search above.
  EXPECT_EQ(Told().value(1), QStringLiteral("Each part of the network address must be a number from 0 to 255."));
  // A refused address must not reach the file, where the next opening would load it.
  EXPECT_TRUE(Stored("NETPort/IPAddress").isEmpty());

  // A parallel address that is no number is refused too.
  auto parallel = Open(Choice(12, 0));
  // Starts like a hexadecimal number but has no valid digits after the prefix. The prompt is
  // shared with the first dialog, so this message is the third.
  parallel->LptAddressBox()->setEditText(QStringLiteral("0xZZ"));
  parallel->accept();
  EXPECT_NE(parallel->result(), QDialog::Accepted);
  EXPECT_EQ(Told().value(2), QStringLiteral("The parallel port address must be a number such as 0x378 or 888."));
}

TEST_F(PrinterSet, TranslatedInEveryLanguage) {
  // No choice is loaded, as the texts alone matter here.
  TFormPrinterSet dialog(&prompt, nullptr, services);
  for (const char* language : {"English", "Portuguese", "Simplified", "Traditional"}) {
    SCOPED_TRACE(language);
    const QString file = QStringLiteral(STIKORA_SOURCE_DIR "/share/stikora/Language/%1.lan").arg(QLatin1String(language));
    EXPECT_EQ(UntranslatedTexts(&dialog, file, QStringLiteral("FormPrinterSet")), QStringList());
  }
}

// With a private CUPS server: the driver printers are its "KRN-" queues.
class PrinterSetSpooler : public PrinterSet {
 protected:
  void SetUp() override {
    // The base part has to run first, as it resets the remembered driver printer and removes the
    // settings file. The server has to be up before a dialog is opened, since that is when the
    // queues are listed.
    PrinterSet::SetUp();
    test::TCupsOptions options;
    // The names probe the filter. "krn-a1" differs in case and "Back-KRN-2" has the mark in the
    // middle, and both count. "KRN_B2" has an underscore instead of the hyphen and "Office" has no
    // mark, so both are left out.
    options.queues = {{"Office"}, {"KRN-Transfer"}, {"krn-a1"}, {"Back-KRN-2"}, {"KRN_B2"}};
    std::string why;
    ASSERT_TRUE(server.Start(options, why)) << why;
  }
  test::TCupsServer server;
};

TEST_F(PrinterSetSpooler, TheDriverListHoldsOnlyKrnQueues) {
  auto dialog = Open(Choice(12, 99));
  EXPECT_TRUE(dialog->DriverRadio()->isChecked());
  QStringList listed = Items(dialog->DriverPrinterBox());
  // Sorted without regard to case, so the check does not depend on the order in which the server
  // lists its queues.
  listed.sort(Qt::CaseInsensitive);
  EXPECT_EQ(listed, (QStringList{"Back-KRN-2", "krn-a1", "KRN-Transfer"}));
  // With nothing remembered yet, KRN-Transfer is preselected even though other queues match.
  EXPECT_EQ(dialog->DriverPrinterBox()->currentText(), QStringLiteral("KRN-Transfer"));
  EXPECT_EQ(dialog->StatusLine()->text(), QStringLiteral("Port:Driver"));

  dialog->DriverPrinterBox()->setCurrentText(QStringLiteral("krn-a1"));
  // Selecting the text does not count as a user's choice. The signal does, and the dialog acts on
  // it.
  dialog->DriverPrinterBox()->textActivated(QStringLiteral("krn-a1"));
  // The choice takes effect in the shared state at once, before the dialog is accepted.
  EXPECT_EQ(DriverPrinterState().DriverPrinterName(), QStringLiteral("krn-a1"));
  dialog->accept();
  EXPECT_EQ(dialog->Choice().Setting.PortKind(), 99);
  EXPECT_EQ(Stored("PortName/DriverName"), QStringLiteral("krn-a1"));
  // The next opening selects the remembered printer.
  EXPECT_EQ(Open(Choice(12, 99))->DriverPrinterBox()->currentText(), QStringLiteral("krn-a1"));
}

TEST_F(PrinterSetSpooler, PropertiesComeFromTheQueue) {
  auto dialog = Open(Choice(12, 99));
  QStringList shown;
  // Copies the options into `shown` while the dialog exists. Nothing closes it here, so the helper
  // does after `act` returns.
  OnNextDialog<TFormQueueProperties>([&](TFormQueueProperties& d) {
    for (const auto& [name, value] : d.Options()) shown << name + QLatin1Char('=') + value;
  });
  dialog->PrinterPropertiesButton()->click();
  EXPECT_TRUE(shown.contains(QStringLiteral("device-uri=socket://127.0.0.1:9"))) << shown.join(QLatin1Char(' ')).toStdString();

  // Document properties: the queue's job defaults, kept for the printer when confirmed.
  OnNextDialog<TFormQueueProperties>([](TFormQueueProperties& d) {
    // Looks the row up by name because its position depends on what the queue reports.
    for (int row = 0; row < d.Table()->rowCount(); ++row)
      if (d.Table()->item(row, 0)->text() == QLatin1String("copies")) d.Table()->item(row, 1)->setText(QStringLiteral("3"));
    // The edited value is kept when the dialog is confirmed.
    d.accept();
  });
  dialog->DocumentPropertiesButton()->click();
  ASSERT_TRUE(DriverPrinterState().DocumentSettings());
  EXPECT_TRUE(DriverPrinterState().DocumentSettings()->contains(qMakePair(QStringLiteral("copies"), QStringLiteral("3"))));
  // Attributes that describe the printer itself do not belong among the job options, so none may
  // be kept with them.
  for (const auto& option : *DriverPrinterState().DocumentSettings())
    EXPECT_FALSE(option.first.startsWith(QLatin1String("printer-"))) << option.first.toStdString();
  // Choosing another printer drops them.
  dialog->DriverPrinterBox()->setCurrentText(QStringLiteral("krn-a1"));
  dialog->DriverPrinterBox()->textActivated(QStringLiteral("krn-a1"));
  EXPECT_FALSE(DriverPrinterState().DocumentSettings());

  // A printer that went away cannot be opened.
  std::string out;
  // Removes the queue behind the open dialog's back. Its box still offers the name, which is how a
  // user would run into this.
  ASSERT_EQ(server.Run({"lpadmin", "-x", "KRN-Transfer"}, out), 0) << out;
  // Changes the box without the signal, so the shared state still names krn-a1, which exists. The
  // message shows that the button goes by the text in the box.
  dialog->DriverPrinterBox()->setCurrentText(QStringLiteral("KRN-Transfer"));
  dialog->DocumentPropertiesButton()->click();
  EXPECT_EQ(Told(), QStringList{QStringLiteral("The printer cannot be opened.")});
  // Without KRN-Transfer there is no port to convert.
  dialog->PortConversionButton()->click();
  EXPECT_EQ(Told().value(1), QStringLiteral("No printer is installed on the KRN-Transfer port."));
  // The check for KRN-Transfer comes before the conversion dialog, so that is never opened.
  EXPECT_EQ(conversions, 0);
}

TEST_F(PrinterSetSpooler, PortConversionOpensForTheDriverPrinter) {
  auto dialog = Open(Choice(12, 99));
  dialog->PortConversionButton()->click();
  // Conversion opens without the user picking a printer first, since KRN-Transfer exists on this
  // server.
  EXPECT_EQ(conversions, 1);
  EXPECT_TRUE(prompt.Asked.empty());
}

TEST_F(PrinterSet, NoDriverPrinterIsTold) {
  test::TCupsServer server;
  test::TCupsOptions options;
  // The server runs and has a queue, but none with the "KRN-" mark, so the list is empty for lack
  // of a match and not for lack of a spooler.
  options.queues = {{"Office"}};
  std::string why;
  ASSERT_TRUE(server.Start(options, why)) << why;
  auto dialog = Open(Choice(12, 99));
  EXPECT_EQ(dialog->DriverPrinterBox()->count(), 0);
  dialog->DocumentPropertiesButton()->click();
  dialog->PrinterPropertiesButton()->click();
  // Each of the two buttons gives the message once, and opening the dialog with the driver port
  // gives none.
  EXPECT_EQ(Told(), QStringList(2, QStringLiteral("No driver printer is installed.")));
}

}  // namespace
}  // namespace stikora
