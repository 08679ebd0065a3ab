// TGCoordPt: position from the coordinate system, conversion from a base point, rounding.
#include "objects/coordpoint.h"

#include <cmath>

#include "document/geoobjliste.h"
#include "objects/coordsys.h"
#include "objects/texts.h"

namespace {
// Nearest whole number, halves to even, kept as a double so that no range is lost.
double RoundToEven(double v) {
    if (!std::isfinite(v)) return v;
    const double f = std::floor(v);
    const double d = v - f;
    if (d < 0.5) return f;
    if (d > 0.5) return f + 1.0;
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

// The number of the unit point at list index 4, the parent of every point with fixed
// coordinates; 0 without a coordinate system.
std::int32_t UnitPointNum(const TGeoObjListe& doc) {
    return doc.Count() > 4 ? doc.At(4)->Num : 0;
}
} // namespace

TGCoordPt::TGCoordPt(TGeoObjListe& doc, bool visible, double xc, double yc)
    : TGPoint(doc, false, 0, 0) {
    ObjType = otCoordPt;
    AddParent(UnitPointNum(doc));
    PointStyle = 3;
    CoordX = xc;
    CoordY = yc;
    Recompute();
    if (visible) SetFlag(gfVisible);
    Draw();
}

TGCoordPt::TGCoordPt(TGeoObjListe& doc, double x, double y, FromPoint) : TGPoint(doc, false, x, y) {
    ObjType = otCoordPt;
}

TGCoordPt* TGCoordPt::CreateFrom(TGPoint& p) {
    TGeoObjListe& doc = p.Doc();
    // A bound point's line or circle, or its partner at fixed length, would keep the
    // number among its children while the new point does not name it as parent: release
    // the binding first. Segments of fixed length are bound again by the document.
    while (p.Parents[1] != 0)
        p.RemoveParent(p.Parents[1]);
    while (p.Friends.Count() > 0) {
        const std::int32_t friendNum = p.Friends[0].Num;
        p.RemoveFriendship(friendNum);
        // RemoveFriendship removes every entry friendNum, so the loop moves on.
    }
    const std::uint16_t oldFlags = p.Flags;
    p.Erase();
    p.ClearFlag(gfVisible);
    auto* c = new TGCoordPt(doc, p.X, p.Y, FromPoint{});
    if (const TGOrigin* o = OriginOf(doc)) o->DeviceToCoord(c->X, c->Y, c->CoordX, c->CoordY);
    const std::int32_t n = p.Num;
    doc.Renumber(&p, 30000);
    doc.Renumber(c, n);
    c->AddParent(UnitPointNum(doc));
    c->PointStyle = 3;
    for (const TObjNum& child : p.Children)
        c->Children.Add(child.Num);
    p.Children.Clear();
    c->SetVisible((oldFlags & gfVisible) != 0);
    c->SetName(p.Name());
    --doc.NextPointNo;
    if (p.Has(gfNameShown)) c->SetFlag(gfNameShown);
    return c;
}

void TGCoordPt::RoundCoords(std::int32_t step) {
    Erase();
    const double unit = step >= 1 ? step : 1;
    CoordX = RoundToEven(CoordX / unit) * unit;
    CoordY = RoundToEven(CoordY / unit) * unit;
    Recompute();
    Draw();
}

void TGCoordPt::Recompute() {
    const TGOrigin* o = OriginOf(Doc());
    if (!o) return;
    o->CoordToDevice(CoordX, CoordY, X, Y);
    // Zooming scales the point with the rest before the system puts it back: its
    // in-world bit must follow where it really is.
    if (Ctx().World.InWorld(X, Y))
        SetFlag(gfInWorld);
    else
        ClearFlag(gfInWorld);
}

std::string TGCoordPt::Describe() {
    const std::string cx = FixedTrimmed(CoordX, 7);
    const std::string cy = FixedTrimmed(CoordY, 7);
    return FormatDescription(1, {Name(), cx, cy});
}
