// Stroke routines: lines, circles and frames, with internal clipping and internal dash patterns.
#include "kernel/strokes.h"

#include <algorithm>
#include <cmath>

#include "kernel/mathlib.h"
#include "kernel/pen_query.h"

namespace {

// Up to this many dash steps a pattern is walked exactly, off-screen pieces included.
constexpr double ExactSteps = 20000.0;
// No stroke ever hands more pieces than this to the surface.
constexpr double MaxPieces = 65536.0;
// Slack around the visible area, so that wide pens at the border stay whole.
constexpr double BoxMargin = 16.0;
// Radial points lie at least this far from the centre; only their direction matters.
constexpr double RadialDistance = 5000.0;

// Dash step in centimetres: style 1 dashed, 2 dotted, every other style alike.
double DashStep(int style) {
    if (style == 1) return 0.4;
    if (style == 2) return 0.1;
    return 0.25;
}

bool AllFinite(double a, double b, double c, double d) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// The dashes are drawn piece by piece, so the surface must not dash them again.
void MakePenSolid(const TContext& ctx) {
    if (const auto* query = dynamic_cast<const TPenQuery*>(ctx.Surface)) {
        const TPenSpec pen = query->CurrentPen();
        if (pen.Style != psSolid) ctx.Surface->SetPen(psSolid, pen.Color, pen.Width);
    }
}

struct TBox {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    double Diagonal() const { return std::hypot(Right - Left, Bottom - Top); }
};

// What can be seen at all: the world's clipping rectangle and the surface's clip box together.
bool VisibleBox(const TContext& ctx, TBox& box) {
    bool any = false;
    const auto add = [&](const TRect& r) {
        if (r.Right <= r.Left || r.Bottom <= r.Top) return;
        if (!any) {
            box = TBox{double(r.Left), double(r.Top), double(r.Right), double(r.Bottom)};
        } else {
            box.Left = std::min(box.Left, double(r.Left));
            box.Top = std::min(box.Top, double(r.Top));
            box.Right = std::max(box.Right, double(r.Right));
            box.Bottom = std::max(box.Bottom, double(r.Bottom));
        }
        any = true;
    };
    add(ctx.World.ClipRect);
    add(ctx.Surface->ClipBox());
    if (any) {
        box.Left -= BoxMargin;
        box.Top -= BoxMargin;
        box.Right += BoxMargin;
        box.Bottom += BoxMargin;
    }
    return any;
}

// The range [s0, s1] of s in [0, 1] for which P1 + s·d lies in the box.
bool ClipParameter(const TBox& b, double x1, double y1, double dx, double dy, double& s0,
                   double& s1) {
    s0 = 0.0;
    s1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - b.Left, b.Right - x1, y1 - b.Top, b.Bottom - y1};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0) {
            if (q[k] < 0.0) return false;
            continue;
        }
        const double r = q[k] / p[k];
        if (p[k] < 0.0)
            s0 = std::max(s0, r);
        else
            s1 = std::min(s1, r);
    }
    return s0 <= s1;
}

// How many dash steps may be walked exactly: what the visible area shows, at least ExactSteps.
double ExactLimit(bool haveBox, const TBox& box, double stepPx) {
    double limit = ExactSteps;
    if (haveBox) limit = std::max(limit, 2.0 * box.Diagonal() / stepPx + 64.0);
    return std::min(limit, MaxPieces);
}

} // namespace

void DrawLineClipped(const TContext& ctx, double x1, double y1, double x2, double y2) {
    if (!AllFinite(x1, y1, x2, y2)) return;
    if (ctx.Params.Internes_Clipping) {
        double ex = 0, ey = 0, xx = 0, xy = 0;
        bool hasEntry = false, hasExit = false;
        ClipSegmentToRect(ctx.World.ClipRect, x1, y1, x2, y2, ex, ey, xx, xy, hasEntry, hasExit);
        if (hasEntry) {
            x1 = ex;
            y1 = ey;
        }
        if (hasExit) {
            x2 = xx;
            y2 = xy;
        }
    }
    ctx.Surface->MoveTo(RoundHalfEven(x1), RoundHalfEven(y1));
    ctx.Surface->LineTo(RoundHalfEven(x2), RoundHalfEven(y2));
}

void DrawStyledLine(const TContext& ctx, int style, bool external, double x1, double y1, double x2,
                    double y2) {
    if (!external || !ctx.InternalLineStyleActive || style == 0) {
        DrawLineClipped(ctx, x1, y1, x2, y2);
        return;
    }
    if (!AllFinite(x1, y1, x2, y2)) return;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double len = std::hypot(dx, dy);
    if (!(len >= Eps) || !std::isfinite(len)) return;
    const double stepPx = DashStep(style) * ctx.ScreenScale;
    if (!(stepPx > 0.0) || !std::isfinite(stepPx)) {
        // Without a usable scale there is no pattern; the line itself still shows.
        DrawLineClipped(ctx, x1, y1, x2, y2);
        return;
    }
    MakePenSolid(ctx);
    const double ux = dx * (stepPx / len);
    const double uy = dy * (stepPx / len);
    const double n = len / std::hypot(ux, uy);
    const double dash = style == 1 ? 1.0 : 0.5;

    // Dash m ends at step 1 + 1.5m and begins one dash length earlier (the first at P1). This
    // is the walk "draw, skip, draw, …" with its step counter, counted by dashes instead.
    // Returns false once the segment is used up; the dash cut by P2 ends there.
    const auto drawDash = [&](double m) {
        const double i = 1.0 + 1.5 * m;
        const double prev = m == 0.0 ? 0.0 : i - dash;
        if (prev > n) return false;
        const double qx = x1 + prev * ux;
        const double qy = y1 + prev * uy;
        if (i <= n) {
            DrawLineClipped(ctx, qx, qy, x1 + i * ux, y1 + i * uy);
            return true;
        }
        DrawLineClipped(ctx, qx, qy, x2, y2);
        return false;
    };

    TBox box;
    const bool haveBox = VisibleBox(ctx, box);
    if (n <= ExactLimit(haveBox, box, stepPx)) {
        double m = 0.0;
        while (drawDash(m))
            m += 1.0;
        return;
    }
    // A line far longer than the visible area: only the dashes that can be seen are drawn,
    // so that neither the surface nor the loop has to walk millions of off-screen pieces.
    if (!haveBox) return;
    double s0 = 0.0, s1 = 1.0;
    if (!ClipParameter(box, x1, y1, dx, dy, s0, s1)) return;
    const double firstVisible = s0 * n;
    const double visibleSteps = std::min((s1 - s0) * n, box.Diagonal() / stepPx);
    const double first = std::max(0.0, std::floor((firstVisible - 1.0) / 1.5) - 1.0);
    const double count = std::min(std::ceil(visibleSteps / 1.5) + 4.0, MaxPieces);
    for (double k = 0.0; k < count; k += 1.0)
        if (!drawDash(first + k)) break;
}

void DrawDashedCircle(const TContext& ctx, int style, int left, int top, int right, int bottom,
                      double cx, double cy, double rx, double ry) {
    if (rx < Eps) return;
    const double w = DashStep(style) * ctx.ScreenScale / rx;
    if (!(w > 0.0) || !std::isfinite(w)) {
        ctx.Surface->Ellipse(left, top, right, bottom);
        return;
    }
    MakePenSolid(ctx);
    const double end = TwoPi + w / 2.0;
    // On a circle larger than the radial distance, neighbouring radial points of short arcs
    // would round to the same pixel; there the radial points lie on the circle itself.
    const double radial = std::max(RadialDistance, std::max(std::fabs(rx), std::fabs(ry)));
    const auto drawArc = [&](double from, double to) {
        ctx.Surface->Arc(left, top, right, bottom, RoundHalfEven(cx + radial * std::cos(to)),
                         RoundHalfEven(cy + radial * std::sin(to)),
                         RoundHalfEven(cx + radial * std::cos(from)),
                         RoundHalfEven(cy + radial * std::sin(from)));
    };
    // Style 1: arcs of a full step with gaps of half a step; the others: half-step arcs with
    // full-step gaps, the first arc starting at angle 0 either way.
    const double arcLen = style == 1 ? w : w / 2.0;
    const double gapLen = style == 1 ? w / 2.0 : w;

    TBox box;
    const bool haveBox = VisibleBox(ctx, box);
    const double stepPx = DashStep(style) * ctx.ScreenScale;
    if (TwoPi / w <= ExactLimit(haveBox, box, stepPx)) {
        double a = arcLen;
        double prev = 0.0;
        bool on = true;
        while (a < end) {
            const double used = a;
            if (on) {
                drawArc(prev, a);
                a += gapLen;
            } else {
                a += arcLen;
            }
            on = !on;
            prev = used;
        }
        return;
    }

    // A circle far larger than the visible area: only the arcs within the angles under which
    // the visible area is seen from the centre are drawn. Arc m ends at arcLen + 1.5w·m.
    if (!haveBox) return;
    const double ddx = std::max({box.Left - cx, 0.0, cx - box.Right});
    const double ddy = std::max({box.Top - cy, 0.0, cy - box.Bottom});
    const double cornerX[4] = {box.Left, box.Right, box.Right, box.Left};
    const double cornerY[4] = {box.Top, box.Top, box.Bottom, box.Bottom};
    double farthest = 0.0;
    for (int k = 0; k < 4; ++k)
        farthest = std::max(farthest, std::hypot(cornerX[k] - cx, cornerY[k] - cy));
    const double rMin = std::min(std::fabs(rx), std::fabs(ry));
    const double rMax = std::max(std::fabs(rx), std::fabs(ry));
    if (std::hypot(ddx, ddy) > rMax || farthest < rMin) return; // passes the area by

    double ranges[3][2];
    int rangeCount = 0;
    if (ddx == 0.0 && ddy == 0.0) {
        ranges[0][0] = 0.0;
        ranges[0][1] = end;
        rangeCount = 1;
    } else {
        // Seen from outside, the box fills a sector narrower than π.
        const double mid =
            std::atan2((box.Top + box.Bottom) / 2.0 - cy, (box.Left + box.Right) / 2.0 - cx);
        double lo = 0.0, hi = 0.0;
        for (int k = 0; k < 4; ++k) {
            const double d =
                std::remainder(std::atan2(cornerY[k] - cy, cornerX[k] - cx) - mid, TwoPi);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        lo += mid - w;
        hi += mid + w;
        const double shift = std::floor(lo / TwoPi) * TwoPi;
        lo -= shift;
        hi -= shift;
        for (const double offset : {-TwoPi, 0.0, TwoPi}) {
            const double a0 = std::max(0.0, lo + offset);
            const double a1 = std::min(end, hi + offset);
            if (a0 <= a1) {
                ranges[rangeCount][0] = a0;
                ranges[rangeCount][1] = a1;
                ++rangeCount;
            }
        }
    }
    const double period = 1.5 * w;
    double next = 0.0; // the first arc not drawn yet; the ranges come in increasing order
    double budget = MaxPieces;
    for (int k = 0; k < rangeCount; ++k) {
        const double from =
            std::max(next, std::max(0.0, std::floor((ranges[k][0] - arcLen) / period)));
        const double to = std::floor(ranges[k][1] / period);
        for (double m = from; m <= to && budget > 0.0; m += 1.0, budget -= 1.0) {
            const double a = arcLen + period * m;
            if (!(a < end)) break;
            drawArc(a - arcLen, a);
            next = m + 1.0;
        }
    }
}

void DrawStyledRect(const TContext& ctx, int style, bool external, double x1, double y1, double x2,
                    double y2) {
    if (external && ctx.InternalLineStyleActive && style != 0) {
        DrawStyledLine(ctx, style, external, x1, y1, x1, y2);
        DrawStyledLine(ctx, style, external, x1, y2, x2, y2);
        DrawStyledLine(ctx, style, external, x2, y2, x2, y1);
        DrawStyledLine(ctx, style, external, x2, y1, x1, y1);
        return;
    }
    if (!AllFinite(x1, y1, x2, y2)) return;
    ctx.Surface->Rectangle(RoundHalfEven(x1), RoundHalfEven(y1), RoundHalfEven(x2),
                           RoundHalfEven(y2));
}
