// Values from outside (records, database fields, label files) on their way into the printer's
// commands. A quoted field has no escape and a line ends at CR or LF wherever it stands, so a
// value that could end a command early or open a new one stops the job before anything is sent,
// naming the record, the field and the character; every other value reaches the stream and
// reads back as it was.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "barcode/BarCodeType.h"
#include "barcode/OABarCode.h"
#include "base/Language.h"
#include "base/Messages.h"
#include "data/VariableKind.h"
#include "printing/CommandField.h"
#include "printing/HeldFormPort.h"
#include "printing/JobSetup.h"
#include "printing/LabelEncoder.h"
#include "printing/SqlJobRecords.h"
#include "PrintJobSupport.h"
#include "support/ParsedStream.h"

namespace stikora {
namespace {

using R = TFieldFaultReason;
using test::ParseStream;
using test::TParsedStream;

// The closing line of a failed job's message.
QString LabelsSent(int labels) {
  return Msg(QStringLiteral("ChildFormInside"), QStringLiteral("message12"), QStringLiteral("Labels sent before the fault: %1."))
      .arg(labels);
}

// A value the printer must not receive, or one it receives unchanged.
struct Hostile {
  const char* what;
  QString value;
  std::optional<R> refused;  // nullopt: printed
  qsizetype position = 0;    // of the character named
  char32_t character = 0;
  const char* printedAs = nullptr;  // when printed not as it stands
};

// Through a printer-font text (CP1252, the fixture's code page).
std::vector<Hostile> HostileTexts() {
  return {
      {"CR opens a print command", QStringLiteral("a\rP50,1"), R::ControlCharacter, 2, u'\r'},
      {"LF opens a print command", QStringLiteral("a\nP50,1"), R::ControlCharacter, 2, u'\n'},
      {"a CSV cell with CR LF", QStringLiteral("multi\r\nP77,1\r\nline"), R::ControlCharacter, 6, u'\r'},
      {"a posted name closing its quote first", QStringLiteral("a\"\r\nP50,1\r\n\""), R::ControlCharacter, 3, u'\r'},
      {"NUL", QString(QStringLiteral("a_b")).replace(u'_', QChar(0)), R::ControlCharacter, 2, 0},
      {"ESC", QStringLiteral("\x1b[2J"), R::ControlCharacter, 1, 0x1b},
      {"TAB", QStringLiteral("a\tb"), R::ControlCharacter, 2, u'\t'},
      {"DEL", QStringLiteral("ab\x7f"), R::ControlCharacter, 3, 0x7f},
      {"a C1 line break (NEL)", QStringLiteral("a\u0085b"), R::ControlCharacter, 2, 0x85},
      {"an unpaired quote", QStringLiteral("5\" disk"), R::UnpairedQuote, 2, u'"'},
      {"a backslash is no escape", QStringLiteral("C:\\\""), R::UnpairedQuote, 4, u'"'},
      {"a character the code page lacks is left out", QStringLiteral("ok \u03a9"), std::nullopt, 0, 0, "ok "},
      {"so is one beyond the BMP", QStringLiteral("x\U0001F600"), std::nullopt, 0, 0, "x"},
      {"as a letter above ASCII is", QStringLiteral("Gr\u00f6\u00dfe"), std::nullopt, 0, 0, "Gre"},
      {"quotes in pairs", QStringLiteral("say \"hi\" \"\""), std::nullopt},
      {"backslashes", QStringLiteral("C:\\dir\\"), std::nullopt},
      {"commas and a print command without a line end", QStringLiteral("1,2,P9,9"), std::nullopt},
  };
}

// Three records with the hostile value in the second, and a document that shows field F.
struct HostileValues : test::CommandFixture {
  test::NotingJobPort jobPort;
  test::NotingPrompt prompt;
  test::TableRecords records{{"F", "Q"}, {{"12345", "1"}, {"12345", "2"}, {"12345", "1"}}};
  TPrintJobEnv env{ctx, &jobPort, &records, &prompt, {}};

  void SetUp() override {
    CommandFixture::SetUp();
    doc = test::PlainLabel(1000, 600);
    doc->Variables().DatabaseFields.push_back(TDatabaseFieldVar{.FieldName = QStringLiteral("F")});
    records.First();
  }
  TOAText& Text(bool printerFont) {
    auto& t = Add<TOAText>();
    t.SetUsePrnFont(printerFont ? 1 : 0);
    t.SetText(QStringLiteral("x"));
    t.SetBounds(0, 0, 40, 20);
    return t;
  }
  template <typename T>
  T& Bound(T& o, const QString& field = QStringLiteral("F")) {
    o.SetVarType(vkDatabaseField);
    o.SetVarName(field);
    return o;
  }
  TOABarCode& Barcode(TBarCodeType type) {
    auto& b = Add<TOABarCode>();
    b.SetBarCodeType(type);
    b.SetText(QStringLiteral("12345"));
    if (IsTwoDimensional(type)) b.SetData(QStringLiteral("12345"));
    b.SetVirLeft(4);
    b.SetVirTop(4);
    return b;
  }
  TPrintOutcome Print(int n = 3, const std::function<void(TPrintJobParams&)>& change = {}) {
    TPrintJobParams params;
    params.N = n;
    if (change) change(params);
    port.Clear();
    prompt.messages.clear();
    prompt.icons.clear();
    jobPort.events.clear();
    return PrintJob(*doc, params, env);
  }
  // What reached the printer, read back: nothing the value brought may be a command of its own.
  void ExpectSafe(const TParsedStream& parsed, long long labels) {
    EXPECT_TRUE(parsed.Unknown.isEmpty()) << parsed.Unknown.join(u' ').toStdString();
    EXPECT_EQ(parsed.Labels, labels);
    for (const QByteArray& data : parsed.Data) {
      EXPECT_EQ(data.count('"') % 2, 0) << data.toStdString();
      for (char c : data) EXPECT_GE(static_cast<uchar>(c), 0x20) << data.toPercentEncoding().toStdString();
    }
  }
  // A refused job: the port never opened, not a byte sent, and the message names where.
  void ExpectRefused(const Hostile& h, const QString& object, const QString& field, int record) {
    EXPECT_TRUE(port.Bytes().isEmpty()) << port.Bytes().toStdString();
    EXPECT_TRUE(jobPort.events.isEmpty()) << jobPort.events.join(u' ').toStdString();
    const std::optional<TFieldRefusal>& refusal = ctx.FieldRefusal();
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->Fault.Reason, *h.refused);
    EXPECT_EQ(refusal->Fault.Position, h.position);
    EXPECT_EQ(refusal->Fault.Character, h.character);
    EXPECT_EQ(refusal->Object, object);
    EXPECT_EQ(refusal->Field, field);
    EXPECT_EQ(refusal->Record, record);
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_EQ(prompt.messages[0], test::FailureCaption() + FieldRefusalText(*refusal) + u'\n' + LabelsSent(0));
    EXPECT_EQ(prompt.icons, std::vector<TUserPrompt::Icon>{TUserPrompt::Icon::Error});
  }
};

// The character named in the message, and no line break of the value in it.
TEST(CommandField, FaultsNameTheCharacterAndItsPlace) {
  SetLegacyCodePage(QStringLiteral("CP1252"));
  const int language = LanguageIndex();
  SetLanguageIndex(1);  // English
  struct Case {
    const char* what;
    QString value;
    TFieldKind kind;
    QByteArray bytes;  // empty with a fault
    std::optional<TFieldFault> fault;
  } cases[] = {
      {"printer fonts leave out what lies above 128", QStringLiteral("Größe €"), TFieldKind::PrinterFontText, "Gre \x80", {}},
      {"and what the code page lacks", QStringLiteral("\u03a9 is \U0001F600"), TFieldKind::PrinterFontText, " is ", {}},
      {"a prompt cannot leave it out", QStringLiteral("ok \u03a9"), TFieldKind::Prompt, {},
       TFieldFault{TFieldKind::Prompt, R::OutsideCodePage, 0x3a9, 4}},
      {"a prompt keeps the code page's bytes", QStringLiteral("Größe"), TFieldKind::Prompt, "Gr\xf6\xdf" "e", {}},
      {"barcodes carry ASCII only", QStringLiteral("Größe"), TFieldKind::BarcodeData, {},
       TFieldFault{TFieldKind::BarcodeData, R::NotCarried, 0xf6, 3}},
      {"a graphic name takes no quote at all", QStringLiteral("a\"b\""), TFieldKind::GraphicName, {},
       TFieldFault{TFieldKind::GraphicName, R::Quote, u'"', 2}},
      {"the first fault is named", QStringLiteral("\"\u03a9\r"), TFieldKind::Prompt, {},
       TFieldFault{TFieldKind::Prompt, R::ControlCharacter, u'\r', 3}},
      {"an odd quote after a pair", QStringLiteral("\"a\"\""), TFieldKind::BarcodeData, {},
       TFieldFault{TFieldKind::BarcodeData, R::UnpairedQuote, u'"', 4}},
      {"positions count characters, not UTF-16 units", QStringLiteral("\U0001F600\n"), TFieldKind::GraphicName, {},
       TFieldFault{TFieldKind::GraphicName, R::ControlCharacter, u'\n', 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TFieldBytes field = FieldBytes(c.value, c.kind);
    EXPECT_EQ(field.Fault, c.fault);
    EXPECT_EQ(field.Bytes, c.bytes);
  }
  // Ten megabytes go through in one pass; one CR at their end is found.
  const QString big(10 * 1024 * 1024, u'x');
  EXPECT_EQ(FieldBytes(big, TFieldKind::PrinterFontText).Bytes.size(), big.size());
  EXPECT_EQ(FieldBytes(big + u'\r', TFieldKind::BarcodeData).Fault->Position, big.size() + 1);

  // The message shows the code, never the line break itself.
  const TFieldRefusal refusal{TFieldFault{TFieldKind::PrinterFontText, R::ControlCharacter, u'\r', 6}, QStringLiteral("Te\nxt1"),
                              QStringLiteral("Name"), 2};
  EXPECT_EQ(FieldRefusalText(refusal), QStringLiteral("Record 2: Cannot send field Name of object Te\uFFFDxt1 to the "
                                                      "printer: it holds the control character U+000D at character 6."));
  SetLanguageIndex(language);
  SetLegacyCodePage(QString());
}

TEST_F(HostileValues, APrinterFontTextFromARecordRefusesTheJobBeforeAnythingIsSent) {
  auto& text = Bound(Text(true));
  for (const Hostile& h : HostileTexts()) {
    SCOPED_TRACE(h.what);
    records = test::TableRecords({"F"}, {{QStringLiteral("one")}, {h.value}, {QStringLiteral("three")}});
    const TPrintOutcome outcome = Print();
    if (h.refused) {
      EXPECT_EQ(outcome, TPrintOutcome::SendFailed);
      ExpectRefused(h, text.Name(), QStringLiteral("F"), 2);
      continue;
    }
    EXPECT_EQ(outcome, TPrintOutcome::Printed);
    const TParsedStream parsed = ParseStream(port.Bytes());
    ExpectSafe(parsed, 3);
    EXPECT_EQ(parsed.Data, QList<QByteArray>({"one", h.printedAs ? QByteArray(h.printedAs) : ToLegacy(h.value), "three"}));
  }
}

// A picture carries any value: a screen-font text prints every record whatever it holds.
TEST_F(HostileValues, AScreenFontTextCarriesAnyValueAsAPicture) {
  Bound(Text(false));
  for (const Hostile& h : HostileTexts()) {
    SCOPED_TRACE(h.what);
    records = test::TableRecords({"F"}, {{QStringLiteral("one")}, {h.value}, {QStringLiteral("three")}});
    EXPECT_EQ(Print(), TPrintOutcome::Printed);
    const TParsedStream parsed = ParseStream(port.Bytes());
    ExpectSafe(parsed, 3);
    EXPECT_EQ(parsed.Count(QStringLiteral("GM")), 3);
    EXPECT_EQ(parsed.Count(QStringLiteral("GG")), 3);
  }
}

// Every symbology, bound to the field: a value it keeps that "B" cannot carry stops the job;
// whatever else it makes of the value prints as three labels and nothing more.
TEST_F(HostileValues, EveryBarcodeKindRefusesOrPrintsOnlyItsLabels) {
  for (int type = 0; type < kBarCodeTypeCount; ++type) {
    doc = test::PlainLabel(1000, 600);
    doc->Variables().DatabaseFields.push_back(TDatabaseFieldVar{.FieldName = QStringLiteral("F")});
    auto& barcode = Bound(Barcode(TBarCodeType(type)));
    for (const Hostile& h : HostileTexts()) {
      SCOPED_TRACE(testing::Message() << "symbology " << type << ": " << h.what);
      records = test::TableRecords({"F"}, {{QStringLiteral("12345")}, {h.value}, {QStringLiteral("12345")}});
      const TPrintOutcome outcome = Print();
      if (outcome == TPrintOutcome::SendFailed) {
        EXPECT_TRUE(port.Bytes().isEmpty());
        ASSERT_TRUE(ctx.FieldRefusal().has_value());
        EXPECT_EQ(ctx.FieldRefusal()->Record, 2);
        EXPECT_EQ(ctx.FieldRefusal()->Object, barcode.Name());
        EXPECT_EQ(ctx.FieldRefusal()->Field, QStringLiteral("F"));
        continue;
      }
      ASSERT_EQ(outcome, TPrintOutcome::Printed);
      ExpectSafe(ParseStream(port.Bytes()), 3);
      // Code 128 keeps control characters in its data, so only a refusal keeps them off the line.
      if (type == bcCode128) {
        EXPECT_FALSE(h.value.contains(u'\r')) << "Code 128 printed a CR";
      }
    }
  }
}

// A fixed text or barcode from a label file: identical labels, one form, refused whole.
TEST_F(HostileValues, FixedContentFromALabelFileIsRefusedWithoutARecord) {
  auto& text = Text(true);
  text.SetText(QStringLiteral("5\" disk"));
  EXPECT_EQ(Print(5), TPrintOutcome::SendFailed);
  ExpectRefused({"", {}, R::UnpairedQuote, 2, u'"'}, text.Name(), QString(), 0);

  text.SetText(QStringLiteral("10\" disk, 3.5\" disk"));  // quotes in pairs print as they stand
  EXPECT_EQ(Print(5), TPrintOutcome::Printed);
  EXPECT_EQ(ParseStream(port.Bytes()).Data, QList<QByteArray>({"10\" disk, 3.5\" disk"}));

  auto& barcode = Barcode(bcCode128);
  barcode.SetText(QStringLiteral("AB\r\nP9,1"));
  EXPECT_EQ(Print(2), TPrintOutcome::SendFailed);
  ExpectRefused({"", {}, R::ControlCharacter, 3, u'\r'}, barcode.Name(), QString(), 0);
}

// Counters: their format comes from the label file; the value it makes is checked like any other.
TEST_F(HostileValues, CounterValuesAndOfflineCounterPromptsAreChecked) {
  auto& text = Text(true);
  doc->Variables().AddVariable(vkCounter);
  TCounterVar& counter = doc->Variables().Counters[0];
  text.SetVarType(vkCounter);
  text.SetVarName(counter.Name);
  counter.Format.Prefix = QStringLiteral("No\"");
  EXPECT_EQ(Print(3), TPrintOutcome::SendFailed);
  ExpectRefused({"", {}, R::UnpairedQuote, 3, u'"'}, text.Name(), counter.Name, 0);
  EXPECT_EQ(counter.CurrentValue, QStringLiteral("0"));  // no step given away

  counter.Format.Prefix = QStringLiteral("No\\");
  EXPECT_EQ(Print(3), TPrintOutcome::Printed);
  EXPECT_EQ(ParseStream(port.Bytes()).Data, QList<QByteArray>({"No\\0", "No\\1", "No\\2"}));

  // Offline, the text is the prompt of the counter declared in the header.
  doc->SetOfflinePrint(1);
  counter.CurrentValue = QStringLiteral("0");
  counter.Format.Prefix.clear();
  text.SetText(QStringLiteral("No\r\nP9,1"));
  EXPECT_EQ(Print(1), TPrintOutcome::SendFailed);
  ExpectRefused({"", {}, R::ControlCharacter, 3, u'\r'}, text.Name(), counter.Name, 0);
  EXPECT_EQ(ctx.FieldRefusal()->Fault.Kind, TFieldKind::Prompt);
}

// A text typed in at the printer is sent as a reference: its content never reaches the stream.
TEST_F(HostileValues, PrinterVariablesCarryAReferenceNotTheContent) {
  auto& text = Text(true);
  text.SetVarType(vkPrinterPrompt);
  text.SetText(QStringLiteral("a\r\nP50,1"));
  auto& barcode = Barcode(bcCode128);
  barcode.SetVarType(vkPrinterPrompt);
  barcode.SetText(QStringLiteral("b\"\r\nP50,1"));
  ctx.SetPrinterVarCount(0);
  EXPECT_EQ(ExportToPrinter(*doc, env), TPrintOutcome::Printed);
  const TParsedStream parsed = ParseStream(port.Bytes());
  ExpectSafe(parsed, 0);
  EXPECT_EQ(parsed.Count(QStringLiteral("V")), 2);
  EXPECT_EQ(parsed.Data, QList<QByteArray>({"V0", "V1"}));
}

// Names of stored graphics come from the label file; "GM" ends its name with a quote in front
// of the picture's size, so no quote may stand in one.
TEST_F(HostileValues, GraphicNamesThatCannotBeSentRefuseTheJob) {
  auto& text = Text(false);
  for (const Hostile& h : {Hostile{"LF", QStringLiteral("T\nP9,1"), R::ControlCharacter, 2, u'\n'},
                           Hostile{"a quote", QStringLiteral("T\"9"), R::Quote, 2, u'"'}}) {
    SCOPED_TRACE(h.what);
    text.SetName(h.value);
    EXPECT_EQ(Print(2), TPrintOutcome::SendFailed);
    ExpectRefused(h, h.value, QString(), 0);
    EXPECT_EQ(ctx.FieldRefusal()->Fault.Kind, TFieldKind::GraphicName);
  }
}

// The whole job is checked first: a bad third record stops it before the first form, in each
// loop, and the counters are where they were.
TEST_F(HostileValues, ALaterRecordStopsTheJobBeforeItsFirstForm) {
  auto& text = Bound(Text(true));
  doc->Variables().AddVariable(vkCounter);
  auto& counterText = Text(true);
  counterText.SetVarType(vkCounter);
  counterText.SetVarName(doc->Variables().Counters[0].Name);
  const Hostile h{"", {}, R::ControlCharacter, 2, u'\n'};
  records = test::TableRecords({"F", "Q"}, {{QStringLiteral("a"), QStringLiteral("2")},
                                            {QStringLiteral("b"), QStringLiteral("1")},
                                            {QStringLiteral("c\nP9,1"), QStringLiteral("1")}});
  EXPECT_EQ(Print(3), TPrintOutcome::SendFailed);
  ExpectRefused(h, text.Name(), QStringLiteral("F"), 3);
  // Copies from a quantity field.
  EXPECT_EQ(Print(3, [](TPrintJobParams& p) {
              p.CopiesFieldDisabled = true;
              p.QuantityField = QStringLiteral("Q");
            }),
            TPrintOutcome::SendFailed);
  ExpectRefused(h, text.Name(), QStringLiteral("F"), 3);
  EXPECT_EQ(doc->Variables().Counters[0].CurrentValue, QStringLiteral("0"));  // no step given away
  // The chosen records only: the bad one left out prints.
  EXPECT_EQ(Print(2, [](TPrintJobParams& p) {
              p.RecordStyle = 2;
              p.S = 1;
              p.SelectedRecords = {1, 2};
            }),
            TPrintOutcome::Printed);
  EXPECT_EQ(ParseStream(port.Bytes()).Data, QList<QByteArray>({"a", "0", "b", "1"}));
}

// A value that turns bad while the job runs (the data changed behind it) stops the job at its
// form: the forms before it went out whole, nothing of its own form did.
TEST_F(HostileValues, AValueThatTurnsBadDuringTheJobLeavesNoPartOfItsForm) {
  auto& text = Bound(Text(true));
  records = test::TableRecords({"F"}, {{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c")}});
  TPageSetup page = doc->PageSetup();
  page.Columns = 2;  // two labels a form: "a b", then "c"
  page.LabelWidth = 400;
  page.PaperWidth = 1000;
  doc->SetPageSetup(page);
  env.Progress = [&](const TPrintProgress&) {
    records = test::TableRecords({"F"}, {{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c\"")}});
    records.First();
    records.Next();
    records.Next();
    return true;
  };
  EXPECT_EQ(Print(3), TPrintOutcome::SendFailed);
  const QList<QByteArrayView> forms = StreamForms(port.Bytes());
  ASSERT_EQ(forms.size(), 1);
  EXPECT_TRUE(forms[0].endsWith("P1,1\r\n"));
  const TParsedStream parsed = ParseStream(port.Bytes());
  EXPECT_EQ(parsed.Data, QList<QByteArray>({"a", "b"}));
  EXPECT_EQ(parsed.Labels, 1);
  ASSERT_TRUE(ctx.FieldRefusal().has_value());
  EXPECT_EQ(ctx.FieldRefusal()->Record, 3);
  EXPECT_EQ(ctx.FieldRefusal()->Object, text.Name());
  ASSERT_EQ(prompt.messages.size(), 1);
  EXPECT_TRUE(prompt.messages[0].endsWith(LabelsSent(2))) << prompt.messages[0].toStdString();
}

// The form goes out only with its end, in the order it was built, switches included.
TEST(HeldFormPort, HandsOverAWholeFormOrNothing) {
  TMemoryCommandPort inner;
  THeldFormPort held(inner);
  held.BeginJob();
  EXPECT_TRUE(held.SendCommands(1, "N\r\n"));
  EXPECT_TRUE(held.SendCommands(1, "A1\r\n"));
  EXPECT_TRUE(inner.Bytes().isEmpty());
  held.SetUsbAccumulate(false);
  EXPECT_TRUE(inner.Accumulating());  // held with the form
  EXPECT_TRUE(held.SendCommands(1, "P1,1\r\n"));
  EXPECT_EQ(inner.Sends(), (std::vector<QByteArray>{"N\r\n", "A1\r\n", "P1,1\r\n"}));
  EXPECT_FALSE(inner.Accumulating());
  held.ClearUsbBuffer();
  held.SetUsbAccumulate(true);
  EXPECT_EQ(inner.BufferClears(), 1);
  EXPECT_TRUE(inner.Accumulating());

  // A form never ended is dropped; a form whose first send fails reports it at its end.
  EXPECT_TRUE(held.SendCommands(1, "N\r\n"));
  EXPECT_TRUE(held.EndJob());
  EXPECT_EQ(inner.Sends().size(), 3u);
  held.BeginJob();
  inner.FailFromSend(3);
  EXPECT_TRUE(held.SendCommands(1, "N\r\n"));
  held.SetUsbAccumulate(false);
  EXPECT_FALSE(held.SendCommands(1, "P1,1\r\n"));
  EXPECT_EQ(inner.Sends().size(), 3u);
}

// A database field from a SQLite file goes the same way.
TEST_F(HostileValues, ADatabaseFieldIsCheckedLikeAnyRecord) {
  QTemporaryDir dir;
  const QString connection = QStringLiteral("hostile-sqlite");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(dir.filePath(QStringLiteral("items.db")));
    ASSERT_TRUE(db.open());
    QSqlQuery make(db);
    ASSERT_TRUE(make.exec(QStringLiteral("CREATE TABLE items (F TEXT)")));
    ASSERT_TRUE(make.prepare(QStringLiteral("INSERT INTO items VALUES (?)")));
    for (const QString& v : {QStringLiteral("bolt"), QStringLiteral("nut\r\nP50,1"), QStringLiteral("washer")}) {
      make.addBindValue(v);
      ASSERT_TRUE(make.exec());
    }
  }
  {
    QSqlQuery query(QSqlDatabase::database(connection));
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT F FROM items ORDER BY rowid")));
    TSqlJobRecords table(std::move(query));
    auto& text = Bound(Text(true));
    env.Records = &table;
    EXPECT_EQ(Print(3), TPrintOutcome::SendFailed);
    ExpectRefused({"", {}, R::ControlCharacter, 4, u'\r'}, text.Name(), QStringLiteral("F"), 2);
    EXPECT_EQ(Print(1), TPrintOutcome::Printed);
    EXPECT_EQ(ParseStream(port.Bytes()).Data, QList<QByteArray>({"bolt"}));
    env.Records = &records;
  }
  QSqlDatabase::removeDatabase(connection);
}

}  // namespace
}  // namespace stikora
