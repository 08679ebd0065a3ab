// Binding a point to a line or circle, releasing it, and the circularity test of fixed segments.
#include <gtest/gtest.h>

#include <cmath>

#include "document/document_binding.h"
#include "document/geoobjliste.h"
#include "kernel/recording_surface.h"
#include "objects/circles.h"
#include "objects/derived_points.h"
#include "objects/lines.h"
#include "objects/points.h"

namespace {

// Each test gets an 800×600 world and a recording surface, so nothing is drawn to a screen.
class BindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ctx.World.SetRect(TRect{0, 0, 800, 600});
        Ctx.Surface = &Surface;
    }
    template <class T> T* Add(T* o) {
        Doc.Append(o);
        return o;
    }
    // A free, visible point appended to the document.
    TGPoint* Point(double x, double y) { return Add(new TGPoint(Doc, true, x, y)); }
    // Looks the child up by its object number, not by pointer.
    bool HasChild(const TGeoObj* parent, const TGeoObj* child) const {
        for (int i = 0; i < parent->Children.Count(); ++i)
            if (parent->Children[i].Num == child->Num) return true;
        return false;
    }

    TContext Ctx;
    TRecordingSurface Surface;
    TGeoObjListe Doc{Ctx};
};

TEST_F(BindingTest, APointBoundToALineMovesOntoItAndTakesItsDescendantsAlong) {
    TGPoint* a = Point(100, 100);
    TGPoint* b = Point(500, 100);
    auto* line = Add(new TGLongLine(Doc, a->Num, b->Num, true));
    TGPoint* p = Point(300, 160);
    TGPoint* q = Point(300, 400);
    auto* m = Add(new TGMiddlePt(Doc, p->Num, q->Num, true));

    // Binding sets Parents[1] to the line and drops p perpendicularly onto it: from (300, 160) to
    // (300, 100). The midpoint of (300, 100) and (300, 400) then sits at y = 250.
    EXPECT_EQ(BindPointToLine(Doc, p->Num, line->Num), TBindResult::Bound);
    EXPECT_EQ(p->Parents[1], line->Num);
    EXPECT_TRUE(HasChild(line, p));
    EXPECT_NEAR(p->Y, 100, 1e-9);
    EXPECT_NEAR(p->X, 300, 1e-9);
    EXPECT_NEAR(m->Y, 250, 1e-9); // the midpoint followed

    // Dragging the line's end moves the bound point with it.
    Doc.MoveAndUpdate(b->Num, 500, 300);
    // A zero cross product means a, b and p are collinear, so p is still on the tilted line.
    EXPECT_NEAR(std::abs((b->X - a->X) * (p->Y - a->Y) - (b->Y - a->Y) * (p->X - a->X)), 0, 1e-6);
}

TEST_F(BindingTest, BindingAgainReleasesTheFormerLineAndReleaseFreesThePoint) {
    TGPoint* a = Point(100, 100);
    TGPoint* b = Point(500, 100);
    TGPoint* c = Point(100, 300);
    auto* l1 = Add(new TGLongLine(Doc, a->Num, b->Num, true));
    // Centre (100, 300) to a at (100, 100) gives radius 200.
    auto* circle = Add(new TGCircle(Doc, c->Num, a->Num, true)); // radius 200
    TGPoint* p = Point(300, 120);
    ASSERT_EQ(BindPointToLine(Doc, p->Num, l1->Num), TBindResult::Bound);
    ASSERT_EQ(BindPointToLine(Doc, p->Num, circle->Num), TBindResult::Bound);
    EXPECT_EQ(p->Parents[1], circle->Num);
    // The second binding replaces the first, so Parents[2] stays 0 and l1 loses its child.
    EXPECT_EQ(p->Parents[2], 0);
    EXPECT_FALSE(HasChild(l1, p));
    EXPECT_NEAR(std::hypot(p->X - c->X, p->Y - c->Y), 200, 1e-6);

    EXPECT_TRUE(ReleasePointBinding(Doc, p->Num));
    EXPECT_EQ(p->Parents[1], 0);
    EXPECT_FALSE(HasChild(circle, p));
    // Release answers false when the point has no binding.
    EXPECT_FALSE(ReleasePointBinding(Doc, p->Num)); // nothing left to release
}

TEST_F(BindingTest, ALineBuiltFromThePointCannotCarryIt) {
    TGPoint* p = Point(100, 100);
    TGPoint* q = Point(300, 200);
    TGPoint* r = Point(300, 400);
    auto* direct = Add(new TGLongLine(Doc, p->Num, q->Num, true));
    auto* m = Add(new TGMiddlePt(Doc, p->Num, r->Num, true));
    auto* indirect = Add(new TGShortLine(Doc, m->Num, q->Num, true));
    for (TGeoObj* line : {static_cast<TGeoObj*>(direct), static_cast<TGeoObj*>(indirect)}) {
        // Both the line through p itself and the one built from p's midpoint depend on p, so both
        // answer TooClose. p stays unmoved and unbound, and no gfMarked flag is left on either
        // object.
        EXPECT_EQ(BindPointToLine(Doc, p->Num, line->Num), TBindResult::TooClose);
        EXPECT_EQ(p->Parents[1], 0);
        EXPECT_DOUBLE_EQ(p->X, 100);
        EXPECT_FALSE(p->Has(gfMarked));
        EXPECT_FALSE(line->Has(gfMarked));
    }
}

TEST_F(BindingTest, APointFollowingAnotherAtAFixedDistanceIsNotBoundAgain) {
    TGPoint* a = Point(100, 100);
    TGPoint* b = Point(300, 100);
    auto* m = Add(new TGMiddlePt(Doc, a->Num, b->Num, true));
    TGPoint* p = Point(200, 200);
    auto* s = Add(new TGFixLine(Doc, m->Num, p->Num, 100, true));
    // After BindEndpoints, p has m as its parent at the fixed distance.
    s->BindEndpoints();
    ASSERT_EQ(p->Parents[1], m->Num);
    TGPoint* c = Point(500, 100);
    auto* line = Add(new TGLongLine(Doc, c->Num, Point(500, 400)->Num, true));
    // A point that already follows another is refused with FixedToPoint and keeps its parent.
    EXPECT_EQ(BindPointToLine(Doc, p->Num, line->Num), TBindResult::FixedToPoint);
    EXPECT_EQ(p->Parents[1], m->Num);
    // Nothing else can be bound either: no line, missing objects, a derived point.
    EXPECT_EQ(BindPointToLine(Doc, a->Num, b->Num), TBindResult::NotApplicable);
    EXPECT_EQ(BindPointToLine(Doc, a->Num, 9999), TBindResult::NotApplicable);
    EXPECT_EQ(BindPointToLine(Doc, m->Num, line->Num), TBindResult::NotApplicable);
}

TEST_F(BindingTest, CircularityTestOfAFixedSegment) {
    // Independent points pass.
    TGPoint* a = Point(100, 100);
    TGPoint* b = Point(300, 100);
    EXPECT_EQ(TestCircularity(Doc, a->Num, b->Num), TCircularity::Passes);

    // A point bound to a line through the other end: only the binding ties them; it goes.
    TGPoint* c = Point(100, 400);
    auto* line = Add(new TGLongLine(Doc, a->Num, c->Num, true));
    TGPoint* p = Point(110, 250);
    ASSERT_EQ(BindPointToLine(Doc, p->Num, line->Num), TBindResult::Bound);
    // PassesAfterRelease also releases p from the line as a side effect, as the next two checks
    // show.
    EXPECT_EQ(TestCircularity(Doc, a->Num, p->Num), TCircularity::PassesAfterRelease);
    EXPECT_EQ(p->Parents[1], 0);
    EXPECT_FALSE(HasChild(line, p));

    // Two free points already joined at a fixed distance: the second follows the first.
    auto* s = Add(new TGFixLine(Doc, a->Num, b->Num, 200, true));
    s->BindEndpoints();
    // Two points already joined at a fixed distance fail.
    EXPECT_EQ(TestCircularity(Doc, a->Num, b->Num), TCircularity::Fails);

    // No marks and no temporary partners stay behind.
    for (int i = 0; i < Doc.Count(); ++i) {
        EXPECT_FALSE(Doc.At(i)->Has(gfMarked)) << i;
        // No object's Parents[1] is left negative.
        EXPECT_GE(Doc.At(i)->Parents[1], 0) << i;
    }
}

} // namespace
