#include "PageDialog.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "DialogBridge.h"
#include "PaperCodes.h"

namespace stikora::paperline {
namespace {

// The dialog module beside this library, loaded only when the program already holds Qt Widgets:
// a program without them gets no dialog rather than a second toolkit.
DialogRunFunction LoadDialog() {
  void* widgets = dlopen("libQt6Widgets.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!widgets) return nullptr;
  dlclose(widgets);
  Dl_info self{};
  if (!dladdr(reinterpret_cast<void*>(&EditInDialog), &self) || !self.dli_fname) return nullptr;
  std::string path = self.dli_fname;
  path = path.substr(0, path.rfind('/') + 1) + kDialogModule;
  // Kept loaded: Qt keeps references into a module that has shown a window.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  return module ? reinterpret_cast<DialogRunFunction>(dlsym(module, kDialogEntry)) : nullptr;
}

DialogForm FormOf(const cups::PaperForm& f) {
  DialogForm d{};
  std::memcpy(d.name, f.name.data(), std::min(f.name.size(), sizeof d.name - 1));
  d.paperSize = f.media.empty() ? 0 : cups::PaperCodeOfMedia(f.media);
  if (d.paperSize == 0) d.paperSize = STIKORA_DMPAPER_USER;
  d.width = (f.width + 50) / 100;
  d.length = (f.length + 50) / 100;
  return d;
}

}  // namespace

int EditInDialog(void* owner, const PrinterQueue& queue, DevModeRecord& record) {
  if (!owner) return 0;
  // Dialogs run on the program's GUI thread only, so the cache needs no lock. A failed load is
  // tried again: the program may start Qt Widgets later.
  static DialogRunFunction run = nullptr;
  if (!run) run = LoadDialog();
  if (!run) return 0;

  std::vector<DialogForm> forms;
  for (const cups::PaperForm& f : queue.forms) forms.push_back(FormOf(f));
  const StikoraDeviceMode& dm = record.pub;
  DialogPage page{};
  page.printerName = queue.name.c_str();
  page.forms = forms.data();
  page.formCount = static_cast<int32_t>(forms.size());
  page.resolutions = queue.resolutions.data();
  page.resolutionCount = static_cast<int32_t>(queue.resolutions.size());
  page.paperSize = dm.dmPaperSize;
  page.width = dm.dmPaperWidth;
  page.length = dm.dmPaperLength;
  std::memcpy(page.formName, dm.dmFormName, sizeof page.formName);
  page.orientation = dm.dmOrientation;
  page.copies = dm.dmCopies;
  page.resolution = dm.dmPrintQuality;

  const int result = run(owner, &page);
  if (result != 1) return result;

  StikoraDeviceMode& out = record.pub;
  out.dmPaperSize = static_cast<int16_t>(page.paperSize);
  out.dmPaperWidth = static_cast<int16_t>(page.width);
  out.dmPaperLength = static_cast<int16_t>(page.length);
  std::memcpy(out.dmFormName, page.formName, sizeof out.dmFormName);
  out.dmFormName[sizeof out.dmFormName - 1] = '\0';
  out.dmOrientation = static_cast<int16_t>(page.orientation);
  out.dmCopies = static_cast<int16_t>(page.copies);
  out.dmFields |= STIKORA_DM_PAPERSIZE | STIKORA_DM_PAPERWIDTH | STIKORA_DM_PAPERLENGTH | STIKORA_DM_FORMNAME |
                  STIKORA_DM_ORIENTATION | STIKORA_DM_COPIES;
  if (page.resolutionCount > 0 && page.resolution > 0) {
    out.dmPrintQuality = out.dmYResolution = static_cast<int16_t>(page.resolution);
    out.dmFields |= STIKORA_DM_PRINTQUALITY | STIKORA_DM_YRESOLUTION;
  }
  record = Settled(queue, record);
  return 1;
}

}  // namespace stikora::paperline
