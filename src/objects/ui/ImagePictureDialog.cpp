#include "objects/ui/ImagePictureDialog.h"

#include <QFileDialog>
#include <QImageReader>
#include <QMessageBox>
#include <QStringList>

#include "base/Messages.h"
#include "objects/ImageLoad.h"

namespace stikora {

QString PictureFileFilter() {
  QStringList patterns;
  for (const QByteArray& format : QImageReader::supportedImageFormats())
    patterns << QStringLiteral("*.") + QString::fromLatin1(format);
  return QStringLiteral("Pictures (%1);;*.*").arg(patterns.join(QLatin1Char(' ')));
}

bool LoadChosenPicture(QWidget* parent, TOAControl& object, const QString& path) {
  if (LoadPictureIntoImage(object, path)) return true;
  QMessageBox::warning(parent, Msg(QStringLiteral("All"), QStringLiteral("tishi"), QStringLiteral("Stikora")),
                       Msg(QStringLiteral("ChildFormInside"), QStringLiteral("message2"), QStringLiteral("Image is not exist!")));
  return false;
}

bool CompleteNewImage(QWidget* parent, TOAControl& object) {
  const QString path = QFileDialog::getOpenFileName(parent, QString(), QString(), PictureFileFilter());
  if (path.isEmpty()) return false;
  return LoadChosenPicture(parent, object, path);
}

}  // namespace stikora
