#include "FuzzInputs.h"

#include <QDir>
#include <QJsonDocument>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include "app/PasswordDigest.h"
#include "app/PrintOnlyLock.h"
#include "base/Language.h"
#include "base/LanguageFile.h"
#include "database/ConnectionString.h"
#include "database/DataFileRows.h"
#include "database/DocumentDataSource.h"
#include "database/Statement.h"
#include "document/LabelDocument.h"
#include "document/SettingsFile.h"
#include "labelfile/LabelFile.h"
#include "labelfile/LabelJson.h"
#include "printing/ports/PortConfig.h"
#include "service/HttpMessage.h"
#include "service/PrintRequest.h"
#include "SetupFile.h"

namespace stikora::fuzz {
namespace {

// Readers that take a path get the input as a file in a folder of their own.
QString InputFile(const QString& name, const QByteArray& input) {
  static QTemporaryDir dir;
  const QString path = dir.filePath(name);
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(input) != input.size()) std::abort();
  return path;
}

QString LabelFile(const QByteArray& input) {
  TLabelDocument document(nullptr, nullptr, nullptr);
  if (LoadFromBytes(document, input, QStringLiteral("fuzz.zkf")).status != TLoadStatus::Loaded) return {};
  // What was read saves, reads back and saves to the same bytes.
  const QByteArray saved = LabelFileBytes(document);
  TLabelDocument again(nullptr, nullptr, nullptr);
  const TLoadResult result = LoadFromBytes(again, saved, QStringLiteral("again.zkf"));
  if (!result.ok()) return QStringLiteral("a label read from the input does not read back: ") + result.message;
  if (LabelFileBytes(again) != saved) return QStringLiteral("a label read back saves to other bytes");
  return {};
}

QString LabelDescription(const QByteArray& input) {
  TLabelDocument document(nullptr, nullptr, nullptr);
  QString error;
  if (!DocumentFromDescription(document, input, QStringLiteral("built.zkf"), &error)) {
    if (error.isEmpty()) return QStringLiteral("a refused description gives no reason");
    return {};
  }
  // What `stikora-cli build` writes must be a label file that reads back.
  const QByteArray saved = LabelFileBytes(document);
  TLabelDocument again(nullptr, nullptr, nullptr);
  const TLoadResult result = LoadFromBytes(again, saved, QStringLiteral("built.zkf"));
  if (!result.ok()) return QStringLiteral("a label built from the description does not read back: ") + result.message;
  // And what `stikora-cli info` shows of it builds again: the limits a description is held to
  // refuse nothing that a label holds.
  TLabelDocument rebuilt(nullptr, nullptr, nullptr);
  const QByteArray shown = QJsonDocument(DocumentToJson(again)).toJson(QJsonDocument::Compact);
  if (!DocumentFromDescription(rebuilt, shown, QStringLiteral("again.zkf"), &error))
    return QStringLiteral("what info shows of a built label does not build again: ") + error;
  return {};
}

// A data file opened as the data source dialog opens it: connect, then every table the
// connection offers must answer the statement the dialog generates for it.
QString DataSource(const QString& connection) {
  TDocumentDataSource source;
  QString error;
  if (!source.Connect(connection, &error)) {
    if (error.isEmpty()) return QStringLiteral("a refused data file gives no reason");
    return {};
  }
  for (const QString& table : source.Connection().TableNames()) {
    QStringList fields;
    for (const TFieldInfo& f : source.Connection().Fields(table)) fields << f.Name;
    if (!source.OpenQuery(SelectStatement(fields, table), &error))
      return QStringLiteral("table %1 is offered but its statement fails: %2").arg(table, error);
    for (int row = 0; row < source.RecordCount(); ++row)
      if (source.Row(row).size() != fields.size()) return QStringLiteral("a record of %1 is short").arg(table);
  }
  return {};
}

QString Xlsx(const QByteArray& input) {
  return DataSource(BuildConnectionString(diExcelFile, {}, InputFile(QStringLiteral("book.xlsx"), input)));
}

QString Xls(const QByteArray& input) {
  return DataSource(BuildConnectionString(diExcelFile, {}, InputFile(QStringLiteral("book.xls"), input)));
}

QString DelimitedText(const QByteArray& input) {
  const QString file = InputFile(QStringLiteral("text/items.csv"), input);
  return DataSource(BuildConnectionString(diTextFolder, {}, QFileInfo(file).path()));
}

// A data file named for one print (`stikora-cli print --data`), opened by its kind as the
// command opens it: every bad row has its reason, and the cursor walks exactly the rows the
// scan counted.
QString PrintDataFile(const QByteArray& input) {
  const QString path = InputFile(QStringLiteral("print/items.csv"), input);
  QString error;
  const std::unique_ptr<TDataFileRows> rows = TDataFileRows::Open(path, {}, &error);
  if (!rows) return error.isEmpty() ? QStringLiteral("a refused data file gives no reason") : QString();
  QString broken;
  const bool scanned = rows->Scan(
      [&](const TBadRow& bad) {
        if (bad.Why.isEmpty() || bad.Row < 1) broken = QStringLiteral("a bad row without its reason or place");
        return true;
      },
      &error);
  if (!scanned) return QStringLiteral("the scan of the rows failed: ") + error;
  if (!broken.isEmpty()) return broken;
  int walked = 0;
  for (rows->First(); !rows->Eof(); rows->Next())
    if (rows->RowNumber() != ++walked) return QStringLiteral("the cursor skips a row number");
  if (walked != rows->RowCount())
    return QStringLiteral("the cursor walks %1 rows where the scan counted %2").arg(walked).arg(rows->RowCount());
  return {};
}

// The first byte picks the language, whose name picks the code page of files that are not
// Unicode; the rest is the file.
QString Language(const QByteArray& input) {
  static const char* const kNames[] = {"Simplified", "English", "Traditional", "Traditional2", "Turk", "Portuguese"};
  const QString name = QString::fromLatin1(kNames[input.isEmpty() ? 0 : static_cast<unsigned char>(input[0]) % 6]);
  const QString path = InputFile(QStringLiteral("Language/%1.lan").arg(name), input.mid(1));
  const TLanguageFile file = TLanguageFile::FromFile(path, LanguageLegacyEncoding(path));
  for (const QString& section : file.Sections()) {
    if (!file.HasSection(section)) return QStringLiteral("section %1 is listed but not found").arg(section);
    for (const QString& key : file.Keys(section))
      if (!file.Contains(section, key)) return QStringLiteral("key %1/%2 is listed but not found").arg(section, key);
  }
  return {};
}

QString SettingsFile(const QByteArray& input) {
  if (LoadSettingsFile(InputFile(QStringLiteral("Label.dat"), input)) != TSettingsLoad::Loaded) return {};
  // Settings taken from a file write a file that reads back the same.
  const QByteArray written = CurrentSettings().Serialize();
  const auto again = TSettingsFile::Parse(written);
  if (!again) return QStringLiteral("the settings read do not write a valid file");
  if (again->Serialize() != written) return QStringLiteral("the settings read back write other bytes");
  return {};
}

QString PortSettings(const QByteArray& input) {
  // Qt keeps what it read of an INI file until the file's size or time changes: a file name
  // of its own for every input makes each one read afresh.
  static int serial = 0;
  const QString path = InputFile(QStringLiteral("ports/%1/DriverPortName.ini").arg(++serial), input);
  const TPortConfig config = TPortConfig::Load(path);
  QFile::remove(path);
  QDir().rmdir(QFileInfo(path).path());
  if (config.NetPort == 0 || config.NetConnectTimeoutMs <= 0 || config.NetWriteTimeoutMs <= 0)
    return QStringLiteral("a port setting out of range was taken");
  for (int n = 1; n <= 8; ++n)
    if (config.SerialDevice(n).isEmpty() || config.UsblpDevice(n).isEmpty())
      return QStringLiteral("a port has no device");
  return {};
}

QString SetupIni(const QByteArray& input) {
  qputenv("STIKORA_SETUP_INI", InputFile(QStringLiteral("setup.ini"), input).toLocal8Bit());
  const kel::TSetupFile setup;
  // The keys the installation functions read, at the widths they read them.
  const std::string sections[] = {kel::PrinterSection(), kel::DeviceModeSection(), kel::MonitorSection(),
                                  kel::DriverSection("KRN-Transfer")};
  const char* const keys[] = {"COMMENT", "LOCATION", "ATTRIBUTES", "DEFAULTPRIORITY", "FORMNAME",
                              "PRNCOUNT", "0", "1", "GDI2KDDKDEV", "COMMONitorPDLLName"};
  for (const std::string& section : sections) {
    for (const char* key : keys) {
      for (std::size_t width : {4u, 19u, 49u, 199u}) {
        if (setup.Text(section, key, width).size() > width) return QStringLiteral("a value is wider than its slot");
        (void)setup.Number(section, key, width);
      }
    }
  }
  return {};
}

// "pw.dat" as the main window reads it at start. A digest record is only recognised here:
// checking a password against it costs what its (bounded) cost fields ask, by design.
QString PasswordFile(const QByteArray& input) {
  const QString path = InputFile(QStringLiteral("pw.dat"), input);
  TPrintOnlyLock lock(path, InputFile(QStringLiteral("Stikora.ini"), {}));
  lock.Read();
  if (input.isEmpty() && lock.HasPassword()) return QStringLiteral("an empty file locks the station");
  if (lock.Locked() != lock.HasPassword()) return QStringLiteral("without an administrator the lock is not the stored password");
  if (!PasswordDigest::IsRecord(input.left(PasswordDigest::kRecordSize + 1)) && lock.Accepts(QString()) == lock.HasPassword())
    return QStringLiteral("an empty password is accepted exactly when none is stored");
  return {};
}

// The print service's requests: raw bytes of a connection framed in two pieces, and each print
// request's body read as the service reads it.
QString ServiceRequests(const QByteArray& input) {
  constexpr qsizetype kMaxBody = 64 * 1024;
  THttpRequestParser parser(kMaxBody);
  const qsizetype cut = input.isEmpty() ? 0 : static_cast<unsigned char>(input[0]) % (input.size() + 1);
  for (const QByteArray& piece : {input.left(cut), input.mid(cut)}) {
    THttpRequestParser::State state = parser.Feed(piece);
    while (state == THttpRequestParser::State::Ready) {
      const THttpRequest request = parser.TakeRequest();
      if (request.Body.size() > kMaxBody) return QStringLiteral("a body over the limit was taken");
      for (const QString& segment : request.Segments)
        if (segment.isEmpty()) return QStringLiteral("an empty path segment was kept");
      QString error;
      if (const std::optional<QJsonObject> body = RequestObject(request.Body, &error)) {
        TServiceJob job;
        if (TakePrintRequest(*body, job, &error) && (job.Copies < 1 || job.Copies > 9999))
          return QStringLiteral("copies outside 1..9999 were taken");
      }
      state = parser.Parse();
    }
    if (state == THttpRequestParser::State::Failed) break;
  }
  return {};
}

}  // namespace

const std::vector<TReader>& Readers() {
  static const std::vector<TReader> readers = {
      {"labelfile", LabelFile},     {"labeljson", LabelDescription}, {"xlsx", Xlsx},
      {"xls", Xls},                 {"delimited", DelimitedText},    {"datafile", PrintDataFile},
      {"language", Language},       {"settings", SettingsFile},      {"portconfig", PortSettings},
      {"setupini", SetupIni},       {"servicerequest", ServiceRequests}, {"pwdat", PasswordFile},
  };
  return readers;
}

const TReader* FindReader(const QString& name) {
  for (const TReader& r : Readers())
    if (name == QLatin1String(r.name)) return &r;
  return nullptr;
}

}  // namespace stikora::fuzz
