// Distance and angle measures: what they measure, their value boxes, their own line and dragging.
#include <cmath>
#include <functional>
#include <string>

#include "display_fixture.h"
#include "support/german_locale.h"
#include "terms/measures.h"

namespace {

using Measures = DisplayFixture;

// The drawn segments from one point to another, in either direction.
int LinesBetween(const TRecordingSurface& s, TPoint a, TPoint b) {
    // Counts matching segments whichever end comes first, so a test can require a line to be drawn
    // exactly once (1) or not at all (0).
    int n = 0;
    for (const TDrawnSegment& seg : s.Segments())
        if ((seg.From == a && seg.To == b) || (seg.From == b && seg.To == a)) ++n;
    return n;
}

TEST_F(Measures, TwoPointsOneCentimetreApartShowOneCentimetreOnAGermanDesktop) {
    TGermanLocale german;
    auto* a = Pt(100, 100);
    auto* b = Pt(140, 100);
    // Cleared after the points are made, so Texts() holds only what the measure draws.
    surface.Clear();
    auto* m = Add<TGDistLine>(a->Num, b->Num, true);
    ASSERT_TRUE(m->ValueDefined());
    // The value is in pixels: 40 pixels print as 1.00 cm below, so one centimetre is 40 pixels at
    // the fixture's scale.
    EXPECT_DOUBLE_EQ(m->MeasuredValue(), 40.0);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].Text, "1.00 cm ");
    // The box is centred on the midpoint: 8 characters of 7 by 13 pixels, 2 pixels around.
    EXPECT_EQ(m->LabelRect,
              (TRect{120 - 28 - 2, 100 - 6 - 2, 120 - 28 - 2 + 60, 100 - 6 - 2 + 17}));
    // The text starts inside the 2-pixel margin: with the midpoint at (120, 100), the box corner
    // is (90, 92) and the text is drawn at (92, 94).
    EXPECT_EQ(Texts()[0].Ints, (std::vector<int>{m->LabelRect.Left + 2, m->LabelRect.Top + 2}));
    // P2 is named before P1 because the parents are stored second point first, as the next test
    // shows.
    EXPECT_EQ(m->Describe(), "Maß-Anzeige für den Abstand von  P2  und  P1");
}

TEST_F(Measures, MeasuringAThenBOrdersTheParentsAndNamesTheTerm) {
    auto* a = Pt(100, 100);
    auto* b = Pt(200, 100);
    auto* m = Add<TGDistLine>(a->Num, b->Num, true);
    // Measured a then b: Parents[1] is b and Parents[2] is a, and the name follows that order.
    EXPECT_EQ(m->Parents[1], b->Num);
    EXPECT_EQ(m->Parents[2], a->Num);
    EXPECT_EQ(m->Name(), "d(P2;P1)");
    EXPECT_EQ(m->TermName(), "d(P2;P1)");
    // A point and a circle, given circle first: the point is the first parent.
    auto* k = Add<TGCircle>(a->Num, b->Num, true);
    // The circle is given first, but the point becomes Parents[1], with Kind1 and Kind2 telling
    // which parent is which kind.
    auto* pk = Add<TGDistLine>(k->Num, b->Num, true);
    EXPECT_EQ(pk->Parents[1], b->Num);
    EXPECT_EQ(pk->Kind1, mkPoint);
    EXPECT_EQ(pk->Kind2, mkCircle);
}

// One measured pair each: the ends of the measured segment and the distance, or undefined.
TEST_F(Measures, DistancesBetweenPointsLinesAndCircles) {
    // Build makes the two objects in a fresh drawing and returns their numbers. P1 and P2 are the
    // expected ends and are not checked when Defined is false.
    struct Case {
        const char* What;
        std::function<std::pair<std::int32_t, std::int32_t>(TDisplayDrawing&)> Build;
        bool Defined;
        double P1X, P1Y, P2X, P2Y;
    };
    // A centre and a point r pixels to its right, so the radius is r.
    auto circle = [](TDisplayDrawing& f, double x, double y, double r) {
        auto* c = f.Pt(x, y);
        auto* on = f.Pt(x + r, y);
        return f.Add<TGCircle>(c->Num, on->Num, true)->Num;
    };
    auto segment = [](TDisplayDrawing& f, double x1, double y1, double x2, double y2) {
        return f.Add<TGShortLine>(f.Pt(x1, y1)->Num, f.Pt(x2, y2)->Num, true)->Num;
    };
    const Case cases[] = {
        {"point at the centre of a circle of 2 cm: to the right of the centre",
         [&](TDisplayDrawing& f) {
             // Seen from its centre, every point of the circle is equally near; the measure takes
             // (380, 300), 80 pixels to the right.
             return std::pair(f.Pt(300, 300)->Num, circle(f, 300, 300, 80));
         },
         true, 300, 300, 380, 300},
        {"point outside a circle, towards the point",
         [&](TDisplayDrawing& f) {
             // The nearest point of the circle with radius 80 lies on the line from the centre
             // (300, 300) to the point (300, 100): (300, 220), 120 pixels away.
             return std::pair(f.Pt(300, 100)->Num, circle(f, 300, 300, 80));
         },
         true, 300, 100, 300, 220},
        {"point and segment: the foot may lie outside the segment",
         [&](TDisplayDrawing& f) {
             // The foot (500, 200) lies past the segment's end at x = 200, and the distance is
             // 150.
             return std::pair(f.Pt(500, 50)->Num, segment(f, 100, 200, 200, 200));
         },
         true, 500, 50, 500, 200},
        {"parallel lines: along the perpendicular through the foot of the view centre",
         [&](TDisplayDrawing& f) {
             // Both lines are horizontal, at y = 100 and y = 180. Both ends have x = 400, P1 lies
             // on the second line given, and the distance is 80.
             return std::pair(segment(f, 0, 100, 50, 100), segment(f, 700, 180, 750, 180));
         },
         true, 400, 180, 400, 100},
        {"lines that are not parallel",
         [&](TDisplayDrawing& f) {
             // The second line climbs 20 over 50, so the lines meet and there is no distance.
             return std::pair(segment(f, 0, 100, 50, 100), segment(f, 700, 180, 750, 200));
         },
         false, 0, 0, 0, 0},
        {"concentric circles of 3 and 1 cm: 2 cm along x",
         [&](TDisplayDrawing& f) {
             // Radii 120 and 40: P1 is on the small circle at x = 340 and P2 on the large one at x
             // = 420, so the distance is 80.
             return std::pair(circle(f, 300, 300, 120), circle(f, 300, 300, 40));
         },
         true, 340, 300, 420, 300},
        {"circles of 3 and 1 cm with centres 1 cm apart: 1 cm",
         [&](TDisplayDrawing& f) {
             // The small circle reaches x = 380 and the large one x = 420: the distance is 40.
             return std::pair(circle(f, 300, 300, 120), circle(f, 340, 300, 40));
         },
         true, 380, 300, 420, 300},
        {"the smaller circle first: swapped parents, same ends",
         [&](TDisplayDrawing& f) {
             return std::pair(circle(f, 340, 300, 40), circle(f, 300, 300, 120));
         },
         true, 420, 300, 380, 300},
        {"circles apart",
         [&](TDisplayDrawing& f) {
             // The centres are 200 apart and the radii add to 120, so the gap is 80. P1 lies on
             // the circle given second.
             return std::pair(circle(f, 100, 300, 40), circle(f, 300, 300, 80));
         },
         true, 220, 300, 140, 300},
        {"intersecting circles",
         [&](TDisplayDrawing& f) {
             // Centres 50 apart with radii of 80 each: the circles cross, so there is no distance.
             return std::pair(circle(f, 300, 300, 80), circle(f, 350, 300, 80));
         },
         false, 0, 0, 0, 0},
        {"line and circle apart: the line is the first parent",
         [&](TDisplayDrawing& f) {
             // The line is at y = 100 and the circle reaches up to y = 260, a gap of 160. P1 is on
             // the line although the line is given second.
             return std::pair(circle(f, 300, 300, 40), segment(f, 0, 100, 50, 100));
         },
         true, 300, 100, 300, 260},
        {"a line cutting a circle",
         [&](TDisplayDrawing& f) {
             // The line y = 300 runs through the centre, so it cuts the circle.
             return std::pair(segment(f, 0, 300, 50, 300), circle(f, 300, 300, 40));
         },
         false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A new drawing for each case, so objects from earlier cases cannot affect the measure.
        TDisplayDrawing f;
        const auto [a, b] = c.Build(f);
        auto* m = f.Add<TGDistLine>(a, b, true);
        ASSERT_EQ(m->ValueDefined(), c.Defined);
        if (!c.Defined) continue;
        EXPECT_NEAR(m->P1X, c.P1X, 1e-9);
        EXPECT_NEAR(m->P1Y, c.P1Y, 1e-9);
        EXPECT_NEAR(m->P2X, c.P2X, 1e-9);
        EXPECT_NEAR(m->P2Y, c.P2Y, 1e-9);
        // Dist must be the length between the two ends reported.
        EXPECT_NEAR(m->Dist, std::hypot(c.P2X - c.P1X, c.P2Y - c.P1Y), 1e-9);
    }
}

TEST_F(Measures, AMissingOrUndefinedParentLeavesTheMeasureUndefined) {
    auto* a = Pt(100, 100);
    auto* b = Pt(200, 100);
    auto* m = Add<TGDistLine>(a->Num, b->Num, true);
    ASSERT_TRUE(m->ValueDefined());
    b->ClearFlag(gfDefined);
    // The measure's value changes only after it is recomputed.
    m->Recompute();
    EXPECT_FALSE(m->ValueDefined());
    b->SetFlag(gfDefined);
    m->Recompute();
    EXPECT_TRUE(m->ValueDefined());
    // 999 names no object in the drawing.
    m->Parents[2] = 999;
    m->Recompute();
    EXPECT_FALSE(m->ValueDefined());
}

TEST_F(Measures, ARightAngleShowsNinetyDegreesAboveRightOfTheAnchor) {
    TGermanLocale german;
    auto* a = Pt(200, 300);
    auto* v = Pt(100, 300);
    auto* c = Pt(100, 200);
    // The vertex v is at (100, 300), with one arm to the right towards a and one up towards c.
    auto* w = Add<TGAngle>(a->Num, v->Num, c->Num, true);
    surface.Clear();
    auto* m = Add<TGAngleWidth>(w->Num, true);
    ASSERT_TRUE(m->ValueDefined());
    EXPECT_NEAR(m->MeasuredValue(), Pi / 2, 1e-12);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].Text, "90.0 \xC2\xB0 ");
    EXPECT_EQ(m->Name(), "w(P1;P2;P3)");
    EXPECT_EQ(m->Describe(), "Maß-Anzeige für den Winkel  ( P1 ; P2 ; P3 )");
    // The anchor lies on the bisector of the arc at 0.66 of its radius.
    const double q = 0.66 * w->ArcRadius;
    EXPECT_NEAR(m->AnchorX, 100 + q * std::cos(Pi / 4), 1e-9);
    EXPECT_NEAR(m->AnchorY, 300 - q * std::sin(Pi / 4), 1e-9);
    double cx = 0, cy = 0;
    m->BoxCentre(cx, cy);
    // Box centre is 40 pixels right of the anchor and 30 above it.
    EXPECT_DOUBLE_EQ(cx, m->AnchorX + 40);
    EXPECT_DOUBLE_EQ(cy, m->AnchorY - 30);
    // The anchor lies outside the box: a leader runs from it.
    const TPoint anchor{RoundHalfEven(m->AnchorX), RoundHalfEven(m->AnchorY)};
    bool leader = false;
    for (const TDrawnSegment& s : surface.Segments())
        leader = leader || s.From == anchor;
    EXPECT_TRUE(leader);
}

TEST_F(Measures, AnAngleMeasureWithoutItsAngleIsUndefined) {
    auto* w = Add<TGAngle>(Pt(200, 300)->Num, Pt(100, 300)->Num, Pt(100, 200)->Num, true);
    auto* m = Add<TGAngleWidth>(w->Num, true);
    ASSERT_TRUE(m->ValueDefined());
    // A damaged file names an angle that is not there: terms must not use the old value.
    m->Parents[1] = 4711;
    m->Recompute();
    EXPECT_FALSE(m->ValueDefined());
    // With the angle back in place but undefined, the measure stays undefined.
    w->ClearFlag(gfDefined);
    m->Parents[1] = w->Num;
    m->Recompute();
    EXPECT_FALSE(m->ValueDefined());
}

TEST_F(Measures, HidingTheAngleHidesItsMeasureAndShowingTheMeasureShowsTheAngle) {
    auto* w = Add<TGAngle>(Pt(200, 300)->Num, Pt(100, 300)->Num, Pt(100, 200)->Num, true);
    auto* m = Add<TGAngleWidth>(w->Num, true);
    w->SetVisible(false);
    EXPECT_FALSE(m->Has(gfVisible));
    w->SetVisible(true);
    // Showing the angle again does not bring its measure back.
    EXPECT_FALSE(m->Has(gfVisible));
    w->SetVisible(false);
    m->SetVisible(true);
    EXPECT_TRUE(w->Has(gfVisible));
}

TEST_F(Measures, ASegmentOnTheMeasuredPointsTakesOverTheMeasuredLine) {
    auto* a = Pt(100, 100);
    auto* b = Pt(300, 100);
    auto* m = Add<TGDistLine>(a->Num, b->Num, true);
    // No segment joins a and b, so the measure draws its own line.
    EXPECT_TRUE(m->Has(gfMeasureOwn));
    // The box sits on the segment: the two parts beside it are drawn.
    surface.Clear();
    m->Draw();
    // The own line is split by the value box: the part from a to the box's left edge is drawn
    // once.
    EXPECT_EQ(LinesBetween(surface, {100, 100}, {m->LabelRect.Left, 100}), 1);

    auto* s = Add<TGShortLine>(a->Num, b->Num, true);
    // A segment through the same two points clears the flag, and the measure no longer draws that
    // part.
    EXPECT_FALSE(m->Has(gfMeasureOwn));
    surface.Clear();
    m->Draw();
    EXPECT_EQ(LinesBetween(surface, {100, 100}, {m->LabelRect.Left, 100}), 0);

    // The flag follows the segment's visibility: hiding the segment gives the measure its own line
    // back.
    s->SetVisible(false);
    EXPECT_TRUE(m->Has(gfMeasureOwn));
    s->SetVisible(true);
    EXPECT_FALSE(m->Has(gfMeasureOwn));
}

TEST_F(Measures, ABoxAwayFromTheSegmentHasALeaderFromTheMidpoint) {
    auto* a = Pt(100, 100);
    auto* b = Pt(300, 100);
    auto* m = Add<TGDistLine>(a->Num, b->Num, true);
    // Moves the box centre 100 pixels below the midpoint (200, 100).
    m->LabelDY = 100;
    surface.Clear();
    m->Draw();
    // With the box off the line, the segment from 100 to 300 is drawn whole.
    EXPECT_EQ(LinesBetween(surface, {100, 100}, {300, 100}), 1) << "the measured segment";
    // The leader from the midpoint ends within 8 pixels above the box.
    bool leader = false;
    for (const TDrawnSegment& s : surface.Segments())
        if (s.From == TPoint{200, 100} && s.To.X == 200)
            leader = s.To.Y < m->LabelRect.Top && s.To.Y >= m->LabelRect.Top - 8;
    EXPECT_TRUE(leader);
}

TEST_F(Measures, ADraggedBoxKeepsItsOffsetWhenABasePointMoves) {
    auto* a = Pt(100, 100);
    auto* b = Pt(300, 100);
    auto* m = Add<TGDistLine>(a->Num, b->Num, true);
    // Grabbed 3 pixels right of the box centre, moved 50 down and 20 right.
    m->StartDrag(203, 100);
    EXPECT_TRUE(m->Has(gfDragging));
    doc.MoveAndUpdate(m->Num, 223, 150);
    m->EndDrag();
    EXPECT_FALSE(m->Has(gfDragging));
    EXPECT_DOUBLE_EQ(m->LabelDX, 20);
    EXPECT_DOUBLE_EQ(m->LabelDY, 50);
    // A moves to (140, 60), so the midpoint becomes (220, 80) and the box centre (240, 130).
    doc.MoveAndUpdate(a->Num, 140, 60);
    double cx = 0, cy = 0;
    m->BoxCentre(cx, cy);
    EXPECT_DOUBLE_EQ(cx, (140 + 300) / 2.0 + 20);
    EXPECT_DOUBLE_EQ(cy, (60 + 100) / 2.0 + 50);
    EXPECT_DOUBLE_EQ(m->P2X, 140) << "A is the second parent";
}

TEST_F(Measures, PickedOnlyInsideTheValueBox) {
    auto* m = Add<TGDistLine>(Pt(100, 100)->Num, Pt(300, 100)->Num, true);
    const TRect r = m->LabelRect;
    // The rectangle is half-open: Left and Top pick it, while Right and Bottom are already
    // outside.
    EXPECT_EQ(m->DistanceTo(r.Left, r.Top), 0.0);
    EXPECT_EQ(m->DistanceTo(r.Right - 1, r.Bottom - 1), 0.0);
    EXPECT_EQ(m->DistanceTo(r.Right, r.Top), FarDistance);
    EXPECT_EQ(m->DistanceTo(r.Left - 1, r.Top), FarDistance);
    EXPECT_EQ(m->HitDist, FarDistance);
}

TEST_F(Measures, ZoomAndMoveKeepTheMeasureInStep) {
    auto* a = Pt(100, 100);
    auto* b = Pt(300, 100);
    auto* m = Add<TGDistLine>(a->Num, b->Num, true);
    // Rescaling about (0, 0) by 2 doubles every coordinate. P1 is b, so 300 becomes 600, and the
    // distance of 200 becomes 400.
    doc.RescaleAll(0, 0, 2);
    EXPECT_DOUBLE_EQ(m->P1X, 600);
    EXPECT_DOUBLE_EQ(m->Dist, 400);
    doc.TranslateAll(10, 5);
    // P2 is a, already moved to (200, 200), plus (10, 5).
    EXPECT_DOUBLE_EQ(m->P2X, 210);
    EXPECT_DOUBLE_EQ(m->P2Y, 205);
}

TEST_F(Measures, OldDrawingsLearnWhichMeasuresDrawTheirOwnLine) {
    auto* a = Pt(100, 100);
    auto* b = Pt(300, 100);
    auto* c = Pt(300, 300);
    auto* joined = Add<TGDistLine>(a->Num, b->Num, true);
    auto* open = Add<TGDistLine>(a->Num, c->Num, true);
    // A long line through b and a joins the points of joined, while nothing joins a and c.
    Add<TGLongLine>(b->Num, a->Num, true);
    // Each flag is first set opposite to the expected result, so the checks show that both are
    // worked out anew.
    joined->SetFlag(gfMeasureOwn);
    open->ClearFlag(gfMeasureOwn);
    AdaptOldDistanceMeasures(doc);
    EXPECT_FALSE(joined->Has(gfMeasureOwn)) << "a line through both points";
    EXPECT_TRUE(open->Has(gfMeasureOwn));
}

} // namespace
