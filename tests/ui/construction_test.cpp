// The construction tools on the real window: clicks, tool buttons and dialogs answered by script.
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cmath>

#include "kernel/mathlib.h"
#include "objects/angles.h"
#include "objects/circles.h"
#include "objects/coordpoint.h"
#include "objects/coordsys.h"
#include "objects/derived_lines.h"
#include "objects/derived_points.h"
#include "ui/commands/command_texts.h"
#include "ui/dialogs/input_dlgs.h"
#include "ui/dialogs/select_dlg.h"
#include "ui/window/texts.h"
#include "ui_fixture.h"

namespace {

// Chooses a row of the selection dialog with "Okay".
std::function<void(QDialog&)> ChooseRow(int row) {
    // Each closure is queued in Platform.DialogActions and runs on the next dialog shown. If that
    // dialog is not a TSelectDlg, the reference dynamic_cast throws std::bad_cast and the test
    // fails.
    return [row](QDialog& dialog) {
        auto& select = dynamic_cast<TSelectDlg&>(dialog);
        // The row is selected first so that Button1 confirms that row.
        select.ListBox1()->setCurrentRow(row);
        select.Button1()->click();
    };
}

// Types a length into the constant dialog and presses OK.
std::function<void(QDialog&)> TypeLength(const char* text) {
    // Only the pointer is captured. Every caller passes a string literal, which outlives the
    // closure.
    return [text](QDialog& dialog) {
        auto& konst = dynamic_cast<TKonstEingabeDlg&>(dialog);
        konst.Edit1()->setText(QString::fromUtf8(text));
        konst.OKBtn()->click();
    };
}

// Returns the distance from p to the infinite line through the segment's ends: the cross product
// of the direction and p - (X1, Y1), divided by the segment length. With ends (0,0) and (10,0) and
// p at (3,4), this is |10*4 - 0*3| / 10 = 4.
double DistanceToLine(const TGPoint* p, const TGShortLine* l) {
    const double dx = l->X2 - l->X1;
    const double dy = l->Y2 - l->Y1;
    return std::abs(dx * (p->Y - l->Y1) - dy * (p->X - l->X1)) / std::hypot(dx, dy);
}

double Distance(const TGPoint* a, const TGPoint* b) {
    return std::hypot(a->X - b->X, a->Y - b->Y);
}

class ConstructionTest : public WindowTest {
protected:
    // Objects up to LastActive() are the active ones. back counts back from the newest, so Last(1)
    // is the object made just before Last().
    TGeoObj* Last(int back = 0) { return Doc().At(Doc().LastActive() - back); }
    // The newest active objects of a type code, oldest first.
    std::vector<TGeoObj*> OfType(std::int32_t type) {
        // Scanning up from index 0 keeps list order, so the oldest match comes first. Objects past
        // LastActive(), such as those taken back by undo, are left out.
        std::vector<TGeoObj*> found;
        for (int i = 0; i <= Doc().LastActive(); ++i)
            if (Doc().At(i)->ObjType == type) found.push_back(Doc().At(i));
        return found;
    }
    // Point coordinates are doubles, and RoundHalfEven turns them into the whole pixel a click
    // needs.
    void ClickAt(const TGPoint* p) { Click(RoundHalfEven(p->X), RoundHalfEven(p->Y)); }
};

TEST_F(ConstructionTest, PerpendicularBisectorsOfATriangleMeetInOnePointThatFollowsACorner) {
    // The triangle: three clicks on empty space make the corners and the sides.
    ClickButton("Triangle");
    EXPECT_EQ(Hint(), "Die drei Ecken angeben.");
    // These clicks create corners a, b and c in this order, and the parent checks below rely on
    // that order.
    Click(200, 400);
    Click(520, 420);
    Click(330, 150);
    const std::vector<TGeoObj*> corners = OfType(otPoint);
    const std::vector<TGeoObj*> sides = OfType(otShortLine);
    ASSERT_EQ(corners.size(), 3u);
    ASSERT_EQ(sides.size(), 3u);
    auto* a = AsPoint(corners[0]);
    auto* b = AsPoint(corners[1]);
    auto* c = AsPoint(corners[2]);
    // The sides follow the click order around the triangle: a-b, b-c, then c-a to close it.
    EXPECT_EQ(sides[0]->Parents[1], a->Num);
    EXPECT_EQ(sides[0]->Parents[2], b->Num);
    EXPECT_EQ(sides[1]->Parents[1], b->Num);
    EXPECT_EQ(sides[1]->Parents[2], c->Num);
    EXPECT_EQ(sides[2]->Parents[1], c->Num);
    EXPECT_EQ(sides[2]->Parents[2], a->Num);
    EXPECT_EQ(Window->Command, 0);

    // A press on each side gives the bisector tool both end points at once.
    for (const auto& side : {std::pair{360, 410}, std::pair{425, 285}, std::pair{265, 275}}) {
        ClickButton("PerpBisector");
        Click(side.first, side.second);
        EXPECT_EQ(Window->Command, 0);
    }
    const std::vector<TGeoObj*> bisectors = OfType(otMSenkr);
    ASSERT_EQ(bisectors.size(), 3u);

    // All three pass under the pointer at the circumcentre: the selection dialog decides.
    ClickButton("Intersection");
    // The action is queued before the click, because the click opens the selection dialog.
    // Choosing row 0, then row 1, must yield the first and second bisector, as the parent checks
    // show.
    Platform.DialogActions.push_back(ChooseRow(0));
    Click(365, 327);
    Platform.DialogActions.push_back(ChooseRow(1));
    Click(365, 327);
    EXPECT_TRUE(Platform.Messages.empty());
    auto* s = AsPoint(Last());
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->ObjType, otLxLPt);
    EXPECT_EQ(s->Parents[1], bisectors[0]->Num);
    EXPECT_EQ(s->Parents[2], bisectors[1]->Num);

    // The third bisector is not a parent. So a point on it, within 1e-6, that is equally far from
    // every corner shows that all three bisectors meet there.
    auto checkCircumcentre = [&] {
        EXPECT_TRUE(s->IsDefined());
        EXPECT_NEAR(Distance(s, a), Distance(s, b), 1e-6);
        EXPECT_NEAR(Distance(s, a), Distance(s, c), 1e-6);
        EXPECT_NEAR(DistanceToLine(s, AsShortLine(bisectors[2])), 0, 1e-6);
    };
    checkCircumcentre();
    const double oldX = s->X;

    // Dragging a corner moves the common point along.
    Drag(330, 150, 280, 120);
    // The drag target is whole pixels, so the corner lands exactly on it.
    EXPECT_DOUBLE_EQ(c->X, 280);
    EXPECT_DOUBLE_EQ(c->Y, 120);
    // The common point must really move, by more than a pixel, before the circumcentre checks run
    // again.
    EXPECT_GT(std::abs(s->X - oldX), 1);
    checkCircumcentre();
}

TEST_F(ConstructionTest, IntersectionsOfALineAndACircleVanishAndReturn) {
    ClickButton("Circle");
    Click(150, 400); // centre
    Click(150, 480); // circle point: radius 80
    ClickButton("LongLine");
    Click(60, 440);
    Click(300, 440);
    const int before = Doc().LastActive();
    // (150,320) is the top of the circle, 80 above the centre, and (280,440) lies on the line.
    ClickButton("Intersection");
    Click(150, 320); // the circle
    Click(280, 440); // the line
    // One intersection command adds two objects: the double point, then a second point that hangs
    // on it.
    ASSERT_EQ(Doc().LastActive(), before + 2);
    auto* d = dynamic_cast<TGDoublePt*>(Last(1));
    auto* second = dynamic_cast<TGSecondPt*>(Last());
    ASSERT_NE(d, nullptr);
    ASSERT_NE(second, nullptr);
    // The line comes first, the circle second.
    EXPECT_EQ(AsCircle(Doc().FindByNum(d->Parents[2]))->ObjType, otCircle);
    EXPECT_EQ(Doc().FindByNum(d->Parents[1])->ObjType, otLongLine);
    EXPECT_EQ(second->Parents[1], d->Num);

    auto expectAt = [&] {
        ASSERT_TRUE(d->IsDefined());
        ASSERT_TRUE(second->IsDefined());
        // The line y = 440 is 40 from the centre (150,400), so the half chord is sqrt(80² - 40²) =
        // sqrt(4800) ≈ 69.28, and the points lie near x = 80.72 and x = 219.28.
        const double h = std::sqrt(80.0 * 80.0 - 40.0 * 40.0);
        EXPECT_NEAR(d->Y, 440, 1e-6);
        EXPECT_NEAR(second->Y, 440, 1e-6);
        EXPECT_NEAR(std::min(d->X, second->X), 150 - h, 1e-6);
        EXPECT_NEAR(std::max(d->X, second->X), 150 + h, 1e-6);
    };
    expectAt();
    // A smaller circle no longer reaches the line: both points vanish ...
    Drag(150, 480, 150, 420);
    // The radius is now 20, less than the distance 40 to the line. Both points stay in the
    // document but become undefined.
    EXPECT_FALSE(d->IsDefined());
    EXPECT_FALSE(second->IsDefined());
    // ... and come back with the radius.
    Drag(150, 420, 150, 480);
    expectAt();
}

// ab runs from (100,100) to (300,200), and cd from (100,200) to (300,100); they cross at
// (200,150). The clicks (150,125) and (150,175) lie on ab and cd.
TEST_F(ConstructionTest, IntersectionOfTwoSegmentsExistsOnlyWhereBothAre) {
    TGPoint* a = AddPoint(100, 100);
    TGPoint* b = AddPoint(300, 200);
    TGPoint* c = AddPoint(100, 200);
    TGPoint* d = AddPoint(300, 100);
    AddSegment(a, b);
    AddSegment(c, d);
    ClickButton("Intersection");
    Click(150, 125);
    Click(150, 175);
    auto* s = AsPoint(Last());
    ASSERT_EQ(s->ObjType, otLxLPt);
    EXPECT_NEAR(s->X, 200, 1e-9);
    EXPECT_NEAR(s->Y, 150, 1e-9);
    Drag(300, 100, 80, 60); // the lines still cross, but beyond the end of ab
    // With d at (80,60) the infinite lines still meet, but outside segment ab. The point becomes
    // undefined instead of being placed there.
    EXPECT_FALSE(s->IsDefined());
    Drag(80, 60, 300, 100);
    // Moving d back restores the crossing and the point's definition.
    EXPECT_TRUE(s->IsDefined());
    EXPECT_NEAR(s->X, 200, 1e-9);
}

TEST_F(ConstructionTest, EachToolBuildsItsObjectWithTheInputsAsParentsInOrder) {
    struct TCase {
        const char* Button; // nullptr: the menu item of the command
        std::int32_t Cmd;
        std::vector<char> Clicks; // a, b, c: the points; s: the segment ab
        std::int32_t Type;
        std::vector<char> Parents;
    };
    // An 's' click presses (200,110), the middle of ab from (100,100) to (300,120), so one click
    // picks the segment. The MidPoint row with 's' shows it still yields a and b as parents.
    const TCase cases[] = {
        {"LongLine", cmLine, {'a', 'b'}, otLongLine, {'a', 'b'}},
        {"Circle", cmCircle, {'a', 'b'}, otCircle, {'a', 'b'}},
        {"MidPoint", cmMidPoint, {'a', 'b'}, otMiddlePt, {'a', 'b'}},
        {"MidPoint", cmMidPoint, {'s'}, otMiddlePt, {'a', 'b'}},
        {"MirrorPoint", cmMirror, {'c', 'a'}, otMirrorPt, {'c', 'a'}},
        {"MirrorPoint", cmMirror, {'c', 's'}, otMirrorPt, {'c', 's'}},
        {"PerpBisector", cmPerpBisector, {'b', 'a'}, otMSenkr, {'b', 'a'}},
        {"Bisector", cmBisector, {'a', 'c', 'b'}, otWHalb, {'a', 'c', 'b'}},
        {"ParallelLine", cmParallel, {'c', 's'}, otParall, {'c', 's'}},
        {"Perpendicular", cmPerpendicular, {'c', 's'}, otLot, {'c', 's'}},
        {nullptr, cmAngleArc, {'a', 'c', 'b'}, otAngle, {'a', 'c', 'b'}},
    };
    for (const TCase& k : cases) {
        Open();
        TGPoint* a = AddPoint(100, 100);
        TGPoint* b = AddPoint(300, 120);
        TGPoint* c = AddPoint(200, 200);
        TGShortLine* s = AddSegment(a, b);
        auto pick = [&](char which) -> TGeoObj* {
            // Any letter other than a, b or c maps to the segment.
            return which == 'a'   ? static_cast<TGeoObj*>(a)
                   : which == 'b' ? static_cast<TGeoObj*>(b)
                   : which == 'c' ? static_cast<TGeoObj*>(c)
                                  : static_cast<TGeoObj*>(s);
        };
        // A null Button sends the command through RunCommand, the way the menu item does.
        if (k.Button)
            ClickButton(k.Button);
        else
            Window->RunCommand(k.Cmd);
        ASSERT_EQ(Window->Command, k.Cmd) << k.Cmd;
        for (char which : k.Clicks) {
            if (which == 's')
                Click(200, 110);
            else
                ClickAt(AsPoint(pick(which)));
        }
        TGeoObj* o = Last();
        EXPECT_EQ(o->ObjType, k.Type) << k.Cmd;
        // Parents are compared from index 1, so the first input must be Parents[1].
        for (std::size_t i = 0; i < k.Parents.size(); ++i)
            EXPECT_EQ(o->Parents[static_cast<int>(i) + 1], pick(k.Parents[i])->Num)
                << k.Cmd << " parent " << i + 1;
        EXPECT_TRUE(o->IsDefined()) << k.Cmd;
        EXPECT_EQ(Window->Command, 0) << k.Cmd;
        // Each tool must finish in one pass: the object defined, the command back to 0, and no
        // message shown.
        EXPECT_TRUE(Platform.Messages.empty()) << k.Cmd;
    }
}

TEST_F(ConstructionTest, DuplicatesAreRefusedShownAgainOrRestored) {
    TGPoint* a = AddPoint(100, 100);
    TGPoint* b = AddPoint(300, 100);
    AddSegment(a, b);
    ClickButton("MidPoint");
    // (200,101) is one pixel off segment ab, so the midpoint tool takes the segment and finishes
    // in one click.
    Click(200, 101);
    TGeoObj* m = Last();
    ASSERT_EQ(m->ObjType, otMiddlePt);
    // Count() covers all objects, so each later attempt must leave it unchanged to show that
    // nothing new was made.
    const int count = Doc().Count();

    // The same midpoint again: refused.
    ClickButton("MidPoint");
    // The same midpoint, built through both end points, is refused with an error message and no
    // new object.
    ClickAt(a);
    ClickAt(b);
    ASSERT_EQ(Platform.Messages.size(), 1u);
    EXPECT_EQ(Platform.Messages[0].Text, UiTexts::ObjectExists);
    EXPECT_EQ(Platform.Messages[0].Type, TMsgType::Error);
    EXPECT_EQ(Doc().Count(), count);

    // Hidden: shown again, with the message.
    m->SetVisible(false);
    ClickButton("MidPoint");
    Click(200, 102); // on the segment (the hidden midpoint is no candidate)
    ASSERT_EQ(Platform.Messages.size(), 2u);
    EXPECT_EQ(Platform.Messages[1].Text, UiTexts::HiddenObjectShown);
    // The existing hidden midpoint is made visible again, and no copy is added.
    EXPECT_TRUE(m->Has(gfVisible));
    EXPECT_EQ(Doc().Count(), count);

    // Taken back by undo: restored without a word.
    Window->RunCommand(cmUndo);
    // Undo leaves m in the list but past LastActive(), so Count() still includes it. Building it
    // again moves m back to the newest active place, with no message.
    EXPECT_GT(m->ListIndex(), Doc().LastActive());
    ClickButton("MidPoint");
    Click(200, 101);
    EXPECT_EQ(Platform.Messages.size(), 2u);
    EXPECT_EQ(Doc().Count(), count);
    EXPECT_EQ(Last(), m);

    // The same inputs twice: "must be different".
    ClickButton("LongLine");
    // Picking a twice for a line gives InputsNotDistinct, not the duplicate message.
    ClickAt(a);
    ClickAt(a);
    ASSERT_EQ(Platform.Messages.size(), 3u);
    EXPECT_EQ(Platform.Messages[2].Text, UiTexts::InputsNotDistinct);
}

// ab exists but is hidden. The triangle reuses it and shows it, and only b-c and c-a are new, with
// no message.
TEST_F(ConstructionTest, TriangleRestoresAnExistingSideAndMakesTheOthers) {
    TGPoint* a = AddPoint(100, 100);
    TGPoint* b = AddPoint(300, 100);
    TGPoint* c = AddPoint(200, 250);
    TGShortLine* ab = AddSegment(a, b);
    ab->SetVisible(false);
    ClickButton("Triangle");
    ClickAt(a);
    ClickAt(b);
    ClickAt(c);
    EXPECT_TRUE(ab->Has(gfVisible));
    const std::vector<TGeoObj*> sides = OfType(otShortLine);
    ASSERT_EQ(sides.size(), 3u);
    EXPECT_EQ(sides[0], ab);
    EXPECT_EQ(sides[1]->Parents[1], b->Num);
    EXPECT_EQ(sides[2]->Parents[1], c->Num);
    EXPECT_EQ(sides[2]->Parents[2], a->Num);
    EXPECT_TRUE(Platform.Messages.empty());
}

TEST_F(ConstructionTest, PolygonCollectsCornersUntilTheFirstIsClickedAgain) {
    // Ctrl on the triangle button starts the polygon.
    ClickButton("Triangle", Qt::ControlModifier);
    // Ctrl on the triangle button switches to the polygon command, and the triangle button stays
    // checked until the polygon closes.
    EXPECT_EQ(Window->Command, cmPolygon);
    EXPECT_EQ(Hint(), "Die Eckpunkte des N-Ecks eingeben.");
    Click(100, 100);
    Click(300, 100);
    EXPECT_EQ(Window->Command, cmPolygon);
    Click(300, 300);
    Click(100, 300);
    // After four corners only three sides exist, because the closing side waits for the first
    // corner to be clicked again.
    EXPECT_EQ(OfType(otShortLine).size(), 3u);
    EXPECT_TRUE(Window->Button("Triangle")->isChecked());
    Click(100, 100); // the first corner again closes it
    const std::vector<TGeoObj*> sides = OfType(otShortLine);
    ASSERT_EQ(sides.size(), 4u);
    const std::vector<TGeoObj*> corners = OfType(otPoint);
    ASSERT_EQ(corners.size(), 4u);
    // The fourth side runs from the last corner back to the first, and the command ends.
    EXPECT_EQ(sides[3]->Parents[1], corners[3]->Num);
    EXPECT_EQ(sides[3]->Parents[2], corners[0]->Num);
    EXPECT_EQ(Window->Command, 0);
    EXPECT_FALSE(Window->Button("Triangle")->isChecked());
    EXPECT_TRUE(Platform.Messages.empty());

    // From the menu, closed by a double click: the side back to the first corner is made.
    Window->RunCommand(cmPolygon);
    Click(500, 100);
    Click(600, 150);
    DoubleClick(550, 250);
    // The double click at the third corner also makes the closing side from (550,250) back to
    // (500,100), so three sides are added: 4 + 3 = 7.
    EXPECT_EQ(OfType(otShortLine).size(), 7u);
    EXPECT_EQ(Window->Command, 0);
    EXPECT_TRUE(Platform.Messages.empty());

    // One corner is no polygon.
    Window->RunCommand(cmPolygon);
    Click(500, 400);
    // The second click on the only corner closes the polygon at once. With one corner this is
    // refused with an information message, and no side is made.
    Click(500, 400);
    ASSERT_EQ(Platform.Messages.size(), 1u);
    EXPECT_EQ(Platform.Messages[0].Text, CommandTexts::TooFewCorners);
    EXPECT_EQ(Platform.Messages[0].Type, TMsgType::Information);
    EXPECT_EQ(OfType(otShortLine).size(), 7u);
    EXPECT_EQ(Window->Command, 0);
}

// A corner is a point, not a new object: a point that looks like "the same" to the
// duplicate test (the free end of a segment of fixed length from the corner) is no reason
// to refuse it.
TEST_F(ConstructionTest, PolygonCornersAreNeverRefusedAsDuplicates) {
    TGPoint* a = AddPoint(100, 100);
    TGPoint* c = AddPoint(500, 100);
    // m is the midpoint (300,100) of a and c, and n the midpoint (400,500) of two new points. The
    // fixed segment from m towards n makes a new free end whose first parent is m.
    auto* m = new TGMiddlePt(Doc(), a->Num, c->Num, true);
    Doc().Append(m);
    // A segment of fixed length from the midpoint towards C: its new end hangs on M.
    Platform.DialogActions.push_back(TypeLength("2.5"));
    auto* n = new TGMiddlePt(Doc(), AddPoint(300, 500)->Num, AddPoint(500, 500)->Num, true);
    Doc().Append(n);
    ClickButton("FixLine");
    ClickAt(m);
    ClickAt(n);
    ASSERT_EQ(Last()->ObjType, otFixLine);
    ASSERT_EQ(Last(1)->Parents[1], m->Num);
    TGPoint* d = AddPoint(100, 400);
    const std::size_t sides = OfType(otShortLine).size();
    Window->RunCommand(cmPolygon);
    // The corners are m, d, a, then m again, so the polygon closes on m with three sides. No
    // corner is refused, even though a point hangs on m.
    ClickAt(m);
    ClickAt(d);
    ClickAt(a);
    ClickAt(m);
    EXPECT_TRUE(Platform.Messages.empty())
        << (Platform.Messages.empty() ? "" : Platform.Messages[0].Text);
    EXPECT_EQ(OfType(otShortLine).size(), sides + 3);
    EXPECT_EQ(Window->Command, 0);
}

TEST_F(ConstructionTest, FixedSegmentMovesAFreeEndOrMakesANewOne) {
    TGPoint* a = AddPoint(100, 100);
    TGPoint* b = AddPoint(300, 100);
    // The typed 3 times Ctx.ScreenScale is the pixel length the tool must use.
    const double length = 3 * Ctx.ScreenScale;

    // A text that is no number is refused; the dialog stays open with it.
    bool stayedOpen = false;
    // The action runs while the dialog is open. "drei" is refused with one InvalidValue message
    // and stays in the field, then "3,0", with a decimal comma, is accepted.
    Platform.DialogActions.push_back([&](QDialog& dialog) {
        auto& konst = dynamic_cast<TKonstEingabeDlg&>(dialog);
        EXPECT_EQ(konst.windowTitle().toStdString(), "Streckenlänge :");
        konst.Edit1()->setText("drei");
        konst.OKBtn()->click();
        stayedOpen = konst.isVisible();
        EXPECT_EQ(konst.Edit1()->text().toStdString(), "drei");
        konst.Edit1()->setText("3,0");
        konst.OKBtn()->click();
    });
    ClickButton("FixLine");
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(Platform.Messages.size(), 1u);
    EXPECT_EQ(Platform.Messages[0].Text, CommandTexts::InvalidValue);
    EXPECT_EQ(Window->Command, cmFixLine);
    EXPECT_EQ(Hint(), "Anfangspunkt und Richtung zum Endpunkt angeben.");
    // WorkX already holds the accepted length before any point is clicked.
    EXPECT_DOUBLE_EQ(Window->WorkX, length);
    ClickAt(a);
    ClickAt(b);
    auto* s = dynamic_cast<TGFixLine*>(Last());
    ASSERT_NE(s, nullptr);
    EXPECT_DOUBLE_EQ(s->Length, length);
    EXPECT_TRUE(s->IsDefined());
    // b is a free point, so no new end is made. b is moved along a-b to the fixed length from a,
    // rounded to a whole pixel.
    EXPECT_DOUBLE_EQ(b->X, RoundHalfEven(100 + length));
    EXPECT_DOUBLE_EQ(b->Y, 100);
    // Only the earlier message remains, so the successful run added none.
    EXPECT_EQ(Platform.Messages.size(), 1u);

    // Towards a midpoint: the midpoint only gives the direction.
    TGPoint* c = AddPoint(100, 300);
    TGPoint* d = AddPoint(500, 300);
    auto* m = new TGMiddlePt(Doc(), c->Num, d->Num, true);
    Doc().Append(m);
    Platform.DialogActions.push_back(TypeLength("2.5"));
    ClickButton("FixLine");
    ClickAt(c);
    // m at (300,300) only gives the direction. A new free end is made at x = 100 + 2.5 *
    // ScreenScale on y = 300, and m stays where it is.
    ClickAt(m);
    auto* s2 = dynamic_cast<TGFixLine*>(Last());
    ASSERT_NE(s2, nullptr);
    auto* end = AsPoint(Last(1));
    ASSERT_EQ(end->ObjType, otPoint);
    EXPECT_DOUBLE_EQ(end->X, RoundHalfEven(100 + 2.5 * Ctx.ScreenScale));
    EXPECT_DOUBLE_EQ(end->Y, 300);
    EXPECT_DOUBLE_EQ(m->X, 300);
    EXPECT_TRUE(c->HasFriend(end->Num)); // two free ends keep their distance

    // Abbrechen ends the tool and clears the sticky state.
    Platform.DialogActions.push_back(
        [](QDialog& dialog) { dynamic_cast<TKonstEingabeDlg&>(dialog).CancelBtn()->click(); });
    // Shift makes the tool sticky, but cancelling its dialog still ends the command and clears
    // Sticky.
    ClickButton("FixLine", Qt::ShiftModifier);
    EXPECT_EQ(Window->Command, 0);
    EXPECT_FALSE(Window->Sticky);
    EXPECT_FALSE(Window->Button("FixLine")->isChecked());
}

TEST_F(ConstructionTest, FixedSegmentRefusesPointsAtOnePlaceAndAsksBeforeALoop) {
    // Two points at the same place: nothing is made.
    AddPoint(100, 400);
    AddPoint(100, 400);
    // Three actions are queued in order: the length, then one selection dialog per click, since
    // both points lie under (100,400). Rows 0 and 1 pick the two different points.
    Platform.DialogActions.push_back(TypeLength("3"));
    Platform.DialogActions.push_back(ChooseRow(0));
    Platform.DialogActions.push_back(ChooseRow(1));
    ClickButton("FixLine");
    // The count is taken after the length dialog has run, so only the clicks are measured.
    const int count = Doc().Count();
    Click(100, 400);
    Click(100, 400);
    ASSERT_EQ(Platform.Messages.size(), 1u);
    EXPECT_EQ(Platform.Messages[0].Text, CommandTexts::PointsTooClose);
    EXPECT_EQ(Doc().Count(), count);

    // a-b and b-c at fixed lengths: a fixed a-c would close a loop. Yes makes a plain
    // segment instead, No nothing.
    TGPoint* a = AddPoint(100, 100);
    TGPoint* b = AddPoint(200, 100);
    TGPoint* c = AddPoint(200, 200);
    // Two fixed segments, a-b and b-c, each with bound end points, so a fixed a-c would close a
    // loop.
    for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}}) {
        auto* f = new TGFixLine(Doc(), p->Num, q->Num, 100, true);
        Doc().Append(f);
        f->BindEndpoints();
        Doc().MoveAndUpdate(q->Num, RoundHalfEven(q->X), RoundHalfEven(q->Y));
    }
    // Each answer is queued before the tool asks. With No the count stays the same; with Yes
    // exactly one plain segment is added.
    for (TMsgResult answer : {TMsgResult::No, TMsgResult::Yes}) {
        Platform.Messages.clear();
        Platform.MessageAnswers.push_back(answer);
        Platform.DialogActions.push_back(TypeLength("3"));
        const int before = Doc().Count();
        ClickButton("FixLine");
        ClickAt(a);
        ClickAt(c);
        ASSERT_EQ(Platform.Messages.size(), 1u);
        EXPECT_EQ(Platform.Messages[0].Text, CommandTexts::FixLineCircular);
        EXPECT_EQ(Platform.Messages[0].Buttons, TMsgButtons::YesNo);
        if (answer == TMsgResult::No) {
            EXPECT_EQ(Doc().Count(), before);
        } else {
            ASSERT_EQ(Doc().Count(), before + 1);
            EXPECT_EQ(Last()->ObjType, otShortLine);
        }
        // Whatever the answer, no object may be left with gfMarked set.
        for (int i = 0; i < Doc().Count(); ++i)
            EXPECT_FALSE(Doc().At(i)->Has(gfMarked));
    }
}

TEST_F(ConstructionTest, FixedSegmentReleasesABindingThatWouldCloseALoop) {
    TGPoint* a = AddPoint(100, 100);
    TGPoint* c = AddPoint(100, 400);
    auto* line = new TGLongLine(Doc(), a->Num, c->Num, true);
    Doc().Append(line);
    // A point on that line, made with the point-on-a-line tool.
    ClickButton("PointOnLine");
    EXPECT_EQ(Hint(), "Die Linie angeben, auf der der Punkt erzeugt werden soll.");
    Click(300, 300); // empty space: nothing
    EXPECT_EQ(Window->Command, cmPointOnLine);
    // (102,330) is two pixels from the line x = 100, and the new point lands at its foot,
    // (100,330).
    Click(102, 330);
    auto* p = AsPoint(Last());
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->ObjType, otPoint);
    EXPECT_EQ(p->Parents[1], line->Num);
    EXPECT_NEAR(p->X, 100, 1e-9);
    EXPECT_NEAR(p->Y, 330, 1e-9);

    Platform.DialogActions.push_back(TypeLength("2"));
    ClickButton("FixLine");
    ClickAt(a);
    ClickAt(p);
    ASSERT_EQ(Platform.Messages.size(), 1u);
    // p is bound to a line through a, so a fixed a-p would close a loop. The tool releases p's
    // binding instead, shows a message, and p no longer has the line as its first parent.
    EXPECT_EQ(Platform.Messages[0].Text, CommandTexts::BindingReleased);
    auto* s = dynamic_cast<TGFixLine*>(Last());
    ASSERT_NE(s, nullptr);
    EXPECT_NE(p->Parents[1], line->Num);
    // The end lies 2 * ScreenScale from a, within 0.5.
    EXPECT_NEAR(Distance(a, p), 2 * Ctx.ScreenScale, 0.5);
}

TEST_F(ConstructionTest, PointWithCoordinatesComesFromTheCoordinateDialog) {
    bool stayedOpen = false;
    bool focusOnY = false;
    Platform.DialogActions.push_back([&](QDialog& dialog) {
        auto& koord = dynamic_cast<TKoordEingabeDlg&>(dialog);
        EXPECT_EQ(koord.windowTitle().toStdString(), "Koordinaten eingeben :");
        koord.Edit1()->setText("1,5");
        koord.Edit2()->setText("zwei");
        // The first OK is refused because Y is "zwei". X, "1,5" with a decimal comma, is accepted,
        // and the dialog stays open with focus on the Y field.
        koord.OKBtn()->click();
        stayedOpen = koord.isVisible();
        focusOnY = koord.focusWidget() == koord.Edit2();
        koord.Edit2()->setText("-2");
        koord.OKBtn()->click();
    });
    ClickButton("CoordPoint");
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(focusOnY);
    ASSERT_EQ(Platform.Messages.size(), 1u);
    EXPECT_EQ(Platform.Messages[0].Text, CommandTexts::InvalidValue);
    auto* p = dynamic_cast<TGCoordPt*>(Last());
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(p->CoordX, 1.5);
    EXPECT_DOUBLE_EQ(p->CoordY, -2);
    const TGOrigin* origin = OriginOf(Doc());
    double x = 0;
    double y = 0;
    // The expected pixel position comes from the document's origin, which converts the coordinates
    // (1.5, -2) to device space.
    origin->CoordToDevice(1.5, -2, x, y);
    EXPECT_NEAR(p->X, x, 1e-9);
    EXPECT_NEAR(p->Y, y, 1e-9);
    // Without Shift, the command ends after one point and the button is released.
    EXPECT_EQ(Window->Command, 0);
    EXPECT_FALSE(Window->Button("CoordPoint")->isChecked());

    // Sticky: the dialog opens again after each point until it is cancelled; the fields
    // keep what was typed.
    const int count = Doc().Count();
    std::vector<std::string> shownX;
    for (int i = 0; i < 2; ++i)
        Platform.DialogActions.push_back([&](QDialog& dialog) {
            auto& koord = dynamic_cast<TKoordEingabeDlg&>(dialog);
            shownX.push_back(koord.Edit1()->text().toStdString());
            koord.Edit1()->setText("4");
            koord.OKBtn()->click();
        });
    Platform.DialogActions.push_back(
        [](QDialog& dialog) { dynamic_cast<TKoordEingabeDlg&>(dialog).CancelBtn()->click(); });
    ClickButton("CoordPoint", Qt::ShiftModifier);
    // The first dialog shows "1,5", kept from the earlier run, and the second shows the "4" typed
    // just before.
    EXPECT_EQ(shownX, (std::vector<std::string>{"1,5", "4"}));
    EXPECT_EQ(Doc().Count(), count + 2);
    EXPECT_FALSE(Window->Sticky);
    EXPECT_EQ(Window->Command, 0);
    // All three queued actions, two points and the cancel, must have been used, so no extra dialog
    // opened.
    EXPECT_EQ(Platform.DialogActions.size(), 0u);
}

} // namespace
