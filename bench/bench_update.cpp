// Benchmarks of the update after a move: chains, wide drawings and lattices, and the memory of
// a long chain.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <unistd.h>

#include "document/geoobjliste.h"
#include "generators/generators.h"
#include "kernel/null_surface.h"

namespace {

// A document on a surface that only counts, in an 800 × 600 window.
struct TBenchDrawing {
    TContext Ctx;
    TNullSurface Surface;
    TGeoObjListe Doc{Ctx};
    TBenchDrawing() {
        Ctx.World.SetRect(TRect{0, 0, 800, 600});
        Ctx.Surface = &Surface;
    }
};

// The resident memory of this process in bytes, from /proc/self/statm (0 if unreadable).
double ResidentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long size = 0, resident = 0;
    const int read = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    if (read != 2) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Drags `n` back and forth between the two targets, one move per iteration, and reports the
// time per refreshed object ("per_obj", seconds) besides the time per move.
void DragBackAndForth(benchmark::State& state, TGeoObjListe& doc, std::int32_t n,
                      const TGenPoint (&targets)[2], std::int64_t refreshed) {
    // The press that starts the drag builds the plan.
    doc.PrepareDrag(n);
    const std::uint64_t planMoves = doc.PlanMoves();
    std::uint32_t i = 0;
    for (auto _ : state) {
        const TGenPoint& t = targets[++i & 1];
        doc.MoveAndUpdate(n, t.X, t.Y);
    }
    if (doc.PlanMoves() - planMoves != i) state.SkipWithError("a move did not run the plan");
    state.counters["refreshed"] = static_cast<double>(refreshed);
    state.counters["per_obj"] = benchmark::Counter(static_cast<double>(refreshed),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

// The bytes the heap has handed out and not taken back.
double HeapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks) + static_cast<double>(info.hblkhd);
}

// rss_MB is the resident memory of the whole process after building the chain; it says what
// the chain costs when this benchmark runs alone (--benchmark_filter=BM_ChainMemory), since
// earlier benchmarks leave their freed memory resident. heap_MB, the heap growth, holds in
// any case.
void BM_ChainMemory(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    constexpr double MB = 1024.0 * 1024.0;
    for (auto _ : state) {
        const double rssBefore = ResidentBytes();
        const double heapBefore = HeapBytesInUse();
        auto drawing = std::make_unique<TBenchDrawing>();
        chain(drawing->Doc, n);
        state.counters["rss_MB"] = ResidentBytes() / MB;
        state.counters["rss_growth_MB"] = (ResidentBytes() - rssBefore) / MB;
        state.counters["heap_MB"] = (HeapBytesInUse() - heapBefore) / MB;
        state.counters["objects"] = static_cast<double>(drawing->Doc.Count());
    }
}
BENCHMARK(BM_ChainMemory)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ChainMove(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TBenchDrawing d;
    const TChain c = chain(d.Doc, n);
    DragBackAndForth(state, d.Doc, c.A, ChainDragTargets, ChainRefreshCount(n));
}
BENCHMARK(BM_ChainMove)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Every point labelled and every link measured: the labels and measures follow their owners
// in the same update. Compare per_obj with BM_ChainMove at the same n.
void BM_LabelledChainMove(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TBenchDrawing d;
    const TChain c = labelled_chain(d.Doc, n);
    DragBackAndForth(state, d.Doc, c.A, ChainDragTargets, LabelledChainRefreshCount(n));
}
BENCHMARK(BM_LabelledChainMove)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_WideMove(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TBenchDrawing d;
    const std::int32_t a = wide(d.Doc, n);
    DragBackAndForth(state, d.Doc, a, WideDragTargets, WideRefreshCount(n));
}
BENCHMARK(BM_WideMove)->Arg(100)->Arg(100000)->Unit(benchmark::kNanosecond);

void BM_LatticeMove(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TBenchDrawing d;
    const std::int32_t p0 = lattice(d.Doc, n);
    DragBackAndForth(state, d.Doc, p0, LatticeDragTargets, LatticeRefreshCount(n));
}
BENCHMARK(BM_LatticeMove)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same constructions built after something else has left the heap or the objects' pools
// scattered: `TBefore` does that first, and stays while the drag runs.
template <typename TBefore> struct TDrawingAfter {
    TBefore Before;
    TBenchDrawing Drawing;
};

template <typename TBefore> void ChainMoveAfter(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto d = std::make_unique<TDrawingAfter<TBefore>>();
    const TChain c = chain(d->Drawing.Doc, n);
    DragBackAndForth(state, d->Drawing.Doc, c.A, ChainDragTargets, ChainRefreshCount(n));
}

template <typename TBefore> void LatticeMoveAfter(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto d = std::make_unique<TDrawingAfter<TBefore>>();
    const std::int32_t p0 = lattice(d->Drawing.Doc, n);
    DragBackAndForth(state, d->Drawing.Doc, p0, LatticeDragTargets, LatticeRefreshCount(n));
}

// Built on a churned heap (a drawing edited for an hour): what the objects allocate lies
// scattered, in no relation to the order in which a move visits them.
void BM_ChainMoveChurned(benchmark::State& state) {
    ChainMoveAfter<TChurnedHeap>(state);
}
BENCHMARK(BM_ChainMoveChurned)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_LatticeMoveChurned(benchmark::State& state) {
    LatticeMoveAfter<TChurnedHeap>(state);
}
BENCHMARK(BM_LatticeMoveChurned)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Built after a long edit of another drawing: the objects take the places the deleted objects
// left in the pools.
void BM_ChainMoveAfterEditing(benchmark::State& state) {
    ChainMoveAfter<TChurnedObjects>(state);
}
BENCHMARK(BM_ChainMoveAfterEditing)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_LatticeMoveAfterEditing(benchmark::State& state) {
    LatticeMoveAfter<TChurnedObjects>(state);
}
BENCHMARK(BM_LatticeMoveAfterEditing)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Today's walk without the plan (marking, walking by number), for comparison.
void BM_ChainMoveByWalk(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TBenchDrawing d;
    const TChain c = chain(d.Doc, n);
    std::uint32_t i = 0;
    for (auto _ : state) {
        const TGenPoint& t = ChainDragTargets[++i & 1];
        d.Doc.MoveAndUpdateByWalk(c.A, t.X, t.Y);
    }
    state.counters["per_obj"] = benchmark::Counter(static_cast<double>(ChainRefreshCount(n)),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_ChainMoveByWalk)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
