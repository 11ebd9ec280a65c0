// The text property dialog: its pages, filling them from the working copy, and OK.
#include "document/ui/TextPropForm.h"

#include <QButtonGroup>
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

#include "base/ui/DialogParts.h"
#include "base/ui/OASpinConfEdit.h"
#include "base/ui/Translate.h"
#include "data/VariableKind.h"
#include "document/LabelDocument.h"
#include "objects/OAText.h"
#include "objects/ui/ObjectPreview.h"

namespace stikora {
namespace {

// Compared with QString::size, which counts UTF-16 units: a character outside the basic plane
// takes two of them.
constexpr int kMemoFixLimit = 1024;
// Indexed by kind - vkDate, so the order must follow the variable kinds from vkDate to vkFormula.
const char* const kKindNames[TTextPropForm::kListedKinds] = {"Date", "Time", "Counter", "Formula"};

// The line edit exists only once the box is editable, so setEditable has to come before the length
// limit. The limit also cuts text set by code: 1000 would show as 100.
QComboBox* ValueCombo(QWidget* parent, const char* name, const QStringList& items, bool editable) {
  auto* box = Named(new QComboBox(parent), name);
  box->addItems(items);
  box->setEditable(editable);
  if (editable) box->lineEdit()->setMaxLength(3);
  KeepUntranslated(box);
  return box;
}

QStringList Numbers(std::initializer_list<int> values) {
  QStringList list;
  for (int v : values) list << QString::number(v);
  return list;
}

// Both ends belong to the list, so Range(0, 6) gives seven entries; a last below first gives an
// empty list.
QStringList Range(int first, int last) {
  QStringList list;
  for (int v = first; v <= last; ++v) list << QString::number(v);
  return list;
}

// With a buddy the letter after & becomes a shortcut that moves the focus to that control: Alt+T
// on the font caption leads to the font box. Without one the label is plain text beside a field.
QLabel* Caption(QWidget* parent, const char* name, const char* text, QWidget* buddy = nullptr) {
  auto* label = Named(new QLabel(QString::fromUtf8(text), parent), name);
  if (buddy) label->setBuddy(buddy);
  return label;
}

// Lines as the object keeps them (CR LF) and as an edit shows them (LF).
QString ShownLines(const QString& text) { return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
// Expects bare LF, as toPlainText returns it. Text that already had CR LF would come out as CR CR
// LF.
QString StoredLines(const QString& text) { return QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }

}  // namespace

// Keeps two copies of the values: values_ is the working copy that OK completes, opened_ stays as
// it was for the case where OK must store nothing. The pages have to exist before FillControls,
// which writes into their controls.
TTextPropForm::TTextPropForm(TLabelDocument& document, const TTextValues& values, QWidget* parent)
    : QDialog(parent), document_(document), values_(values), opened_(values), tables_(document.Variables()) {
  setObjectName(QStringLiteral("TextPropForm"));
  setWindowTitle(QStringLiteral("文本属性"));
  const TTabbedDialog frame =
      AddTabbedDialogFrame(this, "PageControlText", QStringLiteral("xiuwenbenshuxing2.htm"), [this] { OkClicked(); });
  pages_ = frame.pages;
  ok_ = frame.ok;
  // The order of the tabs matters: FillControls and showEvent address the data page by its index
  // 2.
  pages_->addTab(BuildFontPage(), QStringLiteral("字体"));
  pages_->addTab(BuildFormatPage(), QStringLiteral("格式"));
  pages_->addTab(BuildDataPage(), QStringLiteral("数据源"));
  // Connected after the tabs were added, because adding the first one already changes the current
  // page.
  connect(pages_, &QTabWidget::currentChanged, this, [this] { PageChanged(); });
  FillControls();
  TranslateWhenActivated(this);
}

// ---- Pages --------------------------------------------------------------------------------------

QWidget* TTextPropForm::BuildFontPage() {
  // Creates the controls, lays them out and connects them last, so that adding the items and
  // setting the limits here runs none of the handlers.
  auto* page = Named(new QWidget, "TabSheetFont");
  fonts_ = ValueCombo(page, "ComboBoxFonts", QFontDatabase::families(), false);
  size_ = ValueCombo(page, "ComboBoxFontSize", Numbers({8, 9, 10, 12, 14, 16, 18, 20, 24, 28, 32, 36, 48, 72}), true);
  // The field is set up for 1 to 999, but OkClicked accepts a rate only from 10 up and puts 100 in
  // place of a lower one.
  widthRate_ = Named(new TOASpinConfEdit(page), "edWidthRate");
  widthRate_->SetCharSet(csNum);
  widthRate_->SetDigits(0);
  widthRate_->SetMax(999);
  widthRate_->SetMin(1);
  widthRate_->SetIncrement(1);
  widthRate_->SetMinValue(1);
  widthRate_->SetMaxValue(999);
  widthRate_->SetMaxChars(3);
  // The position in this table is the box's meaning in styles_: FillControls and StoreWindowsFont
  // use 0 for bold, 1 for italic, 2 for underline, 3 for outline and 4 for reverse. A changed
  // order must be changed there too.
  const char* const styleBoxes[][2] = {{"CheckBoxBold", "粗体(&B)"},
                                       {"CheckBoxItalic", "斜体(&I)"},
                                       {"CheckBoxUnderline", "下划线(&U)"},
                                       {"CheckBoxOutline", "空心字(&A)"},
                                       {"CheckBoxReverse", "黑底白字"}};
  for (size_t i = 0; i < styles_.size(); ++i)
    styles_[i] = Named(new QCheckBox(QString::fromUtf8(styleBoxes[i][1]), page), styleBoxes[i][0]);
  charExtra_ = ValueCombo(page, "ComboBoxCharExtra", Range(0, 6), true);
  lineExtra_ = ValueCombo(page, "ComboBoxLineExtra", Range(0, 6), true);
  winFont_ = Named(new QRadioButton(QStringLiteral("Windows 字体"), page), "RadioWinFont");
  prnFont_ = Named(new QRadioButton(QStringLiteral("打印机字体"), page), "RadioPrnFont");
  // The stored number is the list index plus one: Font3 at index 2 is kept as 3. The two zoom
  // boxes start at 1 and so follow the same rule.
  prnFontList_ = ValueCombo(page, "ComboBoxPrnFont", {"Font1", "Font2", "Font3", "Font4", "Font5"}, false);
  prnZoomX_ = ValueCombo(page, "ComboBoxPrnHorZoom", Range(1, 8), false);
  prnZoomY_ = ValueCombo(page, "ComboBoxPrnVerZoom", Range(1, 8), false);
  preview_ = new TObjectPreview(palette().color(QPalette::Window), page);
  preview_->setObjectName(QStringLiteral("OAWorkspaceDemo"));
  preview_->setMinimumSize(360, 110);
  demo_ = preview_->Add<TOAText>();
  demo_->SetName(QStringLiteral("OATextDemo"));

  // Has no parent yet; adding it to the page's layout further down gives it an owner.
  auto* grid = new QGridLayout;
  grid->addWidget(Caption(page, "LabelFont", "字体(&T)", fonts_), 0, 0);
  grid->addWidget(fonts_, 0, 1, 1, 3);
  grid->addWidget(Caption(page, "LabelSize", "字号(&S)", size_), 1, 0);
  grid->addWidget(size_, 1, 1);
  grid->addWidget(Caption(page, "LabelWidthRate", "宽度比例%(&W)", widthRate_), 1, 2);
  grid->addWidget(widthRate_, 1, 3);
  charExtraLabel_ = Caption(page, "LabelCharExtra", "字间距(&D)", charExtra_);
  lineExtraLabel_ = Caption(page, "LabelLineExtra", "行间距(&R)", lineExtra_);
  grid->addWidget(charExtraLabel_, 2, 0);
  grid->addWidget(charExtra_, 2, 1);
  grid->addWidget(lineExtraLabel_, 2, 2);
  grid->addWidget(lineExtra_, 2, 3);
  auto* styleRow = new QHBoxLayout;
  for (QCheckBox* box : styles_) styleRow->addWidget(box);
  auto* kind = Named(new QGroupBox(QStringLiteral("字体类型"), page), "GroupBoxFontKind");
  auto* kindGrid = new QGridLayout(kind);
  kindGrid->addWidget(winFont_, 0, 0);
  kindGrid->addWidget(prnFont_, 1, 0);
  kindGrid->addWidget(Caption(kind, "LabelPrnFont", "字库(&F)", prnFontList_), 1, 1);
  kindGrid->addWidget(prnFontList_, 1, 2);
  kindGrid->addWidget(Caption(kind, "LabelPrnHorZoom", "横向放大(&L)", prnZoomX_), 2, 1);
  kindGrid->addWidget(prnZoomX_, 2, 2);
  kindGrid->addWidget(Caption(kind, "LabelPrnVerZoom", "纵向放大(&P)", prnZoomY_), 3, 1);
  kindGrid->addWidget(prnZoomY_, 3, 2);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(grid);
  layout->addLayout(styleRow);
  layout->addWidget(kind);
  layout->addWidget(preview_, 1);

  // Every change on this page shows in the previews; some fields have rules of their own.
  connect(fonts_, &QComboBox::currentIndexChanged, this, [this] { RefreshPreview(); });
  // The editable boxes listen to editTextChanged, so that typed text counts as well as a chosen
  // entry. It also fires when FillControls sets the text.
  connect(size_, &QComboBox::editTextChanged, this, [this] { SizeEdited(); });
  connect(widthRate_, &QLineEdit::textChanged, this, [this] { WidthRateEdited(); });
  for (QCheckBox* box : styles_) connect(box, &QCheckBox::toggled, this, [this] { RefreshPreview(); });
  for (QComboBox* box : {charExtra_, lineExtra_})
    connect(box, &QComboBox::editTextChanged, this, [this, box] { SpacingEdited(box); });
  for (QComboBox* box : {prnFontList_, prnZoomX_, prnZoomY_})
    connect(box, &QComboBox::currentIndexChanged, this, [this] { RefreshPreview(); });
  // One connection serves both radio buttons: they sit in the same group box, so choosing the
  // printer font switches this one off and toggles it.
  connect(winFont_, &QRadioButton::toggled, this, [this] { RefreshPreview(); });
  // The letters of the page act at once while these have the focus.
  for (QWidget* w : std::initializer_list<QWidget*>{fonts_, size_, size_->lineEdit(), widthRate_, charExtra_,
                                                   charExtra_->lineEdit(), lineExtra_, lineExtra_->lineEdit(),
                                                   prnFont_, prnFontList_, prnZoomX_, prnZoomY_})
    w->installEventFilter(this);
  return page;
}

QWidget* TTextPropForm::BuildFormatPage() {
  auto* page = Named(new QWidget, "TabSheetFormat");
  auto* typeGroup = Named(new QGroupBox(QStringLiteral("类型"), page), "RadioGroupType");
  auto* typeRow = new QHBoxLayout(typeGroup);
  const char* const typeNames[] = {"单行", "段落", "环形"};
  for (int i = 0; i < 3; ++i) {
    types_[i] = new QRadioButton(QString::fromUtf8(typeNames[i]), typeGroup);
    typeRow->addWidget(types_[i]);
    // A change toggles two buttons, the one going off and the one coming on. Testing for on makes
    // it a single call of TypeChosen.
    connect(types_[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) TypeChosen(i);
    });
  }
  // The pages are added in the order of the type buttons: 0 single line, 1 paragraph, 2 ring.
  typePages_ = new QStackedWidget(page);

  // Created without a parent; the stack becomes its owner when the page is added.
  preview2_ = new TObjectPreview(palette().color(QPalette::Window));
  preview2_->setObjectName(QStringLiteral("OAWorkspaceDemo2"));
  demo2_ = preview2_->Add<TOAText>();
  demo2_->SetName(QStringLiteral("OATextDemo2"));
  typePages_->addWidget(preview2_);

  auto* paragraph = new QWidget;
  auto* alignGroup = Named(new QGroupBox(QStringLiteral("对齐方式"), paragraph), "RadioGroupAlign");
  auto* alignColumn = new QVBoxLayout(alignGroup);
  const char* const alignNames[] = {"左对齐", "居中对齐", "右对齐", "分散对齐"};
  for (int i = 0; i < 4; ++i) {
    // These four have a parent of their own, so they exclude one another and leave the type
    // buttons alone. Index 0 to 3 is stored as TextAlign 1 to 4, since 0 stands for a text that is
    // no paragraph.
    aligns_[i] = new QRadioButton(QString::fromUtf8(alignNames[i]), alignGroup);
    alignColumn->addWidget(aligns_[i]);
    connect(aligns_[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) AlignChosen(i);
    });
  }
  memoDemo_ = Named(new QPlainTextEdit(paragraph), "MemoDemo");
  memoDemo_->setReadOnly(true);
  KeepUntranslated(memoDemo_);
  auto* paragraphRow = new QHBoxLayout(paragraph);
  paragraphRow->addWidget(alignGroup);
  paragraphRow->addWidget(memoDemo_, 1);
  typePages_->addWidget(paragraph);

  auto* ring = new QWidget;
  // At most three characters typed; a longer value the text brings is shown whole.
  ringWidth_ = Named(new TOAConfEdit(ring), "EditDragWidth");
  ringHeight_ = Named(new TOAConfEdit(ring), "EditDragHeight");
  // Starting values, set before the handlers are connected; FillControls replaces them with the
  // text's own size.
  ringWidth_->setText(QStringLiteral("100"));
  ringHeight_->setText(QStringLiteral("80"));
  preview3_ = new TObjectPreview(palette().color(QPalette::Window), ring);
  preview3_->setObjectName(QStringLiteral("OAWorkspaceDemo3"));
  preview3_->setMinimumSize(210, 210);
  demo3_ = preview3_->Add<TOAText>();
  demo3_->SetName(QStringLiteral("OATextDemo3"));
  auto* ringGrid = new QGridLayout(ring);
  int row = 0;
  for (auto [edit, label, caption, unit] : {std::tuple{ringWidth_, "LabelRingWidth", "宽度", "LabelPixels1"},
                                            std::tuple{ringHeight_, "LabelRingHeight", "高度", "LabelPixels2"}}) {
    edit->SetCharSet(csChar);
    edit->SetMaxChars(3);
    ringGrid->addWidget(Caption(ring, label, caption, edit), row, 0);
    ringGrid->addWidget(edit, row, 1);
    ringGrid->addWidget(Caption(ring, unit, "像素点"), row, 2);
    ++row;
  }
  ringGrid->addWidget(preview3_, 0, 3, 3, 1);
  ringGrid->setColumnStretch(3, 1);
  typePages_->addWidget(ring);
  connect(ringWidth_, &QLineEdit::textChanged, this, [this] { RingWidthEdited(); });
  connect(ringHeight_, &QLineEdit::textChanged, this, [this] { RingHeightEdited(); });

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(typeGroup);
  layout->addWidget(typePages_, 1);
  return page;
}

QWidget* TTextPropForm::BuildDataPage() {
  auto* page = Named(new QWidget, "TabSheetData");
  dataKind_ = Named(new QComboBox(page), "ComboBoxData");
  // The index in this box is used directly as the variable kind, and the pages are added to
  // dataPages_ in the same order. A new kind needs its entry and its page at the same position, or
  // a kind would get the page of its neighbour.
  dataKind_->addItems({QStringLiteral("屏幕数据"), QStringLiteral("数据库"), QStringLiteral("日期"), QStringLiteral("时间"),
                       QStringLiteral("计数器"), QStringLiteral("公式"), QStringLiteral("Format")});
  dataPages_ = new QStackedWidget(page);

  auto* fixed = new QWidget;
  memoFix_ = Named(new QPlainTextEdit(fixed), "MemoFix");
  KeepUntranslated(memoFix_);
  bytes_ = new QLabel(fixed);
  bytes_->setObjectName(QStringLiteral("LabelBytes"));
  KeepUntranslated(bytes_);
  auto* fixedColumn = new QVBoxLayout(fixed);
  fixedColumn->addWidget(memoFix_, 1);
  fixedColumn->addWidget(bytes_);
  dataPages_->addWidget(fixed);
  connect(memoFix_, &QPlainTextEdit::textChanged, this, [this] {
    // At most 1024 characters; what goes beyond is cut.
    const QString t = memoFix_->toPlainText();
    // Setting the cut text sends textChanged again and runs this handler a second time, inside the
    // first. With 1500 characters pasted, the outer call cuts to 1024, the inner one finds the
    // limit kept and counts the bytes, and the outer one returns without counting again.
    if (t.size() > kMemoFixLimit) {
      memoFix_->setPlainText(t.left(kMemoFixLimit));
      // setPlainText leaves the cursor at the start, where further typing would land in front of
      // the text.
      memoFix_->moveCursor(QTextCursor::End);
      return;
    }
    RefreshByteCount();
  });

  auto* database = new QWidget;
  fieldList_ = Named(new QListWidget(database), "ListBoxDatabase");
  KeepUntranslated(fieldList_);
  auto* outputFormat = Named(new QPushButton(QStringLiteral("修改输出格式"), database), "btnOutputFormat");
  auto* dataSource = Named(new QPushButton(QStringLiteral("创建/修改数据源"), database), "btnDataSource");
  auto* databaseGrid = new QGridLayout(database);
  databaseGrid->addWidget(fieldList_, 0, 0, 3, 1);
  databaseGrid->addWidget(outputFormat, 0, 1);
  databaseGrid->addWidget(dataSource, 1, 1);
  dataPages_->addWidget(database);
  connect(fieldList_, &QListWidget::currentRowChanged, this, [this] { FieldChosen(); });
  connect(outputFormat, &QPushButton::clicked, this, [this] { EditOutputFormat(); });
  connect(dataSource, &QPushButton::clicked, this, [this] { EditDataSourceClicked(); });

  for (int kind = vkDate; kind <= vkFormula; ++kind) dataPages_->addWidget(BuildListedKindPage(kind));
  dataPages_->addWidget(new QWidget);  // printer-prompted fields need nothing more

  auto* row = new QHBoxLayout;
  row->addWidget(Caption(page, "LabelDataKind", "数据类型", dataKind_));
  row->addWidget(dataKind_, 1);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(row);
  layout->addWidget(dataPages_, 1);
  // Connected after the items were added, as the first of them already changes the index from -1
  // to 0. The box therefore stands at 0 when FillControls begins, which has to allow for that.
  connect(dataKind_, &QComboBox::currentIndexChanged, this, [this](int kind) { DataKindChanged(kind); });
  // Push buttons in a dialog are auto-default, so Enter could press one of these instead of OK.
  // The loop must come after the pages were put into the stack, since findChildren sees only what
  // already hangs below the page.
  for (QPushButton* b : page->findChildren<QPushButton*>()) b->setAutoDefault(false);
  return page;
}

// Builds the same page for each of the four listed kinds and leaves its widgets in listed_. The
// kind's name becomes part of the object names: index 2 gives ListBoxCounter, EditCounter and
// btnAddCounter.
QWidget* TTextPropForm::BuildListedKindPage(int kind) {
  auto* page = new QWidget;
  const QString name = QLatin1String(kKindNames[kind - vkDate]);
  TListedKind& k = listed_[kind - vkDate];
  k.list = new QListWidget(page);
  k.list->setObjectName(QStringLiteral("ListBox") + name);
  KeepUntranslated(k.list);
  k.preview = new QLineEdit(page);
  k.preview->setObjectName(QStringLiteral("Edit") + name);
  k.preview->setReadOnly(true);
  KeepUntranslated(k.preview);
  auto button = [&](const char* verb, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), page);
    b->setObjectName(QLatin1String("btn") + QLatin1String(verb) + name);
    return b;
  };
  k.add = button("Add", "增加");
  k.modify = button("Modify", "修改");
  k.remove = button("Delete", "删除");
  auto* grid = new QGridLayout(page);
  grid->addWidget(k.list, 0, 0, 4, 1);
  grid->addWidget(k.add, 0, 1);
  grid->addWidget(k.modify, 1, 1);
  grid->addWidget(k.remove, 2, 1);
  grid->addWidget(k.preview, 4, 0, 1, 2);
  // Each lambda carries its kind, so one set of handlers serves all four lists. A double click
  // does the same as the modify button.
  connect(k.list, &QListWidget::currentRowChanged, this, [this, kind] { VariableChosen(kind); });
  connect(k.list, &QListWidget::itemDoubleClicked, this, [this, kind] { ModifyVariableClicked(kind); });
  connect(k.add, &QPushButton::clicked, this, [this, kind] { AddVariableClicked(kind); });
  connect(k.modify, &QPushButton::clicked, this, [this, kind] { ModifyVariableClicked(kind); });
  connect(k.remove, &QPushButton::clicked, this, [this, kind] { DeleteVariableClicked(kind); });
  return page;
}

// ---- Filling --------------------------------------------------------------------------------------

void TTextPropForm::FillControls() {
  // A reference to the working copy, not a copy of it: if a handler set off by the filling writes
  // to values_, the lines after it read the new value. The handlers are already connected at this
  // point.
  const TTextValues& v = values_;
  styles_[0]->setChecked(v.Bold);
  styles_[1]->setChecked(v.Italic);
  styles_[2]->setChecked(v.Underline);
  styles_[3]->setChecked(v.OutlineTextout == 1);
  styles_[4]->setChecked(v.Invert);
  // A face this system lacks stays the text's face.
  if (!v.FaceName.isEmpty() && fonts_->findText(v.FaceName) < 0) fonts_->insertItem(0, v.FaceName);
  // An empty face name was not inserted above; the search gives -1 for it, which max raises to 0,
  // the first font.
  fonts_->setCurrentIndex(std::max(fonts_->findText(v.FaceName), 0));
  size_->setEditText(QString::number(v.FontSizePt));
  widthRate_->setText(QString::number(v.TextWidthRate));
  charExtra_->setEditText(QString::number(v.TextCharExtra));
  lineExtra_->setEditText(QString::number(v.TextLineExtra));
  // Filled for every layout type, though StoreWindowsFont reads them back only for a ring.
  ringWidth_->setText(QString::number(v.DragWidth));
  ringHeight_->setText(QString::number(v.DragHeight));
  if (v.UsePrnFont == 1) {
    prnFont_->setChecked(true);
    // Stored numbers count from 1 and list entries from 0, so PrnFontIdx 3 selects index 2. The
    // clamp turns 0 into the first entry and 9 into the last, where the box would otherwise have
    // no valid selection.
    prnFontList_->setCurrentIndex(std::clamp(v.PrnFontIdx - 1, 0, prnFontList_->count() - 1));
    prnZoomX_->setCurrentIndex(std::clamp(v.PrnFntZoomX - 1, 0, prnZoomX_->count() - 1));
    prnZoomY_->setCurrentIndex(std::clamp(v.PrnFntZoomY - 1, 0, prnZoomY_->count() - 1));
  } else {
    winFont_->setChecked(true);
    // Presets for a user who switches to the printer font later; index 0 in the zoom boxes is a
    // factor of 1.
    prnFontList_->setCurrentIndex(2);  // "Font3"
    prnZoomX_->setCurrentIndex(0);
    prnZoomY_->setCurrentIndex(0);
  }
  // The ring flag wins over the alignment. RoundText 0 with TextAlign 3 gives type 1, a paragraph,
  // and alignment button 2, right. A single line has TextAlign 0, and the clamp below turns its -1
  // into 0, so left is preset.
  const int type = v.RoundText == 1 ? 2 : v.TextAlign > 0 ? 1 : 0;
  types_[type]->setChecked(true);
  aligns_[std::clamp(v.TextAlign - 1, 0, 3)]->setChecked(true);
  ShowAlignmentSample();
  memoFix_->setPlainText(ShownLines(v.Text));

  // A printer-prompted field has no variable name and still shows its kind.
  const int kind = v.VarName.isEmpty() && v.VarType != vkPrinterPrompt ? vkFixed
                                                                        : std::clamp(v.VarType, 0, dataKind_->count() - 1);
  RefillFieldList();
  for (int k = vkDate; k <= vkFormula; ++k) RebuildList(k);
  // Setting the index the box already has sends no signal, so the handler is called by hand in
  // that case. Without this a kind of 0 would never run through DataKindChanged.
  if (dataKind_->currentIndex() == kind)
    DataKindChanged(kind);
  else
    dataKind_->setCurrentIndex(kind);
  // The dialog opens on the data page, not on the first tab.
  pages_->setCurrentIndex(2);
  // Turns true only when all controls hold the text's values; the add buttons and the previews are
  // then brought up to date in one go.
  loaded_ = true;
  for (int k = vkDate; k <= vkFormula; ++k) UpdateAddButton(k);
  RefreshPreview();
}

// Gives the fixed text the focus and selects all of it, so that typing replaces it at once. Other
// kinds and pages keep the dialog's usual focus.
void TTextPropForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (dataKind_->currentIndex() == vkFixed && pages_->currentIndex() == 2) {
    memoFix_->setFocus();
    memoFix_->selectAll();
  }
}

// ---- OK -------------------------------------------------------------------------------------------

void TTextPropForm::OkClicked() {
  // Works in two halves, first the font and then the data kind, and accepts at the end. The width
  // rate is checked before either half writes to values_, so a refused OK stores nothing here.
  const int kind = dataKind_->currentIndex();
  if (kind == vkFixed && memoFix_->toPlainText().isEmpty()) {
    // Nothing is stored, not even a variable chosen on a list the user only looked at: the
    // text keeps what it had when the dialog opened.
    values_ = opened_;
    accept();
    return;
  }
  if (winFont_->isChecked()) {
    bool ok = false;
    // An empty field makes ok false and is treated like a rate that is too low: 9 is refused, 10
    // passes. With the printer font chosen the rate is not looked at.
    const int rate = widthRate_->text().toInt(&ok);
    if (!ok || rate < 10) {
      // The dialog stays open on the corrected value: closing it would drop every other change.
      widthRate_->setText(QStringLiteral("100"));
      widthRate_->setFocus();
      widthRate_->selectAll();
      return;
    }
    StoreWindowsFont();
  } else {
    // The printer font stores just these four fields. Face, size, styles, spacing and layout type
    // are not taken from the controls in this branch.
    values_.UsePrnFont = 1;
    values_.PrnFontIdx = prnFontList_->currentIndex() + 1;
    values_.PrnFntZoomX = prnZoomX_->currentIndex() + 1;
    values_.PrnFntZoomY = prnZoomY_->currentIndex() + 1;
  }
  if (kind != vkFixed) {
    // The name is the one chosen last, if it was one of this kind: a kind whose list offered
    // nothing (and the printer-prompted kind, which has no list) binds no name.
    if (values_.VarType != kind || kind == vkPrinterPrompt) values_.VarName.clear();
    // Has to follow the test above, which compares the new kind with the one stored so far.
    values_.VarType = kind;
  } else {
    // Fixed text drops the variable's name. Only this branch writes Text; for the other kinds it
    // is left as it stands in values_.
    values_.VarName.clear();
    values_.VarType = vkFixed;
    values_.Text = StoredLines(memoFix_->toPlainText());
  }
  accept();
}

void TTextPropForm::StoreWindowsFont() {
  // Expects a width rate that OkClicked has already checked, since the conversion below does not
  // look for an error.
  TTextValues& v = values_;
  v.UsePrnFont = 0;
  v.Bold = styles_[0]->isChecked();
  v.Italic = styles_[1]->isChecked();
  v.Underline = styles_[2]->isChecked();
  v.OutlineTextout = styles_[3]->isChecked() ? 1 : 0;
  // Text that is no number, an empty field included, converts to 0, which means no extra spacing.
  v.TextCharExtra = charExtra_->currentText().toInt();
  v.TextLineExtra = lineExtra_->currentText().toInt();
  bool ok = false;
  const int size = size_->currentText().toInt(&ok);
  // A size that cannot be read, or one of 200 and more, leaves FontSizePt unchanged: 72 is stored,
  // 250 is not.
  if (ok && size < 200) v.FontSizePt = size;
  v.FaceName = fonts_->currentText();
  v.Invert = styles_[4]->isChecked();
  v.TextWidthRate = widthRate_->text().toInt();
  const int type = LayoutType();
  v.RoundText = type == 2 ? 1 : 0;
  v.TextAlign = type == 1 ? Alignment() + 1 : 0;
  // The ring fields size a ring only: a paragraph keeps its box, whatever the ring rules made
  // of its width in the field (a box of 1000 pixels or more shows there as 200).
  if (type == 2) {
    v.DragWidth = ringWidth_->text().toInt();
    v.DragHeight = ringHeight_->text().toInt();
  }
}

// The index is the one FillControls sets: 0 single line, 1 paragraph, 2 ring. With no button
// checked the answer is a single line.
int TTextPropForm::LayoutType() const {
  for (int i = 0; i < 3; ++i)
    if (types_[i]->isChecked()) return i;
  return 0;
}

// Counts from 0, so StoreWindowsFont adds one for TextAlign. With no button checked the answer is
// left.
int TTextPropForm::Alignment() const {
  for (int i = 0; i < 4; ++i)
    if (aligns_[i]->isChecked()) return i;
  return 0;
}

}  // namespace stikora
