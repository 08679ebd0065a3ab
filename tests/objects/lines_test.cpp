// Tests of the straight objects: segments, lines, base lines, angle lines, fixed-length segments.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "kernel/recording_surface.h"
#include "objects/lines.h"
#include "objects/points.h"

namespace {

// Stands in for the distance measurement: records what its segment tells it.
class TFakeMeasure : public TGeoObj, public TOwnLineDisplay {
public:
    // Adding b first and a second leaves a in slot 1 and b in slot 2, since AddParent puts the
    // newest first.
    TFakeMeasure(TGeoObjListe& doc, std::int32_t a, std::int32_t b) : TGeoObj(doc, true) {
        ObjType = otDistLine;
        AddParent(b);
        AddParent(a);
    }
    // Each call is kept in order, so a test can check the whole sequence.
    void SetOwnLine(bool on) override { Calls.push_back(on); }
    double DistanceTo(int, int) override { return FarDistance; }
    void Recompute() override {}
    void Translate(double, double) override {}
    void Draw() override {}
    void Erase() override {}
    void ScaleAbout(double, double, double) override {}
    std::string Describe() override { return {}; }
    std::vector<bool> Calls;
};

// A point that is not a free base point (as a derived point is) and stays where it is put.
class TFixedPoint : public TGPoint {
public:
    // The otMiddlePt type, together with the empty Recompute, keeps its coordinates exactly where
    // a test writes them.
    TFixedPoint(TGeoObjListe& doc, double x, double y) : TGPoint(doc, true, x, y) {
        ObjType = otMiddlePt;
    }
    void Recompute() override {}
};

class LineTest : public ::testing::Test {
protected:
    // The world is 800 by 600, so the centre the line tests anchor on is (400, 300).
    LineTest() {
        ctx.World.SetRect(TRect{0, 0, 800, 600});
        ctx.Surface = &surface;
    }
    template <class T, class... A> T* Add(A&&... args) {
        auto* o = new T(doc, std::forward<A>(args)...);
        doc.Append(o);
        return o;
    }
    TGPoint* Point(double x, double y) { return Add<TGPoint>(true, x, y); }
    // Lines store their two points three radii on either side of an anchor, so the tests measure
    // in units of this radius.
    double R() const { return ctx.World.Radius; }

    TContext ctx;
    TRecordingSurface surface;
    TGeoObjListe doc{ctx};
};

TEST_F(LineTest, SegmentCopiesItsEndPointsAndDrawsBetweenThem) {
    TGPoint* a = Point(10, 20);
    TGPoint* b = Point(110, 70);
    // The surface is cleared first, so the one recorded segment comes from adding s, drawn from
    // (10, 20) to (110, 70).
    surface.Clear();
    auto* s = Add<TGShortLine>(a->Num, b->Num, true);
    EXPECT_EQ(s->Name(), "s1");
    EXPECT_EQ(s->Parents[1], a->Num);
    EXPECT_EQ(s->Parents[2], b->Num);
    EXPECT_EQ(s->X1, 10);
    EXPECT_EQ(s->Y2, 70);
    EXPECT_TRUE(s->Has(gfDefined | gfInWorld));
    EXPECT_EQ(surface.Segments(), (std::vector<TDrawnSegment>{{{10, 20}, {110, 70}}}));
    surface.Clear();
    // Erasing draws the same segment again with a pen in ctx.BackgroundColor.
    s->Erase();
    ASSERT_EQ(surface.Segments().size(), 1u);
    EXPECT_EQ(surface.OfKind(TDrawKind::LineTo)[0].Pen.Color, ctx.BackgroundColor);
    // An undefined end point makes the segment undefined.
    a->ClearFlag(gfDefined);
    s->Recompute();
    EXPECT_FALSE(s->IsDefined());
}

// Expected is the pointer's distance, or FarDistance for a miss.
struct THitCase {
    int X, Y;
    double Expected;
};

TEST_F(LineTest, SegmentIsHitOnlyBetweenItsEnds) {
    auto* s = Add<TGShortLine>(Point(100, 100)->Num, Point(200, 100)->Num, true);
    // The segment runs from (100, 100) to (200, 100). Inside it the distance is the vertical
    // offset, 3 or 4, while both end points and anything beyond them miss, so only the open
    // interior is hit.
    const THitCase cases[] = {
        {150, 103, 3},           {150, 97, 3},
        {199, 104, 4},           {201, 101, FarDistance},
        {200, 101, FarDistance}, {99, 100, FarDistance},
        {100, 100, FarDistance},
    };
    for (const THitCase& c : cases) {
        EXPECT_DOUBLE_EQ(s->DistanceTo(c.X, c.Y), c.Expected) << c.X << "," << c.Y;
        EXPECT_DOUBLE_EQ(s->HitDist, c.Expected);
    }
}

TEST_F(LineTest, CoincidingPointsMakeADefinedSegmentButNoLine) {
    TGPoint* a = Point(300, 300);
    TGPoint* b = Point(300, 300);
    auto* s = Add<TGShortLine>(a->Num, b->Num, true);
    auto* g = Add<TGLongLine>(a->Num, b->Num, true);
    // Both points lie at (300, 300). The segment stays defined yet is missed everywhere, the line
    // has no direction and is undefined, and FindNearest answers with b, the later point.
    EXPECT_TRUE(s->IsDefined());
    EXPECT_FALSE(g->IsDefined());
    EXPECT_DOUBLE_EQ(s->DistanceTo(300, 300), FarDistance);
    EXPECT_DOUBLE_EQ(s->DistanceTo(301, 300), FarDistance);
    EXPECT_EQ(doc.FindNearest(300, 300), b->Num);
}

TEST_F(LineTest, LineStoresFarPointsThreeRadiiFromTheAnchor) {
    auto* g = Add<TGLongLine>(Point(100, 100)->Num, Point(200, 100)->Num, true);
    EXPECT_EQ(g->ObjType, otLongLine);
    EXPECT_EQ(g->Name(), "g1");
    // Anchor: the first point, which lies in the world.
    EXPECT_NEAR(g->X1, 100 - 3 * R(), 1e-9);
    EXPECT_NEAR(g->X2, 100 + 3 * R(), 1e-9);
    EXPECT_DOUBLE_EQ(g->Y1, 100);
    // The far points lie 3 radii either side of (100, 100) on y = 100, yet DistanceTo(5000, 103)
    // still gives 3: the line is hit far past its stored points.
    EXPECT_DOUBLE_EQ(g->DistanceTo(5000, 103), 3);

    // Translated, neither far point is in the world: the foot from the centre anchors.
    g->Translate(10, 5);
    // After the shift the line is y = 105. The foot from the centre (400, 300) is (400, 105), so
    // the far points lie 3 radii on either side of x = 400.
    EXPECT_NEAR(g->X1, 400 - 3 * R(), 1e-6);
    EXPECT_NEAR(g->X2, 400 + 3 * R(), 1e-6);
    EXPECT_DOUBLE_EQ(g->Y1, 105);
    EXPECT_TRUE(g->Has(gfInWorld));

    // Scaling by 2 about (400, 300) maps y = 105 to 300 + 2 · (105 − 300) = −90; the anchor keeps
    // x = 400 and the far points stay 6 radii apart.
    g->ScaleAbout(400, 300, 2);
    EXPECT_NEAR(g->X1, 400 - 3 * R(), 1e-6);
    EXPECT_NEAR(g->Y1, -90, 1e-9);
    EXPECT_NEAR(std::hypot(g->X2 - g->X1, g->Y2 - g->Y1), 6 * R(), 1e-6);
}

TEST_F(LineTest, LineFromFarPointsCrossesTheViewOrMissesIt) {
    auto* across = Add<TGLongLine>(Point(-5000, 300)->Num, Point(5000, 300)->Num, true);
    auto* missing = Add<TGLongLine>(Point(-5000, 5000)->Num, Point(5000, 5000)->Num, true);
    // across lies on y = 300 and anchors at the foot from the centre, x = 400. missing lies on y =
    // 5000: it stays defined but outside the world, and Draw records nothing for it.
    EXPECT_TRUE(across->Has(gfDefined | gfInWorld));
    EXPECT_NEAR(across->X1, 400 - 3 * R(), 1e-6);
    EXPECT_TRUE(missing->IsDefined());
    EXPECT_FALSE(missing->Has(gfInWorld));
    surface.Clear();
    across->Draw();
    missing->Draw();
    ASSERT_EQ(surface.Segments().size(), 1u);
    EXPECT_EQ(surface.Segments()[0].From.Y, 300);
}

TEST_F(LineTest, DraggedBaseLinePassesThroughThePointerInItsDirection) {
    auto* b = Add<TGBaseLine>(100, 100, 200, 150, true);
    EXPECT_EQ(b->ObjType, otBaseLine);
    // The direction is the second point minus the first, (100, 50); (300, 200) is (100, 100) plus
    // twice that, so the line passes through it.
    EXPECT_EQ(b->DirX, 100);
    EXPECT_EQ(b->DirY, 50);
    EXPECT_TRUE(b->IsDefined());
    EXPECT_NEAR(b->DistanceTo(300, 200), 0, 1e-9);

    doc.MoveAndUpdate(b->Num, 300, 300);
    EXPECT_NEAR(b->DistanceTo(300, 300), 0, 1e-9);
    // After the drag through (300, 300) the stored points must stay parallel to (100, 50): dx · 50
    // − dy · 100 = 0, a positive dx keeps the orientation, and the length is 6 radii.
    const double dx = b->X2 - b->X1;
    const double dy = b->Y2 - b->Y1;
    EXPECT_NEAR(dx * 50 - dy * 100, 0, 1e-6);
    EXPECT_GT(dx, 0);
    EXPECT_NEAR(std::hypot(dx, dy), 6 * R(), 1e-6);
}

struct TDirCase {
    double Angle;
    double RX, RY;
    double DirX, DirY; // expected unit direction on the screen
};

TEST_F(LineTest, AngleLineTurnsTheDirectionToTheReferencePointClockwise) {
    const TDirCase cases[] = {
        {PiHalf, 10, 0, 0, 1},  // from "right" turned clockwise: down
        {PiHalf, 0, -10, 1, 0}, // from "up": right
        {0, 10, 0, 1, 0},
        {Pi, 10, 0, -1, 0},
    };
    for (const TDirCase& c : cases) {
        // r lies at the case's offset from the vertex v at (200, 200); the expected directions are
        // screen directions, with y pointing down.
        TGPoint* r = Point(200 + c.RX, 200 + c.RY);
        TGPoint* v = Point(200, 200);
        auto* d = Add<TGDirLine>(r->Num, v->Num, c.Angle, true);
        EXPECT_EQ(d->ObjType, otDirLine);
        EXPECT_EQ(d->Parents[1], r->Num);
        EXPECT_EQ(d->Parents[2], v->Num);
        ASSERT_TRUE(d->Has(gfDefined | gfInWorld | gfVisible));
        const double len = std::hypot(d->X2 - d->X1, d->Y2 - d->Y1);
        EXPECT_NEAR((d->X2 - d->X1) / len, c.DirX, 1e-12) << c.Angle;
        EXPECT_NEAR((d->Y2 - d->Y1) / len, c.DirY, 1e-12) << c.Angle;
        EXPECT_NEAR(d->DistanceTo(200, 200), 0, 1e-9);
        // An angle 1e-11 away counts as the same value but one 1e-9 away does not, so the
        // tolerance lies between the two.
        EXPECT_TRUE(d->HasSameValue(TSameValue{c.Angle + 1e-11, nullptr}));
        EXPECT_FALSE(d->HasSameValue(TSameValue{c.Angle + 1e-9, nullptr}));
    }
    // Without its reference point the line is undefined.
    TGPoint* v = Point(100, 100);
    // No object 4711 exists, so the reference point is missing.
    auto* d = Add<TGDirLine>(4711, v->Num, 1.0, true);
    EXPECT_FALSE(d->IsDefined());
}

TEST_F(LineTest, DescriptionsAndNames) {
    // With ScreenScale 10, the 50 pixels from (0, 0) to (30, 40) are described as 5 cm. The fixed
    // segment is given b first, yet its text names P1 before P2.
    ctx.ScreenScale = 10;
    TGPoint* a = Point(0, 0);
    TGPoint* b = Point(30, 40);
    auto* s = Add<TGShortLine>(a->Num, b->Num, true);
    auto* g = Add<TGLongLine>(a->Num, b->Num, true);
    auto* bl = Add<TGBaseLine>(0, 0, 10, 0, true);
    auto* d = Add<TGDirLine>(a->Num, b->Num, PiHalf, true);
    auto* f = Add<TGFixLine>(b->Num, a->Num, 50.0, true);
    EXPECT_EQ(s->Describe(), "s1  ist die Strecke  [ P1 ; P2 ] ");
    EXPECT_EQ(g->Describe(), "g1  ist die Gerade  ( P1 ; P2 ) ");
    EXPECT_EQ(bl->Describe(), "g2  ist eine Basisgerade");
    EXPECT_EQ(d->Describe(),
              "g3  ist eine Gerade im festen Winkel von  90° zur Geraden  ( P1 ; P2 )");
    EXPECT_EQ(f->Describe(), "s2  ist eine Strecke der festen Länge 5 cm zwischen P1 und P2");
    // Every construction step of a line names it once more and counts it.
    EXPECT_EQ(doc.NextLineNo, 1 + 2 + 3 + 2);
    EXPECT_EQ(doc.NextSegmentNo, 3);
    // Restored under a name that another object has taken, a line gets a new "g" name.
    doc.RemoveWithDescendants(g);
    s->Rename("g1");
    doc.Restore(g);
    // g1 is held by s, so restoring g looks for a free g name; g2 and g3 belong to bl and d, which
    // leaves g4.
    EXPECT_EQ(g->Name(), "g4");
}

TEST_F(LineTest, ScalingMovesBothPointsAndTestsTheRange) {
    auto* s = Add<TGShortLine>(Point(100, 100)->Num, Point(200, 100)->Num, true);
    // Scaling by 3 about the origin takes X2 from 200 to 600, still inside the 800-wide world; a
    // further factor 1e8 puts X1 at 3e10, far outside it.
    s->ScaleAbout(0, 0, 3);
    EXPECT_DOUBLE_EQ(s->X2, 600);
    EXPECT_TRUE(s->Has(gfInWorld));
    s->ScaleAbout(0, 0, 1e8);
    EXPECT_FALSE(s->Has(gfInWorld));
    s->Translate(-5, 0);
    EXPECT_DOUBLE_EQ(s->X1, 3e10 - 5);
}

TEST_F(LineTest, SegmentTellsItsDistanceMeasureWhetherToDrawTheLine) {
    TGPoint* a = Point(0, 0);
    TGPoint* b = Point(50, 0);
    // The measure is built before the segment, with its ends in the other order.
    auto* m = Add<TFakeMeasure>(b->Num, a->Num);
    auto* s = Add<TGShortLine>(a->Num, b->Num, true);
    s->SetVisible(false);
    s->SetVisible(true);
    doc.RemoveWithDescendants(s);
    doc.Restore(s);
    // Five calls in all across construction, hiding, showing, removal and restore, alternating and
    // starting with false.
    EXPECT_EQ(m->Calls, (std::vector<bool>{false, true, false, true, false}));
    // A line never talks to a measurement.
    m->Calls.clear();
    auto* g = Add<TGLongLine>(a->Num, b->Num, true);
    g->SetVisible(false);
    doc.RemoveWithDescendants(g);
    EXPECT_TRUE(m->Calls.empty());
}

TEST_F(LineTest, RemovingASegmentReleasesBoundPointsAndRestoreKeepsThemFree) {
    TGPoint* a = Point(0, 100);
    TGPoint* b = Point(200, 100);
    auto* s = Add<TGShortLine>(a->Num, b->Num, true);
    TGPoint* q = Point(50, 100);
    q->AddParent(s->Num);
    // Removing s clears q's link in both directions.
    doc.RemoveWithDescendants(s);
    EXPECT_EQ(doc.LastActive(), 2);
    EXPECT_EQ(q->Parents[1], 0);
    EXPECT_FALSE(s->Children.Contains(q->Num));
    doc.Restore(s);
    EXPECT_EQ(q->Parents[1], 0);
    // Moving b afterwards leaves q at (50, 100), so the restore did not bind it again.
    doc.MoveAndUpdate(b->Num, 200, 300);
    EXPECT_DOUBLE_EQ(q->X, 50);
    EXPECT_DOUBLE_EQ(q->Y, 100);

    // Disposed outside the document's removal, the segment releases a point bound to it
    // itself and passes over a dangling child entry.
    TGPoint* stray = Point(60, 100);
    // The link is written directly on both sides, and 4711 names no object.
    stray->Parents[1] = s->Num;
    s->Children.Add(stray->Num);
    s->Children.Add(4711);
    s->Dispose();
    EXPECT_EQ(stray->Parents[1], 0);
}

// ---- segments of fixed length -----------------------------------------------------------------

TEST_F(LineTest, FixedSegmentIsUndefinedUntilItsSecondPointIsMoved) {
    // The ends are given as b, a, yet Parents holds a first. Although (0, 0) and (30, 40) lie
    // exactly 50 apart, the segment is undefined until BindEndpoints and a move of b.
    TGPoint* a = Point(0, 0);
    TGPoint* b = Point(30, 40);
    auto* f = Add<TGFixLine>(b->Num, a->Num, 50.0, true);
    EXPECT_EQ(f->ObjType, otFixLine);
    EXPECT_EQ(f->Parents[1], a->Num);
    EXPECT_EQ(f->Parents[2], b->Num);
    EXPECT_DOUBLE_EQ(f->Length, 50);
    EXPECT_FALSE(f->IsDefined());
    f->BindEndpoints();
    doc.MoveAndUpdate(b->Num, 30, 40);
    EXPECT_TRUE(f->Has(gfDefined | gfInWorld));
    // Off by more than 0.01 / ScreenScale pixels the segment is undefined.
    f->Length = 50 + 0.02 / ctx.ScreenScale;
    f->Recompute();
    EXPECT_FALSE(f->IsDefined());
    f->Length = 50 + 0.005 / ctx.ScreenScale;
    f->Recompute();
    EXPECT_TRUE(f->IsDefined());
    // Scaling by 2 doubles the stored length along with the geometry.
    f->ScaleAbout(0, 0, 2);
    EXPECT_DOUBLE_EQ(f->Length, 2 * (50 + 0.005 / ctx.ScreenScale));
}

TEST_F(LineTest, BindingMakesTheFreeEndFollowAPointThatIsNotFree) {
    auto* fixed = Add<TFixedPoint>(0, 0);
    TGPoint* free = Point(30, 40);
    auto* f = Add<TGFixLine>(fixed->Num, free->Num, 50.0, true);
    // The two ends start as friends. Because one end is not free, binding turns the friendship
    // into a parent link from fixed to free and clears both friend lists.
    fixed->AddFriendship(free->Num);
    f->BindEndpoints();
    EXPECT_EQ(free->Parents[1], fixed->Num);
    EXPECT_TRUE(fixed->Children.Contains(free->Num));
    EXPECT_TRUE(free->Friends.Empty());
    EXPECT_TRUE(fixed->Friends.Empty());
    EXPECT_EQ(f->RestoreEndpoint(), fixed);

    // The point follows the other end at the length; the segment is defined.
    fixed->X = 10;
    doc.MoveAndUpdate(fixed->Num, 10, 0);
    EXPECT_NEAR(std::hypot(free->X - 10, free->Y), 50, 1e-9);
    EXPECT_TRUE(f->IsDefined());

    // Binding twice changes nothing; removal dissolves it, restore binds again.
    f->BindEndpoints();
    EXPECT_EQ(free->Parents[2], 0);
    doc.RemoveWithDescendants(f);
    EXPECT_EQ(free->Parents[1], 0);
    EXPECT_FALSE(fixed->Children.Contains(free->Num));
    doc.Restore(f);
    EXPECT_EQ(free->Parents[1], fixed->Num);
}

TEST_F(LineTest, RestoreEndpointPrefersAPointThatIsNotFree) {
    TGPoint* a = Point(0, 0);
    TGPoint* b = Point(0, 40);
    auto* fixed = Add<TFixedPoint>(100, 100);
    auto* ab = Add<TGFixLine>(a->Num, b->Num, 40.0, true);
    EXPECT_EQ(ab->RestoreEndpoint(), b); // both free, the first without a parent
    // The same ab gives a different answer once a gains a parent, so the choice is made on each
    // call.
    auto* line = Add<TGShortLine>(fixed->Num, b->Num, true);
    a->AddParent(line->Num);
    EXPECT_EQ(ab->RestoreEndpoint(), a); // both free, the first has a parent
    auto* bf = Add<TGFixLine>(b->Num, fixed->Num, 40.0, true);
    EXPECT_EQ(bf->RestoreEndpoint(), fixed); // the second is not free
}

TEST_F(LineTest, MarkingGivesFreeEndsTheOtherEndAsTemporaryParentFirstEndFirst) {
    // E2 is bound to a line through E1, so E1's marking reaches E2 first.
    TGPoint* e1 = Point(100, 100);
    TGPoint* far = Point(300, 100);
    // g runs through e1 and far; e2 at (140, 100) lies on it, 40 from e1.
    auto* g = Add<TGLongLine>(e1->Num, far->Num, true);
    TGPoint* e2 = Point(140, 100);
    e2->AddParent(g->Num);
    auto* f = Add<TGFixLine>(e1->Num, e2->Num, 40.0, true);
    f->BindEndpoints();
    f->MarkWithDescendants(true);
    // Marking gives e1 the temporary parent -e2 in slot 1, while e2 keeps g and is reached and
    // marked.
    EXPECT_EQ(e1->Parents[1], -e2->Num);
    EXPECT_EQ(e2->Parents[1], g->Num);
    EXPECT_TRUE(e2->Has(gfMarked));
    f->UnmarkWithDescendants();
    // Unmarking from both f and e1 clears the partner: e1's slot 1 returns to 0 and e2 loses e1 as
    // a child.
    e1->UnmarkWithDescendants();
    EXPECT_EQ(e1->Parents[1], 0);
    EXPECT_FALSE(e2->Children.Contains(e1->Num));

    // A removed segment passes no partner on.
    doc.RemoveWithDescendants(f);
    f->ClearFlag(gfMarked);
    // After the removal, the walk from f adds no partner and does not reach e1.
    f->MarkWithDescendants(true);
    EXPECT_EQ(e1->Parents[1], 0);
    EXPECT_FALSE(e1->Has(gfMarked));
}

TEST_F(LineTest, RemovalDissolvesFriendshipAndRestoreRebindsAndUpdates) {
    TGPoint* a = Point(0, 0);
    // b starts 40.3 from a, while the fixed length is 40.
    TGPoint* b = Point(0, 40.3);
    auto* f = Add<TGFixLine>(a->Num, b->Num, 40.0, true);
    f->BindEndpoints();
    doc.RemoveWithDescendants(f);
    EXPECT_TRUE(a->Friends.Empty());
    EXPECT_TRUE(b->Friends.Empty());
    doc.Restore(f);
    EXPECT_TRUE(a->HasFriend(b->Num));
    // The update starts at the second end (both free, the first without parent): it moves
    // to its own rounded position and the first end follows at the length.
    EXPECT_EQ(b->X, 0);
    EXPECT_EQ(b->Y, 40);
    EXPECT_NEAR(std::hypot(a->X - b->X, a->Y - b->Y), 40, 1e-9);
    EXPECT_TRUE(f->IsDefined());
    // No negative parent entry remains, so no temporary partner outlasts the restore.
    for (int i = 0; i < doc.Count(); ++i)
        EXPECT_GE(doc.At(i)->Parents[1], 0);
}

TEST_F(LineTest, DisposeUnlinksBothEndPoints) {
    auto* fixed = Add<TFixedPoint>(0, 0);
    TGPoint* free = Point(0, 40);
    TGPoint* c = Point(40, 0);
    auto* f1 = Add<TGFixLine>(fixed->Num, free->Num, 40.0, true);
    f1->BindEndpoints();
    // f1 joins a fixed point to a free one and binds free below fixed; f2 joins two free points,
    // which stay friends.
    auto* f2 = Add<TGFixLine>(free->Num, c->Num, 40.0, true);
    f2->BindEndpoints();
    ASSERT_TRUE(free->HasFriend(c->Num));
    // The number is read before the deletion, so the later check needs no access to f1.
    const std::int32_t f1Num = f1->Num;
    doc.DeleteWithDescendants(f1);
    EXPECT_EQ(free->Parents[1], 0);
    EXPECT_FALSE(fixed->Children.Contains(free->Num));
    EXPECT_FALSE(fixed->Children.Contains(f1Num));
    doc.DeleteWithDescendants(f2);
    EXPECT_TRUE(free->Friends.Empty());
    EXPECT_TRUE(c->Friends.Empty());
    EXPECT_TRUE(free->Children.Empty());
    EXPECT_TRUE(c->Children.Empty());
    // -1 reports that no fixed-length segment joins free and c any more.
    EXPECT_EQ(doc.FixedLengthBetween(free->Num, c->Num), -1);
}

} // namespace
