#pragma once

#include <QByteArray>

namespace stikora {

// Converts bytes between two encodings known to the platform's converter. Input the target
// cannot hold, or that is not valid in the source, is replaced by "?" (and *lossy set).
// Returns false when the platform does not know one of the encodings.
bool ConvertEncoding(const char* from, const char* to, const QByteArray& in, QByteArray& out, bool* lossy);

}  // namespace stikora
