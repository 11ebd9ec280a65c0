#pragma once

namespace stikora {

// Screen pixels per inch, the one source of it for all on-screen geometry.
// Order: the environment variable STIKORA_SCREEN_PPI, the setting "ScreenPpi" in the
// program's registry file, the primary screen's logical DPI, and 96 when there is no screen.
int ScreenPpi();

// Overrides the value for the rest of the process (0 returns to the lookup above).
void SetScreenPpiOverride(int ppi);

}  // namespace stikora
