// Key moves and the animation of bound points: steps along lines and circles, whole-pixel targets.
#include "document/point_motion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "document/geoobjliste.h"
#include "kernel/surface.h"
#include "objects/circles.h"
#include "objects/lines.h"
#include "objects/points.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
// How far across the path the target search looks, in pixels each way.
constexpr int kSearchAcross = 16;
// A point on a segment keeps this far from its ends, which do not carry it: a whole pixel,
// so that a segment along a pixel row still has a whole-pixel target inside it.
constexpr double kEndMargin = 1.0;

bool IsLineCode(std::int32_t code) {
    return (code >= 26 && code <= 39) || code == otXLine;
}

std::int32_t ToPixel(double v) {
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    const double r = std::nearbyint(v); // halves to even under the default rounding mode
    if (!(r > lo)) return std::numeric_limits<std::int32_t>::min();
    if (!(r < hi)) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(r);
}

// Unit direction of a line path and its length; false for a degenerate one.
bool Direction(const TPointPath& p, double& ux, double& uy, double& length) {
    const double dx = p.BX - p.AX;
    const double dy = p.BY - p.AY;
    length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 1e-9)) return false;
    ux = dx / length;
    uy = dy / length;
    return true;
}

// The difference of two angles, folded into (-pi, pi].
double AngleDiff(double a, double b) {
    double d = std::fmod(a - b, kTwoPi);
    if (d > kTwoPi / 2) d -= kTwoPi;
    if (d <= -kTwoPi / 2) d += kTwoPi;
    return d;
}

// The parameters, from (ax, ay) along (ux, uy), where the line enters and leaves `view`;
// false when it misses it.
bool ClipToView(double ax, double ay, double ux, double uy, const TRect& view, double& t0,
                double& t1) {
    t0 = -std::numeric_limits<double>::infinity();
    t1 = std::numeric_limits<double>::infinity();
    auto slab = [&](double origin, double dir, double lo, double hi) {
        if (std::abs(dir) < 1e-12) return origin >= lo && origin <= hi;
        double a = (lo - origin) / dir;
        double b = (hi - origin) / dir;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        return t0 <= t1;
    };
    return slab(ax, ux, view.Left, view.Right) && slab(ay, uy, view.Top, view.Bottom) && t0 < t1;
}

} // namespace

TPointPath BoundPathOf(const TGeoObjListe& doc, const TGeoObj& o) {
    TPointPath path;
    if (o.ObjType != otPoint || o.Parents[1] <= 0) return path;
    const TGeoObj* parent = doc.FindByNum(o.Parents[1]);
    if (!parent || !parent->IsDefined()) return path;
    if (IsLineCode(parent->ObjType)) {
        const auto* l = static_cast<const TGShortLine*>(parent);
        path.Kind = (parent->ObjType == otShortLine || parent->ObjType == otFixLine)
                        ? TPointPath::Segment
                        : TPointPath::Line;
        path.AX = l->X1;
        path.AY = l->Y1;
        path.BX = l->X2;
        path.BY = l->Y2;
    } else if (IsOfKind(49, parent->ObjType)) {
        const auto* c = static_cast<const TGCircle*>(parent);
        path.Kind = TPointPath::Circle;
        path.AX = c->X1;
        path.AY = c->Y1;
        path.R = c->Radius;
    }
    return path;
}

void StepAlongPath(const TPointPath& path, double x, double y, double s, double& nx, double& ny) {
    nx = x;
    ny = y;
    if (path.Kind == TPointPath::Circle) {
        if (!(path.R > 1e-9)) return;
        // Device y points down: counter-clockwise on the screen is a falling angle.
        const double angle = std::atan2(y - path.AY, x - path.AX) - s / path.R;
        nx = path.AX + path.R * std::cos(angle);
        ny = path.AY + path.R * std::sin(angle);
        return;
    }
    double ux = 0, uy = 0, length = 0;
    if (path.Kind == TPointPath::None || !Direction(path, ux, uy, length)) return;
    double t = (x - path.AX) * ux + (y - path.AY) * uy + s;
    if (path.Kind == TPointPath::Segment) {
        const double margin = std::min(kEndMargin, length / 2);
        t = std::clamp(t, margin, length - margin);
    }
    nx = path.AX + t * ux;
    ny = path.AY + t * uy;
}

void TargetOnPath(const TPointPath& path, double wx, double wy, std::int32_t& tx,
                  std::int32_t& ty) {
    tx = ToPixel(wx);
    ty = ToPixel(wy);
    double best = std::numeric_limits<double>::infinity();
    auto consider = [&](double px, double py, double error) {
        if (error < best) {
            best = error;
            tx = ToPixel(px);
            ty = ToPixel(py);
        }
    };
    if (path.Kind == TPointPath::Circle) {
        const double dx = wx - path.AX;
        const double dy = wy - path.AY;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (!(d > 1e-9)) return;
        const double want = std::atan2(dy, dx);
        // Along the ray from the centre, near the circle and farther out: there a pixel's
        // rounding turns the projection by less (at four radii out, by an eighth of a pixel
        // on the circle at most).
        auto ray = [&](double base, int across) {
            for (int k = 0; k <= 2 * across; ++k) {
                const int step = (k % 2 == 0) ? k / 2 : -(k + 1) / 2;
                const double radius = base + step;
                if (radius < 1) continue;
                const double px = std::nearbyint(path.AX + dx / d * radius);
                const double py = std::nearbyint(path.AY + dy / d * radius);
                if (px == path.AX && py == path.AY) continue;
                const double turn = AngleDiff(std::atan2(py - path.AY, px - path.AX), want);
                consider(px, py, std::abs(turn) * path.R);
            }
        };
        ray(path.R, kSearchAcross / 2);
        ray(2 * path.R + kSearchAcross, kSearchAcross / 4);
        ray(4 * path.R + kSearchAcross, kSearchAcross / 4);
        return;
    }
    double ux = 0, uy = 0, length = 0;
    if (path.Kind == TPointPath::None || !Direction(path, ux, uy, length)) return;
    const double want = (wx - path.AX) * ux + (wy - path.AY) * uy;
    // Across the line, nearest first, so that ties keep the target close. A segment carries
    // only what projects strictly between its ends.
    for (int k = 0; k <= 2 * kSearchAcross; ++k) {
        const int step = (k % 2 == 0) ? k / 2 : -(k + 1) / 2;
        const double px = std::nearbyint(wx - uy * step);
        const double py = std::nearbyint(wy + ux * step);
        const double t = (px - path.AX) * ux + (py - path.AY) * uy;
        if (path.Kind == TPointPath::Segment && !(t > 0 && t < length)) continue;
        consider(px, py, std::abs(t - want));
    }
}

void KeyMoveTarget(const TGeoObjListe& doc, const TGeoObj& point, double dx, double dy,
                   std::int32_t& tx, std::int32_t& ty) {
    const auto* p = AsPoint(&point);
    if (!p) {
        tx = ToPixel(dx);
        ty = ToPixel(dy);
        return;
    }
    const TPointPath path = BoundPathOf(doc, point);
    if (path.Kind == TPointPath::None) {
        tx = ToPixel(p->X + dx);
        ty = ToPixel(p->Y + dy);
        return;
    }
    // Right and up forwards, left and down backwards.
    const double length = std::sqrt(dx * dx + dy * dy);
    const double s = (dx > 0 || dy < 0) ? length : -length;
    double nx = 0, ny = 0;
    StepAlongPath(path, p->X, p->Y, s, nx, ny);
    TargetOnPath(path, nx, ny, tx, ty);
}

// ---- TPointAnimation ----------------------------------------------------------------------------

bool TPointAnimation::Start(TGeoObjListe& doc, std::int32_t num, const TRect& view) {
    FDoc = &doc;
    FNum = num;
    FDir = 1;
    if (!TakePath(view)) {
        FDoc = nullptr;
        return false;
    }
    const auto* p = AsPoint(doc.FindByNum(num));
    FStartX = p->X;
    FStartY = p->Y;
    return true;
}

bool TPointAnimation::TakePath(const TRect& view) {
    const TGeoObj* o = FDoc->FindByNum(FNum);
    const TGPoint* p = AsPoint(o);
    if (!p || o->ListIndex() > FDoc->LastActive() || !o->IsDefined()) return false;
    FPath = BoundPathOf(*FDoc, *o);
    switch (FPath.Kind) {
    case TPointPath::Circle:
        if (!(FPath.R > 1e-9)) return false;
        FAngle = std::atan2(p->Y - FPath.AY, p->X - FPath.AX);
        return true;
    case TPointPath::Segment:
    case TPointPath::Line: {
        double length = 0;
        if (!Direction(FPath, FUX, FUY, length)) return false;
        if (FPath.Kind == TPointPath::Segment) {
            const double margin = std::min(kEndMargin, length / 2);
            FT0 = margin;
            FT1 = length - margin;
        } else if (!ClipToView(FPath.AX, FPath.AY, FUX, FUY, view, FT0, FT1)) {
            return false;
        }
        FT = std::clamp((p->X - FPath.AX) * FUX + (p->Y - FPath.AY) * FUY, FT0, FT1);
        return FT1 > FT0;
    }
    default:
        return false;
    }
}

bool TPointAnimation::Step(double pixels, const TRect& view, std::int32_t& tx, std::int32_t& ty) {
    if (!FDoc) return false;
    if (!TakePath(view)) {
        FDoc = nullptr;
        return false;
    }
    double x = 0, y = 0;
    if (FPath.Kind == TPointPath::Circle) {
        FAngle = std::remainder(FAngle - FDir * pixels / FPath.R, kTwoPi);
        x = FPath.AX + FPath.R * std::cos(FAngle);
        y = FPath.AY + FPath.R * std::sin(FAngle);
    } else {
        // Back and forth: a step past an end turns there and goes on the other way.
        double t = FT + FDir * pixels;
        for (int turns = 0; turns < 4 && (t > FT1 || t < FT0); ++turns) {
            if (t > FT1) {
                t = FT1 - (t - FT1);
                FDir = -1;
            } else {
                t = FT0 + (FT0 - t);
                FDir = 1;
            }
        }
        // A step longer than the whole part twice over stays inside it.
        FT = std::clamp(t, FT0, FT1);
        x = FPath.AX + FT * FUX;
        y = FPath.AY + FT * FUY;
    }
    TargetOnPath(FPath, x, y, tx, ty);
    return true;
}

void TPointAnimation::StartTarget(std::int32_t& tx, std::int32_t& ty) const {
    tx = ToPixel(FStartX);
    ty = ToPixel(FStartY);
    if (!FDoc) return;
    if (const TGeoObj* o = FDoc->FindByNum(FNum)) {
        const TPointPath path = BoundPathOf(*FDoc, *o);
        if (path.Kind != TPointPath::None) TargetOnPath(path, FStartX, FStartY, tx, ty);
    }
}

void TPointAnimation::RestoreStart() {
    if (!FDoc) return;
    auto* p = AsPoint(FDoc->FindByNum(FNum));
    if (!p || !p->IsDefined()) return;
    p->X = FStartX;
    p->Y = FStartY;
    FDoc->UpdateDescendants(FNum);
}
