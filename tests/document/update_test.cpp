// Tests of the document with points and segments: update order, picking, undo, names, long chains.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "kernel/null_surface.h"
#include "kernel/recording_surface.h"
#include "objects/lines.h"
#include "objects/points.h"

namespace {

// Point and segment that note every Refresh in a shared log.
class TLoggedPoint : public TGPoint {
public:
    // Builds a free base point at (x, y) and keeps a pointer to the fixture's log, so the vector
    // must outlive the point; every logged object in a test appends to the same vector.
    TLoggedPoint(TGeoObjListe& doc, double x, double y, std::vector<std::int32_t>& log)
        : TGPoint(doc, true, x, y), Log(&log) {}
    // Appends Num before delegating, so the log shows the order in which Refresh is entered, not
    // the order in which it finishes.
    void Refresh() override {
        Log->push_back(Num);
        TGPoint::Refresh();
    }
    std::vector<std::int32_t>* Log;
};

// Segment counterpart of TLoggedPoint: a segment from point a to point b that writes its Num into
// the shared log on every Refresh.
class TLoggedSegment : public TGShortLine {
public:
    TLoggedSegment(TGeoObjListe& doc, std::int32_t a, std::int32_t b,
                   std::vector<std::int32_t>& log)
        : TGShortLine(doc, a, b, true), Log(&log) {}
    void Refresh() override {
        Log->push_back(Num);
        TGShortLine::Refresh();
    }
    std::vector<std::int32_t>* Log;
};

// The midpoint of two points, as a derived point (not a free base point) that a removal
// takes along instead of releasing.
class TMidPoint : public TGPoint {
public:
    // Both points are added as parents; the average is symmetric, so which of them ends up in
    // Parents[1] does not change X or Y. Recompute and Draw run here so the point already has
    // coordinates when Add appends it.
    TMidPoint(TGeoObjListe& doc, std::int32_t a, std::int32_t b) : TGPoint(doc, false, 0, 0) {
        ObjType = otMiddlePt;
        AddParent(b);
        AddParent(a);
        SetFlag(gfVisible);
        Recompute();
        Draw();
    }
    // Looks both parents up by number; if either is gone or undefined, only gfDefined is cleared
    // and X, Y keep their old values. Example: parents at (100,0) and (200,100) give (150,50),
    // which the restore test checks as m->X == 150.
    void Recompute() override {
        const TGPoint* a = AsPoint(Doc().FindByNum(Parents[1]));
        const TGPoint* b = AsPoint(Doc().FindByNum(Parents[2]));
        if (!a || !b || !a->IsDefined() || !b->IsDefined()) {
            ClearFlag(gfDefined);
            return;
        }
        SetFlag(gfDefined | gfInWorld);
        X = (a->X + b->X) / 2;
        Y = (a->Y + b->Y) / 2;
    }
};

// The midpoint of a segment: the deep chains hang on these.
class TSegmentMidpoint : public TGPoint {
public:
    // Its only parent is a segment, so a chain of these points depends on segments rather than
    // directly on points, and every level adds another step to an update.
    TSegmentMidpoint(TGeoObjListe& doc, std::int32_t segment) : TGPoint(doc, false, 0, 0) {
        ObjType = otMiddlePt;
        AddParent(segment);
        SetFlag(gfVisible);
        Recompute();
        Draw();
    }
    // Averages the stored endpoints X1,Y1 and X2,Y2 of the parent segment, so the segment must be
    // refreshed before this point. Example: a segment from (0,300) to (800,300) gives (400,300).
    void Recompute() override {
        const TGShortLine* s = AsShortLine(Doc().FindByNum(Parents[1]));
        if (!s || !s->IsDefined()) {
            ClearFlag(gfDefined);
            return;
        }
        SetFlag(gfDefined | gfInWorld);
        X = (s->X1 + s->X2) / 2;
        Y = (s->Y1 + s->Y2) / 2;
    }
};

// The fixture has an 800 by 600 world and a recording surface, so tests can inspect the drawing
// calls that an update makes.
class UpdateTest : public ::testing::Test {
protected:
    UpdateTest() {
        ctx.World.SetRect(TRect{0, 0, 800, 600});
        ctx.Surface = &surface;
    }
    // Builds a T with the document as its first constructor argument and appends it, so list order
    // within a test is the order of the Add calls.
    template <class T, class... A> T* Add(A&&... args) {
        auto* o = new T(doc, std::forward<A>(args)...);
        doc.Append(o);
        return o;
    }
    // A free base point; the true argument is the same one the logged points pass for their free
    // points.
    TGPoint* Point(double x, double y) { return Add<TGPoint>(true, x, y); }
    // Loops to Count rather than LastActive, so removed objects kept past the active part are
    // checked as well; slots 1 to 3 are the parent slots that the tests read.
    bool NoNegativeParents() const {
        for (int i = 0; i < doc.Count(); ++i)
            for (int k = 1; k <= 3; ++k)
                if (doc.At(i)->Parents[k] < 0) return false;
        return true;
    }
    // A gfMarked flag left on any object, removed ones included, would mean that an update did not
    // clear its marks.
    bool NoMarks() const {
        for (int i = 0; i < doc.Count(); ++i)
            if (doc.At(i)->Has(gfMarked)) return false;
        return true;
    }

    // ctx is declared before doc because doc takes it by reference in its initializer; the
    // constructor body then fills in World and Surface.
    TContext ctx;
    TRecordingSurface surface;
    TGeoObjListe doc{ctx};
    // Shared by every TLoggedPoint and TLoggedSegment of a test.
    std::vector<std::int32_t> log;
};

TEST_F(UpdateTest, EachDescendantIsRefreshedOnceAfterAllItsParents) {
    auto* p1 = Add<TLoggedPoint>(0.0, 100.0, log);
    auto* p2 = Add<TLoggedPoint>(200.0, 100.0, log);
    auto* s1 = Add<TLoggedSegment>(p1->Num, p2->Num, log);
    auto* q = Add<TLoggedPoint>(100.0, 100.0, log);
    // Q is a free point, but giving it s1 as a parent makes it a descendant of s1 and so part of
    // every update that reaches s1.
    q->AddParent(s1->Num);
    // s2 has two marked parents, P1 and Q; it is refreshed after Q.
    auto* s2 = Add<TLoggedSegment>(p1->Num, q->Num, log);
    auto* other = Add<TLoggedSegment>(p2->Num, q->Num, log);

    // P1 is the root of the update. s2 depends on P1 both directly and through Q, yet it must
    // appear only once, after Q.
    doc.MoveAndUpdate(p1->Num, 0, 50);
    EXPECT_EQ(log, (std::vector<std::int32_t>{p1->Num, s1->Num, q->Num, s2->Num, other->Num}));
    EXPECT_TRUE(NoMarks());
    EXPECT_DOUBLE_EQ(s2->Y1, 50);
    // s2's second end is Q, so it must show Q's refreshed X and not the X it had before the
    // update.
    EXPECT_DOUBLE_EQ(s2->X2, q->X);

    // Dragging Q leaves P1, P2 and s1 alone.
    log.clear();
    // Q's descendants are only s2 and other; P1, P2 and s1 are its ancestors and must not show up
    // in the log.
    doc.MoveAndUpdate(q->Num, 120, 0);
    EXPECT_EQ(log, (std::vector<std::int32_t>{q->Num, s2->Num, other->Num}));
}

TEST_F(UpdateTest, RefreshErasesTheOldAndDrawsTheNewSegment) {
    TGPoint* a = Point(0, 100);
    TGPoint* b = Point(200, 100);
    Add<TGShortLine>(a->Num, b->Num, true);
    // Clearing drops the calls made while building, so only the drag's drawing is recorded.
    surface.Clear();
    doc.MoveAndUpdate(b->Num, 200, 300);
    const auto segs = surface.Segments();
    const auto lines = surface.OfKind(TDrawKind::LineTo);
    // Exactly two segments are drawn: first the old position in the background colour, which
    // erases it, then the new position in pen colour 0.
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_EQ(segs[0], (TDrawnSegment{{0, 100}, {200, 100}}));
    EXPECT_EQ(lines[0].Pen.Color, ctx.BackgroundColor);
    EXPECT_EQ(segs[1], (TDrawnSegment{{0, 100}, {200, 300}}));
    EXPECT_EQ(lines[1].Pen.Color, 0u);
}

// a and b are hypot(60,80) = 100 apart, which is exactly the fixed length, so binding them changes
// nothing at the start.
TEST_F(UpdateTest, DraggingOneEndOfAFixedSegmentDragsTheOtherAlong) {
    TGPoint* a = Point(100, 100);
    TGPoint* b = Point(160, 180);
    auto* f = Add<TGFixLine>(a->Num, b->Num, 100.0, true);
    f->BindEndpoints();
    // Moving b onto its own spot runs one update with the bound segment before the checked moves.
    doc.MoveAndUpdate(b->Num, 160, 180);
    ASSERT_TRUE(f->IsDefined());

    // Each row drags one end to (X, Y) and checks where the other end lands. Example: a goes to
    // (130,90) while b is at (160,180); b is pushed out along the direction (30,90) to distance
    // 100.
    const struct {
        TGPoint* Dragged;
        TGPoint* Other;
        int X, Y;
    } moves[] = {{a, b, 130, 90}, {b, a, 400, 400}, {a, b, 700, 100}};
    for (const auto& m : moves) {
        const double ox = m.Other->X;
        const double oy = m.Other->Y;
        doc.MoveAndUpdate(m.Dragged->Num, m.X, m.Y);
        EXPECT_EQ(m.Dragged->X, m.X);
        EXPECT_EQ(m.Dragged->Y, m.Y);
        // The dragged point lands exactly on the target, and the follower ends at exactly the
        // fixed length from it.
        EXPECT_NEAR(std::hypot(m.Other->X - m.X, m.Other->Y - m.Y), 100, 1e-9);
        // The follower stays on the line from the new position through its old one.
        EXPECT_NEAR((ox - m.X) * (m.Other->Y - m.Y) - (oy - m.Y) * (m.Other->X - m.X), 0, 1e-6);
        // A positive dot product means the follower stays on the same side of the dragged point
        // instead of flipping through it.
        EXPECT_GT((ox - m.X) * (m.Other->X - m.X) + (oy - m.Y) * (m.Other->Y - m.Y), 0);
        EXPECT_TRUE(f->IsDefined());
        EXPECT_TRUE(NoNegativeParents());
        EXPECT_TRUE(NoMarks());
        // Each end keeps exactly one child across repeated drags, so updates do not add links.
        EXPECT_TRUE(a->Children.Count() == 1 && b->Children.Count() == 1);
    }
}

// FixedLengthBetween accepts the two points in either order and returns -1 when no fixed segment
// joins them.
TEST_F(UpdateTest, FixedLengthBetweenFindsTheFirstSegmentInListOrder) {
    TGPoint* a = Point(0, 0);
    TGPoint* b = Point(0, 30);
    TGPoint* c = Point(0, 60);
    EXPECT_EQ(doc.FixedLengthBetween(a->Num, b->Num), -1);
    auto* first = Add<TGFixLine>(b->Num, a->Num, 30.0, true);
    Add<TGFixLine>(a->Num, b->Num, 31.0, true);
    Add<TGFixLine>(b->Num, c->Num, 30.0, true);
    EXPECT_EQ(doc.FixedLengthBetween(a->Num, b->Num), 30);
    EXPECT_EQ(doc.FixedLengthBetween(b->Num, a->Num), 30);
    EXPECT_EQ(doc.FixedLengthBetween(a->Num, c->Num), -1);
    // Removed segments are still found; the lowest list index wins.
    doc.RemoveWithDescendants(first);
    EXPECT_EQ(doc.FixedLengthBetween(a->Num, b->Num), 31);
    doc.DeleteWithDescendants(first);
    EXPECT_EQ(doc.FixedLengthBetween(a->Num, b->Num), 31);
    // A number that belongs to no object also gives -1.
    EXPECT_EQ(doc.FixedLengthBetween(a->Num, 4711), -1);
}

// RelinkFixedSegments(a) binds a to the far end of each fixed segment touching it, whichever end a
// is. The b to c segment does not touch a, so it adds no link.
TEST_F(UpdateTest, RelinkFixedSegmentsBindsEverySegmentAtThePoint) {
    TGPoint* a = Point(0, 0);
    TGPoint* b = Point(0, 30);
    TGPoint* c = Point(40, 0);
    Add<TGFixLine>(a->Num, b->Num, 30.0, true);
    Add<TGFixLine>(c->Num, a->Num, 40.0, true);
    Add<TGFixLine>(b->Num, c->Num, 50.0, true);
    doc.RelinkFixedSegments(a->Num);
    EXPECT_TRUE(a->HasFriend(b->Num));
    EXPECT_TRUE(a->HasFriend(c->Num));
    EXPECT_FALSE(b->HasFriend(c->Num));
    // A second call finds the links already there and does not duplicate them.
    doc.RelinkFixedSegments(a->Num);
    EXPECT_EQ(a->Friends.Count(), 2);
}

struct TPickCase {
    const char* What;
    int X, Y;
    // Index into the objs vector of the test; the points of the far line are not in it.
    int Expected; // index into the objects of the fixture, -1 for nothing
};

TEST_F(UpdateTest, FindNearestPrefersPointsThenSegmentsThenTheMostRecentSegment) {
    // With capture radius 5, the case at exactly distance 5 picks nothing, so a hit needs a
    // distance strictly below 5.
    ctx.Params.Fangbereich = 5;
    TGPoint* a = Point(100, 100);                         // 0
    TGPoint* b = Point(300, 100);                         // 1
    auto* line = Add<TGLongLine>(a->Num, b->Num, true);   // 2
    auto* s = Add<TGShortLine>(a->Num, b->Num, true);     // 3
    auto* newer = Add<TGShortLine>(a->Num, b->Num, true); // 4
    TGPoint* c = Point(100, 300);                         // 5
    TGPoint* d = Point(300, 400);                         // 6
    auto* lone = Add<TGShortLine>(c->Num, d->Num, true);  // 7
    // A vertical line at x = 600, at least 200 away from every query; it only makes sure that an
    // extra line changes no result.
    auto* far = Add<TGLongLine>(Point(600, 0)->Num, Point(600, 10)->Num, true);
    const std::vector<TGeoObj*> objs{a, b, line, s, newer, c, d, lone};
    (void)far;
    const TPickCase cases[] = {
        {"point beats segment", 102, 101, 0},
        {"most recent of two segments", 200, 102, 4},
        {"segment beats line", 200, 104, 4},
        {"line beyond the segment's end", 400, 101, 2},
        {"exactly Fangbereich away", 400, 105, -1},
        {"just inside", 400, 104, 2},
        {"nothing near", 150, 200, -1},
    };
    // Each case is checked independently against the same document; What names the failing case.
    for (const TPickCase& pc : cases)
        EXPECT_EQ(doc.FindNearest(pc.X, pc.Y), pc.Expected < 0 ? -1 : objs[pc.Expected]->Num)
            << pc.What;

    // Neither hidden, undefined nor removed objects are picked.
    newer->SetVisible(false);
    EXPECT_EQ(doc.FindNearest(200, 102), s->Num);
    // With s removed and newer hidden, only the long line is still in range.
    doc.RemoveWithDescendants(s);
    EXPECT_EQ(doc.FindNearest(200, 102), line->Num);
    // With gfGhost set, the hidden newer segment is picked again and wins over the line.
    newer->SetFlag(gfGhost);
    EXPECT_EQ(doc.FindNearest(200, 102), newer->Num);
    // Moving D onto C collapses the lone segment to zero length, yet it stays defined.
    doc.MoveAndUpdate(d->Num, 100, 300);
    EXPECT_TRUE(lone->IsDefined());
    // Two points on one spot: the more recent wins; the collapsed segment is never hit.
    EXPECT_EQ(doc.FindNearest(100, 301), d->Num);
}

// Indices 0 to 4 hold p1, p2, s1, m and q; LastActive is the index of the last active object.
TEST_F(UpdateTest, RemoveRestoreAndUndeleteOrder) {
    TGPoint* p1 = Point(0, 100);
    TGPoint* p2 = Point(200, 100);
    auto* s1 = Add<TGShortLine>(p1->Num, p2->Num, true);
    auto* m = Add<TMidPoint>(p1->Num, p2->Num);
    TGPoint* q = Point(50, 100);
    q->AddParent(s1->Num);
    ASSERT_EQ(doc.LastActive(), 4);

    // Removing s1 releases Q and removes s1 only.
    doc.RemoveWithDescendants(s1);
    EXPECT_EQ(doc.LastActive(), 3);
    EXPECT_EQ(doc.At(4), s1);
    EXPECT_EQ(q->Parents[1], 0);
    EXPECT_TRUE(q->IsActive());
    // Restoring s1 does not re-attach Q: Q's parent slot stays 0, as checked later.
    doc.Restore(s1);
    EXPECT_EQ(doc.LastActive(), 4);

    // Removing P1 takes s1 and M along: LastActive drops by three.
    doc.RemoveWithDescendants(p1);
    EXPECT_EQ(doc.LastActive(), 1);
    EXPECT_EQ(doc.At(2), p1);
    EXPECT_EQ(doc.At(3), s1);
    EXPECT_EQ(doc.At(4), m);
    EXPECT_FALSE(p1->IsDrawable());

    // Undelete three times: P1, then s1, then M; Q stays free.
    const std::vector<TGeoObj*> expected{p1, s1, m};
    // Each Restore takes the object just past LastActive, so the objects come back in the order
    // they were taken away.
    for (TGeoObj* o : expected) {
        TGeoObj* next = doc.At(doc.LastActive() + 1);
        EXPECT_EQ(next, o);
        doc.Restore(next);
    }
    EXPECT_EQ(doc.LastActive(), 4);
    EXPECT_EQ(q->Parents[1], 0);
    // P1 goes to (100,0): M becomes ((100+200)/2, (0+100)/2) = (150,50), s1's first end follows
    // it, and the free Q keeps Y 100.
    doc.MoveAndUpdate(p1->Num, 100, 0);
    EXPECT_DOUBLE_EQ(m->X, 150);
    EXPECT_DOUBLE_EQ(s1->X1, 100);
    EXPECT_DOUBLE_EQ(q->Y, 100);

    // Constructing the removed segment again finds it with its old number.
    doc.RemoveWithDescendants(s1);
    TGeoObj* found = nullptr;
    // The ends are given in reverse order and s1 is removed, yet the removed s1 itself is found.
    ASSERT_TRUE(doc.FindDuplicate(otShortLine, p2->Num, p1->Num, 0, 0, "", found));
    EXPECT_EQ(found, s1);
}

TEST_F(UpdateTest, AutoNameReusesFreedNamesWhileTheCounterGoesOn) {
    TGPoint* p1 = Point(0, 0);
    TGPoint* p2 = Point(10, 0);
    TGPoint* p3 = Point(20, 0);
    EXPECT_EQ(p1->Name(), "P1");
    EXPECT_EQ(p2->Name(), "P2");
    EXPECT_EQ(p3->Name(), "P3");
    // Deleting P2 frees its name, but NextPointNo has already passed 4 and does not go back.
    doc.DeleteWithDescendants(p2);
    TGPoint* p4 = Point(30, 0);
    EXPECT_EQ(p4->Name(), "P2");
    EXPECT_EQ(doc.NextPointNo, 5);
    // Removed (not deleted) names are free as well while the object is away.
    doc.RemoveWithDescendants(p3);
    EXPECT_EQ(Point(40, 0)->Name(), "P3");
    doc.Restore(p3);
    // On its return p3 finds P3 taken by the newer point and comes back as P4.
    EXPECT_EQ(p3->Name(), "P4");
}

// ---- long chains --------------------------------------------------------------------------

constexpr int kChain = 100000;

// A null surface replaces the recording surface set by the base constructor, so drags over 100000
// objects record no drawing.
class ChainTest : public UpdateTest {
protected:
    ChainTest() { ctx.Surface = &null; }
    TNullSurface null;
};

// The rope has 100001 points spaced 2 apart on y = 300, each neighbouring pair bound by a fixed
// segment of length 2.
TEST_F(ChainTest, RopeOfFixedSegmentsFollowsItsDraggedEnd) {
    std::vector<TGPoint*> pts;
    pts.reserve(kChain + 1);
    for (int i = 0; i <= kChain; ++i)
        pts.push_back(Point(2.0 * i, 300));
    std::vector<TGFixLine*> segs;
    segs.reserve(kChain);
    for (int i = 1; i <= kChain; ++i) {
        segs.push_back(Add<TGFixLine>(pts[i - 1]->Num, pts[i]->Num, 2.0, true));
        segs.back()->BindEndpoints();
    }
    // Pulled 10 pixels to the left, every point follows by 10 pixels.
    doc.MoveAndUpdate(pts[0]->Num, -10, 300);
    // Every point moves 10 to the left: pts[1] goes from 2 to -8 and the last point from 200000 to
    // 199990.
    EXPECT_NEAR(pts[1]->X, -8, 1e-9);
    EXPECT_NEAR(pts[kChain]->X, 2.0 * kChain - 10, 1e-6);
    EXPECT_TRUE(segs[kChain - 1]->IsDefined());
    EXPECT_TRUE(NoNegativeParents());
    EXPECT_TRUE(NoMarks());

    // Pulled at the other end the rope follows the other way.
    doc.MoveAndUpdate(pts[kChain]->Num, 2 * kChain, 300);
    EXPECT_NEAR(pts[0]->X, 0, 1e-6);
    EXPECT_TRUE(NoNegativeParents());

    doc.RemoveWithDescendants(pts[kChain / 2]);
    // The list holds 200001 objects with last index 200000; the middle point and its two fixed
    // segments go, so LastActive is 200000 - 3.
    EXPECT_EQ(doc.LastActive(), 2 * kChain - 3);
    EXPECT_FALSE(pts[kChain / 2 + 1]->HasFriend(pts[kChain / 2]->Num));
    // Restores the object just past LastActive until none is left, which brings the point and both
    // segments back.
    while (doc.LastActive() + 1 < doc.Count())
        doc.Restore(doc.At(doc.LastActive() + 1));
    EXPECT_TRUE(pts[kChain / 2 + 1]->HasFriend(pts[kChain / 2]->Num));
    doc.ClearDocument();
    EXPECT_EQ(doc.Count(), 5);
}

// Each new point depends on the two before it, so the update from a runs through a dependency
// chain about 100000 steps deep.
TEST_F(ChainTest, DeepChainIsDraggedRemovedRestoredAndDeleted) {
    // Each segment joins the two points before it; its midpoint is the next point.
    TGPoint* a = Point(0, 300);
    TGPoint* b = Point(800, 300);
    std::vector<TGPoint*> pts{a, b};
    pts.reserve(kChain + 2);
    for (int i = 2; i < kChain + 2; ++i) {
        auto* s = Add<TGShortLine>(pts[i - 2]->Num, pts[i - 1]->Num, true);
        pts.push_back(Add<TSegmentMidpoint>(s->Num));
    }
    const int total = doc.Count();
    // The recurrence x(i) = (x(i-2) + x(i-1)) / 2 tends to x0 + (x1 - x0) * 2/3. With a at (300,0)
    // and b at (800,300), that is (633.33, 200).
    doc.MoveAndUpdate(a->Num, 300, 0);
    // The points converge to a third of the way from the first point to the second.
    EXPECT_NEAR(pts.back()->X, 300 + (800 - 300) * 2.0 / 3, 1e-6);
    EXPECT_NEAR(pts.back()->Y, 200, 1e-6);
    EXPECT_TRUE(NoMarks());

    // Every segment and midpoint descends from a, so only b stays active, at index 0, with a right
    // behind it.
    doc.RemoveWithDescendants(a);
    EXPECT_EQ(doc.LastActive(), 0); // only the second point stays
    EXPECT_EQ(doc.At(1), a);
    while (doc.LastActive() + 1 < doc.Count())
        doc.Restore(doc.At(doc.LastActive() + 1));
    EXPECT_EQ(doc.LastActive(), total - 1);
    // The chain has kChain + 2 points named in creation order, so the last one must still be
    // P100002 after the full restore.
    std::string lastName = "P";
    lastName += std::to_string(kChain + 2);
    EXPECT_EQ(pts.back()->Name(), lastName);
    doc.MoveAndUpdate(a->Num, 0, 300);
    EXPECT_NEAR(pts.back()->Y, 300, 1e-6);

    // Deleting a takes every derived object with it and leaves b alone, with no children.
    doc.DeleteWithDescendants(a);
    EXPECT_EQ(doc.Count(), 1);
    EXPECT_TRUE(b->Children.Empty());
}

} // namespace
