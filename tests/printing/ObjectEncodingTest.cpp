// The object pass: each kind's command, the order of the passes, the bounds rule, printer
// variables, offline counters and the bottom clearance.
#include "CommandTestSupport.h"
#include "document/UndoCommands.h"
#include "data/VariableKind.h"
#include "objects/OAEllipse.h"
#include "objects/OAHVLine.h"
#include "objects/OAImage.h"
#include "objects/OAInvertArea.h"
#include "objects/OALine.h"
#include "objects/OARectangle.h"
#include "objects/OAText.h"
#include "printing/LabelEncoder.h"
#include "printing/LabelForm.h"

namespace stikora {
namespace {

struct ObjectEncoding : test::CommandFixture {
  // The object pass of one label at the origin; the text it sent.
  QByteArray Encode(int x = 0, int y = 0) {
    port.Clear();
    EXPECT_TRUE(EncodeLabelObjects(ctx, *doc, x, y));
    return port.Bytes();
  }
  QByteArray Download() {
    port.Clear();
    EXPECT_TRUE(DownloadGraphics(ctx, *doc));
    return port.Bytes();
  }
  TOAText& PrinterText(const QString& text) {
    auto& t = Add<TOAText>();
    t.SetUsePrnFont(1);
    t.SetText(text);
    return t;
  }
  TOARectangle& Rectangle(double left, double top, double width, double height, int fill = 0) {
    auto& r = Add<TOARectangle>();
    r.SetMMLineWidth(0.5);
    r.SetFill(fill);
    r.SetAbsLeft(left);
    r.SetAbsTop(top);
    r.SetAbsWidth(width);
    r.SetAbsHeight(height);
    return r;
  }
};

TEST_F(ObjectEncoding, PrinterFontTextDropsBytesAbove128) {
  auto& t = PrinterText(QString::fromUtf8("Größe"));
  t.SetAbsLeft(5);
  t.SetAbsTop(10);
  t.SetPrnFontIdx(3);
  t.SetPrnFntZoomX(2);
  // 19 and 38 pixels at 96 PPI → 40 and 80 dots.
  EXPECT_EQ(Encode(), QByteArray("A40,80,0,3,2,1,N,\"Gre\"\r\n"));
  EXPECT_TRUE(Download().isEmpty());  // printer fonts need no graphic
}

TEST_F(ObjectEncoding, PrinterFontTextAnchorsByAngle) {
  struct Case {
    int angle;
    const char* line;
  } cases[] = {
      {0, "A21,21,0,1,1,1,N,\"T\"\r\n"},
      {90, "A233,21,1,1,1,1,N,\"T\"\r\n"},  // pixels 110 and 10
      {180, "A233,63,2,1,1,1,N,\"T\"\r\n"},
      {270, "A21,63,3,1,1,1,N,\"T\"\r\n"},
      {45, "A21,21,1,1,1,N,\"T\"\r\n"},  // no rotation field for other angles
  };
  auto& t = PrinterText(QStringLiteral("T"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    t.SetAngle(c.angle);
    t.SetBounds(10, 10, 100, 20);
    EXPECT_EQ(Encode(), QByteArray(c.line));
  }
  // The same pixels at 200 % zoom are the same place on the label.
  doc->SetZoom(200);
  t.SetAngle(90);
  t.SetBounds(20, 20, 200, 40);
  EXPECT_EQ(Encode(), QByteArray("A233,21,1,1,1,1,N,\"T\"\r\n"));
}

TEST_F(ObjectEncoding, LabelOffsetIsAddedOnce) {
  auto& t = PrinterText(QStringLiteral("T"));
  t.SetBounds(10, 10, 100, 20);
  Rectangle(5, 10, 20, 10);
  EXPECT_EQ(Encode(100, 50), QByteArray("A121,71,0,1,1,1,N,\"T\"\r\nX140,130,4,300,210\r\n"));
}

TEST_F(ObjectEncoding, BoundTextPrintsTheVariableValue) {
  doc->Variables().AddVariable(vkCounter);
  doc->Variables().Counters[0].CurrentValue = QStringLiteral("0042");
  auto& t = PrinterText(QStringLiteral("placeholder"));
  t.SetVarType(vkCounter);
  t.SetVarName(doc->Variables().Counters[0].Name);
  EXPECT_TRUE(Encode().endsWith(",N,\"0042\"\r\n"));
}

TEST_F(ObjectEncoding, HollowRectangleIsABoxFilledOneAGraphic) {
  Rectangle(5, 10, 20, 10, 0);
  EXPECT_EQ(Encode(), QByteArray("X40,80,4,200,160\r\n"));
  EXPECT_TRUE(Download().isEmpty());

  doc->Objects().Clear();
  Rectangle(5, 10, 20, 10, 1);
  const QList<test::StoredGraphic> graphics = test::Downloads(Download());
  ASSERT_EQ(graphics.size(), 1);
  EXPECT_EQ(graphics[0].name, QByteArray("ctangle1"));  // the last eight characters of Rectangle1
  const QImage picture = test::DecodePcx(graphics[0].pcx);
  EXPECT_EQ(picture.size(), QSize(160, 80));  // 20 × 10 mm in dots
  EXPECT_EQ(picture.pixel(80, 40), qRgb(0, 0, 0));
  EXPECT_EQ(Encode(), QByteArray("GG40,80,\"ctangle1\"\r\n"));

  doc->Objects().Clear();
  Rectangle(5, 10, 20, 10, 2);  // no known fill: nothing at all
  EXPECT_TRUE(Download().isEmpty());
  EXPECT_TRUE(Encode().isEmpty());
}

TEST_F(ObjectEncoding, HorizontalAndVerticalLines) {
  auto& v = Add<TOAHVLine>();
  v.SetStyle(lsLeft);
  v.SetMMLineWidth(0.25);
  v.SetAbsStartX(10);
  v.SetAbsEndX(10);
  v.SetAbsStartY(25);
  v.SetAbsEndY(5);
  auto& h = Add<TOAHVLine>();
  h.SetStyle(lsTop);
  h.SetMMLineWidth(0.5);
  h.SetAbsStartY(10);
  h.SetAbsEndY(10);
  h.SetAbsStartX(45);
  h.SetAbsEndX(5);
  ASSERT_EQ(v.LineFlag(), 2);
  ASSERT_EQ(h.LineFlag(), 3);
  // Vertical: 2 dots thick, centred on x 80; horizontal: 4 dots thick, centred on y 80.
  EXPECT_EQ(Encode(), QByteArray("LO79,40,2,160\r\nLO40,78,320,4\r\n"));
}

TEST_F(ObjectEncoding, SlopedLinesFirstInverseAreasLast) {
  auto& area = static_cast<TOAInvertArea&>(*doc->Objects().Insert(0, std::make_unique<TOAInvertArea>(&doc->Objects())));
  area.SetAbsLeft(1);
  area.SetAbsTop(2);
  area.SetAbsWidth(10);
  area.SetAbsHeight(5);
  Rectangle(5, 10, 20, 10);
  auto& line = Add<TOALine>();
  line.SetMMLineWidth(0.3);
  line.SetPoints(QPoint(20, 20), QPoint(80, 60));
  const QList<QByteArray> lines = test::Lines(Encode());
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], "GG42,42,\"" + line.Name().toLatin1() + "\"\r\n");  // 20 px on the 96-pixel inch
  EXPECT_EQ(lines[1], QByteArray("X40,80,4,200,160\r\n"));
  EXPECT_EQ(lines[2], QByteArray("X8,16,9998,88,56\r\n"));
  // The sloped line's graphic is drawn between its end points in dots.
  const QList<test::StoredGraphic> graphics = test::Downloads(Download());
  ASSERT_EQ(graphics.size(), 1);
  const QImage picture = test::DecodePcx(graphics[0].pcx);
  EXPECT_GT(picture.width(), 120);
  EXPECT_GT(picture.height(), 80);
}

TEST_F(ObjectEncoding, ObjectsOutsideTheLabelAreLeftOut) {
  // The label is 302 × 227 pixels at 100 %.
  struct Case {
    QRect box;
    bool printed;
    bool areaPrinted;
  } cases[] = {
      {QRect(0, 0, 302, 227), true, true},
      {QRect(0, 3, 302, 227), true, false},  // up to 3 pixels below, but not for inverse areas
      {QRect(0, 4, 302, 227), false, false},
      {QRect(-1, 0, 20, 20), false, false},
      {QRect(0, -1, 20, 20), false, false},
      {QRect(283, 0, 20, 20), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1,%2").arg(c.box.x()).arg(c.box.y()).toStdString());
    doc->Objects().Clear();
    auto& t = PrinterText(QStringLiteral("T"));
    t.SetBounds(c.box.x(), c.box.y(), c.box.width(), c.box.height());
    auto& area = Add<TOAInvertArea>();
    area.SetBounds(c.box.x(), c.box.y(), c.box.width(), c.box.height());
    const QByteArray sent = Encode();
    EXPECT_EQ(sent.contains("A"), c.printed);
    EXPECT_EQ(sent.contains("9998"), c.areaPrinted);
  }
}

TEST_F(ObjectEncoding, DoNotPrintObjectsSendNothing) {
  PrinterText(QStringLiteral("T")).SetVirReadPr(1);
  Rectangle(5, 10, 20, 10).SetVirReadPr(1);
  EXPECT_TRUE(Encode().isEmpty());
}

TEST_F(ObjectEncoding, AFailedSendStopsThePass) {
  PrinterText(QStringLiteral("one"));
  PrinterText(QStringLiteral("two"));
  PrinterText(QStringLiteral("three"));
  port.FailFromSend(1);
  EXPECT_FALSE(EncodeLabelObjects(ctx, *doc, 0, 0));
  EXPECT_EQ(port.Sends().size(), 1u);
}

TEST_F(ObjectEncoding, EncodedTextsAreRecordedForUndo) {
  std::vector<std::pair<QString, int>> recorded;
  ctx.SetUndoRecorder([&](TOAControl& o, int op) { recorded.emplace_back(o.Name(), op); });
  auto& t = PrinterText(QStringLiteral("T"));
  Rectangle(5, 10, 20, 10);
  Encode();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0], std::make_pair(t.Name(), 16));
}

// Without a recorder of its own the print records into the document's undo history: one
// property step per text, which undo takes back.
TEST_F(ObjectEncoding, EncodedTextsGoToTheDocumentsUndoHistory) {
  auto& t = PrinterText(QStringLiteral("T"));
  Rectangle(5, 10, 20, 10);
  Encode();
  Encode();
  ASSERT_EQ(doc->UndoManager().UndoGroups(), 2);
  const TOperationRecord* top = doc->UndoManager().PeekUndo();
  EXPECT_EQ(top->Operation, opProperties);
  EXPECT_EQ(top->ObjectName, t.Name());
  EXPECT_EQ(top->ObjectKind, okText);
  EXPECT_TRUE(UndoLastAction(*doc));
  EXPECT_EQ(doc->UndoManager().RedoGroups(), 1);
}

TEST_F(ObjectEncoding, PrinterVariablesNumberOnAcrossExports) {
  auto& a = PrinterText(QStringLiteral("????"));
  a.SetPrnVarFlag(1);
  a.SetVarType(vkPrinterPrompt);
  a.SetBounds(16, 8, 100, 20);
  auto& b = PrinterText(QStringLiteral("????"));
  b.SetPrnVarFlag(1);
  b.SetBounds(0, 40, 64, 17);
  // Outside an export such a text prints nothing.
  EXPECT_TRUE(Encode().isEmpty());

  ctx.SetExportToPrinter(true);
  EXPECT_EQ(Encode(), QByteArray("V0,99,L,\"Text\"\r\nA34,17,0,1,12,2,N,V0\r\n"
                                 "V1,99,L,\"Text\"\r\nA0,85,0,1,8,2,N,V1\r\n"));
  EXPECT_EQ(port.Sends().size(), 2u);  // each variable with its text in one send
  doc->Objects().Clear();
  PrinterText(QStringLiteral("????")).SetPrnVarFlag(1);
  EXPECT_TRUE(Encode().startsWith("V2,99,L,\"Text\"\r\n"));
  EXPECT_EQ(ctx.PrinterVarCount(), 3);
}

TEST_F(ObjectEncoding, OfflineCounterTextsPrintThePrinterCounter) {
  doc->SetOfflinePrint(1);
  doc->Variables().AddVariable(vkCounter);
  doc->Variables().AddVariable(vkCounter);
  auto counterText = [&](int counter) -> TOAText& {
    auto& t = PrinterText(QStringLiteral("1"));
    t.SetVarType(vkCounter);
    t.SetVarName(doc->Variables().Counters[counter].Name);
    return t;
  };
  PrinterText(QStringLiteral("fixed"));
  counterText(1);
  counterText(0);
  const QList<QByteArray> lines = test::Lines(Encode());
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[0].endsWith(",N,\"fixed\"\r\n"));
  // Numbered in list order, as the header declares them.
  EXPECT_TRUE(lines[1].endsWith(",N,C0\r\n"));
  EXPECT_TRUE(lines[2].endsWith(",N,C1\r\n"));
}

TEST_F(ObjectEncoding, OutlineFontTextIsAGraphicAtItsMillimetres) {
  auto& t = Add<TOAText>();
  t.SetText(QStringLiteral("Hello"));
  t.SetFontSizePt(20);
  t.SetAbsLeft(10);
  t.SetAbsTop(5);
  const QList<test::StoredGraphic> graphics = test::Downloads(Download());
  ASSERT_EQ(graphics.size(), 1);
  const QImage picture = test::DecodePcx(graphics[0].pcx);
  ASSERT_FALSE(picture.isNull());
  // Rendered at printer resolution: 20 pt at 203 dpi is about 56 dots high.
  EXPECT_GT(picture.height(), 40);
  EXPECT_EQ(t.PrnTextHeight(), picture.height());
  EXPECT_EQ(Encode(), "GG80,40,\"" + t.Name().toLatin1() + "\"\r\n");
}

TEST_F(ObjectEncoding, DownloadPassPreparesSerialPortsAndDropsDeadDatabaseBindings) {
  auto& t = Add<TOAText>();
  t.SetVarType(vkDatabaseField);
  t.SetVarName(QStringLiteral("Name"));
  Download();
  EXPECT_EQ(port.ComTimeoutMs(), 10000);  // COM1: long write time-outs for the graphics
  // No data source is open: the binding is gone for good and the text prints as it stands.
  EXPECT_EQ(t.VarType(), vkFixed);
  EXPECT_TRUE(t.VarName().isEmpty());

  port.Clear();
  SetSetting([](TPrinterSetting& s) { s.SetPortKind(98); });
  Download();
  EXPECT_EQ(port.ComTimeoutMs(), 0);
}

TEST_F(ObjectEncoding, ImagesAreDitheredGraphicsOfTheirSizeInDots) {
  QImage grey(40, 20, QImage::Format_RGB32);
  grey.fill(qRgb(128, 128, 128));
  auto& image = Add<TOAImage>();
  image.SetOrgPicture(grey);
  image.SetVirWidth(96);
  image.SetVirHeight(48);
  const QList<test::StoredGraphic> graphics = test::Downloads(Download());
  ASSERT_EQ(graphics.size(), 1);
  const QImage picture = test::DecodePcx(graphics[0].pcx);
  EXPECT_EQ(picture.size(), QSize(203, 102));
  int black = 0;
  for (int x = 0; x < 16; ++x) black += picture.pixel(x, 10) == qRgb(0, 0, 0);
  EXPECT_GT(black, 3);  // mid-grey becomes a pattern, not a solid block
  EXPECT_LT(black, 13);
}

TEST_F(ObjectEncoding, BottomClearanceKeepsTheSmallestCandidate) {
  // 60 mm paper: 480 dots. A box from 10 to 20 mm leaves 320 dots below it.
  Rectangle(5, 10, 20, 10);
  Encode();
  EXPECT_EQ(doc->BottomClearance(), 320);
  Rectangle(5, 40, 20, 10);
  Encode();
  EXPECT_EQ(doc->BottomClearance(), 80);
  doc->Objects().Clear();
  Rectangle(5, 1, 20, 10);
  Encode();
  EXPECT_EQ(doc->BottomClearance(), 80);
  // A printer-font text proposes the paper below its pixel box.
  doc->Objects().Clear();
  doc->SetBottomClearance(0);
  PrinterText(QStringLiteral("T")).SetBounds(0, 200, 40, 20);
  Encode();
  EXPECT_EQ(doc->BottomClearance(), 480 - 465);  // 220 pixels are 465 dots
  // Reaching below the paper (the label may overhang by 3 pixels) keeps the smallest
  // clearance rather than a wrapped 16-bit value.
  PrinterText(QStringLiteral("T")).SetBounds(0, 210, 40, 20);
  Encode();
  EXPECT_EQ(doc->BottomClearance(), 2);
}

TEST_F(ObjectEncoding, AWholeFormInOrder) {
  current.SetSaveToFlash(0);
  auto& t = Add<TOAText>();
  t.SetText(QStringLiteral("Hi"));
  Rectangle(5, 10, 20, 10);
  const std::optional<QByteArray> form = LabelFormBytes(*doc, current, 2);
  ASSERT_TRUE(form);
  const QByteArray text = test::WithoutPictures(*form);
  EXPECT_TRUE(text.startsWith("GM\"" + t.Name().toLatin1() + "\""));
  const qsizetype header = text.indexOf("\nN\r\nR0,0");
  const qsizetype backup = text.indexOf("JB\r\nJF\r\n");
  const qsizetype place = text.indexOf("GG0,0,");
  const qsizetype box = text.indexOf("X40,80,4,200,160");
  const qsizetype end = text.indexOf("Q480,24\r\nP1,2\r\n");
  EXPECT_GT(header, 0);
  EXPECT_GT(backup, header);
  EXPECT_GT(place, backup);
  EXPECT_GT(box, place);
  EXPECT_GT(end, box);
  EXPECT_TRUE(text.endsWith("P1,2\r\n"));
}

}  // namespace
}  // namespace stikora
