#pragma once
// A queue as the library sees it: its default options, forms and resolutions, and the
// device-mode record made from them. Reading and storing run inside cups::RunQuietly.
#include <optional>
#include <string>
#include <vector>

#include "DevModeRecord.h"
#include "QueueOptions.h"

namespace stikora::paperline {

struct PrinterQueue {
  std::string name;
  cups::Options defaults;    // device-mode options, media source and type, added forms
  cups::PaperForms forms;    // the queue's media, then the added forms
  cups::PaperForms added;    // the added forms alone
  std::vector<int> resolutions;  // supported resolutions in dots per inch (square ones)
};

// Null when the queue cannot be opened (no valid name, no server, no such queue).
std::optional<PrinterQueue> ReadQueue(const char* name);

// The stored record: the queue's defaults as a device mode.
DevModeRecord StoredRecord(const PrinterQueue& queue);

// What storing `record` would leave: the queue's defaults with the record's selected members
// laid over them, members without a counterpart keeping the stored value.
DevModeRecord Settled(const PrinterQueue& queue, const DevModeRecord& record);

// `input` (a caller's record, or null) merged member by member, as dmFields selects and dmSize
// allows, over the stored record; then settled.
DevModeRecord Merged(const PrinterQueue& queue, const void* input);

// Stores the options in which `after` differs from `before`. False when a selected member of
// `after` has no counterpart, or the queue could not be written.
bool StoreRecord(const PrinterQueue& queue, const DevModeRecord& before, const DevModeRecord& after);

}  // namespace stikora::paperline
