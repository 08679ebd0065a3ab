// The drawing document: lookup, the update walk, picking, removal, restore and deletion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/geoobjliste.h"
#include "kernel/recording_surface.h"

namespace {

// Records every Refresh into a shared log; distance and type are set by the test.
class TNode : public TGeoObj {
public:
    // The log may be null, as in the picking cases; Refresh then only forwards to the base class.
    TNode(TGeoObjListe& doc, std::vector<std::int32_t>* log, int type = otMiddlePt)
        : TGeoObj(doc, true), Log(log) {
        ObjType = type;
    }
    // All nodes of one fixture share this vector, so its order is the order in which the document
    // called Refresh across the whole drawing.
    std::vector<std::int32_t>* Log;
    // Returned by DistanceTo; the picking tests set it per object to place it inside or outside
    // the catch radius.
    double Dist = 100;
    // Compared with the numeric value of a duplicate search when no term text is given.
    double Value = 0;
    int Draws = 0;
    // The number is logged before the base refresh runs, so the log shows the order in which
    // Refresh was called.
    void Refresh() override {
        if (Log) Log->push_back(Num);
        TGeoObj::Refresh();
    }
    // With a term text only "t" matches, so the table test finds an otXCircle with "t" but not
    // with "u"; otherwise the number must equal Value exactly (0.5 matches, 0.6 does not).
    bool HasSameValue(const TSameValue& v) const override {
        return v.TermText ? *v.TermText == "t" : v.Number == Value;
    }
    // Also stores the distance in HitDist, next to returning it.
    double DistanceTo(int, int) override { return HitDist = Dist; }
    void Recompute() override {}
    void Translate(double, double) override {}
    // Counts only draws that pass IsDrawable, so a test can tell whether an update drew the
    // object.
    void Draw() override {
        if (IsDrawable()) ++Draws;
    }
    void Erase() override {}
    void ScaleAbout(double, double, double) override {}
    std::string Describe() override { return Name(); }
    // The initial of automatic names; none unless a test asks for one.
    char Letter = 0;
    char NameLetter() const override { return Letter; }
};

// Each test gets a fresh context, recording surface, document, refresh log and modification
// counter.
struct Doc : ::testing::Test {
    TContext ctx;
    TRecordingSurface surface;
    TGeoObjListe doc{ctx};
    std::vector<std::int32_t> log;
    int modified = 0;
    // OnModified counts every change the document reports; one Append gives exactly one call.
    Doc() {
        ctx.World.SetRect(TRect{0, 0, 800, 600});
        ctx.Surface = &surface;
        ctx.OnModified = [this] { ++modified; };
    }
    TNode* Add(std::initializer_list<std::int32_t> parents = {}, int type = otMiddlePt) {
        auto* o = new TNode(doc, &log, type);
        // Parents are registered newest first; give them in reverse for [p1, p2, ...].
        std::vector<std::int32_t> ps(parents);
        for (auto it = ps.rbegin(); it != ps.rend(); ++it)
            o->AddParent(*it);
        doc.Append(o);
        return o;
    }
    // Numbers in list order: the active objects up to LastActive, then the removed ones.
    std::vector<std::int32_t> Order() const {
        std::vector<std::int32_t> v;
        for (int i = 0; i < doc.Count(); ++i)
            v.push_back(doc.At(i)->Num);
        return v;
    }
};

// An empty document hands out numbers from 1 and reports LastActive as -1; the first Append makes
// index 0 the last active one.
TEST_F(Doc, NewDocumentAndAppend) {
    EXPECT_EQ(doc.NextNum, 1);
    EXPECT_EQ(doc.LastActive(), -1);
    TNode* a = Add();
    EXPECT_EQ(doc.LastActive(), 0);
    EXPECT_EQ(doc.FindByNum(a->Num), a);
    EXPECT_EQ(doc.FindByNum(99), nullptr);
    EXPECT_EQ(modified, 1);
}

// After Renumber, a and c share one number. FindByNum searches from the end and returns c even
// once c is removed. FindActiveByNum only looks up to LastActive and returns a. Removing b moves
// it past LastActive, so only FindByNum still finds it.
TEST_F(Doc, LookupFindsTheLastObjectWithANumberAndRespectsLastActive) {
    TNode* a = Add();
    TNode* b = Add();
    TNode* c = Add();
    // A damaged file can hold one number twice: the search from the end wins.
    doc.Renumber(c, a->Num);
    EXPECT_EQ(doc.FindByNum(a->Num), c);
    doc.RemoveWithDescendants(c);
    EXPECT_EQ(doc.FindByNum(a->Num), c);
    EXPECT_EQ(doc.FindActiveByNum(a->Num), a);
    EXPECT_EQ(doc.FindActiveByNum(b->Num), b);
    doc.RemoveWithDescendants(b);
    EXPECT_EQ(doc.FindActiveByNum(b->Num), nullptr);
    EXPECT_EQ(doc.FindByNum(b->Num), b);
    // Huge numbers go through the map.
    doc.Renumber(b, 2000000000);
    EXPECT_EQ(doc.FindByNum(2000000000), b);
    // 1999999999 belongs to no object, so the map must not answer for a neighbouring number.
    EXPECT_EQ(doc.FindByNum(b->Num - 1), nullptr);
}

// p1 and p2 are roots; s1 and m hang on both; late hangs on s1 and m; other hangs only on p2.
// Moving p1 refreshes p1, s1 and m, then late once, even though two marked parents reach it. other
// is never refreshed, and no mark is left afterwards.
TEST_F(Doc, MoveAndUpdateRefreshesEachDescendantOnceAfterAllItsParents) {
    TNode* p1 = Add();
    TNode* p2 = Add();
    TNode* s1 = Add({p1->Num, p2->Num});
    TNode* m = Add({p1->Num, p2->Num});
    TNode* late = Add({s1->Num, m->Num}); // two marked parents
    TNode* other = Add({p2->Num});
    doc.MoveAndUpdate(p1->Num, 10, 20);
    EXPECT_EQ(doc.DragNum, p1->Num);
    EXPECT_EQ(doc.DragX, 10);
    EXPECT_EQ(doc.DragY, 20);
    EXPECT_EQ(log, (std::vector<std::int32_t>{p1->Num, s1->Num, m->Num, late->Num}));
    for (int i = 0; i < doc.Count(); ++i)
        EXPECT_FALSE(doc.At(i)->Has(gfMarked));
    (void)other;
    log.clear();
    doc.MoveAndUpdate(12345, 0, 0); // a missing object: nothing happens
    EXPECT_TRUE(log.empty());
}

// Detaches from its parents while it is refreshed, as a locus does.
class TDetaching : public TNode {
public:
    using TNode::TNode;
    // Parents[1] is the first parent slot; the loop drops parents until none is left, which
    // changes p's child list while the walk is still running over it.
    void Refresh() override {
        TNode::Refresh();
        while (Parents[1] != 0)
            RemoveParent(Parents[1]);
    }
};

// locus is appended before seg and both hang on p. The test checks that seg is still refreshed, in
// list order, after locus has detached from p.
TEST_F(Doc, AChildThatDetachesDuringTheWalkDoesNotHideItsSibling) {
    TNode* p = Add();
    auto* locus = new TDetaching(doc, &log);
    locus->AddParent(p->Num);
    doc.Append(locus);
    TNode* seg = Add({p->Num});
    doc.MoveAndUpdate(p->Num, 5, 5);
    EXPECT_EQ(log, (std::vector<std::int32_t>{p->Num, locus->Num, seg->Num}));
    EXPECT_FALSE(seg->Has(gfMarked));
}

// A negative parent number links b to a as a temporary partner. The move clears that link on both
// sides: b's first slot becomes 0 and a has no children.
TEST_F(Doc, MoveAndUpdateDissolvesTemporaryPartners) {
    TNode* a = Add();
    TNode* b = Add();
    b->AddParent(-a->Num);
    doc.MoveAndUpdate(a->Num, 0, 0);
    EXPECT_EQ(b->Parents[1], 0);
    EXPECT_TRUE(a->Children.Empty());
}

// b's draw count is compared before and after the update to show that descendants are recomputed
// without being drawn.
TEST_F(Doc, UpdateDescendantsRecomputesWithoutDrawing) {
    TNode* a = Add();
    TNode* b = Add({a->Num});
    Add({b->Num});
    const int drawsBefore = b->Draws;
    doc.UpdateDescendants(a->Num);
    EXPECT_EQ(b->Draws, drawsBefore);
    for (int i = 0; i < doc.Count(); ++i)
        EXPECT_FALSE(doc.At(i)->Has(gfMarked));
}

// Fangbereich is the catch radius. Each case lists objects in the order they are appended, and
// expectedIndex picks the one whose number FindNearest must return. The sixth case sits at exactly
// 5 and is not caught, so a hit needs a distance below the radius.
TEST_F(Doc, FindNearestPriorities) {
    ctx.Params.Fangbereich = 5;
    struct Case {
        std::vector<std::pair<int, double>> objects; // type, distance
        int expectedIndex;                           // -1: nothing
    };
    const Case cases[] = {
        {{{otPoint, 2}, {otShortLine, 1}}, 0},    // a point beats a segment
        {{{otShortLine, 2}, {otLongLine, 1}}, 0}, // a segment beats a line
        {{{otLongLine, 1}, {otShortLine, 2}}, 1},
        {{{otShortLine, 1}, {otFixLine, 2}}, 1}, // of two segments the newer
        {{{otCircle, 1}, {otAxis, 4}}, 1},       // an axis beats a circle
        {{{otPoint, 5}}, -1},                    // exactly the catch radius is too far
        {{{otCircle, 1}, {otLongLine, 2}}, 1},   // lower code wins
    };
    for (const Case& c : cases) {
        // A fresh document per case keeps earlier cases' objects out of the search.
        TGeoObjListe d(ctx);
        std::vector<TNode*> nodes;
        for (auto [type, dist] : c.objects) {
            auto* n = new TNode(d, nullptr, type);
            n->Dist = dist;
            d.Append(n);
            nodes.push_back(n);
        }
        const std::int32_t expected = c.expectedIndex < 0 ? -1 : nodes[c.expectedIndex]->Num;
        EXPECT_EQ(d.FindNearest(0, 0), expected);
    }
}

// Three points at distance 0: one hidden, one undefined, one removed. None is picked. Setting
// gfGhost on the hidden one makes it pickable again.
TEST_F(Doc, FindNearestSkipsHiddenUndefinedAndRemovedObjects) {
    TNode* hidden = Add({}, otPoint);
    hidden->ClearFlag(gfVisible);
    TNode* undefined = Add({}, otPoint);
    undefined->ClearFlag(gfDefined);
    TNode* removed = Add({}, otPoint);
    doc.RemoveWithDescendants(removed);
    for (TNode* n : {hidden, undefined, removed})
        n->Dist = 0;
    EXPECT_EQ(doc.FindNearest(0, 0), -1);
    hidden->SetFlag(gfGhost);
    EXPECT_EQ(doc.FindNearest(0, 0), hidden->Num);
}

// Removing p1 takes s1 and m with it, so LastActive drops by 3. q is a point bound to s1: it is
// released (first parent slot 0) and stays active.
TEST_F(Doc, RemoveReleasesBasePointsAndUndeleteRestoresInOrder) {
    TNode* p1 = Add({}, otPoint);
    TNode* p2 = Add({}, otPoint);
    TNode* s1 = Add({p1->Num, p2->Num}, otShortLine);
    TNode* m = Add({p1->Num, p2->Num});
    TNode* q = Add({s1->Num}, otPoint); // bound to s1
    const int last = doc.LastActive();

    doc.RemoveWithDescendants(p1);
    EXPECT_EQ(doc.LastActive(), last - 3);
    EXPECT_EQ(q->Parents[1], 0);
    EXPECT_TRUE(q->IsActive());
    // The root first, then its descendants.
    EXPECT_EQ(doc.At(doc.LastActive() + 1), p1);

    // Each call restores the first removed object: p1, then s1, then m. They return to the end of
    // the active part in their old order, and q stays released.
    doc.Restore(doc.At(doc.LastActive() + 1));
    doc.Restore(doc.At(doc.LastActive() + 1));
    doc.Restore(doc.At(doc.LastActive() + 1));
    EXPECT_EQ(doc.LastActive(), last);
    EXPECT_TRUE(p1->IsActive());
    EXPECT_TRUE(s1->IsActive());
    EXPECT_TRUE(m->IsActive());
    EXPECT_EQ(q->Parents[1], 0);
    const std::vector<std::int32_t> order = Order();
    const std::vector<std::int32_t> restoredOrder(order.end() - 3, order.end());
    EXPECT_EQ(restoredOrder, (std::vector<std::int32_t>{p1->Num, s1->Num, m->Num}));
}

// A command's marks on an object when it was removed (a picked macro target) do not come
// back with it; a mark left over would also keep the next drag from planning.
TEST_F(Doc, RestoredObjectsComeBackWithoutTheMarksOfCommands) {
    // b carries gfTransient when it is removed. Restoring clears that flag, leaves b visible, and
    // the drag plan for a can then be built and reports ready.
    TNode* a = Add();
    TNode* b = Add({a->Num});
    b->SetFlag(gfTransient);
    doc.RemoveWithDescendants(a);
    doc.Restore(a);
    doc.Restore(b);
    EXPECT_FALSE(b->HasAny(gfTransient));
    EXPECT_TRUE(b->Has(gfVisible));
    doc.PrepareDrag(a->Num);
    EXPECT_TRUE(doc.DragPlanReady(a->Num));
}

// a is named P1 and has the initial 'P'. After a is removed, b takes P1. Restoring a renames it to
// P3 because P2 is held by c. c's own name is still free when it comes back, so it keeps it.
TEST_F(Doc, RestoreRenamesWhenTheNameIsTaken) {
    TNode* a = Add();
    a->Letter = 'P';
    a->SetName("P1");
    TNode* c = Add();
    c->SetName("P2");
    doc.RemoveWithDescendants(a);
    TNode* b = Add();
    b->SetName("P1");
    doc.Restore(a);
    EXPECT_TRUE(a->IsActive());
    // A point's next free name, not the taken one.
    EXPECT_EQ(a->Name(), "P3");
    EXPECT_EQ(b->Name(), "P1");
    EXPECT_TRUE(doc.ActiveNameExists("P3"));
    // A free name stays.
    doc.RemoveWithDescendants(c);
    doc.Restore(c);
    EXPECT_EQ(c->Name(), "P2");
    // Restoring an active object shows it.
    a->ClearFlag(gfVisible);
    doc.Restore(a);
    EXPECT_TRUE(a->Has(gfVisible));
}

// b and c descend from a and are deleted; base is a point on a and is released instead. termOwner
// appears only in a's child list. CheckLinks passing afterwards shows no number of a deleted
// object is left anywhere.
TEST_F(Doc, DeleteWithDescendantsClearsEveryReference) {
    TNode* a = Add();
    TNode* b = Add({a->Num});
    TNode* c = Add({b->Num});
    TNode* base = Add({a->Num}, otPoint);
    TNode* termOwner = Add();
    a->Children.Add(termOwner->Num); // a term of termOwner refers to a
    const std::int32_t an = a->Num, bn = b->Num, cn = c->Num;
    doc.DeleteWithDescendants(a);
    EXPECT_EQ(doc.FindByNum(an), nullptr);
    EXPECT_EQ(doc.FindByNum(bn), nullptr);
    EXPECT_EQ(doc.FindByNum(cn), nullptr);
    EXPECT_EQ(base->Parents[1], 0);
    // Deletion leaves no removed objects behind, so the last index is the last active one.
    EXPECT_EQ(doc.LastActive(), doc.Count() - 1);
    EXPECT_TRUE(doc.CheckLinks());
}

// a and b are each other's parent, and b lists a child that does not exist. Removal must still end
// and deactivate both, and purging then empties the list.
TEST_F(Doc, DeletionAndRemovalEndOnCyclesAndDanglingLinks) {
    TNode* a = Add();
    TNode* b = Add();
    a->AddParent(b->Num);
    b->AddParent(a->Num);
    b->Children.Add(999); // no such object
    doc.RemoveWithDescendants(a);
    EXPECT_FALSE(a->IsActive());
    EXPECT_FALSE(b->IsActive());
    doc.PurgeRemoved();
    EXPECT_EQ(doc.Count(), 0);
}

// A chain of 100001 nodes, each the only child of the one before. The move refreshes every one of
// them. Removing the root deactivates all of them. Restoring At(0), the root, brings back only
// that node, and deleting it clears the list.
TEST_F(Doc, LongChainsRemoveRestoreAndDeleteWithoutRecursion) {
    TNode* first = Add();
    std::int32_t prev = first->Num;
    for (int i = 0; i < 100000; ++i)
        prev = Add({prev})->Num;
    doc.MoveAndUpdate(first->Num, 1, 1);
    EXPECT_EQ(log.size(), 100001u);
    doc.RemoveWithDescendants(first);
    EXPECT_EQ(doc.LastActive(), -1);
    doc.Restore(doc.At(0));
    EXPECT_EQ(doc.LastActive(), 0);
    doc.DeleteWithDescendants(first);
    EXPECT_EQ(doc.Count(), 0);
}

// The five otOrigin objects come first. Purging drops only the removed b (7 objects become 6).
// ClearDocument then keeps just the five otOrigin objects, at indices 0 to 4.
TEST_F(Doc, PurgeAndClear) {
    for (int i = 0; i < 5; ++i)
        Add({}, otOrigin); // stand-ins for the coordinate system
    TNode* a = Add();
    TNode* b = Add();
    doc.RemoveWithDescendants(b);
    doc.PurgeRemoved();
    EXPECT_EQ(doc.Count(), 6);
    EXPECT_EQ(doc.LastActive(), 5);
    (void)a;
    Add();
    doc.ClearDocument();
    EXPECT_EQ(doc.Count(), 5);
    EXPECT_EQ(doc.LastActive(), 4);
}

// seg was built on (q, p) as otShortLine yet is found as otFixLine on (p, q). The mirror point
// depends on its order of points. The angle needs all three points. The removed midpoint is still
// found.
TEST_F(Doc, FindDuplicateTable) {
    TNode* p = Add({}, otPoint);
    TNode* q = Add({}, otPoint);
    TNode* r = Add({}, otPoint);
    TNode* seg = Add({q->Num, p->Num}, otShortLine);
    TNode* lxl = Add({p->Num, q->Num}, otDoublePt);
    TNode* mirror = Add({p->Num, q->Num}, otMirrorPt);
    TNode* angle = Add({p->Num, q->Num, r->Num}, otAngle);
    TNode* dir = Add({p->Num, q->Num}, otDirLine);
    dir->Value = 0.5;
    TNode* line = Add({q->Num, r->Num}, otLot);
    TNode* fixc = Add({p->Num}, otFixCircle);
    fixc->Value = 30;
    TNode* xc = Add({r->Num}, otXCircle);
    TNode* removedMid = Add({r->Num, p->Num}, otMiddlePt);
    doc.RemoveWithDescendants(removedMid);

    struct Case {
        int t;
        std::int32_t p1, p2, p3;
        double value;
        std::string term;
        TGeoObj* expected;
    };
    const Case cases[] = {
        {otFixLine, p->Num, q->Num, 0, 0, "", seg}, // segments: either kind, either order
        {otLxLPt, q->Num, p->Num, 0, 0, "", lxl},   // intersections: 11 or 12, pair
        {otMirrorPt, p->Num, q->Num, 0, 0, "", mirror},
        {otMirrorPt, q->Num, p->Num, 0, 0, "", nullptr}, // ordered
        {otAngle, p->Num, q->Num, r->Num, 0, "", angle},
        {otAngle, p->Num, q->Num, 0, 0, "", nullptr},
        {otDirLine, p->Num, q->Num, 0, 0.5, "", dir},
        {otDirLine, p->Num, q->Num, 0, 0.6, "", nullptr},
        {39, r->Num, q->Num, 0, 0, "", line}, // any straight line
        {otFixCircle, p->Num, 0, 0, 30, "", fixc},
        {otXCircle, r->Num, 0, 0, 0, "t", xc},
        {otXCircle, r->Num, 0, 0, 0, "u", nullptr},
        {otMiddlePt, p->Num, r->Num, 0, 0, "", removedMid}, // removed objects count
        {otBaseLine, 0, 0, 0, 0, "", nullptr},
    };
    for (const Case& c : cases) {
        TGeoObj* found = nullptr;
        // The result comes back both as the return value and through found; both are checked, and
        // streaming c.t names the failing case.
        const bool ok = doc.FindDuplicate(c.t, c.p1, c.p2, c.p3, c.value, c.term, found);
        EXPECT_EQ(ok, c.expected != nullptr) << c.t;
        EXPECT_EQ(found, c.expected) << c.t;
    }
}

// ShowGhosts makes the hidden point a ghost but not the invisible gauge point, and HideGhosts
// reports one cleared ghost. Blinking covers the base line and the parentless hidden point, but
// not derived or the otOrigin objects. One BlinkStep draws base once and sets the phase.
TEST_F(Doc, GhostsBlinkingAndSelection) {
    for (int i = 0; i < 5; ++i)
        Add({}, otOrigin);
    TNode* hidden = Add({}, otPoint);
    hidden->ClearFlag(gfVisible);
    TNode* unit = Add({}, otGaugePoint);
    unit->ClearFlag(gfVisible);
    TNode* base = Add({}, otBaseLine);
    TNode* derived = Add({base->Num});
    doc.ShowGhosts();
    EXPECT_TRUE(hidden->Has(gfGhost));
    EXPECT_FALSE(unit->Has(gfGhost));
    EXPECT_EQ(doc.HideGhosts(), 1);
    EXPECT_FALSE(hidden->Has(gfGhost));

    doc.StartBlinkBaseObjects();
    EXPECT_TRUE(base->Has(gfBlink));
    EXPECT_TRUE(hidden->Has(gfBlink)); // type 10
    EXPECT_FALSE(derived->Has(gfBlink));
    EXPECT_FALSE(doc.At(0)->Has(gfBlink)); // the coordinate system is left out
    const int draws = base->Draws;
    doc.BlinkStep(); // phase off: drawn
    EXPECT_EQ(base->Draws, draws + 1);
    EXPECT_TRUE(doc.BlinkPhase);
    doc.StopBlink();
    EXPECT_FALSE(base->Has(gfBlink));

    derived->SetFlag(gfSelected | gfMarked);
    doc.ClearSelection();
    EXPECT_FALSE(derived->HasAny(gfSelected | gfMarked));
}

// A locus with an empty first parent slot passes CheckLinks even though Parents[3] names a missing
// object. Once the first slot points at a missing object, the check fails.
TEST_F(Doc, CheckLinksAcceptsTheFormerPointOfADetachedLocus) {
    TNode* locus = Add({}, otLocLine);
    locus->Parents[3] = 99; // the traced point, deleted since the locus was detached
    EXPECT_TRUE(doc.CheckLinks());
    locus->Parents[1] = 98; // an attached locus needs its point
    EXPECT_FALSE(doc.CheckLinks());
}

// The first check drops the dangling child and reports false, and a second check passes. A
// dangling parent is reported but kept, so 77 stays.
TEST_F(Doc, CheckLinksDropsDanglingChildrenAndReportsDanglingParents) {
    TNode* a = Add();
    a->Children.Add(99);
    EXPECT_FALSE(doc.CheckLinks());
    EXPECT_TRUE(a->Children.Empty());
    EXPECT_TRUE(doc.CheckLinks());
    a->Parents[1] = 77;
    EXPECT_FALSE(doc.CheckLinks());
    EXPECT_EQ(a->Parents[1], 77);
}

} // namespace
