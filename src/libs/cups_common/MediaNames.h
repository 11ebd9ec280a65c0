#pragma once
// Media keywords of the spooler: normalising, sizes, readable names, custom sizes.
#include <string>
#include <string_view>

namespace stikora::cups {

// The PWG keyword of a media value as queues and option files hold it: a PWG name, a legacy or
// PPD name ("A4", "Custom.50x30mm"), or a list whose first known entry is the size
// ("Letter,Tray1"). Empty when nothing in it names a size.
std::string NormalisedMedia(std::string_view value);

// Size of a media in hundredths of a millimetre; false for an unknown media.
bool MediaSize(std::string_view media, int& width, int& length);

// The name a user sees for a media: "A4", "Letter", or the name part of other keywords
// ("custom_50x30mm_50x30mm" -> "50x30mm", "om_small-photo_100x150mm" -> "small-photo").
std::string FormNameOfMedia(std::string_view media);

// A custom media keyword of width x length (hundredths of a millimetre), named by `name` when it
// is a valid name part (lower-case letters, digits, '.', '-'), else by its size.
std::string CustomMedia(std::string_view name, int width, int length);

// The name part of a custom media keyword ("custom_NAME_SIZE"); empty for other media.
std::string CustomMediaName(std::string_view media);

// `name` made fit to stand as the name part of a media keyword: letters in lower case, characters
// other than letters, digits, '.' and '-' as '-'.
std::string MediaNamePart(std::string_view name);

}  // namespace stikora::cups
