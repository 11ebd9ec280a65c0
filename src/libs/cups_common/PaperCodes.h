#pragma once
// Paper size codes of the device-mode record and the spooler's media keywords they stand for.
#include <string>
#include <string_view>

namespace stikora::cups {

// The media keyword of a paper size code; empty for 256 (user-defined) and unknown codes.
std::string_view MediaOfPaperCode(int code);

// The paper size code of a media keyword; 0 when the media is not one of the coded papers.
int PaperCodeOfMedia(std::string_view media);

}  // namespace stikora::cups
