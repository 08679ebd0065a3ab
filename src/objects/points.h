// TGPoint: free base points, points bound to a line or circle, and the base of every point class.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "kernel/colors.h"
#include "kernel/mathlib.h"
#include "objects/geoobj.h"

// Every object whose type code is a point code (IsOfKind(29, ObjType), codes 10-25) is a
// TGPoint or one of its subclasses, so any point's position is read with
//     if (TGPoint* p = AsPoint(o)) use(p->X, p->Y);
// which is the same as `IsOfKind(29, o->ObjType)` followed by `static_cast<TGPoint*>(o)`.
class TGPoint : public TGeoObj, public TMovingShape {
public:
    // A new base point (type 10) at (x, y), named "P<k>" and drawn.
    TGPoint(TGeoObjListe& doc, bool visible, double x, double y);

    // A free point that takes the place of the point `source` (a point with fixed
    // coordinates about to be disposed): it takes over the number, the children, the name
    // and the label; `source` is hidden, loses its tie to the unit point at list index 4,
    // gets the number 30000 and its children. The new point is not appended; the caller
    // (the document's ConvertToFreePoint) inserts it right after `source`.
    static TGPoint* CreateFrom(TGPoint& source);

    double X = 0;
    double Y = 0;
    // Numbers of the free points joined to this one by a segment of fixed length.
    TObjPtrList Friends;

    bool HasFriend(std::int32_t n) const { return Friends.Contains(n); }
    void AddFriendship(std::int32_t n);
    void RemoveFriendship(std::int32_t n);

    char NameLetter() const override { return 'P'; }

    void Dispose() override;            // 1
    void SelectPen(bool drawing) final; // 7
    // Recompute, then one call that moves the mark on the surface. A point class that
    // draws more than its mark (its own Draw and Erase) refreshes as every object does.
    void Refresh() override;                                  // 11
    double DistanceTo(int x, int y) override;                 // 16
    void Recompute() override;                                // 17
    void Translate(double dx, double dy) override;            // 18
    void Draw() override;                                     // 19
    void Erase() override;                                    // 20
    void ScaleAbout(double cx, double cy, double f) override; // 21
    std::string Describe() override;                          // 22

    // Erases the mark where it was (if it was shown) and draws it where it is now.
    void RepaintMoved(TSurface& s, const TFormerPlace& was) final;

protected:
    // For points read from a file: every field comes from the record.
    TGPoint(TGeoObjListe& doc, FromStream);
    // Slot 7 and the point shape in its pen and brush (Draw and Erase); inline (below), so
    // that the refreshes of the derived points erase and draw their marks without a call.
    void SelectPointPen(TSurface& s, bool drawing) const;
    void DrawShape(bool drawing);
    // The mark at (x, y) in the pen of drawing or of erasing.
    void PaintMark(TSurface& s, bool drawing, double x, double y) const;

    // Where the mark stands before a recompute.
    TFormerPlace Place() const { return {X, Y, 0, IsDrawable()}; }
};

// ---- the point mark, inline ----------------------------------------------------------------

inline void TGPoint::SelectPointPen(TSurface& s, bool drawing) const {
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

inline void TGPoint::DrawShape(bool drawing) {
    if (!IsDrawable()) return;
    if (TSurface* s = Ctx().Surface) PaintMark(*s, drawing, X, Y);
}

inline void TGPoint::PaintMark(TSurface& s, bool drawing, double px, double py) const {
    SelectPointPen(s, drawing);
    // A mark far beyond the device range (only a damaged file puts one there) is not drawn:
    // its box would overflow the integers.
    constexpr int limit = INT32_MAX / 4;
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
    if (Has(gfVisible) && PointStyle < 2 && !HasAny(gfSelected | gfDeleteMark))
        s.Ellipse(x - c, y - c, x + c + 1, y + c + 1);
    else if (HasAny(gfVisible | gfGhost))
        s.Rectangle(x - c + 1, y - c + 1, x + c, y + c);
}

// The point behind an object, or nullptr when the object is missing or not a point.
// Kind 29 (any point), tested here rather than through IsOfKind: it runs twice per
// recomputed point on every move.
inline TGPoint* AsPoint(TGeoObj* o) {
    return (o && o->ObjType >= 10 && o->ObjType <= 25) ? static_cast<TGPoint*>(o) : nullptr;
}
inline const TGPoint* AsPoint(const TGeoObj* o) {
    return (o && o->ObjType >= 10 && o->ObjType <= 25) ? static_cast<const TGPoint*>(o) : nullptr;
}
