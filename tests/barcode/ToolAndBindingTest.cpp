// The barcode object in the designer's tool table and in the refresh of bound objects.

#include <gtest/gtest.h>

#include <cmath>

#include "BarcodeTestSupport.h"
#include "data/BoundObjects.h"
#include "objects/BoundValue.h"
#include "objects/ObjectClasses.h"
#include "objects/ObjectList.h"

namespace stikora {
namespace {

TEST(BarCodeTool, CreatesABarcodeAtTheDragStart) {
  const TObjectClass* cls = TObjectClasses::ForKind(tlBarCode);
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->className, QStringLiteral("TOABarCode"));
  EXPECT_EQ(TObjectClasses::ForName(QStringLiteral("TOABarCode")), cls);

  TObjectList list;
  std::unique_ptr<TOAControl> object = cls->construct(&list);
  auto* barcode = dynamic_cast<TOABarCode*>(object.get());
  ASSERT_NE(barcode, nullptr);
  TCreateRequest request;
  request.tool = tlBarCode;
  request.start = QPoint(48, 24);
  request.end = QPoint(60, 30);
  request.zoom = 2.0;
  request.printerDpi = 300;
  int dialogs = 0;
  request.completeInUi = [&](TOAControl&) { return ++dialogs == 1; };
  ASSERT_TRUE(cls->place(*object, request));
  EXPECT_EQ(barcode->VirLeft(), 48);
  EXPECT_EQ(barcode->Top(), 24);
  EXPECT_EQ(barcode->PrnDPI(), 300);
  EXPECT_EQ(barcode->Zoom(), 2.0);
  EXPECT_EQ(barcode->BarHeight(), 2 * test::kNewBarHeight);  // the initial height at zoom 2
  EXPECT_EQ(barcode->DataCheck(), 1);
  EXPECT_EQ(test::DecodePrinted(*barcode, ZXing::BarcodeFormat::Code128), "01234567890");
  // Cancelling the property dialog discards the new barcode.
  EXPECT_FALSE(cls->place(*cls->construct(&list), request));
}

// Rows of the first bar of a picture: the height the bars come out at.
int FirstBarRows(const QImage& picture) {
  for (int x = 0; x < picture.width(); ++x)
    if (const int rows = test::DarkPixels(picture, QRect(x, 0, 1, picture.height())); rows > 0) return rows;
  return 0;
}

// A barcode drawn with the tool gets bars of the initial height (10 mm at 203 dpi) at every zoom
// of the document; zooming in and back changes nothing the label shows or prints.
TEST(BarCodeTool, NewBarcodesHaveTheInitialHeightAtEveryZoom) {
  const TObjectClass* cls = TObjectClasses::ForKind(tlBarCode);
  for (const double placedAt : {1.0, 2.0}) {
    SCOPED_TRACE(placedAt);
    TObjectList list;
    std::unique_ptr<TOAControl> object = cls->construct(&list);
    auto& barcode = dynamic_cast<TOABarCode&>(*object);
    TCreateRequest request;
    request.tool = tlBarCode;
    request.zoom = placedAt;
    request.printerDpi = 203;
    ASSERT_TRUE(cls->place(barcode, request));
    barcode.SetShowText(false);
    auto printedRows = [&barcode] {
      const std::unique_ptr<TOABarCode> copy = barcode.PrintCopy();
      EXPECT_EQ(copy->BarHeight(), test::kNewBarHeight);
      return FirstBarRows(copy->MonoBitmap());
    };
    EXPECT_EQ(barcode.OrgBarHeight(), test::kNewBarHeight);
    EXPECT_EQ(barcode.BarHeight(), std::lrint(test::kNewBarHeight * placedAt));
    EXPECT_EQ(printedRows(), test::kNewBarHeight);
    const QSize shown = barcode.BoundsRect().size();
    // As the document zooms: 100 % (or where it was placed) -> 600 % -> back.
    barcode.SetZoom(6.0);
    EXPECT_EQ(barcode.BarHeight(), 6 * test::kNewBarHeight);
    EXPECT_EQ(barcode.OrgBarHeight(), test::kNewBarHeight);
    barcode.SetZoom(placedAt);
    EXPECT_EQ(barcode.BarHeight(), std::lrint(test::kNewBarHeight * placedAt));
    EXPECT_EQ(barcode.OrgBarHeight(), test::kNewBarHeight);
    EXPECT_EQ(barcode.BoundsRect().size(), shown);
    EXPECT_EQ(printedRows(), test::kNewBarHeight);
  }
}

struct BoundBarcodes : ::testing::Test {
  TObjectList list;
  TVariableTables tables;
  std::vector<TOAControl*> objects;

  TOABarCode* Add(TBarCodeType type) {
    auto* b = static_cast<TOABarCode*>(list.Add(std::make_unique<TOABarCode>(&list)));
    b->SetBarCodeType(type);
    b->SetVarType(vkCounter);
    b->SetVarName(QStringLiteral("Counter1"));
    objects.push_back(b);
    return b;
  }
};

TEST_F(BoundBarcodes, RefreshFillsDataBySymbology) {
  tables.AddVariable(vkCounter);
  tables.Counters[0].CurrentValue = "12A45";
  TOABarCode* ean = Add(bcCodeEAN13);
  TOABarCode* code39 = Add(bcCode39);
  TOABarCode* qr = Add(bcCodeQR);
  TOABarCode* gs1 = Add(bcCodeUCCEAN128);
  TOABarCode* dzjg = Add(bcCodeUCCEAN128DZJG);
  RefreshBoundObjects(objects, tables, kPlaceholderNull);
  EXPECT_EQ(ean->Text(), "120450000000");  // letter to "0", padded to 12
  EXPECT_EQ(ean->DataCheck(), 1);
  EXPECT_EQ(code39->Text(), "12A45");
  EXPECT_EQ(qr->Data(), "12A45");
  EXPECT_EQ(gs1->Text(), "12A45");
  EXPECT_EQ(dzjg->Text(), "12A45000000000000000");  // padded to 20
  tables.Counters[0].CurrentValue = " ";
  RefreshBoundObjects(objects, tables, kPlaceholderNull);
  EXPECT_EQ(qr->Data(), "<NULL>");
}

}  // namespace
}  // namespace stikora
