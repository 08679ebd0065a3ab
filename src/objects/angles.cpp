// TGAngle: computing, hit-testing and drawing the angle mark of three points.
#include "objects/angles.h"

#include <cmath>
#include <cstdlib>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "objects/points.h"
#include "objects/texts.h"

namespace {
// Parent numbers may carry a sign, and the lookups below go by their magnitude only, so -7 and 7
// find the same object.
std::int32_t Abs32(std::int32_t v) {
    // INT32_MIN has no positive counterpart; no object can carry that number anyway.
    return v < 0 ? (v == INT32_MIN ? INT32_MAX : -v) : v;
}

// Null when no object has the number or AsPoint gives nothing for it; Recompute treats both cases
// as an undefined parent.
const TGPoint* PointOf(const TGeoObjListe& doc, std::int32_t n) {
    return AsPoint(doc.FindByNum(Abs32(n)));
}

// An empty name for a missing object, so Describe still formats all four slots.
std::string NameOf(const TGeoObjListe& doc, std::int32_t n) {
    const TGeoObj* o = doc.FindByNum(Abs32(n));
    return o ? o->Name() : std::string();
}

// The largest coordinate the drawing surface's 32-bit integers can take.
constexpr double kSurfaceLimit = 2147483647.0;
} // namespace

TGAngle::TGAngle(TGeoObjListe& doc, std::int32_t a, std::int32_t v, std::int32_t c, bool visible)
    : TGeoObj(doc, visible) {
    ObjType = otAngle;
    AutoName();
    // The order of these calls fixes which point Recompute reads as Parents[1], [2] and [3]; v,
    // added in the middle, is the one read as the vertex.
    AddParent(c);
    AddParent(v);
    AddParent(a);
    ArcRadius = Ctx().Params.Winkelbogenradius;
    // Recompute toggles Swapped rather than setting it, so it must start false for the first
    // computation to take the arms in parent order.
    Swapped = false;
    Recompute();
    Draw();
}

// No Recompute or Draw here: the record supplies the fields.
TGAngle::TGAngle(TGeoObjListe& doc, FromStream) : TGeoObj(doc, FromStream{}) {
    ObjType = otAngle;
}

bool TGAngle::IsRightAngle() const {
    // The span is compared with π/2. For example, with a tolerance of 0.01, a span of 1.575
    // differs by about 0.0042 and counts as a right angle.
    return !(std::fabs(EndAngle - StartAngle - PiHalf) > Ctx().Params.Winkelgenauigkeit);
}

void TGAngle::CopyPoints(const double (&x)[3], const double (&y)[3]) {
    // Only the arms are exchanged. When Swapped is set, x[2] goes to slot 1 and x[0] to slot 3,
    // and x[1] always stays the vertex in slot 2.
    const int first = Swapped ? 2 : 0;
    const int last = Swapped ? 0 : 2;
    PtX[1] = x[first];
    PtY[1] = y[first];
    PtX[2] = x[1];
    PtY[2] = y[1];
    PtX[3] = x[last];
    PtY[3] = y[last];
}

void TGAngle::ComputeAngles() {
    StartAngle = VectorAngle(PtX[1] - PtX[2], PtY[1] - PtY[2]);
    EndAngle = VectorAngle(PtX[3] - PtX[2], PtY[3] - PtY[2]);
    // This keeps the invariant StartAngle <= EndAngle. For example, Start 5.5 and End 0.3 become
    // End 6.583, a span of 1.083.
    if (EndAngle < StartAngle) EndAngle += TwoPi;
}

void TGAngle::UpdateInWorld() {
    // The arc is drawn in the box vertex ± radius, so the vertex plus the radius must also fit in
    // the surface's 32-bit range.
    const bool fits = std::fabs(PtX[2]) + ArcRadius < kSurfaceLimit &&
                      std::fabs(PtY[2]) + ArcRadius < kSurfaceLimit &&
                      std::fabs(PtX[1]) < kSurfaceLimit && std::fabs(PtY[1]) < kSurfaceLimit &&
                      std::fabs(PtX[3]) < kSurfaceLimit && std::fabs(PtY[3]) < kSurfaceLimit;
    if (fits)
        SetFlag(gfInWorld);
    else
        ClearFlag(gfInWorld);
}

void TGAngle::Recompute() {
    const TGeoObjListe& doc = Doc();
    // Flags and the copied points stay untouched while the mark itself is dragged.
    if (doc.DragNum == Num) {
        // The user drags the mark itself: only the radius follows the pointer.
        ArcRadius = std::hypot(doc.DragX - PtX[2], doc.DragY - PtY[2]);
        return;
    }
    SetFlag(gfDefined);
    double x[3] = {0, 0, 0};
    double y[3] = {0, 0, 0};
    // A missing parent clears gfDefined and the loop goes on, leaving zeros in its slot; the check
    // after the loop stops before any of them is used.
    for (int i = 0; i < 3; ++i) {
        const TGPoint* p = PointOf(doc, Parents[i + 1]);
        if (!p || !p->IsDefined()) {
            ClearFlag(gfDefined);
            continue;
        }
        x[i] = p->X;
        y[i] = p->Y;
    }
    // Returning here also skips UpdateInWorld, so gfInWorld keeps its last value.
    if (!Has(gfDefined)) return;
    CopyPoints(x, y);
    // An arm shorter than Eps (taxicab distance) has no direction. The angle becomes undefined,
    // but UpdateInWorld still runs.
    if (std::fabs(PtX[1] - PtX[2]) + std::fabs(PtY[1] - PtY[2]) < Eps ||
        std::fabs(PtX[3] - PtX[2]) + std::fabs(PtY[3] - PtY[2]) < Eps) {
        ClearFlag(gfDefined);
    } else {
        ComputeAngles();
        if (Ctx().Params.Winkelorientierung || EndAngle - StartAngle <= Pi) {
            // The points copied above stay as they are for this computation.
            Swapped = false;
        } else {
            // Without orientation the mark shows the angle of at most 180°: take the
            // arms the other way round.
            Swapped = !Swapped;
            CopyPoints(x, y);
            ComputeAngles();
        }
    }
    UpdateInWorld();
}

double TGAngle::DistanceTo(int x, int y) {
    HitDist = FarDistance;
    const double vx = PtX[2];
    const double vy = PtY[2];
    // The distance to the full circle of the arc; the angular test below limits the hit to the
    // drawn part.
    const double d = std::fabs(std::hypot(x - vx, y - vy) - ArcRadius);
    if (d < Ctx().Params.Fangbereich) {
        const double phi = VectorAngle(x - vx, y - vy);
        // When phi lies below StartAngle it is tried one turn higher. For example, with Start 5.5
        // and End 6.58, phi 0.2 becomes 6.48 and is on the arc.
        const bool onArc = phi >= StartAngle ? phi < EndAngle : phi + TwoPi < EndAngle;
        if (onArc) HitDist = d;
    }
    return HitDist;
}

TColor TGAngle::PenColor(bool drawing) const {
    // Erasing always paints in the background colour. Otherwise the first test that holds picks
    // the colour, so the order of the tests matters.
    if (!drawing) return Ctx().BackgroundColor;
    if (Has(gfVisible | gfSelected | gfMarked)) return ColorTable[7];
    if (Has(gfVisible | gfSelected)) return ColorTable[3];
    if (Has(gfVisible | gfDeleteMark)) return ColorTable[7];
    if (Has(gfVisible)) return Color;
    if (Has(gfGhost)) return ColorTable[1];
    return Color;
}

void TGAngle::DrawMark(bool drawing) {
    // Without a surface (no window yet, text output) there is nothing to draw on.
    if (!IsDrawable() || !Ctx().Surface) return;
    SelectPen(drawing);
    TSurface& s = Surface();
    const double vx = PtX[2];
    const double vy = PtY[2];
    const double r = ArcRadius;
    auto arc = [&] {
        s.Arc(RoundHalfEven(vx - r), RoundHalfEven(vy - r), RoundHalfEven(vx + r),
              RoundHalfEven(vy + r), RoundHalfEven(PtX[1]), RoundHalfEven(PtY[1]),
              RoundHalfEven(PtX[3]), RoundHalfEven(PtY[3]));
    };
    // Arc takes the bounding box and two points whose rays from the centre give the start and end
    // of the arc.
    if (!IsRightAngle()) {
        arc();
        return;
    }
    const double len1 = std::hypot(PtX[1] - vx, PtY[1] - vy);
    const double len3 = std::hypot(PtX[3] - vx, PtY[3] - vy);
    if (len1 < Eps || len3 < Eps) return; // arms squeezed to nothing by scaling
    // Vectors of length r along each arm, so the right-angle mark has the size of the arc.
    const double u1x = (PtX[1] - vx) * r / len1;
    const double u1y = (PtY[1] - vy) * r / len1;
    const double u3x = (PtX[3] - vx) * r / len3;
    const double u3y = (PtY[3] - vy) * r / len3;
    if (!Ctx().Params.RechterWinkelPunkt) {
        // This draws a square corner. For example, with vertex (100,100), r 20 and arms along +x
        // and −y, the path runs (120,100), (120,80), (100,80).
        s.MoveTo(RoundHalfEven(vx + u1x), RoundHalfEven(vy + u1y));
        s.LineTo(RoundHalfEven(vx + u1x + u3x), RoundHalfEven(vy + u1y + u3y));
        s.LineTo(RoundHalfEven(vx + u3x), RoundHalfEven(vy + u3y));
        return;
    }
    arc();
    ApplyBrush(bsSolid, PenColor(drawing));
    // A dot of radius 3 at 0.4 of the corner diagonal. Example: u1+u3 = (20,−20) places it at
    // (108,92).
    const int dx = RoundHalfEven(vx + 0.4 * (u1x + u3x));
    const int dy = RoundHalfEven(vy + 0.4 * (u1y + u3y));
    s.Ellipse(dx - 3, dy - 3, dx + 3, dy + 3);
}

void TGAngle::Draw() {
    // Draw and Erase take the same path and differ only in the pen colour.
    DrawMark(true);
}

void TGAngle::Erase() {
    DrawMark(false);
}

void TGAngle::Translate(double dx, double dy) {
    // A shift keeps every direction, so the angles and the radius need no update.
    for (int i = 1; i <= 3; ++i) {
        PtX[i] += dx;
        PtY[i] += dy;
    }
}

void TGAngle::ScaleAbout(double cx, double cy, double factor) {
    for (int i = 1; i <= 3; ++i) {
        PtX[i] = cx + (PtX[i] - cx) * factor;
        PtY[i] = cy + (PtY[i] - cy) * factor;
    }
    // For a positive factor the directions stay unchanged; only the points and the radius change.
    ArcRadius *= factor;
    UpdateInWorld();
}

void TGAngle::SetVisible(bool on) {
    TGeoObj::SetVisible(on);
    if (on) return;
    TGeoObj* measure = nullptr;
    // Only hiding reaches the measure: it is looked up as the otAngleWidth object tied to this
    // number. Showing the angle leaves the measure as it is.
    if (Doc().FindDuplicate(otAngleWidth, Num, 0, 0, 0, std::string(), measure))
        if (auto* display = dynamic_cast<TAngleMeasureDisplay*>(measure)) display->HideWithAngle();
}

std::string TGAngle::Describe() {
    const TGeoObjListe& doc = Doc();
    // Template 10 gets the angle's name and its three parents' names; a missing parent gives an
    // empty slot.
    return FormatDescription(
        10, {Name(), NameOf(doc, Parents[1]), NameOf(doc, Parents[2]), NameOf(doc, Parents[3])});
}
