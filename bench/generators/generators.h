// Construction generators shared by the benchmarks and the tests: chains, wide fans, lattices.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class TGeoObj;

class TGeoObjListe;

// Every generator appends visible objects to the document (which must have a context with a
// surface) and chooses positions that stay defined and inside an 800 × 600 world while the
// returned start point is dragged between its two drag targets.

struct TGenPoint {
    int X = 0;
    int Y = 0;
};

// ---- chain ---------------------------------------------------------------------------------
// Free points A (300, 300) and B (500, 300); M1 = midpoint(A, B); Mk = midpoint(Mk−1, B) for
// k = 2 … n. n + 2 objects; moving A refreshes A and the n midpoints.
struct TChain {
    std::int32_t A = 0;
    std::int32_t B = 0;
    std::int32_t Last = 0; // the last midpoint (A when n < 1)
};
TChain chain(TGeoObjListe& doc, int n);
inline constexpr TGenPoint ChainDragTargets[2] = {{300, 300}, {306, 296}};
constexpr std::int64_t ChainObjectCount(int n) {
    return 2 + (n > 0 ? n : 0);
}
constexpr std::int64_t ChainRefreshCount(int n) {
    return 1 + (n > 0 ? n : 0);
}

// ---- labelled chain ------------------------------------------------------------------------
// chain(n) in which every point shows its name label and each link carries the distance
// measure d(Mk−1; Mk) (M0 = A). 2n + 2 + (n + 2) + n objects; moving A refreshes A, the n
// midpoints, the n + 1 labels of A and the midpoints, and the n measures.
TChain labelled_chain(TGeoObjListe& doc, int n);
constexpr std::int64_t LabelledChainRefreshCount(int n) {
    return ChainRefreshCount(n) + (n > 0 ? 2 * static_cast<std::int64_t>(n) + 1 : 1);
}

// ---- wide ----------------------------------------------------------------------------------
// First n objects unrelated to A: groups of two free points and the segment between them,
// filled up with single free points, spread over the view. Then the free point A (200, 300),
// a second free point B (600, 300) and A's ten dependents: with Q0 = B, for i = 1 … 5 the
// segment [A; Qi−1] and the midpoint Qi of A and Qi−1. n + 12 objects; moving A refreshes
// A and its ten dependents. Returns A's number.
std::int32_t wide(TGeoObjListe& doc, int n);
inline constexpr TGenPoint WideDragTargets[2] = {{200, 300}, {205, 296}};
constexpr std::int64_t WideObjectCount(int n) {
    return (n > 0 ? n : 0) + 12;
}
constexpr std::int64_t WideRefreshCount(int) {
    return 11;
}

// ---- lattice -------------------------------------------------------------------------------
// Free points P0 (390, 300) and P1 (410, 300); for k = 2 … n: c = the circle about Pk−2
// through Pk−1, c' = the circle about Pk−1 through Pk−2, Pk = the first intersection
// (TGDoublePt) of c and c', and its TGSecondPt. Pk is the apex of the equilateral triangle on
// Pk−2 Pk−1, always on the same side, so the points repeat with period three (P3 = P0,
// P4 = P1, …): every circle has the radius |P0 P1| and the whole construction stays around
// the first triangle. 2 + 4(n − 1) objects; moving P0 refreshes every object but P1.
// Returns P0's number.
std::int32_t lattice(TGeoObjListe& doc, int n);
inline constexpr TGenPoint LatticeDragTargets[2] = {{390, 300}, {392, 303}};
constexpr std::int64_t LatticeObjectCount(int n) {
    return n < 2 ? 2 : 2 + 4 * static_cast<std::int64_t>(n - 1);
}
constexpr std::int64_t LatticeRefreshCount(int n) {
    return LatticeObjectCount(n) - 1;
}

// ---- churned heap --------------------------------------------------------------------------
// A heap as an hour of editing leaves it: `blocks` allocations of mixed sizes (16 … 1024 bytes)
// made in a seeded random order, then every other one of them, picked at random, freed again.
// The survivors stay allocated while the object lives, so what is allocated afterwards lands in
// the scattered holes instead of one after the other.
class TChurnedHeap {
public:
    explicit TChurnedHeap(int blocks = 400000, std::uint32_t seed = 12345);
    ~TChurnedHeap();
    TChurnedHeap(const TChurnedHeap&) = delete;
    TChurnedHeap& operator=(const TChurnedHeap&) = delete;

private:
    std::vector<void*> FKept;
};

// ---- churned objects -----------------------------------------------------------------------
// The objects' own pools as an hour of editing leaves them: `count` points and circles of a
// scratch drawing made, then every other one of them, picked at random, deleted again. The
// objects built afterwards take the freed places, scattered over the pools in no relation to
// the order in which a move visits them.
class TChurnedObjects {
public:
    explicit TChurnedObjects(int count = 200000, std::uint32_t seed = 54321);
    ~TChurnedObjects();
    TChurnedObjects(const TChurnedObjects&) = delete;
    TChurnedObjects& operator=(const TChurnedObjects&) = delete;

private:
    struct TScratch;
    std::unique_ptr<TScratch> FScratch;
    std::vector<TGeoObj*> FKept;
};
