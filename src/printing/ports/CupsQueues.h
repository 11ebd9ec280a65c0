#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace stikora {

// The spooler's queues, as the driver port and the port conversion dialog see them.
struct TQueueList {
  QStringList Names;  // in the order the server lists them, instances left out
  QString Default;    // the default queue; empty when there is none
  QString Error;      // why the list is empty when the server could not be asked
};
TQueueList CupsQueues();

// The queues that are driver printers: those whose upper-cased name contains "KRN-".
QStringList DriverPrinterNames(const QStringList& queues);

// Name and value pairs of a queue's options.
using TQueueOptions = QList<QPair<QString, QString>>;
// Which of a queue's options to read: the defaults of the documents printed on it, or what
// the queue says about the printer (its device, description, state).
enum class TQueueOptionKind { Document, Printer };
// Nothing when the queue does not exist or the server cannot be asked.
std::optional<TQueueOptions> CupsQueueOptions(const QString& queue, TQueueOptionKind kind);

// The ports a queue can be moved to: the device URIs the server finds on this machine (serial,
// parallel and USB devices; network discovery is left out) followed by the ports the queues
// already use, each once. *error says why the server's device list is missing, if it is.
QStringList CupsDeviceUris(int timeoutSeconds, QString* error = nullptr);

}  // namespace stikora
