#pragma once

namespace stikora {

class TLabelDocument;
class TPrintContext;

// The graphics download pass: every object the printer cannot draw itself is rendered at the
// printer's resolution and stored in the printer under its name. False when a send failed.
bool DownloadGraphics(TPrintContext& ctx, TLabelDocument& document);

// The object pass for one label at the offset (dots): sloped lines first, then the other
// objects in list order, inverse areas last. Objects outside the label and objects marked
// not to print are left out. Lowers the document's bottom clearance as it goes. False when
// a send failed (the remaining objects are not encoded).
bool EncodeLabelObjects(TPrintContext& ctx, TLabelDocument& document, int xOffset, int yOffset);

}  // namespace stikora
