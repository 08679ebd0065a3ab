// The coordinate system: origin, ticks and grid crosses, axes and unit points.
#include "objects/coordsys.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "objects/texts.h"

namespace {

// The positions first + i·step (i = 0, 1, …) below `high` that the tick or grid loop visits.
struct TLatticeRun {
    double First = 0;
    double Step = 0;
    long long Count = 0; // an upper bound; the loop also stops at `high`
};

// No screen or printer page is this many pixels wide; more strokes in one direction
// than this are never drawn.
constexpr double kMaxRun = 65536;
// Beyond this a double no longer places a lattice of whole pixels reliably.
constexpr double kMaxCoord = 1e12;

// The lattice origin + k·step (k whole) between `low` and `high`, starting at the last
// position not above `low` (ticks), or with `fromAbove` at the first one not below `low`
// (grid crosses). The ticks left of or above the area that the plain loops would draw
// for an origin outside the area are invisible and left out.
//
// A unit vector from a damaged file can be zero, tiny, huge or not a number. The loops
// must end all the same, so a step below one pixel, a lattice that cannot be placed to a
// pixel (a step or an origin too far out for the precision of a double) or more
// positions than the area has pixels give an empty run.
TLatticeRun LatticeRun(double origin, double step, double low, double high, bool fromAbove) {
    TLatticeRun run;
    if (!(step >= 1.0) || !(step <= kMaxCoord) || !(std::fabs(origin) <= kMaxCoord) ||
        !(high > low))
        return run;
    const double q = (origin - low) / step;
    double first = origin - (fromAbove ? std::floor(q) : std::ceil(q)) * step;
    if (fromAbove) {
        if (first < low) first += step;
    } else if (first > low) {
        first -= step;
    }
    if (!std::isfinite(first) || std::fabs(first - low) > 2 * step) return run;
    const double n = std::ceil((high - first) / step) + 1;
    if (!(n > 0) || n > (high - low) + 4 || n > kMaxRun) return run;
    run.First = first;
    run.Step = step;
    run.Count = static_cast<long long>(n);
    return run;
}

int ClampToInt(long long v) {
    return v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : static_cast<int>(v));
}

void Stroke(TSurface& s, long long x1, long long y1, long long x2, long long y2) {
    s.MoveTo(ClampToInt(x1), ClampToInt(y1));
    s.LineTo(ClampToInt(x2), ClampToInt(y2));
}

double Length(const TUnitVector& v) {
    return std::sqrt(v.X * v.X + v.Y * v.Y);
}

// A coordinate, or 0 where the unit part is zero (only a damaged file makes one).
double Quotient(double d, double unit) {
    const double q = d / unit;
    return std::isfinite(q) ? q : 0.0;
}

} // namespace

TGOrigin* OriginOf(const TGeoObjListe& doc) {
    if (doc.Count() == 0) return nullptr;
    return dynamic_cast<TGOrigin*>(doc.At(0));
}

// ---- TGOrigin ------------------------------------------------------------------------------

TGOrigin::TGOrigin(TGeoObjListe& doc, std::int32_t gridStep, double x, double y, bool visible)
    : TGPoint(doc, false, x, y) {
    ObjType = otOrigin;
    Color = ColorTable[1];
    PenNum = 0;
    BrushNum = 0;
    PointStyle = 1;
    SetName("O");
    const double scale = Ctx().ScreenScale;
    UnitX = TUnitVector{scale, 0};
    UnitY = TUnitVector{0, -scale};
    GridStep = gridStep;
    if (visible) SetFlag(gfVisible);
    Draw();
}

void TGOrigin::DeviceToCoord(double x, double y, double& cx, double& cy) const {
    cx = Quotient(x - X, UnitX.X);
    cy = Quotient(y - Y, UnitY.Y);
}

void TGOrigin::CoordToDevice(double cx, double cy, double& x, double& y) const {
    x = cx * UnitX.X + X;
    y = cy * UnitY.Y + Y;
}

std::int32_t TGOrigin::ShownGridStep() const {
    return IsDrawable() && GridStep >= 1 ? GridStep : 1;
}

void TGOrigin::Rescale(double cx, double cy, double factor) {
    ScaleAbout(cx, cy, factor);
    UnitX.X *= factor;
    UnitX.Y *= factor;
    UnitY.X *= factor;
    UnitY.Y *= factor;
}

void TGOrigin::Draw() {
    if (!IsDrawable()) return;
    TGPoint::Draw();
    DrawTicksAndGrid();
}

void TGOrigin::Erase() {
    if (!IsDrawable()) return;
    TGPoint::Erase();
    ApplyPen(psSolid, Ctx().BackgroundColor, PenWidth);
    DrawTicksAndGrid();
}

std::string TGOrigin::Describe() {
    return FormatDescription(11, {Name()});
}

void TGOrigin::DrawTicksAndGrid() {
    TSurface* s = Ctx().Surface;
    if (!s) return;
    TRect area = s->ClipBox();
    if (area.Right <= area.Left || area.Bottom <= area.Top) area = Ctx().World.ClipRect;
    if (area.Right <= area.Left || area.Bottom <= area.Top) return;
    const double left = area.Left;
    const double top = area.Top;
    const double right = area.Right;
    const double bottom = area.Bottom;
    const long long ox = RoundHalfEven(X);
    const long long oy = RoundHalfEven(Y);
    const double sx = std::fabs(UnitX.X);
    const double sy = std::fabs(UnitY.Y);

    // Ticks along the x axis; a row of ticks wholly outside the area is not drawn.
    if (oy + 2 >= area.Top && oy - 2 < area.Bottom) {
        const TLatticeRun run = LatticeRun(X, sx, left, right, false);
        for (long long i = 0; i < run.Count; ++i) {
            const double x = run.First + static_cast<double>(i) * run.Step;
            if (!(x < right)) break;
            const long long xi = RoundHalfEven(x);
            Stroke(*s, xi, oy - 2, xi, oy + 3);
        }
    }
    // Ticks along the y axis; the one on the x axis is drawn upright like the x ticks.
    if (ox + 2 >= area.Left && ox - 2 < area.Right) {
        const TLatticeRun run = LatticeRun(Y, sy, top, bottom, false);
        for (long long i = 0; i < run.Count; ++i) {
            const double y = run.First + static_cast<double>(i) * run.Step;
            if (!(y < bottom)) break;
            const long long yi = RoundHalfEven(y);
            if (yi == oy)
                Stroke(*s, ox, oy - 2, ox, oy + 3);
            else
                Stroke(*s, ox - 2, yi, ox + 3, yi);
        }
    }

    if (GridStep < 1) return;
    const TLatticeRun cols = LatticeRun(X, sx * GridStep, left, right, true);
    const TLatticeRun rows = LatticeRun(Y, sy * GridStep, top, bottom, true);
    if (cols.Count == 0 || rows.Count == 0) return;
    if (static_cast<double>(cols.Count) * static_cast<double>(rows.Count) >
        (right - left) * (bottom - top))
        return;
    for (long long r = 0; r < rows.Count; ++r) {
        const double y = rows.First + static_cast<double>(r) * rows.Step;
        if (!(y < bottom)) break;
        const long long yi = RoundHalfEven(y);
        if (yi == oy) continue; // no crosses on the x axis
        for (long long c = 0; c < cols.Count; ++c) {
            const double x = cols.First + static_cast<double>(c) * cols.Step;
            if (!(x < right)) break;
            const long long xi = RoundHalfEven(x);
            if (xi == ox) continue; // nor on the y axis
            Stroke(*s, xi - 2, yi, xi + 3, yi);
            Stroke(*s, xi, yi - 2, xi, yi + 3);
        }
    }
}

// ---- TGAxis ----------------------------------------------------------------------------------

namespace {
// The origin's position rounded to whole pixels, plus an offset; (0, 0) without an origin.
int OriginPixel(const TGeoObjListe& doc, std::int32_t origin, bool yPart, int offset) {
    const TGPoint* o = AsPoint(doc.FindByNum(origin));
    const long long v = o ? RoundHalfEven(yPart ? o->Y : o->X) : 0;
    return ClampToInt(v + offset);
}
} // namespace

TGAxis::TGAxis(TGeoObjListe& doc, std::int32_t origin, int dx, int dy, bool visible)
    : TGBaseLine(doc, OriginPixel(doc, origin, false, 0), OriginPixel(doc, origin, true, 0),
                 OriginPixel(doc, origin, false, dx), OriginPixel(doc, origin, true, dy), false) {
    ObjType = otAxis;
    Color = ColorTable[1];
    PenNum = 0;
    BrushNum = 0;
    AddParent(origin);
    SetName(IsXAxis() ? "xa" : "ya");
    if (visible) SetFlag(gfVisible);
    Draw();
}

bool TGAxis::IsXAxis() const {
    return std::fabs(DirX) > std::fabs(DirY);
}

void TGAxis::Rescale(double, double, double) {
    Recompute();
}

void TGAxis::Recompute() {
    const TGPoint* o = Parents[1] > 0 ? AsPoint(Doc().FindByNum(Parents[1])) : nullptr;
    if (!o) return;
    X1 = RoundHalfEven(o->X);
    Y1 = RoundHalfEven(o->Y);
    X2 = X1 + DirX;
    Y2 = Y1 + DirY;
    ExtendToView();
}

std::string TGAxis::Describe() {
    return FormatDescription(IsXAxis() ? 12 : 13, {Name()});
}

// ---- TGaugePoint -----------------------------------------------------------------------------

TGaugePoint::TGaugePoint(TGeoObjListe& doc, std::int32_t origin, std::int32_t axis, bool visible)
    : TGPoint(doc, false, 0, 0) {
    Axis = (doc.Count() > 1 && doc.At(1)->Num == axis) ? 1 : 2;
    if (const TGPoint* o = AsPoint(doc.FindByNum(origin))) {
        X = o->X;
        Y = o->Y;
        if (const auto* org = dynamic_cast<const TGOrigin*>(o)) {
            const TUnitVector& u = Axis == 1 ? org->UnitX : org->UnitY;
            X += u.X;
            Y += u.Y;
        }
    }
    ObjType = otGaugePoint;
    Color = ColorTable[1];
    PenNum = 0;
    BrushNum = 0;
    PointStyle = 1;
    SetName(Axis == 1 ? "X_1" : "Y_1");
    AddParent(axis);
    if (visible) SetFlag(gfVisible);
    Draw();
}

void TGaugePoint::Recompute() {
    TGOrigin* o = OriginOf(Doc());
    if (Doc().DragNum == Num) {
        // Moved itself: it slides along its axis and sets the unit.
        TGPoint::Recompute();
        if (!o) return;
        const TUnitVector u{X - o->X, Y - o->Y};
        if (Axis == 1) {
            const double ly = Length(o->UnitY);
            const double factor = Length(u) / ly;
            o->UnitX = u;
            if (ly > 0 && std::isfinite(factor)) {
                o->UnitY.X *= factor;
                o->UnitY.Y *= factor;
            }
        } else {
            o->UnitY = u;
        }
        return;
    }
    if (!o) return;
    const TUnitVector& u = Axis == 1 ? o->UnitX : o->UnitY;
    X = o->X + u.X;
    Y = o->Y + u.Y;
}

void TGaugePoint::Refresh() {
    if (Flags < 0x3100) {
        Recompute();
        return;
    }
    TGOrigin* o = OriginOf(Doc());
    if (o && o->GridStep > 0 && Doc().DragNum == Num) {
        // The grid follows the new unit.
        o->Erase();
        Erase();
        Recompute();
        Draw();
        o->Draw();
    } else {
        Erase();
        Recompute();
        Draw();
    }
}

void TGaugePoint::Draw() {
    ClearFlag(gfDefined);
}

void TGaugePoint::Erase() {
    ClearFlag(gfDefined);
}

std::string TGaugePoint::Describe() {
    return FormatDescription(Axis == 1 ? 14 : 15, {Name()});
}

bool TGaugePoint::PassesDeletionMarkTo(const TGeoObj& child) const {
    return child.ObjType != otCoordPt;
}

void TGaugePoint::FinishDeletionMark() {
    if (Flags <= 0x3100) {
        SetFlag(gfDeleteMark);
        return;
    }
    Erase();
    SetFlag(gfDeleteMark);
    Draw();
}
