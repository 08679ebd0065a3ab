// The screen surface: a golden image of the primitives, pixel conventions, colours,
// exclusive-or drawing, far coordinates and text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/screen_surface.h"
#include "support/golden.h"

namespace {

constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0x000000;
constexpr QRgb WhiteRgb = 0xFFFFFFFFu;

// Fonts need an application object. The first test that needs one makes it (a widgets
// application, so that widget tests in this program can share it); it lives to the end.
void EnsureApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "test_platform";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

class ScreenSurface : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
};

bool Drawn(const QImage& image, int x, int y) {
    return image.pixel(x, y) != WhiteRgb;
}

struct TBox {
    int Left = INT_MAX, Top = INT_MAX, Right = INT_MIN, Bottom = INT_MIN; // inclusive
    int Count = 0;
};

// The bounding box and number of pixels that differ from white.
TBox DrawnBox(const QImage& image) {
    TBox box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Drawn(image, x, y)) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x);
                box.Bottom = std::max(box.Bottom, y);
                ++box.Count;
            }
    return box;
}

template <class F> int CountDrawn(const QImage& image, F&& where) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Drawn(image, x, y) && where(x, y)) ++count;
    return count;
}

// Drawn pixels of a that have no drawn pixel of b next to them.
int CountUnmatched(const QImage& a, const QImage& b) {
    return CountDrawn(a, [&b](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (b.valid(x + dx, y + dy) && Drawn(b, x + dx, y + dy)) return false;
        return true;
    });
}

// Every primitive in every pen style and width, filled and hollow brushes, and
// exclusive-or drawing; no text, as fonts differ between machines.
void DrawPrimitives(TScreenSurface& s) {
    struct TRow {
        int Style;
        int Width;
        TColor Pen;
        TColor Brush;
    };
    const TRow rows[] = {
        {psSolid, 1, 0x000000, 0x00C0FF}, // black, orange fill
        {psDash, 1, 0x0000C0, 0xFFC000},  // dark red, light blue fill
        {psDot, 1, 0x008000, 0xC0C0C0},   // green, grey fill
        {psSolid, 3, 0xC00000, 0x00FFFF}, // dark blue, yellow fill
        {psDash, 3, 0x000000, 0x80FF80},  // black, light green fill
        {psDot, 3, 0x800080, 0xFFFFFF},   // purple, white fill
    };
    int y = 6;
    for (const TRow& row : rows) {
        s.SetPen(row.Style, row.Pen, row.Width);
        s.SetBrush(bsClear, 0);
        s.MoveTo(8, y + 4);
        s.LineTo(68, y + 4);
        s.MoveTo(8, y + 12);
        s.LineTo(68, y + 40);
        s.Rectangle(80, y, 130, y + 40);
        s.Ellipse(142, y, 202, y + 40);
        // Counter-clockwise from the right over the top to the upper left, then the
        // complement from the upper left over the bottom back to the right.
        s.Arc(214, y, 255, y + 41, 300, y + 20, 184, y - 10);
        s.Arc(266, y, 307, y + 41, 236, y - 10, 352, y + 20);
        s.SetBrush(bsSolid, row.Brush);
        s.Rectangle(318, y, 350, y + 40);
        s.Ellipse(358, y, 394, y + 40);
        y += 46;
    }

    // A filled block crossed by exclusive-or lines: drawn twice they leave no trace,
    // drawn once they invert.
    s.SetPen(psSolid, Black, 1);
    s.SetBrush(bsSolid, 0xFF0000);
    s.Rectangle(8, y, 200, y + 40);
    s.SetXorMode(true);
    s.SetPen(psSolid, White, 1);
    for (int i = 0; i < 2; ++i) {
        s.MoveTo(0, y + 6);
        s.LineTo(210, y + 20);
        s.SetPen(psDash, White, 3);
        s.Rectangle(20, y + 24, 120, y + 36);
        s.SetPen(psSolid, White, 1);
    }
    s.MoveTo(0, y + 36);
    s.LineTo(210, y + 10);
    s.Rectangle(210, y + 2, 216, y + 38);
    s.SetXorMode(false);

    // A hollow rectangle on a coloured block shows the block inside it; a filled ellipse
    // does not.
    s.SetPen(psClear, Black, 1);
    s.SetBrush(bsSolid, 0x00FFFF);
    s.Rectangle(224, y, 394, y + 40);
    s.SetPen(psSolid, 0x0000FF, 1);
    s.SetBrush(bsClear, 0);
    s.Rectangle(232, y + 6, 300, y + 34);
    s.SetBrush(bsSolid, White);
    s.Ellipse(312, y + 6, 384, y + 34);
}

TEST_F(ScreenSurface, PrimitivesMatchTheGoldenImage) {
    TScreenSurface surface(400, 330);
    DrawPrimitives(surface);
    ExpectMatchesGolden(surface.Image(), "screen_surface_primitives", 12);
}

TEST_F(ScreenSurface, ColoursAreStoredBlueGreenRed) {
    struct TCase {
        TColor Stored;
        QRgb Shown;
    };
    const TCase cases[] = {
        {0x0000FF, qRgb(255, 0, 0)},   {0x00FF00, qRgb(0, 255, 0)},
        {0xFF0000, qRgb(0, 0, 255)},   {0x123456, qRgb(0x56, 0x34, 0x12)},
        {0xAA0000FF, qRgb(255, 0, 0)}, // the top byte means nothing
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Stored);
        EXPECT_EQ(QColorFromTColor(c.Stored).rgb(), c.Shown);
        EXPECT_EQ(TColorFromQColor(QColor(c.Shown)), c.Stored & 0xFFFFFFu);

        TScreenSurface s(20, 20);
        s.SetPen(psSolid, c.Stored, 1);
        s.MoveTo(0, 2);
        s.LineTo(20, 2);
        s.SetPen(psClear, 0, 0);
        s.SetBrush(bsSolid, c.Stored);
        s.Rectangle(0, 5, 20, 20);
        EXPECT_EQ(s.Image().pixel(10, 2), c.Shown);
        EXPECT_EQ(s.Image().pixel(10, 10), c.Shown);
    }
}

TEST_F(ScreenSurface, BoxesAndLinesLeaveOutTheirLastPixel) {
    TScreenSurface s(20, 20);
    s.SetPen(psSolid, Black, 1);
    s.SetBrush(bsClear, 0);
    s.Rectangle(0, 0, 10, 10);
    TBox box = DrawnBox(s.Image());
    EXPECT_EQ(box.Left, 0);
    EXPECT_EQ(box.Top, 0);
    EXPECT_EQ(box.Right, 9);
    EXPECT_EQ(box.Bottom, 9);
    EXPECT_EQ(box.Count, 36); // the outline only
    EXPECT_FALSE(Drawn(s.Image(), 5, 5));

    // Without a pen the fill is one pixel smaller, as the classic surface has it.
    s.Clear(White);
    s.SetPen(psClear, Black, 1);
    s.SetBrush(bsSolid, Black);
    s.Rectangle(0, 0, 10, 10);
    box = DrawnBox(s.Image());
    EXPECT_EQ(box.Right, 8);
    EXPECT_EQ(box.Bottom, 8);
    EXPECT_EQ(box.Count, 81);

    s.Clear(White);
    s.SetPen(psSolid, Black, 0);
    s.SetBrush(bsClear, 0);
    s.Ellipse(2, 3, 12, 17);
    box = DrawnBox(s.Image());
    EXPECT_EQ(box.Left, 2);
    EXPECT_EQ(box.Top, 3);
    EXPECT_EQ(box.Right, 11);
    EXPECT_EQ(box.Bottom, 16);

    // Swapped corners describe the same box.
    const QImage straight = s.Image();
    s.Clear(White);
    s.Ellipse(12, 17, 2, 3);
    EXPECT_EQ(s.Image(), straight);

    s.Clear(White);
    s.MoveTo(2, 5);
    s.LineTo(8, 5);
    EXPECT_TRUE(Drawn(s.Image(), 2, 5));
    EXPECT_TRUE(Drawn(s.Image(), 7, 5));
    EXPECT_FALSE(Drawn(s.Image(), 8, 5));
    EXPECT_EQ(s.CurrentPosition(), (TPoint{8, 5}));
    // Continuing from there draws the shared corner once.
    s.LineTo(8, 12);
    EXPECT_TRUE(Drawn(s.Image(), 8, 5));
    EXPECT_FALSE(Drawn(s.Image(), 8, 12));
    EXPECT_EQ(DrawnBox(s.Image()).Count, 13);

    // A line to its own start, an empty box and the clear pen draw nothing.
    s.Clear(White);
    s.MoveTo(4, 4);
    s.LineTo(4, 4);
    s.Rectangle(3, 3, 3, 10);
    s.Ellipse(3, 3, 10, 3);
    s.SetPen(psClear, Black, 1);
    s.LineTo(15, 15);
    s.Arc(0, 0, 10, 10, 20, 5, 5, -5);
    EXPECT_EQ(DrawnBox(s.Image()).Count, 0);
}

TEST_F(ScreenSurface, WidthZeroAndOneAreTheSameThinPen) {
    for (const int style : {psSolid, psDash, psDot}) {
        SCOPED_TRACE(style);
        QImage images[2];
        for (const int width : {0, 1}) {
            TScreenSurface s(60, 60);
            s.SetPen(style, Black, width);
            s.SetBrush(bsClear, 0);
            s.MoveTo(1, 1);
            s.LineTo(55, 30);
            s.Rectangle(5, 5, 50, 50);
            s.Ellipse(10, 10, 45, 40);
            images[width] = s.Image();
        }
        EXPECT_EQ(images[0], images[1]);
    }
}

TEST_F(ScreenSurface, PenStylesShowTheirPattern) {
    struct TCase {
        int Style;
        int Width;
        int On; // pixels drawn, then left out, along a horizontal line
        int Off;
    };
    const TCase cases[] = {{psSolid, 1, 60, 0},
                           {psDash, 1, 4, 2},
                           {psDot, 1, 1, 2},
                           {psDash, 3, 12, 6},
                           {psDot, 3, 3, 6}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.Style << " width " << c.Width);
        TScreenSurface s(80, 10);
        s.SetPen(c.Style, Black, c.Width);
        s.MoveTo(0, 5);
        s.LineTo(60, 5);
        for (int x = 0; x < 60; ++x)
            EXPECT_EQ(Drawn(s.Image(), x, 5), x % (c.On + c.Off) < c.On) << "x = " << x;
        EXPECT_FALSE(Drawn(s.Image(), 60, 5));
    }
}

TEST_F(ScreenSurface, ArcsRunCounterClockwiseOnTheScreen) {
    // Box 10 … 50 in both directions, centre 30: from the ray to the right to the ray
    // upwards is the upper right quarter; the other way round the other three quarters.
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "radius 5000" : "radius 20");
        // The large circle's top touches y = 10 at x = 30, like the small one's.
        const int x1 = large ? 30 - 5000 : 10;
        const int y1 = 10;
        const int x2 = large ? 30 + 5001 : 51;
        const int y2 = large ? 10 + 10001 : 51;
        const int cy = large ? 10 + 5000 : 30;
        TScreenSurface s(61, 61);
        s.SetPen(psSolid, Black, 1);
        s.Arc(x1, y1, x2, y2, 30 + 100, cy, 30, cy - 100);
        // The upper right quarter, with a pixel of slack at its ends.
        const auto inQuarter = [large](int x, int y) { return x >= 29 && (large || y <= 31); };
        EXPECT_GT(DrawnBox(s.Image()).Count, 10);
        EXPECT_EQ(CountDrawn(s.Image(), [&](int x, int y) { return !inQuarter(x, y); }), 0);

        s.Clear(White);
        s.Arc(x1, y1, x2, y2, 30, cy - 100, 30 + 100, cy);
        EXPECT_GT(DrawnBox(s.Image()).Count, 10);
        EXPECT_EQ(CountDrawn(s.Image(),
                             [&](int x, int y) { return inQuarter(x, y) && x > 31 && y < 29; }),
                  0);
        EXPECT_GT(CountDrawn(s.Image(), [](int x, int) { return x < 29; }), 10);
    }

    // Both rays alike: the whole ellipse.
    TScreenSurface arc(60, 60);
    arc.SetPen(psSolid, Black, 1);
    arc.Arc(5, 8, 50, 40, 60, 20, 60, 20);
    TScreenSurface ellipse(60, 60);
    ellipse.SetPen(psSolid, Black, 1);
    ellipse.SetBrush(bsClear, 0);
    ellipse.Ellipse(5, 8, 50, 40);
    // Qt draws arcs along Bézier curves and thin ellipses with its own exact stepping:
    // they may part by a pixel.
    EXPECT_EQ(CountUnmatched(arc.Image(), ellipse.Image()), 0);
    EXPECT_EQ(CountUnmatched(ellipse.Image(), arc.Image()), 0);
}

TEST_F(ScreenSurface, ExclusiveOrDrawnTwiceRestoresTheImage) {
    TScreenSurface s(120, 100);
    s.SetPen(psSolid, 0x0000FF, 3);
    s.SetBrush(bsSolid, 0x00C000);
    s.Ellipse(10, 10, 90, 80);
    s.SetPen(psDot, 0xFF0000, 1);
    s.MoveTo(0, 50);
    s.LineTo(120, 40);
    const QImage before = s.Image();

    s.SetXorMode(true);
    for (int pass = 0; pass < 2; ++pass) {
        s.SetPen(psSolid, White, 0);
        s.SetBrush(bsSolid, 0x00FF00); // no fill while exclusive-or drawing
        s.MoveTo(5, 95);
        s.LineTo(115, 3);
        s.LineTo(60, 90);
        s.Rectangle(20, 20, 100, 70);
        s.SetPen(psDash, 0x808080, 3);
        s.Ellipse(30, 30, 110, 95);
        s.Arc(0, 0, 80, 80, 80, 40, 0, 0);
        s.SetPen(psDot, 0x00FFFF, 1);
        s.MoveTo(-5000, 10);
        s.LineTo(5000, 60);
        s.Rectangle(INT_MIN, 15, INT_MAX, 85);
        s.Ellipse(-9000, 50, 9000, 20000);
        if (pass == 0) {
            EXPECT_GT(CountDifferingPixels(before, s.Image(), 0), 500);
            // The inside of the rectangle was not filled.
            EXPECT_EQ(s.Image().pixel(60, 25), before.pixel(60, 25));
        }
    }
    EXPECT_EQ(s.Image(), before);

    // Leaving the mode draws normally again: a white line on white leaves no trace.
    s.SetXorMode(false);
    s.Clear(White);
    s.SetPen(psSolid, White, 1);
    s.MoveTo(0, 0);
    s.LineTo(100, 100);
    EXPECT_EQ(DrawnBox(s.Image()).Count, 0);
}

TEST_F(ScreenSurface, FarCoordinatesDrawTheVisiblePartOnly) {
    TScreenSurface s(200, 150);
    for (const int style : {psSolid, psDash, psDot}) {
        for (const int width : {0, 3, 40, INT_MAX}) {
            s.SetPen(style, Black, width);
            for (const int brush : {bsClear, bsSolid}) {
                s.SetBrush(brush, 0x808080);
                s.MoveTo(INT_MIN, INT_MIN);
                s.LineTo(INT_MAX, INT_MAX);
                s.LineTo(INT_MIN, INT_MAX);
                s.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
                s.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
                s.Ellipse(INT_MIN, -10, INT_MAX, 20);
                s.Ellipse(100, INT_MIN, 101, INT_MAX);
                s.Arc(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 100, 100);
                s.Arc(INT_MIN, 0, INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
                s.TextOut(INT_MIN, INT_MAX, "weit weg");
            }
        }
    }

    // The diagonal from the far corner still passes through the image's own diagonal.
    s.Clear(White);
    s.SetPen(psSolid, Black, 0);
    s.MoveTo(INT_MIN, INT_MIN);
    s.LineTo(INT_MAX, INT_MAX);
    for (int i = 0; i < 150; i += 10)
        EXPECT_TRUE(Drawn(s.Image(), i, i) || Drawn(s.Image(), i + 1, i) ||
                    Drawn(s.Image(), i, i + 1))
            << i;

    // A wide dashed line from far away is still dashed where it can be seen.
    s.Clear(White);
    s.SetPen(psDash, Black, 3);
    s.MoveTo(INT_MIN, 75);
    s.LineTo(INT_MAX, 75);
    int drawn = 0;
    for (int x = 0; x < 200; ++x)
        drawn += Drawn(s.Image(), x, 75) ? 1 : 0;
    EXPECT_GT(drawn, 100);
    EXPECT_LT(drawn, 170);

    // A filled ellipse larger than the image covers it.
    s.Clear(White);
    s.SetPen(psSolid, Black, 1);
    s.SetBrush(bsSolid, 0x0000FF);
    s.Ellipse(-2000000000, -2000000000, 2000000000, 2000000000);
    EXPECT_EQ(s.Image().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(s.Image().pixel(199, 149), qRgb(255, 0, 0));
}

TEST_F(ScreenSurface, LargeCirclesStayOnTheExactCurve) {
    // Radius 20000, the visible part near 112 degrees, where a Bézier quarter circle
    // would be off by several pixels.
    const double r = 20000;
    const double t = 112.0 * 3.141592653589793 / 180.0;
    const double cx = 160 - r * std::cos(t);
    const double cy = 120 + r * std::sin(t);
    for (const int style : {psSolid, psDash}) {
        TScreenSurface s(320, 240);
        s.SetPen(style, Black, 1);
        s.SetBrush(bsClear, 0);
        const int x1 = int(std::lround(cx - r));
        const int y1 = int(std::lround(cy - r));
        // The box is 2r + 1 wide, so that the drawn radius is r.
        s.Ellipse(x1, y1, x1 + int(2 * r) + 1, y1 + int(2 * r) + 1);
        const double ecx = x1 + r;
        const double ecy = y1 + r;
        int drawn = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                if (Drawn(s.Image(), x, y)) {
                    ++drawn;
                    EXPECT_NEAR(std::hypot(x - ecx, y - ecy), r, 1.0) << x << ", " << y;
                }
        EXPECT_GT(drawn, style == psSolid ? 300 : 150);
    }
}

TEST_F(ScreenSurface, CutLinesKeepTheirDashPhase) {
    // A line that starts far left of the image looks, inside it, like the same line
    // drawn on a wider image.
    for (const int style : {psDash, psDot}) {
        for (const int width : {1, 3}) {
            SCOPED_TRACE(testing::Message() << "style " << style << " width " << width);
            TScreenSurface narrow(200, 20);
            narrow.SetPen(style, Black, width);
            narrow.MoveTo(-607, 10);
            narrow.LineTo(190, 10);
            TScreenSurface wide(1000, 20);
            wide.SetPen(style, Black, width);
            wide.MoveTo(0, 10);
            wide.LineTo(797, 10);
            const QImage part = wide.Image().copy(607, 0, 200, 20);
            EXPECT_LE(CountDifferingPixels(narrow.Image(), part, 0), 3);
        }
    }
}

TEST_F(ScreenSurface, TextIsDrawnInsideItsExtent) {
    TScreenSurface s(300, 100);
    TFontSpec font;
    font.Name = "DejaVu Sans";
    font.Size = 12;
    font.Color = 0x0000FF;
    s.SetFont(font);
    const TSize extent = s.TextExtent("Gerade g");
    ASSERT_GT(extent.Cx, 0);
    ASSERT_GT(extent.Cy, 0);
    EXPECT_GT(s.TextExtent("Gerade g durch A und B").Cx, extent.Cx);
    EXPECT_EQ(s.TextExtent("").Cx, 0);
    // UTF-8 is read as such: one umlaut is narrower than its two bytes read singly.
    EXPECT_LT(s.TextExtent("Ä").Cx, s.TextExtent("Ã„").Cx);

    s.SetXorMode(true); // text ignores the mode
    s.TextOut(40, 30, "Gerade g");
    int inside = 0;
    bool red = false;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x)
            if (Drawn(s.Image(), x, y)) {
                const bool within = x >= 40 && x < 40 + extent.Cx && y >= 30 && y < 30 + extent.Cy;
                EXPECT_TRUE(within) << x << ", " << y;
                inside += within ? 1 : 0;
                red = red || s.Image().pixel(x, y) == qRgb(255, 0, 0);
            }
    EXPECT_GT(inside, 20);
    EXPECT_TRUE(red);

    font.Size = 24;
    s.SetFont(font);
    const TSize bigger = s.TextExtent("Gerade g");
    EXPECT_GT(bigger.Cx, extent.Cx);
    EXPECT_GT(bigger.Cy, extent.Cy);
    font.Bold = true;
    font.Underline = true;
    s.SetFont(font);
    EXPECT_GT(s.TextExtent("Gerade g").Cx, bigger.Cx);
}

TEST_F(ScreenSurface, ResizeKeepsThePixelsAndTheDrawingState) {
    TScreenSurface s(50, 40, 0x00FFFF);
    EXPECT_EQ(s.ClipBox(), (TRect{0, 0, 50, 40}));
    s.SetPen(psSolid, 0x0000FF, 1);
    s.MoveTo(0, 5);
    s.LineTo(50, 5);
    ASSERT_TRUE(s.Resize(80, 60));
    EXPECT_EQ(s.ClipBox(), (TRect{0, 0, 80, 60}));
    EXPECT_EQ(s.Image().pixel(10, 5), qRgb(255, 0, 0));
    EXPECT_EQ(s.Image().pixel(70, 50), qRgb(255, 255, 0)); // the background
    // The pen and the current position survive.
    s.LineTo(50, 55);
    EXPECT_EQ(s.Image().pixel(50, 30), qRgb(255, 0, 0));

    // Clear fills everything, exclusive-or mode or not, and becomes the background.
    s.SetXorMode(true);
    s.Clear(White);
    EXPECT_EQ(DrawnBox(s.Image()).Count, 0);
    ASSERT_TRUE(s.Resize(0, -5));
    EXPECT_EQ(s.ClipBox(), (TRect{0, 0, 1, 1}));
    ASSERT_TRUE(s.Resize(30, 30));
    EXPECT_EQ(DrawnBox(s.Image()).Count, 0);
}

} // namespace

namespace {

// Every pixel that differs between two images lies inside `area`; the count of those outside.
int ChangedOutside(const QImage& before, const QImage& after, const QRect& area) {
    int outside = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y) && !area.contains(x, y)) ++outside;
    return outside;
}

} // namespace

// The window hands only the changed area to the screen: whatever a draw or an erase changed
// must lie inside it, for every kind of shape, pen and mode, and what lies outside the image
// must not widen it.
TEST_F(ScreenSurface, TheChangedAreaHoldsEveryPaintedPixel) {
    const struct {
        const char* What;
        int PenStyle;
        int PenWidth;
        bool Xor;
        void (*Paint)(TScreenSurface&);
    } cases[] = {
        {"thin line", psSolid, 1, false,
         [](TScreenSurface& s) {
             s.MoveTo(20, 30);
             s.LineTo(90, 70);
         }},
        {"thick dashed line", psDash, 7, false,
         [](TScreenSurface& s) {
             s.MoveTo(150, 20);
             s.LineTo(60, 110);
         }},
        {"line from far outside", psSolid, 3, false,
         [](TScreenSurface& s) {
             s.MoveTo(-100000, 50);
             s.LineTo(100000, 52);
         }},
        {"thick rectangle", psSolid, 5, false,
         [](TScreenSurface& s) { s.Rectangle(40, 40, 60, 55); }},
        {"ellipse", psDot, 1, false, [](TScreenSurface& s) { s.Ellipse(100, 60, 140, 120); }},
        {"huge ellipse", psSolid, 3, false,
         [](TScreenSurface& s) { s.Ellipse(-3000, -3000, 3090, 3100); }},
        {"arc", psSolid, 4, false,
         [](TScreenSurface& s) { s.Arc(30, 80, 90, 140, 90, 110, 30, 80); }},
        {"exclusive-or rectangle", psDash, 1, true,
         [](TScreenSurface& s) { s.Rectangle(10, 10, 180, 130); }},
        {"text", psSolid, 1, false, [](TScreenSurface& s) { s.TextOut(70, 90, "Ägypten jq"); }},
        {"opaque text", psSolid, 1, false,
         [](TScreenSurface& s) {
             s.SetTextOpaque(true);
             s.TextOut(5, 5, "P1");
             s.SetTextOpaque(false);
         }},
    };
    for (const auto& c : cases) {
        TScreenSurface s(200, 150);
        s.SetFont(TFontSpec{"Arial", 14, true, true});
        s.SetPen(c.PenStyle, Black, c.PenWidth);
        s.SetBrush(bsSolid, 0x00FF00);
        s.SetXorMode(c.Xor);
        s.TakeChangedArea();
        const QImage before = s.Image().copy();
        c.Paint(s);
        const QImage after = s.Image().copy();
        const QRect area = s.TakeChangedArea();
        EXPECT_FALSE(area.isEmpty()) << c.What;
        EXPECT_TRUE(QRect(0, 0, 200, 150).contains(area)) << c.What;
        EXPECT_EQ(ChangedOutside(before, after, area), 0) << c.What;
        // Taken: nothing is left until something is painted again.
        EXPECT_TRUE(s.TakeChangedArea().isEmpty()) << c.What;
    }

    // A small shape gives a small area, whatever the image's size; a clear gives all of it.
    TScreenSurface big(3840, 2160);
    big.TakeChangedArea();
    big.SetPen(psSolid, Black, 1);
    big.Rectangle(300, 300, 309, 309);
    const QRect small = big.TakeChangedArea();
    EXPECT_LE(small.width() * small.height(), 20 * 20);
    big.Clear(White);
    EXPECT_EQ(big.TakeChangedArea(), QRect(0, 0, 3840, 2160));
    // Nothing drawn where the shape lies wholly outside.
    big.Ellipse(-500, -500, -400, -400);
    EXPECT_TRUE(big.TakeChangedArea().isEmpty());
}

// ---- the smooth look ----------------------------------------------------------------------

TEST_F(ScreenSurface, SmoothThinLinesAreSharpAtEveryRatio) {
    for (const int ratio : {1, 2, 3}) {
        SCOPED_TRACE(ratio);
        TScreenSurface s(60, 40, White, TScreenSurface::TLook::Smooth, ratio);
        ASSERT_EQ(s.Image().size(), QSize(60 * ratio, 40 * ratio));
        EXPECT_EQ(s.ClipBox(), (TRect{0, 0, 60, 40}));
        s.SetPen(psSolid, Black, 1);
        s.MoveTo(5, 10);
        s.LineTo(50, 10);
        // The line covers logical row 10, all of its device rows, and nothing else.
        const int x = 30 * ratio;
        for (int y = 10 * ratio; y < 11 * ratio; ++y)
            EXPECT_EQ(s.Image().pixel(x, y), qRgb(0, 0, 0)) << y;
        EXPECT_EQ(s.Image().pixel(x, 10 * ratio - 1), WhiteRgb);
        EXPECT_EQ(s.Image().pixel(x, 11 * ratio), WhiteRgb);
        // A point mark keeps its logical size.
        s.SetPenAndBrush(psSolid, Black, 1, bsSolid, Black);
        s.Ellipse(20, 20, 27, 27);
        const TBox box = DrawnBox(s.Image().copy(0, 15 * ratio, 60 * ratio, 25 * ratio));
        EXPECT_NEAR(box.Right - box.Left + 1, 7 * ratio, ratio + 1);
    }
}

TEST_F(ScreenSurface, SmoothTextMeasuresTheSameAtEveryRatio) {
    TScreenSurface one(100, 40, White, TScreenSurface::TLook::Smooth, 1);
    TScreenSurface two(100, 40, White, TScreenSurface::TLook::Smooth, 2);
    EXPECT_EQ(one.TextExtent("Ägypten jq"), two.TextExtent("Ägypten jq"));
}

TEST_F(ScreenSurface, SmoothErasesLeaveDamageAndTheStillLayerIsPutBack) {
    TScreenSurface s(120, 80, White, TScreenSurface::TLook::Smooth, 2);
    s.SetPen(psSolid, Black, 1);
    s.MoveTo(10, 10);
    s.LineTo(100, 10);
    const QImage drawn = s.Image().copy();
    // Painting over in the background colour paints nothing; the area is left to repair.
    s.SetPen(psSolid, White, 1);
    s.MoveTo(10, 10);
    s.LineTo(100, 10);
    EXPECT_EQ(CountDifferingPixels(s.Image(), drawn, 0), 0);
    const QRect damage = s.Damage();
    EXPECT_TRUE(damage.contains(QRect(10, 10, 90, 1))) << damage.x() << " " << damage.width();

    // A still layer with one line; a moved mark drawn, erased and drawn elsewhere.
    s.BeginStill();
    s.SetPen(psSolid, Black, 1);
    s.MoveTo(0, 40);
    s.LineTo(120, 40);
    s.EndStill();
    const QImage still = s.Image().copy();
    s.SetPenAndBrush(psSolid, 0x0000FF, 1, bsSolid, 0x0000FF);
    s.Ellipse(30, 36, 37, 43);
    // Nothing shows before the move settles: a later erase could not take it away again.
    EXPECT_EQ(CountDifferingPixels(s.Image(), still, 0), 0);
    s.SettleMove();
    const QImage first = s.Image().copy();
    EXPECT_GT(CountDifferingPixels(first, still, 0), 50);
    s.SetPenAndBrush(psSolid, White, 1, bsSolid, White);
    s.Ellipse(30, 36, 37, 43);
    s.SetPenAndBrush(psSolid, 0x0000FF, 1, bsSolid, 0x0000FF);
    s.Ellipse(70, 36, 77, 43);
    s.SettleMove();
    // The former place is the still layer again, to the pixel.
    EXPECT_EQ(CountDifferingPixels(s.Image().copy(40, 60, 40, 40), still.copy(40, 60, 40, 40), 0),
              0);
    EXPECT_GT(CountDifferingPixels(s.Image().copy(130, 60, 40, 40), still.copy(130, 60, 40, 40), 0),
              50);
    s.DropStill();
    EXPECT_FALSE(s.HasStill());
}

TEST_F(ScreenSurface, SmoothExclusiveOrShapesAreOverlaysOutsideTheImage) {
    TScreenSurface s(100, 80, White, TScreenSurface::TLook::Smooth);
    const QImage before = s.Image().copy();
    s.SetXorMode(true);
    s.SetPen(psDash, 0x0000FF, 1);
    s.SetBrush(bsClear, 0);
    s.Rectangle(10, 10, 60, 50);
    EXPECT_TRUE(s.HasOverlays());
    EXPECT_EQ(CountDifferingPixels(s.Image(), before, 0), 0);
    QImage shown = s.Image().copy();
    {
        QPainter p(&shown);
        s.PaintOverlays(p);
    }
    EXPECT_GT(CountDifferingPixels(shown, before, 0), 40);
    // Drawn a second time, it is gone.
    s.Rectangle(10, 10, 60, 50);
    EXPECT_FALSE(s.HasOverlays());
}

TEST_F(ScreenSurface, SmoothLineFactorWidensEveryPen) {
    // Rows of ink a horizontal line covers in the middle of its length, in device pixels.
    const auto rows = [](const QImage& image, int x) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            if (Drawn(image, x, y)) ++n;
        return n;
    };
    for (const int ratio : {1, 2}) {
        for (const int width : {0, 1, 3}) {
            SCOPED_TRACE(::testing::Message() << "ratio " << ratio << ", width " << width);
            int ink[2] = {0, 0};
            for (const int factor : {1, 3}) {
                TScreenSurface s(80, 60, White, TScreenSurface::TLook::Smooth, ratio);
                s.SetPen(psSolid, Black, width);
                s.SetLineFactor(factor);
                s.MoveTo(10, 30);
                s.LineTo(70, 30);
                ink[factor == 3] = rows(s.Image(), 40 * ratio);
            }
            EXPECT_EQ(ink[0], std::max(1, width) * ratio);
            EXPECT_EQ(ink[1], 3 * ink[0]);
        }
    }
    // A circle's outline widens alike (pixels more than half covered), and so does a point
    // mark's, though its sprite was made before.
    const auto dark = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) ++n;
        return n;
    };
    for (const int side : {61, 13}) {
        SCOPED_TRACE(side);
        TScreenSurface s(80, 80, White, TScreenSurface::TLook::Smooth);
        s.SetPenAndBrush(psSolid, Black, 1, bsClear, Black);
        s.Ellipse(10, 10, 10 + side, 10 + side);
        const int thin = dark(s.Image());
        s.Clear(White);
        s.SetLineFactor(3);
        s.Ellipse(10, 10, 10 + side, 10 + side);
        EXPECT_GT(dark(s.Image()), 2 * thin);
    }
}
