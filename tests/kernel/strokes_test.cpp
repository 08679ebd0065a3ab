// The stroke routines on the recording surface: clipping, dash patterns, circles and frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "kernel/context.h"
#include "kernel/mathlib.h"
#include "kernel/null_surface.h"
#include "kernel/recording_surface.h"
#include "kernel/strokes.h"

namespace {

// Builds the expected segment from (x1, y1) to (x2, y2) as the recording surface reports it.
TDrawnSegment Seg(int x1, int y1, int x2, int y2) {
    return TDrawnSegment{{x1, y1}, {x2, y2}};
}

// Pieces along a horizontal line at y = 100 starting at x = 100, as pixel offsets.
std::vector<TDrawnSegment> Horizontal(const std::vector<std::pair<int, int>>& pieces) {
    // For example, the piece (0, 16) becomes Seg(100, 100, 116, 100).
    std::vector<TDrawnSegment> result;
    for (const auto& [from, to] : pieces)
        result.push_back(Seg(100 + from, 100, 100 + to, 100));
    return result;
}

class Strokes : public ::testing::Test {
protected:
    TRecordingSurface Surface;
    TContext Ctx;

    void SetUp() override {
        // The world rectangle is 800 × 600 at 40 pixels per centimetre, so style 1's 0.4 cm dash
        // is 16 pixels and its 0.2 cm gap 8 pixels. Both internal style switches start on.
        Ctx.World.SetRect(TRect{0, 0, 800, 600});
        Ctx.Surface = &Surface;
        Ctx.ScreenScale = 40.0; // one centimetre is 40 pixels
        Ctx.InternalLineStyleActive = true;
        Ctx.InternalCurveStyleActive = true;
    }
};

} // namespace

TEST_F(Strokes, OneCentimetreDashedLineIsTwoPieces) {
    // At the built-in scale (96 dpi) 1 cm is 37.795 pixels: 0-0.4 cm and 0.6-1.0 cm.
    Ctx.ScreenScale = 96.0 / 2.54;
    // The first dash of 0.4 cm = 15.118 px ends at 115. The second starts at 0.6 cm = 22.677 px,
    // at 123, and the end 137.795 rounds to 138.
    DrawStyledLine(Ctx, 1, true, 100, 100, 100 + Ctx.ScreenScale, 100);
    EXPECT_EQ(Surface.Segments(),
              (std::vector<TDrawnSegment>{Seg(100, 100, 115, 100), Seg(123, 100, 138, 100)}));

    // In every direction, starting at P1.
    Ctx.ScreenScale = 40.0;
    Surface.Clear();
    // Drawn right to left or downward, the pattern still starts at P1: 140 to 124, a gap to 116,
    // then 116 to 100.
    DrawStyledLine(Ctx, 1, true, 140, 100, 100, 100);
    DrawStyledLine(Ctx, 1, true, 300, 200, 300, 240);
    EXPECT_EQ(Surface.Segments(),
              (std::vector<TDrawnSegment>{Seg(140, 100, 124, 100), Seg(116, 100, 100, 100),
                                          Seg(300, 200, 300, 216), Seg(300, 224, 300, 240)}));
}

TEST_F(Strokes, DashPatternsOfTheStyles) {
    struct Case {
        int style;
        double length;
        std::vector<std::pair<int, int>> pieces;
    };
    // For style 1, length 44 ends inside the gap 40-48, so nothing follows the second dash. Length
    // 52 gets a third dash cut short at P2. Length 48 ends where a dash begins and still yields a
    // zero-length piece, and length 10 is shorter than one dash. At 40 px/cm style 2 draws 4 px,
    // then 2 px dashes with 4 px gaps. The fallback draws 10 px, then 5 px dashes with 10 px gaps.
    const Case cases[] = {
        // Dashed: 0.4 cm dashes, 0.2 cm gaps; the rest after the last gap is drawn up to P2.
        {1, 44, {{0, 16}, {24, 40}}},
        {1, 52, {{0, 16}, {24, 40}, {48, 52}}},
        {1, 48, {{0, 16}, {24, 40}, {48, 48}}},
        {1, 10, {{0, 10}}},
        // Dotted: a first dash of 0.1 cm, then 0.05 cm dashes with 0.1 cm gaps.
        {2, 40, {{0, 4}, {8, 10}, {14, 16}, {20, 22}, {26, 28}, {32, 34}, {38, 40}}},
        // Every other style: 0.25 cm, then 0.125 cm dashes with 0.25 cm gaps.
        {3, 40, {{0, 10}, {20, 25}, {35, 40}}},
        {7, 40, {{0, 10}, {20, 25}, {35, 40}}},
        {-1, 40, {{0, 10}, {20, 25}, {35, 40}}},
    };
    for (const Case& c : cases) {
        Surface.Clear();
        DrawStyledLine(Ctx, c.style, true, 100, 100, 100 + c.length, 100);
        EXPECT_EQ(Surface.Segments(), Horizontal(c.pieces))
            << "style " << c.style << ", length " << c.length;
    }
}

TEST_F(Strokes, InternalDashesUseASolidPenOfTheSameColourAndWidth) {
    Surface.SetPen(psDash, 0x0000FF, 2);
    Surface.Clear();
    DrawStyledLine(Ctx, 1, true, 100, 100, 140, 100);
    // The first record swaps the psDash pen for a solid one of colour 0x0000FF and width 2, and
    // every dash is drawn with it.
    ASSERT_FALSE(Surface.Records.empty());
    EXPECT_EQ(Surface.Records[0].Kind, TDrawKind::SetPen);
    EXPECT_EQ(Surface.Records[0].Ints, (std::vector<int>{psSolid, 0x0000FF, 2}));
    for (const TDrawRecord& r : Surface.OfKind(TDrawKind::LineTo))
        EXPECT_EQ(r.Pen, (TPenSpec{psSolid, 0x0000FF, 2}));

    // A pen that is solid already is left alone.
    Surface.Clear();
    DrawStyledLine(Ctx, 2, true, 100, 100, 140, 100);
    EXPECT_EQ(Surface.Count(TDrawKind::SetPen), 0u);
    EXPECT_EQ(Surface.Count(TDrawKind::LineTo), 7u);
}

TEST_F(Strokes, SurfaceRendersThePenStyleUnlessDrawingExternallyWithTheSwitch) {
    struct Case {
        bool external, lineStyleActive;
        int style;
    };
    // Each case lacks one of external drawing, the line-style switch or a non-zero style. Each
    // then yields one MoveTo and one LineTo, leaving the psDash pen for the surface to render.
    const Case cases[] = {{false, true, 1}, {true, false, 1}, {true, true, 0}, {false, false, 2}};
    for (const Case& c : cases) {
        Ctx.InternalLineStyleActive = c.lineStyleActive;
        Surface.SetPen(psDash, 0, 1);
        Surface.Clear();
        DrawStyledLine(Ctx, c.style, c.external, 100, 100, 140, 100);
        ASSERT_EQ(Surface.Records.size(), 2u) << c.external << c.lineStyleActive << c.style;
        EXPECT_EQ(Surface.Records[0].Kind, TDrawKind::MoveTo);
        EXPECT_EQ(Surface.Segments(), (std::vector<TDrawnSegment>{Seg(100, 100, 140, 100)}));
        EXPECT_EQ(Surface.Records[1].Pen.Style, psDash);
    }
}

TEST_F(Strokes, DrawLineClippedRoundsHalvesToEven) {
    // Rounded half to even: 0.5 → 0, 1.5 → 2, 2.5 → 2 and -0.5 → 0.
    DrawLineClipped(Ctx, 0.5, 1.5, 2.5, -0.5);
    EXPECT_EQ(Surface.Segments(), (std::vector<TDrawnSegment>{Seg(0, 2, 2, 0)}));
}

TEST_F(Strokes, InternalClippingCutsLinesToTheWorldClipRect) {
    struct Case {
        bool clipping;
        double x1, y1, x2, y2;
        TDrawnSegment expected;
    };
    // With clipping on, a line crossing the area is cut two pixels inside the world rectangle, at
    // x 2 and 798 or y 2, and keeps its direction. A line entirely outside or entirely inside is
    // passed on unchanged.
    const Case cases[] = {
        {false, -1000, 300, 2000, 300, Seg(-1000, 300, 2000, 300)},
        {true, -1000, 300, 2000, 300, Seg(2, 300, 798, 300)},
        {true, 2000, 300, -1000, 300, Seg(798, 300, 2, 300)},
        {true, -1e9, 300, 1e9, 300, Seg(2, 300, 798, 300)},
        {true, 400, 300, 2000, 300, Seg(400, 300, 798, 300)},
        {true, 400, -1000, 400, 300, Seg(400, 2, 400, 300)},
        {true, -100, -100, -50, -50, Seg(-100, -100, -50, -50)}, // outside: unchanged
        {true, 100, 100, 200, 150, Seg(100, 100, 200, 150)},     // inside: unchanged
    };
    for (const Case& c : cases) {
        Ctx.Params.Internes_Clipping = c.clipping;
        Surface.Clear();
        DrawLineClipped(Ctx, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(Surface.Segments(), (std::vector<TDrawnSegment>{c.expected}))
            << c.clipping << ": " << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
}

TEST_F(Strokes, DashesAreClippedOneByOne) {
    Ctx.Params.Internes_Clipping = true;
    // Dashes of 16 pixels from x = -30: [-30,-14] outside, [-6,10] cut at x = 2, then whole.
    DrawStyledLine(Ctx, 1, true, -30, 300, 30, 300);
    EXPECT_EQ(Surface.Segments(),
              (std::vector<TDrawnSegment>{Seg(-30, 300, -14, 300), Seg(2, 300, 10, 300),
                                          Seg(18, 300, 30, 300)}));
}

TEST_F(Strokes, DegenerateLinesDrawNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The dash pen is selected first, so the empty record list also shows that these calls return
    // before any pen switch.
    Surface.SetPen(psDash, 0, 1);
    Surface.Clear();
    DrawStyledLine(Ctx, 1, true, 100, 100, 100, 100);         // zero length
    DrawStyledLine(Ctx, 1, true, 100, 100, 100 + 5e-11, 100); // below Eps
    DrawStyledLine(Ctx, 1, true, nan, 100, 200, 100);
    DrawStyledLine(Ctx, 0, true, nan, 100, 200, 100);
    DrawStyledLine(Ctx, 1, true, -1.7e308, 100, 1.7e308, 100); // length overflows
    DrawLineClipped(Ctx, 0, 0, inf, 5);
    DrawStyledRect(Ctx, 0, false, 0, 0, nan, 5);
    EXPECT_TRUE(Surface.Records.empty());
}

TEST_F(Strokes, VeryLongDashedLineDrawsOnlyTheVisibleDashesInPhase) {
    // The line is 2e7 pixels, about 833000 periods of 24 pixels. Only the dashes near the
    // 800-pixel area are recorded, between 30 and 60 of them.
    DrawStyledLine(Ctx, 1, true, -1e7, 300, 1e7, 300);
    const std::vector<TDrawnSegment> segs = Surface.Segments();
    ASSERT_GT(segs.size(), 30u);
    ASSERT_LT(segs.size(), 60u);
    // -1e7 = -24 × 416667 + 8, so the first dash lies 8 past a multiple of 24, and every later one
    // keeps that offset.
    for (std::size_t k = 0; k < segs.size(); ++k) {
        const TDrawnSegment& s = segs[k];
        EXPECT_EQ(s.From.Y, 300);
        EXPECT_EQ(s.To.X - s.From.X, 16);
        // -1e7 + 24m: every dash starts 8 pixels past a multiple of 24, as the whole walk would.
        EXPECT_EQ(((s.From.X % 24) + 24) % 24, 8) << s.From.X;
        if (k > 0) {
            EXPECT_EQ(s.From.X - segs[k - 1].To.X, 8);
        }
    }
    // The recorded dashes reach past both edges of the area.
    EXPECT_LE(segs.front().From.X, 0);
    EXPECT_GE(segs.back().To.X, 800);

    // Beyond the double range of pixels the walk still ends, with a bounded number of pieces.
    for (const double far : {1e15, 1e300}) {
        Surface.Clear();
        DrawStyledLine(Ctx, 2, true, -far, 300, far, 300);
        DrawStyledLine(Ctx, 1, true, -far, -far, far, far);
        // Both the dotted horizontal line and the dashed diagonal must stay under 2000 LineTo
        // records.
        EXPECT_LT(Surface.Count(TDrawKind::LineTo), 2000u) << far;
    }

    // A long line that misses the visible area leaves no dashes at all.
    Surface.Clear();
    // y = -5000 lies far above the area, so no dash is recorded even though the line spans its
    // whole width.
    DrawStyledLine(Ctx, 1, true, -1e7, -5000, 1e7, -5000);
    EXPECT_EQ(Surface.Count(TDrawKind::LineTo), 0u);
}

TEST_F(Strokes, CircleFallsBackToOneEllipse) {
    struct Case {
        bool external, curveStyleActive, lineStyleActive;
        int style;
    };
    // The cases drop, in turn, external drawing, the curve switch, a non-zero style, and then both
    // switches. Each draws one ellipse whose box is centre ± radius: 100.5 ± 20.5 gives 80 and
    // 121.
    const Case cases[] = {{false, true, true, 1},
                          {true, false, true, 1},
                          {true, true, true, 0},
                          {false, false, false, 2}};
    for (const Case& c : cases) {
        Ctx.InternalCurveStyleActive = c.curveStyleActive;
        Ctx.InternalLineStyleActive = c.lineStyleActive;
        Surface.Clear();
        DrawStyledCircle(Ctx, c.style, c.external, 100.5, 50, 20.5, 20.5);
        ASSERT_EQ(Surface.Records.size(), 1u);
        EXPECT_EQ(Surface.Records[0].Kind, TDrawKind::Ellipse);
        // 29.5 and 70.5 round to the even neighbours.
        EXPECT_EQ(Surface.Records[0].Ints, (std::vector<int>{80, 30, 121, 70}));
    }
}

TEST_F(Strokes, CirclesTooLargeForTheSurfaceAreSkipped) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    DrawStyledCircle(Ctx, 0, false, 2147478647.0 - 100, 0, 50, 50); // sum at the limit
    DrawStyledCircle(Ctx, 0, false, 0, -2147478647.0, 0, 0);
    // A NaN centre or NaN radii are refused by the plain and the styled path alike. A centre of
    // 2147478000 with radius 100 is still drawn.
    DrawStyledCircle(Ctx, 0, false, nan, 0, 5, 5);
    DrawStyledCircle(Ctx, 1, true, 0, 0, nan, nan);
    EXPECT_TRUE(Surface.Records.empty());
    DrawStyledCircle(Ctx, 0, false, 2147478000.0, 0, 100, 100);
    EXPECT_EQ(Surface.Count(TDrawKind::Ellipse), 1u);
}

TEST_F(Strokes, DashedCircleArcs) {
    Surface.SetPen(psDash, 0x00FF00, 3);
    Surface.Clear();
    // Style 1, radius 100: w = 0.4 cm / 100 px = 0.16; arcs [0, 0.16], [0.24, 0.40], ...
    // while the end angle stays below 2π + 0.08: 26 arcs, the last overlapping the first.
    DrawStyledCircle(Ctx, 1, true, 100, 100, 100, 100);
    // The arc's start and end points lie on rays 5000 pixels from the centre, rounded half to
    // even.
    const auto radial = [](double a) {
        return TPoint{RoundHalfEven(100 + 5000 * std::cos(a)),
                      RoundHalfEven(100 + 5000 * std::sin(a))};
    };
    // As for lines, the dash pen is first replaced by a solid one of the same colour and width.
    ASSERT_EQ(Surface.Records.front().Kind, TDrawKind::SetPen);
    EXPECT_EQ(Surface.Records.front().Ints, (std::vector<int>{psSolid, 0x00FF00, 3}));
    const std::vector<TDrawRecord> arcs = Surface.OfKind(TDrawKind::Arc);
    ASSERT_EQ(arcs.size(), 26u);
    const auto arcOf = [&](double from, double to) {
        const TPoint a = radial(to), b = radial(from);
        // Each arc is the 200 × 200 box, then the point at its end angle, then the one at its
        // start angle.
        return std::vector<int>{0, 0, 200, 200, a.X, a.Y, b.X, b.Y};
    };
    EXPECT_EQ(arcs[0].Ints, arcOf(0.0, 0.16));
    EXPECT_EQ(arcs[1].Ints, arcOf(0.24, 0.40));
    // The 26th arc starts at 25 × 0.24 = 6.0. The next would end at 6.40, beyond 2π + 0.08 ≈
    // 6.363.
    EXPECT_EQ(arcs[25].Ints, arcOf(6.0, 6.16));
    for (const TDrawRecord& r : arcs)
        EXPECT_EQ(r.Pen.Style, psSolid);

    // Style 2: w = 0.04; half-step arcs end at 0.02 + 0.06m below 2π + 0.02: 105 arcs.
    Surface.Clear();
    DrawStyledCircle(Ctx, 2, true, 100, 100, 100, 100);
    const std::vector<TDrawRecord> dots = Surface.OfKind(TDrawKind::Arc);
    // The dots are the arcs [0.06m, 0.06m + 0.02]. m = 104 ends at 6.26, below 2π + 0.02 ≈ 6.303,
    // while m = 105 would end at 6.32.
    ASSERT_EQ(dots.size(), 105u);
    EXPECT_EQ(dots[0].Ints, arcOf(0.0, 0.02));
    EXPECT_EQ(dots[1].Ints, arcOf(0.06, 0.08));

    // No radius, no arcs, and the pen stays as it is.
    Surface.SetPen(psDash, 0, 1);
    Surface.Clear();
    // A radius below Eps and a negative radius give no records, not even the pen change.
    DrawStyledCircle(Ctx, 1, true, 100, 100, 5e-11, 5e-11);
    DrawStyledCircle(Ctx, 1, true, 100, 100, -3, -3);
    EXPECT_TRUE(Surface.Records.empty());
}

TEST_F(Strokes, HugeDashedCircleDrawsOnlyTheVisibleArcs) {
    // Radius 1e8 through the middle of the area: the arc there is a line at y = 300.
    DrawStyledCircle(Ctx, 1, true, 400, -1e8 + 300, 1e8, 1e8);
    const std::vector<TDrawRecord> arcs = Surface.OfKind(TDrawKind::Arc);
    ASSERT_GT(arcs.size(), 30u);
    ASSERT_LT(arcs.size(), 60u);
    int minX = 1 << 30, maxX = -(1 << 30);
    for (std::size_t k = 0; k < arcs.size(); ++k) {
        const std::vector<int>& a = arcs[k].Ints;
        // Far circles put their radial points on the circle: to (x3) lies left of from (x4).
        EXPECT_NEAR(a[6] - a[4], 16, 1) << k;
        EXPECT_NEAR(a[5], 300, 1);
        EXPECT_NEAR(a[7], 300, 1);
        if (k > 0) {
            // Consecutive arcs step towards smaller x, each from point lying 8 pixels left of the
            // previous arc's to point.
            EXPECT_NEAR(arcs[k - 1].Ints[4] - a[6], 8, 1) << k;
        }
        minX = std::min(minX, a[4]);
        maxX = std::max(maxX, a[6]);
    }
    // Together the arcs cover the whole width from 0 to 800.
    EXPECT_LE(minX, 0);
    EXPECT_GE(maxX, 800);

    // Circles that pass the area by or enclose it show no arcs.
    Surface.Clear();
    DrawStyledCircle(Ctx, 1, true, 400, 1e8 + 10000, 1e8, 1e8);
    // Centred in the area with radius 1e8, the circle encloses all of it, so none of its outline
    // is visible.
    DrawStyledCircle(Ctx, 1, true, 400, 300, 1e8, 1e8);
    DrawStyledCircle(Ctx, 2, true, 5e8, 5e8, 1e8, 1e8);
    EXPECT_EQ(Surface.Count(TDrawKind::Arc), 0u);
}

TEST_F(Strokes, RectIsOneRectangleOrFourStyledLines) {
    // Without external drawing the rectangle goes to the surface in one call, its corners rounded
    // half to even: 41.5 → 42 and 10.5 → 10.
    DrawStyledRect(Ctx, 1, false, 10.5, 20.5, 30.5, 41.5);
    ASSERT_EQ(Surface.Records.size(), 1u);
    EXPECT_EQ(Surface.Records[0].Kind, TDrawKind::Rectangle);
    EXPECT_EQ(Surface.Records[0].Ints, (std::vector<int>{10, 20, 30, 42}));

    Surface.Clear();
    // Style 0 also keeps the single rectangle.
    DrawStyledRect(Ctx, 0, true, 10, 20, 30, 40);
    EXPECT_EQ(Surface.Count(TDrawKind::Rectangle), 1u);

    Surface.Clear();
    // Each 40-pixel edge gets two 16-pixel dashes with an 8-pixel gap, and each edge starts at the
    // corner where the previous one ended.
    DrawStyledRect(Ctx, 1, true, 100, 100, 140, 140);
    EXPECT_EQ(Surface.Count(TDrawKind::Rectangle), 0u);
    EXPECT_EQ(Surface.Segments(),
              (std::vector<TDrawnSegment>{
                  Seg(100, 100, 100, 116), Seg(100, 124, 100, 140), // down the left edge
                  Seg(100, 140, 116, 140), Seg(124, 140, 140, 140), // along the bottom
                  Seg(140, 140, 140, 124), Seg(140, 116, 140, 100), // up the right edge
                  Seg(140, 100, 124, 100), Seg(116, 100, 100, 100), // back along the top
              }));
}

namespace {

// A surface that cannot tell its pen: the dashes then keep whatever pen is selected.
class TPenlessSurface : public TSurface {
public:
    // Counts SetPen and LineTo calls so a test can see what the stroke routines asked of this
    // surface.
    int PenChanges = 0;
    int Lines = 0;
    void SetPen(int, TColor, int) override { ++PenChanges; }
    void SetBrush(int, TColor) override {}
    void SetXorMode(bool) override {}
    void SetFont(const TFontSpec&) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override { ++Lines; }
    void Rectangle(int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void Arc(int, int, int, int, int, int, int, int) override {}
    void TextOut(int, int, const std::string&) override {}
    void SetTextOpaque(bool) override {}
    TSize TextExtent(const std::string&) override { return {}; }
    // The same 800 × 600 box as the fixture's world rectangle.
    TRect ClipBox() const override { return TRect{0, 0, 800, 600}; }
};

} // namespace

TEST_F(Strokes, SurfaceWithoutPenQueryKeepsItsPen) {
    TPenlessSurface penless;
    Ctx.Surface = &penless;
    DrawStyledLine(Ctx, 1, true, 100, 100, 140, 100);
    DrawStyledCircle(Ctx, 1, true, 100, 100, 100, 100);
    // Without a way to read back the pen, internal dashing makes no SetPen call, yet the 40-pixel
    // line still gives its two dashes. The circle's arcs go to the empty Arc and are not counted.
    EXPECT_EQ(penless.PenChanges, 0);
    EXPECT_EQ(penless.Lines, 2);
}

TEST(RecordingSurface, RecordsCallsWithTheStateInForce) {
    TRecordingSurface s(TRect{0, 0, 320, 200});
    // ClipBox reports the rectangle given at construction.
    EXPECT_EQ(s.ClipBox(), (TRect{0, 0, 320, 200}));
    s.SetPen(psDot, 0x123456, 2);
    s.SetBrush(bsClear, 0xABCDEF);
    s.SetXorMode(true);
    s.MoveTo(1, 2);
    s.LineTo(3, 4);
    s.LineTo(5, 6);
    s.SetXorMode(false);
    s.Rectangle(0, 0, 10, 10);
    TFontSpec font;
    font.Name = "Courier New";
    font.Bold = true;
    s.SetFont(font);
    s.TextOut(7, 8, "Größe");
    // The extent is 7 pixels per character and 13 high; "Größe" counts as 5 characters, not the 7
    // bytes of its UTF-8 form.
    EXPECT_EQ(s.TextExtent("Größe"), (TSize{35, 13}));

    // There are eleven records, TextExtent included: SetPen, SetBrush, SetXorMode, MoveTo, two
    // LineTo, SetXorMode, Rectangle, SetFont, TextOut and TextExtent. Each record carries the pen,
    // brush, XOR mode and font in force when it was made.
    ASSERT_EQ(s.Records.size(), 11u);
    EXPECT_EQ(s.Records[4].Kind, TDrawKind::LineTo);
    EXPECT_EQ(s.Records[4].Pen, (TPenSpec{psDot, 0x123456, 2}));
    EXPECT_EQ(s.Records[4].Brush, (TBrushSpec{bsClear, 0xABCDEF}));
    EXPECT_TRUE(s.Records[4].Xor);
    EXPECT_FALSE(s.Records[7].Xor);
    EXPECT_EQ(s.Records[9].Text, "Größe");
    EXPECT_EQ(s.Records[9].Font, font);
    EXPECT_EQ(s.Segments(), (std::vector<TDrawnSegment>{Seg(1, 2, 3, 4), Seg(3, 4, 5, 6)}));
    EXPECT_EQ(s.Count(TDrawKind::LineTo), 2u);
    EXPECT_EQ(s.Shapes().size(), 4u); // two lines, the rectangle, the text
    // The pen position follows the last LineTo.
    EXPECT_EQ(s.PenPosition(), (TPoint{5, 6}));

    // Clear drops the records but keeps the pen and font state.
    s.Clear();
    EXPECT_TRUE(s.Records.empty());
    EXPECT_EQ(s.CurrentPen(), (TPenSpec{psDot, 0x123456, 2}));
    EXPECT_EQ(s.CurrentFont(), font);
}

TEST(NullSurface, CountsCallsAndTracksThePen) {
    TContext ctx;
    ctx.World.SetRect(TRect{0, 0, 800, 600});
    TNullSurface s;
    ctx.Surface = &s;
    ctx.ScreenScale = 40.0;
    ctx.InternalLineStyleActive = true;
    s.SetPen(psDash, 0xFF, 1);
    // With the dash pen set beforehand, the line switches to a solid pen and leaves it selected.
    // Calls reports six calls, and Shapes reports the two dashes.
    DrawStyledLine(ctx, 1, true, 100, 100, 140, 100); // solid pen, two dashes
    EXPECT_EQ(s.CurrentPen(), (TPenSpec{psSolid, 0xFF, 1}));
    EXPECT_EQ(s.Calls(), 6u);
    EXPECT_EQ(s.Shapes(), 2u);
    // The same 7 by 13 pixels per character as the recording surface.
    EXPECT_EQ(s.TextExtent("ab"), (TSize{14, 13}));
    s.Reset();
    EXPECT_EQ(s.Calls(), 0u);
}
