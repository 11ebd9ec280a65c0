/*
 * Test doubles for the surroundings of a document: the main window, the view, the user prompt and
 * the registered object classes. The first three implement interfaces the document calls; they
 * keep what they are told in public fields and answer from fields a test sets beforehand. The
 * scoped registration instead changes the shared class registry and undoes that when it goes out
 * of scope.
 */
#pragma once

#include <QStringList>
#include <deque>
#include <map>
#include <optional>

#include "base/UserPrompt.h"
#include "document/DocumentHost.h"
#include "objects/ObjectClasses.h"
#include "objects/TestObjects.h"

namespace stikora::test {

// Main window stand-in: records what the document reports.
struct TFakeShell : TDocumentShell {
  // Holds the latest states alone; the counter beside it tells whether a refresh took place at
  // all.
  TCommandStates states;
  int stateRefreshes = 0;
  std::map<int, QString> status;
  // False makes a drawing tool good for one object, after which the document calls ToolReleased.
  bool multiple = false;
  int toolReleases = 0;
  QString language = QStringLiteral("English");
  QString fontBox;
  QString fontSize;
  QString selectionFont;
  int selectionFontSize = 0;
  int pageSetups = 0;
  bool printOnly = false;

  void SetCommandStates(const TCommandStates& s) override {
    states = s;
    ++stateRefreshes;
  }
  void SetStatusText(int panel, const QString& text) override { status[panel] = text; }
  bool MultipleCreation() const override { return multiple; }
  void ToolReleased() override { ++toolReleases; }
  QString InterfaceLanguage() const override { return language; }
  void ShowSelectionFont(const QString& face, int size, int) override {
    selectionFont = face;
    selectionFontSize = size;
  }
  QString FontBoxText() const override { return fontBox; }
  QString FontSizeText() const override { return fontSize; }
  void PageSetupCommand() override { ++pageSetups; }
  bool PrintOnly() const override { return printOnly; }
};

// Child window stand-in with a fixed client area and scripted dialog answers.
struct TFakeView : TDocumentView {
  QSize client{800, 600};
  QSize ranges;
  double rulerZoom = 0;
  // -1 means that the document has not set a mode yet; the cursor field uses the same mark.
  int overlapMode = -1;
  int cursor = -1;
  int repaints = 0;
  std::deque<QString> saveNames;  // answers of the save dialog; empty string = cancelled
  QStringList saveTitles;
  // Set to false to play a user who cancels the step that completes a new object, such as choosing
  // a picture.
  bool completeNewObjects = true;
  int completions = 0;

  QSize WorkspaceClientSize() const override { return client; }
  void SetScrollRanges(int h, int v) override { ranges = QSize(h, v); }
  void SetRulerZoom(double f) override { rulerZoom = f; }
  void RepaintWorkspace() override { ++repaints; }
  // Partial updates are not counted, so the repaint counter reflects full repaints.
  void InvalidateWorkspace(const QRect&) override {}
  void SetOverlapMode(int mode) override { overlapMode = mode; }
  void SetToolCursor(int tool) override { cursor = tool; }
  void CaptionChanged() override {}
  QString ChooseSaveFileName(const QString& title, const QString&) override {
    // The title is recorded even when the dialog is then cancelled. An empty queue also answers
    // with an empty name, so an unscripted save counts as cancelled.
    saveTitles << title;
    if (saveNames.empty()) return {};
    QString name = saveNames.front();
    saveNames.pop_front();
    return name;
  }
  bool CompleteNewObject(int, TOAControl&) override {
    ++completions;
    return completeNewObjects;
  }
};

// Scripted answers; records every question.
struct TRecordingPrompt : TUserPrompt {
  std::deque<Answer> answers;
  QStringList texts;
  QStringList captions;
  // Answers are used up in order, one per question. Once the queue is empty the reply is Ok, so a
  // test has to script any other choice.
  Answer Ask(const QString& caption, const QString& text, Buttons, Icon) override {
    captions << caption;
    texts << text;
    if (answers.empty()) return Answer::Ok;
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
};

// Registers a test double as the class of a tool for the lifetime of a test, then puts back
// whatever was registered before.
class TScopedObjectClass {
 public:
  TScopedObjectClass(int tool, int objStyle, TObjectClass::PlaceFn place = PlaceFromDraggedBox) : tool_(tool) {
    // Register hands back the class it replaced, if there was one. The factory captures the style
    // by value because it is called after this constructor has returned.
    previous_ = TObjectClasses::Register(
        {tool, ClassNameForTool(tool),
         [objStyle](TObjectHost* owner) { return std::make_unique<TSolidBox>(owner, objStyle, QStringLiteral("Box")); },
         std::move(place)});
  }
  ~TScopedObjectClass() {
    // Two scopes for the same tool must end in reverse order, as each one restores what it found.
    // With nothing found, the tool is left unregistered.
    if (previous_)
      TObjectClasses::Register(*previous_);
    else
      TObjectClasses::Unregister(tool_);
  }

 private:
  int tool_;
  std::optional<TObjectClass> previous_;
};

}  // namespace stikora::test
