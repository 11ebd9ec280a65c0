// The image property dialog: its size coupling, its live preview and what OK gives back.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

#include "base/ui/OAConfEdit.h"
#include "objects/OAImage.h"
#include "objects/ObjectList.h"
#include "objects/PictureFile.h"
#include "objects/PictureStream.h"
#include "objects/ShapeProperties.h"
#include "objects/ui/ImagePictureDialog.h"
#include "objects/ui/ImagePropForm.h"
#include "support/WidgetDriving.h"

namespace stikora {
namespace {

using test::Retype;
using test::ShowActive;

QImage Picture(int w, int h, QColor c = QColor(90, 120, 200)) {
  QImage img(w, h, QImage::Format_RGB888);
  img.fill(c);
  return img;
}

// An image of its own picture, 96 × 48 pixels: 25.4 × 12.7 mm at 96 pixels per inch.
struct TImageFixture {
  TObjectList list;
  TOAImage image{&list};
  TImageFixture() { image.LoadPicture({Picture(96, 48), 0}); }
};

TEST(ImagePropForm, KeepingTheAspectCouplesTheSizeFields) {
  TImageFixture f;
  TImagePropForm form;
  form.SetValues(ImageValuesOf(f.image));
  EXPECT_TRUE(form.RadioWH()->isChecked());
  EXPECT_EQ(form.eWidth()->text(), "25.40");
  EXPECT_EQ(form.eHeight()->text(), "12.70");
  EXPECT_EQ(form.eWidthR()->text(), "100");
  EXPECT_FALSE(form.eWidthR()->isEnabled());
  ASSERT_TRUE(ShowActive(form));

  // Typing twice the own width: both percentages 200, the height twice its own.
  form.CheckBoxWHRatio()->setChecked(true);
  Retype(form.eWidth(), QStringLiteral("50.8"));
  EXPECT_EQ(form.eWidthR()->text(), "200.0");
  EXPECT_EQ(form.eHeightR()->text(), "200.0");
  EXPECT_EQ(form.eHeight()->text(), "25.40");

  // Without the aspect only the own percentage follows.
  form.CheckBoxWHRatio()->setChecked(false);
  Retype(form.eHeight(), QStringLiteral("6.35"));
  EXPECT_EQ(form.eHeightR()->text(), "50.0");
  EXPECT_EQ(form.eWidth()->text(), "50.80");  // written with two decimals when it was left

  // In percent: the millimetre fields follow, and "original size" puts everything back.
  QTest::mouseClick(form.RadioPercent(), Qt::LeftButton);
  EXPECT_TRUE(form.eWidthR()->isEnabled());
  EXPECT_FALSE(form.eWidth()->isEnabled());
  form.CheckBoxWHRatio()->setChecked(true);
  Retype(form.eWidthR(), QStringLiteral("150"));
  EXPECT_EQ(form.eWidth()->text(), "38.10");
  EXPECT_EQ(form.eHeightR()->text(), "150.0");
  EXPECT_EQ(form.eHeight()->text(), "19.05");
  QTest::mouseClick(form.CheckBoxOrgSize(), Qt::LeftButton, {}, QPoint(6, form.CheckBoxOrgSize()->height() / 2));
  EXPECT_EQ(form.eWidth()->text(), "25.40");
  EXPECT_EQ(form.eHeight()->text(), "12.70");
  EXPECT_EQ(form.eWidthR()->text(), "100");
  EXPECT_EQ(form.eHeightR()->text(), "100");
}

TEST(ImagePropForm, PercentShownForTheBoxAgainstTheOwnSize) {
  struct Case {
    double length, own;
    const char* shown;
    const char* why;
  } cases[] = {
      {25.35, 25.4, "100", "0.998 of the own size counts as its own size"},
      {25.33, 25.4, "100", "0.997 still does"},
      {25.3, 25.4, "99.6", "below 0.997 the ratio shows"},
      {25.43, 25.4, "100.1", "above 1 it shows"},
      {12.7, 25.4, "50", "half"},
  };
  for (const Case& c : cases) EXPECT_EQ(SizePercentText(c.length, c.own), c.shown) << c.why;

  TImageFixture f;
  f.image.SetAbsWidth(25.35);
  TImagePropForm form;
  form.SetValues(ImageValuesOf(f.image));
  EXPECT_EQ(form.eWidthR()->text(), "100");
}

TEST(ImagePropForm, TrackBarsValueBoxesAndPreview) {
  TImageFixture f;
  TImagePropForm form;
  form.SetValues(ImageValuesOf(f.image));
  ASSERT_TRUE(ShowActive(form));
  QLineEdit* bright = form.ValueBox(TImagePropForm::adBright);
  QSlider* brightBar = form.TrackBar(TImagePropForm::adBright);
  EXPECT_EQ(brightBar->minimum(), -200);
  EXPECT_EQ(form.TrackBar(TImagePropForm::adRed)->maximum(), 255);

  brightBar->setValue(40);
  EXPECT_EQ(bright->text(), "40");
  EXPECT_EQ(form.Demo()->Brt(), 40);

  struct Case {
    const char* typed;
    const char* shown;
    int bar;
  } cases[] = {
      {"-", "-", 40},      // waits for digits
      {"-30", "-30", -30},
      {"abc", "0", 0},
      {"300", "200", 200},  // 255, then held to the bar's range, which writes back
      {"", "0", 0},
  };
  for (const Case& c : cases) {
    bright->selectAll();
    bright->setFocus();
    if (*c.typed)
      QTest::keyClicks(bright, QLatin1String(c.typed));
    else
      QTest::keyClick(bright, Qt::Key_Delete);
    EXPECT_EQ(bright->text(), c.shown) << c.typed;
    EXPECT_EQ(brightBar->value(), c.bar) << c.typed;
  }
  // The row captioned red moves Blue, which offsets the red component.
  form.TrackBar(TImagePropForm::adBlue)->setValue(-100);
  EXPECT_EQ(form.Demo()->Blue(), -100);
  QTest::mouseClick(form.CheckBoxHor(), Qt::LeftButton, {}, QPoint(6, form.CheckBoxHor()->height() / 2));
  EXPECT_TRUE(form.Demo()->Horizontal());
  form.ComboBoxBW()->setCurrentIndex(2);
  EXPECT_EQ(form.Demo()->BW(), 2);
  // Enter in a check box confirms the dialog.
  form.CheckBoxReverse()->setFocus();
  QTest::keyClick(form.CheckBoxReverse(), Qt::Key_Return);
  EXPECT_EQ(form.result(), QDialog::Accepted);

  const TImageValues v = form.Values();
  EXPECT_EQ(v.Blue, -100);
  EXPECT_EQ(v.Brt, 0);
  EXPECT_TRUE(v.Horizontal);
  EXPECT_EQ(v.BW, 2);
  EXPECT_FALSE(v.PictureChanged);
}

TEST(ImagePropForm, PastedPictureGoesToTheStreamOnOk) {
  TPictureStream::Acquire();
  TImageFixture f;
  TImagePropForm form;
  form.SetValues(ImageValuesOf(f.image));
  ASSERT_TRUE(ShowActive(form));
  EXPECT_TRUE(form.ButtonSelectFile()->isEnabled());
  EXPECT_FALSE(form.ButtonCutClip()->isEnabled());
  QApplication::clipboard()->setImage(Picture(30, 60, Qt::red));
  QTest::mouseClick(form.RadioButtonCutClip(), Qt::LeftButton);
  EXPECT_FALSE(form.ButtonSelectFile()->isEnabled());
  ASSERT_TRUE(form.ButtonCutClip()->isEnabled());
  QTest::mouseClick(form.ButtonCutClip(), Qt::LeftButton);
  EXPECT_TRUE(form.PictureChanged());
  EXPECT_EQ(form.Demo()->OrgPicture().size(), QSize(30, 60));

  const qint64 before = TPictureStream::Current()->Size();
  TImageValues v = form.Values();
  v.HeightWidthRatio = false;
  ApplyImageValues(f.image, v, 1.0);
  EXPECT_EQ(f.image.OrgPicture().size(), QSize(30, 60));
  EXPECT_EQ(f.image.ImageOffset(), before);
  EXPECT_GT(TPictureStream::Current()->Size(), before);
  // The own size kept by the dialog stays that of the picture it was opened with.
  EXPECT_DOUBLE_EQ(v.OwnWidth, 25.4);
  TPictureStream::Release();
}

TEST(ImagePropForm, KeptAspectSizesThroughTheWantedPixels) {
  TImageFixture f;
  TImageValues v = ImageValuesOf(f.image);
  v.HeightWidthRatio = true;
  v.Width = 50.8;
  v.Height = 25.4;
  ApplyImageValues(f.image, v, 2.0);
  EXPECT_EQ(f.image.HeightWidthRatio(), 1);
  EXPECT_EQ(f.image.DragHeight(), 192);  // 25.4 mm at 96 PPI and 200 %
  EXPECT_EQ(f.image.DragWidth(), 384);
}

// A picture refused for its size says so, with its size and the limits; one that cannot be read
// at all says that instead. The image keeps its picture either way.
TEST(ImagePictureDialog, APictureNotReadSaysWhy) {
  QTemporaryDir dir;
  QByteArray bmp;
  {
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    Picture(4, 2).save(&buffer, "BMP");
  }
  qToLittleEndian<qint32>(6000, bmp.data() + 18);  // the header's width and height
  qToLittleEndian<qint32>(4001, bmp.data() + 22);
  const QString huge = dir.filePath(QStringLiteral("huge.bmp"));
  const QString junk = dir.filePath(QStringLiteral("junk.bmp"));
  for (const auto& [path, bytes] : {std::pair{huge, bmp}, std::pair{junk, QByteArray("not a picture")}}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  EXPECT_EQ(OversizedPicture(huge), QSize(6000, 4001));
  EXPECT_FALSE(OversizedPicture(junk).isValid());

  TImageFixture f;
  test::TModalAnswers answers;
  EXPECT_FALSE(LoadChosenPicture(nullptr, f.image, huge));
  EXPECT_FALSE(LoadChosenPicture(nullptr, f.image, junk));
  ASSERT_EQ(answers.texts.size(), 2);
  EXPECT_TRUE(answers.texts[0].contains(QStringLiteral("6000 x 4001"))) << answers.texts[0].toStdString();
  EXPECT_TRUE(answers.texts[0].contains(QString::number(kMaxPictureSide))) << answers.texts[0].toStdString();
  EXPECT_FALSE(answers.texts[1].contains(QStringLiteral("6000"))) << answers.texts[1].toStdString();
  EXPECT_NE(answers.texts[0], answers.texts[1]);
  EXPECT_EQ(f.image.Picture().size(), QSize(96, 48));
}

}  // namespace
}  // namespace stikora
