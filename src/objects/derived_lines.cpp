// The derived lines: how each computes its two defining points from its parents.
#include "objects/derived_lines.h"

#include <cmath>
#include <cstdlib>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "objects/points.h"
#include "objects/texts.h"

namespace {
std::int32_t Abs32(std::int32_t v) {
    // INT32_MIN has no positive counterpart; no object can carry that number anyway.
    return v < 0 ? (v == INT32_MIN ? INT32_MAX : -v) : v;
}

const TGPoint* PointOf(const TGeoObjListe& doc, std::int32_t n) {
    return AsPoint(doc.FindByNum(Abs32(n)));
}

// A straight line or segment that exists and is defined, or nullptr.
const TGShortLine* DefinedLineOf(const TGeoObjListe& doc, std::int32_t n) {
    const TGShortLine* l = AsShortLine(doc.FindByNum(Abs32(n)));
    return (l && IsOfKind(39, l->ObjType) && l->IsDefined()) ? l : nullptr;
}
} // namespace

// ---- perpendicular bisector -------------------------------------------------------------

TGMSenkr::TGMSenkr(TGeoObjListe& doc, std::int32_t a, std::int32_t b, bool visible)
    : TGLongLine(doc, a, b, visible, Deferred{}) {
    ObjType = otMSenkr;
    Recompute();
    Draw();
}

TGMSenkr::TGMSenkr(TGeoObjListe& doc, FromStream) : TGLongLine(doc, FromStream{}) {
    ObjType = otMSenkr;
}

void TGMSenkr::Recompute() {
    ClearFlag(gfDefined | gfInWorld);
    const TGPoint* a = PointOf(Doc(), Parents[1]);
    if (!a || !a->IsDefined()) return;
    const TGPoint* b = PointOf(Doc(), Parents[2]);
    if (!b || !b->IsDefined()) return;
    SetFlag(gfDefined);
    const double mx = (a->X + b->X) / 2;
    const double my = (a->Y + b->Y) / 2;
    X1 = mx;
    Y1 = my;
    X2 = mx + (a->Y - b->Y);
    Y2 = my + (b->X - a->X);
    // Coinciding points leave the two defining points equal: ExtendToView makes the
    // bisector undefined.
    ExtendToView();
}

std::string TGMSenkr::Describe() {
    return FormatDescription(27, {Name(), ParentName(1), ParentName(2)});
}

// ---- angle bisector ---------------------------------------------------------------------

TGWHalb::TGWHalb(TGeoObjListe& doc, std::int32_t a, std::int32_t v, std::int32_t c, bool visible)
    : TGLongLine(doc, 0, 0, false, Deferred{}) {
    ObjType = otWHalb;
    AddParent(c);
    AddParent(v);
    AddParent(a);
    if (visible) SetFlag(gfVisible);
    Recompute();
    Draw();
}

TGWHalb::TGWHalb(TGeoObjListe& doc, FromStream) : TGLongLine(doc, FromStream{}) {
    ObjType = otWHalb;
}

void TGWHalb::Recompute() {
    SetFlag(gfDefined);
    const TGPoint* p[3] = {nullptr, nullptr, nullptr};
    for (int i = 0; i < 3; ++i) {
        p[i] = PointOf(Doc(), Parents[i + 1]);
        // A missing parent (damaged drawing) leaves the line as it was.
        if (!p[i]) return;
        if (!p[i]->IsDefined()) ClearFlag(gfDefined);
    }
    if (!Has(gfDefined)) return;
    const double vx = p[1]->X;
    const double vy = p[1]->Y;
    const double ux = p[0]->X - vx;
    const double uy = p[0]->Y - vy;
    const double wx = p[2]->X - vx;
    const double wy = p[2]->Y - vy;
    const double lu = std::hypot(ux, uy);
    const double lw = std::hypot(wx, wy);
    if (lu < Eps || lw < Eps) {
        ClearFlag(gfDefined);
        return;
    }
    X1 = vx;
    Y1 = vy;
    // The sum of the unit vectors along the arms; for a straight angle it vanishes and
    // ExtendToView makes the bisector undefined.
    X2 = vx + ux / lu + wx / lw;
    Y2 = vy + uy / lu + wy / lw;
    ExtendToView();
}

std::string TGWHalb::Describe() {
    return FormatDescription(28, {Name(), ParentName(1), ParentName(2), ParentName(3)});
}

// ---- perpendicular ----------------------------------------------------------------------

TGLot::TGLot(TGeoObjListe& doc, std::int32_t p, std::int32_t l, bool visible)
    : TGLongLine(doc, p, l, visible, Deferred{}) {
    ObjType = otLot;
    Recompute();
    Draw();
}

TGLot::TGLot(TGeoObjListe& doc, FromStream) : TGLongLine(doc, FromStream{}) {
    ObjType = otLot;
}

void TGLot::Recompute() {
    ClearFlag(gfDefined);
    const TGPoint* p = PointOf(Doc(), Parents[1]);
    if (!p || !p->IsDefined()) return;
    X2 = p->X;
    Y2 = p->Y;
    const TGShortLine* l = DefinedLineOf(Doc(), Parents[2]);
    if (!l) return;
    double fx = 0;
    double fy = 0;
    bool ok = false;
    PerpendicularFoot(l->X1, l->Y1, l->X2, l->Y2, p->X, p->Y, fx, fy, ok);
    if (ok) {
        X1 = fx;
        Y1 = fy;
        SetFlag(gfDefined);
        if (std::fabs(fx - p->X) + std::fabs(fy - p->Y) < Eps) {
            // p lies on l: a point off l on the perpendicular through p.
            X1 = p->X + (l->Y2 - l->Y1);
            Y1 = p->Y + (l->X1 - l->X2);
        }
    }
    ExtendToView();
}

std::string TGLot::Describe() {
    return FormatDescription(29, {Name(), ParentName(1), ParentName(2)});
}

// ---- parallel ---------------------------------------------------------------------------

TGParall::TGParall(TGeoObjListe& doc, std::int32_t p, std::int32_t l, bool visible)
    : TGLongLine(doc, p, l, visible, Deferred{}) {
    ObjType = otParall;
    Recompute();
    Draw();
}

TGParall::TGParall(TGeoObjListe& doc, FromStream) : TGLongLine(doc, FromStream{}) {
    ObjType = otParall;
}

void TGParall::Recompute() {
    ClearFlag(gfDefined);
    const TGPoint* p = PointOf(Doc(), Parents[1]);
    if (!p || !p->IsDefined()) return;
    X1 = p->X;
    Y1 = p->Y;
    const TGShortLine* l = DefinedLineOf(Doc(), Parents[2]);
    if (!l) return;
    X2 = p->X + (l->X2 - l->X1);
    Y2 = p->Y + (l->Y2 - l->Y1);
    SetFlag(gfDefined);
    ExtendToView();
}

std::string TGParall::Describe() {
    return FormatDescription(30, {Name(), ParentName(2), ParentName(1)});
}
