// Document operations: undoable removal, restore, deletion, duplicates, ghosts, blinking.
#include <algorithm>

#include "document/geoobjliste.h"

// ---- removal for undo ---------------------------------------------------------------

// Descendants are removed before their ancestor (a post-order walk of the children, last
// child first). The walk runs on an explicit stack; the stamp stops a cycle of links.
void TGeoObjListe::RemoveWithDescendants(TGeoObj* root) {
    if (!root || root->FListIndex < 0 || root->FListIndex > FLastActive) return;
    const std::uint32_t stamp = NextWalkStamp();
    const std::size_t base = FWalkFrames.size();
    root->FWalkStamp = stamp;
    FWalkFrames.push_back({root, root->Children.Count() - 1});
    while (FWalkFrames.size() > base) {
        TWalkFrame& f = FWalkFrames.back();
        TGeoObj* o = f.Obj;
        if (f.Next >= 0) {
            const int i = f.Next--;
            if (i >= o->Children.Count()) continue;
            TGeoObj* c = FindByNum(o->Children[i].Num);
            if (!c) continue;
            if (c->ObjType == otPoint) {
                c->RemoveParent(o->Num);
            } else if (c->FListIndex >= 0 && c->FListIndex <= FLastActive &&
                       c->FWalkStamp != stamp) {
                c->FWalkStamp = stamp;
                FWalkFrames.push_back({c, c->Children.Count() - 1});
            }
        } else {
            FWalkFrames.pop_back();
            if (o->FListIndex < 0 || o->FListIndex > FLastActive) continue;
            o->EraseIfShown();
            Move(o->FListIndex, FLastActive);
            SetLastActive(FLastActive - 1);
            SetModified();
        }
    }
}

void TGeoObjListe::Restore(TGeoObj* o) {
    if (!o || o->FListIndex < 0) return;
    if (o->FListIndex > FLastActive) {
        Move(o->FListIndex, FLastActive + 1);
        SetLastActive(FLastActive + 1);
        // Another active object with the same name (the index counts o itself): o gets a new
        // name, which AutoName picks free among all active names, so one renaming settles
        // what a comparison with every active object would.
        auto same = FActiveNames.find(o->FName);
        if (same != FActiveNames.end() && same->second > 1) o->AutoName();
        SetModified();
        // Marks of a command that ran when it went are not part of the drawing.
        o->ClearFlag(gfTransient);
        // While removed it followed its parents' moves without what it uses being active (a
        // term finds only active measures): it is computed again from what stands now. An
        // object without parents reads the pointer when recomputed and has nothing to follow;
        // nobody drags it now.
        if (o->Parents[1] != 0) {
            const std::int32_t dragNum = DragNum;
            DragNum = 0;
            o->Recompute();
            DragNum = dragNum;
        }
        o->DrawIfShown();
    } else {
        o->SetVisible(true);
    }
}

// ---- permanent deletion -----------------------------------------------------------------

// Disposes one object whose children are gone and takes it out of the list. The
// references that other objects may still hold to its number are cleared by
// ClearStaleReferences, once for a whole batch of deletions.
void TGeoObjListe::DeleteOne(TGeoObj* o) {
    FDeletedNums.insert(o->Num);
    if (o->FListIndex <= FLastActive) SetLastActive(FLastActive - 1);
    o->Dispose();
    Extract(o->FListIndex);
    delete o;
}

void TGeoObjListe::ClearStaleReferences() {
    if (FDeletedNums.empty()) return;
    StructureChanged();
    for (int i = Count() - 1; i >= 0; --i) {
        TGeoObj* o = FItems[static_cast<std::size_t>(i)];
        if (FDeletedNums.count(o->Parents[1]) != 0) o->Parents[1] = 0;
        for (int k = o->Children.Count() - 1; k >= 0; --k)
            if (FDeletedNums.count(o->Children[k].Num) != 0) o->Children.Delete(k);
    }
    FDeletedNums.clear();
}

void TGeoObjListe::DeleteWithDescendants(TGeoObj* root) {
    if (!root || root->FListIndex < 0) return;
    ++FDeleteBatch;
    const std::uint32_t stamp = NextWalkStamp();
    const std::size_t base = FWalkFrames.size();
    root->FWalkStamp = stamp;
    FWalkFrames.push_back({root, 0});
    while (FWalkFrames.size() > base) {
        TGeoObj* o = FWalkFrames.back().Obj;
        if (o->Children.Count() > 0) {
            const std::int32_t cn = o->Children[0].Num;
            TGeoObj* c = FindByNum(cn);
            if (!c || c == o || c->FWalkStamp == stamp) {
                // A dangling entry or a cycle of links: drop the entry so the loop ends.
                for (int k = o->Children.Count() - 1; k >= 0; --k)
                    if (o->Children[k].Num == cn) o->Children.Delete(k);
            } else if (c->ObjType == otPoint) {
                c->RemoveParent(o->Num);
                if (o->Children.Count() > 0 && o->Children[0].Num == cn) o->Children.Delete(0);
            } else {
                c->FWalkStamp = stamp;
                FWalkFrames.push_back({c, 0});
            }
        } else {
            FWalkFrames.pop_back();
            // Its disposal removes its entries from its parents' children; an entry left
            // in an inconsistent parent is dropped above as dangling.
            DeleteOne(o);
        }
    }
    if (--FDeleteBatch == 0) ClearStaleReferences();
}

void TGeoObjListe::PurgeRemoved() {
    ++FDeleteBatch;
    while (Count() - 1 > FLastActive) {
        TGeoObj* o = FItems.back();
        o->Flags = static_cast<std::uint16_t>(o->Flags & (gfNameShown | gfInWorld | gfDefined));
        DeleteWithDescendants(o);
    }
    if (--FDeleteBatch == 0) ClearStaleReferences();
    SetLastActive(Count() - 1);
}

void TGeoObjListe::ClearDocument() {
    ++FDeleteBatch;
    PurgeRemoved();
    while (FLastActive > 4 && FLastActive < Count())
        DeleteWithDescendants(FItems[static_cast<std::size_t>(FLastActive)]);
    if (--FDeleteBatch == 0) ClearStaleReferences();
    SetLastActive(std::min(4, Count() - 1));
}

void TGeoObjListe::DeleteLoci() {
    ++FDeleteBatch;
    for (int i = Count() - 1; i >= 0; --i) {
        if (i >= Count()) i = Count() - 1;
        if (i < 0) break;
        TGeoObj* o = FItems[static_cast<std::size_t>(i)];
        if (o->ObjType == otLocLine) DeleteWithDescendants(o);
    }
    if (--FDeleteBatch == 0) ClearStaleReferences();
}

void TGeoObjListe::DeleteMarkedLoci() {
    ++FDeleteBatch;
    for (int i = Count() - 1; i >= 0; --i) {
        if (i >= Count()) i = Count() - 1;
        if (i < 0) break;
        TGeoObj* o = FItems[static_cast<std::size_t>(i)];
        if (o->ObjType == otLocLine && o->Has(gfMarked)) DeleteWithDescendants(o);
    }
    if (--FDeleteBatch == 0) ClearStaleReferences();
    LociToDelete = false;
}

// ---- duplicates ------------------------------------------------------------------------

bool TGeoObjListe::FindDuplicate(std::int32_t t, std::int32_t p1, std::int32_t p2, std::int32_t p3,
                                 double value, const std::string& term, TGeoObj*& found) const {
    TSameValue number;
    number.Number = value;
    TSameValue termValue;
    termValue.TermText = &term;
    return FindDuplicateOf(t, p1, p2, p3, number, termValue, found);
}

bool TGeoObjListe::FindDuplicateTerm(std::int32_t t, std::int32_t p1, std::int32_t p2,
                                     const TKnoten* root, TGeoObj*& found) const {
    TSameValue termValue;
    termValue.TermRoot = root;
    return FindDuplicateOf(t, p1, p2, 0, TSameValue{}, termValue, found);
}

bool TGeoObjListe::FindDuplicateOf(std::int32_t t, std::int32_t p1, std::int32_t p2,
                                   std::int32_t p3, const TSameValue& number,
                                   const TSameValue& termValue, TGeoObj*& found) const {
    found = nullptr;
    if (t == otBaseLine || t == otBaseCircle) return false;
    for (TGeoObj* q : FItems) {
        const int qt = q->ObjType;
        const bool pair = (q->Parents[1] == p1 && q->Parents[2] == p2) ||
                          (q->Parents[1] == p2 && q->Parents[2] == p1);
        const bool ordered = q->Parents[1] == p1 && q->Parents[2] == p2;
        bool match;
        switch (t) {
        case otLxLPt:
        case otDoublePt:
            match = (qt == otLxLPt || qt == otDoublePt) && pair;
            break;
        case otMirrorPt:
        case otCircle:
            match = qt == t && ordered;
            break;
        case otShortLine:
        case otFixLine:
            match = (qt == otShortLine || qt == otFixLine) && pair;
            break;
        case otWHalb:
        case otAngle:
            match = qt == t && ordered && q->Parents[3] == p3;
            break;
        case otDirLine:
            match = qt == otDirLine && ordered && q->HasSameValue(number);
            break;
        case 39:
            match = IsOfKind(39, qt) && pair;
            break;
        case otFixCircle:
            match = qt == otFixCircle && q->Parents[1] == p1 && q->HasSameValue(number);
            break;
        case otXCircle:
            match = qt == otXCircle && q->Parents[1] == p1 && q->HasSameValue(termValue);
            break;
        case otXLine:
            match = qt == otXLine && ordered && q->HasSameValue(termValue);
            break;
        case otAngleWidth:
            match = qt == otAngleWidth && q->Parents[1] == p1;
            break;
        default:
            match = qt == t && pair;
            break;
        }
        if (match) {
            found = q;
            return true;
        }
    }
    return false;
}

// ---- ghosts, deletion preview, selection, blinking ---------------------------------------

void TGeoObjListe::ShowGhosts() {
    for (int i = 0; i <= FLastActive && i < Count(); ++i) {
        TGeoObj* o = FItems[static_cast<std::size_t>(i)];
        if (o->Has(gfVisible) || o->ObjType == otGaugePoint) continue;
        o->SetFlag(gfGhost);
        o->Draw();
    }
}

std::int32_t TGeoObjListe::HideGhosts() {
    std::int32_t count = 0;
    for (TGeoObj* o : FItems) {
        if (!o->Has(gfGhost)) continue;
        o->Erase();
        o->ClearFlag(gfGhost);
        ++count;
    }
    return count;
}

std::int32_t TGeoObjListe::CountDeleteMarked() const {
    std::int32_t count = 0;
    for (int i = 0; i <= FLastActive && i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)]->Has(gfDeleteMark)) ++count;
    return count;
}

void TGeoObjListe::ClearSelection() {
    StructureChanged(); // marks steer the update walk
    for (int i = 0; i <= FLastActive && i < Count(); ++i) {
        TGeoObj* o = FItems[static_cast<std::size_t>(i)];
        o->Erase();
        o->ClearFlag(gfSelected | gfMarked);
        o->Draw();
    }
}

void TGeoObjListe::StartBlinkBaseObjects() {
    if (FLastActive < 5) return;
    for (int i = 5; i <= FLastActive && i < Count(); ++i) {
        TGeoObj* o = FItems[static_cast<std::size_t>(i)];
        if (o->ObjType % 10 == 0) o->StartBlink();
    }
}

void TGeoObjListe::BlinkStep() {
    for (int i = 0; i <= FLastActive && i < Count(); ++i) {
        TGeoObj* o = FItems[static_cast<std::size_t>(i)];
        if (!o->Has(gfBlink)) continue;
        if (BlinkPhase)
            o->Erase();
        else
            o->Draw();
    }
    BlinkPhase = !BlinkPhase;
}

void TGeoObjListe::StopBlink() {
    for (int i = 0; i <= FLastActive && i < Count(); ++i) {
        TGeoObj* o = FItems[static_cast<std::size_t>(i)];
        if (!o->Has(gfBlink)) continue;
        if (!BlinkPhase) o->Draw();
        o->ClearFlag(gfBlink);
    }
}
