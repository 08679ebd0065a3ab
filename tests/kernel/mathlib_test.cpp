// The numeric routines: angles, power, constructions, clipping and bisection.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "kernel/mathlib.h"

namespace {

// NaN and infinity feed the saturation, rejection and error cases below.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
// Outputs that a routine must leave alone start with this value.
constexpr double Untouched = -777.0;

// Runs f and returns what() of a caught E, or the marker text when f returns normally; an
// exception of any other type leaves this function and fails the test.
template <class E, class F> std::string ThrownMessage(F f) {
    try {
        f();
    } catch (const E& e) {
        return e.what();
    }
    return "<nothing thrown>";
}

} // namespace

// Halves go to the even neighbour in both signs and everything else to the nearest integer;
// results clamp at INT_MIN and INT_MAX, infinities clamp too, and NaN gives 0. -2147483647.5 is a
// tie whose even neighbour, -2147483648, is still in range.
TEST(MathLib, RoundHalfEvenRoundsHalvesToEvenAndSaturates) {
    struct Case {
        double x;
        int expected;
    };
    const Case cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {2.4999999, 2},
        {2.5000001, 3},
        {-7.2, -7},
        {2147483646.5, 2147483646},
        {2147483647.4, INT_MAX},
        {-2147483647.5, -2147483648},
        {1e300, INT_MAX},
        {-1e300, INT_MIN},
        {Inf, INT_MAX},
        {-Inf, INT_MIN},
        {NaN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfEven(c.x), c.expected) << c.x;
}

// From 0.999999 upward, and from -0.999999 downward, the result is exactly 0 or Pi, while
// 0.9999989 still goes through the formula and stays just above 0.
TEST(MathLib, ArcCosIsExactNearPlusMinusOne) {
    for (const double x : {0.999999, 0.9999995, 0.99999999999, 1.0})
        EXPECT_EQ(ArcCos(x), 0.0) << x;
    for (const double x : {-0.999999, -0.9999995, -0.99999999999, -1.0})
        EXPECT_EQ(ArcCos(x), Pi) << x;
    // Just inside the exact band the formula is used.
    EXPECT_NEAR(ArcCos(0.9999989), std::acos(0.9999989), 1e-9);
    EXPECT_GT(ArcCos(0.9999989), 0.0);
    EXPECT_NEAR(ArcCos(0.5), Pi / 3, 1e-15);
    EXPECT_NEAR(ArcCos(-0.5), 2 * Pi / 3, 1e-15);
    EXPECT_EQ(ArcCos(0.0), PiHalf);
}

TEST(MathLib, ArcSinValues) {
    EXPECT_EQ(ArcSin(1.0), PiHalf);
    EXPECT_EQ(ArcSin(-1.0), -PiHalf);
    EXPECT_EQ(ArcSin(0.0), 0.0);
    EXPECT_NEAR(ArcSin(0.5), Pi / 6, 1e-15);
    EXPECT_NEAR(ArcSin(-0.999), std::asin(-0.999), 1e-13);
}

// std::nextafter(1.0, 2.0) is the smallest double above 1, so the check allows nothing past one;
// NaN and infinities fail it too, each with the message of its own function.
TEST(MathLib, ArcSinAndArcCosRejectArgumentsBeyondOne) {
    const double beyond[] = {
        std::nextafter(1.0, 2.0), -std::nextafter(1.0, 2.0), 2.0, -1e300, Inf, NaN};
    for (const double x : beyond) {
        EXPECT_EQ(ThrownMessage<EInvalidOp>([x] { ArcSin(x); }),
                  "Unzulässiges Argument der arcSin - Funktion !!")
            << x;
        EXPECT_EQ(ThrownMessage<EInvalidOp>([x] { ArcCos(x); }),
                  "Unzulässiges Argument der arcCos - Funktion !!")
            << x;
    }
}

TEST(MathLib, DegreesAndRadians) {
    EXPECT_EQ(DegToRad(180.0), Pi);
    EXPECT_EQ(RadToDeg(Pi), 180.0);
    EXPECT_NEAR(DegToRad(90.0), PiHalf, 1e-15);
    EXPECT_NEAR(RadToDeg(DegToRad(37.5)), 37.5, 1e-12);
}

// Screen y grows downwards, so a negative dy points up and gives PiHalf; the zero vector comes out
// as ThreePiHalf, the same as straight down, and (√3, -1) gives Pi / 6.
TEST(MathLib, VectorAngleCountsCounterClockwiseOnTheScreen) {
    struct Case {
        double dx, dy, expected;
    };
    const Case cases[] = {
        {1, 0, 0},
        {0, -1, PiHalf}, // up on the screen
        {-1, 0, Pi},
        {0, 1, ThreePiHalf}, // down on the screen
        {1, 1, 7 * Pi / 4},
        {1, -1, Pi / 4},
        {-1, -1, 3 * Pi / 4},
        {-1, 1, 5 * Pi / 4},
        {0, 0, ThreePiHalf},
        {1e-11, -5, PiHalf}, // |dx| below Eps counts as vertical
        {-1e-11, 5, ThreePiHalf},
        {std::sqrt(3.0), -1, Pi / 6},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(VectorAngle(c.dx, c.dy), c.expected, 1e-15) << c.dx << ", " << c.dy;
}

// An integral exponent allows a negative base, and an exponent 1e-13 from 2 still counts as
// integral; -1 to the odd 2^31 - 1 is -1, and to the even -2^31 it is 1.
TEST(MathLib, PowerValues) {
    struct Case {
        double base, exponent, expected;
    };
    const Case cases[] = {
        {2, -3, 0.125},
        {2, 0, 1},
        {0, 0, 1},
        {0, 3, 0},
        {-2, 2, 4},
        {-2, 2.0000000000001, 4}, // counts as integral
        {-2, 3, -8},
        {3, 4, 81},
        {2, 0.5, std::sqrt(2.0)},
        {8, 1.0 / 3.0, 2},
        {10, -2, 0.01},
        {1, 2147483647, 1},
        {-1, 2147483647, -1},
        {-1, -2147483648.0, 1},
        {2, -2147483648.5, 0}, // the tie rounds to the even -2^31: in range, not integral
        {1.0000001, 100000, std::exp(100000 * std::log(1.0000001))},
    };
    // The tolerance is relative, 1e-12 of the expected value, plus 1e-15 so that a case expecting
    // 0 still has a bound.
    for (const Case& c : cases)
        EXPECT_NEAR(Power(c.base, c.exponent), c.expected, 1e-12 * std::fabs(c.expected) + 1e-15)
            << c.base << " ^ " << c.exponent;
}

// Each case names the exception it must raise, EInvalidOp or EZeroDivide, and the exact message
// text; 1e-9 from 2 is already too far for a negative base.
TEST(MathLib, PowerRaisesThePlatformErrors) {
    struct Case {
        double base, exponent;
        bool zeroDivide;
    };
    const Case cases[] = {
        {-8, 1.0 / 3.0, false},    // negative base, fractional exponent
        {-2, 2.000000001, false},  // no longer integral
        {2, 3e9, false},           // exponent beyond 32 bits
        {2, -2147483649.5, false}, // rounds to -2^31 - 2
        {2, 2147483647.5, false},  // the tie rounds to 2^31
        {2, NaN, false},           // no integer at all
        {0, -1, true},             // 1 / 0
        {0, 0.5, true},            // ln 0
        {1e-200, -2, true},        // the product underflows to 0
    };
    for (const Case& c : cases) {
        const auto call = [&] { Power(c.base, c.exponent); };
        if (c.zeroDivide)
            EXPECT_EQ(ThrownMessage<EZeroDivide>(call), "Gleitkommadivision durch Null")
                << c.base << " ^ " << c.exponent;
        else
            EXPECT_EQ(ThrownMessage<EInvalidOp>(call), "Ungültige Gleitkommaoperation")
                << c.base << " ^ " << c.exponent;
    }
}

TEST(MathLib, PerpendicularFoot) {
    // The foot of (3, 4) on the x axis is (3, 0); the foot of (2, 0) on the line through (0, 0)
    // and (2, 2) is (1, 1), where a right angle meets the line.
    double fx = Untouched, fy = Untouched;
    bool ok = false;
    PerpendicularFoot(0, 0, 10, 0, 3, 4, fx, fy, ok);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(fx, 3);
    EXPECT_DOUBLE_EQ(fy, 0);

    PerpendicularFoot(0, 0, 2, 2, 2, 0, fx, fy, ok);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(fx, 1);
    EXPECT_DOUBLE_EQ(fy, 1);

    // Coinciding or nearly coinciding line points (squared length <= Eps): no foot.
    for (const double gap : {0.0, 3e-6}) {
        // A gap of 3e-6 has the square 9e-12, inside the bound; ok starts true and the outputs
        // start at Untouched, so the test sees that the call clears ok and writes no foot.
        fx = fy = Untouched;
        ok = true;
        PerpendicularFoot(5, 5, 5 + gap, 5, 1, 1, fx, fy, ok);
        EXPECT_FALSE(ok) << gap;
        EXPECT_EQ(fx, Untouched);
        EXPECT_EQ(fy, Untouched);
    }
}

namespace {

// Outputs start at Untouched and both flags at true, so a routine that reports no solution must
// clear the flag itself and leave the coordinates as they were.
struct TTwoPoints {
    double s1x = Untouched, s1y = Untouched, s2x = Untouched, s2y = Untouched;
    bool ok1 = true, ok2 = true;
};

// LineCircle and Circles pass the fields of a fresh TTwoPoints as out-parameters and return it, so
// each case starts from the same untouched state.
TTwoPoints LineCircle(double mx, double my, double r, double x1, double y1, double x2, double y2) {
    TTwoPoints t;
    IntersectLineCircle(mx, my, r, x1, y1, x2, y2, t.s1x, t.s1y, t.s2x, t.s2y, t.ok1, t.ok2);
    return t;
}

TTwoPoints Circles(double m1x, double m1y, double r1, double m2x, double m2y, double r2) {
    TTwoPoints t;
    IntersectCircles(m1x, m1y, r1, m2x, m2y, r2, t.s1x, t.s1y, t.s2x, t.s2y, t.ok1, t.ok2);
    return t;
}

} // namespace

TEST(MathLib, IntersectLineCircleOrderFollowsTheLineDirection) {
    // On the line from (10, 0) to (-10, 0), S1 is (5, 0), the crossing nearer P1.
    const TTwoPoints a = LineCircle(0, 0, 5, 10, 0, -10, 0);
    ASSERT_TRUE(a.ok1 && a.ok2);
    EXPECT_DOUBLE_EQ(a.s1x, 5);
    EXPECT_DOUBLE_EQ(a.s1y, 0);
    EXPECT_DOUBLE_EQ(a.s2x, -5);
    EXPECT_DOUBLE_EQ(a.s2y, 0);

    // Exchanging the line points exchanges the solutions.
    const TTwoPoints b = LineCircle(0, 0, 5, -10, 0, 10, 0);
    ASSERT_TRUE(b.ok1 && b.ok2);
    EXPECT_DOUBLE_EQ(b.s1x, -5);
    EXPECT_DOUBLE_EQ(b.s2x, 5);

    // Off the origin and sloped: walking from P2 to P1, S2 comes first.
    const TTwoPoints c = LineCircle(100, 200, 5 * std::sqrt(2.0), 90, 190, 120, 220);
    ASSERT_TRUE(c.ok1 && c.ok2);
    EXPECT_NEAR(c.s1x, 95, 1e-12);
    EXPECT_NEAR(c.s1y, 195, 1e-12);
    EXPECT_NEAR(c.s2x, 105, 1e-12);
    EXPECT_NEAR(c.s2y, 205, 1e-12);
}

TEST(MathLib, IntersectLineCircleTangentMissAndDegenerateLine) {
    // The line y = 5 touches the circle of radius 5 at (0, 5): the one solution goes to S1, and
    // ok2 stays false with S2 unwritten.
    const TTwoPoints tangent = LineCircle(0, 0, 5, -10, 5, 10, 5);
    EXPECT_TRUE(tangent.ok1);
    EXPECT_FALSE(tangent.ok2);
    EXPECT_NEAR(tangent.s1x, 0, 1e-12);
    EXPECT_NEAR(tangent.s1y, 5, 1e-12);
    EXPECT_EQ(tangent.s2x, Untouched);
    EXPECT_EQ(tangent.s2y, Untouched);

    // y = 6 passes above the circle, and (1, 1) to (1, 1) is no line, so neither case may write
    // any output.
    for (const TTwoPoints& none : {LineCircle(0, 0, 5, -10, 6, 10, 6), // misses
                                   LineCircle(0, 0, 5, 1, 1, 1, 1)}) { // no line
        EXPECT_FALSE(none.ok1);
        EXPECT_FALSE(none.ok2);
        EXPECT_EQ(none.s1x, Untouched);
        EXPECT_EQ(none.s2x, Untouched);
    }
}

TEST(MathLib, IntersectCirclesPutsS1RightOfTheCentreLine) {
    // With both radii 10 and centres 10 apart, the crossings sit 5 along the centre line and h =
    // √(10² - 5²) = √75 off it on either side.
    const double h = std::sqrt(75.0);
    struct Case {
        double m1x, m1y, m2x, m2y;
        double s1x, s1y, s2x, s2y;
    };
    const Case cases[] = {
        // M1 → M2 to the right: S1 lies below (positive y) on the screen.
        {0, 0, 10, 0, 5, h, 5, -h},
        // Reversed direction: the sides exchange.
        {10, 0, 0, 0, 5, -h, 5, h},
        // Downwards (|dy| > |dx|): S1 to the left on the screen.
        {0, 0, 0, 10, -h, 5, h, 5},
        // Away from the origin, so that the radical line term matters.
        {100, 50, 110, 50, 105, 50 + h, 105, 50 - h},
    };
    for (const Case& c : cases) {
        const TTwoPoints t = Circles(c.m1x, c.m1y, 10, c.m2x, c.m2y, 10);
        ASSERT_TRUE(t.ok1 && t.ok2);
        EXPECT_NEAR(t.s1x, c.s1x, 1e-9);
        EXPECT_NEAR(t.s1y, c.s1y, 1e-9);
        EXPECT_NEAR(t.s2x, c.s2x, 1e-9);
        EXPECT_NEAR(t.s2y, c.s2y, 1e-9);
    }
}

TEST(MathLib, IntersectCirclesTangencyDisjointAndEqualCentres) {
    // Circles of radius 5 with centres 10 apart touch at (5, 0), and only S1 is reported.
    const TTwoPoints touching = Circles(0, 0, 5, 10, 0, 5);
    EXPECT_TRUE(touching.ok1);
    EXPECT_FALSE(touching.ok2);
    EXPECT_NEAR(touching.s1x, 5, 1e-12);
    EXPECT_NEAR(touching.s1y, 0, 1e-12);

    // There is no solution for circles too far apart, for equal circles on one centre, or for
    // different radii on one centre.
    for (const TTwoPoints& none :
         {Circles(0, 0, 3, 10, 0, 3), Circles(4, 4, 7, 4, 4, 7), Circles(4, 4, 7, 4, 4, 9)}) {
        EXPECT_FALSE(none.ok1);
        EXPECT_FALSE(none.ok2);
        EXPECT_EQ(none.s1x, Untouched);
    }
}

TEST(MathLib, DistancePointLine) {
    // The distance is to the whole line, not the segment, so (50, 0), beyond both points, is at 0;
    // with both points in one place the result is FarDistance, and with points 5e-11 apart it is
    // 10000.0.
    EXPECT_DOUBLE_EQ(DistancePointLine(0, 0, 10, 0, 5, 3), 3);
    EXPECT_DOUBLE_EQ(DistancePointLine(0, 0, 10, 0, 5, -3), 3);
    EXPECT_DOUBLE_EQ(DistancePointLine(0, 0, 10, 0, 50, 0), 0); // beyond the points: a line
    EXPECT_NEAR(DistancePointLine(0, 0, 1, 1, 1, 0), std::sqrt(0.5), 1e-15);
    EXPECT_EQ(DistancePointLine(3, 3, 3, 3, 0, 0), FarDistance);
    EXPECT_EQ(DistancePointLine(3, 3, 3 + 5e-11, 3, 0, 0), 10000.0);
}

// Parallelism is judged on the cross products relative to their size, so lengths do not matter;
// only tiny products switch to the absolute test, which is why two perpendicular vectors of length
// 1e-6 count as parallel.
TEST(MathLib, AreParallelIsRelativeToTheProducts) {
    struct Case {
        double x1, y1, x2, y2, x3, y3, x4, y4;
        bool parallel;
    };
    const Case cases[] = {
        {0, 0, 1, 2, 5, 5, 7, 9, true},
        {0, 0, 1, 2, 7, 9, 5, 5, true},           // opposite direction
        {0, 0, 1e6, 2e6, 0, 0, 1e-3, 2e-3, true}, // lengths do not matter
        {0, 0, 1e-3, 0, 0, 0, 1e-3, 1e-6, false}, // short but clearly not parallel
        {0, 0, 1, 0, 0, 0, 1, 1e-6, false},
        {0, 0, 1, 1, 0, 0, 1, 1 + 1e-11, true}, // relative difference below Eps
        {0, 0, 1, 1, 0, 0, 1, 1 + 1e-9, false}, // relative difference above Eps
        {0, 0, 0, 5, 3, 1, 3, -4, true},        // both vertical
        {0, 0, 1e-6, 0, 0, 0, 0, 1e-6, true},   // products below Eps: absolute test
    };
    for (const Case& c : cases)
        EXPECT_EQ(AreParallel(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.parallel)
            << c.x2 << "," << c.y2 << " / " << c.x4 - c.x3 << "," << c.y4 - c.y3;
}

TEST(MathLib, ClipSegmentToRect) {
    // P1 is rounded before it is placed, and the right edge is excluded: 99.6 rounds to 100,
    // outside, so the segment only enters; 99.4 rounds to 99, inside, so it only exits.
    const TRect r{0, 0, 100, 100};
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
        bool hasEntry, hasExit;
        double ex, ey, xx, xy;
    };
    const Case cases[] = {
        {"inside to outside: exit only", 50, 50, 150, 50, false, true, 0, 0, 100, 50},
        {"through: entry nearer P1", -50, 50, 150, 50, true, true, 0, 50, 100, 50},
        {"through, reversed", 150, 50, -50, 50, true, true, 100, 50, 0, 50},
        {"through vertically", 30, 150, 30, -50, true, true, 30, 100, 30, 0},
        {"outside to inside: entry only", -50, 50, 50, 50, true, false, 0, 50, 0, 0},
        {"P1 rounds onto the excluded right edge", 99.6, 50, 150, 50, true, false, 100, 50, 0, 0},
        {"P1 rounds inside", 99.4, 50, 150, 50, false, true, 0, 0, 100, 50},
        {"through two corners", -10, -10, 110, 110, true, true, 0, 0, 100, 100},
        {"entirely inside", 10, 10, 90, 90, false, false, 0, 0, 0, 0},
        {"entirely outside", 200, 200, 300, 250, false, false, 0, 0, 0, 0},
        {"short of the border", -50, 50, -10, 50, false, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        double ex = Untouched, ey = Untouched, xx = Untouched, xy = Untouched;
        // The flags start opposite to the expected result and the points at Untouched, so the call
        // must set each flag itself and may write no point it does not report.
        bool hasEntry = !c.hasEntry, hasExit = !c.hasExit;
        ClipSegmentToRect(r, c.x1, c.y1, c.x2, c.y2, ex, ey, xx, xy, hasEntry, hasExit);
        EXPECT_EQ(hasEntry, c.hasEntry) << c.what;
        EXPECT_EQ(hasExit, c.hasExit) << c.what;
        if (c.hasEntry) {
            EXPECT_NEAR(ex, c.ex, 1e-9) << c.what;
            EXPECT_NEAR(ey, c.ey, 1e-9) << c.what;
        } else {
            EXPECT_EQ(ex, Untouched) << c.what;
            EXPECT_EQ(ey, Untouched) << c.what;
        }
        if (c.hasExit) {
            EXPECT_NEAR(xx, c.xx, 1e-9) << c.what;
            EXPECT_NEAR(xy, c.xy, 1e-9) << c.what;
        } else {
            EXPECT_EQ(xx, Untouched) << c.what;
            EXPECT_EQ(xy, Untouched) << c.what;
        }
    }
}

TEST(MathLib, BisectToRectHalvesWithTruncatingDivision) {
    const TRect r{0, 0, 100, 100};
    double ix = 50, iy = 50;
    // The search halves between the inside point and the outside one, keeping the last outside
    // midpoint, until the two are within 7 pixels; here it ends at 101, one past the rectangle.
    BisectToRect(r, 200, 50, ix, iy);
    EXPECT_EQ(ix, 101); // 125 out, 87 in, 106 out, 96 in, 101 out: 5 apart
    EXPECT_EQ(iy, 50);

    ix = 50;
    iy = 50;
    BisectToRect(r, -200, 50, ix, iy); // (-12 + 3) div 2 is -4, not -5
    EXPECT_EQ(ix, -4);
    EXPECT_EQ(iy, 50);

    // Already within 7 pixels: the far point itself, rounded.
    ix = 99;
    iy = 50;
    // (99, 50) and (105.5, 50.4) are already within 7, so no halving happens and the far point is
    // rounded to (106, 50).
    BisectToRect(r, 105.5, 50.4, ix, iy);
    EXPECT_EQ(ix, 106);
    EXPECT_EQ(iy, 50);
}

TEST(MathLib, BisectToRectEndsOutsideAndNearTheRectangle) {
    const TRect r{10, 20, 640, 480};
    // inside counts Right and Bottom as outside, matching an exclusive right and bottom edge.
    const auto inside = [&](long long x, long long y) {
        return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
    };
    struct Case {
        double ox, oy, ix, iy;
    };
    const Case cases[] = {
        {1e6, 3e5, 300, 200},     {-1e9, -1e9, 11, 21}, {700, 250, 639, 479},
        {325, -5e8, 325, 250},    {1e300, 5, 300, 200}, {-1e300, -1e300, 600, 30},
        {2e9, 2e9, 320.5, 240.5},
    };
    // For far points up to 1e300 the result must be a whole number, lie outside the rectangle and
    // have an inside pixel within a Manhattan distance of 7.
    for (const Case& c : cases) {
        double x = c.ix, y = c.iy;
        BisectToRect(r, c.ox, c.oy, x, y);
        EXPECT_EQ(x, std::floor(x)) << c.ox << ", " << c.oy;
        const long long rx = static_cast<long long>(x), ry = static_cast<long long>(y);
        EXPECT_FALSE(inside(rx, ry)) << c.ox << ", " << c.oy;
        bool nearInside = false;
        // The neighbourhood is bounded by the sum of both offsets, the Manhattan distance, not by
        // the larger offset alone.
        for (long long dx = -7; dx <= 7; ++dx)
            for (long long dy = -7; dy <= 7; ++dy)
                if (std::llabs(dx) + std::llabs(dy) <= 7 && inside(rx + dx, ry + dy))
                    nearInside = true;
        EXPECT_TRUE(nearInside) << c.ox << ", " << c.oy << " -> " << x << ", " << y;
    }
}
