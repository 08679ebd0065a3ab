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

    void Dispose() override;                                  // 1
    void SelectPen(bool drawing) final;                       // 7
    void Refresh() override;                                  // 11
    double DistanceTo(int x, int y) override;                 // 16
    void Recompute() override;                                // 17
    void Translate(double dx, double dy) override;            // 18
    void Draw() override;                                     // 19
    void Erase() override;                                    // 20
    void ScaleAbout(double cx, double cy, double f) override; // 21
    std::string Describe() override;                          // 22

    // A refresh recomputes and then makes one call that moves the mark on the surface, which
    // hands it back here: the mark is erased where it was (if it was shown) and drawn where it
    // is now. A point class that draws more than its mark (its own Draw and Erase) refreshes
    // as every object does.
    void RepaintMoved(TSurface& s, const TFormerPlace& was) final;

protected:
    // For points read from a file: every field comes from the record.
    TGPoint(TGeoObjListe& doc, FromStream);
    // Slot 7 and the point shape in its pen and brush (Draw and Erase).
    void SelectPointPen(TSurface& s, bool drawing) const;
    void DrawShape(bool drawing);
    // The mark at (x, y) in the pen of drawing or of erasing.
    void PaintMark(TSurface& s, bool drawing, double x, double y) const;

    // Where the mark stands before a recompute.
    TFormerPlace Place() const { return {X, Y, 0, IsDrawable()}; }
};

// The point behind an object, or nullptr when the object is missing or not a point.
// Kind 29 (any point), tested here rather than through IsOfKind: it runs twice per
// recomputed point on every move.
inline TGPoint* AsPoint(TGeoObj* o) {
    return (o && o->ObjType >= 10 && o->ObjType <= 25) ? static_cast<TGPoint*>(o) : nullptr;
}
inline const TGPoint* AsPoint(const TGeoObj* o) {
    return (o && o->ObjType >= 10 && o->ObjType <= 25) ? static_cast<const TGPoint*>(o) : nullptr;
}
