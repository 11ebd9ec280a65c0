// The printer settings dialog's port choices while it is open: USB printers found by probing,
// network printers found by browsing, the driver printers of the spooler with their property
// buttons and the port conversion dialog, and label calibration.
#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "base/Messages.h"
#include "base/UserPrompt.h"
#include "document/ProgramDefaults.h"
#include "printing/DriverPrinterState.h"
#include "printing/Maintenance.h"
#include "printing/PortConversion.h"
#include "printing/PrinterSetRules.h"
#include "printing/ports/CupsQueues.h"
#include "printing/ports/PortConfig.h"
#include "printing/ports/PortIO.h"
#include "printing/ui/FormPrinterSet.h"
#include "printing/ui/FormQueueProperties.h"

namespace stikora {
namespace {

// A wait cursor while the dialog asks the machine or the network.
class TBusy {
 public:
  // Qt stacks override cursors, so each instance must pop exactly the one it pushed; that is why
  // copying is deleted. Keep the scope tight around the slow call, so that messages and dialogs
  // opened afterwards show the normal cursor.
  TBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusy() { QApplication::restoreOverrideCursor(); }
  TBusy(const TBusy&) = delete;
  TBusy& operator=(const TBusy&) = delete;
};

void Enable(std::initializer_list<QWidget*> widgets, bool on) {
  for (QWidget* w : widgets) w->setEnabled(on);
}

}  // namespace

void TFormPrinterSet::Tell(const char* key, const char* fallback) {
  TellText(Msg(QStringLiteral("FormPrinterSetInside"), QLatin1String(key), QString::fromUtf8(fallback)));
}

// With a null prompt the text is dropped and the caller carries on as if it had been shown.
void TFormPrinterSet::TellText(const QString& text) {
  if (prompt_) prompt_->Tell(Msg(QStringLiteral("All"), QStringLiteral("tishi"), QStringLiteral("Information")), text);
}

// Derives the enabled state from the port radios and the two offered flags, so it has to run after
// either changes. A USB library without printers stays disabled even while USB is chosen.
void TFormPrinterSet::PortChanged() {
  Enable({com_, baud_, parity_, dataBits_, stopBits_, flow_}, serial_->isChecked());
  lptAddress_->setEnabled(parallel_->isChecked());
  usbNumber_->setEnabled(usb_->isChecked());
  usbPrinter_->setEnabled(usb_->isChecked() && usbPrinterOffered_);
  usbDevice_->setEnabled(usb_->isChecked() && usbDeviceOffered_);
  Enable({ip_[0], ip_[1], ip_[2], ip_[3], autoGetIp_, ipList_}, network_->isChecked());
  Enable({driverPrinter_, documentProperties_, printerProperties_, portConversion_}, driver_->isChecked());
}

// Rebuilds the USB number list from a fresh probe. When nothing is found the list stays empty,
// which TakePort later reads as a USB port that cannot be taken.
bool TFormPrinterSet::ProbeUsb(int number) {
  TUsbPrinters found;
  {
    const TBusy busy;
    // Called without a test, so services_ must hold a callable here; an empty std::function would
    // throw.
    found = services_.ProbeUsb();
  }
  // The device library is asked first; the printer files only when it has nothing.
  const bool deviceLibrary = UsbDeviceLibraryAllowed(rulesModel_) && UsbDeviceLibraryOffered(model_->currentText());
  usbDeviceOffered_ = deviceLibrary && !found.Devices.empty();
  // At most one of the two flags is true, so the number list comes from a single library and one
  // radio can be checked for it.
  usbPrinterOffered_ = !usbDeviceOffered_ && !found.Printers.empty();
  usbNumber_->clear();
  const std::vector<int>& numbers = usbDeviceOffered_ ? found.Devices : found.Printers;
  if (usbDeviceOffered_ || usbPrinterOffered_) {
    for (int n : numbers) usbNumber_->addItem(QString::number(n));
    (usbDeviceOffered_ ? usbDevice_ : usbPrinter_)->setChecked(true);
    // findText gives -1 for a number that is not offered, and max turns that into the first entry.
    // With 1 and 3 listed, 3 selects index 1, while 2 selects index 0.
    usbNumber_->setCurrentIndex(std::max(0, usbNumber_->findText(QString::number(number))));
  }
  PortChanged();
  return usbDeviceOffered_ || usbPrinterOffered_;
}

// The number on show is read before ProbeUsb clears the list, so a printer still present stays
// selected. An empty box gives 0, which ends at the first entry unless 0 is itself listed.
void TFormPrinterSet::UsbChosen() {
  if (ProbeUsb(usbNumber_->currentText().toInt())) return;
  Tell("message1", "No USB printer was found; the port is set to COM1.");
  FallBackToCom1();
}

void TFormPrinterSet::FallBackToCom1() {
  serial_->setChecked(true);
  // Index 0 is what TakePort turns into port kind 0 + 5 = 5.
  com_->setCurrentIndex(0);
  PortChanged();
}

void TFormPrinterSet::AutoGetIp() {
  QString error;
  std::vector<TDiscoveredPrinter> printers;
  {
    const TBusy busy;
    printers = services_.Browser()->Browse(&error);
  }
  const QStringList addresses = PrinterAddresses(printers);
  if (addresses.isEmpty()) {
    TellText(error.isEmpty() ? QStringLiteral("No printer is found!") : QStringLiteral("No printer is found!\n") + error);
    return;
  }
  // The old list and address are replaced only once something was found; a failed search leaves
  // both as they were. OK reads the four address fields, not this list, so the first hit is copied
  // into them.
  ipList_->clear();
  ipList_->addItems(addresses);
  ipList_->setCurrentIndex(0);
  ShowAddress(addresses.first());
}

void TFormPrinterSet::ShowAddress(const QString& dotted) {
  const QStringList parts = dotted.trimmed().split(QLatin1Char('.'));
  if (parts.size() != static_cast<qsizetype>(ip_.size())) return;
  for (const QString& part : parts)
    if (part.isEmpty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); }))
      return;
  for (size_t i = 0; i < ip_.size(); ++i) ip_[i]->setText(parts[static_cast<qsizetype>(i)]);
}

void TFormPrinterSet::FillDriverPrinters() {
  TQueueList queues;
  {
    const TBusy busy;
    queues = CupsQueues();
  }
  driverPrinter_->clear();
  driverPrinter_->addItems(DriverPrinterNames(queues.Names));
  // The choice falls through four sources: the name in the shared state, the configured name if
  // that is empty, the spooler's default queue, then the first entry. A remembered name that is no
  // longer listed goes straight to the default queue. With no queues the index stays -1.
  QString remembered = DriverPrinterState().DriverPrinterName();
  if (remembered.isEmpty()) remembered = TPortConfig::Load().DriverName;
  int index = driverPrinter_->findText(remembered);
  if (index < 0) index = driverPrinter_->findText(queues.Default);
  if (index < 0 && driverPrinter_->count() > 0) index = 0;
  driverPrinter_->setCurrentIndex(index);
}

// Goes into the shared state at once, not on OK, and is the first name FillDriverPrinters looks
// for the next time.
void TFormPrinterSet::DriverPrinterChosen() {
  DriverPrinterState().SetDriverPrinterName(driverPrinter_->currentText());
}

void TFormPrinterSet::ShowDocumentProperties() {
  if (driverPrinter_->count() == 0) return Tell("message4", "No driver printer is installed.");
  const QString name = driverPrinter_->currentText();
  const std::optional<TQueueOptions> options = CupsQueueOptions(name, TQueueOptionKind::Document);
  if (!options) return Tell("message5", "The printer cannot be opened.");
  TDriverPrinterState& state = DriverPrinterState();
  // Kept settings belong to one queue, so they are shown again only if the remembered name
  // matches; otherwise the dialog starts from the options just read from the queue.
  const bool kept = state.DriverPrinterName() == name && state.DocumentSettings();
  TFormQueueProperties dialog(name, kept ? *state.DocumentSettings() : *options, true, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // Name and settings are stored as a pair, because the test above trusts the settings only under
  // their own queue name.
  state.SetDriverPrinterName(name);
  state.SetDocumentSettings(dialog.Options());
}

void TFormPrinterSet::ShowPrinterProperties() {
  if (driverPrinter_->count() == 0) return Tell("message4", "No driver printer is installed.");
  const QString name = driverPrinter_->currentText();
  const std::optional<TQueueOptions> options = CupsQueueOptions(name, TQueueOptionKind::Printer);
  if (!options) return Tell("message5", "The printer cannot be opened.");
  TFormQueueProperties dialog(name, *options, false, this);
  // Neither the result nor the options are read back, so nothing reaches the shared driver state,
  // unlike the document properties.
  dialog.exec();
}

void TFormPrinterSet::ShowPortConversion() {
  bool installed = false;
  {
    const TBusy busy;
    // The spooler is asked again on each call instead of relying on driverPrinter_, which holds
    // the queues as they were when it was filled.
    installed = CupsQueues().Names.contains(QLatin1String(kDriverPrinter));
  }
  if (!installed) return Tell("message3", "No printer is installed on the KRN-Transfer port.");
  services_.ShowPortConversion(this);
}

void TFormPrinterSet::Calibrate() {
  // Uses the program's default setting, so values still being edited in this dialog do not affect
  // the command.
  SendMaintenanceCommand(TMaintenanceCommand::Calibrate, PortIO(), ProgramDefaults().Setting, prompt_);
}

}  // namespace stikora
