// Construction generators: chains of midpoints, a point with a few dependents among many
// unrelated objects, and a lattice of circle intersections.
#include "generators/generators.h"

#include <algorithm>
#include <cstdlib>
#include <random>

#include "document/geoobjliste.h"
#include "objects/circles.h"
#include "objects/derived_points.h"
#include "objects/lines.h"
#include "objects/points.h"
#include "terms/labels.h"
#include "terms/measures.h"

namespace {
// Builds a T with the document as its first constructor argument and the rest passed by value,
// appends it to the document, and returns it so callers can read its Num.
template <class T, class... A> T* Add(TGeoObjListe& doc, A... args) {
    auto* o = new T(doc, args...);
    doc.Append(o);
    return o;
}

TGPoint* FreePoint(TGeoObjListe& doc, double x, double y) {
    return Add<TGPoint>(doc, true, x, y);
}
} // namespace

// Trace for n = 3: A, B, M1 = mid(A, B), M2 = mid(M1, B), M3 = mid(M2, B), with Last = M3. A
// starts on the first chain drag target.
TChain chain(TGeoObjListe& doc, int n) {
    TChain c;
    c.A = FreePoint(doc, ChainDragTargets[0].X, ChainDragTargets[0].Y)->Num;
    c.B = FreePoint(doc, 500, 300)->Num;
    // When n < 1 the loop never runs, so Last stays A.
    c.Last = c.A;
    std::int32_t previous = c.A;
    for (int k = 1; k <= n; ++k) {
        // Each midpoint is taken between the previous point and the fixed B, so the chain closes
        // in on B.
        previous = Add<TGMiddlePt>(doc, previous, c.B, true)->Num;
        c.Last = previous;
    }
    return c;
}

TChain labelled_chain(TGeoObjListe& doc, int n) {
    const TChain c = chain(doc, n);
    InstallNameLabels(doc);
    // The chain's points, A, B, M1 … Mn, are the first n + 2 objects added.
    const int first = doc.IndexOf(doc.FindByNum(c.A));
    for (int i = first; i < first + n + 2; ++i)
        doc.At(i)->SetNameVisible(true);
    std::int32_t previous = c.A;
    // The loop starts two past A to skip B. The n measures are d(A; M1), d(M1; M2), …, and none of
    // them touches B.
    for (int i = first + 2; i < first + n + 2; ++i) {
        const std::int32_t m = doc.At(i)->Num;
        Add<TGDistLine>(doc, previous, m, true);
        previous = m;
    }
    return c;
}

// Adds exactly n unrelated objects, then A's ten dependents. Trace for n = 5: point and pair (made
// 3), then two single points (made 4, 5). For n ≤ 0 nothing unrelated is added.
std::int32_t wide(TGeoObjListe& doc, int n) {
    // The unrelated objects lie on a grid of 1/8-pixel steps in the band y 40 … 220, well
    // away from A's construction (y 296 … 300).
    int made = 0;
    int slot = 0;
    // Slot s gives x = 40 + (s mod 5600)/8, which is 40 … 739.875, and row y = 40 + ((s div 5600)
    // mod 1280)/8, which is 40 … 199.875. Slot 5601 lands at (40.125, 40.125).
    const auto nextPosition = [&slot](double& x, double& y) {
        x = 40 + (slot % 5600) * 0.125;
        y = 40 + (slot / 5600 % 1280) * 0.125;
        ++slot;
    };
    double x = 0, y = 0;
    while (made < n) {
        nextPosition(x, y);
        const std::int32_t p = FreePoint(doc, x, y)->Num;
        ++made;
        // A pair is only started while at least two objects are still owed, so the count never
        // overshoots n.
        if (n - made >= 2) {
            nextPosition(x, y);
            // The partner takes the next slot's x, 20 pixels lower, which is where the band
            // reaches about 220.
            const std::int32_t q = FreePoint(doc, x, y + 20)->Num;
            Add<TGShortLine>(doc, p, q, true);
            made += 2;
        }
    }
    const std::int32_t a = FreePoint(doc, WideDragTargets[0].X, WideDragTargets[0].Y)->Num;
    std::int32_t q = FreePoint(doc, 600, 300)->Num;
    // With A at (200, 300) and Q0 at (600, 300), each step adds the segment [A; Q] and moves Q
    // halfway to A. Q1 … Q5 lie at x = 400, 300, 250, 225, 212.5.
    for (int i = 1; i <= 5; ++i) {
        Add<TGShortLine>(doc, a, q, true);
        q = Add<TGMiddlePt>(doc, a, q, true)->Num;
    }
    return a;
}

std::int32_t lattice(TGeoObjListe& doc, int n) {
    const std::int32_t p0 = FreePoint(doc, LatticeDragTargets[0].X, LatticeDragTargets[0].Y)->Num;
    std::int32_t before = p0;
    std::int32_t last = FreePoint(doc, 410, 300)->Num;
    // For n < 2 only the two free points exist. Each step adds two circles on the pair in both
    // orders, their intersection pk, and pk's second point. The window then slides forward to
    // (last, pk).
    for (int k = 2; k <= n; ++k) {
        const std::int32_t c = Add<TGCircle>(doc, before, last, true)->Num;
        const std::int32_t c2 = Add<TGCircle>(doc, last, before, true)->Num;
        const std::int32_t pk = Add<TGDoublePt>(doc, c, c2, true)->Num;
        Add<TGSecondPt>(doc, pk, true);
        before = last;
        last = pk;
    }
    return p0;
}

// Deterministic for a given seed. For blocks = 5, half = 2 are freed and 3 are kept; blocks = 0
// allocates nothing.
TChurnedHeap::TChurnedHeap(int blocks, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> size(16, 1024);
    std::vector<void*> all;
    all.reserve(static_cast<std::size_t>(blocks));
    for (int i = 0; i < blocks; ++i)
        all.push_back(std::malloc(static_cast<std::size_t>(size(random))));
    // Shuffling with the same engine scatters the freed half through the heap instead of freeing
    // one contiguous run.
    std::shuffle(all.begin(), all.end(), random);
    const std::size_t half = all.size() / 2;
    for (std::size_t i = 0; i < half; ++i)
        std::free(all[i]);
    FKept.assign(all.begin() + static_cast<std::ptrdiff_t>(half), all.end());
}

TChurnedHeap::~TChurnedHeap() {
    for (void* p : FKept)
        std::free(p);
}

// Ctx is declared before Doc, so it is constructed first and handed to Doc, and it is destroyed
// after Doc.
struct TChurnedObjects::TScratch {
    TContext Ctx;
    TGeoObjListe Doc{Ctx};
};

TChurnedObjects::TChurnedObjects(int count, std::uint32_t seed)
    : FScratch(std::make_unique<TScratch>()) {
    std::mt19937 random(seed);
    std::vector<TGeoObj*> all;
    all.reserve(static_cast<std::size_t>(count));
    // Not appended: the scratch drawing knows nothing of them, and nothing is drawn.
    TGeoObjListe& doc = FScratch->Doc;
    // Only a and b are appended, so that the circles and double points have existing numbers to
    // refer to.
    const std::int32_t a = FreePoint(doc, 0, 0)->Num;
    const std::int32_t b = FreePoint(doc, 10, 0)->Num;
    for (int i = 0; i < count; ++i) {
        // The types cycle point, double point, circle by i mod 3. The points sit at (i mod 800, i
        // mod 600).
        if (i % 3 == 2)
            all.push_back(new TGCircle(doc, a, b, false));
        else if (i % 3 == 1)
            all.push_back(new TGDoublePt(doc, a, b, false));
        else
            all.push_back(new TGPoint(doc, false, i % 800, i % 600));
    }
    std::shuffle(all.begin(), all.end(), random);
    const std::size_t half = all.size() / 2;
    for (std::size_t i = 0; i < half; ++i)
        delete all[i];
    FKept.assign(all.begin() + static_cast<std::ptrdiff_t>(half), all.end());
}

// Runs before the members are destroyed, so the scratch document still exists while the kept
// objects are deleted.
TChurnedObjects::~TChurnedObjects() {
    for (TGeoObj* o : FKept)
        delete o;
}
