#pragma once

#include <QString>

class QWidget;

namespace stikora {

class TOAControl;

// The filter of the open-picture dialog: every format the graphics library reads.
QString PictureFileFilter();

// Tells the user why the picture file at path was not read: too large (with its size and the
// limits) or unreadable.
void WarnPictureNotRead(QWidget* parent, const QString& path);

// The image tool's interactive step: the open-picture dialog, then the chosen file loaded into
// the new image. A file that cannot be read shows WarnPictureNotRead. False when
// the user cancelled or the file was unreadable (the new image is then discarded).
bool CompleteNewImage(QWidget* parent, TOAControl& object);

// The same without the dialog, for a path already chosen (shows the message on failure).
bool LoadChosenPicture(QWidget* parent, TOAControl& object, const QString& path);

}  // namespace stikora
