// The printer settings dialog: its controls, their layout and the rules that tie them
// together. Loading and taking the record are in FormPrinterSetRecord.cpp, the port choices in
// FormPrinterSetPorts.cpp.
#include "printing/ui/FormPrinterSet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "base/ui/DialogParts.h"
#include "base/Messages.h"
#include "base/ui/Translate.h"
#include "document/PortStatusText.h"
#include "printing/PrinterSetRules.h"
#include "printing/ports/PortConfig.h"
#include "printing/ui/FormDriver.h"
#include "printing/ui/MillimetreField.h"

namespace stikora {
namespace {

// Line settings offered for the serial port.
constexpr const char* kBaudRates[] = {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
constexpr int kComPorts = 8;
constexpr int kDensities = 16;
// Feed adjustment and print position: -9.9 to 9.9 mm (the record keeps -99 to 99 tenths).
constexpr double kAdjustLimitMm = 9.9;

QComboBox* ListBox(QWidget* parent, const char* name, std::initializer_list<const char*> items) {
  auto* box = name ? Named(new QComboBox(parent), name) : new QComboBox(parent);
  for (const char* item : items) box->addItem(QString::fromUtf8(item));
  return box;
}

QLabel* Caption(QWidget* parent, const char* name, const char* text) {
  return Named(new QLabel(QString::fromUtf8(text), parent), name);
}

TFormPrinterSet::TServices WithDefaults(TFormPrinterSet::TServices s) {
  if (!s.ProbeUsb) s.ProbeUsb = [] { return ProbeUsbPrinters(TPortConfig::Load()); };
  if (!s.Browser) s.Browser = [] { return MakeDnsSdPrinterBrowser(); };
  if (!s.ShowPortConversion)
    s.ShowPortConversion = [](QWidget* parent) {
      TFormDriver dialog(parent);
      dialog.exec();
    };
  return s;
}

}  // namespace

TFormPrinterSet::TFormPrinterSet(TUserPrompt* prompt, QWidget* parent, TServices services)
    : QDialog(parent),
      prompt_(prompt),
      services_(WithDefaults(std::move(services))),
      model_(new QComboBox(this)),
      serial_(Named(new QRadioButton(QStringLiteral("Serial port"), this), "RadioButtonCom")),
      parallel_(Named(new QRadioButton(QStringLiteral("Parallel port"), this), "RadioButtonLpt")),
      usb_(Named(new QRadioButton(QStringLiteral("USB"), this), "RadioButtonUsb")),
      network_(Named(new QRadioButton(QStringLiteral("Network"), this), "RadioButtonNet")),
      driver_(Named(new QRadioButton(QStringLiteral("Driver"), this), "RadioButtonDriver")),
      usbPrinter_(Named(new QRadioButton(QStringLiteral("USB printer"), this), "RadioButtonUsbPrinter")),
      usbDevice_(Named(new QRadioButton(QStringLiteral("USB device"), this), "RadioButtonUsbDevice")),
      com_(new QComboBox(this)),
      baud_(new QComboBox(this)),
      parity_(ListBox(this, "ComboBoxParity", {"Even", "Odd", "None"})),
      dataBits_(ListBox(this, nullptr, {"8"})),
      stopBits_(ListBox(this, nullptr, {"1"})),
      flow_(ListBox(this, "ComboBoxFlow", {"XON/XOFF", "Hardware", "None"})),
      lptAddress_(ListBox(this, nullptr, {"0x378", "0x278"})),
      usbNumber_(new QComboBox(this)),
      autoGetIp_(Named(new QPushButton(QStringLiteral("Auto Get IP"), this), "ButtonAutoGetIp")),
      ipList_(new QComboBox(this)),
      driverPrinter_(new QComboBox(this)),
      documentProperties_(Named(new QPushButton(QStringLiteral("文档属性..."), this), "ButtonDocProps")),
      printerProperties_(Named(new QPushButton(QStringLiteral("打印机设置..."), this), "ButtonPrinterProps")),
      portConversion_(Named(new QPushButton(QStringLiteral("驱动高级设置"), this), "ButtonDriverAdvanced")),
      dpi_(ListBox(this, "ComboBoxDpi", {"203 DPI", "300 DPI"})),
      paperType_(ListBox(this, "ComboBoxPaperType", {"Continuous", "Black mark", "Gap labels"})),
      printType_(ListBox(this, "ComboBoxPrintType", {"Direct thermal", "Thermal transfer"})),
      feedMode_(ListBox(this, "ComboBoxFeedMode", {"Tear off", "Rewind", "Peel off", "Peel mode"})),
      speed_(new QComboBox(this)),
      density_(new QComboBox(this)),
      direction_(ListBox(this, "ComboBoxDirection", {"Normal", "Rotated 180°"})),
      lcd_(ListBox(this, "ComboBoxLcd", {"No refresh", "Refresh"})),
      feedAdjust_(MakeMillimetreField(this, -kAdjustLimitMm, kAdjustLimitMm)),
      printPosition_(MakeMillimetreField(this, -kAdjustLimitMm, kAdjustLimitMm)),
      clearFlash_(Named(new QCheckBox(QStringLiteral("Clear Flash"), this), "CheckBoxClearFlash")),
      saveFlash_(Named(new QCheckBox(QStringLiteral("Save to Flash"), this), "CheckBoxSaveFlash")),
      calibrate_(Named(new QPushButton(QStringLiteral("Calibrate Label"), this), "ButtonCalibrate")),
      status_(new QLabel(this)) {
  // Built with the designed texts; the interface language replaces them when shown.
  setObjectName(QStringLiteral("FormPrinterSet"));
  setWindowTitle(QStringLiteral("Configura??o de Impressora"));
  for (int i = 1; i <= kComPorts; ++i) com_->addItem(QStringLiteral("COM%1").arg(i));
  for (const char* rate : kBaudRates) baud_->addItem(QString::fromLatin1(rate));
  for (int i = 1; i <= kDensities; ++i) density_->addItem(QString::number(i));
  lptAddress_->setEditable(true);
  const auto* octet = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), this);
  for (auto& box : ip_) {
    box = new QLineEdit(this);
    box->setValidator(octet);
    box->setMaxLength(3);
    box->setFixedWidth(44);
  }

  auto* top = new QHBoxLayout;
  top->addWidget(Caption(this, "LabelModel", "Printer model:"));
  top->addWidget(model_, 1);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(Named(new QPushButton(QStringLiteral("OK"), this), "btnOk"), QDialogButtonBox::AcceptRole);
  buttons->addButton(Named(new QPushButton(QStringLiteral("Cancel"), this), "btnCancel"), QDialogButtonBox::RejectRole);
  ShareButtonCaptions(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &TFormPrinterSet::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TFormPrinterSet::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(status_, 1);
  bottom->addWidget(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(BuildPortGroup());
  layout->addWidget(BuildPrintGroup());
  layout->addLayout(bottom);
  Connect();
  TranslateWhenActivated(this);
}

TFormPrinterSet::~TFormPrinterSet() = default;

QWidget* TFormPrinterSet::BuildPortGroup() {
  // Not named: a named group box of radio buttons would be translated as a radio group.
  auto* group = new QGroupBox(Msg(QStringLiteral("FormPrinterSetInside"), QStringLiteral("port"), QStringLiteral("Port")), this);
  auto* grid = new QGridLayout(group);
  auto* ports = new QButtonGroup(group);
  for (QRadioButton* r : {serial_, parallel_, usb_, network_, driver_}) ports->addButton(r);
  auto* usbKinds = new QButtonGroup(group);
  usbKinds->addButton(usbPrinter_);
  usbKinds->addButton(usbDevice_);

  auto* line = new QHBoxLayout;
  line->addWidget(com_);
  line->addWidget(Caption(group, "LabelBaud", "Baud rate:"));
  line->addWidget(baud_);
  line->addWidget(Caption(group, "LabelParity", "Parity:"));
  line->addWidget(parity_);
  line->addWidget(Caption(group, "LabelDataBits", "Data bits:"));
  line->addWidget(dataBits_);
  line->addWidget(Caption(group, "LabelStopBits", "Stop bits:"));
  line->addWidget(stopBits_);
  line->addWidget(Caption(group, "LabelFlow", "Flow control:"));
  line->addWidget(flow_);
  line->addStretch();
  grid->addWidget(serial_, 0, 0);
  grid->addLayout(line, 0, 1);

  auto* lpt = new QHBoxLayout;
  lpt->addWidget(Caption(group, "LabelLptAddress", "Address:"));
  lpt->addWidget(lptAddress_);
  lpt->addStretch();
  grid->addWidget(parallel_, 1, 0);
  grid->addLayout(lpt, 1, 1);

  auto* usb = new QHBoxLayout;
  usb->addWidget(usbNumber_);
  usb->addWidget(usbPrinter_);
  usb->addWidget(usbDevice_);
  usb->addStretch();
  grid->addWidget(usb_, 2, 0);
  grid->addLayout(usb, 2, 1);

  auto* net = new QHBoxLayout;
  for (size_t i = 0; i < ip_.size(); ++i) {
    if (i > 0) net->addWidget(new QLabel(QStringLiteral("."), group));
    net->addWidget(ip_[i]);
  }
  net->addWidget(autoGetIp_);
  net->addWidget(ipList_, 1);
  grid->addWidget(network_, 3, 0);
  grid->addLayout(net, 3, 1);

  auto* drv = new QHBoxLayout;
  drv->addWidget(driverPrinter_, 1);
  drv->addWidget(documentProperties_);
  drv->addWidget(printerProperties_);
  drv->addWidget(portConversion_);
  grid->addWidget(driver_, 4, 0);
  grid->addLayout(drv, 4, 1);
  return group;
}

QWidget* TFormPrinterSet::BuildPrintGroup() {
  auto* group = Named(new QGroupBox(QStringLiteral("Print settings"), this), "GroupBoxPrint");
  auto* grid = new QGridLayout(group);
  struct TRow {
    const char* name;
    const char* text;
    QWidget* field;
  };
  const TRow rows[] = {
      {"LabelDpi", "Resolution:", dpi_},
      {"LabelSpeed", "Speed:", speed_},
      {"LabelPaperType", "Paper type:", paperType_},
      {"LabelDensity", "Density:", density_},
      {"LabelPrintType", "Print type:", printType_},
      {"LabelDirection", "Print direction:", direction_},
      {"LabelFeedMode", "Feed mode:", feedMode_},
      {"LabelLcd", "LCD:", lcd_},
      {"LabelFeedAdjust", "Feed adjustment (mm):", feedAdjust_},
      {"LabelPrintPos", "Print position (mm):", printPosition_},
  };
  int i = 0;
  for (const TRow& r : rows) {
    const int row = i / 2, column = (i % 2) * 2;
    grid->addWidget(Caption(group, r.name, r.text), row, column);
    grid->addWidget(r.field, row, column + 1);
    ++i;
  }
  auto* flags = new QHBoxLayout;
  flags->addWidget(clearFlash_);
  flags->addWidget(saveFlash_);
  flags->addStretch();
  flags->addWidget(calibrate_);
  grid->addLayout(flags, (i + 1) / 2, 0, 1, 4);
  return group;
}

void TFormPrinterSet::Connect() {
  connect(model_, &QComboBox::currentIndexChanged, this, [this] { ModelChanged(ModelCode()); });
  connect(dpi_, &QComboBox::currentIndexChanged, this, [this] { FillSpeeds(); });
  connect(paperType_, &QComboBox::currentIndexChanged, this, [this] { PaperTypeChanged(); });
  connect(feedMode_, &QComboBox::currentIndexChanged, this, [this] { FeedModeChanged(); });
  for (QRadioButton* r : {serial_, parallel_, usb_, network_, driver_})
    connect(r, &QRadioButton::toggled, this, [this] { PortChanged(); });
  connect(usb_, &QRadioButton::clicked, this, [this] { UsbChosen(); });
  connect(driver_, &QRadioButton::clicked, this, [this] { FillDriverPrinters(); });
  connect(autoGetIp_, &QPushButton::clicked, this, [this] { AutoGetIp(); });
  connect(ipList_, &QComboBox::textActivated, this, [this](const QString& text) { ShowAddress(text); });
  connect(driverPrinter_, &QComboBox::textActivated, this, [this] { DriverPrinterChosen(); });
  connect(documentProperties_, &QPushButton::clicked, this, [this] { ShowDocumentProperties(); });
  connect(printerProperties_, &QPushButton::clicked, this, [this] { ShowPrinterProperties(); });
  connect(portConversion_, &QPushButton::clicked, this, [this] { ShowPortConversion(); });
  connect(calibrate_, &QPushButton::clicked, this, [this] { Calibrate(); });
}

int TFormPrinterSet::ModelCode() const {
  const QVariant code = model_->currentData();
  return code.isValid() ? code.toInt() : ModelCodeOfBoxIndex(model_->currentIndex());
}

void TFormPrinterSet::ModelChanged(int code) {
  rulesModel_ = code;
  FillSpeeds();
  const TModelControls fixed = ModelControls(code);
  if (fixed.DpiIndex) dpi_->setCurrentIndex(*fixed.DpiIndex);
  dpi_->setEnabled(!fixed.DpiIndex);
  if (fixed.PrintType) printType_->setCurrentIndex(*fixed.PrintType);
  printType_->setEnabled(!fixed.PrintType);
  if (fixed.LcdRefresh) lcd_->setCurrentIndex(*fixed.LcdRefresh);
  lcd_->setEnabled(fixed.LcdEnabled);
}

void TFormPrinterSet::FillSpeeds() {
  const QString chosen = speed_->currentText();
  speed_->clear();
  speed_->addItems(SpeedChoices(model_->currentText(), dpi_->currentIndex()));
  speed_->setCurrentIndex(speed_->findText(chosen));
}

void TFormPrinterSet::PaperTypeChanged() { direction_->setEnabled(paperType_->currentIndex() != 0); }

void TFormPrinterSet::FeedModeChanged() {
  constexpr int kRewind = 1;
  feedAdjust_->setEnabled(feedMode_->currentIndex() != kRewind);
}

void TFormPrinterSet::ShowPortStatus(int portKind) { status_->setText(PortStatusText(portKind)); }

}  // namespace stikora
