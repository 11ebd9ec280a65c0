#pragma once

namespace stikora {

// Set by the print dialog while its same-label-copies field is disabled; read by the print job.
bool CopiesFieldDisabled();

}  // namespace stikora
