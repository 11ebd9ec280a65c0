#pragma once

#include <QStyle>
#include <span>

namespace stikora {

// The main window's menus, each built from the rows of MainCommands() that name it.
enum class TMainMenu { File, Edit, View, Arrange, Align, Move, Printer, Tools, Window, Help };
constexpr int kMainMenuCount = 10;

struct TMainMenuEntry {
  TMainMenu menu;
  const char* name;     // object name and language key
  const char* caption;  // designed text
  int parent;           // index of the menu it sits in, -1 for the menu bar
};
std::span<const TMainMenuEntry> MainMenus();

// The tool bars, in the order of their captions "test1" … "test5" in the language file.
enum TMainBar : unsigned {
  kBarNone = 0,
  kBarStandard = 1,  // file and view commands
  kBarObjects = 2,   // the object tools
  kBarText = 4,      // text formatting
  kBarDatabase = 8,  // data source and record navigation
  kBarArrange = 16,  // align, move, rotate
};
constexpr int kMainBarCount = 5;

// When a command is enabled, from the active document's states.
enum class TCommandState {
  Always,       // also without a document
  Document,     // a document is open
  Undo,
  Redo,
  Selection,    // one or more objects selected
  Single,       // exactly one object selected
  Paste,        // the clipboard holds label objects
  SelectAll,    // the document has objects
  AlignEdges,   // two or more selected
  SpaceEvenly,  // three or more selected
  ZoomIn,
  ZoomOut,
};

// Commands the main window carries out itself instead of sending them to the document.
enum class TShellCommand {
  None,
  New,
  Open,
  Close,
  Exit,
  ActualSize,       // 100 %, then out and in again so that fit mode ends
  ExportToPrinter,  // print once as a stored form
  PrintOnlyPassword,
  Options,
  HelpContents,
  About,
  Cascade,  // the document windows overlapping, each title in sight
  Tile,     // the document windows side by side
};

// One menu item; a row without a name is a separator. Document commands send `message` with
// its parameters to the active document; the others run `shell`.
struct TMainCommand {
  TMainMenu menu;
  const char* name;      // object name and language key
  const char* caption;   // designed text
  const char* shortcut;  // portable key text, or nullptr
  int message;           // document message, 0 for a shell command
  int wParam;
  int lParam;
  TShellCommand shell;
  TCommandState state;
  unsigned bars;  // tool bars that also show it
  QStyle::StandardPixmap icon;
};
std::span<const TMainCommand> MainCommands();

}  // namespace stikora
