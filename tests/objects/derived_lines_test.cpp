// Derived lines: perpendicular bisector, angle bisector, perpendicular and parallel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "kernel/recording_surface.h"
#include "objects/derived_lines.h"
#include "objects/lines.h"
#include "objects/points.h"

namespace {

struct DerivedLineFixture : ::testing::Test {
    TContext ctx;
    TRecordingSurface surface;
    TGeoObjListe doc{ctx};
    DerivedLineFixture() {
        ctx.World.SetRect(TRect{0, 0, 800, 600});
        ctx.Surface = &surface;
    }
    TGPoint* Pt(double x, double y) {
        auto* p = new TGPoint(doc, true, x, y);
        doc.Append(p);
        return p;
    }
    template <class T> T* Add(T* o) {
        doc.Append(o);
        return o;
    }
    // The unit direction from the first to the second defining point.
    static std::pair<double, double> Direction(const TGShortLine* l) {
        const double len = std::hypot(l->X2 - l->X1, l->Y2 - l->Y1);
        return {(l->X2 - l->X1) / len, (l->Y2 - l->Y1) / len};
    }
    static double DistanceFrom(const TGShortLine* l, double x, double y) {
        return DistancePointLine(l->X1, l->Y1, l->X2, l->Y2, x, y);
    }
    // The one segment the line draws now.
    std::vector<TDrawnSegment> Drawn(TGShortLine* l) {
        surface.Clear();
        l->Draw();
        return surface.Segments();
    }
};

using DerivedLines = DerivedLineFixture;

void ExpectDirection(const std::pair<double, double>& d, double x, double y) {
    EXPECT_NEAR(d.first, x, 1e-12);
    EXPECT_NEAR(d.second, y, 1e-12);
}

TEST_F(DerivedLines, PerpendicularBisectorRunsThroughTheMidpointTurnedClockwise) {
    struct Case {
        double Ax, Ay, Bx, By; // the two points
        double Dx, Dy;         // the direction of the bisector
    };
    const Case cases[] = {
        {300, 300, 400, 300, 0, 1},  // A→B to the right: the bisector points down
        {400, 300, 300, 300, 0, -1}, // reversed: up
        {300, 300, 300, 400, -1, 0}, // A→B down: to the left
        {300, 300, 400, 400, -std::sqrt(0.5), std::sqrt(0.5)},
    };
    for (const Case& k : cases) {
        TGPoint* a = Pt(k.Ax, k.Ay);
        TGPoint* b = Pt(k.Bx, k.By);
        surface.Clear();
        auto* m = Add(new TGMSenkr(doc, a->Num, b->Num, true));
        EXPECT_EQ(m->ObjType, 33);
        EXPECT_TRUE(m->Has(gfDefined | gfInWorld));
        ExpectDirection(Direction(m), k.Dx, k.Dy);
        EXPECT_NEAR(DistanceFrom(m, (k.Ax + k.Bx) / 2, (k.Ay + k.By) / 2), 0, 1e-9);
        // The constructor draws the bisector itself, once, between its far points.
        const std::vector<TDrawnSegment> drawn = surface.Segments();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].From, (TPoint{RoundHalfEven(m->X1), RoundHalfEven(m->Y1)}));
        EXPECT_EQ(drawn[0].To, (TPoint{RoundHalfEven(m->X2), RoundHalfEven(m->Y2)}));
    }
    auto* first = static_cast<TGMSenkr*>(doc.FindByNum(3));
    EXPECT_EQ(first->Name(), "g1");
    EXPECT_EQ(first->X1, 350); // far points on the vertical through the midpoint
    EXPECT_EQ(first->X2, 350);
    EXPECT_LT(first->Y1, 0);
    EXPECT_GT(first->Y2, 600);
    EXPECT_EQ(first->Describe(), "g1  ist die Mittelsenkrechte der Strecke [ P1 ; P2 ]");
}

TEST_F(DerivedLines, PerpendicularBisectorOfCoincidingPointsIsUndefinedUntilTheyPart) {
    TGPoint* a = Pt(300, 300);
    TGPoint* b = Pt(300, 300);
    surface.Clear();
    auto* m = Add(new TGMSenkr(doc, a->Num, b->Num, true));
    EXPECT_FALSE(m->Has(gfDefined));
    EXPECT_TRUE(surface.Segments().empty());

    doc.MoveAndUpdate(b->Num, 400, 300);
    EXPECT_TRUE(m->Has(gfDefined));
    ExpectDirection(Direction(m), 0, 1);
    EXPECT_EQ(Drawn(m).size(), 1u);

    // Back onto A: the old line is erased and nothing is drawn.
    surface.Clear();
    doc.MoveAndUpdate(b->Num, 300, 300);
    EXPECT_FALSE(m->Has(gfDefined));
    const std::vector<TDrawRecord> lines = surface.OfKind(TDrawKind::LineTo);
    ASSERT_EQ(lines.size(), 1u); // the erasure, in the background colour
    EXPECT_EQ(lines[0].Pen.Color, ctx.BackgroundColor);
    EXPECT_TRUE(Drawn(m).empty());

    // An undefined end point makes it undefined as well, whichever it is.
    doc.MoveAndUpdate(b->Num, 400, 300);
    a->ClearFlag(gfDefined);
    m->Recompute();
    EXPECT_FALSE(m->Has(gfDefined));
    a->SetFlag(gfDefined);
    b->ClearFlag(gfDefined);
    m->Recompute();
    EXPECT_FALSE(m->Has(gfDefined));
}

TEST_F(DerivedLines, AngleBisectorPointsFromTheVertexIntoTheAngle) {
    struct Case {
        double Cx, Cy;
        bool Defined;
        double Dx, Dy;
    };
    const double h = std::sqrt(0.5);
    const Case cases[] = {
        {400, 310, true, h, h},  // C below V: between right and down
        {400, 290, true, h, -h}, // C above V
        {350, 300, false, 0, 0}, // a straight angle
        {410, 300, true, 1, 0},  // both arms alike: along them
        {400, 300, false, 0, 0}, // an arm of length zero
        {300, 400, true, 0.3826834323650898, 0.9238795325112867}, // 135°, halved
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Cx + k.Cy / 1000);
        TGPoint* a = Pt(410, 300);
        TGPoint* v = Pt(400, 300);
        TGPoint* c = Pt(k.Cx, k.Cy);
        surface.Clear();
        auto* w = Add(new TGWHalb(doc, a->Num, v->Num, c->Num, true));
        EXPECT_EQ(w->ObjType, 36);
        EXPECT_EQ(w->Parents[1], a->Num);
        EXPECT_EQ(w->Parents[2], v->Num);
        EXPECT_EQ(w->Parents[3], c->Num);
        EXPECT_EQ(w->Has(gfDefined), k.Defined);
        EXPECT_EQ(surface.Segments().size(), k.Defined ? 1u : 0u);
        if (!k.Defined) continue;
        ExpectDirection(Direction(w), k.Dx, k.Dy);
        EXPECT_NEAR(DistanceFrom(w, 400, 300), 0, 1e-9);
    }
    EXPECT_EQ(static_cast<TGWHalb*>(doc.FindByNum(4))->Describe(),
              "g1  ist die Halbierende des Winkels ( P1 ; P2 ; P3 )");
}

TEST_F(DerivedLines, AngleBisectorComesBackAndIsDrawnOnlyWhenVisible) {
    TGPoint* a = Pt(410, 300);
    TGPoint* v = Pt(400, 300);
    TGPoint* c = Pt(390, 300);
    surface.Clear();
    auto* hidden = Add(new TGWHalb(doc, a->Num, v->Num, c->Num, false));
    auto* w = Add(new TGWHalb(doc, a->Num, v->Num, c->Num, true));
    EXPECT_EQ(hidden->Flags & gfVisible, 0);
    EXPECT_FALSE(w->Has(gfDefined));
    doc.MoveAndUpdate(c->Num, 400, 310);
    EXPECT_TRUE(w->Has(gfDefined));
    EXPECT_TRUE(hidden->Has(gfDefined));
    EXPECT_EQ(Drawn(w).size(), 1u);
    EXPECT_TRUE(Drawn(hidden).empty());

    // An undefined arm point makes it undefined; a parent missing from a damaged drawing
    // leaves the line as it was.
    a->ClearFlag(gfDefined);
    w->Recompute();
    EXPECT_FALSE(w->Has(gfDefined));
    a->SetFlag(gfDefined);
    w->Recompute();
    const double x1 = w->X1;
    const double y2 = w->Y2;
    w->Parents[3] = 999;
    w->Recompute();
    EXPECT_TRUE(w->Has(gfDefined));
    EXPECT_EQ(w->X1, x1);
    EXPECT_EQ(w->Y2, y2);
}

TEST_F(DerivedLines, PerpendicularRunsFromTheFootToThePoint) {
    TGPoint* q1 = Pt(100, 100);
    TGPoint* q2 = Pt(500, 100);
    auto* l = Add(new TGLongLine(doc, q1->Num, q2->Num, true));
    TGPoint* p = Pt(300, 200);
    surface.Clear();
    auto* lot = Add(new TGLot(doc, p->Num, l->Num, true));
    EXPECT_EQ(lot->ObjType, 34);
    EXPECT_TRUE(lot->Has(gfDefined | gfInWorld));
    ExpectDirection(Direction(lot), 0, 1);
    EXPECT_NEAR(lot->X1, 300, 1e-9);
    EXPECT_NEAR(lot->X2, 300, 1e-9);
    // Drawn once, as the vertical through the point.
    const std::vector<TDrawnSegment> drawn = surface.Segments();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].From.X, 300);
    EXPECT_EQ(drawn[0].To.X, 300);
    EXPECT_EQ(lot->Describe(), "g2  ist das Lot von P3 auf  g1");

    // Moving the point moves the foot along the line; above the line the direction turns.
    doc.MoveAndUpdate(p->Num, 250, 50);
    EXPECT_NEAR(lot->X1, 250, 1e-9);
    ExpectDirection(Direction(lot), 0, -1);

    // A point on the line: the perpendicular through that point.
    doc.MoveAndUpdate(p->Num, 200, 100);
    EXPECT_TRUE(lot->Has(gfDefined));
    EXPECT_NEAR(lot->X1, 200, 1e-9);
    EXPECT_NEAR(lot->X2, 200, 1e-9);
    EXPECT_NEAR(DistanceFrom(lot, 200, 100), 0, 1e-9);

    // The line's points coincide: the line and the perpendicular become undefined.
    doc.MoveAndUpdate(q2->Num, 100, 100);
    EXPECT_FALSE(l->Has(gfDefined));
    EXPECT_FALSE(lot->Has(gfDefined));
    doc.MoveAndUpdate(q2->Num, 100, 500);
    EXPECT_TRUE(lot->Has(gfDefined));
    ExpectDirection(Direction(lot), 1, 0); // from the foot (100, 100) to the point
}

TEST_F(DerivedLines, PerpendicularOnADegenerateSegmentIsUndefined) {
    TGPoint* q1 = Pt(100, 100);
    TGPoint* q2 = Pt(100, 100);
    auto* s = Add(new TGShortLine(doc, q1->Num, q2->Num, true));
    TGPoint* p = Pt(300, 200);
    auto* lot = Add(new TGLot(doc, p->Num, s->Num, true));
    auto* par = Add(new TGParall(doc, p->Num, s->Num, true));
    EXPECT_TRUE(s->Has(gfDefined)); // a segment with coinciding ends stays defined
    EXPECT_FALSE(lot->Has(gfDefined));
    EXPECT_FALSE(par->Has(gfDefined));
    doc.MoveAndUpdate(q2->Num, 100, 300);
    EXPECT_TRUE(lot->Has(gfDefined));
    EXPECT_TRUE(par->Has(gfDefined));
    ExpectDirection(Direction(lot), 1, 0);
    ExpectDirection(Direction(par), 0, 1);

    // An undefined point makes both undefined.
    p->ClearFlag(gfDefined);
    lot->Recompute();
    par->Recompute();
    EXPECT_FALSE(lot->Has(gfDefined));
    EXPECT_FALSE(par->Has(gfDefined));
}

TEST_F(DerivedLines, ParallelHasTheLinesDirectionThroughThePoint) {
    TGPoint* q1 = Pt(100, 100);
    TGPoint* q2 = Pt(500, 200);
    auto* s = Add(new TGShortLine(doc, q1->Num, q2->Num, true));
    TGPoint* p = Pt(300, 400);
    surface.Clear();
    auto* par = Add(new TGParall(doc, p->Num, s->Num, true));
    EXPECT_EQ(par->ObjType, 35);
    const double len = std::hypot(400, 100);
    ExpectDirection(Direction(par), 400 / len, 100 / len);
    EXPECT_NEAR(DistanceFrom(par, 300, 400), 0, 1e-9);
    EXPECT_EQ(surface.Segments().size(), 1u);
    EXPECT_EQ(par->Describe(), "g1  ist die Parallele zu s1 durch P3");

    // Through a point of the line it coincides with the line.
    doc.MoveAndUpdate(p->Num, 300, 150);
    EXPECT_NEAR(DistanceFrom(par, 100, 100), 0, 1e-9);
    EXPECT_NEAR(DistanceFrom(par, 500, 200), 0, 1e-9);

    // Turning the line turns the parallel.
    doc.MoveAndUpdate(q2->Num, 100, 500);
    ExpectDirection(Direction(par), 0, 1);
    EXPECT_NEAR(DistanceFrom(par, 300, 150), 0, 1e-9);
}

TEST_F(DerivedLines, ChainsOfDerivedLinesFollowADrag) {
    // The perpendicular from C onto the bisector of A and B, and the parallel to the
    // bisector through C: dragging B turns all three together.
    TGPoint* a = Pt(300, 300);
    TGPoint* b = Pt(400, 300);
    TGPoint* c = Pt(500, 100);
    auto* m = Add(new TGMSenkr(doc, a->Num, b->Num, true));
    auto* lot = Add(new TGLot(doc, c->Num, m->Num, true));
    auto* par = Add(new TGParall(doc, c->Num, m->Num, true));
    ExpectDirection(Direction(lot), 1, 0);
    ExpectDirection(Direction(par), 0, 1);
    doc.MoveAndUpdate(b->Num, 300, 400);
    ExpectDirection(Direction(m), -1, 0);
    ExpectDirection(Direction(lot), 0, -1); // from the foot (500, 350) up to C
    ExpectDirection(Direction(par), -1, 0);
    EXPECT_NEAR(DistanceFrom(lot, 500, 350), 0, 1e-9);
    EXPECT_NEAR(DistanceFrom(par, 500, 100), 0, 1e-9);

    // The bisector made undefined takes its perpendicular and parallel with it.
    doc.MoveAndUpdate(b->Num, 300, 300);
    EXPECT_FALSE(m->Has(gfDefined));
    EXPECT_FALSE(lot->Has(gfDefined));
    EXPECT_FALSE(par->Has(gfDefined));
}

} // namespace
