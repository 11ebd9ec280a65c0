// The bar-space patterns of the 929 codeword values in the three clusters.
#pragma once

#include <cstdint>

namespace stikora::pdf417 {

constexpr int kCodewordModules = 17;

// 17 modules of codeword `value` in cluster index 0, 1 or 2 (clusters 0, 3 and 6, used by rows
// 0, 1 and 2 mod 3); the most significant of the 17 bits is the leftmost module, 1 = bar.
uint32_t ClusterPattern(int clusterIndex, int value);

}  // namespace stikora::pdf417
