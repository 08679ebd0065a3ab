// Tests of the derived points: midpoints, mirror points and the intersections with their order.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "kernel/recording_surface.h"
#include "objects/circles.h"
#include "objects/derived_lines.h"
#include "objects/derived_points.h"
#include "objects/lines.h"
#include "objects/points.h"

namespace {

class DerivedPointTest : public ::testing::Test {
protected:
    DerivedPointTest() {
        ctx.World.SetRect(TRect{0, 0, 800, 600}); // world circle: R ≈ 500 around (400, 300)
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
    void Drag(const TGeoObj* o, int x, int y) { doc.MoveAndUpdate(o->Num, x, y); }
    // A circle about a free point at (x, y) with the given radius.
    TGFixCircle* Circle(double x, double y, double r) {
        return Add<TGFixCircle>(Point(x, y)->Num, r, true);
    }

    TContext ctx;
    TRecordingSurface surface;
    TGeoObjListe doc{ctx};
};

// Which side of the directed line from (ax, ay) to (bx, by) the point lies on: positive is
// right as seen on the screen (y pointing down).
double Side(double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// ---- midpoint ------------------------------------------------------------------------------

TEST_F(DerivedPointTest, MidpointIsNamedDrawnAndFollowsItsPoints) {
    TGPoint* a = Point(100, 100);
    TGPoint* b = Point(200, 50);
    surface.Clear();
    auto* m = Add<TGMiddlePt>(a->Num, b->Num, true);
    EXPECT_EQ(m->ObjType, otMiddlePt);
    EXPECT_EQ(m->Name(), "P3");
    EXPECT_EQ(doc.NextPointNo, 5); // a midpoint is named twice
    EXPECT_EQ(m->PointStyle, 0);
    EXPECT_EQ(m->Flags, 0x3200);
    EXPECT_EQ(m->Parents[1], a->Num);
    EXPECT_EQ(m->Parents[2], b->Num);
    EXPECT_TRUE(a->Children.Contains(m->Num));
    EXPECT_TRUE(b->Children.Contains(m->Num));
    EXPECT_DOUBLE_EQ(m->X, 150);
    EXPECT_DOUBLE_EQ(m->Y, 75);
    EXPECT_EQ(surface.Count(TDrawKind::Ellipse), 1u); // a filled circle
    EXPECT_EQ(m->Describe(), "P3  ist der Mittelpunkt der Strecke [ P1 ; P2 ]");

    Drag(a, 300, 150);
    EXPECT_DOUBLE_EQ(m->X, 250);
    EXPECT_DOUBLE_EQ(m->Y, 100);
    EXPECT_TRUE(m->Has(gfInWorld));
    Drag(a, 3000, 150); // far outside the world circle: defined, not drawn
    EXPECT_TRUE(m->IsDefined());
    EXPECT_FALSE(m->Has(gfInWorld));
    EXPECT_FALSE(m->IsDrawable());

    // Without its second parent the midpoint is the first parent itself.
    auto* lone = Add<TGMiddlePt>(b->Num, 999, true);
    EXPECT_TRUE(lone->IsDefined());
    EXPECT_DOUBLE_EQ(lone->X, 200);
    EXPECT_DOUBLE_EQ(lone->Y, 50);

    auto* invisible = Add<TGMiddlePt>(a->Num, b->Num, false);
    EXPECT_EQ(invisible->Flags & gfVisible, 0);
}

TEST_F(DerivedPointTest, UndefinedParentsPropagateAndComeBack) {
    // Two lines that can be made parallel, their intersection, and a midpoint on top of it.
    TGPoint* a1 = Point(100, 100);
    TGPoint* a2 = Point(300, 300);
    TGPoint* b1 = Point(100, 300);
    TGPoint* b2 = Point(300, 100);
    auto* g = Add<TGLongLine>(a1->Num, a2->Num, true);
    auto* h = Add<TGLongLine>(b1->Num, b2->Num, true);
    auto* s = Add<TGLxLPt>(g->Num, h->Num, true);
    TGPoint* q = Point(400, 200);
    auto* m = Add<TGMiddlePt>(s->Num, q->Num, true);
    EXPECT_DOUBLE_EQ(m->X, 300);
    EXPECT_DOUBLE_EQ(m->Y, 200);

    Drag(b2, 300, 500); // parallel: y = x + 200
    EXPECT_FALSE(s->IsDefined());
    EXPECT_FALSE(m->IsDefined());
    surface.Clear();
    doc.DrawAll(doc.LastActive());
    EXPECT_EQ(surface.Count(TDrawKind::Ellipse), 0u); // neither of them is drawn

    Drag(b2, 300, 400); // through (100, 300) and (300, 400): meets y = x at (500, 500)
    EXPECT_TRUE(s->IsDefined());
    EXPECT_TRUE(m->IsDefined());
    EXPECT_NEAR(s->X, 500, 1e-9);
    EXPECT_NEAR(s->Y, 500, 1e-9);
    EXPECT_NEAR(m->X, 450, 1e-9);
}

// ---- mirror point --------------------------------------------------------------------------

TEST_F(DerivedPointTest, MirrorPointInALineAndInAPoint) {
    TGPoint* l1 = Point(100, 100);
    TGPoint* l2 = Point(300, 300);
    auto* axis = Add<TGLongLine>(l1->Num, l2->Num, true); // y = x
    TGPoint* p = Point(300, 100);
    auto* image = Add<TGMirrorPt>(p->Num, axis->Num, true);
    EXPECT_EQ(image->ObjType, otMirrorPt);
    EXPECT_EQ(image->PointStyle, 0);
    EXPECT_NEAR(image->X, 100, 1e-9);
    EXPECT_NEAR(image->Y, 300, 1e-9);
    EXPECT_EQ(image->Describe(), "P4  ist Bildpunkt von P3 bei der Achsenspiegelung an g1");

    Drag(p, 200, 200); // on the axis: the point itself
    EXPECT_NEAR(image->X, 200, 1e-9);
    EXPECT_NEAR(image->Y, 200, 1e-9);

    TGPoint* c = Point(250, 150);
    auto* central = Add<TGMirrorPt>(p->Num, c->Num, true);
    EXPECT_DOUBLE_EQ(central->X, 300);
    EXPECT_DOUBLE_EQ(central->Y, 100);
    EXPECT_EQ(central->Describe(), "P6  ist Bildpunkt von P3 bei der Punktspiegelung an P5");

    auto* self = Add<TGMirrorPt>(p->Num, p->Num, true); // mirrored in itself
    EXPECT_DOUBLE_EQ(self->X, 200);
    EXPECT_DOUBLE_EQ(self->Y, 200);
    auto* missing = Add<TGMirrorPt>(p->Num, 999, true); // a missing mirror is the point
    EXPECT_TRUE(missing->IsDefined());
    EXPECT_DOUBLE_EQ(missing->X, 200);

    // A line through two coinciding points is undefined, and so is the mirror image in it;
    // both come back when the points separate.
    Drag(l2, 100, 100);
    EXPECT_FALSE(axis->IsDefined());
    EXPECT_FALSE(image->IsDefined());
    Drag(l2, 100, 300); // the axis x = 100
    EXPECT_TRUE(image->IsDefined());
    EXPECT_NEAR(image->X, 0, 1e-9);
    EXPECT_NEAR(image->Y, 200, 1e-9);
}

// ---- intersection of two straight objects ------------------------------------------------------

TEST_F(DerivedPointTest, LineIntersectionRespectsSegmentEnds) {
    TGPoint* a1 = Point(100, 100);
    TGPoint* a2 = Point(300, 300);
    TGPoint* b1 = Point(100, 300);
    TGPoint* b2 = Point(300, 100);
    auto* g = Add<TGLongLine>(a1->Num, a2->Num, true);
    auto* s = Add<TGShortLine>(b1->Num, b2->Num, true);
    auto* x = Add<TGLxLPt>(g->Num, s->Num, true);
    EXPECT_EQ(x->ObjType, otLxLPt);
    EXPECT_EQ(x->Name(), "P5");
    EXPECT_EQ(doc.NextPointNo, 6); // named once
    EXPECT_NEAR(x->X, 200, 1e-9);
    EXPECT_NEAR(x->Y, 200, 1e-9);
    EXPECT_EQ(x->Describe(), "P5  ist der Schnittpunkt der Linien g1 und s1");

    // The segment ends before the line: the intersection exists only inside the segment.
    Drag(b2, 150, 250);
    EXPECT_FALSE(x->IsDefined());
    Drag(b2, 250, 150);
    EXPECT_TRUE(x->IsDefined());
    EXPECT_NEAR(x->X, 200, 1e-9);

    // Two segments that cross only in their extensions.
    TGPoint* c1 = Point(100, 100);
    TGPoint* c2 = Point(150, 150);
    auto* t = Add<TGShortLine>(c1->Num, c2->Num, true);
    auto* y = Add<TGLxLPt>(t->Num, s->Num, true);
    EXPECT_FALSE(y->IsDefined());
    Drag(c2, 250, 250);
    EXPECT_TRUE(y->IsDefined());
    EXPECT_NEAR(y->X, 200, 1e-9);
}

TEST_F(DerivedPointTest, ParallelLinesHaveNoIntersectionUntilOneTurns) {
    TGPoint* a1 = Point(100, 100);
    TGPoint* a2 = Point(300, 300);
    TGPoint* b1 = Point(100, 200);
    TGPoint* b2 = Point(300, 400);
    auto* g = Add<TGLongLine>(a1->Num, a2->Num, true);
    auto* h = Add<TGLongLine>(b1->Num, b2->Num, true);
    surface.Clear();
    auto* x = Add<TGLxLPt>(g->Num, h->Num, true);
    EXPECT_FALSE(x->IsDefined());
    EXPECT_EQ(surface.Shapes().size(), 0u);

    // Turned slightly: the intersection appears far away, defined but outside the world.
    Drag(b2, 300, 401);
    EXPECT_TRUE(x->IsDefined());
    EXPECT_FALSE(x->Has(gfInWorld));
    EXPECT_NEAR(x->X, -19900, 1e-4);
    EXPECT_NEAR(x->Y, -19900, 1e-4);
    EXPECT_FALSE(x->IsDrawable());
}

// ---- intersections with circles: order ------------------------------------------------------

TEST_F(DerivedPointTest, LineAndCircleSolutionsFollowTheLineDirection) {
    // A line through A and B and a circle of radius 5 around (400, 300): the first
    // solution lies on A's side; exchanging A and B exchanges the solutions.
    TGFixCircle* c = Circle(400, 300, 5);
    TGPoint* a = Point(410, 300);
    TGPoint* b = Point(390, 300);
    auto* ab = Add<TGLongLine>(a->Num, b->Num, true);
    auto* ba = Add<TGLongLine>(b->Num, a->Num, true);
    auto* d1 = Add<TGDoublePt>(ab->Num, c->Num, true);
    auto* s1 = Add<TGSecondPt>(d1->Num, true);
    auto* d2 = Add<TGDoublePt>(ba->Num, c->Num, true);
    auto* s2 = Add<TGSecondPt>(d2->Num, true);

    EXPECT_EQ(d1->ObjType, otDoublePt);
    EXPECT_EQ(s1->ObjType, otSecondPt);
    EXPECT_EQ(d1->PointStyle, 0);
    EXPECT_EQ(s1->PointStyle, 0);
    EXPECT_EQ(d1->Parents[3], 0);
    EXPECT_NEAR(d1->X, 405, 1e-9);
    EXPECT_NEAR(d1->Y, 300, 1e-9);
    EXPECT_NEAR(d1->X2nd, 395, 1e-9);
    EXPECT_NEAR(s1->X, 395, 1e-9);
    EXPECT_NEAR(s1->Y, 300, 1e-9);
    EXPECT_TRUE(s1->IsDrawable());
    EXPECT_NEAR(d2->X, 395, 1e-9);
    EXPECT_NEAR(s2->X, 405, 1e-9);

    EXPECT_EQ(d1->Describe(), d1->Name() + "  ist ein Schnittpunkt der Linie g1 mit dem Kreis k1");
    EXPECT_EQ(s1->Describe(),
              s1->Name() + "  ist der 2. Schnittpunkt der Linie g1 mit dem Kreis k1");
}

TEST_F(DerivedPointTest, TwoCirclesSolutionOneLiesRightOfTheCentreLine) {
    TGFixCircle* c1 = Circle(400, 300, 10);
    TGFixCircle* c2 = Circle(410, 300, 10);
    auto* d21 = Add<TGDoublePt>(c2->Num, c1->Num, true); // Parents[2] = c1
    auto* d12 = Add<TGDoublePt>(c1->Num, c2->Num, true);
    EXPECT_GT(d21->Y, 300);
    EXPECT_LT(d21->Y2nd, 300);
    EXPECT_LT(d12->Y, 300);
    EXPECT_GT(d12->Y2nd, 300);
    EXPECT_NEAR(d21->X, 405, 1e-9);
    EXPECT_NEAR(d21->Y, 300 + std::sqrt(75.0), 1e-9);
    EXPECT_EQ(d21->Describe(), d21->Name() + "  ist ein Schnittpunkt der Kreise k2 und k1");
    auto* s = Add<TGSecondPt>(d21->Num, true);
    EXPECT_EQ(s->Describe(), s->Name() + "  ist der 2. Schnittpunkt der Kreise k2 und k1");
    EXPECT_EQ(s->Parents[1], d21->Num);
    EXPECT_TRUE(d21->Children.Contains(s->Num));
}

// ---- continuity -------------------------------------------------------------------------------

TEST_F(DerivedPointTest, CircleSolutionsMoveContinuouslyWhileTheCentreLineTurns) {
    // The centre of the second circle travels half way around the first; the first solution
    // stays right of the centre line and never jumps to the other side.
    TGPoint* m1 = Point(400, 300);
    TGPoint* m2 = Point(460, 300);
    auto* c1 = Add<TGFixCircle>(m1->Num, 50.0, true);
    auto* c2 = Add<TGFixCircle>(m2->Num, 50.0, true);
    auto* d = Add<TGDoublePt>(c2->Num, c1->Num, true);
    auto* s = Add<TGSecondPt>(d->Num, true);
    double lastX = d->X, lastY = d->Y;
    for (int step = 1; step <= 60; ++step) {
        const double phi = Pi * step / 60;
        Drag(m2, RoundHalfEven(400 + 60 * std::cos(phi)), RoundHalfEven(300 + 60 * std::sin(phi)));
        ASSERT_TRUE(d->IsDefined());
        ASSERT_TRUE(s->IsDefined());
        EXPECT_GT(Side(m1->X, m1->Y, m2->X, m2->Y, d->X, d->Y), 0) << "step " << step;
        EXPECT_LT(Side(m1->X, m1->Y, m2->X, m2->Y, s->X, s->Y), 0) << "step " << step;
        EXPECT_LT(std::hypot(d->X - lastX, d->Y - lastY), 10) << "step " << step;
        lastX = d->X;
        lastY = d->Y;
    }
}

TEST_F(DerivedPointTest, LineSolutionsKeepTheirSidesAndSwapOnlyWhenTheLineTurnsOver) {
    TGFixCircle* c = Circle(400, 300, 100);
    TGPoint* a = Point(250, 300);
    TGPoint* b = Point(550, 300);
    auto* g = Add<TGLongLine>(a->Num, b->Num, true);
    auto* d = Add<TGDoublePt>(g->Num, c->Num, true);
    auto* s = Add<TGSecondPt>(d->Num, true);
    EXPECT_NEAR(d->X, 300, 1e-9); // on A's side
    EXPECT_NEAR(s->X, 500, 1e-9);

    // B swings around below A; the line never turns over, the solutions glide.
    double lastX = d->X, lastY = d->Y;
    for (int y = 300; y <= 480; y += 10) {
        Drag(b, 550, y);
        ASSERT_TRUE(d->IsDefined());
        const double ux = b->X - a->X, uy = b->Y - a->Y;                    // from A to B
        EXPECT_LT((d->X - s->X) * ux + (d->Y - s->Y) * uy, 0) << "y " << y; // D nearer A
        EXPECT_LT(std::hypot(d->X - lastX, d->Y - lastY), 15) << "y " << y;
        lastX = d->X;
        lastY = d->Y;
    }

    // The circle moves off the line: both solutions vanish, and come back on their sides.
    Drag(b, 550, 300);
    TGPoint* centre = AsPoint(doc.FindByNum(c->Parents[1]));
    ASSERT_NE(centre, nullptr);
    Drag(centre, 400, 450);
    EXPECT_FALSE(d->IsDefined());
    EXPECT_FALSE(s->IsDefined());
    Drag(centre, 400, 360); // 60 below the line: x = 400 ∓ 80
    EXPECT_TRUE(d->IsDefined());
    EXPECT_TRUE(s->IsDefined());
    EXPECT_NEAR(d->X, 320, 1e-9);
    EXPECT_NEAR(s->X, 480, 1e-9);

    // B dragged past A reverses the line's direction: now the two exchange places.
    Drag(b, 100, 300);
    EXPECT_NEAR(d->X, 480, 1e-9);
    EXPECT_NEAR(s->X, 320, 1e-9);
}

// ---- degenerate intersections -------------------------------------------------------------------

TEST_F(DerivedPointTest, TouchingCirclesGiveOnlyTheFirstSolution) {
    TGPoint* m1 = Point(400, 300);
    TGPoint* m2 = Point(420, 300);
    auto* c1 = Add<TGFixCircle>(m1->Num, 10.0, true);
    auto* c2 = Add<TGFixCircle>(m2->Num, 10.0, true);
    auto* d = Add<TGDoublePt>(c1->Num, c2->Num, true);
    auto* s = Add<TGSecondPt>(d->Num, true);
    EXPECT_TRUE(d->IsDefined());
    EXPECT_DOUBLE_EQ(d->X, 410);
    EXPECT_DOUBLE_EQ(d->Y, 300);
    EXPECT_FALSE(s->IsDefined());
    EXPECT_EQ(d->Flags2nd & gfDefined, 0);

    Drag(m2, 421, 300); // apart: nothing
    EXPECT_FALSE(d->IsDefined());
    EXPECT_FALSE(s->IsDefined());
    Drag(m2, 418, 300); // overlapping again: both, each on its side
    EXPECT_TRUE(d->IsDefined());
    EXPECT_TRUE(s->IsDefined());
    EXPECT_LT(d->Y, 300); // right of the line from m2 to m1 is up on the screen
    EXPECT_GT(s->Y, 300);
    EXPECT_DOUBLE_EQ(d->X, 409);
}

TEST_F(DerivedPointTest, ConcentricCirclesHaveNoIntersection) {
    TGPoint* m1 = Point(400, 300);
    TGPoint* m2 = Point(400, 300);
    auto* c1 = Add<TGFixCircle>(m1->Num, 10.0, true);
    auto* c2 = Add<TGFixCircle>(m2->Num, 10.0, true); // even with equal radii
    auto* d = Add<TGDoublePt>(c1->Num, c2->Num, true);
    auto* s = Add<TGSecondPt>(d->Num, true);
    EXPECT_FALSE(d->IsDefined());
    EXPECT_FALSE(s->IsDefined());
    Drag(m2, 410, 300);
    EXPECT_TRUE(d->IsDefined());
    EXPECT_TRUE(s->IsDefined());
    EXPECT_DOUBLE_EQ(d->X, 405);
    Drag(m2, 400, 300);
    EXPECT_FALSE(d->IsDefined());
    EXPECT_FALSE(s->IsDefined());
}

TEST_F(DerivedPointTest, CircleShrinkingToNothingLosesItsIntersections) {
    TGPoint* m = Point(400, 300);
    TGPoint* p = Point(400, 360);
    auto* c = Add<TGCircle>(m->Num, p->Num, true);
    TGPoint* a = Point(300, 330);
    TGPoint* b = Point(500, 330);
    auto* g = Add<TGLongLine>(a->Num, b->Num, true);
    auto* d = Add<TGDoublePt>(g->Num, c->Num, true);
    auto* s = Add<TGSecondPt>(d->Num, true);
    auto* mid = Add<TGMiddlePt>(d->Num, s->Num, true);
    EXPECT_TRUE(mid->IsDefined());

    Drag(p, 400, 300); // radius 0: the circle stays, the intersections go
    EXPECT_TRUE(c->IsDefined());
    EXPECT_FALSE(d->IsDefined());
    EXPECT_FALSE(s->IsDefined());
    EXPECT_FALSE(mid->IsDefined());

    Drag(p, 400, 350); // radius 50: x = 400 ∓ 40
    EXPECT_TRUE(d->IsDefined());
    EXPECT_TRUE(s->IsDefined());
    EXPECT_TRUE(mid->IsDefined());
    EXPECT_NEAR(d->X, 360, 1e-9);
    EXPECT_NEAR(s->X, 440, 1e-9);
    EXPECT_NEAR(mid->X, 400, 1e-9);
    EXPECT_NEAR(mid->Y, 330, 1e-9);
}

TEST_F(DerivedPointTest, SegmentCutsOffTheSolutionsBeyondItsEnds) {
    TGPoint* o = Point(400, 300);
    TGPoint* e = Point(500, 300);
    auto* c = Add<TGFixCircle>(o->Num, 50.0, true);
    // From the centre outwards: walking from E to O meets (450, 300) first, so the only
    // solution inside the segment is solution 2.
    auto* oe = Add<TGShortLine>(o->Num, e->Num, true);
    auto* d = Add<TGDoublePt>(oe->Num, c->Num, true);
    auto* s = Add<TGSecondPt>(d->Num, true);
    EXPECT_FALSE(d->IsDefined());
    EXPECT_TRUE(s->IsDefined());
    EXPECT_TRUE(s->IsDrawable());
    EXPECT_NEAR(s->X, 450, 1e-9);
    // The other direction makes it solution 1.
    auto* eo = Add<TGShortLine>(e->Num, o->Num, true);
    auto* d2 = Add<TGDoublePt>(eo->Num, c->Num, true);
    auto* s2 = Add<TGSecondPt>(d2->Num, true);
    EXPECT_TRUE(d2->IsDefined());
    EXPECT_NEAR(d2->X, 450, 1e-9);
    EXPECT_FALSE(s2->IsDefined());

    // Shortened inside the circle, the segment meets it nowhere; lengthened, again.
    Drag(e, 440, 300);
    EXPECT_FALSE(s->IsDefined());
    EXPECT_FALSE(d2->IsDefined());
    Drag(e, 300, 300); // now through the circle the other way: (350, 300) inside
    EXPECT_TRUE(d2->IsDefined());
    EXPECT_NEAR(d2->X, 350, 1e-9);
    EXPECT_FALSE(s2->IsDefined());
}

// ---- the common-point rule --------------------------------------------------------------------

TEST_F(DerivedPointTest, KnownCommonPointIsNeverTheOneShown) {
    TGPoint* m = Point(400, 300);
    TGPoint* a = Point(500, 300);
    auto* c = Add<TGCircle>(m->Num, a->Num, true); // through A
    TGPoint* b = Point(300, 400);
    for (const bool aFirst : {true, false}) {
        SCOPED_TRACE(aFirst ? "line (A, B)" : "line (B, A)");
        auto* g =
            aFirst ? Add<TGLongLine>(a->Num, b->Num, true) : Add<TGLongLine>(b->Num, a->Num, true);
        auto* d = Add<TGDoublePt>(g->Num, c->Num, true);
        auto* s = Add<TGSecondPt>(d->Num, true);
        EXPECT_EQ(d->Parents[3], a->Num);
        EXPECT_FALSE(a->Children.Contains(d->Num)); // not registered as a parent
        for (const int by : {400, 250, 150}) {
            Drag(b, 300, by);
            ASSERT_TRUE(d->IsDefined());
            EXPECT_GT(std::hypot(d->X - a->X, d->Y - a->Y), 1) << "B at y " << by;
            EXPECT_NEAR(std::hypot(d->X - m->X, d->Y - m->Y), 100, 1e-9);
            EXPECT_NEAR(DistancePointLine(a->X, a->Y, b->X, b->Y, d->X, d->Y), 0, 1e-9);
            // The known point is solution 2, and its companion is never drawn.
            EXPECT_NEAR(d->X2nd, a->X, 1e-9);
            EXPECT_NEAR(d->Y2nd, a->Y, 1e-9);
            EXPECT_FALSE(d->Flags2nd & gfInWorld);
            EXPECT_FALSE(s->IsDrawable());
        }
        Drag(b, 300, 400);
    }
}

TEST_F(DerivedPointTest, CommonPointIsFoundOnlyWhereTheConstructionGuaranteesIt) {
    TGPoint* k = Point(500, 300); // the candidate: lies on the circles through it
    TGPoint* m = Point(400, 300); // centre of the circle through K
    TGPoint* q = Point(300, 450); // some other point
    TGPoint* r = Point(450, 150); // and another one
    auto* circle = Add<TGCircle>(m->Num, k->Num, true);
    auto* fixed = Add<TGFixCircle>(m->Num, 100.0, true);
    auto* base = Add<TGLongLine>(q->Num, r->Num, true);

    struct Case {
        const char* what;
        TGeoObj* first;
        TGeoObj* second;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"segment from K", Add<TGShortLine>(k->Num, q->Num, true), circle, k->Num},
        {"segment to K", Add<TGShortLine>(q->Num, k->Num, true), circle, k->Num},
        {"line to K", Add<TGLongLine>(q->Num, k->Num, true), circle, k->Num},
        {"parallel through K", Add<TGParall>(k->Num, base->Num, true), circle, k->Num},
        {"perpendicular from K", Add<TGLot>(k->Num, base->Num, true), circle, k->Num},
        {"bisector at vertex K", Add<TGWHalb>(q->Num, k->Num, r->Num, true), circle, k->Num},
        {"circle through K", Add<TGCircle>(q->Num, k->Num, true), circle, k->Num},
        {"circle about K", Add<TGCircle>(k->Num, q->Num, true), circle, 0},
        {"bisector not at K", Add<TGWHalb>(k->Num, q->Num, r->Num, true), circle, 0},
        {"perpendicular bisector", Add<TGMSenkr>(k->Num, q->Num, true), circle, 0},
        {"line without K", base, circle, 0},
        {"fixed-radius circle", Add<TGLongLine>(q->Num, k->Num, true), fixed, 0},
    };
    for (const Case& c : cases) {
        auto* d = Add<TGDoublePt>(c.first->Num, c.second->Num, true);
        EXPECT_EQ(d->Parents[3], c.expected) << c.what;
        EXPECT_EQ(d->Parents[1], c.first->Num) << c.what;
        EXPECT_EQ(d->Parents[2], c.second->Num) << c.what;
    }
}

// Rounding leaves the computed solution a little off the known point, relative to the size
// of the coordinates and more so near tangency; the known point must still be recognised.
TEST_F(DerivedPointTest, KnownCommonPointIsRecognisedAtAnyPositionAndNearTangency) {
    std::uint64_t seed = 12345;
    auto next = [&seed](double lo, double hi) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + (hi - lo) * static_cast<double>(seed >> 11) / 9007199254740992.0;
    };
    int missed = 0;
    int tried = 0;
    for (int i = 0; i < 2000; ++i) {
        const bool circles = i % 2 == 1;
        const double kx = next(50, 750);
        const double ky = next(50, 550);
        TGPoint* k = Point(kx, ky);
        TGPoint* m = Point(next(50, 750), next(50, 550));
        auto* c = Add<TGCircle>(m->Num, k->Num, true);
        const double r = std::hypot(kx - m->X, ky - m->Y);
        // Every fourth case nearly touches: the other curve leaves K almost along the
        // tangent of the circle there.
        const bool grazing = i % 4 >= 2;
        const double tx = -(ky - m->Y) / r;
        const double ty = (kx - m->X) / r;
        const double tilt = grazing ? next(-1e-3, 1e-3) : next(-1, 1);
        TGeoObj* first = nullptr;
        if (circles) {
            // A centre on the normal through K, moved off it by the tilt.
            const double d = next(20, 400) * (i % 8 < 4 ? 1 : -1);
            TGPoint* q = Point(kx + (kx - m->X) / r * d + tx * tilt * d,
                               ky + (ky - m->Y) / r * d + ty * tilt * d);
            first = Add<TGCircle>(q->Num, k->Num, true);
        } else {
            const double len = next(20, 400);
            TGPoint* b = Point(kx + (tx + tilt * (kx - m->X) / r) * len,
                               ky + (ty + tilt * (ky - m->Y) / r) * len);
            first = Add<TGLongLine>(k->Num, b->Num, true);
        }
        auto* d = Add<TGDoublePt>(first->Num, c->Num, true);
        ASSERT_EQ(d->Parents[3], k->Num);
        if (!d->IsDefined()) continue;
        // Only pairs whose other solution lies clearly apart from K say which is shown.
        if (std::hypot(d->X - kx, d->Y - ky) < 1e-3 &&
            std::hypot(d->X2nd - kx, d->Y2nd - ky) < 1e-3)
            continue;
        ++tried;
        if (std::hypot(d->X - kx, d->Y - ky) < 1e-3) ++missed;
    }
    EXPECT_GT(tried, 1500);
    EXPECT_EQ(missed, 0);
}

// ---- moving and scaling ----------------------------------------------------------------------

TEST_F(DerivedPointTest, TranslateAndScaleCarryTheSecondSolution) {
    TGFixCircle* c = Circle(400, 300, 50);
    TGPoint* a = Point(300, 300);
    TGPoint* b = Point(500, 300);
    auto* g = Add<TGLongLine>(a->Num, b->Num, true);
    auto* d = Add<TGDoublePt>(g->Num, c->Num, false);
    auto* s = Add<TGSecondPt>(d->Num, true);
    EXPECT_EQ(d->Flags2nd & gfVisible, 0); // created invisible
    EXPECT_NEAR(d->X, 350, 1e-9);
    EXPECT_NEAR(d->X2nd, 450, 1e-9);

    d->Translate(10, -20);
    EXPECT_NEAR(d->X, 360, 1e-9);
    EXPECT_NEAR(d->Y, 280, 1e-9);
    EXPECT_NEAR(d->X2nd, 460, 1e-9);
    EXPECT_NEAR(d->Y2nd, 280, 1e-9);
    EXPECT_TRUE(d->Flags2nd & gfInWorld);

    d->ScaleAbout(0, 0, 10);
    EXPECT_NEAR(d->X2nd, 4600, 1e-9);
    EXPECT_NEAR(d->Y2nd, 2800, 1e-9);
    EXPECT_FALSE(d->Flags2nd & gfInWorld);
    EXPECT_FALSE(d->Has(gfInWorld));
    // The companion only copies the scaled solution.
    s->ScaleAbout(0, 0, 10);
    EXPECT_NEAR(s->X, 4600, 1e-9);
    EXPECT_NEAR(s->Y, 2800, 1e-9);
    EXPECT_FALSE(s->Has(gfInWorld));
}

TEST_F(DerivedPointTest, SecondPointWithoutItsIntersectionStaysAsItIs) {
    auto* s = Add<TGSecondPt>(999, true);
    EXPECT_EQ(s->Flags, 0x3200);
    EXPECT_EQ(s->X, 0);
    EXPECT_EQ(s->Describe(), s->Name() + "  ist der 2. Schnittpunkt der Linie  mit dem Kreis ");
}

} // namespace
