#include "app/ui/PrintOnlyCommands.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <algorithm>

#include "app/PrintOnlyLock.h"
#include "app/ui/FormMain.h"
#include "app/ui/OnlyPrintPasswordDialog.h"
#include "base/Messages.h"
#include "document/DocumentMessages.h"

namespace stikora {
namespace {

// The messages a locked station still sends: viewing, printing, records and refreshes.
constexpr int kPrintOnlyMessages[] = {
    dmZoomIn,          dmZoomOut,          dmActualSize,        dmFitToWindow,     dmRefit,
    dmRefreshCommandStates, dmOverlapMode, dmRepaint,           dmRedrawHandles,   dmLoadFromFile,
    dmRefreshVariables, dmRebuildDataTree, dmCopiesFieldDisabled, dmCopiesFieldEnabled, dmApplyLanguage,
    dmPrint,           dmPrintOnce,
};

// Commands (actions, menus, tool bars) a locked station does without, by component name.
constexpr const char* kLockedCommands[] = {
    "mniFileNew",       "ToolButtonNew",     "mniFileSave",       "ToolButtonSave",  "mniFileSaveAs",
    "ToolButtonPage",   "mniFilePrinterSetup", "ToolButton1",     "mniPrinterModel", "mniEdit",
    "ToolButtonText",   "ToolButtonBarcode", "ToolButtonImage",   "ToolButtonLine",  "ToolButtonRect",
    "ToolButtonEllipse", "ToolButtonHVLine", "ToolButtonInverse", "ToolBarText",
};

void SetLockedCommandsEnabled(QWidget& mainWindow, bool enabled) {
  for (const char* name : kLockedCommands) {
    const QString n = QLatin1String(name);
    for (QAction* a : mainWindow.findChildren<QAction*>(n)) a->setEnabled(enabled);
    for (QWidget* w : mainWindow.findChildren<QWidget*>(n)) {
      if (auto* menu = qobject_cast<QMenu*>(w)) {
        // The menu's entry, and its items, whose shortcuts work without the menu.
        menu->menuAction()->setEnabled(enabled);
        for (QAction* a : menu->findChildren<QAction*>()) a->setEnabled(enabled);
        for (QAction* a : menu->actions()) a->setEnabled(enabled);
      } else {
        w->setEnabled(enabled);
      }
    }
  }
}

}  // namespace

bool AllowedWhilePrintOnly(int message) {
  return std::find(std::begin(kPrintOnlyMessages), std::end(kPrintOnlyMessages), message) != std::end(kPrintOnlyMessages);
}

void ApplyPrintOnlyLock(QWidget& mainWindow) {
  if (PrintOnlyLock().PrintOnly()) SetLockedCommandsEnabled(mainWindow, false);
}

void SetPrintOnlyPassword(TFormMain& main) {
  TOnlyPrintPasswordDialog dialog(PrintOnlyLock(), &main.Prompt(), &main);
  dialog.SetOnChanged([&main] {
    // Everything the lock closed opens; the main window then applies its own states again.
    SetLockedCommandsEnabled(main, true);
    main.CommandsFollowLock();
    main.setWindowTitle(Msg(QStringLiteral("MainForm"), QStringLiteral("MainForm.Caption"), QStringLiteral("Stikora")));
  });
  dialog.exec();
}

}  // namespace stikora
