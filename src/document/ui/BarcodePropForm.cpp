// The barcode property dialog: its pages, and filling them from the working copy.
#include "document/ui/BarcodePropForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "barcode/BarcodeChoices.h"
#include "base/ui/DialogParts.h"
#include "base/ui/NumberText.h"
#include "base/ui/OASpinConfEdit.h"
#include "base/ui/Translate.h"
#include "data/VariableKind.h"
#include "document/LabelDocument.h"
#include "document/ui/VariablePages.h"

namespace stikora {
namespace {

// A list of values (numbers, font names, symbology settings) that stays untranslated.
QComboBox* ValueList(QWidget* parent, const char* name, const QStringList& items) {
  auto* box = Named(new QComboBox(parent), name);
  box->addItems(items);
  KeepUntranslated(box);
  return box;
}

// A list of designed texts, which the language file translates.
QComboBox* TextList(QWidget* parent, const char* name, std::initializer_list<const char*> items) {
  auto* box = Named(new QComboBox(parent), name);
  for (const char* item : items) box->addItem(QString::fromUtf8(item));
  return box;
}

QStringList Range(int first, int last) {
  QStringList list;
  for (int v = first; v <= last; ++v) list << QString::number(v);
  return list;
}

QLabel* Caption(QWidget* parent, const char* name, const char* text, QWidget* buddy) {
  auto* label = Named(new QLabel(QString::fromUtf8(text), parent), name);
  label->setBuddy(buddy);
  return label;
}

// A millimetre field with one decimal, stepped by 0.1.
TOASpinConfEdit* MillimetreSpin(QWidget* parent, const char* name, double low, double high) {
  auto* spin = Named(new TOASpinConfEdit(parent), name);
  spin->SetCharSet(csFloat);
  spin->SetDigits(1);
  spin->SetMin(low);
  spin->SetMax(high);
  spin->SetMinValue(low);
  spin->SetMaxValue(high);
  spin->SetIncrement(0.1);
  KeepUntranslated(spin);
  return spin;
}

// Adds caption and field as one row of a grid.
void Row(QGridLayout* grid, int row, QLabel* caption, QWidget* field) {
  grid->addWidget(caption, row, 0);
  grid->addWidget(field, row, 1);
}

}  // namespace

TBarcodePropForm::TBarcodePropForm(TLabelDocument& document, const TBarcodeValues& values, int dpi, QWidget* parent)
    : QDialog(parent), document_(document), values_(values), dpi_(dpi == 300 ? 300 : 203) {
  setObjectName(QStringLiteral("BarcodePropForm"));
  setWindowTitle(QStringLiteral("条码属性"));
  const TTabbedDialog frame =
      AddTabbedDialogFrame(this, "PageControl1", QStringLiteral("xiugaitiaomaduixiang2.htm"), [this] { OkClicked(); });
  pages_ = frame.pages;
  ok_ = frame.ok;
  pages_->addTab(BuildSymbolPage(), QStringLiteral("条码"));
  pages_->addTab(BuildDataPage(), QStringLiteral("数据源"));
  pages_->addTab(BuildLinePage(), QStringLiteral("文字"));
  LoadControls();
  TranslateWhenActivated(this);
}

// ---- Pages --------------------------------------------------------------------------------------

QWidget* TBarcodePropForm::BuildSymbolPage() {
  auto* page = Named(new QWidget, "TabSheetBarcode");
  types_ = Named(new QListWidget(page), "ListBoxBarcodeType");
  for (int i = 0; i < kOfferedSymbologies; ++i) types_->addItem(QString::fromLatin1(SymbologyRow(i).name));
  KeepUntranslated(types_);
  options_ = Named(new QStackedWidget(page), "NotebookOption");
  options_->addWidget(BuildNormalOptions());
  options_->addWidget(BuildPdf417Options());
  options_->addWidget(BuildQrOptions());
  barcodeComment_ = Named(new QLabel(page), "LabelBarCodeComment");
  barcodeComment_->setWordWrap(true);
  KeepUntranslated(barcodeComment_);
  auto* grid = new QGridLayout(page);
  grid->addWidget(types_, 0, 0, 2, 1);
  grid->addWidget(options_, 0, 1);
  grid->addWidget(barcodeComment_, 1, 1);
  grid->setColumnStretch(1, 1);
  connect(types_, &QListWidget::currentRowChanged, this, [this] { SymbologyChanged(); });
  // A click on the symbology already chosen runs the change again (it reopens the line controls).
  connect(types_, &QListWidget::itemClicked, this, [this] { SymbologyChanged(); });
  return page;
}

QWidget* TBarcodePropForm::BuildNormalOptions() {
  auto* page = Named(new QWidget, "NORMAL");
  height_ = MillimetreSpin(page, "OASpinConfEditHeight", 0.1, 999.9);
  narrow_ = ValueList(page, "ComboBoxNarrow", NarrowWidths(dpi_));
  ratio_ = ValueList(page, "ComboBi", {});
  parity_ = TextList(page, "cbParity", {"无", "有"});
  codabarStart_ = ValueList(page, "ComboBoxCodeBarBefore", {"A", "B", "C", "D"});
  codabarStop_ = ValueList(page, "ComboBoxCodeBarAfter", {"A", "B", "C", "D"});
  code128_ = ValueList(page, "ComboBoxCode128", {"Auto"});
  comment_ = Named(new QLabel(page), "LabelComment");
  comment_->setWordWrap(true);
  KeepUntranslated(comment_);
  example_ = Named(new QLineEdit(page), "EditData");
  example_->setReadOnly(true);
  KeepUntranslated(example_);
  narrowCaption_ = Caption(page, "LabelNorrow", "窄条宽度", narrow_);
  KeepUntranslated(narrowCaption_);  // the symbology sets it from the language file
  ratioCaption_ = Caption(page, "LabelRatio", "宽窄比", ratio_);

  codabarRow_ = new QWidget(page);
  auto* codabar = new QHBoxLayout(codabarRow_);
  codabar->setContentsMargins(0, 0, 0, 0);
  codabar->addWidget(Caption(codabarRow_, "LabelCodeBarBefore", "起始符", codabarStart_));
  codabar->addWidget(codabarStart_);
  codabar->addWidget(Caption(codabarRow_, "LabelCodeBarAfter", "终止符", codabarStop_));
  codabar->addWidget(codabarStop_);
  code128Row_ = new QWidget(page);
  auto* sets = new QHBoxLayout(code128Row_);
  sets->setContentsMargins(0, 0, 0, 0);
  sets->addWidget(Caption(code128Row_, "LabelCode128", "字符集", code128_));
  sets->addWidget(code128_, 1);

  auto* grid = new QGridLayout(page);
  Row(grid, 0, Caption(page, "LabelHeight", "条码高度(毫米)", height_), height_);
  Row(grid, 1, narrowCaption_, narrow_);
  Row(grid, 2, ratioCaption_, ratio_);
  Row(grid, 3, Caption(page, "LabelParity", "校验位", parity_), parity_);
  grid->addWidget(codabarRow_, 4, 0, 1, 2);
  grid->addWidget(code128Row_, 5, 0, 1, 2);
  Row(grid, 6, Caption(page, "LabelExample", "示例", example_), example_);
  grid->addWidget(comment_, 7, 0, 1, 2);
  grid->setRowStretch(8, 1);
  connect(narrow_, &QComboBox::currentIndexChanged, this, [this] { NarrowChanged(); });
  return page;
}

QWidget* TBarcodePropForm::BuildPdf417Options() {
  auto* page = Named(new QWidget, "PDF417");
  pdfWidth_ = ValueList(page, "ComboBoxBaseWidth", DotLengths(8, 203));
  pdfHeight_ = ValueList(page, "ComboBoxBaseHeight", DotLengths(24, 203));
  pdfRows_ = ValueList(page, "ComboBoxRow", Range(3, 90));
  pdfColumns_ = ValueList(page, "ComboBoxColumn", Range(1, 30));
  pdfLevel_ = ValueList(page, "cbEccLevel", Range(0, 8));
  pdfTrunct_ = Named(new QCheckBox(QStringLiteral("截短"), page), "cbTrunct");
  auto* grid = new QGridLayout(page);
  Row(grid, 0, Caption(page, "LabelBaseWidth", "模块宽度(毫米)", pdfWidth_), pdfWidth_);
  Row(grid, 1, Caption(page, "LabelBaseHeight", "行高(毫米)", pdfHeight_), pdfHeight_);
  Row(grid, 2, Caption(page, "LabelRow", "行数", pdfRows_), pdfRows_);
  Row(grid, 3, Caption(page, "LabelColumn", "列数", pdfColumns_), pdfColumns_);
  Row(grid, 4, Caption(page, "LabelEccLevel", "纠错等级", pdfLevel_), pdfLevel_);
  grid->addWidget(pdfTrunct_, 5, 0, 1, 2);
  grid->setRowStretch(6, 1);
  return page;
}

QWidget* TBarcodePropForm::BuildQrOptions() {
  auto* page = Named(new QWidget, "QR");
  qrElement_ = ValueList(page, "cbQRElement", DotLengths(13, 203));
  qrLevel_ = ValueList(page, "cbQREccLvl", {"L", "M", "H", "Q"});
  qrModel_ = TextList(page, "cbQRModel", {"模式 1", "模式 2"});
  qrLanguage_ = TextList(page, "cbQRLanguage", {"中文", "日文"});
  qrMask_ = ValueList(page, "cbQRMask", QStringList{QStringLiteral("Auto")} + Range(0, 8));
  qrInput_ = TextList(page, "cbQRDataMode", {"自动", "手动"});
  auto* grid = new QGridLayout(page);
  Row(grid, 0, Caption(page, "LabelQRElement", "模块大小(毫米)", qrElement_), qrElement_);
  Row(grid, 1, Caption(page, "LabelQREccLvl", "纠错等级", qrLevel_), qrLevel_);
  Row(grid, 2, Caption(page, "LabelQRModel", "模式", qrModel_), qrModel_);
  Row(grid, 3, Caption(page, "LabelQRLanguage", "汉字表", qrLanguage_), qrLanguage_);
  Row(grid, 4, Caption(page, "LabelQRMask", "掩码", qrMask_), qrMask_);
  Row(grid, 5, Caption(page, "LabelQRDataMode", "数据输入", qrInput_), qrInput_);
  grid->setRowStretch(6, 1);
  return page;
}

QWidget* TBarcodePropForm::BuildDataPage() {
  auto* page = Named(new QWidget, "TabSheetData");
  dataKind_ = TextList(page, "ComboBoxData", {"屏幕数据", "数据库", "日期", "时间", "计数器", "公式", "Format"});
  dataPages_ = new QStackedWidget(page);
  memoFix_ = Named(new QPlainTextEdit(page), "MemoFix");
  KeepUntranslated(memoFix_);
  memoFix_->installEventFilter(this);
  variables_ = new TVariablePages(document_, page);
  dataPages_->addWidget(memoFix_);
  dataPages_->addWidget(variables_);
  dataPages_->addWidget(new QWidget);  // a field entered at the printer needs nothing more
  auto* row = new QHBoxLayout;
  row->addWidget(Caption(page, "LabelDataKind", "数据类型", dataKind_));
  row->addWidget(dataKind_, 1);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(row);
  layout->addWidget(dataPages_, 1);
  connect(dataKind_, &QComboBox::currentIndexChanged, this, [this](int kind) {
    dataPages_->setCurrentIndex(kind == vkFixed ? 0 : kind == vkPrinterPrompt ? 2 : 1);
    variables_->ShowKind(kind, kind == values_.DataKind ? values_.VarName : QString());
  });
  connect(memoFix_, &QPlainTextEdit::textChanged, this, [this] { MemoFixChanged(); });
  return page;
}

QWidget* TBarcodePropForm::BuildLinePage() {
  auto* page = Named(new QWidget, "TabSheetText");
  lineGroup_ = Named(new QGroupBox(QStringLiteral("可读文字"), page), "RadioGroupText");
  auto* lineRow = new QHBoxLayout(lineGroup_);
  const char* const lineNames[] = {"无", "有"};
  for (int i = 0; i < 2; ++i) {
    lineButtons_[i] = new QRadioButton(QString::fromUtf8(lineNames[i]), lineGroup_);
    lineRow->addWidget(lineButtons_[i]);
    connect(lineButtons_[i], &QRadioButton::toggled, this, [this] { UpdateLineControls(); });
  }
  auto* kind = Named(new QGroupBox(QStringLiteral("字体类型"), page), "GroupBoxFontKind");
  winFont_ = Named(new QRadioButton(QStringLiteral("Windows 字体"), kind), "RadioWinFont");
  prnFont_ = Named(new QRadioButton(QStringLiteral("打印机字体"), kind), "RadioPrnFont");
  defPrnFont_ = Named(new QRadioButton(QStringLiteral("打印机默认字体"), kind), "RadioDefPrnFont");
  prnFontList_ = ValueList(kind, "ComboBoxPrnFont", {"Font1", "Font2", "Font3", "Font4", "Font5"});
  auto* kindGrid = new QGridLayout(kind);
  kindGrid->addWidget(winFont_, 0, 0);
  kindGrid->addWidget(prnFont_, 1, 0);
  kindGrid->addWidget(prnFontList_, 1, 1);
  kindGrid->addWidget(defPrnFont_, 2, 0);
  for (QRadioButton* b : {winFont_, prnFont_, defPrnFont_})
    connect(b, &QRadioButton::toggled, this, [this](bool on) {
      if (on) FontKindChosen();
    });

  fonts_ = ValueList(page, "ComboBoxFonts", QFontDatabase::families());
  fontSize_ = ValueList(page, "ComboBoxFontSize", {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"});
  fontSize_->setEditable(true);
  fontSize_->lineEdit()->setMaxLength(2);
  const char* const styleNames[][2] = {{"CheckBoxBold", "粗体"}, {"CheckBoxItalic", "斜体"}, {"CheckBoxUnderline", "下划线"}};
  auto* styleRow = new QHBoxLayout;
  for (size_t i = 0; i < styles_.size(); ++i) {
    styles_[i] = Named(new QCheckBox(QString::fromUtf8(styleNames[i][1]), page), styleNames[i][0]);
    styleRow->addWidget(styles_[i]);
  }
  linePos_ = TextList(page, "ComboBoxTextPosition", {"下方", "上方"});
  // Listed in the order of the alignment's ordinals, which the list position stores.
  lineAlign_ = TextList(page, "ComboBoxTextAlign", {"居中", "居左", "居右", "自动"});
  distance_ = MillimetreSpin(page, "OASpinConfEditDistance", -99.9, 99.9);
  auto* grid = new QGridLayout;
  Row(grid, 0, Caption(page, "LabelFonts", "字体", fonts_), fonts_);
  Row(grid, 1, Caption(page, "LabelFontSize", "字号", fontSize_), fontSize_);
  grid->addLayout(styleRow, 2, 0, 1, 2);
  Row(grid, 3, Caption(page, "LabelTextPosition", "位置", linePos_), linePos_);
  Row(grid, 4, Caption(page, "LabelTextAlign", "对齐", lineAlign_), lineAlign_);
  Row(grid, 5, Caption(page, "LabelDistance", "距离(毫米)", distance_), distance_);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(lineGroup_);
  layout->addWidget(kind);
  layout->addLayout(grid);
  layout->addStretch();
  connect(fontSize_, &QComboBox::editTextChanged, this, [this] { FontSizeEdited(); });
  // Escape in the data field or a spin field cancels the dialog.
  for (QWidget* w : std::initializer_list<QWidget*>{height_, distance_}) w->installEventFilter(this);
  return page;
}

// ---- Loading --------------------------------------------------------------------------------------

void TBarcodePropForm::LoadControls() {
  const TBarcodeValues& v = values_;
  types_->setCurrentRow(std::clamp(v.BarCodeType, 0, kOfferedSymbologies - 1));
  SymbologyChanged();
  height_->setText(FixedText(v.HeightMm, 1));
  narrow_->setCurrentIndex(std::clamp(v.BarNarrow - 1, 0, narrow_->count() - 1));
  NarrowChanged();
  ratio_->setCurrentIndex(RatioIndex(v.BarNarrow, v.BarWide));
  codabarStart_->setCurrentIndex(std::clamp(v.StartSign, 0, 3));
  codabarStop_->setCurrentIndex(std::clamp(v.EndSign, 0, 3));
  code128_->setCurrentIndex(0);

  pdfWidth_->setCurrentIndex(std::clamp(v.PDFBaseWidth - 1, 0, pdfWidth_->count() - 1));
  pdfHeight_->setCurrentIndex(std::clamp(v.PDFBaseHeight - 1, 0, pdfHeight_->count() - 1));
  pdfRows_->setCurrentIndex(std::max(pdfRows_->findText(QString::number(v.PDF417Rols)), 0));
  pdfColumns_->setCurrentIndex(std::max(pdfColumns_->findText(QString::number(v.PDF417Cels)), 0));
  pdfLevel_->setCurrentIndex(std::clamp(v.PDF417ECClevel, 0, 8));
  pdfTrunct_->setChecked(v.PDF417Trunct);
  qrElement_->setCurrentIndex(std::clamp(v.QRcodeElement - 1, 0, qrElement_->count() - 1));
  qrLevel_->setCurrentIndex(std::max(qrLevel_->findText(v.QRErrLevel), 0));
  qrModel_->setCurrentIndex(v.QRModel == 1 ? 0 : 1);
  qrLanguage_->setCurrentIndex(v.QRLanguage == 1 ? 1 : 0);
  bool digit = false;
  const int mask = v.QRMaskNo.toInt(&digit);
  qrMask_->setCurrentIndex(digit && mask >= 0 && mask <= 8 ? mask + 1 : 0);
  qrInput_->setCurrentIndex(v.QRDataInputModel == QLatin1Char('A') ? 0 : 1);

  lineButtons_[v.ShowText ? 1 : 0]->setChecked(true);
  linePos_->setCurrentIndex(std::clamp(v.LabelPos, 0, 1));
  lineAlign_->setCurrentIndex(std::clamp(v.LabelAlign, 0, 3));
  distance_->setText(FixedText(v.LabelDistance, 1));
  styles_[0]->setChecked(v.Bold);
  styles_[1]->setChecked(v.Italic);
  styles_[2]->setChecked(v.Underline);
  fontSize_->setEditText(QString::number(v.FontSize));
  if (!v.FontName.isEmpty() && fonts_->findText(v.FontName) < 0) fonts_->insertItem(0, v.FontName);
  fonts_->setCurrentIndex(std::max(fonts_->findText(v.FontName), 0));

  const bool bound = v.DataKind >= vkDatabaseField && v.DataKind <= vkFormula && !v.VarName.isEmpty();
  const int kind = bound || v.DataKind == vkPrinterPrompt ? v.DataKind : vkFixed;
  dataKind_->setCurrentIndex(kind);
  dataKind_->currentIndexChanged(kind);  // also when the kind was already shown
  memoFix_->setPlainText(IsTwoDimensional(TBarCodeType(v.BarCodeType)) ? v.Data : v.Text);
  SymbologyChanged();  // makes the text fit and sets the presets once more
  // The check list shows what the barcode stores wherever the symbology leaves the choice
  // open; the run above has preset it like a newly chosen symbology.
  const TParityChoice parity = SymbologyRow(Symbology()).parity;
  if (parity == pcFree || parity == pcNotShown) parity_->setCurrentIndex(v.Parity ? 1 : 0);

  if (v.LabelWithPrn) {
    defPrnFont_->setChecked(true);
    prnFontList_->setCurrentIndex(1);
  } else if (v.UsePrnFont == 1) {
    prnFont_->setChecked(true);
    prnFontList_->setCurrentIndex(std::clamp(v.PrnFontIdx - 1, 0, 4));
  } else {
    winFont_->setChecked(true);
    prnFontList_->setCurrentIndex(1);
  }
  FontKindChosen();
  GreyPlacementAtOpening();
  pages_->setCurrentIndex(0);
}

}  // namespace stikora
