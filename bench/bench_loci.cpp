// Benchmarks of a drag that records loci against the same drag without them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "document/geoobjliste.h"
#include "kernel/null_surface.h"
#include "objects/derived_points.h"
#include "objects/loci.h"
#include "objects/points.h"

namespace {

// A fan: base point A, `n` points B_i and the midpoints of A and each B_i; with `traced`,
// a locus on every midpoint. An 800 × 600 window on a surface that only counts.
struct TFan {
    TContext Ctx;
    TNullSurface Surface;
    TGeoObjListe Doc{Ctx};
    std::int32_t A = 0;
    std::vector<TGLocLine*> Loci;
    TFan(int n, bool traced) {
        Ctx.World.SetRect(TRect{0, 0, 800, 600});
        Ctx.Surface = &Surface;
        Doc.EnsureCoordSystem(1, true, 400, 300);
        auto* a = new TGPoint(Doc, true, 100, 100);
        Doc.Append(a);
        A = a->Num;
        for (int i = 0; i < n; ++i) {
            auto* b = new TGPoint(Doc, true, 200 + i % 400, 500 - i % 300);
            Doc.Append(b);
            auto* m = new TGMiddlePt(Doc, A, b->Num, true);
            Doc.Append(m);
            if (traced) {
                auto* l = new TGLocLine(Doc, m->Num);
                Doc.Append(l);
                Loci.push_back(l);
            }
        }
    }
};

// One pointer move per iteration between two places 120 px apart, so that every move adds
// a dot to every locus (the midpoints move 60 px, beyond OL_Punktabstand). The run stops
// before the loci reach their 32,767 dots.
constexpr int kMoves = 30000;

void DragFan(benchmark::State& state, bool traced) {
    const int n = static_cast<int>(state.range(0));
    TFan fan(n, traced);
    if (traced) {
        fan.Ctx.LocusState = lsAwaitDrag;
        ReserveLocusDots(fan.Doc);
        fan.Ctx.LocusState = lsDragging;
    }
    std::uint32_t i = 0;
    for (auto _ : state) {
        const int x = (++i & 1) ? 220 : 100;
        fan.Doc.MoveAndUpdate(fan.A, x, 100);
    }
    if (traced) {
        state.counters["dots"] = static_cast<double>(fan.Loci.front()->Points.size());
        fan.Ctx.LocusState = lsNone;
        ReleaseLocusDots(fan.Doc);
    }
}

void BM_DragWithoutLoci(benchmark::State& state) {
    DragFan(state, false);
}
BENCHMARK(BM_DragWithoutLoci)->Arg(1)->Arg(50)->Iterations(kMoves)->Unit(benchmark::kNanosecond);

void BM_DragRecordingLoci(benchmark::State& state) {
    DragFan(state, true);
}
BENCHMARK(BM_DragRecordingLoci)->Arg(1)->Arg(50)->Iterations(kMoves)->Unit(benchmark::kNanosecond);

} // namespace
