// The printer settings dialog between its controls and the printer setting record: filling
// the controls when it opens and taking them back on OK.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "document/PrinterModels.h"
#include "printing/PrinterSetRules.h"
#include "printing/PrinterUnits.h"
#include "printing/ports/PortConfig.h"
#include "printing/ports/PortIO.h"
#include "printing/ports/PortSetting.h"
#include "printing/ui/FormPrinterSet.h"
#include "printing/ui/MillimetreField.h"

namespace stikora {
namespace {

// Parity box entries: even, odd, none; the record counts 0 none, 1 odd, 2 even.
constexpr int kParityOfIndex[] = {2, 1, 0};
constexpr int kNoFlowControl = 2;
// Shown when the record holds a rate that the box does not list.
constexpr const char* kDefaultBaud = "38400";

// The box's index, or `kept` when nothing is chosen (a value the box does not offer).
int IndexOr(const QComboBox* box, int kept) { return box->currentIndex() >= 0 ? box->currentIndex() : kept; }

// Tenths of a millimetre, as the record keeps adjustments.
std::int32_t Tenths(double mm) { return RoundDots(mm * 10); }

}  // namespace

// The order matters: ModelChanged sets up the speed list before SelectSpeed searches it, and
// LoadPort depends on the model through rulesModel_ and the model box text.
void TFormPrinterSet::SetChoice(const TPrinterChoice& choice) {
  choice_ = choice;
  const TPrinterSetting& s = choice.Setting;

  {
    // Keeps clearing and refilling from looking like the user picking a model; ModelChanged is
    // called once below, with the document's own code.
    const QSignalBlocker quiet(model_);
    model_->clear();
    const QStringList names = ModelBoxNames();
    // The code travels as item data, so a box position need not equal a model code.
    for (int i = 0; i < names.size(); ++i) model_->addItem(names[i], ModelCodeOfBoxIndex(i));
    int index = ModelBoxIndexOfCode(choice.Model);
    if (index < 0 || index >= model_->count()) {
      // A model the box does not hold is shown under its own name and keeps its code.
      const QString name = PrinterModelName(choice.Model);
      model_->addItem(name.isEmpty() ? QString::number(choice.Model) : name, choice.Model);
      index = model_->count() - 1;
    }
    model_->setCurrentIndex(index);
  }
  clearFlash_->setChecked(s.ClearFlash() == TPrinterSetting::kFlashOn);
  saveFlash_->setChecked(s.SaveToFlash() == TPrinterSetting::kFlashOn);
  LoadPrint(s, choice.Header);
  ModelChanged(choice.Model);
  SelectSpeed(s.PrintSpeed());
  LoadPort(s);
  PaperTypeChanged();
  FeedModeChanged();
}

// An index beyond a box's entries leaves nothing selected. TakePrint then finds -1 and IndexOr
// keeps the record's value, so a document with an unknown setting does not lose it merely by being
// opened and confirmed.
void TFormPrinterSet::LoadPrint(const TPrinterSetting& s, const THeaderBlock& header) {
  dpi_->setCurrentIndex(s.DpiIndex());
  paperType_->setCurrentIndex(s.PaperType());
  printType_->setCurrentIndex(s.PrintType());
  feedMode_->setCurrentIndex(s.FeedMode());
  density_->setCurrentIndex(s.Density());
  direction_->setCurrentIndex(s.PrintDirection());
  lcd_->setCurrentIndex(s.LcdRefresh());
  // The record counts tenths: 25 is shown as 2.5 mm, and Tenths turns it back into 25 on OK.
  SetMillimetreValue(feedAdjust_, s.FeedAdjust() / 10.0);
  SetMillimetreValue(printPosition_, header.PrintPositionAdjust() / 10.0);
}

// Searches by text because the list varies with the model. A speed that is not listed leaves the
// box without a selection.
void TFormPrinterSet::SelectSpeed(int code) { speed_->setCurrentIndex(speed_->findText(SpeedTextOfCode(code))); }

// Works on a local copy of the port kind; corrections made here affect only what is shown until OK
// stores them.
void TFormPrinterSet::LoadPort(const TPrinterSetting& s) {
  int kind = s.PortKind();
  const TPortFamily family = PortFamilyOf(kind);
  const bool usbKind = family == TPortFamily::Usblp || family == TPortFamily::UsbDevice;
  // Kind 0 is the value TakePort stores for the parallel port.
  if (usbKind && !UsbDeviceLibraryAllowed(rulesModel_)) kind = 0;
  // Reverses the serial case of TakePort: kind 7 selects index 2. Other ports preset the first
  // entry.
  com_->setCurrentIndex(PortFamilyOf(kind) == TPortFamily::Serial ? kind - 5 : 0);
  const int baud = baud_->findText(QString::number(s.BaudRate()));
  baud_->setCurrentIndex(baud >= 0 ? baud : baud_->findText(QLatin1String(kDefaultBaud)));
  // Searches the table backwards: a record value of 2 (even) is found at index 0. A value outside
  // the table leaves the box as it was.
  for (int i = 0; i < parity_->count(); ++i)
    if (kParityOfIndex[i] == s.Parity()) parity_->setCurrentIndex(i);
  // 0 and 1 are box positions as they stand; anything higher is shown as index 2, so a stored 5
  // comes back as 2 on OK.
  flow_->setCurrentIndex(s.FlowControl() <= 1 ? s.FlowControl() : kNoFlowControl);
  lptAddress_->setEditText(LptAddressText(s.LptAddress()));
  // The address and the driver printer come from outside the document and are filled for every
  // port kind, so they are ready if the user switches to those ports.
  ShowAddress(TPortConfig::Load().IpAddress);
  FillDriverPrinters();

  switch (PortFamilyOf(kind)) {
    case TPortFamily::Serial: serial_->setChecked(true); break;
    case TPortFamily::Network: network_->setChecked(true); break;
    case TPortFamily::Driver: driver_->setChecked(true); break;
    case TPortFamily::Usblp:
    case TPortFamily::UsbDevice:
      usb_->setChecked(true);
      if (!ProbeUsb(PortNumberOf(kind) + (PortFamilyOf(kind) == TPortFamily::UsbDevice ? 1 : 0))) {
        Tell("message1", "No USB printer was found; the port is set to COM1.");
        FallBackToCom1();
        // Makes the status call below report COM1 instead of the missing USB port.
        kind = 5;
      }
      break;
    case TPortFamily::Parallel:
      parallel_->setChecked(true);
      break;
    case TPortFamily::None:
      // Kind 4 is the parallel port without a port; anything else is no port at all.
      (kind == 4 ? parallel_ : serial_)->setChecked(true);
      break;
  }
  PortChanged();
  ShowPortStatus(kind);
}

// Edits copies of the setting and header, so a refusal by TakePort leaves choice_ untouched.
// choice_ is assigned before QDialog::accept, so a caller reading Choice() after the dialog closes
// gets the new values.
void TFormPrinterSet::accept() {
  TPrinterSetting s = choice_.Setting;
  THeaderBlock header = choice_.Header;
  if (!TakePort(s)) return;
  s.SetClearFlash(clearFlash_->isChecked() ? TPrinterSetting::kFlashOn : 0);
  s.SetSaveToFlash(saveFlash_->isChecked() ? TPrinterSetting::kFlashOn : 0);
  TakePrint(s, header);
  choice_.Model = ModelCode();
  choice_.Setting = s;
  choice_.Header = header;
  ShowPortStatus(s.PortKind());
  QDialog::accept();
}

bool TFormPrinterSet::TakePort(TPrinterSetting& s) {
  // Everything is checked before anything is written: a refused OK changes nothing.
  const bool usbEmpty = usbNumber_->currentText().isEmpty() || !(usbPrinter_->isChecked() || usbDevice_->isChecked());
  if (usb_->isChecked() && usbEmpty) {
    Tell("message1", "No USB printer was found; the port is set to COM1.");
    serial_->setChecked(true);
    com_->setFocus();
    return false;
  }
  // Parsed for every port but required only for the parallel one; with another port selected,
  // unreadable text just leaves the stored address alone.
  const std::optional<std::int32_t> address = ParseLptAddress(lptAddress_->currentText());
  if (parallel_->isChecked() && !address) {
    Tell("message6", "The parallel port address must be a number such as 0x378 or 888.");
    lptAddress_->setFocus();
    return false;
  }
  // Has to be the last check, because it stores the address when it succeeds and a later refusal
  // could not undo that.
  if (network_->isChecked() && !TakeNetworkAddress()) return false;

  // Starts from the old kind, which survives if no port radio is checked.
  int kind = s.PortKind();
  if (driver_->isChecked()) {
    kind = 99;
    const QString name = driverPrinter_->currentText();
    if (!name.isEmpty()) TPortConfig::Store(QStringLiteral("PortName/DriverName"), name);
  } else if (network_->isChecked()) {
    kind = 98;
  } else if (usb_->isChecked()) {
    // USB number 1 becomes 13 through the printer files and 21 through the device library.
    kind = usbNumber_->currentText().toInt() + (usbPrinter_->isChecked() ? 12 : 20);
  } else if (parallel_->isChecked()) {
    kind = 0;
  } else if (serial_->isChecked()) {
    kind = com_->currentIndex() + 5;
  }
  s.SetPortKind(kind);
  s.SetBaudRate(baud_->currentText().toInt());
  // With no parity chosen, index 2 is used, which the table maps to 0, none.
  s.SetParity(kParityOfIndex[IndexOr(parity_, 2)]);
  // Data and stop bits are written as constants, whatever their boxes show.
  s.SetDataBits(8);
  s.SetStopBits(0);
  s.SetFlowControl(IndexOr(flow_, s.FlowControl()));
  if (address) s.SetLptAddress(*address);
  return true;
}

bool TFormPrinterSet::TakeNetworkAddress() {
  std::array<std::uint8_t, 4> numbers{};
  QStringList parts;
  for (size_t i = 0; i < ip_.size(); ++i) {
    const QString text = ip_[i]->text();
    if (text.isEmpty()) return true;  // no whole address: the configured one stays
    const int n = text.toInt();
    if (n > 255) {
      Tell("message7", "Each part of the network address must be a number from 0 to 255.");
      ip_[i]->setFocus();
      ip_[i]->selectAll();
      return false;
    }
    numbers[i] = static_cast<std::uint8_t>(n);
    parts << QString::number(n);
  }
  TPortConfig::Store(QStringLiteral("NETPort/IPAddress"), parts.join(QLatin1Char('.')));
  // The configuration keeps the address for the next opening; this call hands it to the port
  // object in use now.
  PortIO().SetNetAddress(numbers);
  return true;
}

void TFormPrinterSet::TakePrint(TPrinterSetting& s, THeaderBlock& header) const {
  s.SetReserved0(0);
  s.SetDpiIndex(IndexOr(dpi_, s.DpiIndex()));
  s.SetPaperType(IndexOr(paperType_, s.PaperType()));
  s.SetPrintType(IndexOr(printType_, s.PrintType()));
  s.SetFeedMode(IndexOr(feedMode_, s.FeedMode()));
  // Stored as a code taken from the text, since a position in the list would mean different speeds
  // on different models.
  s.SetPrintSpeed(SpeedCodeOfText(speed_->currentText()));
  s.SetDensity(IndexOr(density_, s.Density()));
  s.SetFeedAdjust(Tenths(MillimetreValue(feedAdjust_)));
  s.SetPrintDirection(IndexOr(direction_, s.PrintDirection()));
  s.SetLcdRefresh(IndexOr(lcd_, s.LcdRefresh()));
  // This adjustment lives in the header block, not in the printer setting, which is why both are
  // passed in.
  header.SetPrintPositionAdjust(Tenths(MillimetreValue(printPosition_)));
}

}  // namespace stikora
