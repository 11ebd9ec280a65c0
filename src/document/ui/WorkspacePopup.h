#pragma once

class QMenu;
class QWidget;

namespace stikora {

class TLabelDocument;

// The popup menu of the workspace (right mouse button): paste, copy, cut, delete, do not print
// and properties, with captions read from the language file each time it is built and enabled
// by the selection and the clipboard. The caller owns and shows it.
QMenu* BuildWorkspacePopup(TLabelDocument& document, QWidget* parent);

}  // namespace stikora
