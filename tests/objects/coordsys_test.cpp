// The coordinate system: ticks and grid crosses, conversion, axes, unit points, rescaling.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "kernel/recording_surface.h"
#include "objects/coordpoint.h"
#include "objects/coordsys.h"

namespace {

using TSegs = std::vector<TDrawnSegment>;

// An upright tick through (x, y): from two pixels above to three below (end excluded).
void Upright(TSegs& v, int x, int y) {
    v.push_back({{x, y - 2}, {x, y + 3}});
}
void Across(TSegs& v, int x, int y) {
    v.push_back({{x - 2, y}, {x + 3, y}});
}

// A drawing area of 200 × 160 pixels at 40 pixels per centimetre.
struct CoordSysFixture : ::testing::Test {
    TContext ctx;
    TRecordingSurface surface{TRect{0, 0, 200, 160}};
    TGeoObjListe doc{ctx};
    CoordSysFixture() {
        ctx.ScreenScale = 40;
        ctx.World.SetRect(TRect{0, 0, 200, 160});
        ctx.Surface = &surface;
    }
    void Make(int gridStep, bool visible, double x, double y) {
        doc.EnsureCoordSystem(gridStep, visible, x, y);
    }
    TGOrigin* Origin() { return dynamic_cast<TGOrigin*>(doc.At(0)); }
    TGAxis* Axis(int i) { return dynamic_cast<TGAxis*>(doc.At(i)); }
    TGaugePoint* Unit(int i) { return dynamic_cast<TGaugePoint*>(doc.At(i)); }
    // What the origin draws on its own.
    TSegs DrawOrigin() {
        surface.Clear();
        Origin()->Draw();
        return surface.Segments();
    }
};

using CoordSystem = CoordSysFixture;

struct TGridCase {
    double X, Y;
    int GridStep;
    std::vector<int> TicksX;    // tick positions along the x axis
    std::vector<int> TicksY;    // along the y axis (the one at the origin stands upright)
    std::vector<int> CrossRows; // y of the cross rows
    std::vector<int> CrossCols; // x of the cross columns
};

TEST_F(CoordSystem, TicksEveryUnitAndCrossesEveryGridStepOffTheAxes) {
    const std::vector<TGridCase> cases = {
        // A new drawing: the origin in the middle, crosses every two units.
        {100, 80, 2, {-20, 20, 60, 100, 140, 180}, {0, 40, 80, 120}, {0}, {20, 180}},
        {70,
         50,
         1,
         {-10, 30, 70, 110, 150, 190},
         {-30, 10, 50, 90, 130},
         {10, 90, 130},
         {30, 110, 150, 190}},
        {100, 80, 0, {-20, 20, 60, 100, 140, 180}, {0, 40, 80, 120}, {}, {}},
        // Left of the area: only the ticks that can show; no ticks along the y axis.
        {-1e6, 80, 2, {0, 40, 80, 120, 160}, {}, {0}, {0, 80, 160}},
    };
    for (const TGridCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << "," << c.Y << " grid " << c.GridStep);
        TGeoObjListe d{ctx};
        d.EnsureCoordSystem(c.GridStep, true, c.X, c.Y);
        const int ox = static_cast<int>(c.X);
        const int oy = static_cast<int>(c.Y);
        TSegs expected;
        for (int x : c.TicksX)
            Upright(expected, x, oy);
        for (int y : c.TicksY) {
            if (y == oy)
                Upright(expected, ox, oy);
            else
                Across(expected, ox, y);
        }
        for (int y : c.CrossRows)
            for (int x : c.CrossCols) {
                Across(expected, x, y);
                Upright(expected, x, y);
            }
        surface.Clear();
        d.At(0)->Draw();
        EXPECT_EQ(surface.Segments(), expected);
    }
}

TEST_F(CoordSystem, DrawsItsMarkAndStrokesInItsPenAndErasesInTheBackground) {
    Make(2, true, 100, 80);
    const TSegs drawn = DrawOrigin();
    ASSERT_EQ(surface.Count(TDrawKind::Ellipse), 1u); // the hollow circle of the origin
    EXPECT_EQ(surface.OfKind(TDrawKind::Ellipse)[0].Ints, (std::vector<int>{96, 76, 105, 85}));
    for (const TDrawRecord& r : surface.OfKind(TDrawKind::LineTo)) {
        EXPECT_EQ(r.Pen.Color, ColorTable[1]);
        EXPECT_EQ(r.Pen.Width, 1);
    }
    surface.Clear();
    Origin()->Erase();
    EXPECT_EQ(surface.Segments(), drawn);
    for (const TDrawRecord& r : surface.OfKind(TDrawKind::LineTo))
        EXPECT_EQ(r.Pen.Color, ctx.BackgroundColor);
}

TEST_F(CoordSystem, AnInvisibleOriginDrawsNoTicksWhateverTheAxesShow) {
    Make(2, false, 100, 80);
    Axis(1)->SetVisible(true);
    Axis(2)->SetVisible(true);
    surface.Clear();
    doc.DrawAll(doc.LastActive());
    // Only the two axes, each a single line across the view.
    EXPECT_EQ(surface.Segments().size(), 2u);
    EXPECT_TRUE(DrawOrigin().empty());
    EXPECT_EQ(surface.Shapes().size(), 0u);
}

TEST_F(CoordSystem, ConvertsBetweenDevicePositionsAndCoordinates) {
    Make(1, true, 100, 80);
    double cx = 7, cy = 7;
    Origin()->DeviceToCoord(100, 80, cx, cy);
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(cy, 0);
    Origin()->DeviceToCoord(100, 40, cx, cy); // 40 pixels above
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(cy, 1);
    Origin()->DeviceToCoord(164, 180, cx, cy);
    EXPECT_DOUBLE_EQ(cx, 1.6);
    EXPECT_DOUBLE_EQ(cy, -2.5);
    double x = 0, y = 0;
    Origin()->CoordToDevice(1.6, -2.5, x, y);
    EXPECT_DOUBLE_EQ(x, 164);
    EXPECT_DOUBLE_EQ(y, 180);
    // A zero unit part (a damaged file) gives 0 rather than infinity.
    Origin()->UnitX = TUnitVector{0, 0};
    Origin()->DeviceToCoord(164, 180, cx, cy);
    EXPECT_EQ(cx, 0);
    EXPECT_DOUBLE_EQ(cy, -2.5);
}

TEST_F(CoordSystem, AnAxisDraggedStaysAndTheOriginDraggedTakesTheSystemAlong) {
    Make(1, true, 100, 80);
    auto* c = new TGCoordPt(doc, true, 1, 1);
    doc.Append(c);
    EXPECT_DOUBLE_EQ(c->X, 140);
    EXPECT_DOUBLE_EQ(c->Y, 40);

    doc.MoveAndUpdate(Axis(1)->Num, 30, 10);
    doc.MoveAndUpdate(Axis(2)->Num, 30, 10);
    EXPECT_DOUBLE_EQ(Axis(1)->Y1, 80);
    EXPECT_DOUBLE_EQ(Axis(1)->Y2, 80);
    EXPECT_DOUBLE_EQ(Axis(2)->X1, 100);
    EXPECT_DOUBLE_EQ(Axis(2)->X2, 100);
    EXPECT_DOUBLE_EQ(Origin()->X, 100);
    EXPECT_DOUBLE_EQ(Origin()->Y, 80);

    doc.MoveAndUpdate(Origin()->Num, 50, 60);
    EXPECT_DOUBLE_EQ(Origin()->X, 50);
    EXPECT_DOUBLE_EQ(Origin()->Y, 60);
    EXPECT_DOUBLE_EQ(Axis(1)->Y1, 60);
    EXPECT_DOUBLE_EQ(Axis(1)->Y2, 60);
    EXPECT_LT(Axis(1)->X1, 0); // still a line across the view
    EXPECT_GT(Axis(1)->X2, 200);
    EXPECT_DOUBLE_EQ(Axis(2)->X1, 50);
    EXPECT_DOUBLE_EQ(Axis(2)->X2, 50);
    EXPECT_DOUBLE_EQ(Unit(3)->X, 90);
    EXPECT_DOUBLE_EQ(Unit(3)->Y, 60);
    EXPECT_DOUBLE_EQ(Unit(4)->X, 50);
    EXPECT_DOUBLE_EQ(Unit(4)->Y, 20);
    EXPECT_DOUBLE_EQ(c->X, 90);
    EXPECT_DOUBLE_EQ(c->Y, 20);
}

TEST_F(CoordSystem, RescaleMultipliesTheUnitsAndKeepsTheAxesOnTheOrigin) {
    Make(1, true, 100, 80);
    doc.RescaleAll(0, 0, 2);
    EXPECT_DOUBLE_EQ(Origin()->X, 200);
    EXPECT_DOUBLE_EQ(Origin()->Y, 160);
    EXPECT_DOUBLE_EQ(Origin()->UnitX.X, 80);
    EXPECT_DOUBLE_EQ(Origin()->UnitX.Y, 0);
    EXPECT_DOUBLE_EQ(Origin()->UnitY.X, 0);
    EXPECT_DOUBLE_EQ(Origin()->UnitY.Y, -80);
    EXPECT_DOUBLE_EQ(Axis(1)->Y1, 160);
    EXPECT_DOUBLE_EQ(Axis(2)->X1, 200);
    EXPECT_DOUBLE_EQ(Axis(1)->DirX, 100); // the direction is not scaled
}

TEST_F(CoordSystem, UnitPointsAreNeverDrawnAndFollowTheirAxis) {
    Make(1, true, 100, 80);
    for (int i : {3, 4}) {
        EXPECT_FALSE(Unit(i)->IsDefined()) << i; // cleared by its own drawing
        Unit(i)->SetFlag(gfDefined | gfVisible);
        surface.Clear();
        Unit(i)->Draw();
        EXPECT_TRUE(surface.Records.empty());
        EXPECT_FALSE(Unit(i)->IsDefined());
        // The axis through it may be picked there, the unit point never.
        EXPECT_NE(doc.FindNearest(RoundHalfEven(Unit(i)->X), RoundHalfEven(Unit(i)->Y)),
                  Unit(i)->Num);
    }
    EXPECT_EQ(Unit(3)->Axis, 1);
    EXPECT_EQ(Unit(4)->Axis, 2);
    EXPECT_EQ(Unit(3)->Parents[1], Axis(1)->Num);
    EXPECT_EQ(Unit(4)->Parents[1], Axis(2)->Num);
}

TEST_F(CoordSystem, DraggingTheXUnitPointSetsBothUnitLengths) {
    Make(2, true, 100, 80);
    auto* c = new TGCoordPt(doc, true, 1, 1);
    doc.Append(c);
    // The point slides along its axis whatever the pointer's height (the foot on the
    // far-extended axis is exact only to rounding).
    doc.MoveAndUpdate(Unit(3)->Num, 180, 95);
    EXPECT_NEAR(Unit(3)->X, 180, 1e-9);
    EXPECT_NEAR(Unit(3)->Y, 80, 1e-9);
    EXPECT_NEAR(Origin()->UnitX.X, 80, 1e-9);
    EXPECT_NEAR(Origin()->UnitX.Y, 0, 1e-9);
    EXPECT_NEAR(Origin()->UnitY.X, 0, 1e-9);
    EXPECT_NEAR(Origin()->UnitY.Y, -80, 1e-9);
    // The y unit point and the points with fixed coordinates are no descendants of the
    // x unit point; they follow at the next update of the system.
    EXPECT_NEAR(c->X, 140, 1e-9);
    doc.MoveAndUpdate(Origin()->Num, 100, 80);
    EXPECT_NEAR(Unit(4)->X, 100, 1e-9);
    EXPECT_NEAR(Unit(4)->Y, 0, 1e-9);
    EXPECT_NEAR(c->X, 180, 1e-9);
    EXPECT_NEAR(c->Y, 0, 1e-9);
}

TEST_F(CoordSystem, DeletionPreviewOfAUnitPointSkipsPointsWithFixedCoordinates) {
    Make(1, true, 100, 80);
    auto* c = new TGCoordPt(doc, true, 1, 1);
    doc.Append(c);
    Unit(4)->MarkForDeletion(true);
    EXPECT_TRUE(Unit(4)->Has(gfDeleteMark));
    EXPECT_FALSE(c->Has(gfDeleteMark));
    Unit(4)->UnmarkForDeletion();

    // At or below 0x3100 the mark is just set; above, the point is erased and drawn,
    // which leaves it undefined.
    Unit(3)->ClearFlag(gfDeleteMark);
    Unit(3)->Flags = gfDefined | gfInWorld | gfGhost;
    Unit(3)->MarkForDeletion(false);
    EXPECT_EQ(Unit(3)->Flags, gfDefined | gfInWorld | gfGhost | gfDeleteMark);
    Unit(3)->Flags = gfDefined | gfInWorld | gfVisible;
    Unit(3)->MarkForDeletion(false);
    EXPECT_EQ(Unit(3)->Flags, gfInWorld | gfVisible | gfDeleteMark);

    // Reached from the axis, the unit point keeps its own rule.
    Unit(4)->Flags = gfDefined | gfInWorld | gfGhost;
    Axis(2)->MarkForDeletion(true);
    EXPECT_TRUE(Axis(2)->Has(gfDeleteMark));
    EXPECT_EQ(Unit(4)->Flags, gfDefined | gfInWorld | gfGhost | gfDeleteMark);
    EXPECT_FALSE(c->Has(gfDeleteMark));
}

struct TBadUnit {
    double Ux, Uy;
    bool TicksX, TicksY;
};

TEST_F(CoordSystem, ZeroTinyHugeOrInvalidUnitsDrawNothingInThatDirection) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<TBadUnit> cases = {
        {0, -40, false, true},         {40, 0, true, false},     {1e-300, -1e-9, false, false},
        {0.4, -40, false, true},       {nan, nan, false, false}, {inf, -40, false, true},
        {1e300, -1e300, false, false}, {-40, 40, true, true}, // signs do not matter
    };
    Make(2, true, 100, 80);
    TSegs ticksX, ticksY;
    for (int x : {-20, 20, 60, 100, 140, 180})
        Upright(ticksX, x, 80);
    Across(ticksY, 100, 0);
    Across(ticksY, 100, 40);
    Upright(ticksY, 100, 80);
    Across(ticksY, 100, 120);
    for (const TBadUnit& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Ux << " / " << c.Uy);
        Origin()->UnitX = TUnitVector{c.Ux, 0};
        Origin()->UnitY = TUnitVector{0, c.Uy};
        TSegs expected;
        if (c.TicksX) expected.insert(expected.end(), ticksX.begin(), ticksX.end());
        if (c.TicksY) expected.insert(expected.end(), ticksY.begin(), ticksY.end());
        if (c.TicksX && c.TicksY) {
            for (int x : {20, 180}) {
                Across(expected, x, 0);
                Upright(expected, x, 0);
            }
        }
        EXPECT_EQ(DrawOrigin(), expected);
    }
    // An origin out of all reach: no ticks and no crosses.
    Origin()->UnitX = TUnitVector{40, 0};
    Origin()->UnitY = TUnitVector{0, -40};
    Origin()->X = 1e200;
    Origin()->Y = -1e200;
    surface.Clear();
    Origin()->DrawTicksAndGrid();
    EXPECT_TRUE(surface.Records.empty());
}

TEST_F(CoordSystem, AFailedClipBoxFallsBackToTheWorld) {
    Make(0, true, 60, 80);
    surface.SetClipBox(TRect{0, 0, 0, 0});
    ctx.World.SetRect(TRect{0, 0, 100, 100}); // clip rectangle 2..98
    TSegs expected;
    for (int x : {-20, 20, 60})
        Upright(expected, x, 80);
    Across(expected, 60, 0);
    Across(expected, 60, 40);
    Upright(expected, 60, 80);
    EXPECT_EQ(DrawOrigin(), expected);
}

TEST_F(CoordSystem, Descriptions) {
    Make(1, true, 100, 80);
    EXPECT_EQ(Origin()->Describe(), "O  ist der Ursprung des Koordinatensystems");
    EXPECT_EQ(Axis(1)->Describe(), "xa  ist die x-Achse des Koordiantensystems");
    EXPECT_EQ(Axis(2)->Describe(), "ya  ist die y-Achse des Koordinatensystems");
    EXPECT_EQ(Unit(3)->Describe(), "X_1  ist der Eins-Punkt der  x-Achse");
    EXPECT_EQ(Unit(4)->Describe(), "Y_1  ist der Eins-Punkt der  y-Achse");
    auto* c = new TGCoordPt(doc, true, 2, -1.5);
    doc.Append(c);
    EXPECT_EQ(c->Describe(),
              c->Name() + "  ist ein Punkt mit den festen Koordinaten  ( 2 | -1.5 ) ");
}

TEST_F(CoordSystem, FixedAttributes) {
    Make(5, true, 100, 80);
    EXPECT_EQ(Origin()->GridStep, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(doc.At(i)->Color, ColorTable[1]) << i;
        EXPECT_EQ(doc.At(i)->PenNum, 0) << i;
        EXPECT_EQ(doc.At(i)->BrushNum, 0) << i;
    }
    for (int i : {0, 3, 4})
        EXPECT_EQ(doc.At(i)->PointStyle, 1) << i;
    EXPECT_EQ(Origin()->UnitX.X, 40);
    EXPECT_EQ(Origin()->UnitY.Y, -40);
    EXPECT_EQ(Axis(1)->DirX, 100);
    EXPECT_EQ(Axis(1)->DirY, 0);
    EXPECT_EQ(Axis(2)->DirX, 0);
    EXPECT_EQ(Axis(2)->DirY, 100);
    EXPECT_DOUBLE_EQ(Unit(3)->X, 140);
    EXPECT_DOUBLE_EQ(Unit(3)->Y, 80);
    EXPECT_DOUBLE_EQ(Unit(4)->X, 100);
    EXPECT_DOUBLE_EQ(Unit(4)->Y, 40);
}

} // namespace
