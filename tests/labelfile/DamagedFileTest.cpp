// Damaged and hostile files: the reader stays inside its input, keeps what it read before the
// damage and says what was wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "LabelFileTestSupport.h"
#include "objects/OARectangle.h"
#include "objects/OAText.h"

namespace stikora {
namespace {

using namespace test;

// A text (record at 166, 224 bytes) and a rectangle (record at 391), one date variable.
QByteArray TwoObjects() {
  auto doc = NewDocument();
  // The order of creation is the order in the file, and the offsets below count on the text coming
  // first.
  AddObject<TOAText>(*doc, tlText)->SetText(QStringLiteral("Text"));
  auto* rect = AddObject<TOARectangle>(*doc, tlRectangle);
  rect->SetAbsWidth(10);
  rect->SetAbsHeight(5);
  doc->Variables().AddVariable(vkDate);
  return LabelFileBytes(*doc);
}
// The text record's 224 bytes and the type code of the next object lead from 166 to 391. The
// variable tables start right behind the rectangle's 88 bytes.
constexpr qsizetype kText = 166, kRect = 391, kVariables = kRect + 88;

// The array is taken by value and detaches on writing, so the caller's intact bytes can serve as
// the base for every case.
QByteArray WithI32(QByteArray b, qsizetype at, std::int32_t v) {
  qToLittleEndian(v, b.data() + at);
  return b;
}
QByteArray WithF64(QByteArray b, qsizetype at, double v) {
  qToLittleEndian(v, b.data() + at);
  return b;
}
QByteArray WithU8(QByteArray b, qsizetype at, int v) {
  b[at] = static_cast<char>(v);
  return b;
}

TEST(DamagedLabelFiles, ReadStopsAtTheDamageAndKeepsWhatCameBefore) {
  const QByteArray good = TwoObjects();
  // Guards the fixed offsets: 5 is the rectangle's type code. If the layout had shifted, the cases
  // would damage other bytes than they name.
  ASSERT_EQ(good[kRect - 1], 5);
  struct Case {
    const char* what;
    QByteArray bytes;
    TLoadStatus status;
    // Objects and date variables that must survive. Reading goes front to back, so damage in the
    // rectangle still leaves the text (1, 0), and damage in the date table leaves both objects (2,
    // 0).
    size_t objects;
    size_t dates;
  } cases[] = {
      {"intact", good, TLoadStatus::Loaded, 2, 1},
      {"text beyond the blob", WithI32(good, kText + 80, 100000), TLoadStatus::Damaged, 0, 0},
      {"negative text offset", WithI32(good, kText + 80, -1), TLoadStatus::Damaged, 0, 0},
      {"text longer than 2048 bytes", WithI32(good, kText + 76, 2049), TLoadStatus::Damaged, 0, 0},
      {"201 objects", WithI32(good, 161, 201), TLoadStatus::Damaged, 0, 0},
      {"negative object count", WithI32(good, 161, -5), TLoadStatus::Damaged, 0, 0},
      {"unknown type code", WithU8(good, kRect - 1, 9), TLoadStatus::Damaged, 1, 0},
      {"position not a number", WithF64(good, kRect + 40, std::nan("")), TLoadStatus::Damaged, 1, 0},
      {"width of ten kilometres", WithF64(good, kRect + 56, 1e7), TLoadStatus::Damaged, 1, 0},
      {"wider than any object can be drawn", WithF64(good, kRect + 56, 601), TLoadStatus::Damaged, 1, 0},
      {"line a billion pixels wide", WithI32(good, kRect + 28, 1 << 30), TLoadStatus::Damaged, 1, 0},
      {"21 date variables", WithU8(good, kVariables + 1, 21), TLoadStatus::Damaged, 2, 0},
      {"blob outside the file", WithI32(good, 52, good.size() + 1), TLoadStatus::Damaged, 0, 0},
      {"negative blob length", WithI32(good, 48, -4), TLoadStatus::Damaged, 0, 0},
      {"unknown version", WithI32(good, 36, 999), TLoadStatus::Damaged, 0, 0},
      {"cut inside the page record", good.left(120), TLoadStatus::Damaged, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLoadResult result;
    auto doc = Load(c.bytes, &result);
    EXPECT_EQ(result.status, c.status) << result.message.toStdString();
    EXPECT_EQ(doc->Objects().Count(), c.objects);
    EXPECT_EQ(doc->Variables().Dates.size(), c.dates);
    if (c.status == TLoadStatus::Damaged) {
      EXPECT_TRUE(result.message.contains(QStringLiteral("test.zkf")));
      EXPECT_TRUE(doc->Untitled()) << "a plain save must not overwrite the damaged file";
    }
  }
}

TEST(DamagedLabelFiles, PrinterResolutionsNoPrinterHasBecomeTheDocumentPrinters) {
  // A resolution of 0 in the text record does not count as damage: both objects load and the text
  // takes the printer's value.
  auto doc = Load(WithI32(TwoObjects(), kText + 64, 0));
  ASSERT_EQ(doc->Objects().Count(), 2u);
  EXPECT_EQ(static_cast<TOAText*>(doc->Objects().At(0))->PrnDPI(), doc->PrinterSetting().Dpi());
}

TEST(DamagedLabelFiles, ZoomsOutsideTheirRangeAreHeldToIt) {
  const QByteArray good = TwoObjects();
  // The document's zoom is stored in percent at 157; 100000 is held to the upper end, 600.
  auto big = Load(WithI32(good, 157, 100000));
  EXPECT_EQ(big->ZoomPercent(), 600);
  // An infinite object zoom does not stop the reading either. The rectangle is kept and gets 2.0,
  // which is 200 %.
  auto nan = Load(WithF64(good, kRect + 72, std::numeric_limits<double>::infinity()));
  ASSERT_EQ(nan->Objects().Count(), 2u);
  EXPECT_EQ(nan->Objects().At(1)->Zoom(), 2.0);
}

TEST(DamagedLabelFiles, EveryCutOfAFileLoadsWithoutReadingPastItsEnd) {
  const QByteArray good = TwoObjects();
  // Runs from an empty file to one that lacks only its last byte. Even that last cut must be
  // noticed, since the blob then reaches beyond the end.
  for (qsizetype n = 0; n < good.size(); ++n) {
    TLoadResult result;
    Load(good.left(n), &result);
    ASSERT_NE(result.status, TLoadStatus::Loaded) << "cut at " << n;
  }
}

}  // namespace
}  // namespace stikora
