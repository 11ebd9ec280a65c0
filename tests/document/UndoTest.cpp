// Undo and redo of a document's edits, on real objects.
#include <gtest/gtest.h>

#include <functional>

#include "app/ui/DocumentCommands.h"
#include "document/ClipboardCommands.h"
#include "document/DocumentMessages.h"
#include "document/EditCommands.h"
#include "document/MouseEditing.h"
#include "document/ResizeObject.h"
#include "document/TextFormatCommands.h"
#include "document/UndoCommands.h"
#include "EditFixture.h"
#include "objects/ObjectClasses.h"
#include "objects/PictureStream.h"

namespace stikora {
namespace {

using test::EditFixture;

// Undo and redo are tried first on a bare operation stack and then through a document's own
// editing commands. The fixture cases build objects, change them, step back and forward, and
// compare bounds, names, strings, angles and stack sizes with values taken before the step. Stack
// sizes are counted both in records and in groups; one user action is one group, and a single undo
// takes back the whole group. A step may delete or rebuild an object, so names and boxes are
// copied beforehand and objects are looked up again by name where a pointer may have gone stale.
TEST(Operation, GroupsAndTheLimitOfTwoHundred) {
  TOperation op;
  // One call to Record makes one group, whatever the number of records in it, so action(3) stands
  // for a single edit of three objects.
  auto action = [&](int size) {
    std::vector<TOperationRecord> records(static_cast<size_t>(size));
    for (TOperationRecord& r : records) r.Operation = opMoved;
    op.Record(std::move(records));
  };
  action(3);
  EXPECT_EQ(op.UndoCount(), 3);
  EXPECT_EQ(op.UndoGroups(), 1);
  EXPECT_EQ(op.PeekUndo()->GroupSize, 3);
  // The group of three plus 199 single records gives 200 groups and 3 + 199 = 202 records, exactly
  // at the limit, so nothing has been dropped yet.
  for (int i = 0; i < 199; ++i) action(1);
  EXPECT_EQ(op.UndoGroups(), 200);
  EXPECT_EQ(op.UndoCount(), 202);
  // The limit counts groups, not records: the oldest group leaves with its three records and two
  // come in, 202 - 3 + 2 = 201.
  action(2);
  EXPECT_EQ(op.UndoGroups(), 200) << "the 201st group pushes out the oldest";
  EXPECT_EQ(op.UndoCount(), 201) << "all three records of the oldest group went";
  int reverted = 0;
  // The callback only counts and records nothing, which is why the redo stack is still empty
  // afterwards.
  EXPECT_TRUE(op.Undo([&](const TOperationRecord&, TOperation::TStack) { ++reverted; }));
  EXPECT_EQ(reverted, 2) << "one action: the whole group";
  EXPECT_EQ(op.UndoGroups(), 199);
  EXPECT_EQ(op.RedoCount(), 0) << "moves push their own inverse when reverted";
}

// Three selected objects moved with an arrow key come back with one undo and move again with
// one redo.
TEST_F(EditFixture, NudgedSelectionUndoesAsOneGroup) {
  TOARectangle* a = Rect(QRect(10, 10, 20, 20), 1);
  TOAText* b = Text(QStringLiteral("B"), QPoint(60, 10));
  TOAHVLine* c = HVLine(QPoint(10, 100), QPoint(90, 100));
  Select({a, b, c});
  const QRect ra = a->BoundsRect(), rb = b->BoundsRect(), rc = c->BoundsRect();
  MoveSelection(*doc, mdDown, true);
  // Without a real move the comparisons after undo would hold even if undo did nothing.
  ASSERT_NE(a->BoundsRect(), ra);
  const QRect ma = a->BoundsRect(), mb = b->BoundsRect(), mc = c->BoundsRect();
  // One record per moved object, and none from the fixture helpers that built them.
  EXPECT_EQ(doc->UndoManager().UndoCount(), 3);
  // The flag is cleared here so that finding it set after the undo proves that undoing itself
  // marks the document as modified.
  doc->SetModified(false);
  EXPECT_TRUE(PerformDocumentCommand(*doc, dmUndo));
  EXPECT_EQ(a->BoundsRect(), ra);
  EXPECT_EQ(b->BoundsRect(), rb);
  EXPECT_EQ(c->BoundsRect(), rc);
  EXPECT_TRUE(doc->Modified());
  EXPECT_EQ(doc->UndoManager().UndoCount(), 0);
  EXPECT_EQ(doc->UndoManager().RedoCount(), 3);
  // The three inverse records must form one group again, otherwise a single redo would bring back
  // only part of the move.
  EXPECT_EQ(doc->UndoManager().RedoGroups(), 1);
  EXPECT_TRUE(shell.states.redo);
  EXPECT_FALSE(shell.states.undo);
  EXPECT_TRUE(PerformDocumentCommand(*doc, dmRedo));
  EXPECT_EQ(a->BoundsRect(), ma);
  EXPECT_EQ(b->BoundsRect(), mb);
  EXPECT_EQ(c->BoundsRect(), mc);
  EXPECT_EQ(doc->UndoManager().UndoGroups(), 1);
  EXPECT_FALSE(PerformDocumentCommand(*doc, dmRedo)) << "nothing left to redo";
}

TEST_F(EditFixture, CreatedObjectComesBackWithItsNameAndPlace) {
  doc->SetCurrentTool(tlEllipse);
  TOAControl* made = doc->CreateObject(QPoint(30, 40), QPoint(90, 80));
  ASSERT_NE(made, nullptr);
  // Undo deletes the object, so its name and box are copied now and the old pointer is not used
  // after that.
  const QString name = made->Name();
  const QRect box = made->BoundsRect();
  EXPECT_EQ(doc->UndoManager().PeekUndo()->Operation, opCreated);
  EXPECT_TRUE(UndoLastAction(*doc));
  EXPECT_EQ(doc->Objects().Count(), 0u);
  EXPECT_EQ(doc->SelectionCount(), 0);
  EXPECT_TRUE(RedoLastAction(*doc));
  ASSERT_EQ(doc->Objects().Count(), 1u);
  TOAControl* back = doc->Objects().At(0);
  EXPECT_EQ(back->Name(), name);
  EXPECT_EQ(back->BoundsRect(), box);
  EXPECT_EQ(back->ObjStyle(), osEllipse);
  // Undoing and redoing the creation must not leave a second registry record for the same object.
  EXPECT_EQ(doc->Registry().Records().size(), 1u);
}

// Deleting a text and an image and undoing brings back the text's string and the image's
// picture, which undo reads from the picture stream rather than keeping a copy.
TEST_F(EditFixture, DeletedObjectsComeBackWithStringsAndPictures) {
  TOAText* text = Text(QStringLiteral("Fragile — handle with care"), QPoint(20, 20));
  TOAImage* image = Image(QRect(100, 80, 120, 60), 2);
  const QString textName = text->Name();
  const QImage picture = image->OrgPicture();
  const int offset = image->ImageOffset();
  const QRect textBox = text->BoundsRect(), imageBox = image->BoundsRect();
  // The stream size is taken before deletion, to show at the end that neither deleting nor
  // restoring stored the picture once more.
  const qint64 streamSize = TPictureStream::Current()->Size();
  Select({text, image});
  DeleteSelection(*doc);
  ASSERT_EQ(doc->Objects().Count(), 0u);
  EXPECT_LT(doc->UndoManager().PeekUndo()->Snapshot.size(), picture.sizeInBytes() / 4)
      << "the record refers to the picture instead of copying it";
  // The second round undoes the deletion made by redo, so the record written during redo has to be
  // as complete as the first one.
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(UndoLastAction(*doc));
    ASSERT_EQ(doc->Objects().Count(), 2u);
    auto* t = dynamic_cast<TOAText*>(doc->FindObject(textName));
    auto* i = dynamic_cast<TOAImage*>(doc->FindObject(QStringLiteral("Image1")));
    ASSERT_TRUE(t && i);
    EXPECT_EQ(t->Text(), QStringLiteral("Fragile — handle with care"));
    EXPECT_EQ(t->BoundsRect(), textBox);
    // QImage compares unequal when the formats differ, so both sides are brought to one format and
    // only the pixels count.
    EXPECT_EQ(i->OrgPicture().convertToFormat(QImage::Format_RGB888),
              picture.convertToFormat(QImage::Format_RGB888));
    EXPECT_EQ(i->BoundsRect(), imageBox);
    EXPECT_EQ(i->ImageOffset(), offset);
    EXPECT_TRUE(RedoLastAction(*doc));
    EXPECT_EQ(doc->Objects().Count(), 0u);
  }
  EXPECT_EQ(TPictureStream::Current()->Size(), streamSize) << "the picture is not stored again";
}

TEST_F(EditFixture, TwoHundredActionsCanBeUndone) {
  TOARectangle* r = Rect(QRect(10, 10, 20, 20), 1);
  doc->SelectOnly(r);
  // Each nudge moves the top by one pixel and is a group of its own: 201 nudges take it from 10 to
  // 211, and only the last 200 can be reverted, back to 11.
  for (int i = 0; i < 201; ++i) NudgeSelection(*doc, mdDown);
  EXPECT_EQ(r->Top(), 211);
  EXPECT_EQ(doc->UndoManager().UndoGroups(), 200);
  int undone = 0;
  while (UndoLastAction(*doc)) ++undone;
  EXPECT_EQ(undone, 200);
  EXPECT_EQ(r->Top(), 11) << "the first action can no longer be undone";
}

TEST_F(EditFixture, UndoRefusedWhenTheLabelWouldHoldTooManyObjects) {
  std::vector<TOAControl*> doomed;
  // Five rectangles deleted together form one group of five records, which can only come back
  // together.
  for (int i = 0; i < 5; ++i) doomed.push_back(Rect(QRect(10 + 20 * i, 10, 15, 15), 1));
  doc->ClearSelection();
  for (TOAControl* o : doomed) doc->AddToSelection(o);
  DeleteSelection(*doc);
  while (doc->Objects().Count() < 198) Rect(QRect(10, 100, 5, 5), 1);
  // Restoring the group would give 198 + 5 = 203 objects. The refusal comes before anything is
  // rebuilt, so neither the label nor the stack changes.
  EXPECT_FALSE(UndoLastAction(*doc));
  EXPECT_EQ(doc->Objects().Count(), 198u);
  EXPECT_EQ(doc->UndoManager().UndoCount(), 5) << "the action stays for later";
  // Going from the highest index down keeps the next index valid after each deletion. These single
  // deletions lie above the group of five on the undo stack.
  doc->SelectOnly(doc->Objects().At(197));
  DeleteSelection(*doc);
  doc->SelectOnly(doc->Objects().At(196));
  DeleteSelection(*doc);
  doc->SelectOnly(doc->Objects().At(195));
  DeleteSelection(*doc);  // 195 left
  // Each undo restores one object, 195 to 198. The group of five is then the newest again and is
  // refused as before.
  EXPECT_TRUE(UndoLastAction(*doc));
  EXPECT_TRUE(UndoLastAction(*doc));
  EXPECT_TRUE(UndoLastAction(*doc));
  EXPECT_EQ(doc->Objects().Count(), 198u);
  EXPECT_FALSE(UndoLastAction(*doc));
}

// Which actions after an undo leave the undone action to be redone.
TEST_F(EditFixture, WhichActionsKeepTheRedoStack) {
  struct Case {
    const char* action;
    // The fixture is passed in at the call, so each action works on the document that SetUp has
    // just made for its case.
    std::function<void(EditFixture&, TOARectangle*, TOARectangle*)> run;
    bool keepsRedo;
  } cases[] = {
      {"nudge", [](EditFixture& f, auto* a, auto*) { f.doc->SelectOnly(a); MoveSelection(*f.doc, mdDown, false); }, true},
      {"align", [](EditFixture& f, auto* a, auto* b) { f.Select({a, b}); AlignSelection(*f.doc, acLeft); }, true},
      {"delete", [](EditFixture& f, auto* a, auto*) { f.doc->SelectOnly(a); DeleteSelection(*f.doc); }, true},
      {"create", [](EditFixture& f, auto*, auto*) {
         f.doc->SetCurrentTool(tlRectangle);
         f.doc->CreateObject(QPoint(150, 150), QPoint(170, 170));
       }, true},
      {"drag of two", [](EditFixture& f, auto* a, auto* b) { f.Select({a, b}); FinishMove(*f.doc, 5, 5); }, true},
      {"drag of one", [](EditFixture& f, auto* a, auto*) { f.doc->SelectOnly(a); FinishMove(*f.doc, 5, 5); }, false},
      {"rotate", [](EditFixture& f, auto* a, auto*) { f.doc->SelectOnly(a); RotateSelection(*f.doc, 90); }, false},
      {"resize", [](EditFixture& f, auto* a, auto*) {
         f.doc->SelectOnly(a);
         FinishResize(*f.doc, *a, QRect(10, 10, 60, 60));
       }, false},
      {"properties", [](EditFixture& f, auto* a, auto*) { f.doc->SelectOnly(a); EditProperties(*f.doc); }, false},
      {"paste", [](EditFixture& f, auto* a, auto*) {
         f.doc->SelectOnly(a);
         CopySelection(*f.doc);
         PasteClipboard(*f.doc);
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    // Each case needs fresh stacks. The framework calls SetUp before the body and TearDown after
    // it as well, so the fixture has to bear both being repeated.
    SetUp();
    TOARectangle* a = Rect(QRect(10, 10, 30, 30), 1);
    TOARectangle* b = Rect(QRect(100, 50, 30, 30), 1);
    doc->SelectOnly(b);
    // Moving b and undoing it puts exactly one group on the redo stack, which the action under
    // test then keeps or clears.
    MoveSelection(*doc, mdRight, false);
    ASSERT_TRUE(UndoLastAction(*doc));
    ASSERT_EQ(doc->UndoManager().RedoGroups(), 1);
    c.run(*this, a, b);
    EXPECT_EQ(doc->UndoManager().RedoGroups(), c.keepsRedo ? 1 : 0);
    TearDown();
  }
}

TEST_F(EditFixture, PropertyRotationAndResizeStepsRevert) {
  TOAText* t = Text(QStringLiteral("Bold me"), QPoint(20, 20));
  doc->SelectOnly(t);
  ApplyFontStyle(*doc, fsBold, true);
  // The text is taken from the selection again instead of relying on the pointer from before the
  // property step.
  t = dynamic_cast<TOAText*>(doc->Selection().front());
  ASSERT_TRUE(t->TextFont().Bold());
  EXPECT_TRUE(UndoLastAction(*doc));
  t = dynamic_cast<TOAText*>(doc->FindObject(QStringLiteral("Text1")));
  EXPECT_FALSE(t->TextFont().Bold());
  EXPECT_EQ(doc->Selection(), std::vector<TOAControl*>{t}) << "the restored object stays selected";
  EXPECT_TRUE(RedoLastAction(*doc));
  EXPECT_TRUE(dynamic_cast<TOAText*>(doc->FindObject(QStringLiteral("Text1")))->TextFont().Bold());

  TOARectangle* r = Rect(QRect(100, 100, 60, 20));
  // Reverting a property step replaces the object: it is found again by its name.
  const QString name = r->Name();
  doc->SelectOnly(r);
  // The box turns about its centre (130, 110): 60 by 20 at (100, 100) becomes 20 by 60 at (120,
  // 80).
  RotateSelection(*doc, 90);
  FinishResize(*doc, *r, QRect(110, 70, 40, 90));
  r = dynamic_cast<TOARectangle*>(doc->FindObject(name));
  EXPECT_EQ(r->BoundsRect(), QRect(110, 70, 40, 90));
  EXPECT_TRUE(UndoLastAction(*doc));
  r = dynamic_cast<TOARectangle*>(doc->FindObject(name));
  EXPECT_EQ(r->BoundsRect(), QRect(120, 80, 20, 60));
  EXPECT_EQ(r->Angle(), 90);
  // Reverting a rotation changes the object in place, so r stays valid through this undo and the
  // redo below, unlike after the property step above.
  EXPECT_TRUE(UndoLastAction(*doc));
  EXPECT_EQ(r->BoundsRect(), QRect(100, 100, 60, 20));
  EXPECT_EQ(r->Angle(), 0);
  EXPECT_TRUE(RedoLastAction(*doc));
  EXPECT_EQ(r->BoundsRect(), QRect(120, 80, 20, 60));
  EXPECT_EQ(r->Angle(), 90);
}

// The revert handlers reached by their numbers: 0x43f deletes the object the newest record
// names, 0x441 builds it again.
TEST_F(EditFixture, RevertHandlersByNumber) {
  doc->SetCurrentTool(tlRectangle);
  TOAControl* made = doc->CreateObject(QPoint(30, 40), QPoint(90, 80));
  const QString name = made->Name();
  EXPECT_TRUE(PerformDocumentCommand(*doc, dmRevertCreation, okRectangle, 1));
  EXPECT_EQ(doc->FindObject(name), nullptr);
  EXPECT_TRUE(PerformDocumentCommand(*doc, dmRevertDeletion, okRectangle, 1));
  ASSERT_NE(doc->FindObject(name), nullptr);
  // The end point of the drag is exclusive: from (30, 40) to (90, 80) the box is 60 by 40.
  EXPECT_EQ(doc->FindObject(name)->BoundsRect(), QRect(30, 40, 60, 40));
}

}  // namespace
}  // namespace stikora
