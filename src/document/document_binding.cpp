// Binding a free point to a line or circle, releasing it, and the circularity test of fixed
// segments.
#include "document/document_binding.h"

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "objects/points.h"

TBindResult BindPointToLine(TGeoObjListe& doc, std::int32_t p, std::int32_t l) {
    TGeoObj* po = doc.FindByNum(p);
    TGeoObj* lo = doc.FindByNum(l);
    if (!po || !lo || po == lo || po->ObjType != otPoint || !IsOfKind(48, lo->ObjType))
        return TBindResult::NotApplicable;
    auto* point = static_cast<TGPoint*>(po);

    // A line built from the point (or from its descendants) cannot carry it.
    point->MarkWithDescendants(true);
    const bool lineDepends = lo->Has(gfMarked);
    point->UnmarkWithDescendants();
    if (lineDepends) return TBindResult::TooClose;

    // A point that follows another point at a fixed distance cannot be bound a second time.
    if (point->Parents[1] > 0 && AsPoint(doc.FindByNum(point->Parents[1])))
        return TBindResult::FixedToPoint;

    ReleasePointBinding(doc, p);
    point->AddParent(l);
    doc.MoveAndUpdate(p, RoundHalfEven(point->X), RoundHalfEven(point->Y));
    return TBindResult::Bound;
}

bool ReleasePointBinding(TGeoObjListe& doc, std::int32_t p) {
    TGeoObj* po = doc.FindByNum(p);
    if (!po || po->ObjType != otPoint || po->Parents[1] == 0) return false;
    po->RemoveParent(po->Parents[1]);
    return true;
}

TCircularity TestCircularity(TGeoObjListe& doc, std::int32_t x, std::int32_t y) {
    TGeoObj* xo = doc.FindByNum(x);
    TGeoObj* yo = doc.FindByNum(y);
    if (!xo || !yo) return TCircularity::Fails;
    TCircularity result = TCircularity::Passes;
    xo->MarkWithDescendants(true);
    if (yo->Has(gfMarked)) {
        const std::int32_t bound = yo->Parents[1];
        if (bound <= 0) {
            result = TCircularity::Fails;
        } else {
            // Perhaps y depends on x only through its binding: try without it.
            xo->UnmarkWithDescendants();
            yo->RemoveParent(bound);
            xo->MarkWithDescendants(true);
            if (yo->Has(gfMarked)) {
                yo->AddParent(bound);
                result = TCircularity::Fails;
            } else {
                result = TCircularity::PassesAfterRelease;
            }
        }
    }
    xo->UnmarkWithDescendants();
    return result;
}
