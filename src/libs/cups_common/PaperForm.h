#pragma once
// A paper form of a queue: one of its media, or a size the user added under a name.
#include <cstdint>
#include <string>
#include <vector>

namespace stikora::cups {

struct PaperForm {
  std::string name;
  int32_t width = 0;   // thousandths of a millimetre
  int32_t length = 0;  // thousandths of a millimetre
  std::string media;   // the queue's media keyword; empty for a form the user added
};

using PaperForms = std::vector<PaperForm>;

}  // namespace stikora::cups
