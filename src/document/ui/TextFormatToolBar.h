#pragma once

#include <QToolBar>
#include <array>

#include "document/DocumentHost.h"
#include "document/ui/ActiveDocument.h"

class QAction;
class QComboBox;

namespace stikora {

class TLabelDocument;

// The main window's text formatting tool bar: font and size boxes, bold, italic, underline,
// reverse, outline and the four alignment buttons, working on the active document's selected
// texts (and barcodes' human-readable lines). Enabled from the document's command states.
class TTextFormatToolBar : public QToolBar {
  Q_OBJECT

 public:
  explicit TTextFormatToolBar(QWidget* parent = nullptr);

  // The document the bar works on; it lets go of it when `owner` (the document's window) goes.
  void SetDocument(TLabelDocument* document, QObject* owner = nullptr);
  void SetStates(const TCommandStates& states);
  // The font of the one selected text or barcode.
  void ShowFont(const QString& faceName, int sizePoints, int style);

  QComboBox* FontBox() const { return fontBox_; }
  QComboBox* SizeBox() const { return sizeBox_; }
  QAction* BoldAction() const { return bold_; }
  QAction* ItalicAction() const { return italic_; }
  QAction* UnderlineAction() const { return underline_; }
  QAction* ReverseAction() const { return reverse_; }
  QAction* OutlineAction() const { return outline_; }
  // Left, centre, right, distributed.
  QAction* AlignAction(int button) const { return align_[static_cast<size_t>(button - 1)]; }

 signals:
  // A font name or size was chosen in the boxes (item index); the main window sends its font
  // name and font size messages to the active document.
  void FontNameChosen(int index);
  void FontSizeChosen(int index);

 private:
  TLabelDocument* Document() const { return document_.Get(); }
  void AlignClick(int button, bool down);
  void SetEnabledReleasing(QAction* action, bool enabled);

  TActiveDocument document_;
  QComboBox* fontBox_;
  QComboBox* sizeBox_;
  QAction* bold_;
  QAction* italic_;
  QAction* underline_;
  QAction* reverse_;
  QAction* outline_;
  std::array<QAction*, 4> align_{};
};

}  // namespace stikora
