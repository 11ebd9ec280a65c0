/*
 * Translates between a queue's default options, held as text, and the members of a device-mode
 * record. FillDeviceMode starts from a zeroed record and sets dmFields bits for what it fills;
 * OptionsOfDeviceMode reads only members whose bits are set. Paper takes the longest path: lengths
 * are thousandths of a millimetre in forms, hundredths in media and tenths in the record, and
 * custom sizes get their user names from the added forms.
 */
#include "QueueOptions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "MediaNames.h"
#include "PaperCodes.h"

namespace stikora::cups {
namespace {

// The closing nullptr ends the list for callers of DeviceModeOptionNames, which hands out no
// length.
constexpr const char* kNames[] = {"media",           "orientation-requested", "copies", "printer-resolution",
                                  "print-color-mode", "sides", "multiple-document-handling", nullptr};

// IPP values of orientation-requested.
constexpr int kPortrait = 3, kLandscape = 4, kReverseLandscape = 5;
constexpr const char* kCollated = "separate-documents-collated-copies";
constexpr const char* kUncollated = "separate-documents-uncollated-copies";

// A missing option and an empty one look the same to the callers, which treat both as not set.
std::string Get(const Options& o, const char* name) {
  const auto it = o.find(name);
  return it == o.end() ? std::string() : it->second;
}

int ToInt(const std::string& text, int fallback) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // The whole text must be a number: "2" gives 2, "2x" the fallback. Empty text needs its own test
  // because there *end is '\0' as well.
  return (text.empty() || *end != '\0') ? fallback : static_cast<int>(v);
}

int16_t Clamp16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// "300dpi", "300x600dpi"; dots per centimetre are turned into dots per inch.
bool ParseResolution(const std::string& text, int& x, int& y) {
  int a = 0, b = 0;
  char unit[8] = {};
  // "300dpi" stops this scan at the missing 'x', so the second scan reads it and the one number
  // serves both axes. The width 7 in the format leaves room in unit for the closing zero.
  const bool pair = std::sscanf(text.c_str(), "%dx%d%7s", &a, &b, unit) == 3;
  if (!pair && std::sscanf(text.c_str(), "%d%7s", &a, unit) != 2) return false;
  if (!pair) b = a;
  if (a <= 0 || b <= 0) return false;
  if (std::strcmp(unit, "dpcm") == 0) {
    // Adding 50 rounds to the nearest: 118 dpcm gives (29972 + 50) / 100 = 300 dpi.
    a = (a * 254 + 50) / 100;
    b = (b * 254 + 50) / 100;
  } else if (std::strcmp(unit, "dpi") != 0) {
    return false;
  }
  x = a;
  y = b;
  return true;
}

void CopyText(char (&to)[32], const std::string& text) {
  std::memset(to, 0, sizeof to);
  // At most 31 bytes are copied, so the member always ends in a zero.
  std::memcpy(to, text.data(), std::min(text.size(), sizeof to - 1));
}

// A record from elsewhere may fill all 32 bytes without a closing zero, so the length is bounded.
std::string Text(const char (&from)[32]) { return std::string(from, strnlen(from, sizeof from)); }

bool SameSize(const PaperForm& f, int width, int length) {
  // Forms are rounded from thousandths to hundredths of a millimetre: 50004 gives 5000, 50005
  // gives 5001.
  return (f.width + 5) / 10 == width && (f.length + 5) / 10 == length;
}

// The user's name for a custom media (sizes in hundredths of a millimetre): the first added form
// of that size that its name part names, else the first added form of its size, else the name
// part. The name part is in lower case, so forms whose names differ only in case share it.
std::string CustomFormName(const std::string& media, int width, int length, const PaperForms& forms) {
  // A keyword named only by its size, such as "custom_50x30mm_50x30mm", has the part "50x30mm". A
  // form "Big Label" of that size misses the first loop and is found by the second.
  const std::string part = CustomMediaName(media);
  for (const PaperForm& f : forms)
    if (f.media.empty() && SameSize(f, width, length) && MediaNamePart(f.name) == part) return f.name;
  for (const PaperForm& f : forms)
    if (f.media.empty() && SameSize(f, width, length)) return f.name;
  return part;
}

void FillPaper(const std::string& mediaValue, const PaperForms& forms, StikoraDeviceMode& dm) {
  // Normalised first, since the code lookup and the name part should see the same keyword. Without
  // a known size the paper members and their bits stay untouched.
  const std::string media = NormalisedMedia(mediaValue);
  int width = 0, length = 0;
  if (media.empty() || !MediaSize(media, width, length)) return;
  const int code = PaperCodeOfMedia(media);
  dm.dmPaperSize = static_cast<int16_t>(code ? code : STIKORA_DMPAPER_USER);
  // Hundredths become tenths: "A4" is 21000 x 29700 here and is stored as code 9 with 2100 x 2970.
  dm.dmPaperWidth = Clamp16((width + 5) / 10);
  dm.dmPaperLength = Clamp16((length + 5) / 10);
  CopyText(dm.dmFormName,
           code ? FormNameOfMedia(media) : CustomFormName(media, width, length, forms));
  dm.dmFields |= STIKORA_DM_PAPERSIZE | STIKORA_DM_PAPERWIDTH | STIKORA_DM_PAPERLENGTH | STIKORA_DM_FORMNAME;
}

// The media of the paper members; empty when they name none.
std::string MediaOfPaper(const StikoraDeviceMode& dm, const PaperForms& forms) {
  // A coded paper is decided by its code alone; width and length count only for a user size.
  if (dm.dmPaperSize != STIKORA_DMPAPER_USER) return std::string(MediaOfPaperCode(dm.dmPaperSize));
  if (dm.dmPaperWidth <= 0 || dm.dmPaperLength <= 0) return {};
  const int width = dm.dmPaperWidth * 10, length = dm.dmPaperLength * 10;
  // An added form of this name and size gives the keyword its name.
  std::string part;
  // The form name is trusted only when its bit is set. Without a matching form, part stays empty
  // and CustomMedia names the keyword by its size.
  if (dm.dmFields & STIKORA_DM_FORMNAME) {
    const std::string wanted = Text(dm.dmFormName);
    for (const PaperForm& f : forms)
      if (f.media.empty() && f.name == wanted && SameSize(f, width, length)) part = MediaNamePart(wanted);
  }
  return CustomMedia(part, width, length);
}

}  // namespace

const char* const* DeviceModeOptionNames() { return kNames; }

void FillDeviceMode(const std::string& queue, const Options& defaults, const PaperForms& forms,
                    uint16_t driverExtra, StikoraDeviceMode& dm) {
  // Must come first: members that no option fills below have to read as 0.
  std::memset(&dm, 0, sizeof dm);
  CopyText(dm.dmDeviceName, queue);
  dm.dmSpecVersion = 0x0401;
  dm.dmDriverVersion = 0x0100;
  dm.dmSize = sizeof(StikoraDeviceMode);
  dm.dmDriverExtra = driverExtra;
  dm.dmScale = 100;
  // These members get a value even when the queue has no default for them. The assignment has to
  // precede FillPaper and the blocks below, which add their own bits.
  dm.dmFields = STIKORA_DM_ORIENTATION | STIKORA_DM_SCALE | STIKORA_DM_COPIES | STIKORA_DM_COLLATE;

  FillPaper(Get(defaults, "media"), forms, dm);

  // Both landscape values fold into one, so a reverse landscape default comes back as plain
  // landscape from OptionsOfDeviceMode.
  const int orientation = ToInt(Get(defaults, "orientation-requested"), kPortrait);
  dm.dmOrientation = (orientation == kLandscape || orientation == kReverseLandscape) ? STIKORA_DMORIENT_LANDSCAPE
                                                                                     : STIKORA_DMORIENT_PORTRAIT;
  // Kept within 1 to 32767: "0" gives 1 and "40000" gives 32767.
  dm.dmCopies = Clamp16(std::max(1, ToInt(Get(defaults, "copies"), 1)));
  dm.dmCollate = Get(defaults, "multiple-document-handling") == kCollated ? 1 : 0;

  int x = 0, y = 0;
  if (ParseResolution(Get(defaults, "printer-resolution"), x, y)) {
    dm.dmPrintQuality = Clamp16(x);
    dm.dmYResolution = Clamp16(y);
    dm.dmFields |= STIKORA_DM_PRINTQUALITY | STIKORA_DM_YRESOLUTION;
  }
  if (const std::string color = Get(defaults, "print-color-mode"); !color.empty()) {
    // Values other than these three, "auto" for instance, count as colour.
    dm.dmColor = (color == "monochrome" || color == "bi-level" || color == "auto-monochrome")
                     ? STIKORA_DMCOLOR_MONOCHROME
                     : STIKORA_DMCOLOR_COLOR;
    dm.dmFields |= STIKORA_DM_COLOR;
  }
  if (const std::string sides = Get(defaults, "sides"); !sides.empty()) {
    dm.dmDuplex = sides == "two-sided-long-edge"    ? STIKORA_DMDUP_VERTICAL
                  : sides == "two-sided-short-edge" ? STIKORA_DMDUP_HORIZONTAL
                                                    : STIKORA_DMDUP_SIMPLEX;
    dm.dmFields |= STIKORA_DM_DUPLEX;
  }
}

bool OptionsOfDeviceMode(const StikoraDeviceMode& dm, const PaperForms& forms, Options& out) {
  // A bad member only clears this flag, and the remaining members are still translated. `out` is
  // not emptied, so options the caller already had there survive unless a member overwrites them.
  bool ok = true;
  const uint32_t f = dm.dmFields;
  if (f & STIKORA_DM_PAPERSIZE) {
    const std::string media = MediaOfPaper(dm, forms);
    if (media.empty())
      ok = false;
    else
      out["media"] = media;
  }
  if (f & STIKORA_DM_ORIENTATION) {
    if (dm.dmOrientation == STIKORA_DMORIENT_PORTRAIT || dm.dmOrientation == STIKORA_DMORIENT_LANDSCAPE)
      out["orientation-requested"] = std::to_string(dm.dmOrientation == STIKORA_DMORIENT_LANDSCAPE ? kLandscape
                                                                                                   : kPortrait);
    else
      ok = false;
  }
  if (f & STIKORA_DM_COPIES) {
    if (dm.dmCopies >= 1)
      out["copies"] = std::to_string(dm.dmCopies);
    else
      ok = false;
  }
  if (f & STIKORA_DM_PRINTQUALITY) {
    // Negative qualities are the draft-to-high levels, which name no resolution.
    if (dm.dmPrintQuality > 0) {
      // Without a usable vertical value the horizontal one serves for both: 300 alone gives
      // "300dpi", 300 with 600 gives "300x600dpi".
      const int y = (f & STIKORA_DM_YRESOLUTION) && dm.dmYResolution > 0 ? dm.dmYResolution : dm.dmPrintQuality;
      out["printer-resolution"] = y == dm.dmPrintQuality ? std::to_string(y) + "dpi"
                                                         : std::to_string(dm.dmPrintQuality) + "x" +
                                                               std::to_string(y) + "dpi";
    } else {
      ok = false;
    }
  }
  if (f & STIKORA_DM_COLOR) {
    if (dm.dmColor == STIKORA_DMCOLOR_MONOCHROME || dm.dmColor == STIKORA_DMCOLOR_COLOR)
      out["print-color-mode"] = dm.dmColor == STIKORA_DMCOLOR_COLOR ? "color" : "monochrome";
    else
      ok = false;
  }
  if (f & STIKORA_DM_DUPLEX) {
    switch (dm.dmDuplex) {
      case STIKORA_DMDUP_SIMPLEX: out["sides"] = "one-sided"; break;
      case STIKORA_DMDUP_VERTICAL: out["sides"] = "two-sided-long-edge"; break;
      case STIKORA_DMDUP_HORIZONTAL: out["sides"] = "two-sided-short-edge"; break;
      default: ok = false;
    }
  }
  if (f & STIKORA_DM_COLLATE) {
    if (dm.dmCollate == 0 || dm.dmCollate == 1)
      out["multiple-document-handling"] = dm.dmCollate ? kCollated : kUncollated;
    else
      ok = false;
  }
  return ok;
}

}  // namespace stikora::cups
