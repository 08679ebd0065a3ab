// Benchmarks of terms: evaluating a parsed term (inside every drag move) and parsing its text.
#include <benchmark/benchmark.h>

#include <string>

#include "document/geoobjliste.h"
#include "kernel/null_surface.h"
#include "objects/points.h"
#include "terms/term.h"

namespace {

// Two named points 3 cm apart in an 800 × 600 window, for d(A;B).
struct TTermDrawing {
    TContext Ctx;
    TNullSurface Surface;
    TGeoObjListe Doc{Ctx};
    TTermDrawing() {
        Ctx.World.SetRect(TRect{0, 0, 800, 600});
        Ctx.Surface = &Surface;
        Named("A", 100, 300);
        // B sits 3 × ScreenScale pixels right of A on the same row, so the distance follows the
        // context's scale rather than a fixed pixel count.
        Named("B", 100 + 3 * Ctx.ScreenScale, 300);
    }
    void Named(const char* name, double x, double y) {
        auto* p = new TGPoint(Doc, true, x, y);
        Doc.Append(p);
        p->SetName(name);
    }
};

// Builds "1" followed by 199 "+1", so 200 ones in 399 characters: one long flat sum.
std::string LongSum() {
    std::string s = "1";
    for (int i = 1; i < 200; ++i)
        s += "+1";
    return s;
}

// The array is built on the first call only, so LongSum runs once for all benchmarks; its order
// must match TermLabel's, index for index.
const std::string& TermText(int index) {
    static const std::string texts[] = {"2*3+4", "SQRT(SQR(3)+SQR(4))", "SIN(30)*COS(60)+TAN(45)",
                                        "d(A;B)/2+1", LongSum()};
    return texts[index];
}

// Index 4 gets a short name because its text is too long for a label.
const char* TermLabel(int index) {
    static const char* labels[] = {"2*3+4", "SQRT(SQR(3)+SQR(4))", "SIN(30)*COS(60)+TAN(45)",
                                   "d(A;B)/2+1", "sum_of_200_ones"};
    return labels[index];
}

void BM_TermEvaluate(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    TTermDrawing drawing;
    TTBaum term(&drawing.Doc);
    term.Parse(TermText(index));
    if (!term.IsValid()) {
        state.SkipWithError("the term does not parse");
        return;
    }
    double value = 0;
    // Validity is checked only after the loop, so the timed part holds nothing but evaluation.
    for (auto _ : state) {
        term.Evaluate(value, 1.0);
        benchmark::DoNotOptimize(value);
    }
    if (!term.IsValid()) state.SkipWithError("the term does not evaluate");
    state.SetLabel(TermLabel(index));
}
// One run per index 0 to 4, the five entries of both arrays.
BENCHMARK(BM_TermEvaluate)->DenseRange(0, 4);

void BM_TermParse(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    TTermDrawing drawing;
    TTBaum term(&drawing.Doc);
    const std::string& text = TermText(index);
    for (auto _ : state) {
        // The same tree is parsed again each iteration; keeping Root visible stops the parse from
        // being optimised away.
        term.Parse(text);
        benchmark::DoNotOptimize(term.Root.get());
    }
    if (!term.IsValid()) state.SkipWithError("the term does not parse");
    state.SetLabel(TermLabel(index));
}
BENCHMARK(BM_TermParse)->DenseRange(0, 4);

} // namespace
