// The name labels: creation in front of the owner's children, placement per owner kind, dragging.
#include "terms/labels.h"

#include <cmath>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "objects/angles.h"
#include "objects/circles.h"
#include "objects/lines.h"
#include "objects/points.h"
#include "objects/texts.h"

namespace {
constexpr int kRowLabel = 16;

// Parent numbers may carry a sign; their magnitude is the object number. INT32_MIN maps to
// INT32_MAX because negating it would overflow.
std::int32_t AbsNum(std::int32_t v) {
    return v < 0 ? (v == INT32_MIN ? INT32_MAX : -v) : v;
}
} // namespace

// ---- TGName ----------------------------------------------------------------------------------

TGName::TGName(TGeoObjListe& doc, std::int32_t owner) : TGMoveObj(doc, true) {
    // AddParent makes the label its owner's first child and stores the owner in Parents[1]. If the
    // owner is not found, the flag and the colour are left unset.
    AddParent(owner);
    if (TGeoObj* o = Owner()) {
        o->SetFlag(gfNameShown);
        Color = o->Color;
    }
    GrabDX = 0;
    GrabDY = 0;
}

TGName::TGName(TGeoObjListe& doc, FromStream) : TGMoveObj(doc, FromStream{}) {}

void TGName::Finish(std::int32_t type, double rel1, double rel2) {
    // Type and defaults are set before Recompute so that Place uses the class's Rel values; Draw
    // comes last, at the computed place.
    ObjType = type;
    Rel1 = rel1;
    Rel2 = rel2;
    Recompute();
    Draw();
}

TGeoObj* TGName::Owner() const {
    // A zero in Parents[1] means the label has no owner.
    return Parents[1] == 0 ? nullptr : Doc().FindByNum(AbsNum(Parents[1]));
}

void TGName::Dispose() {
    // Only the label the owner shows (its first child) speaks for the owner's flag: an
    // older, hidden label going must not make the owner forget the one it shows.
    if (TGeoObj* o = Owner())
        if (o->Children.Count() > 0 && o->Children[0].Num == Num) o->ClearFlag(gfNameShown);
    TGeoObj::Dispose();
}

void TGName::AddParent(std::int32_t n) {
    // A zero number is ignored and leaves Parents[1] unchanged. Inserting at position 0 makes the
    // newest label the first child, which is the one Dispose checks.
    if (n == 0) return;
    if (TGeoObj* o = Doc().FindByNum(AbsNum(n))) o->Children.Insert(0, Num);
    Parents[1] = n;
    Doc().StructureChanged();
}

void TGName::SetVisible(bool on) {
    // The owner's gfNameShown flag follows the label's visibility in both directions.
    TGeoObj* o = Owner();
    if (on) {
        if (Has(gfVisible)) return;
        SetFlag(gfVisible);
        Draw();
        if (o) o->SetFlag(gfNameShown);
    } else {
        if (!IsShown()) return;
        Erase();
        ClearFlag(gfVisible);
        if (o) o->ClearFlag(gfNameShown);
    }
}

TSize TGName::TextSize() const {
    const TGeoObj* o = Owner();
    // An empty size gives a zero-width hit area, so DistanceTo never hits when there is no owner
    // or no surface.
    if (!o || !Ctx().Surface) return TSize{};
    UseDrawingFont();
    return Surface().TextExtent(o->Name());
}

double TGName::DistanceTo(int x, int y) {
    // The name is measured afresh for each hit test, whereas erasing uses the cached FDrawnSize.
    const TSize size = TextSize();
    const int left = RoundHalfEven(TextX);
    const int top = RoundHalfEven(TextY);
    const bool inside =
        x >= left && x < AddClamped(left, size.Cx) && y >= top && y < AddClamped(top, size.Cy);
    HitDist = inside ? 0.0 : FarDistance;
    return HitDist;
}

void TGName::Recompute() {
    // While dragging, the label follows the pointer instead of the owner.
    if (Has(gfDragging)) {
        FollowDrag();
        return;
    }
    const TGeoObj* o = Owner();
    if (!o || !o->IsDrawable()) {
        ClearFlag(gfDefined);
        return;
    }
    // The label is marked defined first and unmarked if Place fails, so a failed placement leaves
    // it undefined at its old position.
    SetFlag(gfDefined);
    if (!Place(*o)) ClearFlag(gfDefined);
}

// The offsets are not used: the place is always derived from the owner, which has moved itself.
void TGName::Translate(double, double) {
    Recompute();
}

void TGName::ScaleAbout(double, double, double) {
    Recompute();
}

void TGName::Draw() {
    if (!IsDrawable() || !Ctx().Surface) return;
    const TGeoObj* o = Owner();
    if (!o) return;
    SelectPen(true);
    TSurface& s = Surface();
    // The cache is updated only for the screen, so FDrawnSize always describes what the screen
    // shows, and that is what erasing must cover. The colour is not compared because each call
    // sets it anew.
    if (!Doc().ExternalCanvas) {
        const TFontSpec& font = Ctx().DrawingFont;
        if (o->Name() != FMeasuredName || font.Size != FMeasuredFont.Size ||
            font.Bold != FMeasuredFont.Bold || font.Name != FMeasuredFont.Name) {
            FMeasuredName = o->Name();
            FMeasuredFont = font;
            FDrawnSize = s.TextExtent(o->Name());
        }
    }
    // The text is drawn opaque, and the setting is restored so that later text on the same surface
    // is not affected.
    s.SetTextOpaque(true);
    s.TextOut(RoundHalfEven(TextX), RoundHalfEven(TextY), o->Name());
    s.SetTextOpaque(false);
}

void TGName::Erase() {
    if (!IsDrawable() || !Ctx().Surface) return;
    EraseAt(TextX, TextY);
}

void TGName::EraseAt(double left, double top) {
    SelectPen(false);
    // The covering rectangle is one pixel larger than the last drawn text in each direction.
    const TSize size = FDrawnSize;
    const int x = RoundHalfEven(left);
    const int y = RoundHalfEven(top);
    Surface().Rectangle(x, y, AddClamped(x, size.Cx + 1), AddClamped(y, size.Cy + 1));
}

// Placing the text needs neither the pen nor the font: a surface that draws nothing is spared
// both, and one that draws gets the calls of an erase before the recompute and a draw after it.
void TGName::Refresh() {
    // The old corner and whether the label was drawable are captured before Recompute changes
    // them; RepaintMoved later erases at that corner only when the label was shown.
    const TFormerPlace was{TextX, TextY, 0, IsDrawable()};
    Recompute();
    MoveShapeFrom(*this, was);
}

void TGName::RepaintMoved(TSurface&, const TFormerPlace& was) {
    if (was.Shown) EraseAt(was.X, was.Y);
    Draw();
}

std::string TGName::Describe() {
    const TGeoObj* o = Owner();
    // Without an owner the description gets an empty name.
    return FormatDescription(kRowLabel, {o ? o->Name() : std::string()});
}

void TGName::StartDrag(int x, int y) {
    SetFlag(gfDragging);
    // The offset is taken from the rounded text corner; FollowDrag subtracts it from the drag
    // point.
    GrabDX = AddClamped(x, -static_cast<long long>(RoundHalfEven(TextX)));
    GrabDY = AddClamped(y, -static_cast<long long>(RoundHalfEven(TextY)));
}

void TGName::FollowDrag() {
    TextX = double(Doc().DragX) - GrabDX;
    TextY = double(Doc().DragY) - GrabDY;
}

void TGName::EndDrag() {
    // Unplace turns the dropped position into Rel1/Rel2 before the dragging flag is cleared, so
    // the next Recompute puts the label back exactly where it was dropped.
    if (const TGeoObj* o = Owner()) Unplace(*o);
    ClearFlag(gfDragging);
}

// ---- point labels ----------------------------------------------------------------------------

TGPointName::TGPointName(TGeoObjListe& doc, std::int32_t owner) : TGName(doc, owner) {
    // Defaults: the text corner sits 15 and 10 units from the point along x and y.
    Finish(otPointName, 15.0, 10.0);
}

bool TGPointName::Place(const TGeoObj& owner) {
    const TGPoint* p = AsPoint(&owner);
    if (!p) return false;
    // Rel1/Rel2 are a plain offset from the point, and Unplace reads them back as the same offset.
    TextX = p->X + Rel1;
    TextY = p->Y + Rel2;
    return true;
}

void TGPointName::Unplace(const TGeoObj& owner) {
    const TGPoint* p = AsPoint(&owner);
    if (!p) return;
    Rel1 = TextX - p->X;
    Rel2 = TextY - p->Y;
}

// ---- segment labels --------------------------------------------------------------------------

TGSLineName::TGSLineName(TGeoObjListe& doc, std::int32_t owner) : TGName(doc, owner) {
    // Defaults: 15 units off the segment, at the fraction 0.5 of its length, which is the
    // midpoint.
    Finish(otSLineName, 15.0, 0.5);
}

bool TGSLineName::Place(const TGeoObj& owner) {
    const TGShortLine* l = AsShortLine(&owner);
    if (!l) return false;
    const double dx = l->X2 - l->X1;
    const double dy = l->Y2 - l->Y1;
    const double len = std::hypot(dx, dy);
    // A segment of no length keeps its label where it was.
    if (len <= Eps) return true;
    // Rel2 is a fraction along the segment from (X1, Y1), and Rel1 a signed distance along the
    // normal (dy, -dx)/len. Example: segment (0,0)-(100,0) with Rel1 15 and Rel2 0.5 gives (50,
    // -15).
    TextX = l->X1 + Rel2 * dx + dy * Rel1 / len;
    TextY = l->Y1 + Rel2 * dy - dx * Rel1 / len;
    return true;
}

void TGSLineName::Unplace(const TGeoObj& owner) {
    const TGShortLine* l = AsShortLine(&owner);
    if (!l) return;
    const double dx = l->X2 - l->X1;
    const double dy = l->Y2 - l->Y1;
    const double len = std::hypot(dx, dy);
    // Dropped beside a segment of no length: the label keeps its relative place.
    if (len <= Eps) return;
    double gx = 0, gy = 0;
    bool ok = false;
    PerpendicularFoot(l->X1, l->Y1, l->X2, l->Y2, TextX, TextY, gx, gy, ok);
    if (!ok) return;
    // The cross product divided by len is the signed distance along the same normal that Place
    // uses.
    Rel1 = ((TextX - l->X1) * dy - (TextY - l->Y1) * dx) / len;
    // Dividing by the larger of the two components avoids dividing by a near-zero one.
    Rel2 = std::fabs(dx) > std::fabs(dy) ? (gx - l->X1) / dx : (gy - l->Y1) / dy;
}

// ---- line labels -----------------------------------------------------------------------------

TGLLineName::TGLLineName(TGeoObjListe& doc, std::int32_t owner) : TGName(doc, owner) {
    // Defaults: -15 units across the line and 40 units along it from the anchor.
    Finish(otLLineName, -15.0, 40.0);
}

bool TGLLineName::Place(const TGeoObj& owner) {
    const TGShortLine* l = AsShortLine(&owner);
    if (!l) return false;
    // The anchor is the foot of the perpendicular from the world centre, because a line has no
    // endpoints to measure from. Example: centre (200, 150) and a line along the x axis give the
    // anchor (200, 0); with u = (1, 0) the label lands at (240, 15).
    const TWorld& w = Ctx().World;
    double fx = 0, fy = 0;
    bool ok = false;
    PerpendicularFoot(l->X1, l->Y1, l->X2, l->Y2, w.CentreX, w.CentreY, fx, fy, ok);
    const double len = std::hypot(l->X2 - l->X1, l->Y2 - l->Y1);
    // The test !(len > 0) also rejects a length that is NaN.
    if (!ok || !(len > 0)) return false;
    const double ux = (l->X2 - l->X1) / len;
    const double uy = (l->Y2 - l->Y1) / len;
    TextX = fx + Rel2 * ux + Rel1 * uy;
    TextY = fy + Rel2 * uy - Rel1 * ux;
    return true;
}

void TGLLineName::Unplace(const TGeoObj& owner) {
    const TGShortLine* l = AsShortLine(&owner);
    if (!l) return;
    const TWorld& w = Ctx().World;
    double fx = 0, fy = 0;
    bool ok = false;
    PerpendicularFoot(l->X1, l->Y1, l->X2, l->Y2, w.CentreX, w.CentreY, fx, fy, ok);
    const double len = std::hypot(l->X2 - l->X1, l->Y2 - l->Y1);
    // Unlike the other placements, a failed anchor here marks the label undefined.
    if (!ok || !(len > 0)) {
        ClearFlag(gfDefined);
        return;
    }
    const double ux = (l->X2 - l->X1) / len;
    const double uy = (l->Y2 - l->Y1) / len;
    double gx = 0, gy = 0;
    PerpendicularFoot(l->X1, l->Y1, l->X2, l->Y2, TextX, TextY, gx, gy, ok);
    if (!ok) return;
    // Rel1 is the projection onto the normal (uy, -ux), and Rel2 is the distance along u from the
    // anchor to the text's foot on the line.
    Rel1 = (TextX - fx) * uy - (TextY - fy) * ux;
    Rel2 = std::fabs(ux) > std::fabs(uy) ? (gx - fx) / ux : (gy - fy) / uy;
}

// ---- circle labels ---------------------------------------------------------------------------

TGCircleName::TGCircleName(TGeoObjListe& doc, std::int32_t owner) : TGName(doc, owner) {
    // Defaults: 10 units beyond the circle line, at the angle -Pi/4.
    Finish(otCircleName, 10.0, -Pi / 4);
}

bool TGCircleName::Place(const TGeoObj& owner) {
    const TGCircle* c = AsCircle(&owner);
    if (!c) return false;
    // The text sits at distance Radius + Rel1 from the centre, in the direction Rel2. Example:
    // radius 50 gives about (X1 + 42.4, Y1 - 42.4).
    TextX = c->X1 + std::cos(Rel2) * (c->Radius + Rel1);
    TextY = c->Y1 + std::sin(Rel2) * (c->Radius + Rel1);
    return true;
}

void TGCircleName::Unplace(const TGeoObj& owner) {
    const TGCircle* c = AsCircle(&owner);
    if (!c) return;
    const double vx = TextX - c->X1;
    const double vy = TextY - c->Y1;
    // Rel1 is negative when the text is dropped inside the circle.
    Rel1 = std::hypot(vx, vy) - c->Radius;
    Rel2 = -VectorAngle(vx, vy);
}

// ---- angle labels ----------------------------------------------------------------------------

TGAngleName::TGAngleName(TGeoObjListe& doc, std::int32_t owner) : TGName(doc, owner) {
    // Defaults: at 0.7 of the arc radius, halfway through the sweep.
    Finish(otAngleName, 0.7, 0.5);
}

bool TGAngleName::Place(const TGeoObj& owner) {
    if (owner.ObjType != otAngle) return false;
    const auto& a = static_cast<const TGAngle&>(owner);
    // Rel2 interpolates between the start and end angles, and Rel1 scales the arc radius around
    // the vertex PtX[2]/PtY[2]. Example: sweep 0 to Pi/2, radius 30: t = Pi/4 and q = 21, giving
    // the vertex plus (14.85, -14.85).
    const double t = a.StartAngle + (a.EndAngle - a.StartAngle) * Rel2;
    const double q = a.ArcRadius * Rel1;
    TextX = a.PtX[2] + q * std::cos(t);
    TextY = a.PtY[2] - q * std::sin(t);
    return true;
}

void TGAngleName::Unplace(const TGeoObj& owner) {
    if (owner.ObjType != otAngle) return;
    const auto& a = static_cast<const TGAngle&>(owner);
    const double vx = TextX - a.PtX[2];
    const double vy = TextY - a.PtY[2];
    const double sweep = a.EndAngle - a.StartAngle;
    if (std::fabs(sweep) > Eps) {
        // A negative angle is wrapped once by adding TwoPi before it becomes a fraction of the
        // sweep.
        double phi = VectorAngle(vx, vy) - a.StartAngle;
        if (phi < 0) phi += TwoPi;
        // When the sweep is near zero Rel2 keeps its value, and when the arc radius is near zero
        // Rel1 keeps its value.
        Rel2 = phi / sweep;
    }
    if (a.ArcRadius > Eps) Rel1 = std::hypot(vx, vy) / a.ArcRadius;
}

// ---- the factory -----------------------------------------------------------------------------

TGeoObj* MakeNameLabel(TGeoObj& owner) {
    // The owner's type code selects the label class. The constructor already links, places and
    // draws the label, but the caller still has to append it.
    TGeoObjListe& doc = owner.Doc();
    const std::int32_t t = owner.ObjType;
    if (t >= 10 && t <= 21) return new TGPointName(doc, owner.Num);
    if (t == otShortLine || t == otFixLine) return new TGSLineName(doc, owner.Num);
    if (t == 29 || t == 30 || (t >= 32 && t <= 36) || t == 38 || t == 48)
        return new TGLLineName(doc, owner.Num);
    if (t >= 40 && t <= 43) return new TGCircleName(doc, owner.Num);
    if (t == otAngle) return new TGAngleName(doc, owner.Num);
    return nullptr;
}

void InstallNameLabels(TGeoObjListe& doc) {
    // The document calls this factory whenever an object needs a name label.
    doc.NameLabelFactory = [](TGeoObj& owner) { return MakeNameLabel(owner); };
}
