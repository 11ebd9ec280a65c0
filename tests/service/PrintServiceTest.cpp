// The print service as other programs use it: a real server on loopback, real HTTP requests,
// printing into TCP listeners.
#include <signal.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QJsonArray>
#include <QSet>
#include <gtest/gtest.h>

#include <thread>

#include "app/CliRun.h"
#include "barcode/BarcodeTestSupport.h"
#include "printing/ports/PortTestSupport.h"
#include "service/ServiceFixture.h"

namespace stikora {
namespace {

using test::THttpAnswer;
using test::TTcpCapture;

QJsonObject Record(const QString& name, const QString& code) {
  return {{QStringLiteral("Name"), name}, {QStringLiteral("Code"), code}};
}

QByteArray TcpPort(const TTcpCapture& capture) { return "tcp:127.0.0.1:" + QByteArray::number(capture.Port()); }

class PrintService : public test::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    BuildLabel(QStringLiteral("Item.zkf"), test::ServiceLabelJson());
  }
  // Posts a print; the job's id (empty when it was not accepted).
  QString Post(const QJsonArray& records, const QByteArray& port, int copies = 1) {
    const THttpAnswer answer =
        Call("POST", "/labels/Item.zkf/print",
             QJsonObject{{QStringLiteral("records"), records}, {QStringLiteral("copies"), copies},
                         {QStringLiteral("port"), QString::fromLatin1(port)}});
    EXPECT_EQ(answer.status, 202) << answer.body.toStdString();
    return answer.Object().value(QStringLiteral("id")).toString();
  }
  // Starts the service with Heavy.zkf, a large label, posts a job of `count` of them (L1, L2, …)
  // to the printer and waits until `sent` have gone; the job's id, empty when that failed.
  QString StartHeavyJob(const TTcpCapture& printer, int count, int sent) {
    BuildLabel(QStringLiteral("Heavy.zkf"), test::ServiceLabelJson(true));
    if (!StartServer()) return QString();
    QJsonArray records;
    for (int i = 1; i <= count; ++i) records.append(Record(QStringLiteral("L%1").arg(i), QString::number(i)));
    const THttpAnswer answer = Call("POST", "/labels/Heavy.zkf/print",
                                    QJsonObject{{QStringLiteral("records"), records}, {QStringLiteral("port"), QString::fromLatin1(TcpPort(printer))}});
    EXPECT_EQ(answer.status, 202) << answer.body.toStdString();
    const QString id = answer.Object().value(QStringLiteral("id")).toString();
    if (!id.isEmpty()) WaitForJob(id, [sent](const QJsonObject& s) { return s.value(QStringLiteral("labelsSent")).toInt() >= sent; });
    return id;
  }
};

TEST_F(PrintService, ListsDescribesPreviewsAndPrintsLabels) {
  ASSERT_TRUE(StartServer()) << lastErrors.toStdString();
  const QJsonArray labels = Call("GET", "/labels").Array();
  ASSERT_EQ(labels.size(), 1);
  const QJsonObject item = labels[0].toObject();
  EXPECT_EQ(item.value(QStringLiteral("name")).toString(), QStringLiteral("Item.zkf"));
  EXPECT_NEAR(item.value(QStringLiteral("widthMm")).toDouble(), 80.0, 0.01);
  EXPECT_EQ(item.value(QStringLiteral("fields")).toArray().toVariantList(),
            (QVariantList{QStringLiteral("Name"), QStringLiteral("Code")}));
  EXPECT_EQ(item.value(QStringLiteral("variables")).toObject().value(QStringLiteral("counters")).toArray().size(), 1);
  EXPECT_EQ(Call("GET", "/labels/Item.zkf").Object().value(QStringLiteral("objects")).toArray().size(), 3);

  // The preview draws the posted values: as the printer receives them (one bit per dot, the
  // label's 80 x 50 mm at 203 dpi) or, with a zoom, as the designer shows them.
  const QByteArray apple =
      QJsonDocument(QJsonObject{{QStringLiteral("record"), Record(QStringLiteral("Apple"), QStringLiteral("A-1"))}}).toJson();
  const THttpAnswer printed = Call("POST", "/labels/Item.zkf/preview", apple);
  ASSERT_EQ(printed.status, 200) << printed.body.toStdString();
  EXPECT_EQ(QImage::fromData(printed.body, "PNG").size(), QSize(640, 400));
  const THttpAnswer shown = Call("POST", "/labels/Item.zkf/preview?zoom=400", apple);
  ASSERT_EQ(shown.status, 200) << shown.body.toStdString();
  const QImage picture = QImage::fromData(shown.body, "PNG");
  ASSERT_FALSE(picture.isNull());
  // The label leaves the symbol 2 mm from its edge; the reader wants a wider quiet zone.
  QImage padded(picture.width() + 80, picture.height() + 80, QImage::Format_RGB32);
  padded.fill(Qt::white);
  QPainter(&padded).drawImage(40, 40, picture);
  EXPECT_EQ(test::Decode(padded, ZXing::BarcodeFormat::Code128), "A-1");
  EXPECT_EQ(Call("POST", "/labels/Item.zkf/preview?zoom=9", apple).status, 400);

  TTcpCapture printer;
  const QString id = Post({Record(QStringLiteral("Apple"), QStringLiteral("A-1")), Record(QStringLiteral("Pear"), QStringLiteral("P-2"))},
                          TcpPort(printer), 2);
  const QJsonObject done = WaitForJob(id);
  EXPECT_EQ(done.value(QStringLiteral("state")).toString(), QStringLiteral("done")) << QJsonDocument(done).toJson().toStdString();
  EXPECT_EQ(done.value(QStringLiteral("labelsSent")).toInt(), 4);
  EXPECT_EQ(done.value(QStringLiteral("labelsTotal")).toInt(), 4);
  ASSERT_TRUE(printer.WaitForClosed(1, 10000));
  // Two copies of each label; the counter moves with each label, not each copy.
  EXPECT_EQ(test::FormValues(printer.Bytes()), (QStringList{QStringLiteral("Apple/0001/A-1"), QStringLiteral("Apple/0001/A-1"),
                                                            QStringLiteral("Pear/0002/P-2"), QStringLiteral("Pear/0002/P-2")}));

  // The counters moved on in the label file, as a print from the command line leaves them.
  const QJsonArray after = Call("GET", "/labels").Array();
  EXPECT_EQ(after[0].toObject()["variables"].toObject()["counters"].toArray()[0].toObject()["currentValue"].toString(),
            QStringLiteral("0003"));
  const QJsonArray printers = Call("GET", "/printers").Array();
  ASSERT_EQ(printers.size(), 1);
  EXPECT_EQ(printers[0].toObject().value(QStringLiteral("port")).toString(), QString::fromLatin1(TcpPort(printer)));
  EXPECT_EQ(printers[0].toObject().value(QStringLiteral("queued")).toInt(), 0);
}

TEST_F(PrintService, BadRequestsAreRefusedWithTheirStatusAndPrintNothing) {
  ASSERT_TRUE(test::WriteBytes(Path(QStringLiteral("secret.zkf")), "not a label"));
  ASSERT_TRUE(test::WriteBytes(Path(QStringLiteral("labels/Broken.zkf")), "not a label either"));
  ASSERT_TRUE(StartServer()) << lastErrors.toStdString();
  TTcpCapture printer;
  const QByteArray tcp = TcpPort(printer);
  const auto print = [&](const QJsonObject& body) { return QJsonDocument(body).toJson(QJsonDocument::Compact); };
  const QJsonArray good{Record(QStringLiteral("a"), QStringLiteral("1"))};
  struct Case {
    QByteArray method, path, body;
    int status;
    const char* reason;
  } cases[] = {
      {"GET", "/labels/..%2Fsecret.zkf", {}, 404, "no label"},
      {"GET", "/labels/%2E%2E%2Fsecret.zkf", {}, 404, "no label"},
      {"POST", "/labels/..%2Fsecret.zkf/print", print({{"records", good}}), 404, "no label"},
      {"GET", "/labels/%2Fetc%2Fpasswd", {}, 404, "no label"},
      {"POST", "/labels/Item.zkf/print", "{\"records\": [", 400, "not JSON"},
      {"POST", "/labels/Item.zkf/print", "[1]", 400, "must be a JSON object"},
      {"POST", "/labels/Item.zkf/print", print({{"records", QJsonArray{QJsonObject{{"Nmae", "a"}, {"Code", "1"}}}}, {"port", QString::fromLatin1(tcp)}}), 400, "takes no field Nmae"},
      {"POST", "/labels/Item.zkf/print", print({{"records", QJsonArray{QJsonObject{{"Name", "a"}}}}, {"port", QString::fromLatin1(tcp)}}), 400, "field Code is missing"},
      {"POST", "/labels/Item.zkf/print", print({{"records", good}, {"port", "file:" + Path(QStringLiteral("out.prn"))}}), 400, "file ports are off"},
      {"POST", "/labels/Item.zkf/print", print({{"records", good}, {"port", "bogus:1"}}), 400, "bogus"},
      {"POST", "/labels/Item.zkf/print", print({{"records", good}, {"port", "tcp:127.0.0.1:9100:1"}}), 400, "bad network address"},
      {"GET", "/labels/Broken.zkf", {}, 500, "Broken.zkf"},
      {"POST", "/labels/Broken.zkf/print", print({{"records", good}}), 400, "Broken.zkf"},
      {"POST", "/labels/Item.zkf/print", print({{"records", good}, {"port", QString::fromLatin1(tcp)}, {"copies", 0}}), 400, "copies"},
      {"POST", "/labels/Item.zkf/print", print({{"records", good}, {"printer", "x"}}), 400, "unknown key printer"},
      {"POST", "/labels/Item.zkf/print", QByteArray(1100000, ' '), 413, "larger than"},
      {"GET", "/jobs/0000000001-00000000", {}, 404, "no job"},
      {"PUT", "/labels", {}, 405, "not allowed"},
      {"GET", "/nothing", {}, 404, "no such resource"},
  };
  for (const Case& c : cases) {
    const THttpAnswer answer = Call(c.method, c.path, c.body);
    EXPECT_EQ(answer.status, c.status) << c.method.toStdString() << ' ' << c.path.toStdString();
    EXPECT_TRUE(answer.Object().value(QStringLiteral("error")).toString().contains(QLatin1String(c.reason)))
        << c.path.toStdString() << ": " << answer.body.toStdString();
    // The client learns which file, never where the server keeps it.
    EXPECT_FALSE(answer.body.contains(dir.path().toUtf8())) << answer.body.toStdString();
  }
  const QByteArray list = Call("GET", "/labels").body;
  EXPECT_TRUE(list.contains("Broken.zkf")) << list.toStdString();
  EXPECT_FALSE(list.contains(dir.path().toUtf8())) << list.toStdString();
  // A request whose lines end with LF alone is answered like any other, not left waiting.
  EXPECT_TRUE(test::RawExchange(port, "GET /labels HTTP/1.1\nHost: x\nConnection: close\n\n", 10000)
                  .startsWith("HTTP/1.1 200 OK\r\n"));
  // A label changed on disk is checked as it now stands, not as it was first read.
  BuildLabel(QStringLiteral("Item.zkf"), test::ServiceLabelJson().replace("\"Code\"", "\"Sku\""));
  const THttpAnswer changed = Call("POST", "/labels/Item.zkf/print", print({{"records", good}, {"port", QString::fromLatin1(tcp)}}));
  EXPECT_EQ(changed.status, 400);
  EXPECT_TRUE(changed.Object().value(QStringLiteral("error")).toString().contains(QLatin1String("no field Code"))) << changed.body.toStdString();
  EXPECT_TRUE(QDir(Path(QStringLiteral("spool"))).entryList({QStringLiteral("*.job")}).isEmpty());
  EXPECT_FALSE(QFile::exists(Path(QStringLiteral("out.prn"))));
  EXPECT_TRUE(printer.Bytes().isEmpty());
}

TEST_F(PrintService, BeyondLoopbackEveryRequestNeedsTheToken) {
  EXPECT_FALSE(StartServer({QStringLiteral("--listen"), QStringLiteral("0.0.0.0:0")}));
  EXPECT_TRUE(lastErrors.contains(QLatin1String("needs --token-file"))) << lastErrors.toStdString();

  const QByteArray token = "s3cret-token-0123456789";
  ASSERT_TRUE(test::WriteBytes(Path(QStringLiteral("token")), token + "\n"));
  ASSERT_TRUE(StartServer({QStringLiteral("--listen"), QStringLiteral("0.0.0.0:0"), QStringLiteral("--token-file"),
                           Path(QStringLiteral("token"))}))
      << lastErrors.toStdString();
  EXPECT_EQ(test::HttpCall(port, "GET", "/labels").status, 401);
  EXPECT_EQ(test::HttpCall(port, "GET", "/labels", {}, {"Authorization: Bearer s3cret-token-0123456788"}).status, 401);
  EXPECT_EQ(test::HttpCall(port, "POST", "/labels/Item.zkf/print", "{}", {"Authorization: Basic " + token}).status, 401);
  EXPECT_EQ(test::HttpCall(port, "GET", "/labels", {}, {"Authorization: Bearer " + token}).status, 200);
  // The scheme is matched without regard to case.
  EXPECT_EQ(test::HttpCall(port, "GET", "/labels", {}, {"Authorization: bearer " + token}).status, 200);
  EXPECT_EQ(test::HttpCall(port, "GET", "/labels", {}, {"authorization: BEARER  " + token}).status, 200);
}

TEST_F(PrintService, ACancelStopsAfterTheCurrentFormAndAQueuedJobAtOnce) {
  TTcpCapture printer;
  printer.SetPace(2048, 10);
  const QString first = StartHeavyJob(printer, 100, 2);
  ASSERT_FALSE(first.isEmpty()) << lastErrors.toStdString();
  const QString second = Post({Record(QStringLiteral("a"), QStringLiteral("1"))}, TcpPort(printer));

  const THttpAnswer queued = Call("DELETE", "/jobs/" + second.toUtf8());
  EXPECT_EQ(queued.status, 200);
  EXPECT_EQ(queued.Object().value(QStringLiteral("state")).toString(), QStringLiteral("cancelled"));
  EXPECT_EQ(Call("DELETE", "/jobs/" + first.toUtf8()).status, 200);
  const QJsonObject stopped = WaitForJob(first);
  EXPECT_EQ(stopped.value(QStringLiteral("state")).toString(), QStringLiteral("cancelled"));
  const int sent = stopped.value(QStringLiteral("labelsSent")).toInt();
  EXPECT_LT(sent, 100);
  EXPECT_EQ(Call("DELETE", "/jobs/" + first.toUtf8()).status, 409);
  ASSERT_TRUE(printer.WaitForClosed(1, 30000));
  // Every form counted as sent arrived, and at most the one in flight besides.
  const qsizetype arrived = test::FormValues(printer.Bytes()).size();
  EXPECT_GE(arrived, sent);
  EXPECT_LE(arrived, sent + 1);
  EXPECT_EQ(WaitForJob(second).value(QStringLiteral("labelsSent")).toInt(), 0);
}

TEST_F(PrintService, AWorkerThatDiesFailsItsJobAndTheNextJobGetsANewOne) {
  TTcpCapture printer;
  printer.SetPace(2048, 10);
  const QString first = StartHeavyJob(printer, 100, 1);
  ASSERT_FALSE(first.isEmpty()) << lastErrors.toStdString();
  // The service's only child is the port's worker.
  QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(server.processId()));
  ASSERT_TRUE(children.open(QIODevice::ReadOnly));
  const QList<QByteArray> pids = children.readAll().trimmed().split(' ');
  ASSERT_EQ(pids.size(), 1);
  ASSERT_EQ(::kill(static_cast<pid_t>(pids[0].toInt()), SIGKILL), 0);

  const QJsonObject failed = WaitForJob(first);
  EXPECT_EQ(failed.value(QStringLiteral("state")).toString(), QStringLiteral("failed"));
  EXPECT_TRUE(failed.value(QStringLiteral("error")).toString().contains(QLatin1String("stopped unexpectedly")));
  const QString next = Post({Record(QStringLiteral("after"), QStringLiteral("7"))}, TcpPort(printer));
  EXPECT_EQ(WaitForJob(next).value(QStringLiteral("state")).toString(), QStringLiteral("done"));
  ASSERT_TRUE(printer.WaitForClosed(2, 30000));
  EXPECT_TRUE(test::FormValues(printer.Bytes()).last().startsWith(QLatin1String("after/")));
}

TEST_F(PrintService, AKilledServiceResumesItsJobAndLosesNoLabel) {
  TTcpCapture printer;
  printer.SetPace(4096, 5);
  const QString id = StartHeavyJob(printer, 200, 40);
  ASSERT_FALSE(id.isEmpty()) << lastErrors.toStdString();
  KillServer();
  // The printing child goes down with the service: its connection ends.
  ASSERT_TRUE(printer.WaitForClosed(1, 30000));

  ASSERT_TRUE(StartServer()) << lastErrors.toStdString();
  const QJsonObject done = WaitForJob(id, {}, 240000);
  EXPECT_EQ(done.value(QStringLiteral("state")).toString(), QStringLiteral("done")) << QJsonDocument(done).toJson().toStdString();
  EXPECT_EQ(done.value(QStringLiteral("labelsSent")).toInt(), 200);
  ASSERT_TRUE(printer.WaitForClosed(2, 30000));
  QHash<QString, int> seen;
  for (const QString& form : test::FormValues(printer.Bytes())) ++seen[form.section(u'/', 0, 0)];
  int twice = 0;
  for (int i = 1; i <= 200; ++i) {
    const int n = seen.value(QStringLiteral("L%1").arg(i));
    EXPECT_GE(n, 1) << "L" << i << " never arrived";
    EXPECT_LE(n, 2) << "L" << i;
    twice += n == 2;
  }
  // Forms sent but not yet recorded when the service died: the one in flight and at most the
  // one whose report was on its way.
  EXPECT_LE(twice, 2);
}

TEST_F(PrintService, ConcurrentClientsOnTwoPortsKeepOrderAndNeverRepeatACounter) {
  ASSERT_TRUE(StartServer()) << lastErrors.toStdString();
  TTcpCapture printers[2];
  constexpr int kClients = 50;
  QString ids[kClients];
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i)
    clients.emplace_back([&, i] {
      const QJsonObject body{{QStringLiteral("records"), QJsonArray{Record(QStringLiteral("J%1").arg(i), QString::number(i))}},
                             {QStringLiteral("port"), QString::fromLatin1(TcpPort(printers[i % 2]))}};
      ids[i] = test::HttpCall(port, "POST", "/labels/Item.zkf/print", QJsonDocument(body).toJson())
                   .Object()
                   .value(QStringLiteral("id"))
                   .toString();
    });
  for (std::thread& t : clients) t.join();
  for (int i = 0; i < kClients; ++i) {
    ASSERT_FALSE(ids[i].isEmpty()) << "client " << i;
    EXPECT_EQ(WaitForJob(ids[i], {}, 240000).value(QStringLiteral("state")).toString(), QStringLiteral("done"));
  }
  QSet<QString> counters;
  int forms = 0;
  for (int p = 0; p < 2; ++p) {
    ASSERT_TRUE(printers[p].WaitForClosed(kClients / 2, 30000));
    // Arrival order on a port is the order the jobs were accepted in (ids sort that way).
    QStringList expected, arrived;
    QMap<QString, QString> byId;
    for (int i = p; i < kClients; i += 2) byId.insert(ids[i], QStringLiteral("J%1").arg(i));
    expected = byId.values();
    for (const QString& form : test::FormValues(printers[p].Bytes())) {
      arrived << form.section(u'/', 0, 0);
      counters.insert(form.section(u'/', 1, 1));
      ++forms;
    }
    EXPECT_EQ(arrived, expected) << "port " << p;
  }
  EXPECT_EQ(forms, kClients);
  EXPECT_EQ(counters.size(), kClients);
}

}  // namespace
}  // namespace stikora
