// Benchmark of term-driven objects in the drag: a chain whose every midpoint carries a circle
// with a radius term over a distance measure.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "document/geoobjliste.h"
#include "generators/generators.h"
#include "kernel/null_surface.h"
#include "terms/term_objects.h"

namespace {

struct TTermChainDrawing {
    TContext Ctx;
    TNullSurface Surface;
    TGeoObjListe Doc{Ctx};
    TChain Chain;
    TTermChainDrawing(int n) {
        Ctx.World.SetRect(TRect{0, 0, 800, 600});
        Ctx.Surface = &Surface;
        Chain = chain(Doc, n);
        std::vector<TGeoObj*> midpoints;
        for (int i = 0; i < Doc.Count(); ++i)
            if (Doc.At(i)->ObjType == otMiddlePt) midpoints.push_back(Doc.At(i));
        Doc.FindByNum(Chain.A)->SetName("A");
        // Each midpoint Mk gets the circle about it with the radius d(A;Mk)/2+1, which stays
        // positive, so that every circle is drawn; the parse brings the measure d(A;Mk).
        for (std::size_t k = 0; k < midpoints.size(); ++k) {
            char name[24];
            std::snprintf(name, sizeof name, "M%zu", k + 1);
            char text[48];
            std::snprintf(text, sizeof text, "d(A;%s)/2+1", name);
            midpoints[k]->SetName(name);
            auto* c = new TGXCircle(Doc, midpoints[k]->Num, text, true);
            Doc.Append(c);
        }
    }
};

// Moves A back and forth; A, the n midpoints, the n measures and the n circles are refreshed.
void BM_TermChainMove(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TTermChainDrawing d(n);
    const std::int64_t refreshed = 1 + 3 * static_cast<std::int64_t>(n);
    std::uint32_t i = 0;
    for (auto _ : state) {
        const TGenPoint& t = ChainDragTargets[++i & 1];
        d.Doc.MoveAndUpdate(d.Chain.A, t.X, t.Y);
    }
    state.counters["refreshed"] = static_cast<double>(refreshed);
    state.counters["per_obj"] = benchmark::Counter(static_cast<double>(refreshed),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_TermChainMove)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
