// Key moves and the animation of bound points: steps along lines and circles, whole-pixel targets.
#include <gtest/gtest.h>

#include <cmath>

#include "document/document_binding.h"
#include "document/geoobjliste.h"
#include "document/point_motion.h"
#include "kernel/recording_surface.h"
#include "objects/circles.h"
#include "objects/derived_points.h"
#include "objects/lines.h"
#include "objects/points.h"

namespace {

constexpr TRect kView{0, 0, 800, 600};

class PointMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ctx.World.SetRect(kView);
        Ctx.Surface = &Surface;
    }
    template <class T> T* Add(T* o) {
        Doc.Append(o);
        return o;
    }
    TGPoint* Point(double x, double y) { return Add(new TGPoint(Doc, true, x, y)); }
    // A point at (x, y) bound to `line`, moved onto it.
    TGPoint* BoundPoint(TGeoObj* line, double x, double y) {
        TGPoint* p = Point(x, y);
        EXPECT_EQ(BindPointToLine(Doc, p->Num, line->Num), TBindResult::Bound);
        return p;
    }
    void KeyMove(TGPoint* p, double dx, double dy) {
        std::int32_t tx = 0, ty = 0;
        KeyMoveTarget(Doc, *p, dx, dy, tx, ty);
        Doc.MoveAndUpdate(p->Num, tx, ty);
    }
    // One step of the animation, moved as a drag moves.
    void Step(TPointAnimation& anim, double pixels) {
        std::int32_t tx = 0, ty = 0;
        ASSERT_TRUE(anim.Step(pixels, kView, tx, ty));
        Doc.MoveAndUpdate(anim.Num(), tx, ty);
    }
    static double Distance(double x1, double y1, double x2, double y2) {
        return std::hypot(x1 - x2, y1 - y2);
    }

    TContext Ctx;
    TRecordingSurface Surface;
    TGeoObjListe Doc{Ctx};
};

TEST_F(PointMotionTest, WholePixelTargetsPutABoundPointAlmostExactlyWhereItIsWanted) {
    // Lines at awkward slopes and circles of several sizes: rounding the wanted place
    // alone would miss by up to 0.7 pixels.
    struct TCase {
        TPointPath Path;
        double WX, WY;
    };
    const TCase cases[] = {
        {{TPointPath::Line, 10, 20, 710, 333, 0}, 0, 0},
        {{TPointPath::Line, 400, 50, 413, 550, 0}, 0, 0},
        {{TPointPath::Segment, 100, 500, 600, 140, 0}, 0, 0},
        {{TPointPath::Circle, 400, 300, 0, 0, 123.4}, 0, 0},
        {{TPointPath::Circle, 200, 200, 0, 0, 7.3}, 0, 0},
    };
    for (const TCase& c : cases) {
        for (double s = 3; s < 200; s += 17.3) {
            double wx = 0, wy = 0;
            // A wanted place on the path: s pixels along from a point on it.
            const double sx = c.Path.Kind == TPointPath::Circle ? c.Path.AX + c.Path.R : c.Path.AX;
            const double sy = c.Path.AY;
            StepAlongPath(c.Path, sx, sy, s, wx, wy);
            std::int32_t tx = 0, ty = 0;
            TargetOnPath(c.Path, wx, wy, tx, ty);
            double px = 0, py = 0;
            if (c.Path.Kind == TPointPath::Circle) {
                const double d = Distance(tx, ty, c.Path.AX, c.Path.AY);
                px = c.Path.AX + (tx - c.Path.AX) * c.Path.R / d;
                py = c.Path.AY + (ty - c.Path.AY) * c.Path.R / d;
            } else {
                const double len = Distance(c.Path.AX, c.Path.AY, c.Path.BX, c.Path.BY);
                const double ux = (c.Path.BX - c.Path.AX) / len;
                const double uy = (c.Path.BY - c.Path.AY) / len;
                const double t = (tx - c.Path.AX) * ux + (ty - c.Path.AY) * uy;
                px = c.Path.AX + t * ux;
                py = c.Path.AY + t * uy;
            }
            // Lines at these slopes find a pixel that lands within a tenth; on a circle the
            // search reaches out to where a pixel turns the place by an eighth at most.
            const double allowed = c.Path.Kind == TPointPath::Circle ? 0.13 : 0.1;
            EXPECT_LT(Distance(px, py, wx, wy), allowed)
                << "kind " << c.Path.Kind << " at " << s << ": wanted (" << wx << ", " << wy
                << "), target (" << tx << ", " << ty << ")";
        }
    }
}

TEST_F(PointMotionTest, ArrowKeysMoveAFreePointByTheStepAndABoundOneAlongItsLine) {
    TGPoint* free = Point(100, 100);
    KeyMove(free, 10, 0);
    KeyMove(free, 0, -1);
    EXPECT_EQ(free->X, 110);
    EXPECT_EQ(free->Y, 99);

    // A line from lower left to upper right: forwards runs from its first point to its
    // second, for right and up alike; left and down go back.
    TGPoint* a = Point(100, 500);
    TGPoint* b = Point(700, 140);
    auto* line = Add(new TGLongLine(Doc, a->Num, b->Num, true));
    TGPoint* p = BoundPoint(line, 400, 320);
    auto* mid = Add(new TGMiddlePt(Doc, p->Num, free->Num, true));
    const double ux = 600 / std::hypot(600.0, 360.0);
    const double uy = -360 / std::hypot(600.0, 360.0);
    struct TStep {
        double DX, DY, Along;
    };
    const TStep steps[] = {{1, 0, 1},  {0, -1, 1},  {-1, 0, -1},
                           {0, 1, -1}, {10, 0, 10}, {0, 10, -10}};
    for (const TStep& s : steps) {
        const double x0 = p->X, y0 = p->Y;
        KeyMove(p, s.DX, s.DY);
        const double along = (p->X - x0) * ux + (p->Y - y0) * uy;
        EXPECT_NEAR(along, s.Along, 0.1) << s.DX << ", " << s.DY;
        // Still on the line, and the midpoint followed.
        EXPECT_NEAR((p->X - 100) * -uy + (p->Y - 500) * ux, 0, 1e-6);
        EXPECT_NEAR(mid->X, (p->X + free->X) / 2, 1e-9);
        EXPECT_NEAR(mid->Y, (p->Y + free->Y) / 2, 1e-9);
    }
}

TEST_F(PointMotionTest, OnACircleForwardsIsCounterClockwiseOnTheScreen) {
    auto* circle = Add(new TGBaseCircle(Doc, 400, 300, 500, 300, true));
    TGPoint* p = BoundPoint(circle, 520, 300); // lands on (500, 300), the rightmost place
    ASSERT_NEAR(p->X, 500, 1e-9);
    KeyMove(p, 0, -1); // up: forwards, counter-clockwise as seen, so upwards from the right
    EXPECT_LT(p->Y, 300);
    EXPECT_NEAR(Distance(p->X, p->Y, 500, 300), 1, 0.1);
    EXPECT_NEAR(Distance(p->X, p->Y, 400, 300), 100, 1e-9);
    for (int i = 0; i < 20; ++i)
        KeyMove(p, -1, 0); // left: backwards, twenty pixels clockwise
    EXPECT_GT(p->Y, 300);
    const double arc = std::atan2(p->Y - 300, p->X - 400) * 100;
    EXPECT_NEAR(arc, 19, 0.5);
}

TEST_F(PointMotionTest, APointOnASegmentStopsShortOfItsEnds) {
    TGPoint* a = Point(100, 100);
    TGPoint* b = Point(200, 100);
    auto* s = Add(new TGShortLine(Doc, a->Num, b->Num, true));
    TGPoint* p = BoundPoint(s, 195, 100);
    for (int i = 0; i < 3; ++i)
        KeyMove(p, 10, 0);
    EXPECT_TRUE(p->IsDefined());
    EXPECT_GE(p->X, 199);
    EXPECT_LT(p->X, 200);
    for (int i = 0; i < 12; ++i)
        KeyMove(p, -10, 0);
    EXPECT_TRUE(p->IsDefined());
    EXPECT_GT(p->X, 100);
    EXPECT_LE(p->X, 101);
}

TEST_F(PointMotionTest, AnimationRunsBackAndForthAlongASegmentAndReturnsExactly) {
    TGPoint* a = Point(100, 100);
    TGPoint* b = Point(300, 100);
    auto* s = Add(new TGShortLine(Doc, a->Num, b->Num, true));
    TGPoint* p = BoundPoint(s, 150.25, 100);
    TGPoint* q = Point(150, 300);
    auto* mid = Add(new TGMiddlePt(Doc, p->Num, q->Num, true));
    const double startX = p->X;

    TPointAnimation anim;
    ASSERT_TRUE(anim.Start(Doc, p->Num, kView));
    double lowest = 1e9, highest = -1e9;
    for (int i = 0; i < 150; ++i) {
        Step(anim, 3);
        ASSERT_TRUE(p->IsDefined()) << i;
        lowest = std::min(lowest, p->X);
        highest = std::max(highest, p->X);
        EXPECT_NEAR(mid->X, (p->X + 150) / 2, 1e-9);
    }
    // 450 pixels: up to the right end, back along the whole segment and on again.
    EXPECT_GT(highest, 296);
    EXPECT_LT(lowest, 104);
    EXPECT_GT(lowest, 100);

    std::int32_t tx = 0, ty = 0;
    anim.StartTarget(tx, ty);
    Doc.MoveAndUpdate(p->Num, tx, ty);
    anim.RestoreStart();
    EXPECT_EQ(p->X, startX);
    EXPECT_EQ(p->Y, 100);
    EXPECT_EQ(mid->X, (startX + 150) / 2);
}

TEST_F(PointMotionTest, AnimationOfALineKeepsToItsVisiblePartAndACircleGoesRound) {
    TGPoint* a = Point(100, 300);
    TGPoint* b = Point(120, 300);
    auto* line = Add(new TGLongLine(Doc, a->Num, b->Num, true));
    TGPoint* p = BoundPoint(line, 400, 300);
    TPointAnimation anim;
    ASSERT_TRUE(anim.Start(Doc, p->Num, kView));
    double lowest = 1e9, highest = -1e9;
    for (int i = 0; i < 400; ++i) {
        Step(anim, 5);
        lowest = std::min(lowest, p->X);
        highest = std::max(highest, p->X);
    }
    EXPECT_NEAR(lowest, 0, 5);
    EXPECT_NEAR(highest, 800, 5);
    EXPECT_GE(lowest, -0.1);
    EXPECT_LE(highest, 800.1);

    auto* circle = Add(new TGBaseCircle(Doc, 400, 300, 450, 300, true));
    TGPoint* c = BoundPoint(circle, 460, 300);
    ASSERT_TRUE(anim.Start(Doc, c->Num, kView));
    // One full turn is 2·pi·50 pixels; a quarter of it comes out at the top.
    const int quarter = 50;
    for (int i = 0; i < quarter; ++i)
        Step(anim, 3.14159265358979 * 50 / 2 / quarter);
    EXPECT_NEAR(c->X, 400, 0.2);
    EXPECT_NEAR(c->Y, 250, 0.2);
}

TEST_F(PointMotionTest, OnlyPointsBoundToALineOrCircleCanBeAnimated) {
    TGPoint* free = Point(100, 100);
    TGPoint* other = Point(200, 100);
    auto* mid = Add(new TGMiddlePt(Doc, free->Num, other->Num, true));
    TPointAnimation anim;
    EXPECT_FALSE(anim.Start(Doc, free->Num, kView));
    EXPECT_FALSE(anim.Start(Doc, mid->Num, kView));
    EXPECT_FALSE(anim.Running());
    // A line that misses the drawing area leaves nothing to run along.
    TGPoint* a = Point(-100, 900);
    TGPoint* b = Point(100, 900);
    auto* line = Add(new TGLongLine(Doc, a->Num, b->Num, true));
    TGPoint* p = BoundPoint(line, 0, 900);
    EXPECT_FALSE(anim.Start(Doc, p->Num, kView));
}

} // namespace
