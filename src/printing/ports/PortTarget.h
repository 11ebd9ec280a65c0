#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "printing/ports/PortConfig.h"
#include "printing/ports/PortSetting.h"
#include "printing/ports/PrintToFile.h"

namespace stikora {

class TPortIO;

// A port named on the command line: file:PATH, tcp:HOST[:PORT], serial:DEVICE, cups:QUEUE,
// usblp:DEVICE, usb:N (the n-th USB printer device, from 0) or parport:DEVICE.
struct TPortTarget {
  TPortSetting Setting;  // the port kind, and the line settings for serial ports
  TPortConfig Config;    // the given configuration with the target's device, address or queue
  TPrintToFile File;     // enabled for file:PATH
};

// Parses text on top of base; nullopt with *error set when it names no port.
std::optional<TPortTarget> ParsePortTarget(const QString& text, const TPortConfig& base, QString* error = nullptr);

// Sends bytes as one whole job: opens the port, starts a spooler document on the driver port,
// writes the bytes in one send (USB output flushed), ends and closes. Leaves io's
// configuration and print-to-file choice set to the target's.
bool SendToTarget(TPortIO& io, const TPortTarget& target, QByteArrayView bytes);
// The same job written in parts (forms), each in one send; sent(i) is called after part i
// went out. A failed part ends the job.
bool SendPartsToTarget(TPortIO& io, const TPortTarget& target, const QList<QByteArrayView>& parts,
                       const std::function<void(int part)>& sent);

}  // namespace stikora
