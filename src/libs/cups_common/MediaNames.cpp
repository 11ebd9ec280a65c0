/*
 * Maps the various spellings of a paper size to one PWG keyword and derives sizes and readable
 * names from it. NormalisedMedia does the mapping through libcups, and MediaSize and
 * FormNameOfMedia build on its result. CustomMedia and CustomMediaName go the other way for user
 * sizes, putting a name into a keyword and taking it out again.
 */
#include "MediaNames.h"

#include <cups/cups.h>

namespace stikora::cups {
namespace {

const pwg_media_t* Lookup(const std::string& value) {
  if (value.empty()) return nullptr;
  if (const pwg_media_t* m = pwgMediaForPWG(value.c_str())) return m;
  if (const pwg_media_t* m = pwgMediaForLegacy(value.c_str())) return m;
  return pwgMediaForPPD(value.c_str());
}

// The part between the class and the size of a self-describing name ("class_name_size").
std::string_view NamePart(std::string_view media) {
  // For "iso_a4_210x297mm" the underscores are at 3 and 6, which gives "a4". With fewer than two
  // underscores there is no name part.
  const auto first = media.find('_');
  const auto last = media.rfind('_');
  if (first == std::string_view::npos || last <= first) return {};
  return media.substr(first + 1, last - first - 1);
}

}  // namespace

std::string NormalisedMedia(std::string_view value) {
  std::string_view rest = value;
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    const std::string entry(rest.substr(0, comma));
    if (const pwg_media_t* m = Lookup(entry)) return m->pwg;
    // Entries that name no size, empty ones included, are passed over until the list ends.
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return {};
}

bool MediaSize(std::string_view media, int& width, int& length) {
  const pwg_media_t* m = Lookup(NormalisedMedia(media));
  if (!m || m->width <= 0 || m->length <= 0) return false;
  width = m->width;
  length = m->length;
  return true;
}

std::string FormNameOfMedia(std::string_view media) {
  const std::string pwg = NormalisedMedia(media);
  if (pwg.empty()) return std::string(media);
  const std::string_view name = NamePart(pwg);
  if (pwg.rfind("custom_", 0) != 0)
    if (const pwg_media_t* m = Lookup(pwg); m && m->ppd) return m->ppd;
  return name.empty() ? pwg : std::string(name);
}

namespace {

// The underscore is left out because it separates the parts of a keyword.
bool IsNameCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-'; }

bool IsMediaNamePart(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name)
    if (!IsNameCharacter(c)) return false;
  return true;
}

}  // namespace

std::string MediaNamePart(std::string_view name) {
  std::string part(name);
  for (char& c : part) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (!IsNameCharacter(c)) c = '-';
  }
  return part;
}

std::string CustomMedia(std::string_view name, int width, int length) {
  char keyword[128];
  // An unfit name is dropped, not converted, so callers run it through MediaNamePart first: "Big
  // Label" becomes "big-label".
  const std::string part(name);
  if (!pwgFormatSizeName(keyword, sizeof keyword, "custom", IsMediaNamePart(part) ? part.c_str() : nullptr, width,
                         length, "mm"))
    return {};
  return keyword;
}

std::string CustomMediaName(std::string_view media) {
  if (media.rfind("custom_", 0) != 0) return {};
  return std::string(NamePart(media));
}

}  // namespace stikora::cups
