// Angle marks: orientation, right angles, the draggable arc, hit test and the hidden measure.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "kernel/recording_surface.h"
#include "objects/angles.h"
#include "objects/points.h"

namespace {

// Degree-to-radian factor, so the case tables can be written in degrees; 90 * kDeg equals PiHalf.
constexpr double kDeg = Pi / 180;

// Each test gets a fresh context, a surface that records every draw call, and a document bound to
// that context; ctx is declared before doc because doc{ctx} is built from it in declaration order.
struct AngleFixture : ::testing::Test {
    TContext ctx;
    TRecordingSurface surface;
    TGeoObjListe doc{ctx};
    AngleFixture() {
        // The world rectangle is set before any object exists, so gfInWorld is decided against an
        // 800 × 600 window from the first construction on.
        ctx.World.SetRect(TRect{0, 0, 800, 600});
        // The surface is attached before objects are built, so the drawing done inside the
        // constructors is recorded too.
        ctx.Surface = &surface;
    }
    // Creates a free, visible point and appends it, so its Num can be handed to an angle as a
    // parent index.
    TGPoint* Pt(double x, double y) {
        auto* p = new TGPoint(doc, true, x, y);
        doc.Append(p);
        return p;
    }
    // Parents are passed by Num in the order first arm, vertex, second arm; Parents[1], [2] and
    // [3] keep that order.
    TGAngle* Angle(const TGPoint* a, const TGPoint* v, const TGPoint* c, bool visible = true) {
        auto* w = new TGAngle(doc, a->Num, v->Num, c->Num, visible);
        doc.Append(w);
        return w;
    }
    // What the angle alone draws now.
    std::vector<TDrawRecord> Drawn(TGAngle* w) {
        // Clearing first leaves only what this one Draw produced, not the drawing done by earlier
        // constructors or moves.
        surface.Clear();
        w->Draw();
        return surface.Shapes();
    }
};

using Angles = AngleFixture;

// A stand-in for the angle measure: a type-82 child that implements the hiding interface.
class TFakeMeasure : public TGeoObj, public TAngleMeasureDisplay {
public:
    // AddParent links the object under the angle, so the angle finds it among its children when it
    // is hidden.
    TFakeMeasure(TGeoObjListe& doc, std::int32_t angle) : TGeoObj(doc, true) {
        ObjType = otAngleWidth;
        AddParent(angle);
    }
    // Counts the calls of HideWithAngle, so a test can check that hiding the angle reached the
    // measure exactly once.
    int Hidden = 0;
    void HideWithAngle() override {
        ++Hidden;
        SetVisible(false);
    }
    // Always reports FarDistance and stores it in HitDist, so this object never wins a pick.
    double DistanceTo(int, int) override { return HitDist = FarDistance; }
    void Recompute() override {}
    void Translate(double, double) override {}
    void Draw() override {}
    void Erase() override {}
    void ScaleAbout(double, double, double) override {}
    std::string Describe() override { return {}; }
};

// With Winkelbogenradius at 25 the new mark starts with ArcRadius 25; naming it w1 advances
// NextAngleNo to 2.
TEST_F(Angles, ConstructionRegistersParentsNameAndRadius) {
    ctx.Params.Winkelbogenradius = 25;
    TGPoint* a = Pt(150, 100);
    TGPoint* v = Pt(100, 100);
    TGPoint* c = Pt(100, 50);
    // Clearing just before construction proves that the shapes found later come from the
    // constructor.
    surface.Clear();
    TGAngle* w = Angle(a, v, c);
    EXPECT_EQ(w->ObjType, 52);
    EXPECT_EQ(w->Name(), "w1");
    EXPECT_EQ(doc.NextAngleNo, 2);
    EXPECT_EQ(w->Parents[1], a->Num);
    EXPECT_EQ(w->Parents[2], v->Num);
    EXPECT_EQ(w->Parents[3], c->Num);
    EXPECT_TRUE(v->Children.Contains(w->Num));
    EXPECT_DOUBLE_EQ(w->ArcRadius, 25);
    EXPECT_FALSE(w->Swapped);
    EXPECT_TRUE(w->Has(gfDefined | gfInWorld | gfVisible));
    // The constructor draws the mark once.
    EXPECT_FALSE(surface.Shapes().empty());
    EXPECT_EQ(w->Describe(), "w1  ist der Winkel  ( P1 ; P2 ; P3 )");
}

// Screen y grows downward, so C at (100, 90) lies at 90° from the arm towards A. With the radius
// of 30 the square runs from V + (30, 0) = (130, 100) up to (130, 70) and across to (100, 70), as
// two segments with no arc.
TEST_F(Angles, RightAngleAboveTheVertexIsASquareCornerOfTheArcRadius) {
    TGPoint* v = Pt(100, 100);
    TGAngle* w = Angle(Pt(110, 100), v, Pt(100, 90)); // C straight above V on the screen
    EXPECT_DOUBLE_EQ(w->StartAngle, 0);
    EXPECT_DOUBLE_EQ(w->EndAngle, PiHalf);
    EXPECT_TRUE(w->IsRightAngle());
    const auto shapes = Drawn(w);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(surface.Segments(),
              (std::vector<TDrawnSegment>{{{130, 100}, {130, 70}}, {{130, 70}, {100, 70}}}));
    EXPECT_EQ(shapes[0].Pen, (TPenSpec{psSolid, 0, 1}));
    EXPECT_EQ(surface.Count(TDrawKind::Arc), 0u);
}

// Winkelgenauigkeit is the tolerance in radians: 90.4° lies within 0.5° of a right angle and
// counts, 90.6° does not.
TEST_F(Angles, RightAngleRecognitionFollowsTheTolerance) {
    struct Case {
        double Degrees;
        double ToleranceDegrees;
        bool Right;
    };
    const Case cases[] = {
        {90.0, 0.5, true},   {90.4, 0.5, true},  {89.6, 0.5, true}, {90.6, 0.5, false},
        {89.4, 0.5, false},  {45.0, 0.5, false}, {92.0, 3.0, true}, {90.001, 0.00001, false},
        {270.0, 0.5, false}, // the large arc of a right angle is not a right angle
    };
    // Every case builds new points; A lies along +x and C at angle t, with the sine subtracted
    // because screen y points down.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Degrees);
        ctx.Params.Winkelgenauigkeit = k.ToleranceDegrees * kDeg;
        TGPoint* v = Pt(400, 300);
        const double t = k.Degrees * kDeg;
        TGAngle* w = Angle(Pt(500, 300), v, Pt(400 + 100 * std::cos(t), 300 - 100 * std::sin(t)));
        EXPECT_NEAR(w->EndAngle - w->StartAngle, t, 1e-9);
        EXPECT_EQ(w->IsRightAngle(), k.Right);
        Drawn(w);
        // A right angle draws two LineTo segments and no arc; any other angle draws exactly one
        // arc and no segment.
        EXPECT_EQ(surface.Count(TDrawKind::Arc), k.Right ? 0u : 1u);
        EXPECT_EQ(surface.Count(TDrawKind::LineTo), k.Right ? 2u : 0u);
    }
}

// The fractional radius and vertex put all four box edges on non-integer values, so the rounding
// of each edge shows.
TEST_F(Angles, ArcRunsCounterClockwiseFromTheFirstArmInTheRoundedBox) {
    ctx.Params.Winkelbogenradius = 20.5;
    TGPoint* v = Pt(100.25, 100);
    TGAngle* w = Angle(Pt(140, 100), v, Pt(100.25 - 40, 60)); // 135°
    Drawn(w);
    const auto arcs = surface.OfKind(TDrawKind::Arc);
    // The ints are the box followed by the start point (A at 140, 100) and the end point (C at 60,
    // 60), so the arc is drawn from the first arm to the second.
    ASSERT_EQ(arcs.size(), 1u);
    // Box corners 79.75 → 80, 120.75 → 121, 79.5 → 80 (halves to even), 120.5 → 120.
    EXPECT_EQ(arcs[0].Ints, (std::vector<int>{80, 80, 121, 120, 140, 100, 60, 60}));
}

// With RechterWinkelPunkt on, a right angle is drawn as an arc plus a filled dot instead of the
// square.
TEST_F(Angles, RightAngleDotIsFilledInThePenColour) {
    ctx.Params.RechterWinkelPunkt = true;
    TGPoint* v = Pt(100, 100);
    TGAngle* w = Angle(Pt(110, 100), v, Pt(100, 90));
    w->Color = ColorTable[2];
    auto shapes = Drawn(w);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].Kind, TDrawKind::Arc);
    // The arc box is V ± 30, and it starts at A and ends at C.
    EXPECT_EQ(shapes[0].Ints, (std::vector<int>{70, 70, 130, 130, 110, 100, 100, 90}));
    // The dot is a box of 3 pixels on each side of D.
    EXPECT_EQ(shapes[1].Kind, TDrawKind::Ellipse);
    // D = V + 0.4·(u1 + u3) = (112, 88).
    EXPECT_EQ(shapes[1].Ints, (std::vector<int>{109, 85, 115, 91}));
    EXPECT_EQ(shapes[1].Brush, (TBrushSpec{bsSolid, ColorTable[2]}));
    EXPECT_EQ(shapes[1].Pen.Color, ColorTable[2]);

    // A selected angle fills the dot in the selection colour, an erased one in the background.
    w->SetFlag(gfSelected);
    shapes = Drawn(w);
    EXPECT_EQ(shapes[1].Brush, (TBrushSpec{bsSolid, ColorTable[3]}));
    EXPECT_EQ(shapes[1].Pen.Color, ColorTable[3]);
    w->ClearFlag(gfSelected);
    // Clearing before Erase leaves only the erase output, which repeats the same two shapes.
    surface.Clear();
    w->Erase();
    shapes = surface.Shapes();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[1].Brush, (TBrushSpec{bsSolid, ctx.BackgroundColor}));
    EXPECT_EQ(shapes[1].Pen.Color, ctx.BackgroundColor);
}

// C below V lies at 270°, so with orientation on the sweep is 0 to 3π/2; perpendicular arms alone
// do not make it a right angle.
TEST_F(Angles, OrientationOnFollowsTheArmsOffShowsAtMostHalfATurn) {
    TGPoint* a = Pt(110, 100);
    TGPoint* v = Pt(100, 100);
    TGPoint* c = Pt(100, 110); // below V
    TGAngle* w = Angle(a, v, c);
    EXPECT_FALSE(w->Swapped);
    EXPECT_DOUBLE_EQ(w->StartAngle, 0);
    EXPECT_DOUBLE_EQ(w->EndAngle, ThreePiHalf);
    EXPECT_FALSE(w->IsRightAngle());
    Drawn(w);
    ASSERT_EQ(surface.Count(TDrawKind::Arc), 1u);
    EXPECT_EQ(surface.OfKind(TDrawKind::Arc)[0].Ints,
              (std::vector<int>{70, 70, 130, 130, 110, 100, 100, 110}));

    // With Winkelorientierung off, Recompute swaps the arms so the mark covers the smaller side:
    // 3π/2 to 2π, starting from C.
    ctx.Params.Winkelorientierung = false;
    w->Recompute();
    EXPECT_TRUE(w->Swapped);
    EXPECT_DOUBLE_EQ(w->StartAngle, ThreePiHalf);
    EXPECT_DOUBLE_EQ(w->EndAngle, TwoPi);
    EXPECT_DOUBLE_EQ(w->PtX[1], 100); // the first arm is now C's
    EXPECT_DOUBLE_EQ(w->PtY[1], 110);
    EXPECT_TRUE(w->IsRightAngle());
    // The square now runs from V + (0, 30) to (130, 130) and up to V + (30, 0).
    Drawn(w);
    EXPECT_EQ(surface.Segments(),
              (std::vector<TDrawnSegment>{{{100, 130}, {130, 130}}, {{130, 130}, {130, 100}}}));

    // Switching orientation back on takes the arms in the parents' order again.
    ctx.Params.Winkelorientierung = true;
    w->Recompute(); // the swapped copy stays for this computation only
    EXPECT_FALSE(w->Swapped);
    // Start and end angle are checked only after this second Recompute, since the one before it
    // only resets Swapped.
    w->Recompute();
    EXPECT_DOUBLE_EQ(w->StartAngle, 0);
    EXPECT_DOUBLE_EQ(w->EndAngle, ThreePiHalf);
}

// Without orientation each Recompute flips Swapped, yet the start and end angles stay identical on
// every pass.
TEST_F(Angles, SwappedAlternatesWhileTheMarkStaysTheSame) {
    ctx.Params.Winkelorientierung = false;
    TGAngle* w = Angle(Pt(110, 100), Pt(100, 100), Pt(100, 110));
    const double start = w->StartAngle;
    const double end = w->EndAngle;
    bool previous = w->Swapped;
    for (int i = 0; i < 4; ++i) {
        w->Recompute();
        EXPECT_NE(w->Swapped, previous);
        previous = w->Swapped;
        EXPECT_DOUBLE_EQ(w->StartAngle, start);
        EXPECT_DOUBLE_EQ(w->EndAngle, end);
    }
}

// Both starting values of Swapped are run. C begins on A, and the moved coordinates are rounded,
// hence the tolerance of 0.02 radians.
TEST_F(Angles, DraggingAnArmThroughAFullTurnWithoutOrientation) {
    ctx.Params.Winkelorientierung = false;
    for (const bool swappedAtStart : {false, true}) {
        SCOPED_TRACE(swappedAtStart);
        TGPoint* v = Pt(400, 300);
        TGPoint* c = Pt(500, 300);
        TGAngle* w = Angle(Pt(500, 300), v, c);
        w->Swapped = swappedAtStart;
        // Start at 5° so that the arm never lies exactly on the other one.
        for (int deg = 5; deg < 365; deg += 10) {
            const double t = deg * kDeg;
            doc.MoveAndUpdate(c->Num, RoundHalfEven(400 + 100 * std::cos(t)),
                              RoundHalfEven(300 - 100 * std::sin(t)));
            ASSERT_TRUE(w->Has(gfDefined));
            const double sweep = w->EndAngle - w->StartAngle;
            EXPECT_LE(sweep, Pi + 1e-12) << deg;
            // The sweep never exceeds π: at 275° the mark shows 360 − 275 = 85°.
            EXPECT_NEAR(sweep, deg <= 180 ? t : TwoPi - t, 0.02) << deg;
        }
    }
}

// With orientation on, Swapped stays false and the sweep follows the full turn up to 355°.
TEST_F(Angles, WithOrientationTheSweepRunsFromTheFirstArm) {
    TGPoint* v = Pt(400, 300);
    TGPoint* c = Pt(500, 300);
    TGAngle* w = Angle(Pt(500, 300), v, c);
    for (int deg = 5; deg < 365; deg += 30) {
        const double t = deg * kDeg;
        doc.MoveAndUpdate(c->Num, RoundHalfEven(400 + 100 * std::cos(t)),
                          RoundHalfEven(300 - 100 * std::sin(t)));
        EXPECT_FALSE(w->Swapped);
        EXPECT_NEAR(w->EndAngle - w->StartAngle, t, 0.02) << deg;
    }
}

TEST_F(Angles, DegenerateArmsAndUndefinedParentsHideTheMarkUntilTheyRecover) {
    TGPoint* a = Pt(150, 100);
    TGPoint* v = Pt(100, 100);
    TGPoint* c = Pt(100, 50);
    TGAngle* w = Angle(a, v, c);

    // Second arm of length zero: the old mark is erased and nothing new is drawn.
    surface.Clear();
    // C moved onto V gives the second arm length zero, which leaves the angle undefined.
    doc.MoveAndUpdate(c->Num, 100, 100);
    EXPECT_FALSE(w->Has(gfDefined));
    EXPECT_FALSE(w->IsDrawable());
    surface.Clear();
    doc.DrawAll(doc.LastActive());
    EXPECT_EQ(surface.Count(TDrawKind::Arc), 0u);
    EXPECT_EQ(surface.Count(TDrawKind::LineTo), 0u);
    // (100, 70) lay on the old arc; an undefined angle is not picked there.
    EXPECT_NE(doc.FindNearest(100, 70), w->Num);

    // C opposite A gives a straight angle of π, drawn as one arc and not as a square.
    doc.MoveAndUpdate(c->Num, 50, 100); // a straight angle
    EXPECT_TRUE(w->Has(gfDefined));
    EXPECT_DOUBLE_EQ(w->EndAngle - w->StartAngle, Pi);
    EXPECT_EQ(Drawn(w).size(), 1u);

    // An undefined parent makes the angle undefined; it keeps its last geometry.
    v->ClearFlag(gfDefined);
    w->Recompute();
    EXPECT_FALSE(w->Has(gfDefined));
    // PtX[3] still holds C's last x of 50 while the angle is undefined.
    EXPECT_DOUBLE_EQ(w->PtX[3], 50);
    v->SetFlag(gfDefined);
    w->Recompute();
    EXPECT_TRUE(w->Has(gfDefined));

    // A parent missing from a damaged drawing counts as not defined.
    w->Parents[3] = 999;
    // No object has Num 999, so the angle becomes undefined.
    w->Recompute();
    EXPECT_FALSE(w->Has(gfDefined));
    // The missing parent leaves an empty name in the description.
    EXPECT_EQ(w->Describe(), "w1  ist der Winkel  ( P1 ; P2 ;  )");
}

TEST_F(Angles, DraggingTheMarkChangesOnlyTheRadius) {
    TGPoint* v = Pt(100, 100);
    TGPoint* c = Pt(100, 50);
    TGAngle* w = Angle(Pt(150, 130), v, c);
    const double start = w->StartAngle;
    const double end = w->EndAngle;
    // Moving the angle itself sets ArcRadius to the pointer's distance from V: (100, 160) is 60
    // from (100, 100). The arms and points stay unchanged.
    doc.MoveAndUpdate(w->Num, 100, 160);
    EXPECT_DOUBLE_EQ(w->ArcRadius, 60);
    EXPECT_DOUBLE_EQ(w->StartAngle, start);
    EXPECT_DOUBLE_EQ(w->EndAngle, end);
    EXPECT_DOUBLE_EQ(w->PtX[2], 100);
    EXPECT_DOUBLE_EQ(v->X, 100); // the points stay
    Drawn(w);
    const auto arcs = surface.OfKind(TDrawKind::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    // The new arc box runs from 100 − 60 = 40 to 100 + 60 = 160.
    EXPECT_EQ(arcs[0].Ints[0], 40);
    EXPECT_EQ(arcs[0].Ints[2], 160);

    // The next move of a point computes the angle again and keeps the new radius.
    doc.MoveAndUpdate(c->Num, 60, 60);
    EXPECT_DOUBLE_EQ(w->PtX[3], 60);
    EXPECT_DOUBLE_EQ(w->ArcRadius, 60);
}

// (221, 179) lies at 45°, inside the range, and hypot(21, 21) ≈ 29.7 away from V, so the distance
// is the gap of about 0.3 to the arc.
TEST_F(Angles, OnlyTheArcWithinItsRangeIsHit) {
    TGPoint* v = Pt(200, 200);
    TGAngle* w = Angle(Pt(300, 200), v, Pt(200, 100)); // 0 … 90°, radius 30
    EXPECT_DOUBLE_EQ(w->DistanceTo(221, 179), std::fabs(std::hypot(21, 21) - 30));
    EXPECT_DOUBLE_EQ(w->HitDist, std::fabs(std::hypot(21, 21) - 30));
    EXPECT_EQ(w->DistanceTo(170, 200), FarDistance); // on the circle, outside the range
    EXPECT_EQ(w->DistanceTo(200, 230), FarDistance);
    EXPECT_EQ(w->DistanceTo(210, 190), FarDistance); // inside the sector, far from the arc
    EXPECT_EQ(w->DistanceTo(240, 200), FarDistance); // 10 px off the arc, on the arm
    EXPECT_EQ(w->DistanceTo(200, 200), FarDistance); // the vertex
    EXPECT_EQ(doc.FindNearest(221, 179), w->Num);

    // A range that runs across the zero direction: 315° … 405°.
    TGPoint* v2 = Pt(500, 300);
    // A at (600, 400) lies at 315° and C at (600, 200) at 45°, so the range is written as 7π/4 to
    // 9π/4 instead of wrapping back to zero.
    TGAngle* w2 = Angle(Pt(600, 400), v2, Pt(600, 200));
    EXPECT_NEAR(w2->StartAngle, 7 * Pi / 4, 1e-12);
    EXPECT_NEAR(w2->EndAngle, 9 * Pi / 4, 1e-12);
    // (530, 300) lies on the circle at direction 0, which falls in the range only after 2π is
    // added, so the distance is 0.
    EXPECT_DOUBLE_EQ(w2->DistanceTo(530, 300), 0); // direction 0, reached through +2π
    // (500, 270) lies at 90°, outside the range, so it is far even though it is on the circle.
    EXPECT_DOUBLE_EQ(w2->DistanceTo(500, 270), FarDistance);
}

TEST_F(Angles, TranslateAndScaleMoveTheMark) {
    TGPoint* v = Pt(100, 100);
    TGAngle* w = Angle(Pt(150, 100), v, Pt(100, 50));
    // Translate shifts V to (110, 95) and C to (110, 45); the directions of the arms do not
    // change.
    w->Translate(10, -5);
    EXPECT_DOUBLE_EQ(w->PtX[2], 110);
    EXPECT_DOUBLE_EQ(w->PtY[3], 45);
    EXPECT_DOUBLE_EQ(w->StartAngle, 0);
    // Scaling about (10, 5) by 2 maps V to (10 + 2·100, 5 + 2·90) = (210, 185) and doubles the
    // radius from 30 to 60.
    w->ScaleAbout(10, 5, 2);
    EXPECT_DOUBLE_EQ(w->PtX[2], 210);
    EXPECT_DOUBLE_EQ(w->PtY[2], 185);
    EXPECT_DOUBLE_EQ(w->ArcRadius, 60);
    EXPECT_TRUE(w->Has(gfInWorld));
    // A mark beyond the 32-bit range of the drawing surface leaves the world.
    w->ScaleAbout(0, 0, 2e7);
    EXPECT_FALSE(w->Has(gfInWorld));
    EXPECT_TRUE(Drawn(w).empty());
    w->ScaleAbout(0, 0, 1 / 2e7);
    EXPECT_TRUE(w->Has(gfInWorld));
}

TEST_F(Angles, HidingTheAngleHidesItsMeasureShowingDoesNotShowIt) {
    TGAngle* w = Angle(Pt(150, 100), Pt(100, 100), Pt(100, 50));
    // The measure's only parent is w, so hiding w reaches it and hiding any other angle does not.
    auto* m = new TFakeMeasure(doc, w->Num);
    doc.Append(m);
    w->SetVisible(false);
    EXPECT_FALSE(w->Has(gfVisible));
    EXPECT_EQ(m->Hidden, 1);
    EXPECT_FALSE(m->Has(gfVisible));
    // Showing the angle again leaves the measure hidden, and HideWithAngle is not called again.
    w->SetVisible(true);
    EXPECT_TRUE(w->Has(gfVisible));
    EXPECT_FALSE(m->Has(gfVisible));

    // An angle without a measure hides on its own.
    TGAngle* w2 = Angle(Pt(350, 100), Pt(300, 100), Pt(300, 50));
    // w2 has no measure child, so the counter of m stays at 1.
    w2->SetVisible(false);
    EXPECT_FALSE(w2->Has(gfVisible));
    EXPECT_EQ(m->Hidden, 1);
}

} // namespace
