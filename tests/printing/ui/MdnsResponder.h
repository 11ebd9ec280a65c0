#pragma once
// A private mDNS responder for tests: a D-Bus system bus of its own and an avahi-daemon on the
// loopback interface only, plus avahi-publish processes that announce printers on it. Starting
// it points this process's D-Bus system bus at the private one.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace stikora::test {

class TMdnsResponder {
 public:
  TMdnsResponder() = default;
  ~TMdnsResponder();
  TMdnsResponder(const TMdnsResponder&) = delete;
  TMdnsResponder& operator=(const TMdnsResponder&) = delete;

  // False with the reason in `why` when the responder cannot run on this machine.
  bool Start(QString& why);
  // Announces a printer service of `type` on `port` under the host `host`.local at `address`.
  bool Publish(const QString& name, const QString& type, quint16 port, const QString& host, const QString& address,
               QString& why);

 private:
  bool StartProcess(QProcess& p, const QString& program, const QStringList& args, const QString& ready, QString& why);

  QTemporaryDir dir_;
  QProcess bus_;
  QProcess daemon_;
  std::vector<std::unique_ptr<QProcess>> publishers_;
};

}  // namespace stikora::test
