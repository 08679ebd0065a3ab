// Document functions around the coordinate system: creating it, zooming, converting points.
#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "objects/coordpoint.h"
#include "objects/coordsys.h"

void TGeoObjListe::EnsureCoordSystem(double gridStep, bool visible, double x, double y) {
    if (Count() == 0 || At(0)->ObjType != otOrigin) {
        // Each object is in the list before the next one is made: the axes find the
        // origin by its number, the unit points tell the axes apart by their index.
        auto* origin = new TGOrigin(*this, RoundHalfEven(gridStep), x, y, visible);
        InsertAt(0, origin);
        const std::int32_t o = origin->Num;
        auto* xAxis = new TGAxis(*this, o, 100, 0, visible);
        InsertAt(1, xAxis);
        auto* yAxis = new TGAxis(*this, o, 0, 100, visible);
        InsertAt(2, yAxis);
        InsertAt(3, new TGaugePoint(*this, o, xAxis->Num, false));
        InsertAt(4, new TGaugePoint(*this, o, yAxis->Num, false));
    }
    SetLastActive(Count() - 1);
}

// The coordinate system keeps its place and units; the points with fixed coordinates,
// scaled with the rest, go back to their coordinates when the origin is updated.
void TGeoObjListe::ZoomAbout(double cx, double cy, double factor) {
    for (int i = 5; i < Count(); ++i)
        At(i)->ScaleAbout(cx, cy, factor);
    if (const TGOrigin* o = OriginOf(*this))
        MoveAndUpdate(o->Num, RoundHalfEven(o->X), RoundHalfEven(o->Y));
}

namespace {
// Puts `replacement` in the list place of `old` (which carries the number 30000 by now),
// binds the segments of fixed length at number n again and frees `old`.
void TakePlace(TGeoObjListe& doc, TGeoObj* old, TGeoObj* replacement, std::int32_t n) {
    doc.InsertAt(old->ListIndex() + 1, replacement);
    doc.RelinkFixedSegments(n);
    old->Dispose();
    doc.Extract(old->ListIndex());
    delete old;
}
} // namespace

void TGeoObjListe::ConvertToFreePoint(std::int32_t n) {
    TGeoObj* o = FindByNum(n);
    auto* c = dynamic_cast<TGCoordPt*>(o);
    if (!c || o->ObjType != otCoordPt || c->ListIndex() < 0) return;
    TakePlace(*this, c, TGPoint::CreateFrom(*c), n);
}

void TGeoObjListe::ConvertToCoordPoint(std::int32_t n) {
    TGeoObj* o = FindByNum(n);
    // Coordinates need the system; only base points are fixed.
    if (!o || o->ObjType != otPoint || o->ListIndex() < 0 || !OriginOf(*this) || Count() < 5)
        return;
    auto* p = static_cast<TGPoint*>(o);
    TakePlace(*this, p, TGCoordPt::CreateFrom(*p), n);
}
