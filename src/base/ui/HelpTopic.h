#pragma once

#include <QString>

class QWidget;

namespace stikora {

// Shows a help page of the program (share/stikora/help/<topic>) in a viewer window; a page
// that is not installed is named in the viewer instead.
void ShowHelpTopic(QWidget* parent, const QString& topic);

}  // namespace stikora
