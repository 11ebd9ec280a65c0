#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

namespace stikora {

// One designer per user: the first one listens on a local socket private to the user; a later
// start hands its label path to it and ends. The socket's name follows the configuration
// folder, so designers with separate configurations do not meet.
class TSingleInstance : public QObject {
  Q_OBJECT

 public:
  // Longest path accepted from another process.
  static constexpr int kMaxMessage = 8192;

  explicit TSingleInstance(QObject* parent = nullptr);
  ~TSingleInstance() override;

  // Name of the local socket for the current configuration folder.
  static QString ServerName();

  // Hands a path (made absolute here; may be empty to only bring the running program to the
  // front) to a running designer. True when one took it: this process should end.
  static bool HandOver(const QString& path, int timeoutMs = 3000);

  // Starts listening; each path handed over is passed to `open`. A socket left behind by a
  // designer that crashed is replaced. False when listening failed.
  bool Listen(std::function<void(const QString& path)> open);

 private:
  void ReadRequest();

  QLocalServer* server_ = nullptr;
  std::function<void(const QString&)> open_;
};

}  // namespace stikora
