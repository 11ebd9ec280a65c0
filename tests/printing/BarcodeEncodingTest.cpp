// Barcodes in the command stream: the selection table, printer-drawn symbols with their
// human-readable line as a graphic, graphic symbols, and Code 128 printer variables.
#include <ZXing/BarcodeFormat.h>

#include "barcode/BarcodeTestSupport.h"
#include "barcode/OABarCode.h"
#include "CommandTestSupport.h"
#include "data/VariableKind.h"
#include "objects/OAText.h"
#include "objects/ObjectClasses.h"
#include "printing/BarcodeSelection.h"
#include "printing/LabelEncoder.h"
#include "printing/LabelForm.h"

namespace stikora {
namespace {

TEST(BarcodeSelection, CommandPerSymbology) {
  struct Case {
    const char* what;
    TBarcodeFields fields;
    int angle;
    const char* line;  // nullptr: nothing is sent
  } cases[] = {
      {"Code 39", {bcCode39, " AB12 "}, 0, "B1,2,0,3,2,5,100,N,\"AB12\"\r\n"},
      {"full ASCII Code 39 sends its expanded form", {bcCode39Ex, "ab", "+A+B"}, 90, "B1,2,1,3,2,5,100,N,\"+A+B\"\r\n"},
      {"interleaved 2 of 5", {bcCodeInter25, "1234"}, 0, "B1,2,0,2,2,5,100,N,\"1234\"\r\n"},
      {"interleaved 2 of 5 with check digit", {bcCodeInter25, "1234", "", 0, 0, true}, 0, "B1,2,0,2D,2,5,100,N,\"1234\"\r\n"},
      {"Codabar gets its start and stop letters", {bcCodeCodabar, "123", "", 0, 3}, 180, "B1,2,2,K,2,5,100,N,\"A123D\"\r\n"},
      {"Codabar without a stop letter ends as the symbol does", {bcCodeCodabar, "1", "", 1, -1}, 0, "B1,2,0,K,2,5,100,N,\"B1A\"\r\n"},
      {"Code 128 with start set B", {bcCode128, "123", "", 2}, 270, "B1,2,3,1,2,5,100,N,\"B123\"\r\n"},
      {"Code 128 without a start set keeps its spaces", {bcCode128, " 12 "}, 0, "B1,2,0,1,2,5,100,N,\" 12 \"\r\n"},
      {"Code 128 with an unknown start set", {bcCode128, "12", "", 4}, 0, "B1,2,0,1,2,5,100,N,\"12\"\r\n"},
      {"GS1-128 as Code 128", {bcCodeUCCEAN128, "0101", "", 3}, 0, "B1,2,0,1E,2,5,100,N,\"C0101\"\r\n"},
      {"GS1-128 second form: no selection field", {bcCodeUCCEAN128DZJG, "0101"}, 0, "B1,2,0,2,5,100,N,\"0101\"\r\n"},
      {"POSTNET: narrow 5, height 28", {bcCodePostnet, "12345"}, 0, "B1,2,0,P,5,5,28,N,\"12345\"\r\n"},
      {"bearer 2 of 5: 5, 12, 150", {bcCodeCYM, "1234"}, 0, "B1,2,0,2U,5,12,150,N,\"1234\"\r\n"},
      {"other angles have no rotation field", {bcCode93, "AB"}, 45, "B1,2,9,2,5,100,N,\"AB\"\r\n"},
      {"empty once trimmed", {bcCode39, "   "}, 0, nullptr},
      {"Code 128 of spaces", {bcCode128, "  "}, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<TCommandLine> line = BarcodeCommandLine(1, 2, c.angle, c.fields);
    ASSERT_EQ(line.has_value(), c.line != nullptr);
    if (line) EXPECT_EQ(line->Line(), QByteArray(c.line));
  }
  EXPECT_FALSE(IsPrinterSymbology(bcCodeEAN13));
  EXPECT_STREQ(BarcodeSelectionOf(bcCodeEAN13).Code, "E30,");
  EXPECT_STREQ(BarcodeSelectionOf(bcCodePost25).Code, "2G,");
}

struct BarcodeEncoding : test::CommandFixture {
  QByteArray Stream() {
    port.Clear();
    EXPECT_TRUE(DownloadGraphics(ctx, *doc));
    EXPECT_TRUE(EncodeLabelObjects(ctx, *doc, 0, 0));
    return port.Bytes();
  }
  TOABarCode& Barcode(TBarCodeType type, const QString& text) {
    auto& b = Add<TOABarCode>();
    b.SetBarCodeType(type);
    if (IsTwoDimensional(type))
      b.SetData(text);
    else
      b.SetText(text);
    b.SetVirLeft(10);
    b.SetVirTop(10);
    return b;
  }
};

TEST_F(BarcodeEncoding, Ean13IsAlwaysAGraphic) {
  auto& b = Barcode(bcCodeEAN13, QStringLiteral("590123412345"));
  const QByteArray stream = Stream();
  const QList<QByteArray> lines = test::Lines(test::WithoutPictures(stream));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].startsWith("GM\"BarCode1\""));
  EXPECT_EQ(lines[1], QByteArray("GG21,21,\"BarCode1\"\r\n"));  // 10 pixels at 96 PPI
  const QImage picture = test::DecodePcx(test::Downloads(stream)[0].pcx);
  EXPECT_EQ(test::Decode(picture, ZXing::BarcodeFormat::EAN13), "5901234123457");
  Q_UNUSED(b);
}

TEST_F(BarcodeEncoding, Code39IsDrawnByThePrinterWithItsLineAsAGraphic) {
  auto& b = Barcode(bcCode39, QStringLiteral("AB12"));
  b.SetShowText(true);
  const QByteArray stream = Stream();
  const QList<QByteArray> lines = test::Lines(test::WithoutPictures(stream));
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[0].startsWith("GM\"BarCode1\""));
  EXPECT_TRUE(lines[1].startsWith("B21,21,0,3,2,4,80,N,\"AB12\""));
  // Below the bars (80 dots high), centred under the symbol.
  EXPECT_TRUE(lines[2].startsWith("GG"));
  EXPECT_TRUE(lines[2].contains(",101,\"BarCode1\""));
  // The line alone was downloaded: its picture is much lower than the bars.
  const QImage line = test::DecodePcx(test::Downloads(stream)[0].pcx);
  EXPECT_LT(line.height(), test::kNewBarHeight);
  EXPECT_GT(line.width(), 10);

  // Without the line nothing is downloaded and only "B" goes out.
  b.SetShowText(false);
  EXPECT_EQ(test::Lines(Stream()), QList<QByteArray>{"B21,21,0,3,2,4,80,N,\"AB12\"\r\n"});
}

TEST_F(BarcodeEncoding, Code128WithStartSetB) {
  auto& b = Barcode(bcCode128, QStringLiteral("123"));
  b.SetStartSign(2);
  b.SetShowText(false);
  EXPECT_EQ(Stream(), QByteArray("B21,21,0,1,2,4,80,N,\"B123\"\r\n"));
  EXPECT_EQ(b.Text(), QStringLiteral("123"));
}

TEST_F(BarcodeEncoding, BoundBarcodeTakesItsVariableValue) {
  doc->Variables().AddVariable(vkCounter);
  doc->Variables().Counters[0].CurrentValue = QStringLiteral("77");
  auto& b = Barcode(bcCode39, QStringLiteral("X"));
  b.SetShowText(false);
  b.SetVarType(vkCounter);
  b.SetVarName(doc->Variables().Counters[0].Name);
  std::vector<int> ops;
  ctx.SetUndoRecorder([&](TOAControl&, int op) { ops.push_back(op); });
  EXPECT_TRUE(Stream().contains(",N,\"77\"\r\n"));
  EXPECT_EQ(b.Text(), QStringLiteral("77"));  // written into the document's object
  EXPECT_EQ(ops, std::vector<int>{16});
}

// A barcode drawn with the tool on a label at 100 % prints 80 dots tall, before and after the
// label is zoomed to 600 % and back.
TEST_F(BarcodeEncoding, ANewBarcodePrintsAtItsInitialHeightAfterZoomingInAndBack) {
  doc->SetCurrentTool(tlBarCode);
  auto* b = dynamic_cast<TOABarCode*>(doc->CreateObject(QPoint(10, 10), QPoint(10, 10)));
  ASSERT_NE(b, nullptr);
  b->SetBarCodeType(bcCode39);
  b->SetText(QStringLiteral("AB12"));
  b->SetShowText(false);
  const QByteArray before = Stream();
  EXPECT_EQ(before, QByteArray("B21,21,0,3,2,4,80,N,\"AB12\"\r\n"));
  doc->SetZoom(600);
  EXPECT_EQ(b->BarHeight(), 480);
  doc->SetZoom(100);
  EXPECT_EQ(b->BarHeight(), 80);
  EXPECT_EQ(b->OrgBarHeight(), 80);
  EXPECT_EQ(Stream(), before);
}

TEST_F(BarcodeEncoding, RotatedPrinterSymbolAnchors) {
  auto& b = Barcode(bcCode39, QStringLiteral("AB12"));
  b.SetShowText(false);
  b.SetAngle(90);
  b.SetVirLeft(10);
  b.SetVirTop(10);
  // Not text below: x = L + h.
  EXPECT_TRUE(Stream().startsWith("B101,21,1,"));
  b.SetAngle(180);
  b.SetVirLeft(10);
  b.SetVirTop(10);
  const QByteArray at180 = Stream();
  EXPECT_TRUE(at180.startsWith("B" + QByteArray::number(21 + b.PrintCopy()->BarWidth()) + ",101,2,")) << at180.toStdString();
}

TEST_F(BarcodeEncoding, LineBelowAQuarterTurnedSymbolShiftsItsAnchor) {
  auto& b = Barcode(bcCode39, QStringLiteral("AB12"));
  b.SetAngle(90);
  b.SetVirLeft(10);
  b.SetVirTop(10);
  const std::unique_ptr<TOABarCode> copy = b.PrintCopy();
  const int h = copy->BarHeight();
  const int th = copy->GetTextRaster().height();
  const QList<QByteArray> lines = test::Lines(test::WithoutPictures(Stream()));
  ASSERT_EQ(lines.size(), 3);
  // The bars start beyond the bar height and the line: L + h + th + 1.
  EXPECT_TRUE(lines[1].startsWith("B" + QByteArray::number(21 + h + th + 1) + ",21,1,")) << lines[1].toStdString();
  // The line itself stands at L, beside the bars.
  EXPECT_TRUE(lines[2].startsWith("GG21,")) << lines[2].toStdString();
}

TEST_F(BarcodeEncoding, RejectedDataSendsNoGraphic) {
  auto& b = Barcode(bcCodeEAN13, QStringLiteral("590123412345"));
  b.SetText(QStringLiteral("12AB"));  // not digits: the picture stays, DataCheck drops
  ASSERT_EQ(b.PrintCopy()->DataCheck(), 0);
  EXPECT_TRUE(Stream().isEmpty());
}

TEST_F(BarcodeEncoding, PrinterVariablesOfTextAndCode128AcrossTwoExports) {
  auto& t = Add<TOAText>();
  t.SetUsePrnFont(1);
  t.SetPrnVarFlag(1);
  t.SetBounds(0, 0, 80, 16);
  auto& b = Barcode(bcCode128, QStringLiteral("????"));
  b.SetPrnVarFlag(1);
  b.SetVarType(vkPrinterPrompt);
  ctx.SetExportToPrinter(true);
  const QByteArray first = test::WithoutPictures(Stream());
  EXPECT_TRUE(first.contains("V0,99,L,\"Text\"\r\nA0,0,0,1,10,2,N,V0\r\n"));
  EXPECT_TRUE(first.contains("V1,99,L,\"Code\"\r\nB21,21,0,1,2,3,10,B,V1\r\n"));
  // The export is not over until its form end; a second export numbers on.
  doc->Objects().Clear();
  auto& again = Barcode(bcCode128, QStringLiteral("????"));
  again.SetPrnVarFlag(1);
  EXPECT_TRUE(test::WithoutPictures(Stream()).contains("V2,99,L,\"Code\"\r\n"));
}

// Every symbology on one label: the printer-drawn ones as "B" with their selection code, the
// others as graphics that decode to their data.
TEST_F(BarcodeEncoding, EverySymbologyOnOneLabel) {
  TPageSetup page = doc->PageSetup();
  page.PaperWidth = page.LabelWidth = 1080;
  page.PaperHeight = page.LabelHeight = 3000;
  doc->SetPageSetup(page);
  struct Case {
    TBarCodeType type;
    const char* data;
    const char* sent;  // the "B" selection, or the decoded text of the graphic
    ZXing::BarcodeFormat format = ZXing::BarcodeFormat::None;
  } cases[] = {
      {bcCodeInter25, "123456", ",2,2,4,80,N,\"123456\""},
      {bcCodeJanMatrix, "123456", ",2M,2,4,80,N,\"123456\""},
      {bcCode39, "CODE39", ",3,2,4,80,N,\"CODE39\""},
      {bcCode39Ex, "ab", ",3,2,4,80,N,\"+A+B\""},
      {bcCodeHBIC, "HB12", ",3C,2,4,80,N,\"HB12\""},
      {bcCodeCodabar, "1234", ",K,2,4,80,N,\"A1234A\""},
      {bcCode128, "C128", ",1,2,4,80,N,\"C128\""},
      {bcCode93, "C93", ",9,2,4,80,N,\"C93\""},
      {bcCodeUccEan, "1234567890123456789", ",0,2,4,80,N,\"1234567890123456789\""},
      {bcCodePostnet, "12345", ",P,5,4,28,N,\"12345\""},
      {bcCodeCYM, "1234", ",2U,5,12,150,N,\"1234\""},
      {bcCodeUCCEAN128, "0101", ",1E,2,4,80,N,\"0101\""},
      {bcCodeIndustrial25, "123456", nullptr},
      {bcCodeEurMatrix, "123456", nullptr},
      {bcCodeUPC2, "12", nullptr},
      {bcCodeUPC5, "12345", nullptr},
      {bcCodePost25, "12345678901", nullptr},
      {bcCodeEAN13, "590123412345", "5901234123457", ZXing::BarcodeFormat::EAN13},
      {bcCodeEAN8, "9638507", "96385074", ZXing::BarcodeFormat::EAN8},
      {bcCodeUPCA, "03600029145", "036000291452", ZXing::BarcodeFormat::UPCA},
      {bcCodeUPCE, "123456", "01234565", ZXing::BarcodeFormat::UPCE},
      {bcCodePDF417, "Stikora PDF417", "Stikora PDF417", ZXing::BarcodeFormat::PDF417},
      {bcCodeQR, "https://example.com/q", "https://example.com/q", ZXing::BarcodeFormat::QRCode},
  };
  int top = 5;
  for (const Case& c : cases) {
    auto& b = Barcode(c.type, QString::fromLatin1(c.data));
    b.SetShowText(false);
    b.SetVirLeft(5);
    b.SetVirTop(top);
    top += 45;
  }
  const QByteArray stream = Stream();
  const QByteArray text = test::WithoutPictures(stream);
  const QList<test::StoredGraphic> graphics = test::Downloads(stream);
  const std::vector<TOAControl*> objects = doc->ObjectPointers();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(static_cast<int>(c.type));
    const QByteArray name = objects[i]->Name().right(8).toLatin1();
    const test::StoredGraphic* graphic = nullptr;
    for (const test::StoredGraphic& g : graphics)
      if (g.name == name) graphic = &g;
    if (IsPrinterSymbology(c.type)) {
      EXPECT_EQ(graphic, nullptr);
      bool found = false;
      for (const QByteArray& line : test::Lines(text))
        found = found || (line.startsWith("B") && line.contains(c.sent));
      EXPECT_TRUE(found) << c.sent;
      continue;
    }
    ASSERT_NE(graphic, nullptr);
    EXPECT_TRUE(text.contains("GG" + QByteArray::number(11) + ","));
    const QImage picture = test::DecodePcx(graphic->pcx);
    ASSERT_FALSE(picture.isNull());
    if (c.format != ZXing::BarcodeFormat::None) EXPECT_EQ(test::Decode(picture, c.format), c.sent);
  }
}

}  // namespace
}  // namespace stikora
