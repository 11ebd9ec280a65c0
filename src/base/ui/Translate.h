#pragma once

#include <QString>
#include <QStringList>

class QObject;
class QWidget;

namespace stikora {

// Applies an interface language file to a window and every named component inside it.
//
// Keys are the component's object name followed by a property path, read from `section` with
// the current text as default, so a missing key, section or file leaves the designed text:
//   window itself          .Caption (window title), .Hint (tool tip); its integer dynamic
//                          property "Tag" chooses: 0 both, else 8 the caption and 16 the hint
//   actions, sub-menus,    .Caption, .Hint (tool tip)
//   buttons, labels, group boxes, tool bars, dock widgets, tab pages (the tab's text)
//   line edits             .Text
//   plain and rich edits   .Lines[i]
//   combo and list boxes,  .Items[i]
//   button groups, group
//   boxes (their radio buttons
//   without names of their own)
//   table widgets          .Cells[column,row]
//   tree widgets           .Items[i].Text (all items, depth first), .Items[i].Caption (top-level
//                          items, as a list view), .Columns[i].Caption (header)
//   status bars            .Panels[i].Text, the labels added to the bar in order
//   tab widgets            .Pages[i] (tab texts)
// Every named widget also takes .Hint as its tool tip. Tool buttons, and actions shown in a
// tool bar, of a document window (a section starting with "ChildForm") take their hints from
// the section "ChildForm". Names starting with "qt_" are Qt's own parts and are skipped. Dialogs,
// other main windows and document sub-windows inside the window translate themselves and are
// not entered.
void Translate(QWidget* window, const QString& filePath, const QString& section);

// Translate with the active language file and the window's object name as the section: what
// a window calls when it becomes active or the language changes.
void TranslateWindow(QWidget* window);

// Makes the window call TranslateWindow on itself each time it is shown or becomes the active
// window, as every dialog does.
void TranslateWhenActivated(QWidget* window);

// Marks a component whose texts are values, not designed texts (a number field, a list of
// fonts or variables, a recent file's menu entry): Translate leaves them alone and does not
// ask for their keys.
void KeepUntranslated(QObject* component);

// Gives a component a caption shared by many windows (the OK, Cancel and Help buttons): when the
// window's own section does not name the component, its caption comes from `key` in `section`.
void ShareCaption(QWidget* component, const QString& section, const QString& key);

// The texts Translate would leave untouched because the file lacks their key: one entry
// "[section] key" for every non-empty designed text of the window (its own caption and hint
// as its Tag selects). A window's tests call this with each shipped language file so that a
// text added to a window without a translation is caught.
QStringList UntranslatedTexts(QWidget* window, const QString& filePath, const QString& section);

}  // namespace stikora
