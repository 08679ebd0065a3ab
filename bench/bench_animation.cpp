// Benchmarks of the animation of a bound point: frames of a chain per second of CPU time.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "document/document_binding.h"
#include "document/geoobjliste.h"
#include "document/point_motion.h"
#include "generators/generators.h"
#include "kernel/null_surface.h"
#include "objects/circles.h"

namespace {

constexpr TRect kView{0, 0, 800, 600};

// chain(n) whose start point A runs round a circle of radius 40 about (300, 340), after
// `unrelated` objects that do not depend on it (the wide generator's, when not 0). An
// 800 × 600 window on a surface that only counts.
struct TAnimatedChain {
    TContext Ctx;
    TNullSurface Surface;
    TGeoObjListe Doc{Ctx};
    std::int32_t A = 0;
    TAnimatedChain(int n, int unrelated) {
        Ctx.World.SetRect(kView);
        Ctx.Surface = &Surface;
        Doc.EnsureCoordSystem(1, true, 400, 300);
        if (unrelated > 0) wide(Doc, unrelated);
        auto* circle = new TGBaseCircle(Doc, 300, 340, 300, 300, true);
        Doc.Append(circle);
        A = chain(Doc, n).A;
        if (BindPointToLine(Doc, A, circle->Num) != TBindResult::Bound) A = 0;
    }
};

// One frame per iteration, as the animation's timer makes it: the next target and the move
// through the drag plan. items_per_second is frames per second of CPU time.
void AnimateChain(benchmark::State& state, int unrelated) {
    const int n = static_cast<int>(state.range(0));
    TAnimatedChain drawing(n, unrelated);
    TPointAnimation animation;
    if (drawing.A == 0 || !animation.Start(drawing.Doc, drawing.A, kView)) {
        state.SkipWithError("the chain's start point could not be animated");
        return;
    }
    drawing.Doc.PrepareDrag(drawing.A);
    const std::uint64_t planMoves = drawing.Doc.PlanMoves();
    std::int64_t frames = 0;
    for (auto _ : state) {
        std::int32_t x = 0, y = 0;
        if (!animation.Step(3, kView, x, y)) {
            state.SkipWithError("the animation stopped");
            break;
        }
        drawing.Doc.MoveAndUpdate(drawing.A, x, y);
        ++frames;
    }
    if (drawing.Doc.PlanMoves() - planMoves != static_cast<std::uint64_t>(frames))
        state.SkipWithError("a frame did not run the drag plan");
    state.SetItemsProcessed(frames);
    state.counters["refreshed"] = static_cast<double>(ChainRefreshCount(n));
}

void BM_AnimateChain(benchmark::State& state) {
    AnimateChain(state, 0);
}
BENCHMARK(BM_AnimateChain)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same chain beside 10,000 objects that do not move: a frame costs what moves.
void BM_AnimateChainBesideUnrelated(benchmark::State& state) {
    AnimateChain(state, 10000);
}
BENCHMARK(BM_AnimateChainBesideUnrelated)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
