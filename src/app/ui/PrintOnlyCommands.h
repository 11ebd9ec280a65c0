#pragma once

class QWidget;

namespace stikora {

class TFormMain;

// Whether a document message may run while the station is locked to printing: viewing,
// printing and record navigation may, editing may not.
bool AllowedWhilePrintOnly(int message);

// While the station is locked to printing, disables the main window's commands that make or
// change labels (New, save, page and printer setup, the model menu, the edit menu, the drawing
// tools, text formatting). Nothing while it is not locked.
void ApplyPrintOnlyLock(QWidget& mainWindow);

// The main window's "Set Only Print Password" command: the password dialog; after a change the
// commands follow the lock again and the caption is reset.
void SetPrintOnlyPassword(TFormMain& main);

}  // namespace stikora
