// Picking, selecting, moving, aligning, rotating and deleting objects of a document, on real
// objects.
#include <gtest/gtest.h>

#include "app/ui/DocumentCommands.h"
#include "document/DocumentMessages.h"
#include "document/EditCommands.h"
#include "document/HandleGeometry.h"
#include "document/MouseEditing.h"
#include "EditFixture.h"

namespace stikora {
namespace {

using test::EditFixture;

// Two overlapping texts lying on an image: clicks on the same point step through the texts;
// the image is only picked where no text covers it.
TEST_F(EditFixture, ClicksOnTheSamePointCycleThroughStackedObjects) {
  TOAImage* image = Image(QRect(10, 10, 240, 150));
  TOAText* a = Text(QStringLiteral("AAAA"), QPoint(40, 40));
  TOAText* b = Text(QStringLiteral("BBBB"), QPoint(50, 45));
  // The cycling needs a point that both texts cover, and the depths below need both texts wholly
  // inside the image. Text sizes depend on the fonts, so this is checked before anything else.
  ASSERT_TRUE(a->BoundsRect().intersects(b->BoundsRect()));
  ASSERT_TRUE(image->BoundsRect().contains(a->BoundsRect()) && image->BoundsRect().contains(b->BoundsRect()));
  // Depth counts containment and not overlap: the texts cover each other in part, but only the
  // image holds them whole, so a has depth 1.
  EXPECT_EQ(doc->Registry().Find(a)->Depth, 1);
  EXPECT_EQ(doc->Registry().Find(image)->Depth, 0);
  EXPECT_EQ(doc->Registry().Find(image)->Contained.size(), 2u);

  const QPoint overlap = a->BoundsRect().intersected(b->BoundsRect()).center();
  std::vector<TOAControl*> picked;
  for (int click = 0; click < 3; ++click) {
    // The two flags after the point are Ctrl and Shift, in that order.
    const TPress press = PressAt(*doc, overlap, false, false);
    EXPECT_EQ(press.action, TPressAction::Move);
    // A press followed by a move of (0, 0) is how these tests express a plain click.
    FinishMove(*doc, 0, 0);
    ASSERT_EQ(doc->SelectionCount(), 1);
    picked.push_back(doc->Selection().front());
  }
  EXPECT_NE(picked[0], picked[1]);
  EXPECT_TRUE((picked[0] == a || picked[0] == b) && (picked[1] == a || picked[1] == b));
  // With two texts under the point, the third click is the first to show the wrap; two clicks
  // would pass with a mere toggle to the other text.
  EXPECT_EQ(picked[2], picked[0]) << "the third click wraps round";

  for (int click = 0; click < 2; ++click) {
    // (200, 130) is on the image but clear of both texts, so a repeated click has nothing to step
    // to and picks the image again.
    PressAt(*doc, QPoint(200, 130), false, false);
    EXPECT_EQ(doc->Selection(), std::vector<TOAControl*>{image}) << "where no text covers it";
  }
}

// Outline objects are picked on their outline only: a click inside a hollow rectangle reaches
// what lies inside it, or nothing; 3 pixels outside the outline still hits the rectangle.
TEST_F(EditFixture, HollowRectanglesAreHitOnTheirOutline) {
  // No fill is given, so the rectangle is hollow. It covers pixels 60 to 179 across and 60 to 149
  // down, the figures behind the cases below: (57, 100) is 3 pixels left of it, (120, 152) is 3
  // pixels below its last row and (52, 100) is 8 pixels away.
  TOARectangle* frame = Rect(QRect(60, 60, 120, 90));
  TOAText* inside = Text(QStringLiteral("X"), QPoint(70, 70));
  EXPECT_EQ(doc->Registry().Find(inside)->Depth, 0) << "an outline contains nothing";
  struct Case {
    QPoint at;
    TOAControl* picked;
    const char* why;
  } cases[] = {
      {inside->BoundsRect().center(), inside, "the text inside"},
      {QPoint(140, 120), nullptr, "the empty middle"},
      {QPoint(57, 100), frame, "3 pixels left of the outline"},
      {QPoint(120, 152), frame, "on the bottom edge"},
      {QPoint(52, 100), nullptr, "8 pixels away"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // An object selected by the previous case would offer its handles and could turn a press into
    // a resize, so each case starts with an empty selection.
    doc->ClearSelection();
    const TPress press = PressAt(*doc, c.at, false, false);
    EXPECT_EQ(press.object, c.picked);
    // A press that finds no object is not lost: it begins a rubber band.
    EXPECT_EQ(press.action, c.picked ? TPressAction::Move : TPressAction::RubberBand);
  }
}

TEST_F(EditFixture, CtrlAndShiftClicksAndTheRubberBand) {
  // Three filled squares in a row, at x 10 to 39, 60 to 89 and 110 to 139, so that presses in
  // their middle hit them.
  TOARectangle* r1 = Rect(QRect(10, 10, 30, 30), 1);
  TOARectangle* r2 = Rect(QRect(60, 10, 30, 30), 1);
  TOARectangle* r3 = Rect(QRect(110, 10, 30, 30), 1);
  PressAt(*doc, QPoint(20, 20), false, false);
  // A Shift press changes the selection and returns None, so no drag can follow from it.
  EXPECT_EQ(PressAt(*doc, QPoint(70, 20), false, true).action, TPressAction::None);
  EXPECT_EQ(doc->Selection(), (std::vector<TOAControl*>{r1, r2}));
  EXPECT_EQ(PressAt(*doc, QPoint(70, 20), false, true).action, TPressAction::None) << "Shift toggles";
  EXPECT_EQ(doc->Selection(), std::vector<TOAControl*>{r1});
  PressAt(*doc, QPoint(120, 20), false, true);
  EXPECT_EQ(doc->SelectionCount(), 2);
  // Before this press r1 and r3 are selected; Ctrl drops both in favour of the object under the
  // mouse.
  PressAt(*doc, QPoint(71, 21), true, false);
  EXPECT_EQ(doc->Selection(), std::vector<TOAControl*>{r2}) << "Ctrl selects only the object";
  EXPECT_EQ(PressAt(*doc, QPoint(200, 150), false, false).action, TPressAction::RubberBand);
  EXPECT_EQ(doc->SelectionCount(), 0);
  // The band covers x 55 to 145 and y 5 to 45, which takes in r2 and r3 completely, while r1 ends
  // at x = 39.
  FinishRubberBand(*doc, QRect(QPoint(55, 5), QPoint(145, 45)));
  EXPECT_EQ(doc->Selection(), (std::vector<TOAControl*>{r2, r3})) << "only objects wholly inside";
  EXPECT_TRUE(doc->HandlesShown());
  // Two objects are enough for aligning edges but not for spacing evenly, which needs an object
  // between two others.
  EXPECT_TRUE(shell.states.alignEdges);
  EXPECT_FALSE(shell.states.spaceEvenly);
}

TEST_F(EditFixture, HandlesOfTheOneSelectedObjectStartResizing) {
  TOARectangle* r = Rect(QRect(40, 40, 100, 60));
  TOAHVLine* line = HVLine(QPoint(20, 180), QPoint(120, 180));
  // (45, 70) is 5 pixels inside the left outline, near enough to pick this hollow rectangle. The
  // selection it makes is what brings the handles into play.
  PressAt(*doc, QPoint(45, 70), false, false);
  FinishMove(*doc, 0, 0);
  // The corner pixel is (140 − 1, 100 − 1) = (139, 99). A press 3 pixels further out both ways
  // still hits handle 8, while 4 pixels off the left edge, tested below, hits none.
  const TPress corner = PressAt(*doc, QPoint(140 - 1 + 3, 100 - 1 + 3), false, false);
  EXPECT_EQ(corner.action, TPressAction::Resize);
  EXPECT_EQ(corner.handle, 8);
  EXPECT_EQ(PressAt(*doc, QPoint(90, 43), false, false).handle, 2) << "top-middle";
  EXPECT_EQ(PressAt(*doc, QPoint(40 - 4, 40), false, false).handle, 0) << "the square's edge is outside";
  doc->SelectOnly(line);
  // A line has two handles, 1 at its start and 2 at its end. The press is 2 pixels left of and 1
  // below the end point (120, 180).
  EXPECT_EQ(PressAt(*doc, QPoint(118, 181), false, false).handle, 2) << "the line's end";

  // The painter's handle list: a box's eight squares and four corners, a line's two squares.
  doc->SelectOnly(r);
  // The order matters: the line is added second, and the checks below expect it to be the one that
  // carries the handles of both objects.
  doc->AddToSelection(line);
  doc->ShowHandles();
  EXPECT_EQ(line->BackgroundPaint(), 1) << "the selected object painted last draws the handles";
  EXPECT_EQ(r->BackgroundPaint(), 0);
  const QStringList list = line->SizeHandlePos();
  // The list is flat, with one entry per object. The rectangle takes 2 leading fields plus 24
  // coordinates, x and y for eight squares and four corners; the line takes 2 plus 4, x and y for
  // two squares. The line's entry therefore starts at index 26.
  EXPECT_EQ(list.size(), 2 + 24 + 2 + 4);
  // A square's stored position is 4 pixels left of and above the point it marks: the corner (40,
  // 40) gives 36 and 36, the line's start (20, 180) gives 16 and 176. The first field is 0 for the
  // rectangle and 1 for the line.
  EXPECT_EQ(list.mid(0, 4), (QStringList{"0", "0", "36", "36"}));
  EXPECT_EQ(list.mid(26, 4), (QStringList{"1", "0", "16", "176"}));
  doc->ClearSelection();
  EXPECT_EQ(line->BackgroundPaint(), 0);
}

// Moving by 1 mm: refused as a whole towards an edge nearer than 1 mm.
TEST_F(EditFixture, MovingByAMillimetre) {
  TOARectangle* near = Rect(QRect(40, 40, 20, 20));
  TOARectangle* far = Rect(QRect(100, 100, 20, 20));
  // Puts the object 0.6 mm below the top edge, so a step of 1 mm up would end at −0.4 mm.
  near->SetAbsTop(0.6);
  Select({near, far});
  const double nearTop = near->AbsTop(), farTop = far->AbsTop(), farLeft = far->AbsLeft();
  // The command reports true although the move is refused, so its result does not tell whether
  // anything moved. The unchanged positions, the empty undo list and the modified flag show that.
  EXPECT_TRUE(PerformDocumentCommand(*doc, dmMoveSelection, mdUp, 0));
  EXPECT_EQ(near->AbsTop(), nearTop);
  EXPECT_EQ(far->AbsTop(), farTop) << "refused for the whole selection";
  EXPECT_EQ(doc->UndoManager().UndoCount(), 0);
  EXPECT_FALSE(doc->Modified());

  // The last argument says whether the move comes from the keyboard; false stands for a button.
  MoveSelection(*doc, mdDown, false);
  EXPECT_DOUBLE_EQ(near->AbsTop(), 1.6);
  EXPECT_DOUBLE_EQ(far->AbsTop(), farTop + 1.0);
  // Allowed this time, since 1.6 mm leaves room for a full millimetre; the object ends at 0.6 mm
  // again.
  MoveSelection(*doc, mdUp, false);
  EXPECT_DOUBLE_EQ(near->AbsTop(), 0.6);
  MoveSelection(*doc, mdRight, false);
  EXPECT_DOUBLE_EQ(far->AbsLeft(), farLeft + 1.0);
  EXPECT_TRUE(doc->Modified());
  // Down, up and right give one group each although two objects moved every time. The refused move
  // left none.
  EXPECT_EQ(doc->UndoManager().UndoGroups(), 3);
  EXPECT_TRUE(doc->HandlesShown()) << "a button shows the handles again";

  // From the keyboard the handles wait for the key release.
  MoveSelection(*doc, mdDown, true);
  EXPECT_FALSE(doc->HandlesShown());

  // Lines move both end points; the status bar shows the one selected object.
  TOAHVLine* line = HVLine(QPoint(40, 200), QPoint(140, 200));
  doc->SelectOnly(line);
  const double x1 = line->AbsStartX(), x2 = line->AbsEndX();
  MoveSelection(*doc, mdLeft, false);
  EXPECT_DOUBLE_EQ(line->AbsStartX(), x1 - 1);
  EXPECT_DOUBLE_EQ(line->AbsEndX(), x2 - 1);
  // For a line the position shown is its start point, not the corner of a bounding box.
  EXPECT_EQ(shell.status[4],
            QStringLiteral("X,Y: %1mm, %2mm").arg(x1 - 1, 0, 'f', 1).arg(line->AbsStartY(), 0, 'f', 1));
  // The length stands last in the panel: 100 pixels at 96 per inch are 26.46 mm, shown as 26.5.
  EXPECT_TRUE(shell.status[5].endsWith(QStringLiteral("26.5mm"))) << shell.status[5].toStdString();
}

TEST_F(EditFixture, NudgingByAPixelStopsShortOfTheEdge) {
  // Starts at x = 2, so one nudge to the left is possible and the second is refused.
  TOARectangle* r = Rect(QRect(2, 30, 20, 20), 1);
  doc->SelectOnly(r);
  NudgeSelection(*doc, mdLeft);
  EXPECT_EQ(r->Left(), 1);
  NudgeSelection(*doc, mdLeft);
  EXPECT_EQ(r->Left(), 1) << "it would go below 1 pixel";
  NudgeSelection(*doc, mdDown);
  EXPECT_EQ(r->Top(), 31);
  // One group for the nudge left and one for the nudge down; the refused nudge is not recorded.
  EXPECT_EQ(doc->UndoManager().UndoGroups(), 2);
}

TEST_F(EditFixture, AlignNeedsEnoughObjects) {
  TOARectangle* r = Rect(QRect(10, 20, 40, 30), 1);
  doc->SelectOnly(r);
  doc->RefreshCommandStates();
  EXPECT_FALSE(shell.states.alignEdges);
  EXPECT_TRUE(shell.states.selectionCommands);
  // Aligning edges needs a second object as a reference, so a single one is refused, and the
  // command says so by returning false.
  EXPECT_FALSE(AlignSelection(*doc, acLeft));
  // Centre on the label works with one: (302 + 10 − 50) div 2 − 10 = 121 → left 131.
  EXPECT_TRUE(AlignSelection(*doc, acLabelCentreX));
  EXPECT_EQ(r->Left(), 131);
  EXPECT_TRUE(AlignSelection(*doc, acLabelCentreY));
  // Integer division: (227 − 30) / 2 gives 98, not 98.5.
  EXPECT_EQ(r->Top(), (227 - 30) / 2);
  EXPECT_FALSE(AlignSelection(*doc, acSpaceX));
}

TEST_F(EditFixture, AlignToTheSelectionsReferenceValues) {
  // The three rectangles of the loop end at x = 50, 100 and 70 and at y = 90, 30 and 120. For
  // acRight the first one, 40 wide, moves to 100 − 40 = 60. For acCentreX the topmost object is b,
  // with its centre at 80 + 10 = 90, so a goes to 90 − 20 = 70 and d to 90 − 15 = 75.
  struct Case {
    int command;
    std::vector<QPoint> expected;  // top-left of each object afterwards
    const char* why;
  } cases[] = {
      {acLeft, {{10, 50}, {10, 20}, {10, 90}}, "smallest left"},
      {acRight, {{60, 50}, {80, 20}, {70, 90}}, "largest right 100"},
      {acTop, {{10, 20}, {80, 20}, {40, 20}}, "smallest top"},
      {acBottom, {{10, 80}, {80, 110}, {40, 90}}, "largest bottom 120"},
      {acCentreX, {{70, 50}, {80, 20}, {75, 90}}, "centre of the topmost object, 90"},
      {acCentreY, {{10, 50}, {80, 65}, {40, 55}}, "centre of the leftmost object, 70"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The selection is emptied before the objects are deleted, so that it never holds pointers to
    // objects that are gone.
    doc->ClearSelection();
    doc->Objects().Clear();
    TOARectangle* a = Rect(QRect(10, 50, 40, 40), 1);
    TOARectangle* b = Rect(QRect(80, 20, 20, 10), 1);
    TOARectangle* d = Rect(QRect(40, 90, 30, 30), 1);
    Select({a, b, d});
    EXPECT_TRUE(AlignSelection(*doc, c.command));
    EXPECT_EQ(TopLeft(a), c.expected[0]);
    EXPECT_EQ(TopLeft(b), c.expected[1]);
    EXPECT_EQ(TopLeft(d), c.expected[2]);
  }
}

// Space evenly: three objects of width 10 at lefts 0, 15, 100 → 0, 50, 100 (gap 40); objects
// that overlap more than their span spread their left edges evenly instead.
TEST_F(EditFixture, SpaceEvenly) {
  // The total in the texts below is the width of the objects except the last, and the span runs
  // from the first left edge to the last one. In the first case (100 − 20) / 2 = 40, so the second
  // object goes to 0 + 10 + 40 = 50. In the fourth the gap is rounded down to 3, and the last
  // object moves from 41 to 39 instead of keeping its place.
  struct Case {
    std::vector<int> lefts, widths, expected;
    const char* why;
  } cases[] = {
      {{0, 15, 100}, {10, 10, 10}, {0, 50, 100}, "total 20 < span 100: gaps of 40"},
      {{100, 0, 15}, {10, 10, 10}, {100, 0, 50}, "ordered by left edge, not by selection"},
      {{0, 2, 20}, {30, 30, 30}, {0, 10, 20}, "total 60 ≥ span 20: lefts 10 apart"},
      {{0, 3, 40, 41}, {10, 10, 10, 10}, {0, 13, 26, 39}, "four of them: gap (41 − 30) div 3 = 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    doc->ClearSelection();
    doc->Objects().Clear();
    std::vector<TOARectangle*> rects;
    doc->ClearSelection();
    // The 5 added here and again in the check keeps the objects off the label's left edge, so that
    // the edge has no part in the result.
    for (size_t i = 0; i < c.lefts.size(); ++i) rects.push_back(Rect(QRect(c.lefts[i] + 5, 20, c.widths[i], 10), 1));
    for (TOARectangle* r : rects) doc->AddToSelection(r);
    EXPECT_TRUE(AlignSelection(*doc, acSpaceX));
    for (size_t i = 0; i < rects.size(); ++i) EXPECT_EQ(rects[i]->Left(), c.expected[i] + 5) << i;
  }
}

// A rotation that pushes an object past the label's edge holds it at the edge; turning it again
// starts from where it would have been, so two turns of a text bring it back.
TEST_F(EditFixture, RotatingAtTheEdgeTwiceReturnsTheObject) {
  TOAText* t = Text(QStringLiteral("A wide line of text"), QPoint(0, 10));
  t->SetAbsLeft(0);
  const QRect start = t->BoundsRect();
  // The text must be much wider than high: standing upright about its centre, it then reaches
  // above the top edge, and that is the case under test.
  ASSERT_GT(start.width(), 3 * start.height());
  doc->SelectOnly(t);
  // 450 less one full turn of 360 leaves 90, and the angle is stored in that reduced form.
  EXPECT_TRUE(PerformDocumentCommand(*doc, dmRotateSelection, 450)) << "450 from the menu is 90";
  EXPECT_EQ(t->Angle(), 90);
  EXPECT_EQ(t->Top(), 0) << "held at the top edge";
  EXPECT_GE(t->Left(), 0);
  EXPECT_TRUE(RotateSelection(*doc, 90));
  EXPECT_EQ(t->Angle(), 180);
  // Turning back from the held position would leave the text lower than it began, so equal
  // rectangles show that the position before the hold was remembered.
  EXPECT_EQ(t->BoundsRect(), start);
  EXPECT_EQ(doc->UndoManager().UndoGroups(), 2);
}

TEST_F(EditFixture, RotatingTurnsShapesAndLinesAboutTheirCentre) {
  TOARectangle* r = Rect(QRect(100, 100, 60, 20));
  doc->SelectOnly(r);
  EXPECT_TRUE(RotateSelection(*doc, 90));
  // The centre (130, 110) stays where it is while width and height change places: 130 − 10 = 120
  // and 110 − 30 = 80 give the new corner.
  EXPECT_EQ(r->BoundsRect(), QRect(120, 80, 20, 60));
  EXPECT_EQ(r->AgFlag(), 1);
  TOAHVLine* line = HVLine(QPoint(10, 20), QPoint(110, 20));
  doc->SelectOnly(line);
  EXPECT_TRUE(RotateSelection(*doc, 270));
  // Turned about (60, 20): the upper half would lie above the label and is held at the edge.
  EXPECT_EQ(QPoint(line->StartX(), line->StartY()), QPoint(60, 0));
  EXPECT_EQ(QPoint(line->EndX(), line->EndY()), QPoint(60, 100));
  EXPECT_TRUE(RotateSelection(*doc, 90));
  // 270 and 90 make a full turn. The line returns to y = 20 because the second turn, too, starts
  // from the position before the hold.
  EXPECT_EQ(QPoint(line->StartX(), line->StartY()), QPoint(10, 20));
  EXPECT_EQ(QPoint(line->EndX(), line->EndY()), QPoint(110, 20));
  doc->AddToSelection(r);
  EXPECT_FALSE(RotateSelection(*doc, 90)) << "one object only";
}

TEST_F(EditFixture, DeleteAndSelectAll) {
  Rect(QRect(10, 10, 20, 20));
  Text(QStringLiteral("T"), QPoint(50, 50));
  HVLine(QPoint(10, 100), QPoint(60, 100));
  EXPECT_TRUE(PerformDocumentCommand(*doc, dmSelectAll));
  EXPECT_EQ(doc->SelectionCount(), 3);
  EXPECT_TRUE(doc->HandlesShown());
  EXPECT_TRUE(PerformDocumentCommand(*doc, dmDeleteSelection));
  EXPECT_EQ(doc->Objects().Count(), 0u);
  EXPECT_EQ(doc->SelectionCount(), 0);
  EXPECT_TRUE(doc->Registry().Records().empty());
  EXPECT_TRUE(doc->Modified());
  // The count has one record per deleted object, while the groups count what one undo takes back.
  // The three objects themselves left no records, because the fixture adds them to the document
  // directly.
  EXPECT_EQ(doc->UndoManager().UndoCount(), 3);
  EXPECT_EQ(doc->UndoManager().UndoGroups(), 1);
  EXPECT_FALSE(shell.states.selectAll);
}

// A drag moves the selection by the mouse's displacement and records it; dragging one object
// empties the redo stack, dragging several does not.
TEST_F(EditFixture, DraggingMovesAndRecords) {
  TOARectangle* a = Rect(QRect(10, 10, 30, 30), 1);
  TOARectangle* b = Rect(QRect(60, 10, 30, 30), 1);
  Select({a, b});
  EXPECT_EQ(PressAt(*doc, QPoint(20, 20), false, false).action, TPressAction::Move);
  // The press must not reduce the selection to the object under the mouse, or dragging several
  // objects at once would be impossible.
  EXPECT_EQ(doc->SelectionCount(), 2) << "a plain click on a selected object keeps the selection";
  // The arguments are a displacement, not a target: (10, 10) becomes (25, 5) and (60, 10) becomes
  // (75, 5).
  FinishMove(*doc, 15, -5);
  EXPECT_EQ(TopLeft(a), QPoint(25, 5));
  EXPECT_EQ(TopLeft(b), QPoint(75, 5));
  EXPECT_EQ(doc->UndoManager().UndoGroups(), 1);
  EXPECT_TRUE(doc->Modified());
  doc->SetModified(false);
  FinishMove(*doc, 0, 0);
  EXPECT_TRUE(doc->Modified()) << "a click on an object counts as a change";
  EXPECT_EQ(doc->UndoManager().UndoGroups(), 1) << "but nothing moved";
}

TEST_F(EditFixture, DoNotPrintAndTheDoubleClick) {
  TOARectangle* r = Rect(QRect(10, 10, 30, 30), 1);
  // The result tells the caller whether to open the page setup. With an object selected it is
  // false, and the object's properties are dealt with instead.
  EXPECT_TRUE(DoubleClick(*doc)) << "nothing selected: page setup";
  doc->SelectOnly(r);
  SetDoNotPrint(*doc, true);
  EXPECT_TRUE(r->DoNotPrint());
  EXPECT_TRUE(SelectionDoesNotPrint(*doc));
  // Do-not-print cannot be taken back with undo, although it does count as a change to the label.
  EXPECT_EQ(doc->UndoManager().UndoCount(), 0) << "not recorded";
  EXPECT_FALSE(DoubleClick(*doc)) << "one selected: its properties, recorded even without a dialog";
  EXPECT_EQ(doc->UndoManager().UndoCount(), 1);
  EXPECT_EQ(doc->UndoManager().PeekUndo()->Operation, opProperties);
}

// A station locked to printing takes no clicks: nothing is picked, dragged or banded, and a
// double click opens nothing.
TEST_F(EditFixture, ALockedStationTakesNoClicks) {
  TOARectangle* r = Rect(QRect(10, 10, 30, 30), 1);
  shell.printOnly = true;
  EXPECT_EQ(PressAt(*doc, QPoint(20, 20), false, false).action, TPressAction::None);
  EXPECT_EQ(PressAt(*doc, QPoint(20, 20), true, false).action, TPressAction::None);
  EXPECT_EQ(PressAt(*doc, QPoint(200, 150), false, false).action, TPressAction::None);
  EXPECT_EQ(doc->SelectionCount(), 0);
  // The lock concerns clicks; code can still select. The selection is needed here because (42, 42)
  // is 3 pixels off the corner pixel (39, 39), where an unlocked station would start a resize.
  doc->SelectOnly(r);
  EXPECT_EQ(PressAt(*doc, QPoint(42, 42), false, false).action, TPressAction::None) << "no resizing";
  EXPECT_FALSE(DoubleClick(*doc));
  EXPECT_EQ(doc->UndoManager().UndoCount(), 0);
  doc->ClearSelection();
  EXPECT_FALSE(DoubleClick(*doc));
  EXPECT_EQ(shell.pageSetups, 0);
  shell.printOnly = false;
  // The lock is looked up at each press, so lifting it takes effect at once on the same document.
  EXPECT_EQ(PressAt(*doc, QPoint(20, 20), false, false).action, TPressAction::Move);
  EXPECT_EQ(doc->Selection(), std::vector<TOAControl*>{r});
}

TEST_F(EditFixture, RegistryLinksAtMostFiftyObjects) {
  TOAImage* image = Image(QRect(0, 0, 300, 220));
  std::vector<TOARectangle*> inner;
  // Ten to a row, 25 pixels apart across and 30 down, so squares of 20 never touch and none
  // contains another. The last one starts at (110, 160), and all 55 lie within the image.
  for (int i = 0; i < 55; ++i) inner.push_back(Rect(QRect(10 + (i % 10) * 25, 10 + (i / 10) * 30, 20, 20), 1));
  const LabObjRec* rec = doc->Registry().Find(image);
  EXPECT_EQ(rec->Contained.size(), 50u);
  EXPECT_EQ(doc->Registry().Find(inner[49])->Depth, 1);
  // Index 50 is the fifty-first square: it lies inside the image like the others but is not
  // linked, and so it keeps the depth of a free object.
  EXPECT_EQ(doc->Registry().Find(inner[50])->Depth, 0) << "no room left in the image's list";
  EXPECT_EQ(doc->Registry().Records().front().Depth, 1) << "deepest first";
  // Freed ids are taken again.
  const int freed = doc->Registry().Find(inner[3])->Id;
  doc->RemoveObject(inner[3]);
  TOARectangle* again = Rect(QRect(280, 200, 10, 10), 1);
  EXPECT_EQ(doc->Registry().Find(again)->Id, freed);
  EXPECT_EQ(doc->Registry().Find(image)->Contained.size(), 50u) << "the new one fits in the freed place";
}

}  // namespace
}  // namespace stikora
