#pragma once

#include <QIcon>
#include <QString>

class QWidget;

namespace stikora {

// The pictures the program draws for itself, kept in the data folder's "icons": one SVG per
// command, named after the command's component name, and the program's own icon (an SVG
// with PNG renderings from 16 to 256 pixels).

// The icon of a command; a null icon when the command has none.
QIcon CommandIcon(const QString& commandName);

// Gives every action of the tool bars inside `window` the icon of its command, where there is one.
void SetToolBarIcons(QWidget* window);

// The program's icon, for every window's title bar.
QIcon ProgramIcon();

}  // namespace stikora
