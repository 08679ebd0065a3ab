// Tests of TGPoint: moving, binding to lines and circles, fixed-length partners, look, text.
#include <gtest/gtest.h>

#include <cmath>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "kernel/recording_surface.h"
#include "objects/circles.h"
#include "objects/lines.h"
#include "objects/points.h"

namespace {

// Gives each test a context drawing into a recording surface, so the shapes, pens and brushes
// produced by TGPoint can be inspected. Point and Add create objects and append them to the
// document. BoundPoint adds a line or circle as a parent and calls MoveAndUpdate at the point's
// own place, which projects it onto that parent. FixLine creates a fixed-length segment and calls
// BindEndpoints, which makes its endpoints friends. The tests then drag points with MoveAndUpdate
// and check the resulting coordinates against worked numbers, along with definedness, drawing,
// picking and text.
class PointTest : public ::testing::Test {
protected:
    PointTest() {
        ctx.World.SetRect(TRect{0, 0, 800, 600});
        ctx.Surface = &surface;
    }

    TGPoint* Point(double x, double y, bool visible = true) {
        auto* p = new TGPoint(doc, visible, x, y);
        doc.Append(p);
        return p;
    }
    template <class T, class... A> T* Add(A&&... args) {
        auto* o = new T(doc, std::forward<A>(args)...);
        doc.Append(o);
        return o;
    }
    // A free base point bound to `line` (as the binding command leaves it).
    TGPoint* BoundPoint(double x, double y, TGeoObj* line) {
        TGPoint* p = Point(x, y);
        p->AddParent(line->Num);
        // Moving to the current place is what applies the new binding. For example, (100|160)
        // bound to a circle of radius 50 about (100|100) lands at (100|150).
        doc.MoveAndUpdate(p->Num, static_cast<int>(x), static_cast<int>(y));
        return p;
    }
    // A fixed-length segment bound as the creating command leaves it.
    TGFixLine* FixLine(TGPoint* a, TGPoint* b, double length) {
        auto* f = Add<TGFixLine>(a->Num, b->Num, length, true);
        // Without this call the endpoints are not friends, and the partner would not follow a
        // drag.
        f->BindEndpoints();
        return f;
    }

    TContext ctx;
    TRecordingSurface surface;
    // Declared after ctx, because doc is constructed from it and members are initialised in
    // declaration order.
    TGeoObjListe doc{ctx};
};

TEST_F(PointTest, NewPointIsNamedDrawnAndFreelyDragged) {
    TGPoint* p = Point(10, 20);
    EXPECT_EQ(p->ObjType, otPoint);
    EXPECT_EQ(p->Name(), "P1");
    EXPECT_EQ(p->Flags, 0x3200);
    // Appending a visible point already draws it once, as one rectangle on the recording surface.
    EXPECT_EQ(surface.Count(TDrawKind::Rectangle), 1u);
    doc.MoveAndUpdate(p->Num, 123, 45);
    EXPECT_EQ(p->X, 123);
    EXPECT_EQ(p->Y, 45);
    EXPECT_TRUE(p->IsDefined());
}

TEST_F(PointTest, PointBoundToCircleProjectsOntoItAndVanishesAtTheCentre) {
    TGPoint* m = Point(100, 100);
    TGPoint* on = Point(150, 100);
    auto* k = Add<TGCircle>(m->Num, on->Num, true);
    ASSERT_DOUBLE_EQ(k->Radius, 50);
    // Projection along the direction from M: (0|60) scaled to length 50 gives (100|150).
    TGPoint* q = BoundPoint(100, 160, k);
    EXPECT_DOUBLE_EQ(q->X, 100);
    EXPECT_DOUBLE_EQ(q->Y, 150);

    // The direction from M is still straight down, so even this far drag lands on (100|150) again.
    doc.MoveAndUpdate(q->Num, 100, 300);
    EXPECT_DOUBLE_EQ(q->X, 100);
    EXPECT_DOUBLE_EQ(q->Y, 150);
    EXPECT_TRUE(q->IsDefined());

    // At the centre the direction is zero, so there is no projection. The point becomes undefined
    // and FindNearest must not pick it.
    doc.MoveAndUpdate(q->Num, 100, 100);
    EXPECT_FALSE(q->IsDefined());
    EXPECT_NE(doc.FindNearest(100, 150), q->Num);

    // Dragging the circle point follows: the bound point keeps its direction from M.
    doc.MoveAndUpdate(q->Num, 100, 200);
    ASSERT_TRUE(q->IsDefined());
    doc.MoveAndUpdate(on->Num, 180, 100);
    EXPECT_DOUBLE_EQ(q->Y, 180);
}

TEST_F(PointTest, PointBoundToSegmentStaysWhenDraggedPastTheEnd) {
    TGPoint* a = Point(0, 100);
    TGPoint* b = Point(100, 100);
    auto* s = Add<TGShortLine>(a->Num, b->Num, true);
    // The foot of (50|110) on the segment y = 100 is (50|100).
    TGPoint* q = BoundPoint(50, 110, s);
    EXPECT_DOUBLE_EQ(q->X, 50);
    EXPECT_DOUBLE_EQ(q->Y, 100);

    // The foot (150|100) lies beyond B at x = 100, so the point keeps its previous place instead
    // of leaving the segment.
    doc.MoveAndUpdate(q->Num, 150, 120);
    EXPECT_DOUBLE_EQ(q->X, 50);
    EXPECT_DOUBLE_EQ(q->Y, 100);
    EXPECT_TRUE(q->IsDefined());

    // The segment moves away from under the point: it disappears and is not drawn or picked.
    doc.MoveAndUpdate(b->Num, 40, 100);
    EXPECT_FALSE(q->IsDefined());
    surface.Clear();
    q->Draw();
    EXPECT_TRUE(surface.Shapes().empty());
    EXPECT_NE(doc.FindNearest(50, 100), q->Num);

    // It comes back with the segment, at its old place.
    doc.MoveAndUpdate(b->Num, 100, 100);
    EXPECT_TRUE(q->IsDefined());
    EXPECT_DOUBLE_EQ(q->X, 50);
}

TEST_F(PointTest, PointBoundToLineTakesTheFoot) {
    TGPoint* a = Point(0, 0);
    TGPoint* b = Point(100, 0);
    auto* g = Add<TGLongLine>(a->Num, b->Num, true);
    TGPoint* q = BoundPoint(50, 10, g);
    // A line is unbounded, so the foot (150|0) is accepted even though it lies beyond B.
    doc.MoveAndUpdate(q->Num, 150, 20);
    EXPECT_DOUBLE_EQ(q->X, 150);
    EXPECT_DOUBLE_EQ(q->Y, 0);
    EXPECT_TRUE(q->Has(gfInWorld));
    // Far outside the view the point is defined but not in the world.
    doc.MoveAndUpdate(q->Num, 5000, 20);
    EXPECT_TRUE(q->IsDefined());
    EXPECT_FALSE(q->Has(gfInWorld));
}

TEST_F(PointTest, FixedSegmentPartnerFollowsAtItsLength) {
    TGPoint* a = Point(0, 0);
    TGPoint* b = Point(0, 40);
    TGFixLine* f = FixLine(a, b, 40);
    EXPECT_TRUE(a->HasFriend(b->Num));
    EXPECT_TRUE(b->HasFriend(a->Num));
    // The tie between the endpoints is the friendship checked above. Binding puts nothing into B's
    // Parents[1].
    EXPECT_EQ(b->Parents[1], 0);

    // Worked: A moves to (10|0). The vector from A to B is (-10|40) with length r = √1700 ≈ 41.23.
    // B is set to A + 40·(-10|40)/r ≈ (0.30|38.81), which keeps the distance at 40.
    doc.MoveAndUpdate(a->Num, 10, 0);
    const double r = std::sqrt(1700.0);
    EXPECT_NEAR(b->X, 10 + 40 * -10 / r, 1e-9);
    EXPECT_NEAR(b->Y, 40 * 40 / r, 1e-9);
    EXPECT_EQ(b->Parents[1], 0);
    EXPECT_TRUE(f->IsDefined());
    EXPECT_NEAR(std::hypot(b->X - a->X, b->Y - a->Y), 40, 1e-9);
}

TEST_F(PointTest, AttachedAndBoundPointTakesTheNearerIntersection) {
    // B lies on the line y = 30 and at distance 50 from A.
    TGPoint* l1 = Point(-100, 30);
    TGPoint* l2 = Point(300, 30);
    auto* g = Add<TGLongLine>(l1->Num, l2->Num, true);
    TGPoint* a = Point(0, 0);
    TGPoint* b = BoundPoint(40, 30, g);
    FixLine(a, b, 50);

    // The circle of radius 50 about (10|0) meets y = 30 at x = 10 ± 40, that is at 50 and at -30.
    // B was at 40, so the nearer solution, 50, wins.
    doc.MoveAndUpdate(a->Num, 10, 0);
    EXPECT_NEAR(b->X, 50, 1e-9);
    EXPECT_NEAR(b->Y, 30, 1e-9);
    EXPECT_EQ(b->Parents[1], g->Num);
    EXPECT_EQ(b->Parents[2], 0);

    // Out of reach: the circle of the length misses the line.
    doc.MoveAndUpdate(a->Num, 10, -40);
    EXPECT_FALSE(b->IsDefined());
    EXPECT_NEAR(b->X, 50, 1e-9);
}

TEST_F(PointTest, AttachedPointOnSegmentIsUndefinedOutsideTheSegment) {
    TGPoint* s1 = Point(0, 30);
    TGPoint* s2 = Point(45, 30);
    auto* s = Add<TGShortLine>(s1->Num, s2->Num, true);
    TGPoint* a = Point(0, 0);
    TGPoint* b = BoundPoint(40, 30, s);
    FixLine(a, b, 50);
    // Both intersections (-40|30) and (40|30) about A at (0|0); (40|30) lies on the segment.
    doc.MoveAndUpdate(a->Num, 0, 0);
    EXPECT_TRUE(b->IsDefined());
    EXPECT_NEAR(b->X, 40, 1e-9);
    // About (10|0) the nearer solution (50|30) lies beyond the segment's end.
    doc.MoveAndUpdate(a->Num, 10, 0);
    EXPECT_FALSE(b->IsDefined());
    EXPECT_NEAR(b->X, 40, 1e-9);
}

// One row per combination of point style and extra flag, with the shape kind and the bounding box
// the draw must produce.
struct TBoxCase {
    int Style;
    std::uint16_t ExtraFlags;
    TDrawKind Kind;
    TRect Box;
};

// At Punktgröße 4 and position (10.4|9.6), the square boxes run from 7 to 14 and the ellipse boxes
// from 6 to 15. A selected or delete-marked point draws a square even with style 0.
TEST_F(PointTest, DrawsCirclesOrSquaresByStyleAndState) {
    ctx.Params.Punktgröße = 4;
    const TBoxCase cases[] = {
        {2, 0, TDrawKind::Rectangle, {7, 7, 14, 14}},
        {3, 0, TDrawKind::Rectangle, {7, 7, 14, 14}},
        {0, 0, TDrawKind::Ellipse, {6, 6, 15, 15}},
        {1, 0, TDrawKind::Ellipse, {6, 6, 15, 15}},
        {0, gfSelected, TDrawKind::Rectangle, {7, 7, 14, 14}},
        {0, gfDeleteMark, TDrawKind::Rectangle, {7, 7, 14, 14}},
    };
    for (const TBoxCase& c : cases) {
        // A fresh point for each row keeps flags set by earlier rows from carrying over. Clearing
        // the surface afterwards leaves only the shape from Draw.
        TGPoint* p = Point(10.4, 9.6);
        p->PointStyle = c.Style;
        p->SetFlag(c.ExtraFlags);
        surface.Clear();
        p->Draw();
        const auto shapes = surface.Shapes();
        ASSERT_EQ(shapes.size(), 1u) << "style " << c.Style;
        EXPECT_EQ(shapes[0].Kind, c.Kind) << "style " << c.Style;
        EXPECT_EQ(shapes[0].Ints,
                  (std::vector<int>{c.Box.Left, c.Box.Top, c.Box.Right, c.Box.Bottom}))
            << "style " << c.Style;
    }
}

TEST_F(PointTest, GhostIsAHollowGreySquareAndHiddenPointsAreNotDrawn) {
    // A point created invisible draws nothing. Calling SetVisible(false) on it leaves its flags
    // unchanged.
    TGPoint* p = Point(100, 100, false);
    p->PointStyle = 0;
    surface.Clear();
    p->Draw();
    EXPECT_TRUE(surface.Shapes().empty());
    p->SetVisible(false); // created invisible: nothing happens
    EXPECT_EQ(p->Flags, 0x3000);

    // The ghost flag alone makes the hidden point draw again, as a square with the grey
    // ColorTable[1] pen and no fill.
    p->SetFlag(gfGhost);
    p->Draw();
    const auto shapes = surface.Shapes();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].Kind, TDrawKind::Rectangle);
    EXPECT_EQ(shapes[0].Pen.Color, ColorTable[1]);
    EXPECT_EQ(shapes[0].Brush.Style, bsClear);
}

// One row per combination of flags, point style and drawing argument, with the expected pen
// colour, pen width, brush style and brush colour.
struct TPenCase {
    std::uint16_t Flags;
    int Style;
    bool Drawing;
    TColor Pen;
    int Width;
    int BrushStyle;
    TColor Brush;
};

// SelectPen picks the pen and brush from the flags. With drawing false, a selected point gets the
// background colour for both. Marked, delete-marked and selected points widen the pen to 3, up
// from PenWidth 2. Style 3 leaves the brush clear.
TEST_F(PointTest, SelectPenFollowsTheStateTable) {
    TGPoint* p = Point(0, 0);
    p->Color = 0x123456;
    p->PenWidth = 2;
    const TColor bg = ctx.BackgroundColor;
    const TPenCase cases[] = {
        {gfVisible | gfSelected, 2, false, bg, 2, bsSolid, bg},
        {gfVisible | gfSelected | gfMarked, 2, true, ColorTable[7], 3, bsSolid, ColorTable[3]},
        {gfSelected, 2, true, ColorTable[3], 3, bsSolid, ColorTable[3]},
        {gfVisible | gfDeleteMark, 1, true, ColorTable[7], 3, bsSolid, ColorTable[7]},
        {gfVisible, 0, true, 0x123456, 2, bsSolid, 0x123456},
        {gfVisible, 3, true, 0x123456, 2, bsClear, 0x123456},
        {gfGhost, 2, true, ColorTable[1], 1, bsClear, 0x123456},
    };
    for (const TPenCase& c : cases) {
        // 0x3000 is what an invisible new point carries, as checked in the ghost test, so each
        // row's flags are added to that base.
        p->Flags = static_cast<std::uint16_t>(0x3000 | c.Flags);
        p->PointStyle = c.Style;
        // A dashed pen in an odd colour before every call makes any pen that SelectPen failed to
        // replace show up.
        surface.SetPen(psDash, 0xABCDEF, 9);
        p->SelectPen(c.Drawing);
        EXPECT_EQ(surface.CurrentPen().Style, psSolid);
        EXPECT_EQ(surface.CurrentPen().Color, c.Pen) << std::hex << c.Flags;
        EXPECT_EQ(surface.CurrentPen().Width, c.Width) << std::hex << c.Flags;
        EXPECT_EQ(surface.CurrentBrush().Style, c.BrushStyle) << std::hex << c.Flags;
        EXPECT_EQ(surface.CurrentBrush().Color, c.Brush) << std::hex << c.Flags;
    }
    // Neither visible nor ghost: the pen stays as it was.
    p->Flags = 0x3000;
    surface.SetPen(psDash, 0xABCDEF, 9);
    p->SelectPen(true);
    EXPECT_EQ(surface.CurrentPen().Color, 0xABCDEFu);
}

TEST_F(PointTest, EraseDrawsTheSameShapeInTheBackground) {
    TGPoint* p = Point(50, 50);
    surface.Clear();
    // Erase repeats the point's shape once, with pen and brush in the background colour.
    p->Erase();
    const auto shapes = surface.Shapes();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].Pen.Color, ctx.BackgroundColor);
    EXPECT_EQ(shapes[0].Brush.Color, ctx.BackgroundColor);
}

TEST_F(PointTest, DistanceTranslateAndScaleMaintainTheWorldFlag) {
    TGPoint* p = Point(300, 400);
    // (303|404) is 3 across and 4 down, so the distance is 5. DistanceTo also stores that value in
    // HitDist.
    EXPECT_DOUBLE_EQ(p->DistanceTo(303, 404), 5);
    EXPECT_DOUBLE_EQ(p->HitDist, 5);
    // x = 2300 is outside the 800 wide world; moving back restores gfInWorld.
    p->Translate(2000, 0);
    EXPECT_FALSE(p->Has(gfInWorld));
    p->Translate(-2000, 0);
    EXPECT_TRUE(p->Has(gfInWorld));
    // Worked: (300 − 400)·2 + 400 = 200 and (400 − 300)·2 + 300 = 500.
    p->ScaleAbout(400, 300, 2);
    EXPECT_DOUBLE_EQ(p->X, 200);
    EXPECT_DOUBLE_EQ(p->Y, 500);
    EXPECT_TRUE(p->Has(gfInWorld));
    // x becomes (200 − 400)·10 + 400 = −1600, which is outside the world.
    p->ScaleAbout(400, 300, 10);
    EXPECT_FALSE(p->Has(gfInWorld));
}

TEST_F(PointTest, DescribeNamesFreeAndBoundPoints) {
    TGPoint* a = Point(0, 0);
    TGPoint* b = Point(100, 0);
    auto* s = Add<TGShortLine>(a->Num, b->Num, true);
    TGPoint* q = BoundPoint(50, 0, s);
    // The expected texts include the double space after the name.
    EXPECT_EQ(a->Describe(), "P1  ist ein freier Basispunkt");
    EXPECT_EQ(q->Describe(), "P3  ist ein Basispunkt, der an s1 gebunden ist.");
    // After the segment is removed and a negative parent number is added, Describe reports the
    // point as free again.
    q->RemoveParent(s->Num);
    q->AddParent(-a->Num);
    EXPECT_EQ(q->Describe(), "P3  ist ein freier Basispunkt");
}

TEST_F(PointTest, FriendshipIsMutualAndRemovedOnBothSides) {
    TGPoint* a = Point(0, 0);
    TGPoint* b = Point(10, 0);
    // After adding B twice and one unknown number, each side holds two entries. A single
    // RemoveFriendship from B's side then empties both lists.
    a->AddFriendship(b->Num);
    a->AddFriendship(b->Num);
    a->AddFriendship(999); // no such object
    EXPECT_EQ(a->Friends.Count(), 2);
    EXPECT_EQ(b->Friends.Count(), 2);
    b->RemoveFriendship(a->Num);
    EXPECT_TRUE(a->Friends.Empty());
    EXPECT_TRUE(b->Friends.Empty());
}

TEST_F(PointTest, CreateFromTakesOverNumberNameChildrenAndLabel) {
    // Five invisible points fill indexes 0 to 4, so doc.At(4) is the last of them.
    for (int i = 0; i < 5; ++i)
        Point(i, 0, false);
    TGPoint* unit = static_cast<TGPoint*>(doc.At(4));
    TGPoint* c = Point(33.5, 44.25);
    c->AddParent(unit->Num);
    c->SetFlag(gfNameShown);
    TGPoint* other = Point(100, 100);
    auto* s = Add<TGShortLine>(c->Num, other->Num, true);
    const std::int32_t num = c->Num;
    const std::string name = c->Name();
    const std::int32_t nextPoint = doc.NextPointNo;
    const std::int32_t nextNum = doc.NextNum;

    // The new point takes over c's number, name, children and name label. c is left with number
    // 30000, no visibility and no children. Only NextNum advances; NextPointNo does not, so no
    // fresh name is used.
    TGPoint* p = TGPoint::CreateFrom(*c);
    EXPECT_EQ(p->Num, num);
    EXPECT_EQ(c->Num, 30000);
    EXPECT_EQ(p->Name(), name);
    EXPECT_EQ(doc.NextPointNo, nextPoint);
    EXPECT_EQ(doc.NextNum, nextNum + 1);
    EXPECT_EQ(p->ObjType, otPoint);
    EXPECT_EQ(p->X, 33.5);
    EXPECT_EQ(p->Y, 44.25);
    EXPECT_TRUE(p->Has(gfVisible | gfNameShown));
    EXPECT_FALSE(c->Has(gfVisible));
    EXPECT_EQ(p->Parents[1], 0);
    EXPECT_FALSE(unit->Children.Contains(num));
    ASSERT_EQ(p->Children.Count(), 1);
    EXPECT_EQ(p->Children[0].Num, s->Num);
    EXPECT_TRUE(c->Children.Empty());

    // Put in place as the document's conversion does, the segment follows the new point.
    doc.InsertAt(c->ListIndex() + 1, p);
    doc.SetLastActive(doc.LastActive() + 1);
    doc.DeleteWithDescendants(c);
    EXPECT_EQ(doc.FindByNum(num), p);
    doc.MoveAndUpdate(num, 10, 10);
    EXPECT_DOUBLE_EQ(s->X1, 10);
}

} // namespace
