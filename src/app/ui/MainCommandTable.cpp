/*
 * Describes the main window's menus and commands as constant data, so that menu items, shortcuts,
 * tool bar buttons and enabling rules come from one row each. Doc(), Shell() and Separator() fill
 * the same row type for its three uses: a message for the document, an action of the window, or a
 * dividing line. The two functions at the end hand out read-only views of the tables. Row order
 * matters, since a menu's parent is given by position.
 */
#include "app/ui/MainCommandTable.h"

#include <array>

#include "document/DocumentMessages.h"

namespace stikora {
namespace {

using S = TCommandState;
using C = TShellCommand;
using M = TMainMenu;
using P = QStyle::StandardPixmap;
// Stands for "no icon" in a row. It is the start of Qt's range for custom pixmaps and so differs
// from the standard icons used below.
constexpr P kNoIcon = QStyle::SP_CustomBase;

// The last value is a position in this same table: 3 is the fourth row, M::Arrange, so Align and
// Move become submenus of "&Object". Inserting or moving a row before it means changing both 3s. A
// parent stands before its submenus, so it already exists when the menus are built in table order.
constexpr TMainMenuEntry kMenus[] = {
    {M::File, "mniFile", "&File", -1},
    {M::Edit, "mniEdit", "&Edit", -1},
    {M::View, "mniView", "&View", -1},
    {M::Arrange, "mniArrange", "&Object", -1},
    {M::Align, "mniAlign", "&Align", 3},
    {M::Move, "mniMove", "&Move", 3},
    {M::Printer, "mniPrinter", "P&rinter", -1},
    {M::Tools, "mniTools", "&Tools", -1},
    {M::Window, "mniWindow", "&Window", -1},
    {M::Help, "mniHelp", "&Help", -1},
};

// Document commands: menu, name, caption, key, message, WParam, LParam, state, bars, icon.
constexpr TMainCommand Doc(M menu, const char* name, const char* caption, const char* key, int message, int wParam,
                           int lParam, S state, unsigned bars = kBarNone, P icon = kNoIcon) {
  // The values follow the member order of TMainCommand. C::None marks the row as one that sends
  // its message.
  return {menu, name, caption, key, message, wParam, lParam, C::None, state, bars, icon};
}
// Commands of the main window itself.
constexpr TMainCommand Shell(M menu, const char* name, const char* caption, const char* key, C command, S state,
                             unsigned bars = kBarNone, P icon = kNoIcon) {
  // Message 0 and both parameters 0 mark the row as one that runs `command` instead.
  return {menu, name, caption, key, 0, 0, 0, command, state, bars, icon};
}
// The null name is what makes the row a separator. The menu is still needed, because it decides
// where the line goes.
constexpr TMainCommand Separator(M menu) { return {menu, nullptr, nullptr, nullptr, 0, 0, 0, C::None, S::Always, 0, kNoIcon}; }

// Short forms that keep the rows below narrow; being bit values, several bars can be joined with |
// for one command.
constexpr unsigned kStd = kBarStandard;
constexpr unsigned kArr = kBarArrange;

// Several rows share a message and differ only in WParam. The align rows count from 0 (left) to 9
// (centre on label down), the move rows from 0 (up) to 3 (right), so these numbers must stay in
// step with the document's handler. The state follows what a command needs: aligning edges takes
// two objects, even spacing three, centring on the label just one. Two rows are easily confused:
// "TBActSize" runs the window's own ActualSize, while "mniOrgLabelSize" sends dmActualSize. For
// rotation, 270 degrees to the right equals a quarter turn to the left.
constexpr TMainCommand kCommands[] = {
    Shell(M::File, "mniFileNew", "&New", "Ctrl+N", C::New, S::Always, kStd, QStyle::SP_FileIcon),
    Shell(M::File, "mniFileOpen", "&Open...", "Ctrl+O", C::Open, S::Always, kStd, QStyle::SP_DialogOpenButton),
    Doc(M::File, "mniFileSave", "&Save", "Ctrl+S", dmSave, 0, 0, S::Document, kStd, QStyle::SP_DialogSaveButton),
    Doc(M::File, "mniFileSaveAs", "Save &as...", "Ctrl+Shift+S", dmSaveAs, 0, 0, S::Document),
    Shell(M::File, "mniFileClose", "&Close", "Ctrl+W", C::Close, S::Document, kBarNone, QStyle::SP_DialogCloseButton),
    Separator(M::File),
    Doc(M::File, "ToolButtonPage", "Pa&ge setup...", nullptr, dmEditPageSetup, 0, 0, S::Document),
    Doc(M::File, "mniFilePrinterSetup", "Printer &setup...", nullptr, dmPrinterSettings, 0, 0, S::Document, kStd,
        QStyle::SP_ComputerIcon),
    Doc(M::File, "mniFilePrint", "&Print...", "Ctrl+P", dmPrint, 1, 0, S::Document, kStd, QStyle::SP_FileDialogDetailedView),
    Shell(M::File, "dxlargebtnFormat", "&Export to printer", nullptr, C::ExportToPrinter, S::Document),
    Shell(M::File, "dxlargebtnPassword", "Print-only pass&word...", nullptr, C::PrintOnlyPassword, S::Always),
    Separator(M::File),
    Shell(M::File, "mniFileExit", "E&xit", "Ctrl+Q", C::Exit, S::Always),

    Doc(M::Edit, "mniUndo", "&Undo", "Ctrl+Z", dmUndo, 0, 0, S::Undo, kStd, QStyle::SP_ArrowBack),
    Doc(M::Edit, "mniRedo", "&Redo", "Ctrl+Y", dmRedo, 0, 0, S::Redo, kStd, QStyle::SP_ArrowForward),
    Separator(M::Edit),
    Doc(M::Edit, "mniCut", "Cu&t", "Ctrl+X", dmCutSelection, 0, 0, S::Selection),
    Doc(M::Edit, "mniCopy", "&Copy", "Ctrl+C", dmCopySelection, 0, 0, S::Selection),
    Doc(M::Edit, "mniPaste", "&Paste", "Ctrl+V", dmPasteClipboard, 0, 0, S::Paste),
    Doc(M::Edit, "mniDelete", "&Delete", "Del", dmDeleteSelection, 0, 0, S::Selection, kStd, QStyle::SP_TrashIcon),
    Doc(M::Edit, "mniSelectAll", "Select &all", "Ctrl+A", dmSelectAll, 0, 0, S::SelectAll),
    Separator(M::Edit),
    Doc(M::Edit, "mniProperties", "P&roperties...", "Alt+Return", dmEditProperties, 0, 0, S::Single),

    Doc(M::View, "ToolButtonZoomIn", "Zoom &in", "Ctrl++", dmZoomIn, 0, 0, S::ZoomIn, kStd),
    Doc(M::View, "ToolButtonZoomOu", "Zoom &out", "Ctrl+-", dmZoomOut, 0, 0, S::ZoomOut, kStd),
    Doc(M::View, "mniAtuoForm", "&Fit to window", "Ctrl+0", dmFitToWindow, 0, 0, S::Document, kStd),
    Shell(M::View, "TBActSize", "&Actual size", "Ctrl+1", C::ActualSize, S::Document, kStd),
    Doc(M::View, "mniOrgLabelSize", "&Label at its own size", nullptr, dmActualSize, 0, 0, S::Document),
    Separator(M::View),
    Doc(M::View, "mniViewDS1", "&Data source", nullptr, dmRebuildDataTree, 0, 0, S::Document),
    Separator(M::View),

    Doc(M::Align, "ToolButtonAlignLeft", "Align &left", nullptr, dmAlignSelection, 0, 0, S::AlignEdges, kArr),
    Doc(M::Align, "ToolButtonAlignCenter", "Centre &horizontally", nullptr, dmAlignSelection, 1, 0, S::AlignEdges, kArr),
    Doc(M::Align, "ToolButtonAlignRight", "Align &right", nullptr, dmAlignSelection, 2, 0, S::AlignEdges, kArr),
    Doc(M::Align, "ToolButtonAlignTop", "Align &top", nullptr, dmAlignSelection, 3, 0, S::AlignEdges, kArr),
    Doc(M::Align, "ToolButtonAlignMiddle", "Centre &vertically", nullptr, dmAlignSelection, 4, 0, S::AlignEdges, kArr),
    Doc(M::Align, "ToolButtonAlignBottom", "Align &bottom", nullptr, dmAlignSelection, 5, 0, S::AlignEdges, kArr),
    Doc(M::Align, "ToolButtonSpaceH", "Space evenly across", nullptr, dmAlignSelection, 6, 0, S::SpaceEvenly, kArr),
    Doc(M::Align, "ToolButtonSpaceV", "Space evenly down", nullptr, dmAlignSelection, 7, 0, S::SpaceEvenly, kArr),
    Doc(M::Align, "ToolButtonLabelCenterH", "Centre on label across", nullptr, dmAlignSelection, 8, 0, S::Selection, kArr),
    Doc(M::Align, "ToolButtonLabelCenterV", "Centre on label down", nullptr, dmAlignSelection, 9, 0, S::Selection, kArr),
    Doc(M::Move, "SpeedButtonMoveUp", "&Up", nullptr, dmMoveSelection, 0, 0, S::Selection, kArr, QStyle::SP_ArrowUp),
    Doc(M::Move, "SpeedButtonMoveDown", "&Down", nullptr, dmMoveSelection, 1, 0, S::Selection, kArr, QStyle::SP_ArrowDown),
    Doc(M::Move, "SpeedButtonMoveLeft", "&Left", nullptr, dmMoveSelection, 2, 0, S::Selection, kArr, QStyle::SP_ArrowLeft),
    Doc(M::Move, "SpeedButtonMoveRight", "&Right", nullptr, dmMoveSelection, 3, 0, S::Selection, kArr, QStyle::SP_ArrowRight),
    // The menu turns right by 450 degrees, the tool button by 90: the same quarter turn.
    Doc(M::Arrange, "mniRotateRight", "Rotate &right", "Ctrl+R", dmRotateSelection, 450, 0, S::Single, kArr),
    Doc(M::Arrange, "mniRotateLeft", "Rotate &left", "Ctrl+Shift+R", dmRotateSelection, 270, 0, S::Single, kArr),

    Shell(M::Tools, "mniOptions", "&Options...", nullptr, C::Options, S::Always),

    Shell(M::Window, "mniWindowCascade", "&Cascade", nullptr, C::Cascade, S::Document),
    Shell(M::Window, "mniWindowTile", "&Tile", nullptr, C::Tile, S::Document),

    Shell(M::Help, "mniHelpContents", "&Help topics", "F1", C::HelpContents, S::Always, kBarNone, QStyle::SP_DialogHelpButton),
    Shell(M::Help, "mniAbout", "&About Stikora", nullptr, C::About, S::Always),
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run and callers need no
// copy.
std::span<const TMainMenuEntry> MainMenus() { return kMenus; }

// Also a view of static data. Callers have to check for a null name before using a row's texts,
// because separators are in the same list.
std::span<const TMainCommand> MainCommands() { return kCommands; }

}  // namespace stikora
