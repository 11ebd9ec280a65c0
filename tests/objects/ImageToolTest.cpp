// The image tool: the new image at the click point at its picture's own size, its bytes kept
// in the picture stream; an unreadable or cancelled picture creates nothing.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "objects/ImageLoad.h"
#include "objects/OAImage.h"
#include "objects/ObjectClasses.h"
#include "objects/ObjectList.h"
#include "objects/PictureFile.h"
#include "objects/PictureStream.h"

namespace stikora {
namespace {

// Takes an object class from TObjectClasses by tool number, constructs an object against a list,
// fills a TCreateRequest and lets place decide whether the object is created. The image test
// finishes placement through the completeInUi callback, and its picture bytes go into the shared
// TPictureStream, which is acquired before use and released at the end. The shape test sets no
// callback: the two drag points alone decide the result and the bounds.
TEST(ImageTool, PlacesTheChosenPictureAndKeepsItsBytes) {
  QTemporaryDir dir;
  const QString good = dir.filePath("p.png");
  QImage img(30, 20, QImage::Format_RGB888);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(good));
  const QString bad = dir.filePath("bad.bmp");
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("BM this is not a bitmap");
  f.close();

  TPictureStream::Acquire();
  // Seven bytes already in the stream make the expected offset 7, so an offset merely left at 0
  // cannot pass.
  TPictureStream::Current()->Append(QByteArray(7, 'x'));  // another image's picture first
  const TObjectClass* cls = TObjectClasses::ForKind(tlImage);
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->className, "TOAImage");
  struct Case {
    QString path;  // empty: the dialog was cancelled
    bool created;
  } cases[] = {{good, true}, {bad, false}, {QString(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    TObjectList list;
    auto object = cls->construct(&list);
    TCreateRequest request;
    request.tool = tlImage;
    request.start = QPoint(40, 50);
    request.end = request.start;
    request.zoom = 2.0;
    // Plays the dialog's part: an empty path returns false without reaching the loader, while the
    // bad file fails inside it. Either false must make place refuse the object.
    request.completeInUi = [&](TOAControl& o) { return !c.path.isEmpty() && LoadPictureIntoImage(o, c.path); };
    ASSERT_EQ(cls->place(*object, request), c.created);
    if (!c.created) continue;
    auto* image = static_cast<TOAImage*>(object.get());
    // Zoom 2.0 doubles the 30 × 20 picture to 60 × 40, but the click point is used unscaled.
    EXPECT_EQ(image->BoundsRect(), QRect(40, 50, 60, 40));
    EXPECT_EQ(image->OriginalSize(), 0);
    EXPECT_EQ(image->ImageOffset(), 7);
    const QByteArray kept = TPictureStream::Current()->Read(image->ImageOffset(), image->ImageLength());
    EXPECT_EQ(DecodePicture(kept).image, image->OrgPicture());
  }
  TPictureStream::Release();
}

TEST(ShapeTools, DragsCreateShapesAndLines) {
  struct Case {
    int tool;
    QPoint start, end;
    bool created;
    QRect bounds;
    const char* why;
  } cases[] = {
      {tlRectangle, {10, 10}, {50, 40}, true, {10, 10, 40, 30}, "the dragged box"},
      {tlEllipse, {50, 40}, {10, 10}, true, {10, 10, 40, 30}, "dragged up-left"},
      {tlInvertArea, {10, 10}, {50, 10}, false, {}, "no height"},
      {tlLine, {10, 10}, {10, 10}, false, {}, "start equals end"},
      {tlLine, {10, 40}, {50, 10}, true, {10, 10, 40, 30}, "a rising line"},
      {tlHVLine, {10, 10}, {60, 14}, true, {10, 10, 50, 1}, "mostly across: horizontal"},
      {tlHVLine, {10, 10}, {13, 60}, true, {10, 10, 1, 50}, "mostly down: vertical"},
      {tlHVLine, {10, 10}, {10, 10}, false, {}, "no length"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const TObjectClass* cls = TObjectClasses::ForKind(c.tool);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->className, ClassNameForTool(c.tool));
    TObjectList list;
    auto object = cls->construct(&list);
    TCreateRequest request;
    request.tool = c.tool;
    request.start = c.start;
    request.end = c.end;
    ASSERT_EQ(cls->place(*object, request), c.created);
    // Sizes are plain differences, 50 - 10 = 40, whichever way the drag ran. For tlHVLine the
    // longer side wins: 50 across against 4 down leaves a height of 1.
    if (c.created) EXPECT_EQ(object->BoundsRect(), c.bounds);
  }
}

}  // namespace
}  // namespace stikora
