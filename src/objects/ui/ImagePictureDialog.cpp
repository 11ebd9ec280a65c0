#include "objects/ui/ImagePictureDialog.h"

#include <QFileDialog>
#include <QImageReader>
#include <QStringList>

#include "base/Messages.h"
#include "base/ui/MessageBoxes.h"
#include "objects/ImageLoad.h"
#include "objects/PictureFile.h"

namespace stikora {

QString PictureFileFilter() {
  QStringList patterns;
  for (const QByteArray& format : QImageReader::supportedImageFormats())
    patterns << QStringLiteral("*.") + QString::fromLatin1(format);
  return QStringLiteral("Pictures (%1);;*.*").arg(patterns.join(QLatin1Char(' ')));
}

void WarnPictureNotRead(QWidget* parent, const QString& path) {
  const QSize size = OversizedPicture(path);
  const QString text =
      size.isValid()
          ? Msg(QStringLiteral("ChildFormInside"), QStringLiteral("message13"),
                QStringLiteral("The picture is %1 x %2 pixels, too large: at most %3 pixels a side and %4 million pixels "
                               "in all are taken."))
                .arg(size.width())
                .arg(size.height())
                .arg(kMaxPictureSide)
                .arg(kMaxPicturePixels / 1'000'000)
          : Msg(QStringLiteral("ChildFormInside"), QStringLiteral("message2"), QStringLiteral("Image is not exist!"));
  ShowMessageBox(parent, QMessageBox::Warning,
                 Msg(QStringLiteral("All"), QStringLiteral("tishi"), QStringLiteral("Stikora")), text);
}

bool LoadChosenPicture(QWidget* parent, TOAControl& object, const QString& path) {
  if (LoadPictureIntoImage(object, path)) return true;
  WarnPictureNotRead(parent, path);
  return false;
}

bool CompleteNewImage(QWidget* parent, TOAControl& object) {
  const QString path = QFileDialog::getOpenFileName(parent, QString(), QString(), PictureFileFilter());
  if (path.isEmpty()) return false;
  return LoadChosenPicture(parent, object, path);
}

}  // namespace stikora
