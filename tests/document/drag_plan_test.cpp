// The drag plan against the walk it stands in for: random constructions of every class, random
// drags, the same refresh order, the same drawing calls and bit-identical objects after each
// move; the plan's invalidation; and a move that allocates nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "document/geoobjliste.h"
#include "generators/generators.h"
#include "generators/random_construction.h"
#include "io/geo_records.h"
#include "kernel/null_surface.h"
#include "kernel/recording_surface.h"
#include "kernel/stream.h"
#include "objects/circles.h"
#include "objects/derived_points.h"
#include "objects/loci.h"
#include "objects/points.h"
#include "terms/labels.h"
#include "terms/measures.h"
#include "terms/term_objects.h"

// ---- counting allocator -------------------------------------------------------------------
// Every allocation of this test program goes through here; a test reads the count before and
// after the code it watches. The deletes stay out of line: inlined beside a new expression,
// their free() would look to the compiler like a mismatch.
namespace {
std::uint64_t gAllocations = 0;
}

void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, std::align_val_t a) {
    ++gAllocations;
    const std::size_t align = static_cast<std::size_t>(a);
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// One of two identical drawings: the same seed builds the same objects with the same numbers.
struct TSide {
    TContext Ctx;
    TRecordingSurface Surface;
    TGeoObjListe Doc{Ctx};
    TRandomConstruction Made;
    TSide(std::uint32_t seed, int steps, bool deleteLoci) {
        Ctx.World.SetRect(TRect{0, 0, 800, 600});
        Ctx.Surface = &Surface;
        Ctx.Params.Ortslinien_löschen = deleteLoci;
        Ctx.Params.OL_Punktabstand = 3;
        Made = random_construction(Doc, seed, steps);
    }
};

std::string Describe(const TDrawRecord& r) {
    std::ostringstream s;
    s << int(r.Kind) << ':';
    for (int v : r.Ints)
        s << v << ',';
    s << '|' << r.Text << '|' << r.Pen.Style << ',' << r.Pen.Color << ',' << r.Pen.Width << '|'
      << r.Brush.Style << ',' << r.Brush.Color << '|' << r.Xor << r.OpaqueText;
    return s.str();
}

// The stored record of an object with its full state word and hit distance: doubles go in
// bit for bit.
std::vector<std::uint8_t> State(const TGeoObj& o) {
    TMemoryStream s;
    try {
        SaveObject(s, o);
    } catch (const EStreamError&) {
        // No record for this class: the common fields below still count.
    }
    std::vector<std::uint8_t> bytes = s.Bytes();
    const auto add = [&bytes](const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
    };
    add(&o.Flags, sizeof o.Flags);
    add(&o.Parents, sizeof o.Parents);
    if (const TGPoint* p = AsPoint(&o)) {
        add(&p->X, sizeof p->X);
        add(&p->Y, sizeof p->Y);
    }
    return bytes;
}

// Compares the two drawings object by object; the message names the first difference.
::testing::AssertionResult SameDrawing(const TSide& a, const TSide& b) {
    if (a.Doc.Count() != b.Doc.Count() || a.Doc.LastActive() != b.Doc.LastActive())
        return ::testing::AssertionFailure() << "the lists differ in length";
    for (int i = 0; i < a.Doc.Count(); ++i) {
        const TGeoObj& x = *a.Doc.At(i);
        const TGeoObj& y = *b.Doc.At(i);
        if (x.Num != y.Num || !(x.Children == y.Children) || State(x) != State(y))
            return ::testing::AssertionFailure()
                   << "object " << x.Num << " (type " << x.ObjType << ") at index " << i
                   << " differs (flags " << x.Flags << " / " << y.Flags << ")";
    }
    if (a.Doc.LociToDelete != b.Doc.LociToDelete)
        return ::testing::AssertionFailure() << "LociToDelete differs";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameCalls(const TSide& a, const TSide& b) {
    if (a.Surface.Records.size() != b.Surface.Records.size())
        return ::testing::AssertionFailure()
               << a.Surface.Records.size() << " drawing calls against " << b.Surface.Records.size();
    for (std::size_t i = 0; i < a.Surface.Records.size(); ++i)
        if (Describe(a.Surface.Records[i]) != Describe(b.Surface.Records[i]))
            return ::testing::AssertionFailure()
                   << "call " << i << ": " << Describe(a.Surface.Records[i]) << " against "
                   << Describe(b.Surface.Records[i]);
    return ::testing::AssertionSuccess();
}

std::vector<std::int32_t> Numbers(const std::vector<TGeoObj*>& objects) {
    std::vector<std::int32_t> n;
    for (const TGeoObj* o : objects)
        n.push_back(o->Num);
    return n;
}

// What the random drags went through, to show that the comparison covered it.
struct TCoverage {
    std::set<std::int32_t> Types;
    int Vanished = 0;  // moves after which an object that was defined no longer was
    int Returned = 0;  // and the other way round
    int LocusDots = 0; // moves that recorded a locus dot
    int Detached = 0;  // loci that detached
    int PlanEnded = 0; // moves after which the plan no longer stood
};

// Random drags of random objects on both drawings, the plan on one and the walk on the other,
// compared after every move. Some drags record loci, some make the traced points' loci detach
// or be marked for deletion; some append an object in the middle of the drag, which must end
// the plan. Returns the number of moves that ran the plan.
std::uint64_t DragAndCompare(std::uint32_t seed, int steps, bool deleteLoci, int drags,
                             TCoverage& seen) {
    TSide plan(seed, steps, deleteLoci);
    TSide walk(seed, steps, deleteLoci);
    for (int i = 0; i < plan.Doc.Count(); ++i)
        seen.Types.insert(plan.Doc.At(i)->ObjType);
    std::vector<bool> defined;
    std::size_t dots = 0;
    const auto census = [&plan, &defined, &dots, &seen](bool count) {
        std::size_t nowDots = 0;
        for (int i = 0; i < plan.Doc.Count(); ++i) {
            const TGeoObj* o = plan.Doc.At(i);
            const bool d = o->Has(gfDefined);
            if (count && std::size_t(i) < defined.size() && defined[std::size_t(i)] != d)
                ++(d ? seen.Returned : seen.Vanished);
            if (std::size_t(i) < defined.size())
                defined[std::size_t(i)] = d;
            else
                defined.push_back(d);
            if (o->ObjType == otLocLine) {
                const auto* l = static_cast<const TGLocLine*>(o);
                nowDots += l->Points.size();
                if (count && l->Parents[1] == 0 && l->Parents[3] != 0 && !l->Has(gfMarked))
                    ++seen.Detached;
            }
        }
        if (count && nowDots > dots) ++seen.LocusDots;
        dots = nowDots;
    };
    census(false);
    EXPECT_TRUE(SameDrawing(plan, walk)) << "built differently, seed " << seed;
    std::mt19937 random(seed * 7919u + 1);
    const auto pick = [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    std::vector<TGeoObj*> order;
    for (int drag = 0; drag < drags && !::testing::Test::HasFailure(); ++drag) {
        const bool display = !plan.Made.Displays.empty() && pick(0, 3) == 0;
        const std::vector<std::int32_t>& from = display ? plan.Made.Displays : plan.Made.Draggable;
        const std::int32_t n = from[std::size_t(pick(0, int(from.size()) - 1))];
        if (!plan.Doc.FindByNum(n) || plan.Doc.FindByNum(n)->ListIndex() > plan.Doc.LastActive())
            continue;
        const int locusState = !plan.Made.Loci.empty() && pick(0, 2) == 0 ? 4 : 0;
        plan.Ctx.LocusState = walk.Ctx.LocusState = locusState;
        int x = pick(100, 700);
        int y = pick(100, 500);
        if (display) {
            static_cast<TGMoveObj*>(plan.Doc.FindByNum(n))->StartDrag(x, y);
            static_cast<TGMoveObj*>(walk.Doc.FindByNum(n))->StartDrag(x, y);
        }
        plan.Doc.PrepareDrag(n);
        const int moves = pick(3, 10);
        for (int move = 0; move < moves; ++move) {
            // Mostly small steps; now and then a jump that makes intersections vanish or
            // return.
            if (pick(0, 4) == 0) {
                x = pick(-100, 900);
                y = pick(-100, 700);
            } else {
                x += pick(-15, 15);
                y += pick(-15, 15);
            }
            if (pick(0, 11) == 0) {
                // An edit in the middle of the drag.
                for (TSide* side : {&plan, &walk}) {
                    const std::int32_t a = side->Made.Draggable[0];
                    auto* m = new TGMiddlePt(side->Doc, a, n, true);
                    side->Doc.Append(m);
                }
            }
            plan.Surface.Clear();
            walk.Surface.Clear();
            order.clear();
            plan.Doc.MoveAndUpdate(n, x, y);
            walk.Doc.MoveAndUpdateByWalk(n, x, y, &order);
            EXPECT_EQ(Numbers(plan.Doc.DragPlan()), Numbers(order))
                << "refresh order, seed " << seed << ", drag " << drag << ", move " << move;
            EXPECT_TRUE(SameCalls(plan, walk))
                << "seed " << seed << ", drag " << drag << ", move " << move;
            EXPECT_TRUE(SameDrawing(plan, walk))
                << "seed " << seed << ", drag " << drag << ", move " << move;
            census(true);
            if (!plan.Doc.DragPlanReady(n)) ++seen.PlanEnded;
            if (::testing::Test::HasFailure()) break;
        }
        // The release.
        if (display) {
            static_cast<TGMoveObj*>(plan.Doc.FindByNum(n))->EndDrag();
            static_cast<TGMoveObj*>(walk.Doc.FindByNum(n))->EndDrag();
        }
        plan.Ctx.LocusState = walk.Ctx.LocusState = 0;
        if (plan.Doc.LociToDelete && pick(0, 1) == 0) {
            plan.Doc.DeleteMarkedLoci();
            walk.Doc.DeleteMarkedLoci();
        }
        EXPECT_TRUE(SameDrawing(plan, walk)) << "after the release, seed " << seed;
        census(false);
    }
    return plan.Doc.PlanMoves();
}

TEST(DragPlan, RunsExactlyAsTheWalkOnRandomConstructionsOfEveryClass) {
    std::uint64_t planMoves = 0;
    TCoverage seen;
    for (std::uint32_t seed = 1; seed <= 40 && !::testing::Test::HasFailure(); ++seed)
        planMoves += DragAndCompare(seed, 70, seed % 2 == 0, 14, seen);
    // Most moves ran the plan: the comparison is not with the walk against itself.
    EXPECT_GT(planMoves, 1000u);
    // Every class took part, objects vanished and returned, loci recorded and detached, and
    // plans ended in the middle of drags.
    for (std::int32_t type :
         {otPoint,     otLxLPt,      otDoublePt,   otSecondPt,  otMiddlePt,  otMirrorPt,
          otCoordPt,   otOrigin,     otGaugePoint, otAxis,      otBaseLine,  otShortLine,
          otLongLine,  otMSenkr,     otLot,        otParall,    otWHalb,     otFixLine,
          otDirLine,   otBaseCircle, otCircle,     otFixCircle, otXCircle,   otXLine,
          otAngle,     otLocLine,    otPointName,  otSLineName, otLLineName, otCircleName,
          otAngleName, otComment,    otDistLine,   otAngleWidth})
        EXPECT_EQ(seen.Types.count(type), 1u) << "no object of type " << type;
    EXPECT_GT(seen.Vanished, 20);
    EXPECT_GT(seen.Returned, 20);
    EXPECT_GT(seen.LocusDots, 20);
    EXPECT_GT(seen.Detached, 0);
    EXPECT_GT(seen.PlanEnded, 20);
    std::printf("plan moves %llu, vanished %d, returned %d, locus dots %d, detached %d, plan "
                "ended %d\n",
                static_cast<unsigned long long>(planMoves), seen.Vanished, seen.Returned,
                seen.LocusDots, seen.Detached, seen.PlanEnded);
}

// Fixture for the plan's life: a small drawing on a surface that only counts.
struct DragPlanLife : ::testing::Test {
    TContext Ctx;
    TNullSurface Surface;
    TGeoObjListe Doc{Ctx};
    TChain C;
    DragPlanLife() {
        Ctx.World.SetRect(TRect{0, 0, 800, 600});
        Ctx.Surface = &Surface;
        C = chain(Doc, 20);
    }
};

// A refresh of a point, a circle, a name label or a measure hands the surface one moved shape;
// every surface that draws lets the shape paint itself. What it paints must be what erasing
// before the recompute and drawing after it painted, call for call, in every state a shape can
// be in: moved, vanishing, appearing, not shown; visible in each style, selected, marked, marked
// for deletion, a ghost, hidden.
TEST(DragPlan, AMovedShapePaintsAsAnEraseBeforeAndADrawAfter) {
    const std::uint16_t looks[] = {gfVisible,
                                   gfVisible | gfSelected,
                                   gfVisible | gfSelected | gfMarked,
                                   gfVisible | gfDeleteMark,
                                   gfGhost,
                                   0};
    std::set<std::int32_t> types;
    int moved = 0, vanished = 0, appeared = 0;
    for (std::uint32_t seed = 1; seed <= 12 && !::testing::Test::HasFailure(); ++seed) {
        TSide side(seed, 70, false);
        TGeoObjListe& doc = side.Doc;
        for (int i = 0; i <= doc.LastActive() && !::testing::Test::HasFailure(); ++i) {
            TGeoObj* o = doc.At(i);
            // The place the erase reads: a point's position, a circle's centre and radius, a
            // label's corner, a measure's segment, anchor and box offset (with the box that was
            // drawn last). (The unit points of the axes refresh by rules of their own.)
            // All of its geometry is put back afterwards.
            std::vector<double*> place;
            std::vector<double*> geometry;
            TRect* box = nullptr;
            if (auto* p = AsPoint(o); p && p->ObjType != otGaugePoint) {
                place = {&p->X, &p->Y};
                geometry = place;
            } else if (auto* c = dynamic_cast<TGCircle*>(o)) {
                place = {&c->X1, &c->Y1, &c->Radius};
                geometry = {&c->X1, &c->Y1, &c->X2, &c->Y2, &c->Radius};
            } else if (TGName* l = AsNameLabel(o)) {
                place = {&l->TextX, &l->TextY};
                geometry = place;
            } else if (TGDistLine* m = AsMeasure(o)) {
                place = {&m->P1X,     &m->P1Y,     &m->P2X,     &m->P2Y,
                         &m->AnchorX, &m->AnchorY, &m->LabelDX, &m->LabelDY};
                geometry = place;
                geometry.push_back(&m->Dist);
                box = &m->LabelRect;
            } else {
                continue;
            }
            const TRect keptBox = box ? *box : TRect{};
            TGeoObj* parent = o->Parents[1] > 0 ? doc.FindByNum(o->Parents[1]) : nullptr;
            std::vector<double> at;
            for (double* v : place)
                at.push_back(*v);
            std::vector<double> kept;
            for (double* v : geometry)
                kept.push_back(*v);
            const std::uint16_t flags = o->Flags;
            if (AsNameLabel(o)) {
                // A label measures its name when it first draws it: measured beforehand, it
                // draws alike in both runs.
                o->Flags = gfVisible | gfDefined | gfInWorld;
                o->Draw();
                o->Flags = flags;
            }
            for (std::uint16_t look : looks)
                for (int state = 0; state < 3; ++state) {
                    // 0: shown somewhere else before; 1: not defined before; 2: its parent
                    // vanishes.
                    if (state == 2 && !parent) continue;
                    const auto prepare = [&] {
                        // The same attributes in force before both.
                        side.Surface.SetPen(psSolid, 0, 1);
                        side.Surface.SetBrush(bsSolid, 0);
                        side.Surface.Clear();
                        for (std::size_t k = 0; k < place.size(); ++k)
                            *place[k] = at[k] + 17.25 - 3.5 * double(k);
                        if (box) *box = keptBox;
                        o->Flags = static_cast<std::uint16_t>(
                            (flags & ~(gfVisible | gfGhost | gfTransient)) | look);
                        if (state == 1) o->ClearFlag(gfDefined);
                        if (state == 2) parent->ClearFlag(gfDefined);
                    };
                    prepare();
                    o->Erase();
                    o->Recompute();
                    o->Draw();
                    const std::vector<TDrawRecord> expected = side.Surface.Records;
                    const std::vector<std::uint8_t> after = State(*o);
                    if (state == 2) parent->SetFlag(gfDefined);
                    prepare();
                    const bool wasShown = o->IsShown();
                    o->Refresh();
                    if (state == 2) parent->SetFlag(gfDefined);
                    ASSERT_EQ(side.Surface.Records.size(), expected.size())
                        << "type " << o->ObjType << ", look " << look << ", state " << state;
                    for (std::size_t k = 0; k < expected.size(); ++k)
                        ASSERT_EQ(Describe(side.Surface.Records[k]), Describe(expected[k]))
                            << "type " << o->ObjType << ", look " << look << ", state " << state
                            << ", call " << k;
                    ASSERT_EQ(State(*o), after) << "type " << o->ObjType;
                    types.insert(o->ObjType);
                    if (wasShown && o->IsShown()) ++moved;
                    if (wasShown && !o->IsShown()) ++vanished;
                    if (!wasShown && o->IsShown()) ++appeared;
                }
            for (std::size_t k = 0; k < geometry.size(); ++k)
                *geometry[k] = kept[k];
            if (box) *box = keptBox;
            o->Flags = flags;
        }
    }
    for (std::int32_t type :
         {otPoint, otLxLPt, otDoublePt, otSecondPt, otMiddlePt, otMirrorPt, otCoordPt, otOrigin,
          otBaseCircle, otCircle, otFixCircle, otXCircle, otPointName, otSLineName, otLLineName,
          otCircleName, otAngleName, otDistLine, otAngleWidth})
        EXPECT_EQ(types.count(type), 1u) << "no shape of type " << type;
    EXPECT_GT(moved, 50);
    EXPECT_GT(vanished, 50);
    EXPECT_GT(appeared, 50);
}

TEST_F(DragPlanLife, ThePressBuildsItAndEveryStructuralChangeEndsIt) {
    Doc.PrepareDrag(C.A);
    ASSERT_TRUE(Doc.DragPlanReady(C.A));
    EXPECT_EQ(Doc.DragPlan().size(), 21u); // A and the twenty midpoints
    EXPECT_FALSE(Doc.DragPlanReady(C.B));
    // Nothing is left marked by building it.
    for (int i = 0; i < Doc.Count(); ++i)
        EXPECT_FALSE(Doc.At(i)->Has(gfMarked));
    Doc.MoveAndUpdate(C.A, 310, 290);
    EXPECT_EQ(Doc.PlanMoves(), 1u);

    const struct {
        const char* What;
        void (*Change)(TGeoObjListe&, const TChain&);
    } changes[] = {
        {"append",
         [](TGeoObjListe& d, const TChain& c) { d.Append(new TGMiddlePt(d, c.A, c.B, true)); }},
        {"removal",
         [](TGeoObjListe& d, const TChain& c) { d.RemoveWithDescendants(d.FindByNum(c.Last)); }},
        {"restore", [](TGeoObjListe& d, const TChain&) { d.Restore(d.At(d.LastActive() + 1)); }},
        {"relink",
         [](TGeoObjListe& d, const TChain& c) { d.FindByNum(c.Last)->RemoveParent(c.B); }},
        {"temporary partner",
         [](TGeoObjListe& d, const TChain& c) { d.FindByNum(c.B)->AddParent(-c.A); }},
        {"marks", [](TGeoObjListe& d, const TChain& c) { d.UpdateDescendants(c.B); }},
    };
    for (const auto& change : changes) {
        Doc.PrepareDrag(C.A);
        Doc.MoveAndUpdate(C.A, 305, 295);
        ASSERT_TRUE(Doc.DragPlanReady(C.A)) << change.What;
        change.Change(Doc, C);
        EXPECT_FALSE(Doc.DragPlanReady(C.A)) << change.What;
        const std::uint64_t before = Doc.PlanMoves();
        Doc.MoveAndUpdate(C.A, 300, 300); // walks, and builds the plan again
        EXPECT_EQ(Doc.PlanMoves(), before) << change.What;
    }
}

TEST_F(DragPlanLife, AMoveAllocatesNothing) {
    TChain big = chain(Doc, 2000);
    // Labels and measures on the drag path, and a circle whose radius a term over a measure
    // gives.
    TChain labelled = labelled_chain(Doc, 300);
    TChain termed = chain(Doc, 50);
    Doc.FindByNum(termed.A)->SetName("S");
    Doc.FindByNum(termed.Last)->SetName("T");
    Doc.Append(new TGXCircle(Doc, termed.Last, "d(S;T)/2+1", true));
    ASSERT_TRUE(Doc.At(Doc.LastActive())->IsShown());
    const TChain* chains[] = {&C, &big, &labelled, &termed};
    for (const TChain* c : chains) {
        Doc.PrepareDrag(c->A);
        const std::uint64_t before = gAllocations;
        for (int k = 0; k < 50; ++k)
            Doc.MoveAndUpdate(c->A, 300 + k % 7, 300 - k % 5);
        EXPECT_EQ(gAllocations, before);
        EXPECT_TRUE(Doc.DragPlanReady(c->A));
    }
    // The counter counts: building something allocates.
    const std::uint64_t before = gAllocations;
    Doc.Append(new TGMiddlePt(Doc, C.A, C.B, true));
    EXPECT_GT(gAllocations, before);
}

// A drawing edited for an hour: the heap is full of holes when the construction is built. Its
// objects still lie together, in about as many pages as they fill.
TEST(DragPlanMemory, ObjectsBuiltOnAChurnedHeapLieTogether) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer gives every object a block of its own";
#endif
    TChurnedHeap churn;
    TContext ctx;
    TNullSurface surface;
    TGeoObjListe doc{ctx};
    ctx.World.SetRect(TRect{0, 0, 800, 600});
    ctx.Surface = &surface;
    const TChain c = chain(doc, 4000);
    std::vector<std::uintptr_t> pages;
    std::size_t bytes = 0;
    for (int i = 0; i < doc.Count(); ++i) {
        const TGeoObj* o = doc.At(i);
        if (o->ObjType != otMiddlePt) continue;
        pages.push_back(reinterpret_cast<std::uintptr_t>(o) / 4096);
        bytes += sizeof(TGMiddlePt);
    }
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    ASSERT_GT(bytes, 0u);
    EXPECT_LE(pages.size(), 2 * (bytes / 4096 + 1)) << "objects lie scattered over the heap";
    EXPECT_EQ(doc.FindByNum(c.Last)->ObjType, otMiddlePt);
}

} // namespace
