#pragma once

namespace stikora {

// The private clipboard format under which label objects are copied between documents.
inline constexpr char kLabelObjectsMimeType[] = "application/x-stikora-cf-rerori";

}  // namespace stikora
