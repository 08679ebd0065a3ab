// Document functions around segments of fixed length: the stored length and re-binding.
#include <algorithm>

#include "document/geoobjliste.h"
#include "objects/lines.h"

// The first segment of fixed length in list order from min(a, b) to max(a, b). Such a
// segment is a child of both end points, so the children of the smaller one are searched
// instead of the whole list; among them the lowest list index is the first in list order.
// Runs on the drag path: no allocation, no scan of the list.
double TGeoObjListe::FixedLengthBetween(std::int32_t a, std::int32_t b) const {
    const std::int32_t lo = std::min(a, b);
    const std::int32_t hi = std::max(a, b);
    const TGeoObj* end = FindByNum(lo);
    if (!end) return -1;
    const TGFixLine* best = nullptr;
    for (const TObjNum& c : end->Children) {
        const TGeoObj* o = FindByNum(c.Num);
        if (!o || o->ObjType != otFixLine || o->ListIndex() < 0) continue;
        if (o->Parents[1] != lo || o->Parents[2] != hi) continue;
        if (!best || o->ListIndex() < best->ListIndex()) best = static_cast<const TGFixLine*>(o);
    }
    return best ? best->Length : -1;
}

void TGeoObjListe::RelinkFixedSegments(std::int32_t n) {
    for (int i = 0; i < Count(); ++i) {
        TGeoObj* o = At(i);
        if (o->ObjType == otFixLine && (o->Parents[1] == n || o->Parents[2] == n))
            static_cast<TGFixLine*>(o)->BindEndpoints();
    }
}
