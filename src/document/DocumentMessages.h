#pragma once

namespace stikora {

// The commands the main window, the undo manager and the dialogs send to a document, under
// their fixed numbers (user range 0x400 and up). TLabelDocument::Perform is the entry point.
enum TDocumentMessage : int {
  dmDeleteSelection = 0x400,
  dmMoveSelection = 0x401,  // WParam 0 up, 1 down, 2 left, 3 right; LParam 1 = from the keyboard
  dmAlignSelection = 0x403,
  dmEditProperties = 0x405,
  dmZoomIn = 0x407,
  dmZoomOut = 0x408,
  dmRotateSelection = 0x409,  // WParam degrees to add: 90 or 450 right, 270 left
  dmCutSelection = 0x40c,
  dmCopySelection = 0x40d,
  dmPasteClipboard = 0x40e,
  dmAddVariable = 0x412,
  dmEditVariable = 0x413,
  dmEditDataSource = 0x414,
  dmCloseDataSource = 0x415,
  dmRefreshVariables = 0x416,
  dmDeleteVariable = 0x417,
  dmSelectAll = 0x41a,
  dmEditPageSetup = 0x41c,
  dmSaveAs = 0x41d,
  dmPrint = 0x41e,
  dmPrintOnce = 0x423,
  dmPrinterSettings = 0x42e,
  dmSetPrinterModel = 0x42f,
  dmResolutionCheck = 0x430,
  dmResolutionNote = 0x431,
  dmRedo = 0x43d,
  dmUndo = 0x43e,
  dmRevertCreation = 0x43f,
  dmRefreshCommandStates = 0x440,
  dmRevertDeletion = 0x441,
  dmRevertProperties = 0x442,
  dmRevertRotation = 0x443,
  dmRevertMove = 0x444,
  dmCopiesFieldDisabled = 0x445,
  dmCopiesFieldEnabled = 0x446,
  dmApplyLanguage = 0x447,
  dmFitToWindow = 0x448,
  dmRefit = 0x449,
  dmActualSize = 0x44a,
  dmRebuildDataTree = 0x451,
  dmFontName = 0x452,
  dmFontSize = 0x453,
  dmResetDataSourceSettings = 0x454,
  dmDisconnectDataSource = 0x455,
  dmOverlapMode = 0x456,  // WParam 0 transparent, 1 XOR
  dmRepaint = 0x457,
  dmRedrawHandles = 0x458,
  dmLoadFromFile = 0x464,
  dmSave = 0x465,
};

}  // namespace stikora
