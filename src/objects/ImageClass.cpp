// Registers the image object with the document's tool table. The image tool places the new
// image at the click point; the window's interactive step chooses and loads its picture.
#include "objects/ImageLoad.h"
#include "objects/OAImage.h"
#include "objects/ObjectClasses.h"
#include "objects/PictureStream.h"

namespace stikora {
namespace {

bool PlaceNewImage(TOAControl& object, const TCreateRequest& request) {
  auto* image = dynamic_cast<TOAImage*>(&object);
  if (!image) return false;
  image->SetZoom(request.zoom);
  image->SetVirLeft(request.start.x());
  image->SetVirTop(request.start.y());
  if (!request.completeInUi || !request.completeInUi(object)) return false;
  if (image->OrgPicture().isNull()) return false;
  KeepPictureBytes(*image);
  return true;
}

const bool registered = (TObjectClasses::Register({tlImage, QStringLiteral("TOAImage"),
                                                   [](TObjectHost* owner) { return std::make_unique<TOAImage>(owner); },
                                                   PlaceNewImage}),
                         true);

}  // namespace

bool LoadPictureIntoImage(TOAControl& object, const QString& path) {
  auto* image = dynamic_cast<TOAImage*>(&object);
  if (!image) return false;
  const TPicture picture = LoadPictureFile(path);
  if (picture.IsNull()) return false;
  image->LoadPicture(picture);
  return true;
}

bool KeepPictureBytes(TOACustomImage& image) {
  TPictureStream* stream = TPictureStream::Current();
  const QByteArray bytes = EncodePicture(image.OrgPicture());
  if (!stream || bytes.isEmpty()) return false;
  image.SetImageOffset(static_cast<int>(stream->Append(bytes)));
  image.SetImageLength(static_cast<int>(bytes.size()));
  return true;
}

}  // namespace stikora
