// TGPoint: position, binding to lines, circles and fixed-length partners, look, picking.
#include "objects/points.h"

#include <cmath>
#include <cstdlib>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "objects/circles.h"
#include "objects/lines.h"
#include "objects/texts.h"

namespace {
// Parent entries may be stored negative, and lookups use the magnitude: -12 and 12 both find
// object 12.
std::int32_t AbsNum(std::int32_t v) {
    // INT32_MIN has no positive counterpart; no object can carry that number anyway.
    return v < 0 ? (v == INT32_MIN ? INT32_MAX : -v) : v;
}

// Centre and radius of a circle object (codes 40-45).
bool CircleOf(const TGeoObj* o, double& mx, double& my, double& r) {
    // Returns false and leaves mx, my and r untouched when o is null or not of the circle kind;
    // the callers start them at 0.
    if (!o || !IsOfKind(49, o->ObjType)) return false;
    const auto* c = static_cast<const TGCircle*>(o);
    mx = c->X1;
    my = c->Y1;
    r = c->Radius;
    return true;
}

// Only the plain segment and the fixed-length segment confine a point to the stretch between their
// end points; lines and circles have no ends.
bool IsSegmentCode(int code) {
    return code == otShortLine || code == otFixLine;
}

// Strictly between the end points A and B: (A - S)·(B - S) < 0.
bool StrictlyBetween(const TGShortLine& q, double sx, double sy) {
    // Example: A = (0,0), B = (10,0). S = (4,0) gives (-4)(6) = -24, so it is between. An end
    // point gives 0 and S = (12,0) gives 24, so neither is between.
    return (q.X1 - sx) * (q.X2 - sx) + (q.Y1 - sy) * (q.Y2 - sy) < 0;
}
} // namespace

// ---- construction ------------------------------------------------------------------------

TGPoint::TGPoint(TGeoObjListe& doc, bool visible, double x, double y) : TGeoObj(doc, visible) {
    // Named and drawn at once; Draw goes through DrawShape, which draws nothing unless the point
    // is drawable.
    ObjType = otPoint;
    AutoName();
    X = x;
    Y = y;
    Draw();
}

TGPoint::TGPoint(TGeoObjListe& doc, FromStream tag) : TGeoObj(doc, tag) {}

// The new point takes over the source's number, name, children and shown-name flag. The source is
// hidden and parked at number 30000, so its number is free before the new point is given it.
TGPoint* TGPoint::CreateFrom(TGPoint& source) {
    TGeoObjListe& doc = source.Doc();
    // Built invisible, so that nothing is drawn before the position is known.
    auto* p = new TGPoint(doc, false, 0, 0);
    if (source.IsDrawable()) p->SetFlag(gfVisible);
    if (doc.Count() > 4) source.RemoveParent(doc.At(4)->Num);
    source.Erase();
    source.ClearFlag(gfVisible);
    p->X = source.X;
    p->Y = source.Y;
    const std::int32_t n = source.Num;
    doc.Renumber(&source, 30000);
    doc.Renumber(p, n);
    // Dependents now belong to the new point, so the source's list is emptied rather than shared.
    for (const TObjNum& c : source.Children)
        p->Children.Add(c.Num);
    source.Children.Clear();
    p->SetName(source.Name());
    --doc.NextPointNo;
    if (source.Has(gfNameShown)) p->SetFlag(gfNameShown);
    if (p->IsDrawable()) p->Draw();
    return p;
}

// ---- friends -------------------------------------------------------------------------------

void TGPoint::AddFriendship(std::int32_t n) {
    // Friendship is kept on both sides, and a number that is not a point is ignored.
    TGPoint* other = AsPoint(Doc().FindByNum(n));
    if (!other) return;
    Friends.Add(n);
    other->Friends.Add(Num);
}

// Every entry for n is removed, duplicates included, and the same count of reverse entries is then
// removed from the partner.
void TGPoint::RemoveFriendship(std::int32_t n) {
    int removed = 0;
    for (int i = Friends.Count() - 1; i >= 0; --i)
        if (Friends[i].Num == n) {
            Friends.Delete(i);
            ++removed;
        }
    if (removed == 0) return;
    // The reverse entries; the call back to this point finds nothing left to remove.
    if (TGPoint* other = AsPoint(Doc().FindByNum(n)))
        for (int k = 0; k < removed; ++k)
            other->RemoveFriendship(Num);
}

// ---- slots -----------------------------------------------------------------------------------

void TGPoint::Dispose() {
    Friends.Clear();
    ClearFlag(gfMarked);
    TGeoObj::Dispose();
}

// ---- the point mark --------------------------------------------------------------------------

void TGPoint::SelectPointPen(TSurface& s, bool drawing) const {
    // The first matching case sets the pen: erasing paints in the background colour, then selected
    // and marked, selected, delete mark, visible (styles 0 and 2 filled, 1 and 3 hollow, others
    // pen only), ghost. When nothing matches, the surface's pen is left unchanged.
    const TColor background = Ctx().BackgroundColor;
    if (!drawing) {
        s.SetPenAndBrush(psSolid, background, PenWidth, bsSolid, background);
    } else if (Has(gfSelected | gfMarked)) {
        s.SetPenAndBrush(psSolid, ColorTable[7], 3, bsSolid, ColorTable[3]);
    } else if (Has(gfSelected)) {
        s.SetPenAndBrush(psSolid, ColorTable[3], 3, bsSolid, ColorTable[3]);
    } else if (Has(gfDeleteMark)) {
        s.SetPenAndBrush(psSolid, ColorTable[7], 3, bsSolid, ColorTable[7]);
    } else if (Has(gfVisible)) {
        if (PointStyle == 0 || PointStyle == 2)
            s.SetPenAndBrush(psSolid, Color, PenWidth, bsSolid, Color);
        else if (PointStyle == 1 || PointStyle == 3)
            s.SetPenAndBrush(psSolid, Color, PenWidth, bsClear, Color);
        else
            s.SetPen(psSolid, Color, PenWidth);
    } else if (Has(gfGhost)) {
        s.SetPenAndBrush(psSolid, ColorTable[1], 1, bsClear, Color);
    }
}

void TGPoint::DrawShape(bool drawing) {
    if (!IsDrawable()) return;
    if (TSurface* s = Ctx().Surface) PaintMark(*s, drawing, X, Y);
}

void TGPoint::PaintMark(TSurface& s, bool drawing, double px, double py) const {
    SelectPointPen(s, drawing);
    // A mark far beyond the device range (only a damaged file puts one there) is not drawn:
    // its box would overflow the integers.
    constexpr int limit = INT32_MAX / 4;
    // With both the point size and the position inside INT32_MAX / 4, the box bounds x ± c + 1
    // stay far inside int range.
    const int c = Ctx().Params.Punktgröße;
    if (c > limit || c < -limit) return;
    int x = 0;
    int y = 0;
    if (std::fabs(px) < limit && std::fabs(py) < limit) {
        // Inside the limit (NaN is not) the position rounds without RoundHalfEven's own tests,
        // and the rounded position stays inside it.
        x = RoundHalfEvenInRange(px);
        y = RoundHalfEvenInRange(py);
    } else {
        x = RoundHalfEven(px);
        y = RoundHalfEven(py);
        if (x > limit || x < -limit || y > limit || y < -limit) return;
    }
    // Visible, unselected points of styles 0 and 1 get a round mark 2c+1 wide. Every other shown
    // or ghost point gets a square from x-c+1 to x+c.
    if (Has(gfVisible) && PointStyle < 2 && !HasAny(gfSelected | gfDeleteMark))
        s.Ellipse(x - c, y - c, x + c + 1, y + c + 1);
    else if (HasAny(gfVisible | gfGhost))
        s.Rectangle(x - c + 1, y - c + 1, x + c, y + c);
}

void TGPoint::SelectPen(bool drawing) {
    if (TSurface* s = Ctx().Surface) SelectPointPen(*s, drawing);
}

// The distance is also kept in HitDist for picking.
double TGPoint::DistanceTo(int x, int y) {
    const double dx = X - x;
    const double dy = Y - y;
    HitDist = std::sqrt(dx * dx + dy * dy);
    return HitDist;
}

void TGPoint::Recompute() {
    SetFlag(gfDefined | gfInWorld);
    TGeoObjListe& doc = Doc();
    if (Parents[1] == 0) {
        // Only the point being moved is recomputed while free.
        X = doc.DragX;
        Y = doc.DragY;
        return;
    }
    // The working position is the drag position for the point being dragged, otherwise its current
    // place; every constraint below projects from it.
    double wx = X;
    double wy = Y;
    if (doc.DragNum == Num) {
        wx = doc.DragX;
        wy = doc.DragY;
    }
    const bool moving = doc.DragNum == Num;
    TGeoObj* p = doc.FindByNum(AbsNum(Parents[1]));
    // A missing or undefined first parent leaves the point undefined, and its old position is
    // kept.
    if (!p || !p->IsDefined()) {
        ClearFlag(gfDefined);
        return;
    }
    TGeoObj* q = Parents[2] != 0 ? doc.FindByNum(AbsNum(Parents[2])) : nullptr;
    // A second parent is only required to exist and be defined when its entry is positive.
    if (Parents[2] > 0 && (!q || !q->IsDefined())) {
        ClearFlag(gfDefined);
        return;
    }

    // Bound to a point: a negative u from FixedLengthBetween means no fixed-length segment joins
    // them.
    if (const TGPoint* pp = AsPoint(p)) {
        const double u = doc.FixedLengthBetween(Num, AbsNum(Parents[1]));
        if (Parents[2] == 0) {
            const double dx = wx - pp->X;
            const double dy = wy - pp->Y;
            const double d = std::sqrt(dx * dx + dy * dy);
            // Moves to distance u from P toward the working position. Example: P = (0,0), u = 5,
            // working (6,8), d = 10 gives (3,4). At d ≤ Eps the point stays put.
            if (u > 0 && d > Eps) {
                X = pp->X + dx * u / d;
                Y = pp->Y + dy * u / d;
            }
        } else {
            // On the circle about P with the fixed length, and on Q.
            double s1x = 0, s1y = 0, s2x = 0, s2y = 0;
            bool ok1 = false, ok2 = false;
            double mx = 0, my = 0, r = 0;
            if (u < 0 || !q) {
                // No segment of fixed length joins the two: nothing to keep.
            } else if (CircleOf(q, mx, my, r)) {
                IntersectCircles(pp->X, pp->Y, u, mx, my, r, s1x, s1y, s2x, s2y, ok1, ok2);
            } else if (IsOfKind(39, q->ObjType)) {
                const auto* l = static_cast<const TGShortLine*>(q);
                IntersectLineCircle(pp->X, pp->Y, u, l->X1, l->Y1, l->X2, l->Y2, s1x, s1y, s2x, s2y,
                                    ok1, ok2);
            } else if (const TGPoint* qp = AsPoint(q)) {
                const double v = doc.FixedLengthBetween(Num, AbsNum(Parents[2]));
                if (v >= 0)
                    IntersectCircles(pp->X, pp->Y, u, qp->X, qp->Y, v, s1x, s1y, s2x, s2y, ok1,
                                     ok2);
            }
            // Puts a lone second solution into slot 1, so below s1 is always the valid one.
            if (!ok1 && ok2) {
                s1x = s2x;
                s1y = s2y;
                ok1 = true;
                ok2 = false;
            }
            if (!ok1) {
                ClearFlag(gfDefined);
            } else {
                double sx = s1x;
                double sy = s1y;
                // Of two solutions the one nearer the current X, Y wins, not the one nearer the
                // working position, so the point does not jump to the other branch.
                if (ok2) {
                    const double d1 = (s1x - X) * (s1x - X) + (s1y - Y) * (s1y - Y);
                    const double d2 = (s2x - X) * (s2x - X) + (s2y - Y) * (s2y - Y);
                    if (d2 < d1) {
                        sx = s2x;
                        sy = s2y;
                    }
                }
                // On a segment only a solution strictly between its ends counts. While dragging, a
                // solution outside leaves the point where it was instead of making it undefined.
                if (IsSegmentCode(q->ObjType)) {
                    if (StrictlyBetween(*static_cast<const TGShortLine*>(q), sx, sy)) {
                        X = sx;
                        Y = sy;
                    } else if (!moving) {
                        ClearFlag(gfDefined);
                    }
                } else {
                    X = sx;
                    Y = sy;
                }
            }
        }
    } else if ((p->ObjType >= 26 && p->ObjType <= 39) || p->ObjType == otXLine) {
        const auto* l = static_cast<const TGShortLine*>(p);
        double fx = 0, fy = 0;
        bool ok = false;
        PerpendicularFoot(l->X1, l->Y1, l->X2, l->Y2, wx, wy, fx, fy, ok);
        if (IsSegmentCode(p->ObjType)) {
            if (ok && StrictlyBetween(*l, fx, fy)) {
                X = fx;
                Y = fy;
            } else if (!moving) {
                ClearFlag(gfDefined);
            }
        } else if (ok) {
            X = fx;
            Y = fy;
        } else {
            ClearFlag(gfDefined);
        }
    } else {
        // On a circle the point is projected radially. Example: centre (0,0), r = 5, working
        // (0,10) gives (0,5). At the centre the direction is lost, so the point becomes undefined.
        double mx = 0, my = 0, r = 0;
        if (!CircleOf(p, mx, my, r)) {
            // Neither a point, a line nor a circle: nothing to lie on.
            ClearFlag(gfDefined);
        } else {
            const double dx = wx - mx;
            const double dy = wy - my;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d > Eps) {
                X = mx + dx * r / d;
                Y = my + dy * r / d;
            } else {
                ClearFlag(gfDefined);
            }
        }
    }
    // gfInWorld was set on entry and is cleared here for a defined point outside the world.
    if (Has(gfDefined) && !Ctx().World.InWorld(X, Y)) ClearFlag(gfInWorld);
}

// The world flag is checked again after every move, since translating can carry the point in or
// out.
void TGPoint::Translate(double dx, double dy) {
    X += dx;
    Y += dy;
    if (Ctx().World.InWorld(X, Y))
        SetFlag(gfInWorld);
    else
        ClearFlag(gfInWorld);
}

void TGPoint::ScaleAbout(double cx, double cy, double f) {
    X = cx + (X - cx) * f;
    Y = cy + (Y - cy) * f;
    if (Ctx().World.InWorld(X, Y))
        SetFlag(gfInWorld);
    else
        ClearFlag(gfInWorld);
}

void TGPoint::Draw() {
    DrawShape(true);
}

void TGPoint::Erase() {
    DrawShape(false);
}

// The place is taken before Recompute, while the old position is still known.
void TGPoint::Refresh() {
    const TFormerPlace was = Place();
    Recompute();
    MoveShapeFrom(*this, was);
}

// The old mark is painted over only if it was shown there. The new one is painted only if the
// point is drawable now.
void TGPoint::RepaintMoved(TSurface& s, const TFormerPlace& was) {
    if (was.Shown) PaintMark(s, false, was.X, was.Y);
    if (IsDrawable()) PaintMark(s, true, X, Y);
}

// Free points are described by name only, bound points with their first parent's name, which is
// empty if that parent is missing.
std::string TGPoint::Describe() {
    if (Parents[1] <= 0) return FormatDescription(0, {Name()});
    const TGeoObj* p = Doc().FindByNum(Parents[1]);
    return FormatDescription(35, {Name(), p ? std::string_view(p->Name()) : std::string_view()});
}
