// stikora-cli info and build, run as a user would.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Starts the built stikora-cli program as a separate process and checks its exit code, its two
// output streams and the files it writes. Cli runs one command to its end and returns a TRun;
// ReadAll fetches label files so that they can be compared byte by byte. The tests pass data from
// command to command through files in a temporary folder: a description is built into a label,
// info turns the label back into JSON, and that JSON is built again. The others give wrong input
// or ask for help, and look at the code and the message.
struct TRun {
  int code = -1;
  QByteArray out;
  QByteArray err;
};

TRun Cli(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(STIKORA_BINARY_DIR "/bin/stikora-cli"), args);
  // Waits up to 60 seconds. QProcess collects both streams meanwhile, so the program does not
  // block on a full pipe and they can be read one after the other afterwards.
  p.waitForFinished(60000);
  return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// A file that cannot be opened reads as empty, so a test should assert that both builds succeeded
// before it compares their files.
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
  // Closing flushes the text to disk; the program started next reads the file by its name.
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
  // The output of info is used unchanged as a description, so equal files mean that the way
  // through JSON loses nothing of this label.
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
  // The same text file gives 2 here, where it is no label, but 1 from build below, where it is no
  // JSON.
  EXPECT_EQ(info.code, 2);
  EXPECT_TRUE(info.err.contains("notes.txt"));

  TRun build = Cli({QStringLiteral("build"), notLabel, QStringLiteral("-o"), dir.filePath(QStringLiteral("x.zkf"))});
  EXPECT_EQ(build.code, 1);
  EXPECT_TRUE(build.err.contains("not JSON: ")) << build.err.toStdString();
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.zkf"))));
  // Well-formed JSON of the wrong kind is named as such, not as a parse error at byte 0.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // The file object keeps its name, so notes.txt now holds an array in place of the plain text.
  f.write("[{\"page\": {}}]");
  f.close();
  build = Cli({QStringLiteral("build"), notLabel, QStringLiteral("-o"), dir.filePath(QStringLiteral("x.zkf"))});
  EXPECT_EQ(build.code, 1);
  EXPECT_TRUE(build.err.contains("a label description is a JSON object, not an array")) << build.err.toStdString();

  // The content is still the array that gave 1 above; getting 2 shows that the missing option is
  // reported ahead of it.
  EXPECT_EQ(Cli({QStringLiteral("build"), notLabel}).code, 2) << "-o is required";

  // A value its record cannot hold is refused with the field's name and range.
  const QString impossible = dir.filePath(QStringLiteral("impossible.json"));
  QFile json(impossible);
  ASSERT_TRUE(json.open(QIODevice::WriteOnly));
  json.write(R"({"page": {"labelWidth": -5}})");
  json.close();
  const TRun refused = Cli({QStringLiteral("build"), impossible, QStringLiteral("-o"), dir.filePath(QStringLiteral("y.zkf"))});
  EXPECT_EQ(refused.code, 1);
  EXPECT_TRUE(refused.err.contains("page: \"labelWidth\" must be a whole number between 0 and 65535")) << refused.err.toStdString();
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("y.zkf"))));
}

// Each command's --help (or -h, wherever it stands among the command's arguments) shows that
// command's usage and paragraph only, and exits 0.
TEST(CliLabelCommands, EveryCommandHasItsOwnHelp) {
  // A new command has to be added here to be covered, both for its own help and for its absence
  // from the help of the others.
  const QStringList commands{QStringLiteral("send"),   QStringLiteral("info"),    QStringLiteral("build"),
                             QStringLiteral("print"),  QStringLiteral("render"),  QStringLiteral("barcode"),
                             QStringLiteral("serve")};
  for (const QString& command : commands) {
    // The second form puts a label name first that this test never creates, so help has to be
    // answered without opening the file.
    for (const QStringList& after : {QStringList{QStringLiteral("--help")}, QStringList{QStringLiteral("x.zkf"), QStringLiteral("-h")}}) {
      SCOPED_TRACE((command + u' ' + after.join(u' ')).toStdString());
      const TRun run = Cli(QStringList{command} + after);
      EXPECT_EQ(run.code, 0) << run.err.toStdString();
      // The space after the name makes the whole word count, so a longer name that merely begins
      // the same way does not pass.
      EXPECT_TRUE(run.out.startsWith("Usage: stikora-cli " + command.toLatin1() + ' ')) << run.out.toStdString();
      EXPECT_TRUE(run.out.contains('\n' + command.toLatin1() + ": ")) << run.out.toStdString();
      // A paragraph is recognised by its command's name at the start of a line followed by a
      // colon; a mention within another paragraph's text is allowed.
      for (const QString& other : commands)
        if (other != command)
          EXPECT_FALSE(run.out.contains('\n' + other.toLatin1() + ": ")) << other.toStdString();
    }
  }
  const TRun all = Cli({QStringLiteral("--help")});
  EXPECT_EQ(all.code, 0);
  for (const QString& command : commands) EXPECT_TRUE(all.out.contains('\n' + command.toLatin1() + ": "));
}

}  // namespace
