/*
 * Serves a queue's settings through flat C calls: each call reads the queue anew and most build a
 * record from its defaults. Calls that only look at the queue go through Read and work on the
 * returned copy. Calls that change stored settings through a record use ChangeStored, which keeps
 * the record from before the change so that only differences are written. The dialog calls and
 * SetPrinterDevmodeStructEx put their result in the caller's memory and write nothing to the
 * queue. AddPaperSize bypasses the record and rewrites the option that lists the added forms.
 */
#include "Paperline.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "Forms.h"
#include "PageDialog.h"
#include "PrinterQueue.h"
#include "QueueRequests.h"
#include "QuietCall.h"

namespace {

using stikora::cups::QuietCall;
using namespace stikora::paperline;

std::optional<PrinterQueue> Read(const char* name) {
  return QuietCall<std::optional<PrinterQueue>>([&] { return ReadQueue(name); });
}

// Reads the stored record, lets `change` edit it, and stores the result. 1 done, 0 failure.
template <class Change>
int ChangeStored(const char* name, Change change) {
  // Reading and storing both have to run inside a quiet call, so one call spans the whole
  // sequence.
  return QuietCall<int>([&] {
    const std::optional<PrinterQueue> queue = ReadQueue(name);
    if (!queue) return 0;
    // StoreRecord compares the two records, so the unchanged one must be kept beside the edited
    // copy.
    const DevModeRecord before = StoredRecord(*queue);
    DevModeRecord after = before;
    if (!change(after)) return 0;
    return StoreRecord(*queue, before, after) ? 1 : 0;
  });
}

}  // namespace

extern "C" {

// The size is a constant; the queue is read only to find out whether it can be opened.
int GetPrinterDevmodeSize(void*, const char* printerName) { return Read(printerName) ? kRecordSize : -1; }

int GetPrinterDevmodeStruct(const char* printerName, void* buffer, int byteCount) {
  // A negative count must be refused before the copy, where it would turn into a huge unsigned
  // size. A count of 0 copies nothing and still returns 1.
  if (!buffer || byteCount < 0) return 0;
  const std::optional<PrinterQueue> queue = Read(printerName);
  if (!queue) return 0;
  const DevModeRecord record = StoredRecord(*queue);
  std::memcpy(buffer, &record, std::min(byteCount, kRecordSize));
  return 1;
}

int GetPrinterDevmodeStructEx(void*, const char* printerName, void* buffer, int) {
  if (!buffer) return 0;
  const std::optional<PrinterQueue> queue = Read(printerName);
  if (!queue) return 0;
  const DevModeRecord record = StoredRecord(*queue);
  std::memcpy(buffer, &record, sizeof record);
  return 1;
}

int SetPrinterDevmodeStruct(const char* printerName, const void* devMode, int byteCount) {
  if (!devMode || byteCount < 0) return 0;
  return ChangeStored(printerName, [&](DevModeRecord& r) {
    // Overwrites a prefix of the record byte for byte, dmFields and the size members included;
    // bytes past byteCount keep their stored values. If the sizes copied in no longer match this
    // library's record, the media source and type are left out of the store.
    std::memcpy(&r, devMode, std::min(byteCount, kRecordSize));
    return true;
  });
}

int SetPrinterDevmodeStructEx(void*, const char* printerName, void* devMode, int) {
  if (!devMode) return 0;
  const std::optional<PrinterQueue> queue = Read(printerName);
  if (!queue) return 0;
  const DevModeRecord merged = Merged(*queue, devMode);
  // devMode is input and output: the merge is complete in its own record before this overwrites
  // the caller's.
  std::memcpy(devMode, &merged, sizeof merged);
  return 1;
}

int PrinterDlg(void* window, const char* printerName, void*, const void* inDevMode, void* outDevMode) {
  if (!outDevMode) return 0;
  const std::optional<PrinterQueue> queue = Read(printerName);
  if (!queue) return 0;
  DevModeRecord record = Merged(*queue, inDevMode);
  const int result = EditInDialog(window, *queue, record);
  // Written only on OK, so a cancelled dialog leaves outDevMode as it was. It may be the same
  // memory as inDevMode, which has been read by now.
  if (result == 1) std::memcpy(outDevMode, &record, sizeof record);
  return result;
}

int ShowPrinterDlg(void* window, const char* printerName, StikoraDeviceMode* devMode) {
  if (!devMode) return 0;
  const std::optional<PrinterQueue> queue = Read(printerName);
  if (!queue) return 0;
  DevModeRecord record = StoredRecord(*queue);
  const int result = EditInDialog(window, *queue, record);
  if (result != 1) return result;
  // Every member but the driver-extra size, which stays the caller's.
  const uint16_t driverExtra = devMode->dmDriverExtra;
  *devMode = record.pub;
  // The private part is not copied, so the caller's own count of extra bytes has to survive the
  // assignment above.
  devMode->dmDriverExtra = driverExtra;
  return 1;
}

int GetPrinterInfo(const char* printerName, void*) { return Read(printerName) ? 1 : 0; }

int SetPrinterInfo(const char* printerName, void*, void*, void*) { return Read(printerName) ? 1 : 0; }

int GetPaperSizeID(const char* printerName) {
  const std::optional<PrinterQueue> queue = Read(printerName);
  return queue ? StoredRecord(*queue).pub.dmPaperSize : -1;
}

int SetPaperSizeID(const char* printerName, int paperSize, int width, int length) {
  return ChangeStored(printerName, [&](DevModeRecord& r) {
    r.pub.dmPaperSize = static_cast<int16_t>(paperSize);
    r.pub.dmFields |= STIKORA_DM_PAPERSIZE;
    if (paperSize == STIKORA_DMPAPER_USER) {
      r.pub.dmPaperWidth = static_cast<int16_t>(width);
      r.pub.dmPaperLength = static_cast<int16_t>(length);
      r.pub.dmFields |= STIKORA_DM_PAPERWIDTH | STIKORA_DM_PAPERLENGTH;
    }
    return true;
  });
}

int GetPaperFormName(const char* printerName, char* buffer) {
  if (!buffer) return -1;
  const std::optional<PrinterQueue> queue = Read(printerName);
  if (!queue) return -1;
  const DevModeRecord record = StoredRecord(*queue);
  // Stops at 31 bytes even if the field has no NUL, so the terminator still fits in 32.
  const std::size_t n = strnlen(record.pub.dmFormName, sizeof record.pub.dmFormName - 1);
  std::memcpy(buffer, record.pub.dmFormName, n);
  buffer[n] = '\0';
  return 0;
}

int AddPaperSize(const char* printerName, const char* formName, int width, int height) {
  if (!formName || width <= 0 || height <= 0) return -1;
  const std::size_t nameLength = std::strlen(formName);
  // The name must fit the record's form name.
  if (nameLength == 0 || nameLength >= sizeof(StikoraDeviceMode::dmFormName)) return -1;
  return QuietCall<int>([&] {
    const std::optional<PrinterQueue> queue = ReadQueue(printerName);
    if (!queue) return -1;
    for (const stikora::cups::PaperForm& f : queue->forms)
      if (f.name == formName) return 0;
    // Starts from the added forms alone; the queue's own media must not end up in the option.
    stikora::cups::PaperForms added = queue->added;
    // The empty media name makes the dialog treat the form as a user size.
    added.push_back({formName, width, height, {}});
    const std::string text = FormatAddedForms(added);
    // Measured after formatting, because percent-encoding can make a name longer.
    if (text.size() > kFormsOptionLimit) return -1;
    return stikora::cups::StoreQueueDefaults(queue->name, {{kFormsOption, text}}) ? 1 : -1;
  });
}

}  // extern "C"
