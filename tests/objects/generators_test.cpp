// Tests of the construction generators: what they build and what a move of their start refreshes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "document/geoobjliste.h"
#include "generators/generators.h"
#include "kernel/mathlib.h"
#include "kernel/null_surface.h"
#include "kernel/recording_surface.h"
#include "objects/circles.h"
#include "objects/derived_points.h"
#include "objects/points.h"
#include "terms/labels.h"
#include "terms/measures.h"

namespace {

// Fixture whose drawing goes to a shape-counting null surface in an 800 by 600 world; its helpers
// check that every object stays drawable and count the shapes a single move produces.
class GeneratorTest : public ::testing::Test {
protected:
    GeneratorTest() {
        ctx.World.SetRect(TRect{0, 0, 800, 600});
        ctx.Surface = &counter;
    }

    // Every object of the drawing is defined, inside the world and drawn.
    void ExpectAllDrawable() {
        for (int i = 0; i < doc.Count(); ++i)
            ASSERT_TRUE(doc.At(i)->IsDrawable()) << "object " << doc.At(i)->Num;
    }
    // Moves `n` to both drag targets; each refreshed object is erased once and drawn once,
    // one shape each (every object here is drawable before and after).
    void ExpectMovesRefresh(std::int32_t n, const TGenPoint (&targets)[2], std::int64_t count) {
        // Two rounds of the targets in the order [1], [0], so the start point alternates four
        // times and ends back at targets[0]; each move is checked on its own because the counter
        // is reset first.
        for (int round = 0; round < 2; ++round)
            for (const TGenPoint& t : {targets[1], targets[0]}) {
                counter.Reset();
                doc.MoveAndUpdate(n, t.X, t.Y);
                // Each refreshed object costs two shapes, one erase at the old place and one draw
                // at the new, so a move refreshing 5 objects must produce exactly 10.
                EXPECT_EQ(counter.Shapes(), static_cast<std::uint64_t>(2 * count));
                ExpectAllDrawable();
            }
    }
    TGPoint* PointAt(std::int32_t n) { return AsPoint(doc.FindByNum(n)); }

    TContext ctx;
    TNullSurface counter;
    TGeoObjListe doc{ctx};
};

TEST_F(GeneratorTest, ChainOfMidpointsConvergesOnB) {
    // n = 0 is the edge case with no midpoints, and 2000 checks that the halving still matches the
    // closed formula deep in the chain.
    for (const int n : {0, 1, 5, 2000}) {
        SCOPED_TRACE(n);
        // A fresh document per n, sharing the fixture's context, so the object counts of one size
        // do not mix with the next.
        TGeoObjListe d(ctx);
        const TChain c = chain(d, n);
        EXPECT_EQ(d.Count(), ChainObjectCount(n));
        const TGPoint* a = AsPoint(d.FindByNum(c.A));
        const TGPoint* b = AsPoint(d.FindByNum(c.B));
        const TGPoint* last = AsPoint(d.FindByNum(c.Last));
        ASSERT_TRUE(a && b && last);
        EXPECT_EQ(a->ObjType, otPoint);
        EXPECT_EQ(b->ObjType, otPoint);
        // With no midpoints the chain's last object is A itself, and nothing else is checked.
        if (n == 0) {
            EXPECT_EQ(c.Last, c.A);
            continue;
        }
        EXPECT_EQ(last->ObjType, otMiddlePt);
        EXPECT_EQ(last->Parents[2], c.B);
        // Every midpoint takes B as its second parent, so B gathers exactly n children.
        EXPECT_EQ(b->Children.Count(), n); // every midpoint hangs on B
        // Mn = B + (A − B) / 2^n.
        EXPECT_NEAR(last->X, b->X + (a->X - b->X) / std::pow(2.0, n), 1e-9);
        EXPECT_NEAR(last->Y, b->Y, 1e-9);
    }
}

TEST_F(GeneratorTest, MovingTheChainStartRefreshesEveryMidpointOnce) {
    const int n = 3000;
    const TChain c = chain(doc, n);
    ExpectAllDrawable();
    ExpectMovesRefresh(c.A, ChainDragTargets, ChainRefreshCount(n));
    // Moving B refreshes the same midpoints, but not A.
    counter.Reset();
    doc.MoveAndUpdate(c.B, 501, 300);
    // Moving B redraws B and its n midpoints, n + 1 objects, while A is not touched.
    EXPECT_EQ(counter.Shapes(), 2u * (n + 1));
}

TEST_F(GeneratorTest, ChainMoveDrawsExactlyTheMovedPoints) {
    TRecordingSurface recorder;
    // A recording surface replaces the counter so the kind and position of each shape can be
    // inspected.
    ctx.Surface = &recorder;
    const TChain c = chain(doc, 4);
    recorder.Clear();
    doc.MoveAndUpdate(c.A, ChainDragTargets[1].X, ChainDragTargets[1].Y);
    // A is a square, the midpoints filled circles; each erased at the old place and drawn at
    // the new one, in the order A, M1 … M4.
    const auto shapes = recorder.Shapes();
    // Five objects, A and M1 to M4, each give an erase and a draw, so ten shapes.
    ASSERT_EQ(shapes.size(), 10u);
    EXPECT_EQ(shapes[0].Kind, TDrawKind::Rectangle);
    EXPECT_EQ(shapes[1].Kind, TDrawKind::Rectangle);
    // The drawn ellipse's first two ints plus the point size give the rounded centre of the point.
    const int c4 = ctx.Params.Punktgröße;
    std::int32_t num = c.A;
    for (int k = 1; k <= 4; ++k) {
        // B's k-th child is taken to be Mk, so the children's order must match the chain order;
        // num ends up holding M4, which must be the chain's last object.
        num = doc.FindByNum(c.B)->Children[k - 1].Num;
        const TGPoint* m = PointAt(num);
        // Mk's pair starts at index 2k, and the draw at its new place is the second shape of the
        // pair.
        const auto& drawn = shapes[static_cast<std::size_t>(2 * k + 1)];
        EXPECT_EQ(drawn.Kind, TDrawKind::Ellipse);
        EXPECT_EQ(drawn.Ints[0] + c4, RoundHalfEven(m->X)) << "M" << k;
        EXPECT_EQ(drawn.Ints[1] + c4, RoundHalfEven(m->Y)) << "M" << k;
        EXPECT_EQ(drawn.Pen.Color, m->Color);
    }
    EXPECT_EQ(num, c.Last);
}

TEST_F(GeneratorTest, TheLabelledChainsLabelsAndMeasuresFollowItsStart) {
    const int n = 50;
    const TChain c = labelled_chain(doc, n);
    // The chain itself, one name label for each of its n + 2 points, and one distance measure for
    // each of the n midpoints.
    EXPECT_EQ(doc.Count(), ChainObjectCount(n) + (n + 2) + n);
    ExpectAllDrawable();
    doc.MoveAndUpdate(c.A, ChainDragTargets[1].X, ChainDragTargets[1].Y);
    int labels = 0, measures = 0;
    for (int i = 0; i < doc.Count(); ++i) {
        TGeoObj* o = doc.At(i);
        if (TGName* l = AsNameLabel(o)) {
            const TGPoint* p = PointAt(l->Parents[1]);
            ASSERT_NE(p, nullptr);
            // A label sits at a fixed offset of 15 right and 10 down from its point after the
            // move.
            EXPECT_DOUBLE_EQ(l->TextX, p->X + 15);
            EXPECT_DOUBLE_EQ(l->TextY, p->Y + 10);
            ++labels;
        } else if (TGDistLine* m = AsMeasure(o)) {
            const TGPoint* p = PointAt(m->Parents[1]);
            const TGPoint* q = PointAt(m->Parents[2]);
            ASSERT_TRUE(p && q);
            EXPECT_DOUBLE_EQ(m->Dist, std::hypot(p->X - q->X, p->Y - q->Y));
            ++measures;
        }
    }
    EXPECT_EQ(labels, n + 2);
    EXPECT_EQ(measures, n);
    // 1 + n + (n + 1) + n; for n = 50 that is 152.
    EXPECT_EQ(LabelledChainRefreshCount(n), 1 + n + (n + 1) + n);
}

TEST_F(GeneratorTest, WideHoldsTenDependentsAmongUnrelatedObjects) {
    for (const int n : {0, 1, 2, 3, 4, 100}) {
        SCOPED_TRACE(n);
        TGeoObjListe d(ctx);
        const std::int32_t a = wide(d, n);
        EXPECT_EQ(d.Count(), WideObjectCount(n));
        const TGeoObj* start = d.FindByNum(a);
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->ObjType, otPoint);
        // Of the ten dependents of the start, five are segments and five midpoints, whatever the
        // number of unrelated objects.
        EXPECT_EQ(start->Children.Count(), 10);
        int segments = 0, midpoints = 0;
        for (const TObjNum& child : start->Children) {
            const int t = d.FindByNum(child.Num)->ObjType;
            segments += t == otShortLine;
            midpoints += t == otMiddlePt;
        }
        EXPECT_EQ(segments, 5);
        EXPECT_EQ(midpoints, 5);
    }
}

TEST_F(GeneratorTest, MovingTheWideStartLeavesTheUnrelatedObjectsAlone) {
    for (const int n : {100, 20000}) {
        SCOPED_TRACE(n);
        TGeoObjListe d(ctx);
        const std::int32_t a = wide(d, n);
        for (int i = 0; i < d.Count(); ++i)
            ASSERT_TRUE(d.At(i)->IsDrawable());
        for (const TGenPoint& t : {WideDragTargets[1], WideDragTargets[0]}) {
            counter.Reset();
            d.MoveAndUpdate(a, t.X, t.Y);
            // The cost of a move depends only on the start's construction, not on n; the case n =
            // 20000 checks that the unrelated objects add nothing.
            EXPECT_EQ(counter.Shapes(), static_cast<std::uint64_t>(2 * WideRefreshCount(n)));
        }
    }
    // What is drawn lies in A's construction, never in the band of the unrelated objects.
    TRecordingSurface recorder;
    ctx.Surface = &recorder;
    const std::int32_t a = wide(doc, 300);
    recorder.Clear();
    doc.MoveAndUpdate(a, WideDragTargets[1].X, WideDragTargets[1].Y);
    // 22 shapes, an erase and a draw for each of 11 objects: the start and its ten dependents.
    EXPECT_EQ(recorder.Shapes().size(), 22u);
    for (const auto& s : recorder.Shapes())
        EXPECT_GT(s.Ints[1], 250);
}

TEST_F(GeneratorTest, LatticeRepeatsTheEquilateralTriangle) {
    for (const int n : {1, 2, 3, 10}) {
        SCOPED_TRACE(n);
        TGeoObjListe d(ctx);
        lattice(d, n);
        EXPECT_EQ(d.Count(), LatticeObjectCount(n));
    }
    const int n = 300;
    const std::int32_t p0 = lattice(doc, n);
    EXPECT_EQ(doc.Count(), LatticeObjectCount(n));
    ExpectAllDrawable();
    for (const TGenPoint& t : {LatticeDragTargets[1], LatticeDragTargets[0]}) {
        doc.MoveAndUpdate(p0, t.X, t.Y);
        const TGPoint* a = PointAt(p0);
        // Object 1 of the document is the second free point, whose distance from the start sets
        // every circle's radius.
        const TGPoint* b = AsPoint(doc.At(1));
        // Objects 2 + 4(k − 2) … are c, c', Pk and its second point.
        for (int k = 2; k <= n; ++k) {
            // For k = 2 the group starts at index 2, for k = 3 at 6, four objects per k.
            const int base = 2 + 4 * (k - 2);
            const auto* c = static_cast<const TGCircle*>(doc.At(base));
            const auto* pk = static_cast<const TGDoublePt*>(doc.At(base + 2));
            const auto* sk = static_cast<const TGSecondPt*>(doc.At(base + 3));
            ASSERT_EQ(c->ObjType, otCircle);
            ASSERT_EQ(pk->ObjType, otDoublePt);
            ASSERT_EQ(sk->ObjType, otSecondPt);
            EXPECT_NEAR(c->Radius, std::hypot(b->X - a->X, b->Y - a->Y), 1e-6);
            // The constructed point repeats with period three: it falls on the start when k is a
            // multiple of 3 and on the second point when k leaves remainder 1; remainder 2 is not
            // checked.
            if (k % 3 == 0) {
                EXPECT_NEAR(pk->X, a->X, 1e-6) << k;
                EXPECT_NEAR(pk->Y, a->Y, 1e-6) << k;
            } else if (k % 3 == 1) {
                EXPECT_NEAR(pk->X, b->X, 1e-6) << k;
                EXPECT_NEAR(pk->Y, b->Y, 1e-6) << k;
            }
        }
    }
}

TEST_F(GeneratorTest, MovingTheLatticeStartRefreshesAllButTheSecondPoint) {
    const int n = 200;
    const std::int32_t p0 = lattice(doc, n);
    ExpectMovesRefresh(p0, LatticeDragTargets, LatticeRefreshCount(n));
    // The start plus four objects for each k from 2 to n, that is 797 for n = 200.
    EXPECT_EQ(LatticeRefreshCount(n), 4 * (n - 1) + 1);
}

} // namespace
