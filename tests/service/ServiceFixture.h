#pragma once

// A print service started by the test on a free loopback port, a blocking HTTP client for it,
// and the labels it serves.
#include <QByteArray>
#include <QJsonArray>
#include <functional>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace stikora::test {

struct THttpAnswer {
  int status = 0;  // 0: no answer
  QByteArray body;
  QJsonObject Object() const { return QJsonDocument::fromJson(body).object(); }
  QJsonArray Array() const { return QJsonDocument::fromJson(body).array(); }
};

// One request on a connection of its own.
THttpAnswer HttpCall(quint16 port, const QByteArray& method, const QByteArray& path, const QByteArray& body = {},
                     const QList<QByteArray>& headers = {}, const QByteArray& host = "127.0.0.1");

// Sends bytes as they are on a connection of its own, then `drip` every 100 ms while nothing
// comes back (a client that never finishes); everything the service sends back until it
// closes the connection or waitMs pass (*closed tells which).
QByteArray RawExchange(quint16 port, const QByteArray& bytes, int waitMs = 30000, bool* closed = nullptr,
                       const QByteArray& drip = {});

// A label bound to the fields Name and Code: a printer-font text of the name, a printer-font
// text of Counter1 and a Code 128 of the code. Heavy adds a large screen-font text of the name,
// a picture sent with every label, so that a slow printer takes a while over each form.
QByteArray ServiceLabelJson(bool heavy = false);

// The values of each complete form of a stream: "name/counter/code".
QStringList FormValues(const QByteArray& stream);

class ServiceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  QString Path(const QString& name) const { return dir.filePath(name); }
  // Builds labels/<name> from a description.
  void BuildLabel(const QString& name, const QByteArray& json);
  // Starts stikora-cli serve on a free port with the labels and spool folders; false when it
  // did not come up (its messages in lastErrors).
  bool StartServer(const QStringList& extra = {}) { return StartServerProcess(server, port, extra); }
  // The same for another service (its own process and port).
  bool StartServerProcess(QProcess& process, quint16& listening, const QStringList& extra);
  void KillServer();
  THttpAnswer Call(const QByteArray& method, const QByteArray& path, const QJsonObject& body) {
    return HttpCall(port, method, path, QJsonDocument(body).toJson(QJsonDocument::Compact));
  }
  THttpAnswer Call(const QByteArray& method, const QByteArray& path, const QByteArray& body = {}) {
    return HttpCall(port, method, path, body);
  }
  // Polls the job until it has ended or `until` holds; its last status.
  QJsonObject WaitForJob(const QString& id, const std::function<bool(const QJsonObject&)>& until = {},
                         int timeoutMs = 120000);

  QTemporaryDir dir;
  // How the service lets requests choose ports: any target (tests print into their own TCP
  // listeners); cleared, only the names of its port list.
  QStringList portOptions{QStringLiteral("--any-port")};
  QProcess server;
  quint16 port = 0;
  QString lastErrors;
};

}  // namespace stikora::test
