// stikora-cli info and build, run as a user would.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct TRun {
  int code = -1;
  QByteArray out;
  QByteArray err;
};

TRun Cli(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(STIKORA_BINARY_DIR "/bin/stikora-cli"), args);
  p.waitForFinished(60000);
  return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(CliLabelCommands, BuildOfInfoReproducesTheFile) {
  QTemporaryDir dir;
  const QString description = dir.filePath(QStringLiteral("label.json"));
  QFile f(description);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(R"({"page": {"labelWidth": 600, "labelHeight": 400},
    "objects": [{"kind": "text", "text": "Shipping", "absLeft": 2, "absTop": 2, "fontSizePt": 14},
                {"kind": "rectangle", "absLeft": 1, "absTop": 1, "absWidth": 58, "absHeight": 38},
                {"kind": "hvLine", "style": 2, "absStartX": 1, "absStartY": 10, "absEndX": 59, "absEndY": 10}],
    "variables": {"counters": [{"name": "Counter1", "currentValue": "100"}]}})");
  f.close();
  const QString label = dir.filePath(QStringLiteral("label.zkf"));
  TRun built = Cli({QStringLiteral("build"), description, QStringLiteral("-o"), label});
  ASSERT_EQ(built.code, 0) << built.err.toStdString();

  TRun info = Cli({QStringLiteral("info"), label});
  ASSERT_EQ(info.code, 0) << info.err.toStdString();
  const QJsonObject json = QJsonDocument::fromJson(info.out).object();
  EXPECT_EQ(json.value(QStringLiteral("page")).toObject().value(QStringLiteral("labelWidth")).toInt(), 600);
  EXPECT_EQ(json.value(QStringLiteral("objects")).toArray().size(), 3);
  EXPECT_EQ(json.value(QStringLiteral("objects")).toArray()[0].toObject().value(QStringLiteral("text")).toString(),
            QStringLiteral("Shipping"));

  const QString infoFile = dir.filePath(QStringLiteral("info.json"));
  QFile i(infoFile);
  ASSERT_TRUE(i.open(QIODevice::WriteOnly));
  i.write(info.out);
  i.close();
  const QString again = dir.filePath(QStringLiteral("again.zkf"));
  ASSERT_EQ(Cli({QStringLiteral("build"), infoFile, QStringLiteral("-o"), again}).code, 0);
  EXPECT_EQ(ReadAll(again), ReadAll(label));
}

TEST(CliLabelCommands, BadInputGivesAMessageAndAnExitCode) {
  QTemporaryDir dir;
  const QString notLabel = dir.filePath(QStringLiteral("notes.txt"));
  QFile f(notLabel);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("just some text, long enough to have a header and then some more bytes after it.");
  f.close();
  TRun info = Cli({QStringLiteral("info"), notLabel});
  EXPECT_EQ(info.code, 2);
  EXPECT_TRUE(info.err.contains("notes.txt"));

  TRun build = Cli({QStringLiteral("build"), notLabel, QStringLiteral("-o"), dir.filePath(QStringLiteral("x.zkf"))});
  EXPECT_EQ(build.code, 1);
  EXPECT_TRUE(build.err.contains("not JSON: ")) << build.err.toStdString();
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.zkf"))));
  // Well-formed JSON of the wrong kind is named as such, not as a parse error at byte 0.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("[{\"page\": {}}]");
  f.close();
  build = Cli({QStringLiteral("build"), notLabel, QStringLiteral("-o"), dir.filePath(QStringLiteral("x.zkf"))});
  EXPECT_EQ(build.code, 1);
  EXPECT_TRUE(build.err.contains("a label description is a JSON object, not an array")) << build.err.toStdString();

  EXPECT_EQ(Cli({QStringLiteral("build"), notLabel}).code, 2) << "-o is required";
}

}  // namespace
