#pragma once

#include <QString>

namespace stikora {

// The driver printer whose port the port conversion dialog changes.
inline constexpr const char kDriverPrinter[] = "KRN-Transfer";

// The port (device URI) of a spooler queue, through the printer installation library; empty
// when the queue or its port cannot be read.
QString QueuePort(const QString& printer);
// Moves the queue to another port; the port text is passed on unchanged (at most 200 bytes).
// False when the queue does not exist.
bool ChangeQueuePort(const QString& printer, const QString& port);

}  // namespace stikora
