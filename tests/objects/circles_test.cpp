// Tests of the circles: construction, radius, view test, hit test, drawing, zoom and texts.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "kernel/recording_surface.h"
#include "objects/circles.h"
#include "objects/derived_points.h"
#include "objects/lines.h"
#include "objects/points.h"

#include "support/german_locale.h"

namespace {

class CircleTest : public ::testing::Test {
protected:
    CircleTest() {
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

    TContext ctx;
    TRecordingSurface surface;
    TGeoObjListe doc{ctx};
};

TEST_F(CircleTest, CircleThroughAPointIsNamedComputedAndDrawnHollow) {
    TGPoint* m = Point(100, 100);
    TGPoint* p = Point(130, 140);
    surface.Clear();
    auto* k = Add<TGCircle>(m->Num, p->Num, true);
    EXPECT_EQ(k->ObjType, otCircle);
    EXPECT_EQ(k->Name(), "k1");
    EXPECT_EQ(k->Parents[1], m->Num);
    EXPECT_EQ(k->Parents[2], p->Num);
    EXPECT_TRUE(m->Children.Contains(k->Num));
    EXPECT_TRUE(p->Children.Contains(k->Num));
    EXPECT_DOUBLE_EQ(k->Radius, 50);
    EXPECT_EQ(k->Flags, 0x3200);
    // The segment registration names the circle, the circle names it once more.
    EXPECT_EQ(doc.NextCircleNo, 3);
    EXPECT_EQ(doc.NextSegmentNo, 1);

    const auto shapes = surface.Shapes();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].Kind, TDrawKind::Ellipse);
    EXPECT_EQ(shapes[0].Ints, (std::vector<int>{50, 50, 150, 150}));
    EXPECT_EQ(shapes[0].Brush.Style, bsClear);
    EXPECT_EQ(shapes[0].Pen.Color, k->Color);
    EXPECT_EQ(k->Describe(), "k1  ist ein Kreis um P1 durch P2");

    // A second circle takes the next free name.
    EXPECT_EQ(Add<TGCircle>(p->Num, m->Num, false)->Name(), "k2");
}

TEST_F(CircleTest, EraseUsesTheBackgroundAndNeverFills) {
    TGPoint* m = Point(100, 100);
    TGPoint* p = Point(100, 120);
    auto* k = Add<TGCircle>(m->Num, p->Num, true);
    k->SetFlag(gfSelected);
    surface.Clear();
    k->Draw();
    k->Erase();
    const auto shapes = surface.Shapes();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].Pen.Color, ColorTable[3]); // selected: blue, width 3
    EXPECT_EQ(shapes[0].Pen.Width, 3);
    EXPECT_EQ(shapes[1].Pen.Color, ctx.BackgroundColor);
    for (const auto& s : shapes)
        EXPECT_EQ(s.Brush.Style, bsClear);
}

TEST_F(CircleTest, FollowsItsPointsAndDisappearsWithAnUndefinedParent) {
    TGPoint* a = Point(100, 100);
    TGPoint* b = Point(200, 100);
    auto* mid = Add<TGMiddlePt>(a->Num, b->Num, true); // centre (150, 100)
    TGPoint* p = Point(150, 130);
    auto* k = Add<TGCircle>(mid->Num, p->Num, true);
    EXPECT_DOUBLE_EQ(k->Radius, 30);

    doc.MoveAndUpdate(b->Num, 300, 100); // centre (200, 100)
    EXPECT_DOUBLE_EQ(k->X1, 200);
    EXPECT_DOUBLE_EQ(k->Radius, std::hypot(50.0, 30.0));

    mid->ClearFlag(gfDefined);
    k->Recompute();
    EXPECT_FALSE(k->IsDefined());
    doc.MoveAndUpdate(b->Num, 200, 100); // the midpoint comes back, and the circle with it
    EXPECT_TRUE(k->IsDefined());
    EXPECT_DOUBLE_EQ(k->Radius, 30);
}

TEST_F(CircleTest, CircleOfRadiusZeroStaysDefinedAndDrawsAPointSizedEllipse) {
    TGPoint* m = Point(100, 100);
    TGPoint* p = Point(140, 100);
    auto* k = Add<TGCircle>(m->Num, p->Num, true);
    surface.Clear();
    doc.MoveAndUpdate(p->Num, 100, 100);
    EXPECT_TRUE(k->IsDefined());
    EXPECT_EQ(k->Radius, 0);
    const auto ellipses = surface.OfKind(TDrawKind::Ellipse);
    ASSERT_FALSE(ellipses.empty());
    EXPECT_EQ(ellipses.back().Ints, (std::vector<int>{100, 100, 100, 100}));
}

TEST_F(CircleTest, DistanceIsTheGapToTheCircleLine) {
    TGPoint* m = Point(100, 100);
    TGPoint* p = Point(100, 140);
    auto* k = Add<TGCircle>(m->Num, p->Num, true);
    EXPECT_DOUBLE_EQ(k->DistanceTo(100, 100), 40); // the centre
    EXPECT_DOUBLE_EQ(k->HitDist, 40);
    EXPECT_DOUBLE_EQ(k->DistanceTo(140, 100), 0); // on the line
    EXPECT_DOUBLE_EQ(k->DistanceTo(124, 132), 0);
    EXPECT_DOUBLE_EQ(k->DistanceTo(100, 150), 10); // outside
    // Picking finds the circle on its line, not in its empty inside.
    EXPECT_EQ(doc.FindNearest(141, 101), k->Num);
    EXPECT_EQ(doc.FindNearest(110, 110), -1);
}

// The view tests in a window of 400 × 300 pixels: the world circle has R ≈ 250 around
// (200, 150).
class CircleViewTest : public CircleTest {
protected:
    CircleViewTest() { ctx.World.SetRect(TRect{0, 0, 400, 300}); }
};

TEST_F(CircleViewTest, WhetherACircleCanTouchTheViewDecidesItsDrawing) {
    struct Case {
        double cx, cy, radius;
        bool inWorld;
    };
    const Case cases[] = {
        {200, 150, 1000, false},  // huge circle around a visible centre (1000 > 3R)
        {200, 150, 700, true},    // 700 ≤ 3R
        {1100, 150, 850, true},   // far centre, circle line passes the view: |850 − 900| ≤ 2R
        {1100, 150, 200, false},  // far centre, small circle: |200 − 900| > 2R
        {1100, 150, 1500, false}, // far centre, circle line encloses the view at a distance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cx << "," << c.cy << " r=" << c.radius);
        TGPoint* m = Point(c.cx, c.cy);
        TGPoint* p = Point(c.cx, c.cy + c.radius);
        surface.Clear();
        auto* k = Add<TGCircle>(m->Num, p->Num, true);
        EXPECT_TRUE(k->IsDefined());
        EXPECT_EQ(k->Has(gfInWorld), c.inWorld);
        EXPECT_EQ(surface.Count(TDrawKind::Ellipse), c.inWorld ? 1u : 0u);
    }
}

TEST_F(CircleViewTest, FixedRadiusCircleReadsTheCentresOwnWorldFlag) {
    // A free point outside the world circle keeps gfInWorld (free points are not tested),
    // so the fixed-radius circle uses the 3R test; the circle through a point computes the
    // centre's position and uses the 2R test instead.
    TGPoint* far = Point(1100, 150);
    ASSERT_TRUE(far->Has(gfInWorld));
    auto* fix = Add<TGFixCircle>(far->Num, 200.0, true);
    EXPECT_TRUE(fix->Has(gfInWorld));
    TGPoint* on = Point(1100, 350);
    auto* through = Add<TGCircle>(far->Num, on->Num, true);
    EXPECT_FALSE(through->Has(gfInWorld));

    // A midpoint outside the world circle carries no gfInWorld: the 2R test applies.
    TGPoint* a = Point(1000, 150);
    TGPoint* b = Point(1200, 150);
    auto* mid = Add<TGMiddlePt>(a->Num, b->Num, true);
    ASSERT_FALSE(mid->Has(gfInWorld));
    EXPECT_FALSE(Add<TGFixCircle>(mid->Num, 200.0, true)->Has(gfInWorld));
    EXPECT_TRUE(Add<TGFixCircle>(mid->Num, 850.0, true)->Has(gfInWorld));
}

TEST_F(CircleTest, FixedRadiusCircleFollowsItsCentre) {
    TGermanLocale german; // the radius keeps its point on a German desktop
    ASSERT_TRUE(german.Active());
    ctx.ScreenScale = 40;
    TGPoint* m = Point(100, 100);
    surface.Clear();
    auto* k = Add<TGFixCircle>(m->Num, 100.0, true);
    EXPECT_EQ(k->ObjType, otFixCircle);
    EXPECT_EQ(k->Name(), "k1");
    EXPECT_EQ(k->Parents[1], m->Num);
    EXPECT_EQ(k->Parents[2], 0);
    EXPECT_EQ(k->X2, 0);
    EXPECT_EQ(k->Y2, 0);
    EXPECT_EQ(k->Flags, 0x3200);
    EXPECT_EQ(surface.Count(TDrawKind::Ellipse), 1u);
    EXPECT_EQ(k->Describe(), "k1  ist ein Kreis um P1 mit dem festen Radius 2.5 cm");

    doc.MoveAndUpdate(m->Num, 300, 250);
    EXPECT_DOUBLE_EQ(k->X1, 300);
    EXPECT_DOUBLE_EQ(k->Y1, 250);
    EXPECT_DOUBLE_EQ(k->Radius, 100);

    EXPECT_TRUE(k->HasSameValue(TSameValue{100.0 + 5e-11}));
    EXPECT_FALSE(k->HasSameValue(TSameValue{100.0 + 1e-9}));

    // Without its centre it is undefined; gfInWorld keeps its value.
    auto* orphan = Add<TGFixCircle>(999, 10.0, true);
    EXPECT_FALSE(orphan->IsDefined());
    EXPECT_TRUE(orphan->Has(gfInWorld));
}

TEST_F(CircleTest, InvisibleCirclesAreNotDrawn) {
    TGPoint* m = Point(100, 100);
    TGPoint* p = Point(100, 140);
    surface.Clear();
    auto* k = Add<TGCircle>(m->Num, p->Num, false);
    auto* f = Add<TGFixCircle>(m->Num, 20.0, false);
    auto* b = Add<TGBaseCircle>(10, 10, 20, 10, false);
    EXPECT_EQ(k->Flags, 0x3000);
    EXPECT_EQ(f->Flags, 0x3000);
    EXPECT_EQ(b->Flags, 0x3000);
    EXPECT_EQ(surface.Shapes().size(), 0u);
}

TEST_F(CircleTest, BaseCircleIsDraggedByItsGrabOffset) {
    surface.Clear();
    auto* b = Add<TGBaseCircle>(200, 150, 230, 190, true);
    EXPECT_EQ(b->ObjType, otBaseCircle);
    EXPECT_EQ(b->Name(), "k1");
    EXPECT_EQ(b->Flags, 0x3200);
    EXPECT_DOUBLE_EQ(b->Radius, 50);
    EXPECT_EQ(b->X2, 230);
    EXPECT_EQ(b->Y2, 190);
    EXPECT_EQ(surface.Count(TDrawKind::Ellipse), 1u);
    EXPECT_EQ(b->Describe(), "k1  ist ein Basiskreis");

    // Grabbed on its line at (250, 150): the centre keeps its offset from the pointer.
    TGPoint* q = Point(400, 150);
    TGPoint* r = Point(0, 150);
    auto* line = Add<TGLongLine>(q->Num, r->Num, true);
    auto* cut = Add<TGDoublePt>(line->Num, b->Num, true);
    EXPECT_NEAR(cut->X, 250, 1e-9);
    b->SetGrabOffset(250, 150);
    doc.MoveAndUpdate(b->Num, 270, 160);
    EXPECT_DOUBLE_EQ(b->X1, 220);
    EXPECT_DOUBLE_EQ(b->Y1, 160);
    EXPECT_DOUBLE_EQ(b->Radius, 50);
    EXPECT_TRUE(b->IsDefined());
    // The intersection follows the moved circle: 220 + √(50² − 10²).
    EXPECT_NEAR(cut->X, 220 + std::sqrt(2400.0), 1e-9);
    EXPECT_NEAR(cut->Y, 150, 1e-9);
}

TEST_F(CircleTest, ZoomDoublesTheRadiusAndTheDescribedFixedRadius) {
    ctx.ScreenScale = 40;
    for (int i = 0; i < 5; ++i) // the places of the coordinate system, which zooming skips
        Point(0, 0, false);
    TGPoint* m = Point(300, 200);
    TGPoint* p = Point(300, 240);
    auto* k = Add<TGCircle>(m->Num, p->Num, true);
    auto* f = Add<TGFixCircle>(m->Num, 60.0, true);
    auto* b = Add<TGBaseCircle>(400, 300, 410, 300, true);
    EXPECT_EQ(f->Describe(), "k2  ist ein Kreis um P6 mit dem festen Radius 1.5 cm");

    doc.ZoomAbout(400, 300, 2);
    EXPECT_DOUBLE_EQ(k->Radius, 80);
    EXPECT_DOUBLE_EQ(k->X1, 200);
    EXPECT_DOUBLE_EQ(k->Y1, 100);
    EXPECT_DOUBLE_EQ(f->Radius, 120);
    EXPECT_DOUBLE_EQ(b->Radius, 20);
    EXPECT_DOUBLE_EQ(b->X1, 400);
    EXPECT_EQ(f->Describe(), "k2  ist ein Kreis um P6 mit dem festen Radius 3 cm");

    // Recomputing after the zoom gives the same circle.
    k->Recompute();
    EXPECT_DOUBLE_EQ(k->Radius, 80);
}

TEST_F(CircleTest, TranslateMovesBothPoints) {
    auto* b = Add<TGBaseCircle>(100, 100, 130, 100, true);
    b->Translate(5, -7);
    EXPECT_EQ(b->X1, 105);
    EXPECT_EQ(b->Y1, 93);
    EXPECT_EQ(b->X2, 135);
    EXPECT_EQ(b->Y2, 93);
    EXPECT_DOUBLE_EQ(b->Radius, 30);
}

// Angle of a radial point of an arc, as seen from the centre, in [0, 2π).
double RayAngle(int cx, int cy, int x, int y) {
    double a = std::atan2(y - cy, x - cx);
    return a < 0 ? a + TwoPi : a;
}

TEST_F(CircleTest, DashedCircleIsPrintedWithTheInternalCurveStyle) {
    ctx.ScreenScale = 10; // 0.4 cm = 4 pixels
    ctx.Params.Interner_Kurvenstil = true;
    TGPoint* m = Point(300, 200, false);
    TGPoint* p = Point(340, 200, false);
    auto* dashed = Add<TGCircle>(m->Num, p->Num, true);
    dashed->PenStyle = psDash;

    TRecordingSurface printer;
    doc.DrawAllOn(printer);
    const auto arcs = printer.OfKind(TDrawKind::Arc);
    EXPECT_EQ(printer.Count(TDrawKind::Ellipse), 0u);
    const double w = 4.0 / 40.0; // a 0.4 cm arc on radius 40, in radians
    // Arcs of w with gaps of w/2 once around: arc m covers [1.5·w·m, 1.5·w·m + w].
    const auto expected = static_cast<std::size_t>(std::floor((TwoPi - w / 2) / (1.5 * w))) + 1;
    ASSERT_EQ(arcs.size(), expected);
    for (std::size_t i = 0; i < arcs.size(); ++i) {
        const auto& r = arcs[i].Ints;
        EXPECT_EQ((std::vector<int>{r[0], r[1], r[2], r[3]}),
                  (std::vector<int>{260, 160, 340, 240}));
        const double from = RayAngle(300, 200, r[6], r[7]);
        const double to = RayAngle(300, 200, r[4], r[5]);
        const double start = std::fmod(1.5 * w * static_cast<double>(i), TwoPi);
        EXPECT_NEAR(from, start, 1e-3) << "arc " << i;
        EXPECT_NEAR(std::remainder(to - from, TwoPi), w, 1e-3) << "arc " << i;
        EXPECT_EQ(arcs[i].Pen.Style, psSolid); // the program draws the dashes itself
    }

    // A solid circle is printed as one ellipse; on the screen the dashed one is too.
    dashed->PenStyle = psSolid;
    printer.Clear();
    doc.DrawAllOn(printer);
    EXPECT_EQ(printer.Count(TDrawKind::Ellipse), 1u);
    EXPECT_EQ(printer.Count(TDrawKind::Arc), 0u);
    dashed->PenStyle = psDash;
    surface.Clear();
    dashed->Draw();
    EXPECT_EQ(surface.Count(TDrawKind::Ellipse), 1u);
    EXPECT_EQ(surface.OfKind(TDrawKind::Ellipse)[0].Pen.Style, psDash);
}

TEST_F(CircleTest, ScaleAboutKeepsOnlyTheRangeTestOfTheSegment) {
    TGPoint* m = Point(100, 100);
    TGPoint* p = Point(100, 110);
    auto* k = Add<TGCircle>(m->Num, p->Num, true);
    k->ScaleAbout(0, 0, 1e6); // far outside the view, but within the 32-bit range
    EXPECT_DOUBLE_EQ(k->Radius, 1e7);
    EXPECT_TRUE(k->Has(gfInWorld));
    k->ScaleAbout(0, 0, 100);
    EXPECT_FALSE(k->Has(gfInWorld));
}

} // namespace
