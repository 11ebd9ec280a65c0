// The recent-label list, the start-up choices (command-line label, start dialog), the
// tool bar layout across runs and the hand-over of a label from another process.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "app/RecentFileList.h"
#include "app/SingleInstance.h"
#include "app/ui/FormMainfirst.h"
#include "app/ui/MainWindowFixture.h"
#include "base/Paths.h"
#include "database/DocumentDataSource.h"
#include "document/SettingsFile.h"
#include "document/ui/DatabaseToolBar.h"
#include "labelfile/LabelFile.h"
#include "support/PlainLabel.h"
#include "support/WidgetDriving.h"

namespace stikora::test {
namespace {

// Writes a small label file and gives its path.
QString WriteLabel(const QString& path) {
  // The path is set before saving, so the document already knows its file. The save is checked
  // with EXPECT, since ASSERT needs a function that returns nothing; after a failed save the path
  // is still returned.
  auto doc = PlainLabel(400, 300);
  doc->SetFilePath(path);
  EXPECT_TRUE(SaveToFile(*doc, path));
  return path;
}

TEST(RecentFileList, KeepsFourMostRecentFirstAndSurvivesARestart) {
  QTemporaryDir dir;
  const QString registry = dir.filePath("registry.ini");
  TRecentFileList list(registry);
  // The names go in from a to e and each new one goes to the front, so the list reads backwards:
  // e, d, c, b. The fifth pushes a.zkf off the end.
  for (const char* p : {"/l/a.zkf", "/l/b.zkf", "/l/c.zkf", "/l/d.zkf", "/l/e.zkf"}) list.Add(QString::fromLatin1(p));
  EXPECT_EQ(list.Files(), QStringList({"/l/e.zkf", "/l/d.zkf", "/l/c.zkf", "/l/b.zkf"})) << "the fifth dropped";
  list.Add("/l/c.zkf");  // the third again: to the top, nothing lost
  EXPECT_EQ(list.Files(), QStringList({"/l/c.zkf", "/l/e.zkf", "/l/d.zkf", "/l/b.zkf"}));
  list.Remove("/l/e.zkf");
  EXPECT_EQ(list.Files(), QStringList({"/l/c.zkf", "/l/d.zkf", "/l/b.zkf"}));
  list.Save();
  // A separate QSettings on the same file shows what Save wrote, apart from what the list holds in
  // memory.
  QSettings stored(registry, QSettings::IniFormat);
  EXPECT_EQ(stored.value("Software/Corvane/FileNumber").toInt(), 3);
  // Three names remain, so the fourth slot must read as empty. A missing key and a stored empty
  // text both pass here.
  EXPECT_EQ(stored.value("Software/Corvane/RecentFileName4").toString(), QString());
  // A new list on the same file stands for the next program start and must give the same order.
  EXPECT_EQ(TRecentFileList(registry).Files(), list.Files());
}

TEST(RecentFileList, AKeyOfTheWrongShapeStartsEmpty) {
  QTemporaryDir dir;
  const QString registry = dir.filePath("registry.ini");
  {
    // The block ends this QSettings before the list is built, and its destructor writes the
    // pending values to the file.
    QSettings stored(registry, QSettings::IniFormat);
    stored.setValue("Software/Corvane/FileNumber", 2);
    stored.setValue("Software/Corvane/RecentFileName1", "/l/a.zkf");
    stored.setValue("Software/Corvane/RecentFileName2", "/l/b.zkf");  // names 3 and 4 missing
  }
  // The count of 2 matches the two names given, yet nothing is taken over, because the name keys 3
  // and 4 are not there.
  EXPECT_TRUE(TRecentFileList(registry).Files().isEmpty());
  QSettings stored(registry, QSettings::IniFormat);
  // Loading also resets the store: the count was 2 and now reads 0, and the first name is gone.
  EXPECT_EQ(stored.value("Software/Corvane/FileNumber").toInt(), 0);
  EXPECT_EQ(stored.value("Software/Corvane/RecentFileName1").toString(), QString());
}

// Tests of the main window that start without a recent list and without a saved tool bar layout,
// so that no test sees what an earlier one left behind.
class ShellTest : public MainWindowFixture {
 protected:
  // The files must go before the base SetUp, because that builds the window and the window reads
  // the recent list while it is being built. Removing a file that does not exist does no harm.
  void SetUp() override {
    QFile::remove(Paths::RegistryFile());
    QFile::remove(TFormMain::ToolBarLayoutPath());
    MainWindowFixture::SetUp();
  }
  // Gives the recent entries of the File menu in menu order, the newest first. The path is read
  // from the tool tip, so tests can compare full file names.
  QStringList RecentMenu() const {
    QStringList texts;
    for (QAction* a : window->menuBar()->findChild<QMenu*>("mniFile")->actions())
      if (a->objectName().startsWith("mniRecent")) texts << a->toolTip();
    return texts;
  }
  QTemporaryDir dir;
};

TEST_F(ShellTest, ALabelOpenedWithItsDatabaseCanStepThroughTheRecords) {
  // The label and its database are copied side by side into the temporary folder, so the test
  // works on its own copies and not on the samples.
  for (const char* name : {"Product.zkf", "Products.db"})
    ASSERT_TRUE(QFile::copy(Paths::DataFile(QStringLiteral("Samples/") + QLatin1String(name)), dir.filePath(QLatin1String(name))));
  TChildForm* child = window->OpenLabel(dir.filePath("Product.zkf"));
  ASSERT_TRUE(child);
  QCoreApplication::processEvents();
  ASSERT_TRUE(child->Document().DataSource().IsOpen());
  TDatabaseToolBar* bar = window->DatabaseBar();
  EXPECT_FALSE(bar->FirstAction()->isEnabled()) << "on the first record";
  EXPECT_TRUE(bar->NextAction()->isEnabled());
  EXPECT_TRUE(bar->LastAction()->isEnabled());
  // Prior can only become available by leaving the first record, so its state shows that the step
  // took place.
  bar->NextAction()->trigger();
  EXPECT_TRUE(bar->PriorAction()->isEnabled());
  child->Document().SetModified(false);
}

TEST_F(ShellTest, OpenedLabelsLeadTheRecentMenuAndAMissingOneIsDropped) {
  const QString a = WriteLabel(dir.filePath("a.zkf")), b = WriteLabel(dir.filePath("b.zkf"));
  window->OpenLabel(a);
  window->OpenLabel(b);
  EXPECT_EQ(RecentMenu(), QStringList({b, a}));
  // Deleting the sub-window, the parent of the form, deletes the form too. No close event is sent
  // this way, so the menu keeps the order b, a.
  for (TChildForm* c : window->Children()) delete c->parentWidget();
  QFile::remove(a);
  TModalAnswers answers;
  // The second entry is a.zkf, whose file has just been removed. The message that follows must
  // name it, and the entry must go.
  window->findChild<QAction*>("mniRecent2")->trigger();
  ASSERT_EQ(answers.texts.size(), 1);
  EXPECT_TRUE(answers.texts[0].contains(a)) << answers.texts[0].toStdString();
  EXPECT_EQ(RecentMenu(), QStringList({b}));
  EXPECT_TRUE(window->Children().isEmpty());
}

// Saving under a name, Save As and closing a label's window each put its file at the top of
// the recent labels; a new label has no file until it is saved.
TEST_F(ShellTest, SaveSaveAsAndClosePutTheLabelOnTopOfTheRecentMenu) {
  const QString a = WriteLabel(dir.filePath("a.zkf"));
  const QString named = dir.filePath("named.zkf"), copy = dir.filePath("copy.zkf");
  // The names are used up in order: the first Save takes named.zkf, the Save As takes copy.zkf.
  QStringList answers{named, copy};
  TModalAnswers modal;
  modal.onDialog = [&](QDialog* d) {
    auto* files = qobject_cast<QFileDialog*>(d);
    ASSERT_TRUE(files);
    files->selectFile(answers.takeFirst());
    d->accept();  // the file dialog's own accept, as its Save button
  };
  TChildForm* fresh = window->NewLabel();
  EXPECT_TRUE(RecentMenu().isEmpty()) << "a new label has no file yet";
  fresh->Document().SetModified(true);
  window->SaveAction()->trigger();
  EXPECT_EQ(RecentMenu(), QStringList{named});
  TChildForm* opened = window->OpenLabel(a);
  EXPECT_EQ(RecentMenu(), QStringList({a, named}));
  window->Action("mniFileSaveAs")->trigger();
  EXPECT_EQ(RecentMenu(), QStringList({copy, a, named}));
  // The MDI area activates sub-windows, not the forms inside them, so the parent of the form is
  // passed.
  const auto activate = [this](TChildForm* child) {
    window->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(child->parentWidget()));
  };
  activate(fresh);
  fresh->Document().SetModified(true);
  window->SaveAction()->trigger();  // saved before: no dialog
  // named.zkf moves from third place to first and the other two keep their order: copy, a, named
  // becomes named, copy, a.
  EXPECT_EQ(RecentMenu(), QStringList({named, copy, a}));
  activate(opened);
  window->CloseAction()->trigger();
  // Since the Save As this window belongs to copy.zkf and no longer to a.zkf, so closing it brings
  // copy.zkf to the top.
  EXPECT_EQ(RecentMenu(), QStringList({copy, named, a}));
  EXPECT_EQ(window->Children(), QList<TChildForm*>{fresh});
  // Both names are used up, so the file dialog came exactly for the first Save and for Save As.
  EXPECT_TRUE(answers.isEmpty());
}

// A recent-file store that cannot be read is reported at start, and the start goes on.
TEST(RecentFileStore, AnUnreadableStoreIsReported) {
  // An existing file has to go first, as mkpath cannot make a folder in its place.
  QFile::remove(Paths::RegistryFile());
  ASSERT_TRUE(QDir().mkpath(Paths::RegistryFile()));  // a folder where the file should be
  // Must exist before the window, whose constructor already shows the message; it answers the
  // message and keeps its text.
  TModalAnswers answers;
  {
    TFormMain window;
    EXPECT_TRUE(window.RecentFiles().Files().isEmpty());
  }
  // The folder has to go before the last check and for later tests that use the same path. A store
  // that does not exist yet counts as readable.
  QDir(Paths::RegistryFile()).removeRecursively();
  EXPECT_EQ(answers.texts, QStringList{"Read regedit error!"});
  EXPECT_TRUE(TRecentFileList().Readable());
}

TEST_F(ShellTest, ClosingKeepsOpenLabelsSettingsAndToolBarLayoutForTheNextRun) {
  // The fixture only builds and shows the window, so a test that depends on the start-up work
  // calls StartUp itself.
  ASSERT_TRUE(window->StartUp());
  const QString a = WriteLabel(dir.filePath("a.zkf"));
  window->OpenLabel(a);
  window->ToolBars()[3]->hide();  // the database bar
  window->close();
  EXPECT_TRUE(QFile::exists(TFormMain::ToolBarLayoutPath()));
  // The new window is built before the assignment destroys the old one. What it loads must
  // therefore have been stored by the time close() returned, not in the destructor.
  window = std::make_unique<TFormMain>();
  ASSERT_TRUE(window->StartUp());
  window->show();
  QCoreApplication::processEvents();
  // A child of a window that is not shown is never visible, so this check means something only
  // after show(). The first bar, which was not hidden, is the counter-check.
  EXPECT_FALSE(window->ToolBars()[3]->isVisible());
  EXPECT_TRUE(window->ToolBars()[0]->isVisible());
  EXPECT_EQ(RecentMenu(), QStringList{a});
}

TEST_F(ShellTest, CommandLineLabelInAnyCaseOpensAndOtherArgumentsShowNoStartDialog) {
  ASSERT_TRUE(window->StartUp());
  // With the start dialog turned on, its absence below is due to the arguments and not to the
  // setting.
  ProgramSettingsHeader().ShowStartDialog = 1;
  const QString upper = WriteLabel(dir.filePath("SHOP.ZKF"));
  QStringList dialogs;
  TModalAnswers answers;
  answers.onDialog = [&](QDialog* d) {
    dialogs << d->objectName();
    d->reject();
  };
  window->OpenStartLabel({"stikora", upper});
  ASSERT_EQ(window->Children().size(), 1);
  EXPECT_EQ(window->ActiveChild()->Document().FilePath(), upper);
  // An argument with another ending opens nothing, but it still counts as an argument and so keeps
  // the dialog away. Only the bare program name brings it up.
  window->OpenStartLabel({"stikora", dir.filePath("notes.txt")});
  EXPECT_EQ(window->Children().size(), 1);
  EXPECT_TRUE(dialogs.isEmpty());
  window->OpenStartLabel({"stikora"});
  EXPECT_EQ(dialogs, QStringList{"Mainfirst"});
}

TEST_F(ShellTest, StartDialogOpensARecentLabelAndCanBeTurnedOff) {
  ASSERT_TRUE(window->StartUp());
  const QString a = WriteLabel(dir.filePath("a.zkf"));
  // The dialog is expected to list exactly this one label, and with StartOption 0 to have the
  // recent choice already set.
  window->RecentFiles().Add(a);
  window->RecentFiles().Save();
  ProgramSettingsHeader().StartOption = 0;
  TModalAnswers answers;
  answers.onDialog = [&](QDialog* d) {
    auto* start = qobject_cast<TMainfirst*>(d);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Choice(), TMainfirst::chRecent);
    EXPECT_EQ(start->RecentList()->count(), 1);
    start->DoNotShowBox()->setChecked(true);
    start->accept();
  };
  EXPECT_TRUE(window->ShowStartDialog());
  ASSERT_EQ(window->Children().size(), 1);
  EXPECT_EQ(window->ActiveChild()->Document().FilePath(), a);
  EXPECT_EQ(ProgramSettingsHeader().ShowStartDialog, 0);
  // The settings header outlives the window, so the value that the ticked box turned to 0 is set
  // back for later tests.
  ProgramSettingsHeader().ShowStartDialog = 1;
}

TEST_F(ShellTest, AnOpenLabelHandedOverIsOnlyActivated) {
  const QString a = WriteLabel(dir.filePath("a.zkf")), b = WriteLabel(dir.filePath("b.zkf"));
  TChildForm* first = window->OpenLabel(a);
  window->OpenLabel(b);
  // b.zkf is active at this point. Handing over a.zkf must bring its window forward without
  // opening it again, so the count stays at 2.
  window->ActivateAndOpen(a);
  EXPECT_EQ(window->Children().size(), 2);
  EXPECT_EQ(window->ActiveChild(), first);
  window->ActivateAndOpen(dir.filePath("missing.zkf"));
  // This file exists and holds a valid label, so only its ending can keep it out; the one before
  // has the right ending but no file.
  window->ActivateAndOpen(WriteLabel(dir.filePath("c.lbl")));
  EXPECT_EQ(window->Children().size(), 2) << "only existing .zkf files";
}

// The designer started a second time hands its label to this one and ends.
TEST_F(ShellTest, ASecondDesignerHandsItsLabelToTheRunningOne) {
  TSingleInstance instance;
  // Listening has to begin before the second process starts, or that process would find nobody to
  // hand its label to.
  ASSERT_TRUE(instance.Listen([this](const QString& path) { window->ActivateAndOpen(path); }));
  const QString label = WriteLabel(dir.filePath("handed.zkf"));
  QProcess second;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("STIKORA_NO_SPLASH", "1");
  second.setProcessEnvironment(env);
  // The second process gets a bare file name and a working folder of its own. This process runs
  // elsewhere, so the name must arrive as a full path to match the label below.
  second.setWorkingDirectory(dir.path());
  second.start(STIKORA_DESIGNER_PATH, {"handed.zkf"});  // relative to its own folder
  ASSERT_TRUE(second.waitForStarted());
  // This process must keep answering while the other one waits.
  QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 20000);
  EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
  // The second process may have ended before this one has handled the message, so the new window
  // gets a waiting time of its own.
  QTRY_COMPARE_WITH_TIMEOUT(window->Children().size(), 1, 5000);
  EXPECT_EQ(window->ActiveChild()->Document().FilePath(), label);
}

}  // namespace
}  // namespace stikora::test
