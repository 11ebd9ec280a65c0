#pragma once

#include "support/PlainLabel.h"

namespace stikora::bench {

// The page the encoding and printing benchmarks fill: an empty 100 × 60 mm label.
inline std::unique_ptr<TLabelDocument> EmptyBenchLabel() { return test::PlainLabel(1000, 600); }

}  // namespace stikora::bench
