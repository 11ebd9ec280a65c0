#pragma once

#include <QMap>
#include <QString>
#include <optional>

namespace stikora {

// Which ports the service's requests may print to. By default only the ports of its port
// list, by their names; started with AnyPort, also any port target, where a device port must
// name a device of its kind and a file: port needs FilePorts as well. A request that names no
// port prints to the label's own.
class TPortPolicy {
 public:
  static constexpr const char* kDefaultFileName = "ServicePorts.ini";

  // Where a request's port leads.
  struct TChoice {
    QString Target;  // the port target printed to; empty: the label's own port
    QString Key;     // jobs with the same key share a port and print one after the other
  };

  bool AnyPort = false;
  bool FilePorts = false;

  // Reads the port list: a line "NAME = TARGET" per port, "#" or ";" starting a comment. A
  // missing file is an empty list unless it must exist. False with *error naming the line.
  bool Load(const QString& path, bool mustExist, QString* error);
  const QMap<QString, QString>& Named() const { return named_; }

  // The port a request names (a name of the list or, with AnyPort, a target); nullopt with *error.
  std::optional<TChoice> Resolve(const QString& port, int labelPortKind, QString* error) const;

 private:
  // A target of a request, with a device port's path resolved to the device it leads to.
  std::optional<QString> CheckedTarget(const QString& target, QString* error) const;

  QMap<QString, QString> named_;
};

}  // namespace stikora
