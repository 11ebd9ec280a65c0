// Registers the text object with the document's tool table, so that the text tool, label files
// and the clipboard create TOAText objects.
#include "objects/OAText.h"
#include "objects/ObjectClasses.h"

namespace stikora {
namespace {

// A new text drawn with the text tool: the interface language's face, size and text, the
// document's zoom and printer resolution, bold, free text at the drag's start point; then the
// property dialog, whose cancel discards it.
bool PlaceNewText(TOAControl& object, const TCreateRequest& request) {
  auto* text = dynamic_cast<TOAText*>(&object);
  if (!text) return false;
  text->BeginUpdate();
  if (request.text.apply) {
    TTextFont font = text->TextFont();
    font.FaceName = request.text.FaceName;
    text->SetTextFont(font);
    text->SetTextFontSize(request.text.TextFontSize);
    text->SetText(request.text.Text);
  }
  text->SetZoom(request.zoom);
  text->SetVirLeft(request.start.x());
  text->SetVirTop(request.start.y());
  text->SetTextAlign(0);
  TTextFont bold = text->TextFont();
  bold.Style |= fsBold;
  text->SetTextFont(bold);
  text->SetPrnDPI(request.printerDpi);
  text->EndUpdate();
  return !request.completeInUi || request.completeInUi(object);
}

const bool registered = (TObjectClasses::Register({tlText, QStringLiteral("TOAText"),
                                                   [](TObjectHost* owner) { return std::make_unique<TOAText>(owner); },
                                                   PlaceNewText}),
                         true);

}  // namespace
}  // namespace stikora
