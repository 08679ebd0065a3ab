// Segments, fixed-length segments with their end-point binding, lines, base lines, angle lines.
#include "objects/lines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "kernel/strokes.h"
#include "objects/points.h"
#include "objects/texts.h"

namespace {
// The same magnitude as in geoobj.cpp: the sign of a temporary partner is dropped.
std::int32_t AbsNum(std::int32_t v) {
    return v < 0 ? (v == INT32_MIN ? INT32_MAX : -v) : v;
}

// The largest magnitude a coordinate may have to fit the 32-bit drawing surface.
constexpr double kSurfaceRange = 2147483647.0;

bool FitsSurface(double v) {
    // Strict, so exactly ±2147483647 already counts as outside.
    return std::fabs(v) < kSurfaceRange;
}

TGPoint* PointByNum(const TGeoObjListe& doc, std::int32_t n) {
    // Zero gives nullptr without a lookup; the sign is stripped first.
    return n == 0 ? nullptr : AsPoint(doc.FindByNum(AbsNum(n)));
}
} // namespace

// ---- TGShortLine -------------------------------------------------------------------------------

TGShortLine::TGShortLine(TGeoObjListe& doc, std::int32_t p1, std::int32_t p2, bool visible,
                         char nameLetter)
    : TGeoObj(doc, visible), FNameLetter(nameLetter) {
    ObjType = otShortLine;
    // Named before the parents are set.
    AutoName();
    // AddParent inserts at slot 1, so adding p2 first leaves p1 in Parents[1] and p2 in
    // Parents[2].
    AddParent(p2);
    AddParent(p1);
}

TGShortLine::TGShortLine(TGeoObjListe& doc, std::int32_t p1, std::int32_t p2, bool visible)
    : TGShortLine(doc, p1, p2, visible, 's') {
    // Only this public form syncs, recomputes and draws. The delegated form leaves those steps to
    // the subclass constructors.
    SyncDistanceMeasure(!visible);
    Recompute();
    Draw();
}

TGShortLine::TGShortLine(TGeoObjListe& doc, FromStream tag, char nameLetter)
    : TGeoObj(doc, tag), FNameLetter(nameLetter) {}

void TGShortLine::UpdateRangeFlag() {
    // gfInWorld is set only when all four coordinates fit.
    if (FitsSurface(X1) && FitsSurface(Y1) && FitsSurface(X2) && FitsSurface(Y2))
        SetFlag(gfInWorld);
    else
        ClearFlag(gfInWorld);
}

std::string TGShortLine::ParentName(int i) const {
    // An empty slot or a number that is not found gives an empty name.
    if (Parents[i] == 0) return {};
    const TGeoObj* p = Doc().FindByNum(AbsNum(Parents[i]));
    return p ? p->Name() : std::string();
}

void TGShortLine::Recompute() {
    // Both flags are cleared first, so every early return leaves the segment undefined. X1 and Y1
    // may already be updated when the second end is missing.
    ClearFlag(gfDefined | gfInWorld);
    const TGPoint* a = PointByNum(Doc(), Parents[1]);
    if (!a || !a->IsDefined()) return;
    X1 = a->X;
    Y1 = a->Y;
    const TGPoint* b = PointByNum(Doc(), Parents[2]);
    if (!b || !b->IsDefined()) return;
    X2 = b->X;
    Y2 = b->Y;
    SetFlag(gfDefined);
    UpdateRangeFlag();
}

double TGShortLine::DistanceTo(int x, int y) {
    // Only inside the circle over the segment as diameter can the segment be hit.
    const double dot = (x - X1) * (x - X2) + (y - Y1) * (y - Y2);
    // For example, with the segment (0,0)-(10,0), the point (5,1) gives dot -24, so the distance
    // is 1. The point (12,0) gives dot 24, so the distance is FarDistance.
    HitDist = dot < 0 ? DistancePointLine(X1, Y1, X2, Y2, x, y) : FarDistance;
    return HitDist;
}

void TGShortLine::Translate(double dx, double dy) {
    X1 += dx;
    Y1 += dy;
    X2 += dx;
    Y2 += dy;
}

void TGShortLine::ScaleAbout(double cx, double cy, double f) {
    // Each coordinate maps to c + (v - c)f. For example, with cx 0 and f 2, X1 3 becomes 6. The
    // range flag is then updated.
    X1 = cx + (X1 - cx) * f;
    Y1 = cy + (Y1 - cy) * f;
    X2 = cx + (X2 - cx) * f;
    Y2 = cy + (Y2 - cy) * f;
    UpdateRangeFlag();
}

void TGShortLine::DrawLine(bool drawing) {
    if (!IsDrawable() || !Ctx().Surface) return;
    // With drawing false the pen takes the background colour, so erasing means drawing the segment
    // over in that colour.
    SelectPen(drawing);
    DrawStyledLine(Ctx(), PenStyle, Doc().ExternalCanvas, X1, Y1, X2, Y2);
}

void TGShortLine::Draw() {
    DrawLine(true);
}

void TGShortLine::Erase() {
    DrawLine(false);
}

std::string TGShortLine::Describe() {
    return FormatDescription(2, {Name(), ParentName(1), ParentName(2)});
}

// The measurement of the two end points is a child of both; the one with the lowest list
// index is the one a search of the list from its start meets first.
void TGShortLine::SyncDistanceMeasure(bool flag) {
    // The measure is a child of both ends, so the first end's children are searched. A pair
    // matches in either order and must be in the list; among matches the lowest list index wins.
    // No match, or a match that is not a TOwnLineDisplay, leaves everything as it was.
    if (Parents[1] == 0) return;
    const TGeoObj* first = Doc().FindByNum(AbsNum(Parents[1]));
    if (!first) return;
    TGeoObj* found = nullptr;
    for (const TObjNum& c : first->Children) {
        TGeoObj* q = Doc().FindByNum(c.Num);
        if (!q || q->ObjType != otDistLine || q->ListIndex() < 0) continue;
        const bool pair = (q->Parents[1] == Parents[1] && q->Parents[2] == Parents[2]) ||
                          (q->Parents[1] == Parents[2] && q->Parents[2] == Parents[1]);
        if (pair && (!found || q->ListIndex() < found->ListIndex())) found = q;
    }
    if (auto* display = dynamic_cast<TOwnLineDisplay*>(found)) display->SetOwnLine(flag);
}

void TGShortLine::SetVisible(bool on) {
    // A hidden segment tells its measure true, a shown one false.
    TGeoObj::SetVisible(on);
    SyncDistanceMeasure(!on);
}

// Free base points bound to this object are released. A point names its line as first
// parent only together with a children entry in the line, so the children are searched.
void TGShortLine::EraseIfShown() {
    // Backwards, because RemoveParent deletes entries from Children. One removal can delete
    // several entries, so an index past the new end is skipped. Only free points whose first
    // parent is this segment are released.
    for (int i = Children.Count() - 1; i >= 0; --i) {
        if (i >= Children.Count()) continue;
        TGeoObj* c = Doc().FindByNum(Children[i].Num);
        if (c && c->ObjType == otPoint && c->Parents[1] == Num) c->RemoveParent(Num);
    }
    TGeoObj::EraseIfShown();
    SyncDistanceMeasure(true);
}

void TGShortLine::DrawIfShown() {
    TGeoObj::DrawIfShown();
    // The measure is told true when the segment did not get drawn.
    SyncDistanceMeasure(!IsDrawable());
}

void TGShortLine::Dispose() {
    // Bound points are released and the measure synced before the base removes parents and
    // children.
    EraseIfShown();
    TGeoObj::Dispose();
}

// ---- TGFixLine ---------------------------------------------------------------------------------

TGFixLine::TGFixLine(TGeoObjListe& doc, std::int32_t a, std::int32_t b, double length, bool visible)
    : TGShortLine(doc, std::min(a, b), std::max(a, b), visible, 's') {
    SyncDistanceMeasure(!visible);
    // Computed before the length is known: undefined until an end point is placed.
    Recompute();
    Draw();
    Length = length;
    // The type is set only after the base constructor, which ran as a plain segment.
    ObjType = otFixLine;
}

TGFixLine::TGFixLine(TGeoObjListe& doc, FromStream tag) : TGShortLine(doc, tag, 's') {}

void TGFixLine::Recompute() {
    TGShortLine::Recompute();
    if (!Has(gfDefined)) return;
    const double d = std::hypot(X2 - X1, Y2 - Y1);
    // Defined only when the length matches Length within 0.01 after scaling by ScreenScale. For
    // example, Length 50 with scale 1 accepts 50.004 but not 50.02. The negated form also rejects
    // NaN.
    if (!(std::fabs(d - Length) * Ctx().ScreenScale < 0.01)) ClearFlag(gfDefined | gfInWorld);
}

void TGFixLine::ScaleAbout(double cx, double cy, double f) {
    TGShortLine::ScaleAbout(cx, cy, f);
    // The required length scales with the drawing.
    Length *= f;
}

std::string TGFixLine::Describe() {
    // The length is shown in unscaled units, three decimals, width 7.
    return FormatDescription(
        3, {Name(), FixedTrimmed(Length / Ctx().ScreenScale, 7), ParentName(1), ParentName(2)});
}

void TGFixLine::BindEndpoints() {
    TGPoint* e1 = PointByNum(Doc(), Parents[1]);
    TGPoint* e2 = PointByNum(Doc(), Parents[2]);
    if (!e1 || !e2) return;
    // Any parent link between the two ends is dropped in both directions before the binding is
    // chosen again.
    e1->RemoveParent(e2->Num);
    e2->RemoveParent(e1->Num);
    // When an end is not a free point, the friendship goes and the free end, if any, becomes a
    // child of the other. Two ends that are both not free stay unbound.
    if (e1->ObjType != otPoint || e2->ObjType != otPoint) {
        if (e2->HasFriend(e1->Num)) e2->RemoveFriendship(e1->Num);
        // The free end follows the other one.
        if (e2->ObjType == otPoint)
            e2->AddParent(e1->Num);
        else if (e1->ObjType == otPoint)
            e1->AddParent(e2->Num);
    } else if (!e1->HasFriend(e2->Num)) {
        // Which of two free points follows is decided by each drag.
        e1->AddFriendship(e2->Num);
    }
}

TGPoint* TGFixLine::RestoreEndpoint() const {
    TGPoint* e1 = PointByNum(Doc(), Parents[1]);
    TGPoint* e2 = PointByNum(Doc(), Parents[2]);
    // A constructed end is preferred, E1 first. With one end missing the other is returned,
    // possibly nullptr. With two free ends, E1 is chosen when it has a first parent.
    if (e1 && e1->ObjType != otPoint) return e1;
    if (e2 && e2->ObjType != otPoint) return e2;
    if (!e1 || !e2) return e1 ? e1 : e2;
    return e1->Parents[1] != 0 ? e1 : e2;
}

// Marking runs on the walk's stack: E1 with all its descendants first, then E2, then the
// children in list order. Each step is a continuation, so that the test for E2's mark sees
// what E1's walk has marked.
void TGFixLine::MarkStep(bool flag, TMarkWalk& walk) {
    if (Has(gfMarked)) return;
    SetFlag(gfMarked);
    // Continuation 2 is pushed before E1, so it comes off only after E1 and all its descendants
    // are marked. Otherwise the children follow in order.
    if (flag && IsActive()) {
        walk.PushContinue(this, 2);
        MarkEndpoint(1, flag, walk);
    } else {
        walk.PushChildrenInOrder(*this);
    }
}

void TGFixLine::MarkContinue(int step, bool flag, TMarkWalk& walk) {
    // Step 2 handles E2 and queues step 3; any other step pushes the children in list order.
    if (step == 2) {
        walk.PushContinue(this, 3);
        MarkEndpoint(2, flag, walk);
    } else {
        walk.PushChildrenInOrder(*this);
    }
}

void TGFixLine::MarkEndpoint(int step, bool, TMarkWalk& walk) {
    const std::int32_t self = Parents[step];
    // Step 1 binds E1 to E2, step 2 binds E2 to E1.
    const std::int32_t other = Parents[3 - step];
    TGPoint* e = PointByNum(Doc(), self);
    // Only a free, unmarked end whose other end exists is taken along.
    if (!e || e->ObjType != otPoint || e->Has(gfMarked) || other == 0) return;
    const std::int32_t partner = -AbsNum(other);
    // The other end becomes a negative, temporary parent; it sits in slot 1, where UnmarkStep
    // removes it. A real parent link to that end blocks it.
    if (!e->HasParent(partner)) e->AddParent(partner);
    walk.PushMark(e);
}

void TGFixLine::EraseIfShown() {
    TGPoint* e1 = PointByNum(Doc(), Parents[1]);
    TGPoint* e2 = PointByNum(Doc(), Parents[2]);
    // Both parent directions are unbound. The friendship is removed from E1, the end on which
    // BindEndpoints adds it.
    if (e1 && e2) {
        e1->RemoveParent(e2->Num);
        e2->RemoveParent(e1->Num);
        if (e1->HasFriend(e2->Num)) e1->RemoveFriendship(e2->Num);
    }
    TGShortLine::EraseIfShown();
}

void TGFixLine::DrawIfShown() {
    TGShortLine::DrawIfShown();
    // After drawing, the ends are bound again and the chosen end is moved to its own position
    // rounded half to even, through the document.
    BindEndpoints();
    if (TGPoint* start = RestoreEndpoint())
        Doc().MoveAndUpdate(start->Num, RoundHalfEven(start->X), RoundHalfEven(start->Y));
}

void TGFixLine::Dispose() {
    const std::int32_t n1 = AbsNum(Parents[1]);
    const std::int32_t n2 = AbsNum(Parents[2]);
    // For each end, the friend entries naming the other end are removed, then the child entries
    // naming this segment or the other end, then the first parent slot naming the other end. Slots
    // after it move left.
    for (int k = 0; k < 2; ++k) {
        const std::int32_t own = k == 0 ? n1 : n2;
        const std::int32_t other = k == 0 ? n2 : n1;
        TGPoint* e = own == 0 ? nullptr : AsPoint(Doc().FindByNum(own));
        if (!e) continue;
        for (int i = e->Friends.Count() - 1; i >= 0; --i)
            if (e->Friends[i].Num == other) e->Friends.Delete(i);
        for (int i = e->Children.Count() - 1; i >= 0; --i) {
            const std::int32_t c = AbsNum(e->Children[i].Num);
            if (c == Num || c == other) e->Children.Delete(i);
        }
        Doc().StructureChanged();
        for (int i = 1; i <= 3; ++i)
            if (AbsNum(e->Parents[i]) == other && other != 0) {
                for (int j = i; j < 3; ++j)
                    e->Parents[j] = e->Parents[j + 1];
                e->Parents[3] = 0;
                break;
            }
    }
    // The base Dispose then runs EraseIfShown through the virtual call, so this class's unbinding
    // runs too.
    TGShortLine::Dispose();
}

// ---- TGLongLine --------------------------------------------------------------------------------

TGLongLine::TGLongLine(TGeoObjListe& doc, std::int32_t p1, std::int32_t p2, bool visible)
    : TGShortLine(doc, p1, p2, visible, 'g') {
    // Through the delegated base form, so no measure sync; this Recompute already extends the line
    // to the view.
    Recompute();
    Draw();
    ObjType = otLongLine;
    AutoName();
}

// Deferred: neither recomputed nor drawn; the caller does both.
TGLongLine::TGLongLine(TGeoObjListe& doc, std::int32_t p1, std::int32_t p2, bool visible, Deferred)
    : TGShortLine(doc, p1, p2, visible, 'g') {
    ObjType = otLongLine;
    AutoName();
}

TGLongLine::TGLongLine(TGeoObjListe& doc, FromStream tag) : TGShortLine(doc, tag, 'g') {}

void TGLongLine::ExtendToView() {
    if (!Has(gfDefined)) return;
    // gfInWorld is assumed at first and is cleared only when the anchor falls outside the world.
    SetFlag(gfInWorld);
    const double dx = X2 - X1;
    const double dy = Y2 - Y1;
    const double len = std::sqrt(dx * dx + dy * dy);
    // Coinciding points give no direction, so the line is undefined.
    if (len < Eps) {
        ClearFlag(gfDefined);
        return;
    }
    const TWorld& world = Ctx().World;
    double ax = 0;
    double ay = 0;
    // The anchor is the first end inside the world, else the second, else the foot of the
    // perpendicular from the world centre.
    if (world.InWorld(X1, Y1)) {
        ax = X1;
        ay = Y1;
    } else if (world.InWorld(X2, Y2)) {
        ax = X2;
        ay = Y2;
    } else {
        bool ok = false;
        PerpendicularFoot(X1, Y1, X2, Y2, world.CentreX, world.CentreY, ax, ay, ok);
        if (!ok) {
            ClearFlag(gfDefined);
            return;
        }
        // The line misses the view; it stays defined.
        if (!world.InWorld(ax, ay)) ClearFlag(gfInWorld);
    }
    // Each end lies three world radii from the anchor along the direction. For example, with dx
    // 10, dy 0 and radius 100, k is 30 and the ends lie at ax ± 300.
    const double k = 3 * world.Radius / len;
    X1 = ax - k * dx;
    Y1 = ay - k * dy;
    X2 = ax + k * dx;
    Y2 = ay + k * dy;
}

void TGLongLine::Recompute() {
    TGShortLine::Recompute();
    ExtendToView();
}

double TGLongLine::DistanceTo(int x, int y) {
    // Distance to the whole line, with no restriction to the end points.
    HitDist = DistancePointLine(X1, Y1, X2, Y2, x, y);
    return HitDist;
}

void TGLongLine::Translate(double dx, double dy) {
    // Moving the ends changes the anchor, so the line is extended again.
    TGShortLine::Translate(dx, dy);
    ExtendToView();
}

void TGLongLine::ScaleAbout(double cx, double cy, double f) {
    // Scaling changes the anchor as well, so the line is extended again.
    TGShortLine::ScaleAbout(cx, cy, f);
    ExtendToView();
}

std::string TGLongLine::Describe() {
    return FormatDescription(4, {Name(), ParentName(1), ParentName(2)});
}

// ---- TGBaseLine --------------------------------------------------------------------------------

TGBaseLine::TGBaseLine(TGeoObjListe& doc, int x1, int y1, int x2, int y2, bool visible)
    : TGLongLine(doc, 0, 0, visible, Deferred{}) {
    // It has no parents, so the Deferred form avoids a recompute from nonexistent points.
    ObjType = otBaseLine;
    AutoName();
    X1 = x1;
    Y1 = y1;
    X2 = x2;
    Y2 = y2;
    // Cast before subtracting, so large ints cannot overflow in the difference.
    DirX = static_cast<double>(x2) - x1;
    DirY = static_cast<double>(y2) - y1;
    SetFlag(gfDefined);
    ExtendToView();
    Draw();
}

TGBaseLine::TGBaseLine(TGeoObjListe& doc, FromStream tag) : TGLongLine(doc, tag) {}

void TGBaseLine::Recompute() {
    // Always defined: the line passes through the document's DragX and DragY with the fixed
    // direction.
    SetFlag(gfDefined);
    X1 = Doc().DragX;
    Y1 = Doc().DragY;
    X2 = X1 + DirX;
    Y2 = Y1 + DirY;
    ExtendToView();
}

std::string TGBaseLine::Describe() {
    return FormatDescription(5, {Name()});
}

// ---- TGDirLine ---------------------------------------------------------------------------------

TGDirLine::TGDirLine(TGeoObjListe& doc, std::int32_t r, std::int32_t v, double angle, bool visible,
                     Deferred)
    : TGLongLine(doc, r, v, false, Deferred{}) {
    // The base is built invisible and gfVisible is set only here.
    ObjType = otDirLine;
    Angle = angle;
    if (visible) SetFlag(gfVisible);
}

TGDirLine::TGDirLine(TGeoObjListe& doc, std::int32_t r, std::int32_t v, double angle, bool visible)
    : TGDirLine(doc, r, v, angle, visible, Deferred{}) {
    Recompute();
    Draw();
}

TGDirLine::TGDirLine(TGeoObjListe& doc, FromStream tag) : TGLongLine(doc, tag) {}

bool TGDirLine::HasSameValue(const TSameValue& value) const {
    // Two angles count as equal within Eps.
    return std::fabs(value.Number - Angle) < Eps;
}

void TGDirLine::Recompute() {
    const TGPoint* r = PointByNum(Doc(), Parents[1]);
    const TGPoint* v = PointByNum(Doc(), Parents[2]);
    // Either point missing or undefined makes the line undefined, with its ends unchanged.
    if (!r || !v || !r->IsDefined() || !v->IsDefined()) {
        ClearFlag(gfDefined);
        return;
    }
    X1 = v->X;
    Y1 = v->Y;
    // The line passes through the vertex Parents[2]. Its direction is Angle minus the direction
    // from the vertex to Parents[1]. The second point, 100 units away, only fixes the direction
    // before ExtendToView.
    const double theta = Angle - VectorAngle(r->X - v->X, r->Y - v->Y);
    X2 = X1 + 100 * std::cos(theta);
    Y2 = Y1 + 100 * std::sin(theta);
    SetFlag(gfDefined);
    ExtendToView();
}

std::string TGDirLine::Describe() {
    // The angle is shown in degrees, three decimals, width 8.
    return FormatDescription(
        6, {Name(), FixedTrimmed(RadToDeg(Angle), 8), ParentName(1), ParentName(2)});
}
