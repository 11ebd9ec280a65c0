// The commands the main window carries out itself.
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>

#include "app/RecentFileList.h"
#include "app/ui/FormMain.h"
#include "app/ui/FormXuanxiang.h"
#include "app/ui/MainCommandTable.h"
#include "app/ui/NewLabelCommand.h"
#include "app/ui/PrintOnlyCommands.h"
#include "base/Language.h"
#include "base/Messages.h"
#include "base/ui/HelpTopic.h"
#include "base/ui/MessageBoxes.h"
#include "document/DocumentMessages.h"
#include "document/SettingsFile.h"
#include "printing/PrintContext.h"
#include "Version.h"

namespace stikora {
namespace {

// The about box shows the program's own icon where other boxes show theirs.
void ShowAbout(QWidget* parent) {
  // The parent must not be null: it supplies the icon as well as the box's owner.
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Stikora"),
                  QStringLiteral("Stikora ") + QString::fromLatin1(kVersion) + QLatin1Char('\n') +
                      Msg(QStringLiteral("MainFormInside"), QStringLiteral("message5"),
                          QStringLiteral("Label designer for KRN label printers.")),
                  QMessageBox::Ok, parent);
  // QIcon::pixmap takes 64 as an upper bound, so a smaller window icon is not enlarged.
  box.setIconPixmap(parent->windowIcon().pixmap(64));
  ShareButtonCaptions(box);
  box.exec();
}

}  // namespace

// Casts the number to TShellCommand and carries it out; a number without a case does nothing.
// Close and Exit are requests, which the window concerned can refuse in its close event.
void TFormMain::RunShellCommand(int command) {
  using C = TShellCommand;
  switch (static_cast<C>(command)) {
    case C::None: break;
    case C::New: FileNew(*this); break;
    case C::Open: OpenWithDialog(); break;
    case C::Close: mdiArea_->closeActiveSubWindow(); break;
    case C::Exit: close(); break;
    case C::ActualSize: ActualSizeClick(); break;
    case C::ExportToPrinter: {
      if (!ActiveChild()) break;
      // The scope object lives until the end of this block, so dmPrintOnce is sent while it
      // exists. The check for an active label comes first, so that no scope is opened for nothing.
      const TExportScope exporting(PrintContext());
      SendToActive(dmPrintOnce, 1, 1);
      break;
    }
    case C::PrintOnlyPassword: SetPrintOnlyPassword(*this); break;
    case C::Options: ShowOptions(); break;
    case C::HelpContents: ShowHelpTopic(this, QStringLiteral("jianjie2.htm")); break;
    case C::Cascade: mdiArea_->cascadeSubWindows(); break;
    case C::Tile: mdiArea_->tileSubWindows(); break;
    case C::About:
      ShowAbout(this);
      break;
  }
}

void TFormMain::OpenWithDialog() {
  const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("*.zkf (*.zkf)"));
  // A cancelled file dialog returns an empty path, and nothing is opened.
  if (!path.isEmpty()) OpenLabel(path);
}

void TFormMain::OpenRecentLabel(const QString& path) {
  if (path.isEmpty()) return;
  if (!QFileInfo::exists(path)) {
    QString text = Msg(QStringLiteral("MainFormInside"), QStringLiteral("message1"), QStringLiteral("File not exist"));
    // The built-in text has no place for the path; the user still needs to see which file.
    if (text.contains(QLatin1String("%s")))
      text.replace(QLatin1String("%s"), path);
    else
      text += QStringLiteral(": ") + path;
    prompt_.Tell(Msg(QStringLiteral("All"), QStringLiteral("tishi")), text, TUserPrompt::Icon::Warning);
    // The entry of a missing file is dropped, then the list is saved and the menu rebuilt, so the
    // stored list and the visible one agree.
    recentFiles_->Remove(path);
    recentFiles_->Save();
    RebuildRecentList();
    return;
  }
  OpenLabel(path);
}

// Runs the options dialog on the current values. Cancelling returns false before anything is
// written; accepting stores the values first and then passes them on to the interface and the
// active label.
bool TFormMain::ShowOptions() {
  TSettingsHeader& settings = ProgramSettingsHeader();
  TFormxuanxiang dialog(this);
  dialog.SetValues(settings.StartOption, LanguageIndex(), overlapMode_);
  if (dialog.exec() != QDialog::Accepted) return false;
  settings.StartOption = dialog.StartOption();
  SetLanguageIndex(dialog.ChosenLanguageIndex());
  overlapMode_ = dialog.OverlapMode();
  // The mode is held twice: in overlapMode_ for this window and as one byte in the settings
  // header.
  settings.OverlapMode = static_cast<std::uint8_t>(overlapMode_);
  // Comes after SetLanguageIndex, so that it works with the language just chosen.
  LanguageChanged();
  if (ActiveChild()) {
    SendToActive(dmRebuildDataTree);
    SendToActive(dmApplyLanguage);
    SendToActive(dmOverlapMode, overlapMode_);
  }
  return true;
}

}  // namespace stikora
