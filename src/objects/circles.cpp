// Circles: construction, radius, view test, hit test, drawing, scaling and descriptions.
#include "objects/circles.h"

#include <cmath>
#include <cstdlib>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "kernel/strokes.h"
#include "objects/points.h"
#include "objects/texts.h"

namespace {
// Parents may carry a sign; lookups use the magnitude.
std::int32_t AbsNum(std::int32_t v) {
    // INT32_MIN has no positive counterpart; no object can carry that number anyway.
    return v < 0 ? (v == INT32_MIN ? INT32_MAX : -v) : v;
}
} // namespace

// ---- TGCircle ------------------------------------------------------------------------------

TGCircle::TGCircle(TGeoObjListe& doc, std::int32_t m, std::int32_t p, bool visible, Deferred)
    : TGShortLine(doc, m, p, visible, 'k') {
    ObjType = otCircle;
    // The segment registration has named the circle already; naming it once more keeps the
    // circle counter stepping twice per circle, as drawings have always recorded it.
    AutoName();
}

// Registers through the deferred constructor, then computes and draws, since TGCircle's own
// Recompute and Draw are the ones wanted here.
TGCircle::TGCircle(TGeoObjListe& doc, std::int32_t m, std::int32_t p, bool visible)
    : TGCircle(doc, m, p, visible, Deferred{}) {
    Recompute();
    Draw();
}

TGCircle::TGCircle(TGeoObjListe& doc, FromStream tag) : TGShortLine(doc, tag, 'k') {}

void TGCircle::SelectPen(bool drawing) {
    // Circles are never filled.
    SelectPenWithBrush(drawing, bsClear);
}

[[gnu::flatten]] void TGCircle::Refresh() {
    // The former centre, radius and visibility are captured before Recompute; captured later,
    // RepaintMoved would erase at the new place and leave the old circle on screen.
    const TFormerPlace was{X1, Y1, Radius, IsDrawable()};
    Recompute();
    MoveShapeFrom(*this, was);
}

// The surface handed is the context's, on which the circle's pen and strokes draw.
void TGCircle::RepaintMoved(TSurface&, const TFormerPlace& was) {
    // The old circle is erased only if it was shown, and the new one is drawn only if it is
    // drawable now.
    if (was.Shown) PaintCircle(false, was.X, was.Y, was.R);
    if (IsDrawable()) PaintCircle(true, X1, Y1, Radius);
}

double TGCircle::DistanceTo(int x, int y) {
    // The distance to the circle line, not to the centre. For example, with centre (0,0) and
    // radius 50, (30,40) gives 0 and (60,80) gives 50.
    HitDist = std::fabs(std::hypot(x - X1, y - Y1) - Radius);
    return HitDist;
}

void TGCircle::ApplyViewTest(bool centreInWorld) {
    const TWorld& w = Ctx().World;
    if (centreInWorld) {
        // This only ever clears gfInWorld, so callers must set it first. With R = 100, a centre
        // inside keeps radii up to 300; a centre 500 away keeps radius 350 (gap 150 ≤ 200) but not
        // radius 250 (gap 250).
        if (!(3 * w.Radius >= Radius)) ClearFlag(gfInWorld);
    } else {
        const double d = std::hypot(X1 - w.CentreX, Y1 - w.CentreY);
        if (!(2 * w.Radius >= std::fabs(Radius - d))) ClearFlag(gfInWorld);
    }
}

void TGCircle::Recompute() {
    TGShortLine::Recompute();
    if (!Has(gfDefined)) return;
    // The point (X2, Y2) lies on the circle, so (0,0) and (3,4) give radius 5.
    Radius = std::hypot(X2 - X1, Y2 - Y1);
    ApplyViewTest(Ctx().World.InWorld(X1, Y1));
}

void TGCircle::DrawCircle(bool drawing) {
    if (!IsDrawable() || !Ctx().Surface) return;
    PaintCircle(drawing, X1, Y1, Radius);
}

// Takes explicit values rather than the fields, so that RepaintMoved can paint the former place.
void TGCircle::PaintCircle(bool drawing, double x, double y, double r) {
    SelectPen(drawing);
    DrawStyledCircle(Ctx(), PenStyle, Doc().ExternalCanvas, x, y, r, r);
}

void TGCircle::Draw() {
    DrawCircle(true);
}

void TGCircle::Erase() {
    DrawCircle(false);
}

void TGCircle::ScaleAbout(double cx, double cy, double f) {
    TGShortLine::ScaleAbout(cx, cy, f);
    // The base class scales both points; the radius is scaled to match.
    Radius *= f;
}

std::string TGCircle::Describe() {
    return FormatDescription(7, {Name(), ParentName(1), ParentName(2)});
}

// ---- TGBaseCircle --------------------------------------------------------------------------

TGBaseCircle::TGBaseCircle(TGeoObjListe& doc, int cx, int cy, int px, int py, bool visible)
    : TGCircle(doc, 0, 0, false, Deferred{}) {
    // Registered without parents and invisible, then given its geometry directly, because no
    // parent supplies it.
    ObjType = otBaseCircle;
    X1 = cx;
    Y1 = cy;
    X2 = px;
    Y2 = py;
    Radius = std::hypot(X2 - X1, Y2 - Y1);
    if (visible) SetFlag(gfVisible);
    Draw();
}

TGBaseCircle::TGBaseCircle(TGeoObjListe& doc, FromStream tag) : TGCircle(doc, tag) {}

void TGBaseCircle::SetGrabOffset(int gx, int gy) {
    // For example, centre (100,100) grabbed at (110,95) stores (−10,5); the pointer at (210,195)
    // then puts the centre at (200,200).
    X2 = X1 - gx;
    Y2 = Y1 - gy;
}

void TGBaseCircle::Recompute() {
    // Only the centre moves while dragged; Radius keeps its value, and (X2, Y2) no longer marks a
    // point on the circle.
    X1 = Doc().DragX + X2;
    Y1 = Doc().DragY + Y2;
}

std::string TGBaseCircle::Describe() {
    return FormatDescription(8, {Name()});
}

// ---- TGFixCircle ---------------------------------------------------------------------------

TGFixCircle::TGFixCircle(TGeoObjListe& doc, std::int32_t m, double radius, bool visible, Deferred)
    : TGCircle(doc, 0, 0, false, Deferred{}) {
    ObjType = otFixCircle;
    AddParent(m);
    Radius = radius;
    X2 = 0;
    Y2 = 0;
    if (visible) SetFlag(gfVisible);
}

TGFixCircle::TGFixCircle(TGeoObjListe& doc, std::int32_t m, double radius, bool visible)
    : TGFixCircle(doc, m, radius, visible, Deferred{}) {
    Recompute();
    Draw();
}

TGFixCircle::TGFixCircle(TGeoObjListe& doc, FromStream tag) : TGCircle(doc, tag) {}

bool TGFixCircle::HasSameValue(const TSameValue& value) const {
    // The radius is compared in pixels within Eps.
    return std::fabs(value.Number - Radius) < Eps;
}

void TGFixCircle::Recompute() {
    const TGPoint* m = AsPoint(Doc().FindByNum(AbsNum(Parents[1])));
    // An undefined centre leaves X1, Y1 and gfInWorld as they were.
    if (!m || !m->IsDefined()) {
        ClearFlag(gfDefined);
        return;
    }
    X1 = m->X;
    Y1 = m->Y;
    // gfInWorld is set first because ApplyViewTest can only clear it.
    SetFlag(gfDefined | gfInWorld);
    // The centre point's own flag says which of the two tests applies.
    ApplyViewTest(m->Has(gfInWorld));
}

std::string TGFixCircle::Describe() {
    // The radius in pixels is divided by the screen scale for the description.
    return FormatDescription(9,
                             {Name(), ParentName(1), FixedTrimmed(Radius / Ctx().ScreenScale, 7)});
}
