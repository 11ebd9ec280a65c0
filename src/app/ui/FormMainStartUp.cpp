// The main window's start-up, hand-over from other processes, language and tool bar layout.
#include <QFileInfo>
#include <QSettings>
#include <QToolBar>

#include "app/RecentFileList.h"
#include "app/ui/FormMain.h"
#include "app/ui/FormMainfirst.h"
#include "app/ui/NewLabelCommand.h"
#include "base/Paths.h"
#include "base/ui/MessageBoxes.h"
#include "base/ui/Translate.h"
#include "document/PrinterModels.h"
#include "document/ProgramDefaults.h"
#include "document/SettingsFile.h"

namespace stikora {
namespace {

// Both tests must pass: "A.ZKF" is accepted when it exists, while a folder of that name or a
// missing file is not.
bool IsLabelFile(const QString& path) {
  return path.endsWith(QStringLiteral(".zkf"), Qt::CaseInsensitive) && QFileInfo(path).isFile();
}

}  // namespace

// Needs the actions from BuildActions. On invalid settings it reports the error and returns false
// before any member is set; the steps below read the loaded settings.
bool TFormMain::StartUp() {
  if (LoadSettingsFile() == TSettingsLoad::Invalid) {
    ShowMessageBox(this, QMessageBox::Critical, QStringLiteral("Error"),
                   QStringLiteral("Load .sys error,please install again"));
    return false;
  }
  overlapMode_ = ProgramSettingsHeader().OverlapMode;
  settingsLoaded_ = true;
  // The default model may have no entry in the menu, and then none is checked here.
  if (QAction* model = ModelAction(ProgramDefaults().PrinterModel)) model->setChecked(true);
  RebuildRecentList();
  newLabelCounter_ = 1;
  LanguageChanged();
  return true;
}

void TFormMain::OpenStartLabel(const QStringList& arguments) {
  // The first argument is the program itself. A second one suppresses the start dialog even when
  // it names no usable label.
  if (arguments.size() > 1) {
    if (IsLabelFile(arguments[1])) OpenLabel(arguments[1]);
    return;
  }
  if (ProgramSettingsHeader().ShowStartDialog == 1) ShowStartDialog();
}

bool TFormMain::ShowStartDialog() {
  const auto preferred = ProgramSettingsHeader().StartOption == 0 ? TMainfirst::chRecent : TMainfirst::chNew;
  TMainfirst dialog(recentFiles_->Files(), preferred, this);
  // Cancelling leaves the stored setting alone, so a ticked "do not show again" counts only with
  // OK. After OK the result is true, whatever the chosen command goes on to do.
  if (dialog.exec() != QDialog::Accepted) return false;
  ProgramSettingsHeader().ShowStartDialog = dialog.DoNotShowAgain() ? 0 : 1;
  switch (dialog.Choice()) {
    case TMainfirst::chRecent: OpenRecentLabel(dialog.RecentPath()); break;
    case TMainfirst::chOpen: OpenWithDialog(); break;
    case TMainfirst::chNew: FileNew(*this); break;
  }
  return true;
}

// A path that is not a label file still brings the window to the front.
void TFormMain::ActivateAndOpen(const QString& path) {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
  if (IsLabelFile(path)) OpenLabel(path);
}

void TFormMain::LanguageChanged() {
  TranslateWindow(this);
  SetToolBarCaptions();
  DataTreeChanged();  // the tree's words
}

QString TFormMain::ToolBarLayoutPath() { return Paths::ConfigFile(QStringLiteral("ToolbarPostion.ini")); }

void TFormMain::SaveToolBarLayout() const {
  QSettings layout(ToolBarLayoutPath(), QSettings::IniFormat);
  layout.setValue(QStringLiteral("MainForm/State"), saveState());
  layout.setValue(QStringLiteral("MainForm/Geometry"), saveGeometry());
  layout.sync();
}

// Geometry comes first, so that the bars are laid out in a window of its final size. Without a
// saved file both values are empty, and Qt leaves the window as it is.
void TFormMain::RestoreToolBarLayout() {
  QSettings layout(ToolBarLayoutPath(), QSettings::IniFormat);
  restoreGeometry(layout.value(QStringLiteral("MainForm/Geometry")).toByteArray());
  restoreState(layout.value(QStringLiteral("MainForm/State")).toByteArray());
}

}  // namespace stikora
