#include "Forms.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "MediaNames.h"

namespace stikora::paperline {
namespace {

bool Plain(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || std::strchr(" .-_()", c);
}

std::string Encode(const std::string& name) {
  std::string out;
  for (const unsigned char c : name) {
    if (Plain(c) && c != '\0') {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool Decode(const std::string& text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return false;
    const int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return !out.empty();
}

bool ParseEntry(const std::string& entry, cups::PaperForm& form) {
  const auto colon = entry.rfind(':');
  if (colon == std::string::npos || !Decode(entry.substr(0, colon), form.name)) return false;
  long width = 0, length = 0;
  char tail = 0;
  if (std::sscanf(entry.c_str() + colon + 1, "%ldx%ld%c", &width, &length, &tail) != 2) return false;
  if (width <= 0 || length <= 0 || width > 0x7fffffffL || length > 0x7fffffffL) return false;
  form.width = static_cast<int32_t>(width);
  form.length = static_cast<int32_t>(length);
  return true;
}

}  // namespace

cups::PaperForms QueueMediaForms(ipp_t* answer) {
  cups::PaperForms forms;
  ipp_attribute_t* supported = ippFindAttribute(answer, "media-supported", IPP_TAG_ZERO);
  for (int i = 0; i < ippGetCount(supported); ++i) {
    const char* media = ippGetString(supported, i, nullptr);
    int width = 0, length = 0;
    // custom_min_/custom_max_ give the range of custom sizes, not a paper.
    if (!media || std::strncmp(media, "custom_min_", 11) == 0 || std::strncmp(media, "custom_max_", 11) == 0 ||
        !cups::MediaSize(media, width, length))
      continue;
    forms.push_back({cups::FormNameOfMedia(media), width * 10, length * 10, media});
  }
  return forms;
}

cups::PaperForms ParseAddedForms(const std::string& text) {
  cups::PaperForms forms;
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    cups::PaperForm form;
    if (ParseEntry(text.substr(start, end - start), form)) forms.push_back(std::move(form));
    start = end + 1;
  }
  return forms;
}

std::string FormatAddedForms(const cups::PaperForms& forms) {
  std::string text;
  for (const cups::PaperForm& f : forms) {
    if (!text.empty()) text += ',';
    text += Encode(f.name) + ':' + std::to_string(f.width) + 'x' + std::to_string(f.length);
  }
  return text;
}

}  // namespace stikora::paperline
