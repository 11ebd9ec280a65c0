// Posted records whose values must not become printer commands: the job fails before its first
// form, the printer receives nothing, and the job's error names the record, field and character.
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "printing/ports/PortTestSupport.h"
#include "service/ServiceFixture.h"
#include "support/ParsedStream.h"

namespace stikora {
namespace {

// Posts label records to the print service over HTTP and checks, on a captured printer connection,
// what became of them. Each record is a JSON object with the keys Name and Code, which the
// expected errors tie to the objects Text1 and BarCode1. The fixture builds the label before the
// test starts the server, and one server then handles the jobs in turn. Refused values are checked
// through the job's status and an empty capture, accepted ones by parsing the captured bytes back
// into data fields.
QJsonObject Record(const QString& name, const QString& code) {
  return {{QStringLiteral("Name"), name}, {QStringLiteral("Code"), code}};
}

class HostileRecords : public test::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    BuildLabel(QStringLiteral("Item.zkf"), test::ServiceLabelJson());
  }
  // Posts the records to the printer and waits for the job's end; its last status.
  QJsonObject PrintAndWait(const QJsonArray& records, const test::TTcpCapture& printer) {
    const test::THttpAnswer answer =
        Call("POST", "/labels/Item.zkf/print",
             QJsonObject{{QStringLiteral("records"), records},
                         {QStringLiteral("port"), QStringLiteral("tcp:127.0.0.1:%1").arg(printer.Port())}});
    // A non-fatal check, because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_EQ(answer.status, 202) << answer.body.toStdString();
    return WaitForJob(answer.Object().value(QStringLiteral("id")).toString());
  }
};

TEST_F(HostileRecords, AValueThatWouldAddCommandsFailsTheJobBeforeAnythingIsSent) {
  ASSERT_TRUE(StartServer()) << lastErrors.toStdString();
  // Positions in the messages count from 1. In the first name, a is character 1, the quote 2 and
  // the carriage return 3; the error names the control character although the unpaired quote comes
  // before it.
  struct Case {
    const char* what;
    QJsonArray records;
    const char* error;
  } cases[] = {
      {"a name that closes its quote and adds a print command",
       {Record(QStringLiteral("a\"\r\nP50,1\r\n..."), QStringLiteral("A-1"))},
       "Record 1: Cannot send field Name of object Text1 to the printer: it holds the control character U+000D at "
       "character 3."},
      {"the second of three records",
       {Record(QStringLiteral("one"), QStringLiteral("A-1")), Record(QStringLiteral("5\" disk"), QStringLiteral("A-2")),
        Record(QStringLiteral("three"), QStringLiteral("A-3"))},
       "Record 2: Cannot send field Name of object Text1 to the printer: it holds an unpaired double quote at character 2."},
      {"a barcode's data", {Record(QStringLiteral("fine"), QStringLiteral("A\nP9,1"))}, "Record 1: Cannot send field Code of object BarCode1 to the printer: it holds the control character U+000A at character 2."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case, so bytes from one job cannot count against the next.
    test::TTcpCapture printer;
    const QJsonObject status = PrintAndWait(c.records, printer);
    EXPECT_EQ(status.value(QStringLiteral("state")).toString(), QStringLiteral("failed"));
    // Zero also for the case with three records, where the first is valid: one bad record stops
    // the whole job, not just its own label.
    EXPECT_EQ(status.value(QStringLiteral("labelsSent")).toInt(), 0);
    EXPECT_TRUE(status.value(QStringLiteral("error")).toString().contains(QLatin1String(c.error)))
        << QJsonDocument(status).toJson().toStdString();
    EXPECT_TRUE(printer.Bytes().isEmpty()) << printer.Bytes().toStdString();
  }

  // Quotes in pairs and backslashes are text like any other.
  test::TTcpCapture printer;
  const QJsonObject done =
      PrintAndWait({Record(QStringLiteral("say \"hi\""), QStringLiteral("B\\1")), Record(QStringLiteral("C:\\"), QStringLiteral("\"2\""))},
                   printer);
  EXPECT_EQ(done.value(QStringLiteral("state")).toString(), QStringLiteral("done")) << QJsonDocument(done).toJson().toStdString();
  // The job can be done before the capture has read everything, so the bytes are parsed only after
  // the connection has closed.
  ASSERT_TRUE(printer.WaitForClosed(1, 10000));
  const test::TParsedStream parsed = test::ParseStream(printer.Bytes());
  EXPECT_TRUE(parsed.Unknown.isEmpty());
  EXPECT_EQ(parsed.Labels, 2);
  // Three data fields for each of the two labels: Name is at 0 and 3, Code at 2 and 5.
  EXPECT_EQ(parsed.Data.size(), 6);
  EXPECT_EQ(parsed.Data.value(0), QByteArray("say \"hi\""));
  EXPECT_EQ(parsed.Data.value(2), QByteArray("B\\1"));
  EXPECT_EQ(parsed.Data.value(3), QByteArray("C:\\"));
  EXPECT_EQ(parsed.Data.value(5), QByteArray("\"2\""));
}

}  // namespace
}  // namespace stikora
