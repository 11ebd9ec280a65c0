// Two print services on one labels folder: each takes its jobs' counter values from the label
// file under its lock, so the two never print the same number.
#include <QJsonArray>
#include <QSet>
#include <gtest/gtest.h>

#include <thread>

#include "printing/ports/PortTestSupport.h"
#include "service/ServiceFixture.h"

namespace stikora {
namespace {

using test::TTcpCapture;

class SharedLabels : public test::ServiceTest {};

TEST_F(SharedLabels, TwoServicesOnOneLabelsFolderNeverPrintTheSameNumber) {
  BuildLabel(QStringLiteral("Item.zkf"), test::ServiceLabelJson());
  QProcess other;
  quint16 otherPort = 0;
  ASSERT_TRUE(StartServer()) << lastErrors.toStdString();
  ASSERT_TRUE(StartServerProcess(other, otherPort, {QStringLiteral("--spool"), Path(QStringLiteral("spool2"))}))
      << lastErrors.toStdString();
  constexpr int kJobs = 10, kRecords = 10;
  TTcpCapture printers[2];
  const quint16 services[2] = {port, otherPort};
  QStringList ids[2];
  std::vector<std::thread> clients;
  for (int s = 0; s < 2; ++s)
    clients.emplace_back([&, s] {
      for (int j = 0; j < kJobs; ++j) {
        QJsonArray records;
        for (int r = 0; r < kRecords; ++r)
          records.append(QJsonObject{{QStringLiteral("Name"), QStringLiteral("S%1J%2R%3").arg(s).arg(j).arg(r)},
                                     {QStringLiteral("Code"), QString::number(r)}});
        const QJsonObject body{{QStringLiteral("records"), records},
                               {QStringLiteral("port"), QStringLiteral("tcp:127.0.0.1:%1").arg(printers[s].Port())}};
        ids[s] << test::HttpCall(services[s], "POST", "/labels/Item.zkf/print", QJsonDocument(body).toJson())
                      .Object()
                      .value(QStringLiteral("id"))
                      .toString();
      }
    });
  for (std::thread& t : clients) t.join();
  QList<int> numbers;
  for (int s = 0; s < 2; ++s) {
    port = services[s];
    for (const QString& id : ids[s]) {
      ASSERT_FALSE(id.isEmpty());
      EXPECT_EQ(WaitForJob(id, {}, 240000).value(QStringLiteral("state")).toString(), QStringLiteral("done"));
    }
    ASSERT_TRUE(printers[s].WaitForClosed(kJobs, 30000));
    for (const QString& form : test::FormValues(printers[s].Bytes())) numbers << form.section(u'/', 1, 1).toInt();
  }
  std::sort(numbers.begin(), numbers.end());
  ASSERT_EQ(numbers.size(), 2 * kJobs * kRecords);
  for (int k = 0; k < numbers.size(); ++k) ASSERT_EQ(numbers[k], k + 1) << "the numbers are not 1.." << numbers.size() << " each once";
}

}  // namespace
}  // namespace stikora
