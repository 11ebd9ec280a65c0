#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "document/PrinterChoice.h"
#include "printing/ports/PrinterBrowser.h"
#include "printing/ports/UsbProbe.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace stikora {

class TUserPrompt;

// The printer settings dialog: the printer model, the port (serial with its line settings,
// parallel, USB, network, driver printer) and the media and print settings of a document's
// printer setting, with the print position adjustment of its header block. It edits a copy;
// the document takes the choice only when the dialog is confirmed.
class TFormPrinterSet : public QDialog {
 public:
  // How the dialog reaches the machine; each has a working default.
  struct TServices {
    std::function<TUsbPrinters()> ProbeUsb;                      // the USB printers present
    std::function<std::unique_ptr<TPrinterBrowser>()> Browser;   // "Auto Get IP"
    std::function<void(QWidget* parent)> ShowPortConversion;     // the port conversion dialog
  };

  explicit TFormPrinterSet(TUserPrompt* prompt, QWidget* parent = nullptr, TServices services = {});
  ~TFormPrinterSet() override;

  // Fills the controls from a document's choice. A USB port with no USB printer present is
  // reported and becomes COM1.
  void SetChoice(const TPrinterChoice& choice);
  // The confirmed choice (the choice given when the dialog was not confirmed).
  const TPrinterChoice& Choice() const { return choice_; }

  // OK: checks the port choice and the fields, writes the port choices that outlive the
  // document to "DriverPortName.ini" and takes the controls into the choice. Stays open, with
  // the focus on the field, when something cannot be taken.
  void accept() override;

  // The controls, for the designer's tests.
  QComboBox* ModelBox() const { return model_; }
  QRadioButton* SerialRadio() const { return serial_; }
  QRadioButton* ParallelRadio() const { return parallel_; }
  QRadioButton* UsbRadio() const { return usb_; }
  QRadioButton* UsbPrinterRadio() const { return usbPrinter_; }
  QRadioButton* UsbDeviceRadio() const { return usbDevice_; }
  QRadioButton* NetworkRadio() const { return network_; }
  QRadioButton* DriverRadio() const { return driver_; }
  QComboBox* ComBox() const { return com_; }
  QComboBox* BaudBox() const { return baud_; }
  QComboBox* ParityBox() const { return parity_; }
  QComboBox* FlowBox() const { return flow_; }
  QComboBox* LptAddressBox() const { return lptAddress_; }
  QComboBox* UsbBox() const { return usbNumber_; }
  QLineEdit* IpBox(int i) const { return ip_[static_cast<size_t>(i)]; }
  QPushButton* AutoGetIpButton() const { return autoGetIp_; }
  QComboBox* IpList() const { return ipList_; }
  QComboBox* DriverPrinterBox() const { return driverPrinter_; }
  QPushButton* DocumentPropertiesButton() const { return documentProperties_; }
  QPushButton* PrinterPropertiesButton() const { return printerProperties_; }
  QPushButton* PortConversionButton() const { return portConversion_; }
  QComboBox* DpiBox() const { return dpi_; }
  QComboBox* PaperTypeBox() const { return paperType_; }
  QComboBox* PrintTypeBox() const { return printType_; }
  QComboBox* FeedModeBox() const { return feedMode_; }
  QComboBox* SpeedBox() const { return speed_; }
  QComboBox* DensityBox() const { return density_; }
  QComboBox* DirectionBox() const { return direction_; }
  QComboBox* LcdBox() const { return lcd_; }
  QLineEdit* FeedAdjustField() const { return feedAdjust_; }
  QLineEdit* PrintPositionField() const { return printPosition_; }
  QCheckBox* ClearFlashBox() const { return clearFlash_; }
  QCheckBox* SaveFlashBox() const { return saveFlash_; }
  QPushButton* CalibrateButton() const { return calibrate_; }
  QLabel* StatusLine() const { return status_; }

 private:
  QWidget* BuildPortGroup();
  QWidget* BuildPrintGroup();
  void Connect();

  // Loading (FormPrinterSetRecord.cpp).
  void LoadPort(const TPrinterSetting& s);
  void LoadPrint(const TPrinterSetting& s, const THeaderBlock& header);
  void SelectSpeed(int code);
  // Taking the controls on OK; false when the dialog must stay open.
  bool TakePort(TPrinterSetting& s);
  bool TakeNetworkAddress();
  void TakePrint(TPrinterSetting& s, THeaderBlock& header) const;

  // The model box: its code, the speeds and fixed controls of the model shown.
  int ModelCode() const;
  // Applies the speeds and fixed controls of a model code: the document's when the dialog
  // opens, the box's when the user picks another model.
  void ModelChanged(int code);
  void FillSpeeds();
  void PaperTypeChanged();
  void FeedModeChanged();
  void ShowPortStatus(int portKind);

  // Port choices (FormPrinterSetPorts.cpp).
  void PortChanged();
  // Looks for USB printers and offers them; false (both USB choices disabled) when none is
  // present. `number` is selected when offered.
  bool ProbeUsb(int number = 0);
  void UsbChosen();
  void FallBackToCom1();
  void AutoGetIp();
  void ShowAddress(const QString& dotted);
  void FillDriverPrinters();
  void DriverPrinterChosen();
  void ShowDocumentProperties();
  void ShowPrinterProperties();
  void ShowPortConversion();
  void Calibrate();
  void Tell(const char* key, const char* fallback);
  void TellText(const QString& text);

  TUserPrompt* prompt_;
  TServices services_;
  TPrinterChoice choice_;
  int rulesModel_ = 0;  // the model code whose fixed controls apply
  // Which USB library the last probe found printers for.
  bool usbPrinterOffered_ = false;
  bool usbDeviceOffered_ = false;

  QComboBox* model_;
  QRadioButton* serial_;
  QRadioButton* parallel_;
  QRadioButton* usb_;
  QRadioButton* network_;
  QRadioButton* driver_;
  QRadioButton* usbPrinter_;
  QRadioButton* usbDevice_;
  QComboBox* com_;
  QComboBox* baud_;
  QComboBox* parity_;
  QComboBox* dataBits_;
  QComboBox* stopBits_;
  QComboBox* flow_;
  QComboBox* lptAddress_;
  QComboBox* usbNumber_;
  std::array<QLineEdit*, 4> ip_{};
  QPushButton* autoGetIp_;
  QComboBox* ipList_;
  QComboBox* driverPrinter_;
  QPushButton* documentProperties_;
  QPushButton* printerProperties_;
  QPushButton* portConversion_;
  QComboBox* dpi_;
  QComboBox* paperType_;
  QComboBox* printType_;
  QComboBox* feedMode_;
  QComboBox* speed_;
  QComboBox* density_;
  QComboBox* direction_;
  QComboBox* lcd_;
  QLineEdit* feedAdjust_;
  QLineEdit* printPosition_;
  QCheckBox* clearFlash_;
  QCheckBox* saveFlash_;
  QPushButton* calibrate_;
  QLabel* status_;
};

}  // namespace stikora
