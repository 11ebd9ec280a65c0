// Save → load → save, and label → JSON → label, with every object and variable kind.
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>

#include "barcode/OABarCode.h"
#include "labelfile/LabelJson.h"
#include "LabelFileTestSupport.h"
#include "objects/OAEllipse.h"
#include "objects/OAHVLine.h"
#include "objects/OAImage.h"
#include "objects/OAInvertArea.h"
#include "objects/OALine.h"
#include "objects/OARectangle.h"
#include "objects/OAText.h"
#include "objects/PictureFile.h"
#include "objects/PictureStream.h"
#include "support/PeakMemory.h"

namespace stikora {
namespace {

using namespace test;

// A label that uses every kind of object and variable and an open data source.
std::unique_ptr<TLabelDocument> EveryKind() {
  // Values are chosen to differ from what a new document has, so a field that is lost shows up.
  // The zoom is one of them, 300 instead of 200, and it is set before any object is added because
  // AddObject copies the document's zoom into each new object.
  auto doc = NewDocument();
  doc->SetZoom(300);
  TPageSetup page = doc->PageSetup();
  page.LabelWidth = 700;
  // A reserved byte with a value, to show that bytes without a named field survive as well.
  page.PageReserved[0] = 3;
  doc->SetPageSetup(page);
  TPrinterSetting setting;
  setting.SetPortKind(6);
  setting.SetBaudRate(9600);
  setting.SetDpiIndex(1);
  doc->SetPrinterSetting(setting);
  doc->SetPrinterModel(8);

  AddObject<TOAText>(*doc, tlText)->SetText(QStringLiteral("Batch 文本"));
  auto* text = AddObject<TOAText>(*doc, tlText);
  // Must equal the counter's CurrentValue set further down. After loading, a bound text shows its
  // counter's value, so a different text here would be replaced and the second save would no
  // longer match the first.
  text->SetText(QStringLiteral("0042"));  // what the counter it is bound to shows
  text->SetAbsLeft(3.175);
  text->SetAbsTop(1.5);
  text->SetFontSizePt(16);
  TTextFont font = text->TextFont();
  font.Style = fsBold | fsUnderline;
  font.Color = QColor(0x11, 0x22, 0x33);
  text->SetTextFont(font);
  text->SetVarName(QStringLiteral("Counter1"));
  text->SetVarType(4);
  text->SetVirReadPr(1);

  auto* image = AddObject<TOAImage>(*doc, tlImage);
  // Unequal sides reveal swapped width and height. BMP keeps the pixels exactly, so the test can
  // compare a single colour after loading.
  QImage picture(12, 7, QImage::Format_RGB888);
  picture.fill(QColor(200, 10, 40));
  image->LoadPicture(PictureFromImage(picture, "bmp"));
  image->SetAbsLeft(20);
  image->SetAbsTop(10);
  image->SetInvert(true);

  auto* line = AddObject<TOALine>(*doc, tlLine);
  line->SetAbsStartX(1);
  line->SetAbsStartY(1);
  line->SetAbsEndX(25.5);
  line->SetAbsEndY(17);
  auto* rect = AddObject<TOARectangle>(*doc, tlRectangle);
  rect->SetAbsLeft(2);
  rect->SetAbsTop(3);
  rect->SetAbsWidth(30);
  rect->SetAbsHeight(12);
  rect->SetFill(1);
  auto* ellipse = AddObject<TOAEllipse>(*doc, tlEllipse);
  ellipse->SetAbsLeft(4);
  ellipse->SetAbsTop(5);
  ellipse->SetAbsWidth(9);
  ellipse->SetAbsHeight(6);
  auto* hv = AddObject<TOAHVLine>(*doc, tlHVLine);
  hv->SetStyle(lsLeft);
  hv->SetAbsStartX(40);
  hv->SetAbsStartY(2);
  // The same x as the start makes the line vertical, which the round trip checks through
  // Vertical().
  hv->SetAbsEndX(40);
  hv->SetAbsEndY(22);
  auto* code128 = AddObject<TOABarCode>(*doc, tlBarCode);
  code128->SetBarCodeType(bcCode128);
  code128->SetText(QStringLiteral("ABC-123"));
  code128->SetAbsLeft(5);
  code128->SetAbsTop(15);
  code128->SetLabelDistance(1.5);
  auto* qr = AddObject<TOABarCode>(*doc, tlBarCode);
  qr->SetBarCodeType(bcCodeQR);
  qr->SetData(QStringLiteral("https://example.org/item/42"));
  qr->SetQRErrLevel(QStringLiteral("M"));
  qr->SetAbsLeft(45);
  // Added last, and expected last after loading. The tests reach objects by index, so anything
  // inserted above shifts the numbers they use.
  auto* inverse = AddObject<TOAInvertArea>(*doc, tlInvertArea);
  inverse->SetAbsLeft(1);
  inverse->SetAbsTop(1);
  inverse->SetAbsWidth(8);
  inverse->SetAbsHeight(4);

  // A reference into the document, so the changes below take effect without being set back. Each
  // element [0] exists only after the AddVariable call before it.
  TVariableTables& v = doc->Variables();
  TDatabaseFieldVar field;
  field.FieldName = QStringLiteral("Article");
  field.FieldValue = QStringLiteral("4711");
  field.Format.Prefix = QStringLiteral("No.");
  v.DatabaseFields.push_back(field);
  v.AddVariable(vkDate);
  // Negative, so that an offset read without its sign would be noticed.
  v.Dates[0].MonthOffset = -3;
  v.AddVariable(vkTime);
  v.Times[0].HourOffset = 2;
  v.AddVariable(vkCounter);
  v.Counters[0].CurrentValue = QStringLiteral("0042");
  v.Counters[0].Step = 5;
  v.AddVariable(vkFormula);
  v.Formulas[0].Expression = QStringLiteral("<const>A+Date1");

  TStoredDataSource source;
  source.Active = true;
  source.RecordNumber = 7;
  source.QueryText = "Select [Article] From [Sheet1$]";
  source.ConnectionString = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/tmp/a.xls;";
  // The length is given because the data contains a zero byte; taken as a C string it would end
  // after two bytes instead of twelve.
  source.Settings = QByteArray("\x01\x02\x00\xFFsettings", 12);
  doc->SetStoredDataSource(source);
  return doc;
}

// Equal bytes alone are not enough: a field that neither the writer nor the reader handles would
// be missing from both files and go unnoticed. The single checks after the comparison cover that
// by looking at the loaded values themselves.
TEST(LabelFileRoundTrip, EveryKindSavesLoadsAndSavesTheSameBytes) {
  auto doc = EveryKind();
  const QByteArray first = LabelFileBytes(*doc);
  TLoadResult result;
  auto loaded = Load(first, &result);
  ASSERT_TRUE(result.ok()) << result.message.toStdString();
  EXPECT_EQ(result.version, 3400);
  EXPECT_EQ(LabelFileBytes(*loaded), first);

  EXPECT_EQ(loaded->ZoomPercent(), 300);
  EXPECT_EQ(loaded->PrinterModel(), 8);
  EXPECT_EQ(loaded->PrinterSetting(), doc->PrinterSetting());
  EXPECT_EQ(loaded->PageSetup(), doc->PageSetup());
  // Can be compared directly because Load leaves the source closed, so nothing is opened and the
  // stored record number and texts stay as read.
  EXPECT_EQ(loaded->StoredDataSource(), doc->StoredDataSource());
  // Stops the test if an object is missing, since the checks below use fixed indexes up to 9.
  ASSERT_EQ(loaded->Objects().Count(), 10u);
  // Inverse areas stay in front of everything.
  EXPECT_EQ(loaded->Objects().At(9)->ObjStyle(), osInvertArea);
  const auto* code128 = dynamic_cast<TOABarCode*>(loaded->Objects().At(7));
  ASSERT_TRUE(code128);
  EXPECT_EQ(code128->BarCodeType(), bcCode128);
  EXPECT_EQ(code128->Text(), QStringLiteral("ABC-123"));
  EXPECT_EQ(code128->LabelDistance(), 1.5);
  EXPECT_EQ(code128->AbsTop(), 15);
  const auto* qr = dynamic_cast<TOABarCode*>(loaded->Objects().At(8));
  ASSERT_TRUE(qr);
  EXPECT_EQ(qr->BarCodeType(), bcCodeQR);
  EXPECT_EQ(qr->Data(), QStringLiteral("https://example.org/item/42"));
  EXPECT_EQ(qr->QRErrLevel(), QStringLiteral("M"));

  EXPECT_EQ(static_cast<TOAText*>(loaded->Objects().At(0))->Text(), QStringLiteral("Batch 文本"));
  const auto* text = dynamic_cast<TOAText*>(loaded->Objects().At(1));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->AbsLeft(), 3.175);
  EXPECT_EQ(text->FontSizePt(), 16);
  EXPECT_EQ(text->TextFont().Style, fsBold | fsUnderline);
  EXPECT_EQ(text->TextFont().Color, QColor(0x11, 0x22, 0x33));
  EXPECT_EQ(text->VarType(), 4);
  // This is the value given by SetVirReadPr(1) in EveryKind, seen through the other accessor.
  EXPECT_TRUE(text->DoNotPrint());
  // Bound to an existing counter: the text shows the counter's value after loading.
  EXPECT_EQ(text->Text(), QStringLiteral("0042"));

  const auto* image = dynamic_cast<TOAImage*>(loaded->Objects().At(2));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->OrgPicture().size(), QSize(12, 7));
  EXPECT_EQ(image->OrgPicture().pixelColor(3, 3), QColor(200, 10, 40));
  EXPECT_TRUE(image->Invert());
  // The image refers to its stored picture by offset and length within the current picture stream.
  // The bytes found there have to equal a fresh encoding of the decoded picture, which ties the
  // two numbers to the right data.
  ASSERT_NE(TPictureStream::Current(), nullptr);
  EXPECT_EQ(TPictureStream::Current()->Read(image->ImageOffset(), image->ImageLength()),
            EncodePicture(image->OrgPicture()));

  const auto* rect = dynamic_cast<TOARectangle*>(loaded->Objects().At(4));
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->AbsWidth(), 30);
  EXPECT_EQ(rect->Fill(), 1);
  const auto* hv = dynamic_cast<TOAHVLine*>(loaded->Objects().At(6));
  ASSERT_TRUE(hv);
  EXPECT_TRUE(hv->Vertical());
  EXPECT_EQ(hv->AbsEndY(), 22);

  const TVariableTables& v = loaded->Variables();
  ASSERT_EQ(v.DatabaseFields.size(), 1u);
  EXPECT_EQ(v.DatabaseFields[0], doc->Variables().DatabaseFields[0]);
  EXPECT_EQ(v.Dates, doc->Variables().Dates);
  EXPECT_EQ(v.Times, doc->Variables().Times);
  EXPECT_EQ(v.Counters, doc->Variables().Counters);
  EXPECT_EQ(v.Formulas, doc->Variables().Formulas);
}

// A picture far taller than wide, in a box of other proportions: the wanted height the image
// derives from it (the box's width times 171) lies beyond what a record may hold. It is written
// at the limit, so the saved file reads back and saves to the same bytes, through its
// description as well.
TEST(LabelFileRoundTrip, AWantedSizeBeyondTheRecordsLimitIsWrittenAtTheLimit) {
  auto doc = NewDocument();
  doc->SetZoom(300);
  auto* image = AddObject<TOAImage>(*doc, tlImage);
  // 514 / 3 is about 171, so fitting this strip to the width of a square box asks for a height 171
  // times that width.
  QImage strip(3, 514, QImage::Format_RGB888);
  strip.fill(Qt::black);
  image->LoadPicture(PictureFromImage(strip, "bmp"));
  image->SetAbsWidth(13.229);
  image->SetAbsHeight(13.229);
  // Makes sure the setup really goes past the limit of 20000. If a change kept the height below
  // it, everything after this would pass without testing the limit.
  ASSERT_GT(image->DragHeight(), 20000);

  const QByteArray first = LabelFileBytes(*doc);
  TLoadResult result;
  auto loaded = Load(first, &result);
  ASSERT_TRUE(result.ok()) << result.message.toStdString();
  EXPECT_EQ(LabelFileBytes(*loaded), first);
  ASSERT_EQ(loaded->Objects().Count(), 1u);
  const auto* read = static_cast<const TOAImage*>(loaded->Objects().At(0));
  // Only the wanted height is limited; the box itself and the picture keep their sizes.
  EXPECT_EQ(read->AbsHeight(), 13.229);
  EXPECT_EQ(read->OrgPicture().size(), QSize(3, 514));

  const QJsonObject json = DocumentToJson(*loaded);
  // Read from the loaded document, so this is the limited value that came out of the file, not the
  // larger one the first document still holds.
  EXPECT_EQ(json["objects"][0]["dragHeight"].toInt(), 20000);
  // Starts at a zoom of 200 while the file was saved at 300, so equal bytes also show that the
  // description carries the zoom.
  auto rebuilt = NewDocument();
  QString error;
  ASSERT_TRUE(DocumentFromJson(*rebuilt, json, &error)) << error.toStdString();
  EXPECT_EQ(LabelFileBytes(*rebuilt), first);
}

// Each property that reaches the file has to be in the description too, or the rebuilt document
// would fall back to a default and differ in its bytes.
TEST(LabelFileRoundTrip, JsonDescriptionRebuildsTheSameFile) {
  auto doc = EveryKind();
  // The reference file comes from a loaded document, not directly from EveryKind, so both sides of
  // the comparison have been through the reader. The temporary document lives until the end of
  // this statement, long enough for its bytes to be taken.
  const QByteArray file = LabelFileBytes(*Load(LabelFileBytes(*doc)));
  auto loaded = Load(file);
  // Through text, as a script would keep it.
  const QByteArray json = QJsonDocument(DocumentToJson(*loaded)).toJson();
  auto rebuilt = NewDocument();
  QString error;
  ASSERT_TRUE(DocumentFromJson(*rebuilt, QJsonDocument::fromJson(json).object(), &error)) << error.toStdString();
  EXPECT_EQ(LabelFileBytes(*rebuilt), file);
}

// Label → JSON → label, written out and read back as a file.
QByteArray RebuiltFromJson(const TLabelDocument& doc) {
  const QByteArray json = QJsonDocument(DocumentToJson(doc)).toJson();
  auto rebuilt = NewDocument();
  QString error;
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a function
  // that returns one. A failure is recorded and the caller still gets bytes to compare.
  EXPECT_TRUE(DocumentFromJson(*rebuilt, QJsonDocument::fromJson(json).object(), &error)) << error.toStdString();
  return LabelFileBytes(*rebuilt);
}

// A JSON text written with "\n" breaks its lines as a label does, with CR LF; `info` shows the
// label's CR LF, and a lone LF that a file may hold comes back as it was.
TEST(LabelFileRoundTrip, JsonLineBreaksBecomeTheLabelsCrLf) {
  auto doc = NewDocument();
  QString error;
  // In a raw string the backslashes reach the JSON parser, which turns them into line breaks. The
  // first text mixes a lone LF, an existing CR LF that must not become CR CR LF, and a break at
  // the very end.
  const char* description = R"({"objects": [
      {"kind": "text", "text": "To: A. Example\nMain Street 5\r\n1234 Sampletown\n"},
      {"kind": "text", "text": "To: A. Example"}]})";
  ASSERT_TRUE(DocumentFromJson(*doc, QJsonDocument::fromJson(description).object(), &error)) << error.toStdString();
  const auto* text = static_cast<TOAText*>(doc->Objects().At(0));
  EXPECT_EQ(text->Text(), QStringLiteral("To: A. Example\r\nMain Street 5\r\n1234 Sampletown\r\n"));
  // Three lines (and an empty fourth) where one line stood before.
  const auto* oneLine = static_cast<TOAText*>(doc->Objects().At(1));
  // A text box has to grow with its lines. One unit per line is allowed for rounding: if a single
  // line were 20 high, the other text would have to be higher than 57.
  EXPECT_GT(text->Height(), 3 * (oneLine->Height() - 1));
  const QByteArray file = LabelFileBytes(*doc);
  EXPECT_TRUE(file.contains("To: A. Example\r\nMain Street 5\r\n1234 Sampletown\r\n"));
  // The check above would also pass if the text were stored twice, once unconverted; this one
  // rules out a bare LF after the first line.
  EXPECT_FALSE(file.contains("Example\nMain"));

  auto loaded = Load(file);
  const QJsonObject info = DocumentToJson(*loaded);
  // With ordinary line breaks the description shows the text as a plain string, which the reader
  // can turn back without loss.
  EXPECT_EQ(info.value(QStringLiteral("objects")).toArray()[0].toObject().value(QStringLiteral("text")).toString(),
            text->Text());
  EXPECT_EQ(RebuiltFromJson(*loaded), file);

  // A text with a lone LF (no line break of a label) keeps it through JSON, byte for byte.
  static_cast<TOAText*>(loaded->Objects().At(1))->SetText(QStringLiteral("A\nB\r\nC"));
  const QByteArray lone = LabelFileBytes(*loaded);
  // Confirms that the lone LF got through SetText and into the file. Without it the rest would
  // compare texts that had already been changed.
  ASSERT_TRUE(lone.contains("A\nB\r\nC"));
  auto again = Load(lone);
  const QJsonValue shown = DocumentToJson(*again).value(QStringLiteral("objects")).toArray()[1].toObject().value(
      QStringLiteral("text"));
  // A plain string would have its LF turned into CR LF on the way back, so such a text is given as
  // an object with an \"exact\" member. If it were a plain string, toObject() would be empty and
  // this comparison would fail.
  EXPECT_EQ(shown.toObject().value(QStringLiteral("exact")).toString(), QStringLiteral("A\nB\r\nC"));
  EXPECT_EQ(RebuiltFromJson(*again), lone);
}

// A description may name only what matters. What it leaves out comes from different places: page
// fields from the program defaults, object fields from a newly made object, and variable fields
// from a new variable.
TEST(LabelFileRoundTrip, JsonLeavesOutWhatTakesItsDefault) {
  auto doc = NewDocument();
  QString error;
  const char* description = R"({"page": {"labelWidth": 500, "labelHeight": 300},
      "objects": [{"kind": "rectangle", "absLeft": 2, "absTop": 3, "absWidth": 10, "absHeight": 5},
                  {"kind": "text", "text": "Hello", "absLeft": 1}],
      "variables": {"counters": [{"name": "Counter1", "currentValue": "9"}]}})";
  ASSERT_TRUE(DocumentFromJson(*doc, QJsonDocument::fromJson(description).object(), &error)) << error.toStdString();
  EXPECT_EQ(doc->PageSetup().LabelWidth, 500);
  EXPECT_EQ(doc->PageSetup().Columns, ProgramDefaults().Page.Columns);
  ASSERT_EQ(doc->Objects().Count(), 2u);
  const auto* text = static_cast<TOAText*>(doc->Objects().At(1));
  EXPECT_EQ(text->Text(), QStringLiteral("Hello"));
  // Compared with a fresh object instead of a number, so the test stays right if the default size
  // changes.
  EXPECT_EQ(text->FontSizePt(), TOAText(nullptr).FontSizePt());
  ASSERT_EQ(doc->Variables().Counters.size(), 1u);
  EXPECT_EQ(doc->Variables().Counters[0].Step, 1) << "a new counter's step";
}

// Checks the exact message, including the path to the faulty value with indexes counted from 0.
// Length limits count bytes of the code page: eight Chinese characters are 16 bytes and exceed a
// name's 15, though they are fewer than 15 characters.
TEST(LabelFileRoundTrip, JsonErrorsNameThePlace) {
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"objects": [{"kind": "circle"}]})", "objects[0]: unknown kind \"circle\""},
      {R"({"objects": [{"kind": "text", "absLeft": "left"}]})", "objects[0]: \"absLeft\" has the wrong type"},
      {R"({"page": {"labelWidth": "wide"}})", "page: \"labelWidth\" has the wrong type"},
      {R"({"printerSetting": {"bytes": "00"}})", "printerSetting.bytes must be 40 bytes in hexadecimal"},
      {R"({"variables": {"dates": [{"name": 5}]}})", "variables.dates[0]: \"name\" has the wrong type"},
      {R"({"objects": {}})", "\"objects\" must be a list"},
      {R"({"objects": [{"kind": "rectangle", "absWidth": 700}]})",
       "objects[0]: \"absWidth\" must lie between 0 and 600"},
      {R"({"printerSetting": {"density": "dark"}})", "printerSetting: \"density\" has the wrong type"},
      {R"({"page": {"reserved": "00"}})", "page: \"reserved\" must be 34 bytes in hexadecimal"},
      {R"({"variables": {"counters": [{"format": 5}]}})", "variables.counters[0]: \"format\" has the wrong type"},
      {R"({"variables": {"formulas": [{"format": {"decimalSign": "ab"}}]}})",
       "variables.formulas[0]: \"decimalSign\" has the wrong type"},
      // A symbology that does not exist would make a label file that cannot be read back.
      {R"({"objects": [{"kind": "barcode", "barCodeType": 59}]})",
       "objects[0]: \"barCodeType\" must be a whole number between 0 and 23"},
      // Nor may a position the reader takes for damage (found by fuzzing the description).
      {R"({"objects": [{"kind": "barcode", "absTop": 1e101}]})",
       "objects[0]: \"absTop\" must lie between -10000 and 10000"},
      // Every number within what its place in the record holds: no negative, fractional or
      // huge value is cut or wrapped into another one.
      {R"({"page": {"labelWidth": -5}})", "page: \"labelWidth\" must be a whole number between 0 and 65535"},
      {R"({"page": {"labelHeight": 1e300}})", "page: \"labelHeight\" must be a whole number between 0 and 65535"},
      {R"({"page": {"columns": 2.5}})", "page: \"columns\" must be a whole number between 0 and 65535"},
      {R"({"printerSetting": {"density": 256}})", "printerSetting: \"density\" must be a whole number between 0 and 255"},
      {R"({"variables": {"counters": [{"step": 3e9}]}})",
       "variables.counters[0]: \"step\" must be a whole number between -2147483648 and 2147483647"},
      {R"({"header": {"offlinePrint": -1}})", "header: \"offlinePrint\" must be a whole number between 0 and 255"},
      {R"({"header": {"fitZoom": "big"}})", "header: \"fitZoom\" has the wrong type"},
      {R"({"printerModel": 300})", "\"printerModel\" must be a whole number between 0 and 255"},
      {R"({"zoomPercent": 1000})", "\"zoomPercent\" must be a whole number between 50 and 600"},
      {R"({"dataSource": {"active": true, "recordNumber": -1}})",
       "dataSource: \"recordNumber\" must be a whole number between 0 and 2147483647"},
      {R"({"dataSource": {"active": "yes"}})", "dataSource: \"active\" must be true or false"},
      // Texts no longer than their place, counted in bytes of the label's code page (GBK).
      {R"({"objects": [{"kind": "text", "name": "Sixteen letters!"}]})",
       "objects[0]: \"name\" must be at most 15 bytes in the label's code page"},
      {R"({"objects": [{"kind": "text", "name": "八个汉字八个汉字"}]})",
       "objects[0]: \"name\" must be at most 15 bytes in the label's code page"},
      {R"({"variables": {"counters": [{"limit": "12345678901234567890123"}]}})",
       "variables.counters[0]: \"limit\" must be at most 20 bytes in the label's code page"},
  };
  for (const Case& c : cases) {
    // Adds the JSON of the current case to a failure, since all cases share the same two checks.
    SCOPED_TRACE(c.json);
    // A new document for each case, so nothing a refused description may have set carries over
    // into the next one.
    auto doc = NewDocument();
    QString error;
    EXPECT_FALSE(DocumentFromJson(*doc, QJsonDocument::fromJson(c.json).object(), &error));
    EXPECT_EQ(error, QString::fromUtf8(c.error));
  }
}

// A text of its longest length is taken; one byte more, or ten megabytes, is refused by its
// length, at once and without memory in proportion to what it would have become.
TEST(LabelFileRoundTrip, TextsAreTakenUpToTheirPlaceAndLongerOnesRefusedEarly) {
  // Puts the text between the quotes as it is, without escaping, so callers have to pass text that
  // is already valid inside a JSON string.
  const auto described = [](const QByteArray& text) {
    return R"({"objects": [{"kind": "text", "text": ")" + text + R"("}]})";
  };
  const QString tooLong = QStringLiteral("objects[0]: \"text\" must be at most 2048 bytes in the label's code page");
  // Limits are tested at the last length accepted and the first one refused. 1024 Chinese
  // characters are 3072 bytes in UTF-8 but 2048 in GBK, so accepting them shows which encoding is
  // counted. The 683 lines are 1366 bytes with LF and 683 * 3 = 2049 with CR LF, so refusing them
  // shows that the length is taken after the conversion.
  const struct {
    const char* what;
    QByteArray text;
    bool taken;
  } cases[] = {
      {"2048 letters", QByteArray(2048, 'x'), true},
      {"2049 letters", QByteArray(2049, 'x'), false},
      {"1024 Chinese characters (2048 bytes)", QString(1024, QChar(0x6587)).toUtf8(), true},
      {"1025 Chinese characters", QString(1025, QChar(0x6587)).toUtf8(), false},
      {"683 lines of a letter: 2049 bytes once each LF becomes CR LF", QByteArray("x\\n").repeated(683), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto doc = NewDocument();
    QString error;
    // Takes the description as raw bytes and parses it itself, unlike DocumentFromJson, so the
    // length check is tested along with the parsing.
    EXPECT_EQ(DocumentFromDescription(*doc, described(c.text), QStringLiteral("t.zkf"), &error), c.taken);
    EXPECT_EQ(error, c.taken ? QString() : tooLong);
  }
  // Created before the memory measurement starts, so that the ten megabytes of input do not count
  // as growth.
  const QByteArray huge = described(QByteArray(10 << 20, 'x'));
  test::TPeakMemory memory;
  auto doc = NewDocument();
  QString error;
  EXPECT_FALSE(DocumentFromDescription(*doc, huge, QStringLiteral("t.zkf"), &error));
  EXPECT_EQ(error, tooLong);
  // The message is checked everywhere, the memory only in builds whose figures mean something. The
  // limit of 80 leaves about eight times the size of the text for parsing it.
  if (test::kMemoryFiguresMeaningful) {
    EXPECT_LT(memory.GrowthMb(), 80);
  }
}

TEST(LabelFileRoundTrip, ADescriptionLargerThanAnyLabelNeedsIsRefusedUnread) {
  // One byte over the limit, and nothing but spaces. That is not valid JSON, so a parser would
  // complain about something else; getting the size message shows that the length is checked
  // first.
  const QByteArray description(kMaxDescriptionBytes + 1, ' ');
  auto doc = NewDocument();
  QString error;
  EXPECT_FALSE(DocumentFromDescription(*doc, description, QStringLiteral("t.zkf"), &error));
  EXPECT_EQ(error, QStringLiteral("a description holds at most 128 MB"));
}

}  // namespace
}  // namespace stikora
