// Derived points: construction, recomputation from the parents, and descriptions.
#include "objects/derived_points.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "objects/circles.h"
#include "objects/lines.h"
#include "objects/texts.h"

namespace {
constexpr std::uint16_t kGeometryBits = gfDefined | gfInWorld;

std::int32_t AbsNum(std::int32_t v) {
    // INT32_MIN has no positive counterpart; no object can carry that number anyway.
    return v < 0 ? (v == INT32_MIN ? INT32_MAX : -v) : v;
}

// Both objects exist and are defined (their flags, combined by bitwise and, reach 0x2000).
bool BothDefined(const TGeoObj* a, const TGeoObj* b) {
    return a && b && (a->Flags & b->Flags) >= 0x2000;
}

// The straight object behind a parent (segments, lines, axes, the term line), or nullptr.
const TGShortLine* AsStraight(const TGeoObj* o) {
    return (o && IsOfKind(39, o->ObjType)) ? static_cast<const TGShortLine*>(o) : nullptr;
}

bool IsSegmentCode(int code) {
    return code == otShortLine || code == otFixLine;
}

// Strictly between the end points of a segment: (S - E1)·(S - E2) < 0.
bool StrictlyBetween(const TGShortLine& s, double x, double y) {
    return (x - s.X1) * (x - s.X2) + (y - s.Y1) * (y - s.Y2) < 0;
}

std::string NameOf(const TGeoObjListe& doc, std::int32_t n) {
    if (n == 0) return {};
    const TGeoObj* o = doc.FindByNum(AbsNum(n));
    return o ? o->Name() : std::string();
}

void SetInWorld(std::uint16_t& flags, bool inWorld) {
    flags = static_cast<std::uint16_t>(inWorld ? (flags | gfInWorld) : (flags & ~gfInWorld));
}

// What every derived point does once its parents are registered.
void FinishConstruction(TGPoint& p, bool visible) {
    p.PointStyle = 0;
    if (visible) p.SetFlag(gfVisible);
}
} // namespace

// ---- TGMiddlePt ------------------------------------------------------------------------------

TGMiddlePt::TGMiddlePt(TGeoObjListe& doc, std::int32_t a, std::int32_t b, bool visible)
    : TGPoint(doc, false, 0, 0) {
    ObjType = otMiddlePt;
    // Named a second time, as the point counter of the drawings has always recorded it.
    AutoName();
    AddParent(b);
    AddParent(a);
    FinishConstruction(*this, visible);
    Recompute();
    Draw();
}

TGMiddlePt::TGMiddlePt(TGeoObjListe& doc, FromStream tag) : TGPoint(doc, tag) {}

[[gnu::flatten]] void TGMiddlePt::Refresh() {
    const TFormerPlace was = Place();
    Recompute();
    MoveShapeFrom(*this, was);
}

void TGMiddlePt::Recompute() {
    const TGeoObjListe& doc = Doc();
    const TGeoObj* a = doc.FindByNum(AbsNum(Parents[1]));
    const TGeoObj* b = doc.FindByNum(AbsNum(Parents[2]));
    if (!b) b = a;
    const TGPoint* pa = AsPoint(a);
    const TGPoint* pb = AsPoint(b);
    if (!BothDefined(pa, pb)) {
        ClearFlag(gfDefined);
        return;
    }
    X = (pa->X + pb->X) / 2;
    Y = (pa->Y + pb->Y) / 2;
    SetGeometryFlags(true, Ctx().World.InWorld(X, Y));
}

std::string TGMiddlePt::Describe() {
    return FormatDescription(19, {Name(), NameOf(Doc(), Parents[1]), NameOf(Doc(), Parents[2])});
}

// ---- TGMirrorPt ------------------------------------------------------------------------------

TGMirrorPt::TGMirrorPt(TGeoObjListe& doc, std::int32_t p, std::int32_t mirror, bool visible)
    : TGPoint(doc, false, 0, 0) {
    ObjType = otMirrorPt;
    AutoName();
    AddParent(mirror);
    AddParent(p);
    FinishConstruction(*this, visible);
    Recompute();
    Draw();
}

TGMirrorPt::TGMirrorPt(TGeoObjListe& doc, FromStream tag) : TGPoint(doc, tag) {}

void TGMirrorPt::Recompute() {
    ClearFlag(gfDefined);
    const TGeoObjListe& doc = Doc();
    const TGPoint* p = AsPoint(doc.FindByNum(AbsNum(Parents[1])));
    if (p && p->IsDefined()) {
        const TGeoObj* m = doc.FindByNum(AbsNum(Parents[2]));
        if (const TGShortLine* axis = AsStraight(m)) {
            if (axis->IsDefined()) {
                double fx = 0, fy = 0;
                bool ok = false;
                PerpendicularFoot(axis->X1, axis->Y1, axis->X2, axis->Y2, p->X, p->Y, fx, fy, ok);
                if (ok) {
                    X = 2 * fx - p->X;
                    Y = 2 * fy - p->Y;
                    SetFlag(gfDefined);
                }
            }
        } else {
            // A missing mirror is replaced by the point itself, which then stays where it is.
            const TGPoint* centre = m ? AsPoint(m) : p;
            if (centre && centre->IsDefined()) {
                X = 2 * centre->X - p->X;
                Y = 2 * centre->Y - p->Y;
                SetFlag(gfDefined);
            }
        }
    }
    if (Has(gfDefined)) SetInWorld(Flags, Ctx().World.InWorld(X, Y));
}

std::string TGMirrorPt::Describe() {
    const TGeoObj* m = Doc().FindByNum(AbsNum(Parents[2]));
    const int row = (m && IsOfKind(39, m->ObjType)) ? 20 : 21;
    return FormatDescription(row, {Name(), NameOf(Doc(), Parents[1]), NameOf(Doc(), Parents[2])});
}

// ---- TGLxLPt -------------------------------------------------------------------------------

TGLxLPt::TGLxLPt(TGeoObjListe& doc, std::int32_t l1, std::int32_t l2, bool visible)
    : TGPoint(doc, false, 0, 0) {
    ObjType = otLxLPt;
    AddParent(l2);
    AddParent(l1);
    FinishConstruction(*this, visible);
    Recompute();
    Draw();
}

TGLxLPt::TGLxLPt(TGeoObjListe& doc, FromStream tag) : TGPoint(doc, tag) {}

void TGLxLPt::Recompute() {
    const TGeoObjListe& doc = Doc();
    const TGShortLine* l1 = AsStraight(doc.FindByNum(AbsNum(Parents[1])));
    const TGShortLine* l2 = AsStraight(doc.FindByNum(AbsNum(Parents[2])));
    if (!BothDefined(l1, l2)) {
        ClearFlag(gfDefined);
        return;
    }
    const double vx = l1->X2 - l1->X1;
    const double vy = l1->Y2 - l1->Y1;
    const double wx = l2->X2 - l2->X1;
    const double wy = l2->Y2 - l2->Y1;
    const double denom = vx * wy - vy * wx;
    // Parallel or degenerate lines have no intersection.
    if (!(std::fabs(denom) > Eps)) {
        ClearFlag(gfDefined);
        return;
    }
    const double t = ((l2->X1 - l1->X1) * vy - (l2->Y1 - l1->Y1) * vx) / denom;
    const double sx = l2->X1 + t * wx;
    const double sy = l2->Y1 + t * wy;
    if ((IsSegmentCode(l1->ObjType) && !StrictlyBetween(*l1, sx, sy)) ||
        (IsSegmentCode(l2->ObjType) && !StrictlyBetween(*l2, sx, sy))) {
        ClearFlag(gfDefined);
        return;
    }
    X = sx;
    Y = sy;
    SetFlag(gfDefined);
    SetInWorld(Flags, Ctx().World.InWorld(X, Y));
}

std::string TGLxLPt::Describe() {
    return FormatDescription(26, {Name(), NameOf(Doc(), Parents[1]), NameOf(Doc(), Parents[2])});
}

// ---- TGDoublePt ------------------------------------------------------------------------------

TGDoublePt::TGDoublePt(TGeoObjListe& doc, std::int32_t c1, std::int32_t c2, bool visible)
    : TGPoint(doc, false, 0, 0) {
    ObjType = otDoublePt;
    AddParent(c2);
    AddParent(c1);
    FindCommonPoint();
    Flags2nd = visible ? 0x3200 : 0x3000;
    FinishConstruction(*this, visible);
    Recompute();
    Draw();
}

TGDoublePt::TGDoublePt(TGeoObjListe& doc, FromStream tag) : TGPoint(doc, tag) {}

void TGDoublePt::FindCommonPoint() {
    Doc().StructureChanged();
    Parents[3] = 0;
    const TGeoObjListe& doc = Doc();
    const TGeoObj* c2 = doc.FindByNum(AbsNum(Parents[2]));
    const std::int32_t k = c2 ? c2->Parents[2] : 0;
    if (k <= 0) return;
    const TGeoObj* c1 = doc.FindByNum(AbsNum(Parents[1]));
    if (!c1) return;
    bool counts = false;
    switch (c1->ObjType) {
    case otShortLine:
    case otLongLine:
    case otFixLine:
        counts = k == c1->Parents[1] || k == c1->Parents[2];
        break;
    case otLot:
    case otParall:
        // The point the line passes through.
        counts = k == c1->Parents[1];
        break;
    case otWHalb:
    case otCircle:
        // The vertex, or the point on the circle.
        counts = k == c1->Parents[2];
        break;
    default:
        break;
    }
    if (counts) Parents[3] = k;
}

namespace {
// Relative to the size of the coordinates: far above rounding, far below a pixel.
constexpr double kCommonPointTolerance = 1e-7;
} // namespace

bool TGDoublePt::IsKnownSolution(const TGPoint& k) const {
    // The computed solution misses K by rounding, in proportion to the size of the
    // coordinates and more so near tangency; an absolute Eps misses it in about one case
    // of a few hundred. Within a tolerance relative to the coordinates, solution 1 is K
    // when it lies nearer to K than solution 2 does.
    const double scale =
        std::max({1.0, std::fabs(k.X), std::fabs(k.Y), std::fabs(X), std::fabs(Y)});
    const double d1 = std::fabs(X - k.X) + std::fabs(Y - k.Y);
    if (!(d1 < kCommonPointTolerance * scale)) return false;
    if (!(Flags2nd & gfDefined)) return true;
    return d1 <= std::fabs(X2nd - k.X) + std::fabs(Y2nd - k.Y);
}

[[gnu::flatten]] void TGDoublePt::Refresh() {
    const TFormerPlace was = Place();
    Recompute();
    MoveShapeFrom(*this, was);
}

void TGDoublePt::Recompute() {
    bool ok1 = false;
    bool ok2 = false;
    const TGeoObjListe& doc = Doc();
    const TGeoObj* c1 = doc.FindByNum(AbsNum(Parents[1]));
    const TGCircle* c2 = AsCircle(doc.FindByNum(AbsNum(Parents[2])));
    if (BothDefined(c1, c2)) {
        if (const TGCircle* k1 = AsCircle(c1)) {
            IntersectCircles(c2->X1, c2->Y1, c2->Radius, k1->X1, k1->Y1, k1->Radius, X, Y, X2nd,
                             Y2nd, ok1, ok2);
        } else if (const TGShortLine* l = AsStraight(c1)) {
            IntersectLineCircle(c2->X1, c2->Y1, c2->Radius, l->X1, l->Y1, l->X2, l->Y2, X, Y, X2nd,
                                Y2nd, ok1, ok2);
            if (IsSegmentCode(l->ObjType)) {
                // A segment cuts off the solutions beyond its end points.
                ok1 = ok1 && StrictlyBetween(*l, X, Y);
                ok2 = ok2 && StrictlyBetween(*l, X2nd, Y2nd);
            }
        }
    }
    const TWorld& world = Ctx().World;
    if (ok1) {
        SetFlag(gfDefined);
        SetInWorld(Flags, world.InWorld(X, Y));
    } else {
        ClearFlag(gfDefined);
    }
    if (ok2) {
        Flags2nd = static_cast<std::uint16_t>(Flags2nd | gfDefined);
        SetInWorld(Flags2nd, world.InWorld(X2nd, Y2nd));
    } else {
        Flags2nd = static_cast<std::uint16_t>(Flags2nd & ~gfDefined);
    }
    if (Parents[3] == 0) return;
    // The known common point is never shown here: if it is solution 1, the other solution
    // takes its place and solution 2 becomes the known point.
    const TGPoint* k = AsPoint(doc.FindByNum(AbsNum(Parents[3])));
    if (k && IsKnownSolution(*k)) {
        X = X2nd;
        Y = Y2nd;
        const std::uint16_t first = Flags & kGeometryBits;
        const std::uint16_t second = Flags2nd & kGeometryBits;
        Flags = static_cast<std::uint16_t>((Flags & ~kGeometryBits) | second);
        Flags2nd = static_cast<std::uint16_t>((Flags2nd & ~kGeometryBits) | first);
        X2nd = k->X;
        Y2nd = k->Y;
    }
    Flags2nd = static_cast<std::uint16_t>(Flags2nd & ~gfInWorld);
}

void TGDoublePt::Translate(double dx, double dy) {
    TGPoint::Translate(dx, dy);
    X2nd += dx;
    Y2nd += dy;
    SetInWorld(Flags2nd, Ctx().World.InWorld(X2nd, Y2nd));
}

void TGDoublePt::ScaleAbout(double cx, double cy, double f) {
    TGPoint::ScaleAbout(cx, cy, f);
    X2nd = cx + (X2nd - cx) * f;
    Y2nd = cy + (Y2nd - cy) * f;
    SetInWorld(Flags2nd, Ctx().World.InWorld(X2nd, Y2nd));
}

std::string TGDoublePt::Describe() {
    const TGeoObj* c1 = Doc().FindByNum(AbsNum(Parents[1]));
    const int row = (c1 && IsOfKind(49, c1->ObjType)) ? 22 : 23;
    return FormatDescription(row, {Name(), NameOf(Doc(), Parents[1]), NameOf(Doc(), Parents[2])});
}

// ---- TGSecondPt ------------------------------------------------------------------------------

namespace {
const TGDoublePt* AsDoublePt(const TGeoObj* o) {
    return (o && o->ObjType == otDoublePt) ? static_cast<const TGDoublePt*>(o) : nullptr;
}
} // namespace

TGSecondPt::TGSecondPt(TGeoObjListe& doc, std::int32_t d, bool visible)
    : TGPoint(doc, false, 0, 0) {
    ObjType = otSecondPt;
    AddParent(d);
    FinishConstruction(*this, visible);
    Recompute();
    Draw();
}

TGSecondPt::TGSecondPt(TGeoObjListe& doc, FromStream tag) : TGPoint(doc, tag) {}

[[gnu::flatten]] void TGSecondPt::Refresh() {
    const TFormerPlace was = Place();
    Recompute();
    MoveShapeFrom(*this, was);
}

void TGSecondPt::Recompute() {
    const TGDoublePt* d = AsDoublePt(Doc().FindByNum(AbsNum(Parents[1])));
    if (!d) return;
    Flags = static_cast<std::uint16_t>((Flags & ~kGeometryBits) | (d->Flags2nd & kGeometryBits));
    if (Has(gfDefined)) {
        X = d->X2nd;
        Y = d->Y2nd;
    }
}

void TGSecondPt::ScaleAbout(double, double, double) {
    // Its intersection point comes earlier in the document and has been scaled already.
    Recompute();
}

std::string TGSecondPt::Describe() {
    const TGeoObj* d = Doc().FindByNum(AbsNum(Parents[1]));
    const std::int32_t c1 = d ? d->Parents[1] : 0;
    const std::int32_t c2 = d ? d->Parents[2] : 0;
    const TGeoObj* first = c1 != 0 ? Doc().FindByNum(AbsNum(c1)) : nullptr;
    const int row = (first && IsOfKind(49, first->ObjType)) ? 24 : 25;
    return FormatDescription(row, {Name(), NameOf(Doc(), c1), NameOf(Doc(), c2)});
}
