// Benchmarks of the undo history in a drawing of 10,000 objects: undo and redo of one step of
// each size (a drag, a deletion near the start of the list, a zoom that moves every object,
// clearing the drawing), and the cost of recording a step.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "document/geoobjliste.h"
#include "document/history.h"
#include "generators/generators.h"
#include "io/geo_records.h"
#include "kernel/null_surface.h"

namespace {

constexpr int kObjects = 10000;

struct THistoryDrawing {
    TContext Ctx;
    TNullSurface Surface;
    TGeoObjListe Doc{Ctx};
    std::int32_t A = 0;
    std::unique_ptr<THistory> History;
    THistoryDrawing() {
        Ctx.World.SetRect(TRect{0, 0, 800, 600});
        Ctx.Surface = &Surface;
        A = wide(Doc, kObjects - static_cast<int>(WideObjectCount(0)));
        History = std::make_unique<THistory>(Doc, HistoryRecordCodec());
    }
};

enum TStep { Drag, DeleteEarly, Zoom, Clear };

void MakeStep(THistoryDrawing& d, TStep step) {
    switch (step) {
    case Drag:
        d.Doc.MoveAndUpdate(d.A, WideDragTargets[1].X, WideDragTargets[1].Y);
        d.History->Commit(TStepKind::Drag);
        break;
    case DeleteEarly:
        // The segment of the first group: the list order changes from near its start.
        d.Doc.RemoveWithDescendants(d.Doc.At(7));
        d.History->Commit(TStepKind::Delete);
        break;
    case Zoom:
        d.Doc.ZoomAbout(400, 300, 1.5);
        d.History->Commit(TStepKind::ZoomIn);
        break;
    case Clear:
        // "Zeichnung ganz löschen": undo brings back every object.
        d.Doc.ClearDocument();
        d.History->Commit(TStepKind::Clear);
        break;
    }
}

// One undo and one redo of the step per iteration; the counters give each on its own.
void UndoRedo(benchmark::State& state, TStep step) {
    THistoryDrawing d;
    state.counters["objects"] = d.Doc.Count();
    MakeStep(d, step);
    state.counters["step_bytes"] = static_cast<double>(d.History->Bytes());
    for (auto _ : state) {
        d.History->Undo();
        d.History->Redo();
    }
    state.counters["undo_or_redo_ms"] = benchmark::Counter(
        2e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_HistoryUndoRedoDrag(benchmark::State& state) {
    UndoRedo(state, Drag);
}
void BM_HistoryUndoRedoDeleteEarly(benchmark::State& state) {
    UndoRedo(state, DeleteEarly);
}
void BM_HistoryUndoRedoZoom(benchmark::State& state) {
    UndoRedo(state, Zoom);
}
void BM_HistoryUndoRedoClear(benchmark::State& state) {
    UndoRedo(state, Clear);
}

// Recording a drag's step compares every object with the recorded state: the cost at the
// release of a drag.
void BM_HistoryCommitDrag(benchmark::State& state) {
    THistoryDrawing d;
    int i = 0;
    for (auto _ : state) {
        const TGenPoint& to = WideDragTargets[++i % 2];
        d.Doc.MoveAndUpdate(d.A, to.X, to.Y);
        d.History->Commit(TStepKind::Drag);
    }
    state.counters["objects"] = d.Doc.Count();
}

} // namespace

BENCHMARK(BM_HistoryUndoRedoDrag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryUndoRedoDeleteEarly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryUndoRedoZoom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryUndoRedoClear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryCommitDrag)->Unit(benchmark::kMillisecond);
