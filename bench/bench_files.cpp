// Benchmarks of drawing files: saving and loading chains and lattices, MB and objects per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

#include "document/geoobjliste.h"
#include "generators/generators.h"
#include "io/geofile.h"
#include "kernel/null_surface.h"

namespace {

struct TFileDrawing {
    TContext Ctx;
    TNullSurface Surface;
    TGeoObjListe Doc{Ctx};
    TFileDrawing() {
        Ctx.World.SetRect(TRect{0, 0, 800, 600});
        Ctx.Surface = &Surface;
    }
};

enum TShape { Chain, Lattice };

std::unique_ptr<TFileDrawing> Build(TShape shape, int n) {
    auto d = std::make_unique<TFileDrawing>();
    if (shape == Chain)
        chain(d->Doc, n);
    else
        lattice(d->Doc, n);
    return d;
}

// Bytes and objects handled per second; a drawing the format cannot hold (object
// numbers beyond 32767) is reported as refused instead of measured.
void Report(benchmark::State& state, std::size_t bytes, int objects) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes));
    state.counters["objects"] = objects;
    state.counters["obj_per_s"] =
        benchmark::Counter(objects, benchmark::Counter::kIsIterationInvariantRate);
}

void Save(benchmark::State& state, TShape shape) {
    auto d = Build(shape, static_cast<int>(state.range(0)));
    if (const std::string refusal = CheckSavable(d->Doc); !refusal.empty()) {
        state.SkipWithError(("Speichern verweigert: " + refusal).c_str());
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        TMemoryStream s;
        WriteDrawing(s, d->Doc);
        bytes = s.Bytes().size();
        benchmark::DoNotOptimize(s.Bytes().data());
    }
    Report(state, bytes, d->Doc.Count());
}

void Load(benchmark::State& state, TShape shape) {
    auto d = Build(shape, static_cast<int>(state.range(0)));
    if (const std::string refusal = CheckSavable(d->Doc); !refusal.empty()) {
        state.SkipWithError(("Speichern verweigert: " + refusal).c_str());
        return;
    }
    TMemoryStream file;
    WriteDrawing(file, d->Doc);
    const int objects = d->Doc.Count();
    d.reset();
    TContext ctx;
    ctx.World.SetRect(TRect{0, 0, 800, 600});
    TNullSurface surface;
    ctx.Surface = &surface;
    for (auto _ : state) {
        file.Seek(0);
        TLoadResult r = ReadDrawing(ctx, file);
        if (!r.Doc || r.Code != 0) {
            state.SkipWithError("Laden fehlgeschlagen");
            return;
        }
        // Freeing the drawing is not part of loading it.
        state.PauseTiming();
        r.Doc.reset();
        state.ResumeTiming();
    }
    Report(state, file.Bytes().size(), objects);
}

void BM_SaveChain(benchmark::State& state) {
    Save(state, Chain);
}
void BM_LoadChain(benchmark::State& state) {
    Load(state, Chain);
}
void BM_SaveLattice(benchmark::State& state) {
    Save(state, Lattice);
}
void BM_LoadLattice(benchmark::State& state) {
    Load(state, Lattice);
}

// Saving to the disk: written beside the target, flushed and renamed over it.
void BM_SaveChainFile(benchmark::State& state) {
    auto d = Build(Chain, static_cast<int>(state.range(0)));
    const std::string file = "/tmp/vorlik_bench_" + std::to_string(::getpid()) + ".GEO";
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string error;
        if (SaveDrawing(d->Doc, file, &error) != srSaved) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.PauseTiming();
        if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
            std::fseek(f, 0, SEEK_END);
            bytes = static_cast<std::size_t>(std::ftell(f));
            std::fclose(f);
        }
        state.ResumeTiming();
    }
    std::remove(file.c_str());
    Report(state, bytes, d->Doc.Count());
}

// chain(100 000) and lattice(10 000) hold numbers beyond 32767 and are refused; the
// growth of loading is measured between chain(3 000) and chain(30 000) instead, and
// lattice(8 000) (31 998 objects) is the largest lattice a file can hold.
BENCHMARK(BM_SaveChain)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadChain)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLattice)->Arg(8000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLattice)->Arg(8000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveChainFile)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
