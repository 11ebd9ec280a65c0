/*
 * Reads a queue into a PrinterQueue snapshot and converts between its options and the device-mode
 * record in both directions. ReadQueue comes first; the other functions work on its snapshot, and
 * of these only StoreRecord writes to the queue. RecordOf turns options into a record and
 * OptionsOf turns a record back into options. Settled chains the two over the stored defaults,
 * which is how a caller's record is brought back to values the queue can express.
 */
#include "PrinterQueue.h"

#include <algorithm>
#include <cstring>

#include "Forms.h"
#include "QueueRequests.h"

namespace stikora::paperline {
namespace {

// The first two travel in the record's private part; the forms option never enters the record.
constexpr const char* kExtraOptions[] = {"media-source", "media-type", kFormsOption};

std::vector<const char*> DefaultNames() {
  std::vector<const char*> names;
  for (const char* const* n = cups::DeviceModeOptionNames(); *n; ++n) names.push_back(*n);
  names.insert(names.end(), std::begin(kExtraOptions), std::end(kExtraOptions));
  // The list is handed on as a bare pointer, so a null has to mark its end.
  names.push_back(nullptr);
  return names;
}

std::vector<int> SquareResolutions(ipp_t* answer) {
  std::vector<int> dpi;
  ipp_attribute_t* a = ippFindAttribute(answer, "printer-resolution-supported", IPP_TAG_RESOLUTION);
  for (int i = 0; i < ippGetCount(a); ++i) {
    int y = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int x = ippGetResolution(a, i, &y, &units);
    // A resolution is kept as one number, so 600 x 600 dpi gives 600, while 600 x 1200 dpi and
    // values per centimetre are dropped. A missing attribute counts as zero values and gives an
    // empty list.
    if (x == y && units == IPP_RES_PER_INCH && x > 0) dpi.push_back(x);
  }
  return dpi;
}

template <std::size_t N>
std::string Text(const char (&from)[N]) {
  // The field may come from a caller's record and need not hold a NUL, so the read is bounded by
  // the array.
  return std::string(from, strnlen(from, N));
}

template <std::size_t N>
void SetText(char (&to)[N], const std::string& text) {
  // Clearing first ends the text with a NUL and leaves no stray bytes; longer text is cut to N - 1
  // bytes.
  std::memset(to, 0, N);
  std::memcpy(to, text.data(), std::min(text.size(), N - 1));
}

std::string Value(const cups::Options& o, const char* name) {
  const auto it = o.find(name);
  // A missing option and an empty one look the same to the callers.
  return it == o.end() ? std::string() : it->second;
}

bool HasPrivateData(const StikoraDeviceMode& dm) {
  // Both sizes must match exactly, since the private part is found right behind a public part of
  // this size.
  return dm.dmSize == sizeof(StikoraDeviceMode) && dm.dmDriverExtra == sizeof(PrivateData);
}

// Options a record selects, with its private data's.
bool OptionsOf(const PrinterQueue& queue, const DevModeRecord& r, cups::Options& out) {
  const bool ok = cups::OptionsOfDeviceMode(r.pub, queue.forms, out);
  if (HasPrivateData(r.pub) && std::memcmp(r.priv.magic, kMagic, sizeof kMagic) == 0) {
    // Empty text selects nothing, so clearing the field leaves the stored media source in force.
    if (const std::string s = Text(r.priv.mediaSource); !s.empty()) out["media-source"] = s;
    if (const std::string s = Text(r.priv.mediaType); !s.empty()) out["media-type"] = s;
  }
  // False still leaves usable options in `out`: Settled ignores the result, StoreRecord gives up
  // on it.
  return ok;
}

DevModeRecord RecordOf(const PrinterQueue& queue, const cups::Options& options) {
  // Starts from zeros, so members that no option fills have a defined value.
  DevModeRecord r{};
  cups::FillDeviceMode(queue.name, options, queue.forms, sizeof(PrivateData), r.pub);
  std::memcpy(r.priv.magic, kMagic, sizeof kMagic);
  SetText(r.priv.mediaSource, Value(options, "media-source"));
  SetText(r.priv.mediaType, Value(options, "media-type"));
  return r;
}

// Members that the fields mask selects, where they sit in the public part.
struct Member {
  uint32_t field;
  std::size_t offset;
  std::size_t size;
};
#define PAPERLINE_MEMBER(bit, m) {bit, offsetof(StikoraDeviceMode, m), sizeof(StikoraDeviceMode::m)}
// Merged copies only the members listed here; one that is missing keeps its stored value even if
// the caller selects it.
constexpr Member kMembers[] = {
    PAPERLINE_MEMBER(STIKORA_DM_ORIENTATION, dmOrientation),
    PAPERLINE_MEMBER(STIKORA_DM_PAPERSIZE, dmPaperSize),
    PAPERLINE_MEMBER(STIKORA_DM_PAPERLENGTH, dmPaperLength),
    PAPERLINE_MEMBER(STIKORA_DM_PAPERWIDTH, dmPaperWidth),
    PAPERLINE_MEMBER(STIKORA_DM_SCALE, dmScale),
    PAPERLINE_MEMBER(STIKORA_DM_COPIES, dmCopies),
    PAPERLINE_MEMBER(STIKORA_DM_DEFAULTSOURCE, dmDefaultSource),
    PAPERLINE_MEMBER(STIKORA_DM_PRINTQUALITY, dmPrintQuality),
    PAPERLINE_MEMBER(STIKORA_DM_COLOR, dmColor),
    PAPERLINE_MEMBER(STIKORA_DM_DUPLEX, dmDuplex),
    PAPERLINE_MEMBER(STIKORA_DM_YRESOLUTION, dmYResolution),
    PAPERLINE_MEMBER(STIKORA_DM_TTOPTION, dmTTOption),
    PAPERLINE_MEMBER(STIKORA_DM_COLLATE, dmCollate),
    PAPERLINE_MEMBER(STIKORA_DM_FORMNAME, dmFormName),
};
#undef PAPERLINE_MEMBER

}  // namespace

std::optional<PrinterQueue> ReadQueue(const char* name) {
  if (!cups::IsQueueName(name)) return std::nullopt;
  PrinterQueue queue;
  queue.name = name;
  const std::vector<const char*> names = DefaultNames();
  // Defaults named one by one: a queue's driver gives some that "printer-defaults" leaves out.
  std::vector<std::string> wanted = cups::DefaultAttributes(names.data());
  wanted.insert(wanted.end(), {"printer-name", "media-supported", "printer-resolution-supported"});
  const cups::IppMessage answer = cups::FetchQueue(queue.name, wanted);
  if (!answer) return std::nullopt;
  // The defaults must be filled before the added forms, which are parsed from one of them.
  queue.defaults = cups::QueueDefaults(queue.name, answer.get(), names.data());
  queue.forms = QueueMediaForms(answer.get());
  queue.added = ParseAddedForms(Value(queue.defaults, kFormsOption));
  queue.forms.insert(queue.forms.end(), queue.added.begin(), queue.added.end());
  queue.resolutions = SquareResolutions(answer.get());
  return queue;
}

DevModeRecord StoredRecord(const PrinterQueue& queue) { return RecordOf(queue, queue.defaults); }

DevModeRecord Settled(const PrinterQueue& queue, const DevModeRecord& record) {
  cups::Options options = queue.defaults;
  cups::Options selected;
  OptionsOf(queue, record, selected);
  // With stored copies of 1 and a record selecting 3, copies becomes 3 and options the record does
  // not select keep their defaults.
  for (auto& [name, value] : selected) options[name] = value;
  return RecordOf(queue, options);
}

DevModeRecord Merged(const PrinterQueue& queue, const void* input) {
  DevModeRecord r = StoredRecord(queue);
  if (!input) return r;
  StikoraDeviceMode in;
  // How much the caller's memory holds is known only from dmSize, so just the members in front of
  // dmOrientation are read first.
  std::memcpy(&in, input, offsetof(StikoraDeviceMode, dmOrientation));
  // A dmSize of 100 limits reading to 100 bytes; a larger one than this library's structure is cut
  // to its size. The loop below then skips a member that does not lie wholly within these bytes.
  const std::size_t readable = std::min<std::size_t>(in.dmSize, sizeof(StikoraDeviceMode));
  std::memcpy(&in, input, readable);
  auto* to = reinterpret_cast<unsigned char*>(&r.pub);
  const auto* from = static_cast<const unsigned char*>(input);
  for (const Member& m : kMembers)
    if ((in.dmFields & m.field) && m.offset + m.size <= readable) std::memcpy(to + m.offset, from + m.offset, m.size);
  // Only members the caller selected count; the stored ones stay selected as they were.
  r.pub.dmFields = in.dmFields;
  if (in.dmSize == sizeof(StikoraDeviceMode) && in.dmDriverExtra == sizeof(PrivateData)) {
    PrivateData priv;
    std::memcpy(&priv, from + sizeof(StikoraDeviceMode), sizeof priv);
    // Private data without the library's mark is ignored and the stored private part stays.
    if (std::memcmp(priv.magic, kMagic, sizeof kMagic) == 0) r.priv = priv;
  }
  // The merged record is full size whatever the caller's was; without both sizes OptionsOf would
  // skip the private part.
  r.pub.dmSize = sizeof(StikoraDeviceMode);
  r.pub.dmDriverExtra = sizeof(PrivateData);
  return Settled(queue, r);
}

bool StoreRecord(const PrinterQueue& queue, const DevModeRecord& before, const DevModeRecord& after) {
  cups::Options was, now;
  OptionsOf(queue, before, was);
  // One selected member without a counterpart stops the whole store before anything is written.
  if (!OptionsOf(queue, after, now)) return false;
  cups::Options changed;
  // Going from 1 copy to 3 sends only the copies option. An option found only in `was` is not
  // sent, so deselecting a member does not reset it.
  for (const auto& [name, value] : now)
    if (Value(was, name.c_str()) != value) changed[name] = value;
  return cups::StoreQueueDefaults(queue.name, changed);
}

}  // namespace stikora::paperline
