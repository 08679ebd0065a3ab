// The links between an object that owns a term and the measures its term refers to.
#include <cstdlib>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "terms/term.h"

namespace {

// The object a d( ) or w( ) node refers to, or null (missing reference, unknown number).
TGeoObj* ReferredObject(const TGeoObjListe& doc, const TKnoten& n) {
    if ((n.NodeType != ntDist && n.NodeType != ntAngle) || !n.Right) return nullptr;
    // RoundHalfEven saturates, so the absolute value cannot overflow beyond INT_MIN + 1.
    const int rounded = RoundHalfEven(n.Right->Value);
    const std::int32_t num = rounded < -INT32_MAX ? INT32_MAX : std::abs(rounded);
    return doc.FindByNum(num);
}

// Pre-order: the node, then Left, then Right.
template <typename Visit> bool Walk(const TGeoObjListe& doc, const TKnoten* n, Visit& visit) {
    if (!n) return true;
    if (TGeoObj* o = ReferredObject(doc, *n))
        if (!visit(*o)) return false;
    return Walk(doc, n->Left.get(), visit) && Walk(doc, n->Right.get(), visit);
}

} // namespace

void LinkTermParents(TGeoObj& owner, const TKnoten* root) {
    auto link = [&owner](TGeoObj& o) {
        o.Children.Add(owner.Num);
        return true;
    };
    Walk(owner.Doc(), root, link);
}

void UnlinkTermParents(TGeoObj& owner, const TKnoten* root) {
    auto unlink = [&owner](TGeoObj& o) {
        owner.RemoveParent(o.Num);
        return true;
    };
    Walk(owner.Doc(), root, unlink);
}

bool TermParentsValid(const TGeoObj& owner, const TKnoten* root) {
    auto unmarked = [](TGeoObj& o) { return !o.Has(gfMarked); };
    return Walk(owner.Doc(), root, unmarked);
}
