#pragma once
// What the page settings dialog shows and hands back. The dialog lives in a module of its own
// (ui/), loaded only into programs that already run Qt Widgets, so that the library itself needs
// no Qt.
#include <cstdint>

namespace stikora::paperline {

struct DialogForm {
  char name[32];
  int32_t paperSize;  // paper size code, 256 for a user size
  int32_t width;      // tenths of a millimetre
  int32_t length;
};

struct DialogPage {
  const char* printerName;
  const DialogForm* forms;
  int32_t formCount;
  const int32_t* resolutions;  // dots per inch; none: the dialog offers no choice
  int32_t resolutionCount;
  // In and out.
  int32_t paperSize;
  int32_t width;
  int32_t length;
  char formName[32];
  int32_t orientation;  // 1 portrait, 2 landscape
  int32_t copies;
  int32_t resolution;
};

// The module's entry: 1 OK, 2 cancelled, 0 no dialog possible.
using DialogRunFunction = int (*)(void* owner, DialogPage* page);
inline constexpr const char* kDialogModule = "libPaperlineDialog.so";
inline constexpr const char* kDialogEntry = "PaperlineDialogRun";

}  // namespace stikora::paperline
