// The renderings a job keeps from label to label: handed back only for equal inputs.
#include <QPainter>

#include "barcode/OABarCode.h"
#include "CommandTestSupport.h"
#include "objects/OAImage.h"
#include "objects/OAText.h"
#include "printing/Pcx.h"
#include "printing/RenderMemo.h"

namespace stikora {
namespace {

// Asks the memo repeatedly for text, image, barcode and PCX renderings and tells a kept result
// from a new one, by cache key for pictures and by address for barcode copies. After an input
// changes, the answer is compared with one made directly, without the memo, so a stale entry shows
// as a difference. SetUp switches the memo on first, because it keeps nothing while disabled.
struct RenderMemo : test::CommandFixture {
  TRenderMemo memo;
  void SetUp() override {
    CommandFixture::SetUp();
    memo.SetEnabled(true);
  }
};

TEST_F(RenderMemo, ATextIsDrawnAgainOnlyWhenAnInputChanged) {
  auto& text = Add<TOAText>();
  text.SetFontSizePt(12);
  const QImage first = memo.TextPicture(text, TTextPrintInputs::Of(text, QStringLiteral("0001"), 203));
  // Copies of a QImage share their cache key until one is modified, so equal keys prove the
  // picture was handed back. Comparing pixels would also pass for an identical redraw.
  EXPECT_EQ(memo.TextPicture(text, TTextPrintInputs::Of(text, QStringLiteral("0001"), 203)).cacheKey(),
            first.cacheKey());

  const TTextPrintInputs next = TTextPrintInputs::Of(text, QStringLiteral("0002"), 203);
  const QImage second = memo.TextPicture(text, next);
  EXPECT_NE(second.cacheKey(), first.cacheKey());
  // Here the pixels are compared, since the directly drawn bitmap is a separate image with its own
  // key.
  EXPECT_EQ(second, TextPrintBitmap(next));

  text.SetFontSizePt(20);
  // The content stays "0002"; the font size alone must cause a new drawing.
  const TTextPrintInputs larger = TTextPrintInputs::Of(text, QStringLiteral("0002"), 203);
  EXPECT_EQ(memo.TextPicture(text, larger), TextPrintBitmap(larger));
  EXPECT_GT(memo.TextPicture(text, larger).height(), second.height());
}

TEST_F(RenderMemo, AnImageIsMadeAgainWhenItsPictureWasEdited) {
  QImage logo(40, 20, QImage::Format_RGB888);
  logo.fill(Qt::white);
  auto& image = Add<TOAImage>();
  image.SetOrgPicture(logo);
  const QImage white = memo.ImagePicture(image, TImagePrintInputs::Of(image, 40, 20, 203));
  EXPECT_EQ(memo.ImagePicture(image, TImagePrintInputs::Of(image, 40, 20, 203)).cacheKey(), white.cacheKey());

  // Size and dpi stay the same, so only the picture's content separates these inputs from the
  // white ones.
  logo.fill(Qt::black);
  image.SetOrgPicture(logo);
  const TImagePrintInputs black = TImagePrintInputs::Of(image, 40, 20, 203);
  EXPECT_EQ(memo.ImagePicture(image, black), ImagePrintBitmap(black));
  EXPECT_NE(memo.ImagePicture(image, black), white);

  // The same picture edited in place is another picture too.
  QImage edited = image.OrgPicture();
  // Changing the pixel detaches this copy, so the image object keeps its all-black picture.
  edited.setPixel(0, 0, qRgb(255, 255, 255));
  TImagePrintInputs touched = black;
  touched.OrgPicture = edited;
  EXPECT_FALSE(touched == black);
}

TEST_F(RenderMemo, BothPassesShareABarcodeCopyUntilTheBarcodeChanges) {
  auto& barcode = Add<TOABarCode>();
  barcode.SetBarCodeType(bcCode128);
  barcode.SetText(QStringLiteral("AB-1"));
  // Held as a pointer so that the next call can show it returns the same object, not an equal one.
  TOABarCode* first = &memo.BarcodeCopy(barcode, 203);
  EXPECT_EQ(&memo.BarcodeCopy(barcode, 203), first);

  barcode.SetBarHeight(90);
  EXPECT_EQ(memo.BarcodeCopy(barcode, 203).BarHeight(), barcode.PrintCopy()->BarHeight());
  barcode.SetText(QStringLiteral("AB-22"));
  EXPECT_EQ(memo.BarcodeCopy(barcode, 203).BarWidth(), barcode.PrintCopy()->BarWidth());
  // The resolution counts as an input too: an unchanged barcode asked for at 300 dpi must not get
  // the 203 dpi copy.
  EXPECT_EQ(memo.BarcodeCopy(barcode, 300).PrnDPI(), 300);
  // Refused data leaves the pictures as they were; the copy still follows the data.
  barcode.SetBarCodeType(bcCodeEAN13);
  barcode.SetText(QStringLiteral("12"));
  EXPECT_EQ(memo.BarcodeCopy(barcode, 203).DataCheck(), barcode.PrintCopy()->DataCheck());
}

TEST_F(RenderMemo, OffItKeepsNothing) {
  auto& text = Add<TOAText>();
  const TTextPrintInputs in = TTextPrintInputs::Of(text, QStringLiteral("x"), 203);
  // Drawn while the memo is on, so the next check shows that switching it off also stops earlier
  // entries from being handed back.
  const QImage kept = memo.TextPicture(text, in);
  memo.SetEnabled(false);
  EXPECT_NE(memo.TextPicture(text, in).cacheKey(), kept.cacheKey());
  EXPECT_NE(memo.TextPicture(text, in).cacheKey(), memo.TextPicture(text, in).cacheKey());
  const QByteArray pcx = memo.Pcx("n", kept, false);
  EXPECT_EQ(pcx, PcxFile(kept, false));
}

TEST_F(RenderMemo, APcxFileFollowsItsPicture) {
  QImage picture(16, 4, QImage::Format_RGB32);
  picture.fill(Qt::white);
  const QByteArray white = memo.Pcx("logo", picture, false);
  // Name and picture are unchanged; the flag alone must lead to a different entry.
  EXPECT_EQ(memo.Pcx("logo", picture, true), PcxFile(picture, true));
  // Edits the picture in place under the same name, so a lookup by name alone would return the old
  // file.
  picture.setPixel(3, 1, qRgb(0, 0, 0));
  EXPECT_EQ(memo.Pcx("logo", picture, false), PcxFile(picture, false));
  EXPECT_NE(memo.Pcx("logo", picture, false), white);
}

}  // namespace
}  // namespace stikora
