// A label saved and opened again prints the same command stream.
#include "barcode/OABarCode.h"
#include "CommandTestSupport.h"
#include "labelfile/LabelFile.h"
#include "objects/OAHVLine.h"
#include "objects/OAInvertArea.h"
#include "objects/OARectangle.h"
#include "objects/OAText.h"
#include "printing/LabelForm.h"

namespace stikora {
namespace {

// Fills one label with printer-font text, outline text, a box, a line, two bar codes and an
// inverse area, then encodes it before and after a trip through the label file's bytes. Both forms
// are made with the same `current`, so a difference between the streams points to saving or
// loading.
struct LabelFileStream : test::CommandFixture {};

TEST_F(LabelFileStream, ReopenedLabelPrintsTheSameStream) {
  SetSetting([](TPrinterSetting& s) {
    s.SetDpiIndex(1);
    s.SetFeedAdjust(7);
    s.SetPaperType(0);
  });
  // This -5 and the feed adjust of 7 can be recognised in the output: the checks at the end look
  // for them as JY-0005 and Kf07.
  doc->SetPrintPositionAdjust(-5);
  auto& printerText = Add<TOAText>();
  printerText.SetUsePrnFont(1);
  printerText.SetText(QStringLiteral("LOT 42"));
  printerText.SetAbsLeft(3);
  printerText.SetAbsTop(4);
  auto& text = Add<TOAText>();
  text.SetText(QStringLiteral("Net weight"));
  text.SetAbsLeft(3);
  text.SetAbsTop(12);
  auto& box = Add<TOARectangle>();
  box.SetAbsLeft(1);
  box.SetAbsTop(1);
  box.SetAbsWidth(70);
  box.SetAbsHeight(50);
  auto& rule = Add<TOAHVLine>();
  rule.SetStyle(lsTop);
  rule.SetAbsStartX(1);
  rule.SetAbsEndX(71);
  rule.SetAbsStartY(20);
  rule.SetAbsEndY(20);
  auto& code39 = Add<TOABarCode>();
  code39.SetBarCodeType(bcCode39);
  code39.SetText(QStringLiteral("AB12"));
  code39.SetAbsLeft(3);
  code39.SetAbsTop(25);
  auto& ean = Add<TOABarCode>();
  ean.SetBarCodeType(bcCodeEAN13);
  // Twelve digits, because the thirteenth of an EAN-13 is a check digit; for these it is 7.
  ean.SetText(QStringLiteral("590123412345"));
  ean.SetAbsLeft(40);
  ean.SetAbsTop(25);
  auto& area = Add<TOAInvertArea>();
  area.SetAbsLeft(2);
  area.SetAbsTop(2);
  area.SetAbsWidth(20);
  area.SetAbsHeight(6);

  const std::optional<QByteArray> before = LabelFormBytes(*doc, current);
  ASSERT_TRUE(before);
  TLabelDocument reopened(nullptr, nullptr, nullptr);
  ASSERT_TRUE(LoadFromBytes(reopened, LabelFileBytes(*doc), QStringLiteral("label.zkf")).ok());
  reopened.SetZoom(100);
  const std::optional<QByteArray> after = LabelFormBytes(reopened, current);
  ASSERT_TRUE(after);
  // Compared without the picture data first, so a failure shows readable command text; the full
  // comparison after it also covers the picture bytes.
  EXPECT_EQ(test::WithoutPictures(*after).toStdString(), test::WithoutPictures(*before).toStdString());
  EXPECT_EQ(*after, *before);
  // The settings record travelled with the label.
  EXPECT_TRUE(after->contains("\x02JY-0005\x02Kf07\r"));
  EXPECT_TRUE(after->contains("\r\nZT\r\n"));
}

}  // namespace
}  // namespace stikora
