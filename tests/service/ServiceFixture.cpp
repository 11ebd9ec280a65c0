#include "service/ServiceFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>
#include <csignal>

#include "app/CliRun.h"

namespace stikora::test {

THttpAnswer HttpCall(quint16 port, const QByteArray& method, const QByteArray& path, const QByteArray& body,
                     const QList<QByteArray>& headers, const QByteArray& host) {
  QTcpSocket socket;
  socket.connectToHost(QString::fromLatin1(host), port);
  THttpAnswer answer;
  if (!socket.waitForConnected(10000)) return answer;
  QByteArray request = method + ' ' + path + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n";
  for (const QByteArray& header : headers) request += header + "\r\n";
  request += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
  socket.write(request);
  QByteArray bytes;
  // The answer ends when the service closes the connection.
  while (socket.state() == QAbstractSocket::ConnectedState || socket.bytesAvailable() > 0) {
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(30000)) break;
    bytes += socket.readAll();
  }
  bytes += socket.readAll();
  const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
  if (!bytes.startsWith("HTTP/1.1 ") || headEnd < 0) return answer;
  answer.status = bytes.mid(9, 3).toInt();
  answer.body = bytes.mid(headEnd + 4);
  return answer;
}

QByteArray RawExchange(quint16 port, const QByteArray& bytes, int waitMs, bool* closed, const QByteArray& drip) {
  QTcpSocket socket;
  socket.connectToHost(QStringLiteral("127.0.0.1"), port);
  if (!socket.waitForConnected(10000)) return {};
  socket.write(bytes);
  QByteArray answer;
  QElapsedTimer timer;
  timer.start();
  while (socket.state() == QAbstractSocket::ConnectedState && timer.elapsed() < waitMs) {
    const int wait = drip.isEmpty() ? static_cast<int>(std::max<qint64>(1, waitMs - timer.elapsed())) : 100;
    if (socket.waitForReadyRead(wait)) answer += socket.readAll();
    else if (!drip.isEmpty() && socket.state() == QAbstractSocket::ConnectedState) socket.write(drip);
  }
  if (closed) *closed = socket.state() != QAbstractSocket::ConnectedState;
  return answer + socket.readAll();
}

QByteArray ServiceLabelJson(bool heavy) {
  const auto text = [](const char* var, int type, double top) {
    return QJsonObject{{QStringLiteral("kind"), QStringLiteral("text")}, {QStringLiteral("text"), QStringLiteral("x")},
                       {QStringLiteral("absLeft"), 2},  {QStringLiteral("absTop"), top},
                       {QStringLiteral("usePrnFont"), 1}, {QStringLiteral("prnFontIdx"), 3},
                       {QStringLiteral("varType"), type}, {QStringLiteral("varName"), QString::fromLatin1(var)}};
  };
  QJsonArray objects{text("Name", 1, 2), text("Counter1", 4, 6),
                     QJsonObject{{QStringLiteral("kind"), QStringLiteral("barcode")}, {QStringLiteral("barCodeType"), 8},
                                 {QStringLiteral("text"), QStringLiteral("1")}, {QStringLiteral("absLeft"), 2},
                                 {QStringLiteral("absTop"), 12}, {QStringLiteral("varType"), 1},
                                 {QStringLiteral("varName"), QStringLiteral("Code")}}};
  if (heavy)
    objects.append(QJsonObject{{QStringLiteral("kind"), QStringLiteral("text")}, {QStringLiteral("text"), QStringLiteral("x")},
                               {QStringLiteral("absLeft"), 2}, {QStringLiteral("absTop"), 26},
                               {QStringLiteral("fontSizePt"), 48}, {QStringLiteral("varType"), 1},
                               {QStringLiteral("varName"), QStringLiteral("Name")}});
  const QJsonObject label{
      {QStringLiteral("page"), QJsonObject{{QStringLiteral("labelWidth"), 800}, {QStringLiteral("labelHeight"), 500},
                                           {QStringLiteral("paperWidth"), 800}, {QStringLiteral("paperHeight"), 500}}},
      {QStringLiteral("objects"), objects},
      {QStringLiteral("variables"),
       QJsonObject{{QStringLiteral("databaseFields"),
                    QJsonArray{QJsonObject{{QStringLiteral("fieldName"), QStringLiteral("Name")}},
                               QJsonObject{{QStringLiteral("fieldName"), QStringLiteral("Code")}}}},
                   {QStringLiteral("counters"),
                    QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Counter1")},
                                           {QStringLiteral("currentValue"), QStringLiteral("0001")},
                                           {QStringLiteral("limit"), QStringLiteral("9999")}}}}}}};
  return QJsonDocument(label).toJson();
}

QStringList FormValues(const QByteArray& stream) {
  static const QRegularExpression text(QStringLiteral("A\\d+,\\d+,[^\r\n\"]*\"([^\"]*)\"\r\n"));
  static const QRegularExpression code(QStringLiteral("\r\nB[^\r]*,\"([^\"]*)\"\r\n"));
  QStringList values;
  const QStringList chunks = QString::fromLatin1(stream).split(QStringLiteral("\r\nP1,"));
  // The part after the last print command is no complete form.
  for (qsizetype i = 0; i + 1 < chunks.size(); ++i) {
    QStringList texts;
    for (auto it = text.globalMatch(chunks[i]); it.hasNext();) texts << it.next().captured(1);
    values << texts.value(0) + u'/' + texts.value(1) + u'/' + code.match(chunks[i]).captured(1);
  }
  return values;
}

void ServiceTest::SetUp() {
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("labels"))));
  ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("config"))));
}

void ServiceTest::TearDown() { KillServer(); }

void ServiceTest::BuildLabel(const QString& name, const QByteArray& json) {
  const QString description = Path(QStringLiteral("label.json"));
  ASSERT_TRUE(WriteBytes(description, json));
  const TCliResult built =
      RunCli({QStringLiteral("build"), description, QStringLiteral("-o"), Path(QStringLiteral("labels/")) + name},
             Path(QStringLiteral("config")));
  ASSERT_EQ(built.code, 0) << built.err.toStdString();
}

bool ServiceTest::StartServerProcess(QProcess& process, quint16& listening, const QStringList& extra) {
  if (&process == &server) KillServer();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("STIKORA_CONFIG_DIR"), Path(QStringLiteral("config")));
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(STIKORA_CLI_PATH),
               QStringList{QStringLiteral("serve"), QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"),
                           QStringLiteral("--labels"), Path(QStringLiteral("labels")), QStringLiteral("--spool"),
                           Path(QStringLiteral("spool"))} +
                   portOptions + extra);
  static const QRegularExpression listeningOn(QStringLiteral("listening on .*:(\\d+)"));
  QByteArray out;
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 60000 && process.state() != QProcess::NotRunning) {
    process.waitForReadyRead(200);
    out += process.readAllStandardOutput();
    const QRegularExpressionMatch m = listeningOn.match(QString::fromLatin1(out));
    if (m.hasMatch()) {
      listening = static_cast<quint16>(m.captured(1).toUInt());
      return true;
    }
  }
  process.waitForFinished(5000);
  lastErrors = QString::fromLocal8Bit(process.readAllStandardError());
  return false;
}

void ServiceTest::KillServer() {
  if (server.state() == QProcess::NotRunning) return;
  ::kill(static_cast<pid_t>(server.processId()), SIGKILL);
  server.waitForFinished(10000);
}

QJsonObject ServiceTest::WaitForJob(const QString& id, const std::function<bool(const QJsonObject&)>& until,
                                    int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  QJsonObject status;
  while (timer.elapsed() < timeoutMs) {
    const THttpAnswer answer = Call("GET", "/jobs/" + id.toUtf8());
    status = answer.Object();
    // A call that got no answer says nothing of the job: ask again until the time is up.
    if (answer.status == 0) {
      QThread::msleep(50);
      continue;
    }
    const QString state = status.value(QStringLiteral("state")).toString();
    if (until ? until(status) : (state != QLatin1String("queued") && state != QLatin1String("printing"))) break;
    QThread::msleep(50);
  }
  return status;
}

}  // namespace stikora::test
