#pragma once

namespace stikora {

class TLabelDocument;

// The editing commands of the main window and the keyboard on a document's selection. Each
// records what it changes for undo before changing it.

// Directions of the move commands.
enum TMoveDirection : int { mdUp = 0, mdDown = 1, mdLeft = 2, mdRight = 3 };

// Deletes the selected objects.
void DeleteSelection(TLabelDocument& document);
// Moves the selection by 1 mm; refused upwards (leftwards) when its top (left) edge lies less
// than 1 mm from the label's. `fromKeyboard` leaves the handles hidden for the key release.
void MoveSelection(TLabelDocument& document, int direction, bool fromKeyboard);
// Moves the selection by one pixel (Ctrl + arrow keys); refused upwards (leftwards) when its
// edge would go below 1 pixel. The handles stay hidden for the key release.
void NudgeSelection(TLabelDocument& document, int direction);

// Align commands by their number.
enum TAlignCommand : int {
  acLeft = 0,
  acCentreX = 1,
  acRight = 2,
  acTop = 3,
  acCentreY = 4,
  acBottom = 5,
  acSpaceX = 6,
  acSpaceY = 7,
  acLabelCentreX = 8,
  acLabelCentreY = 9,
};
// Aligns, distributes or centres the selection; false when the selection is too small for it.
bool AlignSelection(TLabelDocument& document, int command);

// Turns the one selected object by 90 (also 450) or 270 degrees, clockwise on screen. An object
// pushed past the label's left or top edge is held at it and comes back when turned again.
bool RotateSelection(TLabelDocument& document, int degrees);

// The do-not-print flag of the one selected object (not recorded for undo).
void SetDoNotPrint(TLabelDocument& document, bool notPrint);
// Whether the first selected object is marked not to print.
bool SelectionDoesNotPrint(const TLabelDocument& document);

// The property dialog of the one selected object; its state is recorded before the dialog
// opens, so a cancelled dialog still leaves an undo step. Nothing for inverse areas.
void EditProperties(TLabelDocument& document);

// Shows the handles again when objects are selected.
void RedrawHandles(TLabelDocument& document);

}  // namespace stikora
