// Translate over real widgets on the offscreen platform.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "base/ui/Translate.h"
#include "LanguageTestSupport.h"

namespace stikora {
namespace {

// Builds widgets with object names and designed texts, writes a small language file to a temporary
// folder, runs Translate over the window and compares what the widgets then show. A key is the
// object name plus a property path, such as Label1.Caption, looked up in the section given to the
// call. The early tests take one rule each; KitchenSink then puts many component kinds into one
// window for the broader ones. The last two tests leave out path and section, and let the active
// language index and the window's name choose them.
template <class T>
T* Named(QWidget* parent, const char* name) {
  auto* w = new T(parent);
  w->setObjectName(QLatin1String(name));
  // The parent's layout must exist before this call for the widget to be placed in it; without one
  // the widget is just a child.
  if (parent && parent->layout()) parent->layout()->addWidget(w);
  return w;
}

class TranslateTest : public test::LanguageFolders {
 protected:
  // Each call overwrites the same Test.lan. A test that calls it twice therefore also relies on
  // the changed file being read again.
  QString File(const char* contents) { return WriteLanguage(QStringLiteral("Test"), QByteArray(contents)); }
};

TEST_F(TranslateTest, WindowWithoutCaptionKeyKeepsItsCaption) {
  QDialog form;
  form.setObjectName(QStringLiteral("TimeForm"));
  form.setWindowTitle(QStringLiteral("时间"));
  form.setToolTip(QStringLiteral("旧提示"));
  // The window's own keys repeat its name within its section. With no TimeForm.Caption in the
  // file, the title must stay while the hint changes.
  Translate(&form, File("[TimeForm]\nTimeForm.Hint=Time variable\n"), QStringLiteral("TimeForm"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("时间"));
  EXPECT_EQ(form.toolTip(), QStringLiteral("Time variable"));
}

TEST_F(TranslateTest, TagChoosesWhichOfTheWindowsOwnTextsChange) {
  const QString path = File("[F]\nF.Caption=New caption\nF.Hint=New hint\n");
  struct Row {
    int tag;
    bool caption;
    bool hint;
  };
  // In these rows 8 admits the caption and 16 the hint, and 0 admits both. The value 4 has neither
  // bit, so nothing changes; 1 | 8 is 9, where the extra bit makes no difference and the caption
  // alone changes.
  for (const Row& r : {Row{0, true, true}, Row{8, true, false}, Row{16, false, true}, Row{24, true, true},
                       Row{4, false, false}, Row{1 | 8, true, false}}) {
    SCOPED_TRACE(r.tag);
    // A fresh dialog for each row, because a text translated in one row would still be there in
    // the next.
    QDialog form;
    form.setObjectName(QStringLiteral("F"));
    form.setProperty("Tag", r.tag);
    form.setWindowTitle(QStringLiteral("old"));
    form.setToolTip(QStringLiteral("old"));
    Translate(&form, path, QStringLiteral("F"));
    // Comparing two booleans checks both directions: a text that changes without leave fails just
    // like one that stays when it should change.
    EXPECT_EQ(form.windowTitle() == QStringLiteral("New caption"), r.caption);
    EXPECT_EQ(form.toolTip() == QStringLiteral("New hint"), r.hint);
  }
}

TEST_F(TranslateTest, ListsChangeOnlyTheItemsThatHaveKeys) {
  QDialog form;
  form.setObjectName(QStringLiteral("CounterForm"));
  new QVBoxLayout(&form);
  auto* list = Named<QListWidget>(&form, "ListBox1");
  // The gap at index 1 in the file must not stop the search, so the third item is still
  // translated.
  list->addItems({QStringLiteral("十进制"), QStringLiteral("字母"), QStringLiteral("数字字母")});
  auto* combo = Named<QComboBox>(&form, "ComboBox1");
  combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  Translate(&form,
            File("[CounterForm]\nListBox1.Items[0]=Decimal\nListBox1.Items[2]=Digits and letters\n"
                 "ComboBox1.Items[1]=B\nComboBox1.Items[3]=beyond the list\n"),
            QStringLiteral("CounterForm"));
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("Decimal"));
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("字母"));
  EXPECT_EQ(list->item(2)->text(), QStringLiteral("Digits and letters"));
  EXPECT_EQ(list->count(), 3);
  EXPECT_EQ(combo->itemText(0), QStringLiteral("a"));
  EXPECT_EQ(combo->itemText(1), QStringLiteral("B"));
  // The key for index 3 lies beyond the three items and must not add a fourth.
  EXPECT_EQ(combo->count(), 3);
}

TEST_F(TranslateTest, GroupBoxOfRadioButtonsIsARadioGroup) {
  QDialog form;
  form.setObjectName(QStringLiteral("BarcodePropForm"));
  auto* group = new QGroupBox(QStringLiteral("文字"), &form);
  group->setObjectName(QStringLiteral("RadioGroupText"));
  auto* layout = new QVBoxLayout(group);
  QRadioButton* buttons[3];
  const char* designed[] = {"无", "下方", "上方"};
  for (int i = 0; i < 3; ++i) {
    // The buttons get no object name, which is what makes them items of the group, addressed by
    // index through the group's name.
    buttons[i] = new QRadioButton(QString::fromUtf8(designed[i]));
    // Adding to the layout also makes the group box the button's parent, so the buttons need no
    // separate deletion.
    layout->addWidget(buttons[i]);
  }
  Translate(&form,
            File("[BarcodePropForm]\nRadioGroupText.Caption=Text line\nRadioGroupText.Items[0]=None\n"
                 "RadioGroupText.Items[2]=Above\n"),
            QStringLiteral("BarcodePropForm"));
  EXPECT_EQ(group->title(), QStringLiteral("Text line"));
  EXPECT_EQ(buttons[0]->text(), QStringLiteral("None"));
  EXPECT_EQ(buttons[1]->text(), QStringLiteral("下方"));
  EXPECT_EQ(buttons[2]->text(), QStringLiteral("Above"));

  // A named radio button in a group box is a component of its own, not one of the items.
  auto* own = new QRadioButton(QStringLiteral("自定义"));
  own->setObjectName(QStringLiteral("RadioCustom"));
  // Placed first in the layout to show that a named button takes no index: Items[0] still means
  // buttons[0].
  layout->insertWidget(0, own);
  Translate(&form, File("[BarcodePropForm]\nRadioCustom.Caption=Custom\nRadioGroupText.Items[0]=Nothing\n"),
            QStringLiteral("BarcodePropForm"));
  EXPECT_EQ(own->text(), QStringLiteral("Custom"));
  // The button already read "None" from the first call, so a second translation must replace text
  // that is no longer the designed one.
  EXPECT_EQ(buttons[0]->text(), QStringLiteral("Nothing"));
}

TEST_F(TranslateTest, DocumentToolButtonsTakeTheirHintsFromTheChildFormSection) {
  QMainWindow doc;
  doc.setObjectName(QStringLiteral("ChildForm2"));
  auto* bar = doc.addToolBar(QStringLiteral("tools"));
  bar->setObjectName(QStringLiteral("ToolBar1"));
  auto* button = new QToolButton(bar);
  button->setObjectName(QStringLiteral("ToolButton1"));
  bar->addWidget(button);
  auto* action = bar->addAction(QStringLiteral("放大"));
  action->setObjectName(QStringLiteral("ToolButtonZoomIn"));
  // Moves the action from the tool bar to the window, so it is found as a child of the window like
  // other components.
  action->setParent(&doc);
  auto* label = new QLabel(QStringLiteral("标签"), &doc);
  label->setObjectName(QStringLiteral("Label1"));

  // The texts "not from here" and "not for labels" are traps that show a lookup in the wrong
  // section. Only the tool button hints may come from [ChildForm]; captions, and both texts of the
  // label, come from [ChildForm2].
  Translate(&doc,
            File("[ChildForm]\nToolButton1.Hint=Arrow\nToolButtonZoomIn.Hint=Zoom in\nLabel1.Hint=not for labels\n"
                 "ToolButton1.Caption=not from here\n"
                 "[ChildForm2]\nToolButton1.Hint=not from here\nToolButton1.Caption=Arrow tool\n"
                 "Label1.Hint=Label hint\nLabel1.Caption=Label\n"),
            QStringLiteral("ChildForm2"));
  EXPECT_EQ(button->toolTip(), QStringLiteral("Arrow"));
  EXPECT_EQ(button->text(), QStringLiteral("Arrow tool"));
  EXPECT_EQ(action->toolTip(), QStringLiteral("Zoom in"));
  EXPECT_EQ(label->toolTip(), QStringLiteral("Label hint"));
  EXPECT_EQ(label->text(), QStringLiteral("Label"));

  // Other windows read tool button hints from their own section.
  doc.setObjectName(QStringLiteral("MainForm"));
  // The same window and button are used again; the new name and section alone must switch the hint
  // to [MainForm]. The entry in [ChildForm] would show up as "wrong".
  Translate(&doc, File("[ChildForm]\nToolButton1.Hint=wrong\n[MainForm]\nToolButton1.Hint=Select\n"),
            QStringLiteral("MainForm"));
  EXPECT_EQ(button->toolTip(), QStringLiteral("Select"));
}

// A window holding one component of every kind, with designed texts.
struct KitchenSink {
  // Owns the widgets, menus and actions below through Qt's parent links, so the plain pointers are
  // valid as long as this object lives and must not be deleted.
  QMainWindow window;
  QMenu* menu;
  QAction* action;
  QToolBar* toolBar;
  QLabel* label;
  QPushButton* button;
  QCheckBox* check;
  QRadioButton* radio1;
  QRadioButton* radio2;
  QButtonGroup* group;
  QGroupBox* box;
  QLineEdit* edit;
  QPlainTextEdit* memo;
  QTextEdit* rich;
  QTableWidget* grid;
  QTreeWidget* tree;
  QTabWidget* tabs;
  QWidget* sheet;
  QStatusBar* status;
  QLabel* panel0;
  QLabel* panel1;
  QDialog* childDialog;
  QLabel* childLabel;
  QLabel* qtPart;

  KitchenSink() {
    window.setObjectName(QStringLiteral("MainForm"));
    window.setWindowTitle(QStringLiteral("标签设计"));
    menu = window.menuBar()->addMenu(QStringLiteral("文件"));
    menu->setObjectName(QStringLiteral("mniFile"));
    action = menu->addAction(QStringLiteral("打开"));
    action->setObjectName(QStringLiteral("mniFileOpen"));
    // Has a name but no text, so it must not appear in the list of untranslated texts.
    menu->addSeparator()->setObjectName(QStringLiteral("N1"));
    toolBar = window.addToolBar(QStringLiteral("标准"));
    toolBar->setObjectName(QStringLiteral("ToolBar41"));

    auto* central = new QWidget(&window);
    central->setObjectName(QStringLiteral("Panel1"));
    new QVBoxLayout(central);
    window.setCentralWidget(central);
    label = Named<QLabel>(central, "Label1");
    label->setText(QStringLiteral("宽度"));
    button = Named<QPushButton>(central, "btnOk");
    button->setText(QStringLiteral("确定"));
    check = Named<QCheckBox>(central, "CheckBox1");
    check->setText(QStringLiteral("不再显示"));
    box = Named<QGroupBox>(central, "GroupBox1");
    box->setTitle(QStringLiteral("打印方式"));
    // Both radio buttons are unnamed and stand outside the group box. Here the QButtonGroup
    // supplies the name for their keys, in contrast to the group box test.
    radio1 = Named<QRadioButton>(central, "");
    radio1->setText(QStringLiteral("透明"));
    radio2 = Named<QRadioButton>(central, "");
    radio2->setText(QStringLiteral("异或"));
    group = new QButtonGroup(central);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    // The order of these two calls gives the item numbers: radio1 is Items[0] and radio2 is
    // Items[1].
    group->addButton(radio1);
    group->addButton(radio2);
    edit = Named<QLineEdit>(central, "Edit1");
    edit->setText(QStringLiteral("标签1"));
    memo = Named<QPlainTextEdit>(central, "Memo1");
    memo->setPlainText(QStringLiteral("第一行\n第二行\n第三行"));
    rich = Named<QTextEdit>(central, "RichEdit1");
    rich->setPlainText(QStringLiteral("一\n二"));
    grid = Named<QTableWidget>(central, "StringGrid1");
    grid->setRowCount(2);
    grid->setColumnCount(2);
    // Only row 0 gets items. The cells of row 1 stay null, so the test can tell a cell that was
    // created from one that was left alone.
    grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("名称")));
    grid->setItem(0, 1, new QTableWidgetItem(QStringLiteral("类型")));
    tree = Named<QTreeWidget>(central, "TreeView1");
    tree->setColumnCount(2);
    tree->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("值")});
    // The first root has a child, so counting nodes depth first and counting top-level items give
    // different numbers for the date node: 2 and 1.
    auto* root = new QTreeWidgetItem(tree, {QStringLiteral("数据库变量")});
    new QTreeWidgetItem(root, {QStringLiteral("字段")});
    new QTreeWidgetItem(tree, {QStringLiteral("日期")});
    tabs = Named<QTabWidget>(central, "PageControl1");
    sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("TabSheet1"));
    // The tab widget takes over the page, which was made without a parent. The tab's label can be
    // reached by the page's name or by its index.
    tabs->addTab(sheet, QStringLiteral("常规"));
    // This page has no name, so its label is reachable only as PageControl1.Pages[1].
    tabs->addTab(new QWidget, QStringLiteral("数据"));
    status = window.statusBar();
    status->setObjectName(QStringLiteral("StatusBar1"));
    panel0 = new QLabel(QStringLiteral("标签:"));
    panel1 = new QLabel(QStringLiteral("型号"));
    // The panels have no names; their place in the status bar gives the index.
    status->addWidget(panel0);
    status->addWidget(panel1);

    childDialog = new QDialog(&window);
    childDialog->setObjectName(QStringLiteral("FormPrint"));
    childLabel = new QLabel(QStringLiteral("份数"), childDialog);
    // The same name as the label in the main window, on purpose: a search that went into the
    // dialog would give it "Width".
    childLabel->setObjectName(QStringLiteral("Label1"));
    qtPart = new QLabel(QStringLiteral("内部"), central);
    // The file has a key for this name, so the label would change if names starting with qt_ were
    // not left out.
    qtPart->setObjectName(QStringLiteral("qt_internal"));
  }

  QStringList Texts() const {
    // A snapshot in fixed order, taken before and after a call to show whether anything changed. A
    // widget added to the window has to be added here too, or a change to it goes unnoticed.
    QStringList all{window.windowTitle(), menu->title(),   action->text(),     action->toolTip(), toolBar->windowTitle(),
                    label->text(),        button->text(),  check->text(),      box->title(),      radio1->text(),
                    radio2->text(),       edit->text(),    memo->toPlainText(), rich->toPlainText(), tabs->tabText(0),
                    tabs->tabText(1),     panel0->text(),  panel1->text(),     childLabel->text(), qtPart->text(),
                    label->toolTip(),     tabs->tabToolTip(0)};
    for (int r = 0; r < grid->rowCount(); ++r) {
      // A missing cell contributes an empty string, which keeps the positions in the list stable.
      for (int c = 0; c < grid->columnCount(); ++c) all << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    }
    for (QTreeWidgetItemIterator it(tree); *it; ++it) all << (*it)->text(0);
    all << tree->headerItem()->text(0) << tree->headerItem()->text(1);
    return all;
  }
};

// Serves both the translation test and the listing test. Some designed texts have no key here,
// such as Memo1.Lines[1] and StatusBar1.Panels[0]; adding one changes what both tests must expect.
const char kKitchenSinkFile[] =
    "[MainForm]\n"
    "MainForm.Caption=Label design\n"
    "mniFile.Caption=&File\n"
    "mniFileOpen.Caption=&Open...\n"
    "mniFileOpen.Hint=Open a label\n"
    "ToolBar41.Caption=Standard\n"
    "Label1.Caption=Width\n"
    "Label1.Hint=Label width\n"
    "btnOk.Caption=OK\n"
    "CheckBox1.Caption=Do not show again\n"
    "GroupBox1.Caption=Overlap\n"
    "RadioGroup1.Items[0]=Transparent\n"
    "RadioGroup1.Items[1]=XOR\n"
    "Edit1.Text=Label1\n"
    "Memo1.Lines[0]=first\n"
    "Memo1.Lines[2]=third\n"
    "RichEdit1.Lines[1]=two\n"
    "StringGrid1.Cells[1,0]=Type\n"
    "StringGrid1.Cells[0,1]=new cell\n"
    "TreeView1.Items[1].Text=Field\n"
    "TreeView1.Items[2].Caption=not a top-level index\n"
    "TreeView1.Items[1].Caption=Date\n"
    "TreeView1.Columns[1].Caption=Value\n"
    "PageControl1.Pages[1]=Data\n"
    "TabSheet1.Caption=General\n"
    "TabSheet1.Hint=General settings\n"
    "StatusBar1.Panels[1].Text=Model\n"
    "qt_internal.Caption=must stay\n"
    "[FormPrint]\n"
    "Label1.Caption=Copies\n";

TEST_F(TranslateTest, EveryKindOfComponentTakesItsPropertyPaths) {
  KitchenSink w;
  Translate(&w.window, File(kKitchenSinkFile), QStringLiteral("MainForm"));
  EXPECT_EQ(w.window.windowTitle(), QStringLiteral("Label design"));
  EXPECT_EQ(w.menu->title(), QStringLiteral("&File"));
  EXPECT_EQ(w.action->text(), QStringLiteral("&Open..."));
  EXPECT_EQ(w.action->toolTip(), QStringLiteral("Open a label"));
  EXPECT_EQ(w.toolBar->windowTitle(), QStringLiteral("Standard"));
  EXPECT_EQ(w.label->text(), QStringLiteral("Width"));
  EXPECT_EQ(w.label->toolTip(), QStringLiteral("Label width"));
  EXPECT_EQ(w.button->text(), QStringLiteral("OK"));
  EXPECT_EQ(w.check->text(), QStringLiteral("Do not show again"));
  EXPECT_EQ(w.box->title(), QStringLiteral("Overlap"));
  EXPECT_EQ(w.radio1->text(), QStringLiteral("Transparent"));
  EXPECT_EQ(w.radio2->text(), QStringLiteral("XOR"));
  EXPECT_EQ(w.edit->text(), QStringLiteral("Label1"));
  EXPECT_EQ(w.memo->toPlainText(), QStringLiteral("first\n第二行\nthird"));
  EXPECT_EQ(w.rich->toPlainText(), QStringLiteral("一\ntwo"));
  EXPECT_EQ(w.grid->item(0, 0)->text(), QStringLiteral("名称"));
  // Cells gives the column first and item() the row first, so Cells[1,0] is item(0, 1) and
  // Cells[0,1] is item(1, 0).
  EXPECT_EQ(w.grid->item(0, 1)->text(), QStringLiteral("Type"));
  // The cell was empty in the design and has to be created for its text. The check ends the test
  // before the next line would use a null pointer.
  ASSERT_NE(w.grid->item(1, 0), nullptr);
  EXPECT_EQ(w.grid->item(1, 0)->text(), QStringLiteral("new cell"));
  // Without a key no item is created, so translating does not fill up the grid.
  EXPECT_EQ(w.grid->item(1, 1), nullptr);
  // Depth first: 0 数据库变量, 1 字段 (its child), 2 日期. As a list view, index 1 is the second top-level item.
  EXPECT_EQ(w.tree->topLevelItem(0)->text(0), QStringLiteral("数据库变量"));
  EXPECT_EQ(w.tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("Field"));
  // There are two top-level items, so Items[2].Caption has no target, and this text comes from
  // Items[1].Caption.
  EXPECT_EQ(w.tree->topLevelItem(1)->text(0), QStringLiteral("Date"));
  EXPECT_EQ(w.tree->headerItem()->text(0), QStringLiteral("名称"));
  EXPECT_EQ(w.tree->headerItem()->text(1), QStringLiteral("Value"));
  EXPECT_EQ(w.tabs->tabText(0), QStringLiteral("General"));
  EXPECT_EQ(w.tabs->tabToolTip(0), QStringLiteral("General settings"));
  EXPECT_EQ(w.tabs->tabText(1), QStringLiteral("Data"));
  EXPECT_EQ(w.panel0->text(), QStringLiteral("标签:"));
  EXPECT_EQ(w.panel1->text(), QStringLiteral("Model"));
  EXPECT_EQ(w.qtPart->text(), QStringLiteral("内部")) << "Qt's own parts are not components";
  // The dialog is a child of the window in Qt's tree, so the walk has to stop at it; its keys are
  // in a section of their own.
  EXPECT_EQ(w.childLabel->text(), QStringLiteral("份数")) << "a dialog inside the window translates itself";

  // Translating the dialog with its own section reaches its label.
  Translate(w.childDialog, File(kKitchenSinkFile), QStringLiteral("FormPrint"));
  EXPECT_EQ(w.childLabel->text(), QStringLiteral("Copies"));
}

TEST_F(TranslateTest, MissingFileOrSectionLeavesEveryDesignedText) {
  KitchenSink w;
  // Taken before any translation, as the reference for both cases: first a file that doesn't
  // exist, then a file without the wanted section.
  const QStringList designed = w.Texts();
  Translate(&w.window, Path(QStringLiteral("data/Language/None.lan")), QStringLiteral("MainForm"));
  EXPECT_EQ(w.Texts(), designed);
  Translate(&w.window, File(kKitchenSinkFile), QStringLiteral("OtherForm"));
  EXPECT_EQ(w.Texts(), designed);
}

TEST_F(TranslateTest, ListsTheDesignedTextsTheFileDoesNotTranslate) {
  KitchenSink w;
  const QStringList designed = w.Texts();
  QStringList missing = UntranslatedTexts(&w.window, File(kKitchenSinkFile), QStringLiteral("MainForm"));
  // Sorting makes the comparison independent of the order in which the window is searched.
  missing.sort();
  // Must be kept in sorted order. A top-level tree item is known by two keys, so item 0 appears as
  // both Caption and Text. The date item is listed as Items[2].Text although Items[1].Caption
  // translates it, and page 0 is listed although TabSheet1.Caption does.
  const QStringList expected = {
      "[MainForm] Memo1.Lines[1]",          "[MainForm] PageControl1.Pages[0]",   "[MainForm] RichEdit1.Lines[0]",
      "[MainForm] StatusBar1.Panels[0].Text", "[MainForm] StringGrid1.Cells[0,0]", "[MainForm] TreeView1.Columns[0].Caption",
      "[MainForm] TreeView1.Items[0].Caption", "[MainForm] TreeView1.Items[0].Text", "[MainForm] TreeView1.Items[2].Text",
  };
  EXPECT_EQ(missing, expected);
  EXPECT_EQ(w.Texts(), designed) << "listing changes nothing";
}

TEST_F(TranslateTest, TranslateWindowUsesTheActiveLanguageAndTheWindowName) {
  WriteLanguage(QStringLiteral("English"), "[MainForm]\nMainForm.Caption=Stikora\nLabel1.Caption=Width\n");
  WriteLanguage(QStringLiteral("Portuguese"), "[MainForm]\nMainForm.Caption=Stikora\nLabel1.Caption=Largura\n");
  KitchenSink w;
  // The test files pair index 1 with English and 5 with Portuguese. The fixture restores the
  // earlier index afterwards, so the change doesn't reach other tests.
  SetLanguageIndex(1);
  TranslateWindow(&w.window);
  EXPECT_EQ(w.window.windowTitle(), QStringLiteral("Stikora"));
  EXPECT_EQ(w.label->text(), QStringLiteral("Width"));
  SetLanguageIndex(5);
  // The label already shows the English text. Keys go by object name, not by the text on display,
  // so switching from one language to another works without going back to the designed texts.
  TranslateWindow(&w.window);
  EXPECT_EQ(w.label->text(), QStringLiteral("Largura"));
}

TEST_F(TranslateTest, WindowsTranslateThemselvesWhenShown) {
  WriteLanguage(QStringLiteral("English"), "[TimeForm]\nTimeForm.Caption=Time\n");
  WriteLanguage(QStringLiteral("Portuguese"), "[TimeForm]\nTimeForm.Caption=Hora\n");
  QDialog form;
  form.setObjectName(QStringLiteral("TimeForm"));
  form.setWindowTitle(QStringLiteral("时间"));
  // Called before the language is set and before the window is shown; it must leave the title
  // alone until then.
  TranslateWhenActivated(&form);
  SetLanguageIndex(1);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("时间")) << "nothing happens before the window shows";
  form.show();
  // No events are processed between show() and this check, so the translation has to happen within
  // show() itself.
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Time"));
  form.hide();
  // Changed while the window is hidden. The next show must read the index again, so a translation
  // done just once per window would fail here.
  SetLanguageIndex(5);
  form.show();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Hora"));
}

}  // namespace
}  // namespace stikora
