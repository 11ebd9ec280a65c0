// Job header, back-up command and form end of the printer command stream.
#include <QFile>
#include <QTemporaryDir>

#include "CommandTestSupport.h"
#include "data/VariableKind.h"
#include "objects/OAText.h"
#include "printing/JobPort.h"
#include "printing/JobSetup.h"
#include "printing/ports/PortIO.h"
#include "printing/PrinterUnits.h"

namespace stikora {
namespace {

using test::CommandFixture;

// Both helpers clear the port first, so the returned bytes come from that one call alone. They
// also expect the send to succeed, which is why tests of rejected or failing sends call the Send
// functions directly.
struct JobSetup : CommandFixture {
  QByteArray Header() {
    port.Clear();
    EXPECT_TRUE(SendJobHeader(ctx, *doc));
    return port.Bytes();
  }
  QByteArray FormEndBytes(int quantity = 1) {
    port.Clear();
    EXPECT_TRUE(SendFormEnd(ctx, *doc, quantity));
    return port.Bytes();
  }
};

TEST(PrinterSettingRecord, DefaultsSetTheNamedFieldsAndKeepTheOtherBytes) {
  TPrinterSetting s;
  // The non-zero filler tells a field the defaults set to 0, such as DpiIndex or FeedMode, from a
  // byte they never touched.
  s.Bytes.fill(0x55);
  s.ApplyDefaults();
  EXPECT_EQ(s.PortKind(), 5);
  EXPECT_EQ(s.BaudRate(), 38400);
  EXPECT_EQ(s.FlowControl(), 1);
  EXPECT_EQ(s.LptAddress(), 0x378);
  EXPECT_EQ(s.DpiIndex(), 0);
  EXPECT_EQ(s.PrintType(), 1);
  EXPECT_EQ(s.FeedMode(), 0);
  EXPECT_EQ(s.PrintSpeed(), 3);
  EXPECT_EQ(s.Density(), 11);
  EXPECT_EQ(s.PaperType(), 2);
  EXPECT_EQ(s.FeedAdjust(), -30);
  // Little-endian at offset 32, as the label file stores it.
  EXPECT_EQ(s.ToBytes().mid(32, 4), QByteArray("\xE2\xFF\xFF\xFF", 4));
  // Reserved byte, padding and the flash switches are not the defaults' business.
  EXPECT_EQ(s.Bytes[0], 0x55);
  EXPECT_EQ(s.Bytes[2], 0x55);
  EXPECT_EQ(s.SaveToFlash(), 0x55);
  EXPECT_EQ(s.ClearFlash(), 0x55);
}

// Lengths are tenths of a millimetre, scaled by 8 dots per millimetre at 203 dpi and 12 at 300
// dpi. 250 is 25 mm, giving 25 × 8 = 200 and 25 × 12 = 300; the exact 300 / 25.4 would give only
// 295.
TEST(PrinterUnits, PageLengthsUseWholeDotsPerMillimetre) {
  TPrinterSetting s;
  EXPECT_EQ(SettingDpi(s), 203);
  EXPECT_EQ(DotsFromTenths(250, s), 200);
  EXPECT_EQ(DotsFromTenths(5, s), 4);  // 4.0
  EXPECT_EQ(DotsFromTenths(3, s), 2);  // 2.4
  s.SetDpiIndex(1);
  EXPECT_EQ(SettingDpi(s), 300);
  EXPECT_EQ(DotsFromTenths(250, s), 300);
  EXPECT_EQ(DotsFromTenths(30, s), 36);
  // The half millimetre must survive the division by ten: 125 × 12 / 10 is 150, while cutting 12.5
  // mm to 12 first would give 144.
  EXPECT_EQ(DotsFromTenths(125, s), 150);
}

TEST_F(JobSetup, HeaderOfTheDefaultRecordAt203Dpi) {
  doc->SetPrintPositionAdjust(60);
  EXPECT_EQ(Header(), QByteArray("N\r\nR0,0\r\nZB\r\nI8,0,001\r\nq640\r\n"
                                 "\x02JY0060\x02Kf-30\r"
                                 "D11\r\nS3\r\nO\r\nJB\r\n"));
  EXPECT_EQ(port.Sends().size(), 1u);  // one string, one send
  EXPECT_EQ(port.LastPortKind(), 5);
}

TEST_F(JobSetup, LabelWidthLine) {
  struct Case {
    int paperWidth, dpiIndex;
    const char* line;
  } cases[] = {
      {1080, 0, "\r\nq864\r\n"},   // 108.0 mm fits: 1080 / 10 × 8
      {1081, 0, "\r\nq1080\r\n"},  // wider paper: the fixed value, in dots
      {1081, 1, "\r\nq1080\r\n"},
      {800, 1, "\r\nq960\r\n"},
      {0, 0, "\r\nq0\r\n"},
  };
  // The limit applies to the paper width in tenths of a millimetre, not to the resulting dots:
  // 1081 gives q1080 at both resolutions, while 800 at 300 dpi is 80 × 12 = 960. The line ends
  // around each expected value keep a longer number from matching.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TPageSetup page = doc->PageSetup();
    page.PaperWidth = c.paperWidth;
    doc->SetPageSetup(page);
    SetSetting([&](TPrinterSetting& s) { s.SetDpiIndex(c.dpiIndex); });
    EXPECT_TRUE(Header().contains(c.line));
  }
}

TEST_F(JobSetup, PositionAndFeedAdjustmentGroup) {
  struct Case {
    int position, feed;
    QByteArray group;
  } cases[] = {
      {60, -30, "\x02JY0060\x02Kf-30\rD"},
      {-5, 7, "\x02JY-0005\x02Kf07\rD"},
      {0, 0, "\x02JY0000\x02Kf00\rD"},
      {12345, 99, "\x02JY2345\x02Kf99\rD"},  // only the last four digits
      {-10000, -99, "\x02JY-0000\x02Kf-99\rD"},
      {7, 123, "\x02JY0007\x02Kf23\rD"},  // the feed keeps its last two
  };
  // The position is padded or cut to four digits and the feed to two, with a minus sign written in
  // front of the digits and not counted among them. So -5 becomes -0005, and -10000 loses its
  // leading 1 but keeps its sign, giving -0000.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group.toStdString());
    doc->SetPrintPositionAdjust(c.position);
    SetSetting([&](TPrinterSetting& s) { s.SetFeedAdjust(c.feed); });
    const QByteArray h = Header();
    // The group follows the width line directly and the density line follows its CR.
    EXPECT_TRUE(h.contains("q640\r\n" + c.group)) << h.toStdString();
  }
}

TEST_F(JobSetup, DirectionMediaAndFeedLines) {
  struct Case {
    int direction, paper, type, feed;
    const char* expected;
  } cases[] = {
      {0, 2, 1, 0, "ZB|O|JB"},
      {0, 1, 0, 1, "ZB|OD|JB"},
      {1, 2, 1, 2, "ZT|O|ON"},
      {0, 0, 1, 3, "ZT|O|OP"},  // continuous paper always prints from the top
      {1, 0, 5, 4, "ZT||"},     // unknown codes send no line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    SetSetting([&](TPrinterSetting& s) {
      s.SetPrintDirection(c.direction);
      s.SetPaperType(c.paper);
      s.SetPrintType(c.type);
      s.SetFeedMode(c.feed);
    });
    const QList<QByteArray> lines = test::Lines(Header());
    const QByteArray top = lines[2].chopped(2);
    QByteArray tail;
    for (qsizetype i = 6; i < lines.size(); ++i) tail += lines[i];
    const QByteArray media = tail.contains("\r\nOD\r\n") ? "OD" : tail.contains("\r\nO\r\n") ? "O" : "";
    const QByteArray feed = tail.endsWith("JB\r\n") ? "JB" : tail.endsWith("ON\r\n") ? "ON" : tail.endsWith("OP\r\n") ? "OP" : "";
    EXPECT_EQ(top + "|" + media + "|" + feed, QByteArray(c.expected));
  }
}

// The setting changes add up through the test: the 300 dpi chosen in the second step still holds
// for the later ones. A height of 250 and a gap of 30 thus give Q200,24 at first and Q300,36
// afterwards, and the clearance of 37 stays 37 despite the higher resolution.
TEST_F(JobSetup, FormEndOfLabelsWithGapsAndOfContinuousPaper) {
  TPageSetup page = doc->PageSetup();
  page.LabelHeight = 250;
  page.RowGap = 30;
  doc->SetPageSetup(page);
  EXPECT_EQ(FormEndBytes(), QByteArray("Q200,24\r\nP1,1\r\n"));
  SetSetting([](TPrinterSetting& s) { s.SetDpiIndex(1); });
  EXPECT_EQ(FormEndBytes(10), QByteArray("Q300,36\r\nP1,10\r\n"));
  SetSetting([](TPrinterSetting& s) { s.SetPaperType(1); });
  EXPECT_EQ(FormEndBytes(), QByteArray("Q300,36\r\nP1,1\r\n"));
  // Continuous paper: the form ends at the bottom clearance, already in dots.
  SetSetting([](TPrinterSetting& s) { s.SetPaperType(0); });
  EXPECT_EQ(FormEndBytes(), QByteArray("Q0,0\r\nP1,1\r\n"));
  doc->SetBottomClearance(37);
  EXPECT_EQ(FormEndBytes(3), QByteArray("Q37,0\r\nP1,3\r\n"));
  // The flush switch around the send: off for it, the buffer emptied, on again.
  EXPECT_TRUE(port.Accumulating());
  EXPECT_EQ(port.BufferClears(), 1);
}

TEST_F(JobSetup, BackUpOnlyWhenTearingOff) {
  EXPECT_TRUE(SendBackupOn(ctx, doc->PrinterSetting()));
  EXPECT_EQ(port.Bytes(), QByteArray("JF\r\n"));
  // In the other feed modes the call still returns true: having nothing to send counts as success.
  for (int mode : {1, 2, 3}) {
    port.Clear();
    SetSetting([&](TPrinterSetting& s) { s.SetFeedMode(mode); });
    EXPECT_TRUE(SendBackupOn(ctx, doc->PrinterSetting()));
    EXPECT_TRUE(port.Bytes().isEmpty());
  }
}

// The switch is set in one record at a time, so reading it from the document would fail the second
// half. When on, ZS opens the header ahead of N and ZN follows the quantity line.
TEST_F(JobSetup, SaveToFlashFollowsTheCurrentSettingNotTheDocument) {
  current.SetSaveToFlash(TPrinterSetting::kFlashOn);
  EXPECT_TRUE(Header().startsWith("ZS\r\nN\r\n"));
  EXPECT_TRUE(FormEndBytes().endsWith("P1,1\r\nZN\r\n"));
  current.SetSaveToFlash(0);
  SetSetting([](TPrinterSetting& s) { s.SetSaveToFlash(TPrinterSetting::kFlashOn); });
  EXPECT_TRUE(Header().startsWith("N\r\n"));
  EXPECT_EQ(FormEndBytes(), QByteArray("Q480,24\r\nP1,1\r\n"));
}

// The two steps differ so that a declaration shows which counter it took its step from; 0 also
// checks that a sign is written for a step that isn't negative.
struct OfflineJob : JobSetup {
  void SetUp() override {
    JobSetup::SetUp();
    doc->SetOfflinePrint(1);
    doc->Variables().AddVariable(vkCounter);
    doc->Variables().AddVariable(vkCounter);
    doc->Variables().Counters[0].Step = 0;
    doc->Variables().Counters[1].Step = -2;
  }
  TOAText& CounterText(const QString& varName, const QString& text) {
    auto& t = Add<TOAText>();
    t.SetText(text);
    t.SetVarType(vkCounter);
    t.SetVarName(varName);
    return t;
  }
};

// The C index counts counter texts in object order and skips the plain text between them, while
// the step comes from the counter the text names. Counter2 was added first, so it becomes C0 with
// Counters[1]'s step of -2, and Counter1 becomes C1 with +0. The stored-form header has no N line.
TEST_F(OfflineJob, StoresTheFormAndDeclaresCounterTextsInListOrder) {
  CounterText(QStringLiteral("Counter2"), QStringLiteral("00017"));
  Add<TOAText>().SetText(QStringLiteral("plain"));
  CounterText(QStringLiteral("Counter1"), QStringLiteral("A1"));
  EXPECT_EQ(Header(), QByteArray("FK\"offline\"\r\nFS\"offline\"\r\n"
                                 "C0,10,N,-2,\"00017\"\r\n"
                                 "C1,10,N,+0,\"A1\"\r\n"
                                 "R0,0\r\nZB\r\nI8,0,001\r\nq640\r\n\x02JY0000\x02Kf-30\rD11\r\nS3\r\nO\r\nJB\r\n"));
  // The form end closes the stored form and asks for no quantity.
  EXPECT_EQ(FormEndBytes(5), QByteArray("FE\r\nQ480,24\r\n"));
}

// Names count from 1 and the fixture has two counters, so the three names have no number, one past
// the end and one below the start. The port stays empty because the rejection comes before the
// first send.
TEST_F(OfflineJob, ACounterTextWithoutACounterNumberRejectsTheJob) {
  for (const QString name : {QStringLiteral("Counter"), QStringLiteral("Counter3"), QStringLiteral("Counter0")}) {
    SCOPED_TRACE(name.toStdString());
    doc->Objects().Clear();
    CounterText(name, QStringLiteral("1"));
    port.Clear();
    EXPECT_FALSE(SendJobHeader(ctx, *doc));
    EXPECT_TRUE(port.Bytes().isEmpty());
    EXPECT_TRUE(ctx.LastError().contains(name));
  }
}

// SendFormEnd itself switches the export mode off, so the mode must be set again before each
// export.
TEST_F(JobSetup, ExportFormEndIsOnlyFeAndEndsTheExport) {
  ctx.SetExportToPrinter(true);
  EXPECT_EQ(FormEndBytes(4), QByteArray("FE\r\n"));
  EXPECT_FALSE(ctx.ExportToPrinter());
  EXPECT_TRUE(port.Accumulating());
  EXPECT_EQ(port.BufferClears(), 1);
  EXPECT_EQ(StoreFormStart(), QByteArray("FK\"ZA21ROD\"\r\nFS\"ZA21ROD\"\r\n"));
}

TEST_F(JobSetup, FailedSendsAreReported) {
  port.FailFromSend(0);
  EXPECT_FALSE(SendJobHeader(ctx, *doc));
  EXPECT_FALSE(SendBackupOn(ctx, doc->PrinterSetting()));
  EXPECT_FALSE(SendFormEnd(ctx, *doc, 1));
  // A failed form keeps what was collected for it, and later sends collect again.
  EXPECT_EQ(port.BufferClears(), 0);
  EXPECT_TRUE(port.Accumulating());
  // A failed export form end fails the export too, and still ends it.
  ctx.SetExportToPrinter(true);
  EXPECT_FALSE(SendFormEnd(ctx, *doc, 1));
  EXPECT_FALSE(ctx.ExportToPrinter());
  // A failed send shows only in the return value; the context's error text stays empty, unlike for
  // a rejected counter name.
  EXPECT_TRUE(ctx.LastError().isEmpty());
}

// Over a USB printer (a file standing in for its device) the export goes out in one write
// at its "FE", and the next ordinary job brings only its own commands.
TEST_F(JobSetup, ExportOverUsbThenAnOrdinaryJob) {
  QTemporaryDir dir;
  const QString device = dir.filePath(QStringLiteral("lp0"));
  TPortIO io;
  TPortConfig config;
  config.Devices.insert(QStringLiteral("USB1"), device);
  io.SetConfig(config);
  TPortIOCommandPort usb(io);
  ctx.SetPort(usb);
  SetSetting([](TPrinterSetting& s) { s.SetPortKind(13); });
  // The temporary creates an empty file and closes it at once, so the path exists before the port
  // is opened on it.
  QFile(device).open(QIODevice::WriteOnly);
  ASSERT_TRUE(io.OpenPrinterPort(PortSettingOf(doc->PrinterSetting())));
  auto deviceBytes = [&] {
    QFile f(device);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };

  // Export mode goes on before the first send, so the form start and the header are held back
  // until the form end releases them together.
  ctx.SetExportToPrinter(true);
  ASSERT_TRUE(SendStoreFormStart(ctx, 13));
  ASSERT_TRUE(SendJobHeader(ctx, *doc));
  EXPECT_TRUE(deviceBytes().isEmpty());  // still collecting
  ASSERT_TRUE(SendFormEnd(ctx, *doc, 1));
  const QByteArray exported = deviceBytes();
  EXPECT_TRUE(exported.startsWith("FK\"ZA21ROD\"\r\nFS\"ZA21ROD\"\r\nN\r\n"));
  EXPECT_TRUE(exported.endsWith("JB\r\nFE\r\n"));

  ASSERT_TRUE(SendJobHeader(ctx, *doc));
  ASSERT_TRUE(SendFormEnd(ctx, *doc, 2));
  // The port stays open between the jobs and the file keeps growing, so skipping the exported
  // length leaves the second job alone. A form name found there would mean the export's buffer had
  // not been emptied.
  const QByteArray ordinary = deviceBytes().mid(exported.size());
  EXPECT_TRUE(ordinary.startsWith("N\r\nR0,0\r\n"));
  EXPECT_TRUE(ordinary.endsWith("JB\r\nQ480,24\r\nP1,2\r\n"));
  EXPECT_FALSE(ordinary.contains("ZA21ROD"));
  io.ClosePrinterPort(PortSettingOf(doc->PrinterSetting()));
}

}  // namespace
}  // namespace stikora
