// What a request, or a job file in the spool, can make the print service open: the ports of its
// list, or with --any-port network printers, queues and devices of the kind the port names;
// never a file by another name.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <gtest/gtest.h>

#include "app/CliRun.h"
#include "printing/ports/PortTestSupport.h"
#include "service/ServiceFixture.h"

namespace stikora {
namespace {

using test::THttpAnswer;
using test::TTcpCapture;

const QByteArray kVictim = "ssh-ed25519 AAAA the key of someone\n";

class RequestReach : public test::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    BuildLabel(QStringLiteral("Item.zkf"), test::ServiceLabelJson());
    ASSERT_TRUE(test::WriteBytes(Path(QStringLiteral("authorized_keys")), kVictim));
  }
  THttpAnswer Print(const QString& port) {
    const QJsonObject body{{QStringLiteral("records"), QJsonArray{QJsonObject{{QStringLiteral("Name"), QStringLiteral("a")},
                                                                              {QStringLiteral("Code"), QStringLiteral("1")}}}},
                           {QStringLiteral("port"), port}};
    return Call("POST", "/labels/Item.zkf/print", body);
  }
  QByteArray Victim() const {
    QFile file(Path(QStringLiteral("authorized_keys")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // A job file as a hand would write it into the spool.
  void SpoolJob(const QString& id, const QString& label, const QString& port) {
    const QJsonObject job{{QStringLiteral("id"), id},
                          {QStringLiteral("seq"), id.left(10).toInt()},
                          {QStringLiteral("label"), label},
                          {QStringLiteral("records"), QJsonArray{QJsonObject{{QStringLiteral("Name"), QStringLiteral("s")},
                                                                             {QStringLiteral("Code"), QStringLiteral("2")}}}},
                          {QStringLiteral("copies"), 1},
                          {QStringLiteral("port"), port},
                          {QStringLiteral("portKey"), port}};
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("spool"))));
    ASSERT_TRUE(test::WriteBytes(Path(QStringLiteral("spool/%1.job").arg(id)), QJsonDocument(job).toJson()));
  }
};

TEST_F(RequestReach, ByDefaultRequestsNameThePortsOfTheServicesList) {
  TTcpCapture printer;
  ASSERT_TRUE(test::WriteBytes(Path(QStringLiteral("config/ServicePorts.ini")),
                               "# the shop's printers\nshop = tcp:127.0.0.1:" + QByteArray::number(printer.Port()) + "\n"));
  portOptions.clear();
  EXPECT_FALSE(StartServer({QStringLiteral("--allow-file-ports")}));
  EXPECT_TRUE(lastErrors.contains(QLatin1String("--allow-file-ports needs --any-port"))) << lastErrors.toStdString();
  ASSERT_TRUE(StartServer()) << lastErrors.toStdString();

  const THttpAnswer named = Print(QStringLiteral("shop"));
  ASSERT_EQ(named.status, 202) << named.body.toStdString();
  EXPECT_EQ(WaitForJob(named.Object().value(QStringLiteral("id")).toString()).value(QStringLiteral("state")).toString(),
            QStringLiteral("done"));
  ASSERT_TRUE(printer.WaitForClosed(1, 10000));
  EXPECT_EQ(test::FormValues(printer.Bytes()), QStringList{QStringLiteral("a/0001/1")});

  struct Case {
    QString port;
    const char* reason;
  } cases[] = {
      {QStringLiteral("tcp:127.0.0.1:%1").arg(printer.Port()), "only to the ports of its list, by name: shop"},
      {QStringLiteral("usblp:") + Path(QStringLiteral("authorized_keys")), "only to the ports of its list"},
      {QStringLiteral("file:") + Path(QStringLiteral("authorized_keys")), "only to the ports of its list"},
      {QStringLiteral("office"), "no port is named office (the ports: shop)"},
  };
  for (const Case& c : cases) {
    const THttpAnswer answer = Print(c.port);
    EXPECT_EQ(answer.status, 400) << c.port.toStdString();
    EXPECT_TRUE(answer.Object().value(QStringLiteral("error")).toString().contains(QLatin1String(c.reason)))
        << answer.body.toStdString();
  }
  EXPECT_EQ(Victim(), kVictim);

  // A list that cannot be read, or names a port badly, stops the service from starting.
  ASSERT_TRUE(test::WriteBytes(Path(QStringLiteral("ports.ini")), "shop = tcp:printer:9100:1\n"));
  EXPECT_FALSE(StartServer({QStringLiteral("--ports"), Path(QStringLiteral("ports.ini"))}));
  EXPECT_TRUE(lastErrors.contains(QLatin1String("ports.ini line 1: bad network address"))) << lastErrors.toStdString();
  EXPECT_FALSE(StartServer({QStringLiteral("--ports"), Path(QStringLiteral("missing.ini"))}));
}

TEST_F(RequestReach, WithAnyPortADevicePortMustNameADeviceOfItsKind) {
  // A link to the file, a FIFO, a folder, a device of another kind, a USB printer's numbers
  // outside /dev: none of them is a printer port.
  ASSERT_EQ(QFile::link(Path(QStringLiteral("authorized_keys")), Path(QStringLiteral("lp0"))), true);
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path(QStringLiteral("fifo"))).constData(), 0600), 0);
  const bool nodeOutsideDev =
      ::mknod(QFile::encodeName(Path(QStringLiteral("usblp-node"))).constData(), S_IFCHR | 0600, makedev(180, 0)) == 0;
  test::TSocatPair serial;
  ASSERT_TRUE(serial.Start(dir.path())) << "socat is needed for the serial line";
  ASSERT_TRUE(StartServer({QStringLiteral("--allow-file-ports")})) << lastErrors.toStdString();

  QStringList refused;
  for (const char* kind : {"usblp:", "serial:", "parport:", "USBLP:"})
    refused << QLatin1String(kind) + Path(QStringLiteral("authorized_keys"));
  refused << QStringLiteral("usblp:") + Path(QStringLiteral("lp0")) << QStringLiteral("serial:") + Path(QStringLiteral("lp0"))
          << QStringLiteral("usblp:") + Path(QStringLiteral("fifo")) << QStringLiteral("usblp:") + dir.path()
          << QStringLiteral("usblp:") + Path(QStringLiteral("missing")) << QStringLiteral("usblp:/dev/null")
          << QStringLiteral("serial:/dev/null") << QStringLiteral("serial:/dev/tty") << QStringLiteral("parport:/dev/zero")
          << QStringLiteral("usblp:") + serial.A() << QStringLiteral("usblp:../../../../../..") + Path(QStringLiteral("lp0"));
  if (nodeOutsideDev) refused << QStringLiteral("usblp:") + Path(QStringLiteral("usblp-node"));
  for (const QString& port : refused) {
    const THttpAnswer answer = Print(port);
    EXPECT_EQ(answer.status, 400) << port.toStdString();
    EXPECT_TRUE(answer.Object().value(QStringLiteral("error")).toString().contains(QLatin1String("under /dev")))
        << port.toStdString() << ": " << answer.body.toStdString();
  }
  EXPECT_EQ(Victim(), kVictim);
  EXPECT_TRUE(QDir(Path(QStringLiteral("spool"))).entryList({QStringLiteral("*.job")}).isEmpty());

  // A terminal line prints, reached through the link socat made.
  const int reader = ::open(QFile::encodeName(serial.B()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const THttpAnswer line = Print(QStringLiteral("serial:") + serial.A());
  ASSERT_EQ(line.status, 202) << line.body.toStdString();
  EXPECT_EQ(WaitForJob(line.Object().value(QStringLiteral("id")).toString()).value(QStringLiteral("state")).toString(),
            QStringLiteral("done"));
  EXPECT_EQ(test::FormValues(test::ReadFd(reader, 1 << 20, 2000)), QStringList{QStringLiteral("a/0001/1")});
  ::close(reader);
  // The port is the device the link led to when the job was accepted: a link changed later
  // leads the job nowhere else.
  const QString device = QFileInfo(serial.A()).canonicalFilePath();
  const QJsonArray printers = Call("GET", "/printers").Array();
  ASSERT_EQ(printers.size(), 1);
  EXPECT_EQ(printers[0].toObject().value(QStringLiteral("port")).toString(), QStringLiteral("serial:") + device);
}

TEST_F(RequestReach, AJobReadBackFromTheSpoolIsCheckedAsAPostedOne) {
  TTcpCapture printer;
  const QString tcp = QStringLiteral("tcp:127.0.0.1:%1").arg(printer.Port());
  const QString victim = Path(QStringLiteral("authorized_keys"));
  SpoolJob(QStringLiteral("0000000001-0000000a"), QStringLiteral("../lab/Job.zkf"), QStringLiteral("file:") + victim);
  SpoolJob(QStringLiteral("0000000002-0000000b"), QStringLiteral("Item.zkf"), QStringLiteral("file:") + victim);
  SpoolJob(QStringLiteral("0000000003-0000000c"), QStringLiteral("Item.zkf"), QStringLiteral("usblp:") + victim);
  SpoolJob(QStringLiteral("0000000004-0000000d"), QStringLiteral("Item.zkf"), tcp);
  // An id that is not the file's own name would lead the job's other files anywhere.
  SpoolJob(QStringLiteral("0000000005-0000000e"), QStringLiteral("Item.zkf"), tcp);
  ASSERT_TRUE(QFile::rename(Path(QStringLiteral("spool/0000000005-0000000e.job")), Path(QStringLiteral("spool/0000000006-0000000f.job"))));
  ASSERT_TRUE(StartServer()) << lastErrors.toStdString();

  for (const char* id : {"0000000001-0000000a", "0000000002-0000000b", "0000000003-0000000c"}) {
    const QJsonObject status = WaitForJob(QString::fromLatin1(id));
    EXPECT_EQ(status.value(QStringLiteral("state")).toString(), QStringLiteral("failed")) << id;
    EXPECT_TRUE(status.value(QStringLiteral("error")).toString().startsWith(QLatin1String("not taken up again: "))) << id;
  }
  EXPECT_TRUE(WaitForJob(QStringLiteral("0000000001-0000000a")).value(QStringLiteral("error")).toString().contains(QLatin1String("no label")));
  EXPECT_TRUE(WaitForJob(QStringLiteral("0000000002-0000000b")).value(QStringLiteral("error")).toString().contains(QLatin1String("file ports are off")));
  EXPECT_TRUE(WaitForJob(QStringLiteral("0000000003-0000000c")).value(QStringLiteral("error")).toString().contains(QLatin1String("under /dev")));
  EXPECT_EQ(WaitForJob(QStringLiteral("0000000004-0000000d")).value(QStringLiteral("state")).toString(), QStringLiteral("done"));
  EXPECT_EQ(Call("GET", "/jobs/0000000005-0000000e").status, 404);
  EXPECT_EQ(Call("GET", "/jobs/0000000006-0000000f").status, 404);
  ASSERT_TRUE(printer.WaitForClosed(1, 10000));
  EXPECT_EQ(test::FormValues(printer.Bytes()), QStringList{QStringLiteral("s/0001/2")});
  EXPECT_EQ(Victim(), kVictim);
  // The refusals are kept: the next start does not try them again.
  EXPECT_TRUE(QFile::exists(Path(QStringLiteral("spool/0000000003-0000000c.state"))));
}

}  // namespace
}  // namespace stikora
