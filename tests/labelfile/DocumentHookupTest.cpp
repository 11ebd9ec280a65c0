// The document saves through the label file writer and loads on its load request; objects
// pasted from a record take the zoom rule of the clipboard.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/ui/DocumentCommands.h"
#include "barcode/OABarCode.h"
#include "base/UserPrompt.h"
#include "document/DocumentMessages.h"
#include "labelfile/ObjectRecords.h"
#include "LabelFileTestSupport.h"
#include "objects/OAText.h"

namespace stikora {
namespace {

using namespace test;

struct TRecordingPrompt : TUserPrompt {
  QStringList texts;
  Answer Ask(const QString&, const QString& text, Buttons, Icon) override {
    texts << text;
    return Answer::Ok;
  }
};

TEST(LabelFileDocument, SaveAndLoadRequestGoThroughTheLabelFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Box.zkf"));
  auto doc = NewDocument();
  AddObject<TOAText>(*doc, tlText)->SetText(QStringLiteral("Saved"));
  doc->SetFilePath(path);
  doc->SetUntitled(false);
  doc->SetModified(true);
  ASSERT_TRUE(doc->Save());
  EXPECT_FALSE(doc->Modified());
  EXPECT_TRUE(IsLabelFile(path));

  TRecordingPrompt prompt;
  TLabelDocument opened(nullptr, nullptr, &prompt);
  opened.SetFilePath(path);
  EXPECT_TRUE(PerformDocumentCommand(opened, dmLoadFromFile));
  ASSERT_EQ(opened.Objects().Count(), 1u);
  EXPECT_EQ(static_cast<TOAText*>(opened.Objects().At(0))->Text(), QStringLiteral("Saved"));
  EXPECT_FALSE(opened.Untitled());
  EXPECT_TRUE(prompt.texts.isEmpty());

  // Not a label file: the user is told and the window is to close.
  const QString other = dir.filePath(QStringLiteral("notes.zkf"));
  QFile f(other);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(100, 'x'));
  f.close();
  TLabelDocument wrong(nullptr, nullptr, &prompt);
  wrong.SetFilePath(other);
  EXPECT_FALSE(PerformDocumentCommand(wrong, dmLoadFromFile));
  ASSERT_EQ(prompt.texts.size(), 1);
  EXPECT_TRUE(prompt.texts[0].contains(QStringLiteral("notes.zkf")));
}

TEST(LabelFileDocument, PastedRecordsReadTheirPixelsAtTheRecordsZoom) {
  // A text written at 300 % with a 300-pixel wide box, and a barcode made for 300 dpi.
  auto source = NewDocument();
  source->SetZoom(300);
  auto* text = AddObject<TOAText>(*source, tlText);
  text->SetTextAlign(1);
  text->SetDragWidth(300);
  auto* barcode = AddObject<TOABarCode>(*source, tlBarCode);
  barcode->SetPrnDPI(300);
  TBlobWriter blobOut;
  const auto* textKind = labelfile::KindRecordFor(*text);
  const auto* barcodeKind = labelfile::KindRecordFor(*barcode);
  const QByteArray textRecord = labelfile::WriteObjectRecord(*textKind, *text, blobOut);
  const QByteArray barcodeRecord = labelfile::WriteObjectRecord(*barcodeKind, *barcode, blobOut);
  const TBlobReader blob(blobOut.Data());

  auto target = NewDocument();  // 200 %, printer at 203 dpi
  ASSERT_EQ(target->PrinterSetting().Dpi(), 203);
  auto* pasted =
      static_cast<TOAText*>(labelfile::ReadObjectRecord(*target, *textKind, textRecord, 3400, blob, false, nullptr));
  ASSERT_TRUE(pasted);
  EXPECT_EQ(pasted->Zoom(), 2.0);
  EXPECT_EQ(pasted->DragWidth(), 200) << "300 pixels at 300 % are 200 at 200 %";
  auto* pastedBarcode = static_cast<TOABarCode*>(
      labelfile::ReadObjectRecord(*target, *barcodeKind, barcodeRecord, 3400, blob, false, nullptr));
  ASSERT_TRUE(pastedBarcode);
  EXPECT_EQ(pastedBarcode->PrnDPI(), 203) << "a pasted barcode takes the document printer's resolution";

  // From a file the barcode keeps the record's resolution.
  auto loaded = Load(LabelFileBytes(*source));
  ASSERT_EQ(loaded->Objects().Count(), 2u);
  EXPECT_EQ(static_cast<TOABarCode*>(loaded->Objects().At(1))->PrnDPI(), 300);
}

}  // namespace
}  // namespace stikora
