// The benchmark program's entry point; the benchmarks register themselves in the other files.
// After the table it prints the time per refreshed object of the update after a move against
// its targets and against the minimal object graph of the same size. The table comes in the
// format --benchmark_format asks for; the summary follows it on standard output only with the
// console format, and goes to standard error otherwise, so that JSON or CSV output stays
// readable by the tools that expect it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "report/standing_runs.h"

namespace {

// The report in the format the flags ask for, as Google Benchmark's own main makes it, keeping
// every run's time per refreshed object (the median with repetitions) for the summary.
class TPerObjectReporter : public benchmark::BenchmarkReporter {
public:
    // Takes the display reporter the format flags choose.
    explicit TPerObjectReporter(benchmark::BenchmarkReporter* display)
        : FDisplay(display), FConsole(dynamic_cast<benchmark::ConsoleReporter*>(display)) {
        FSummary = FConsole ? stdout : stderr;
    }

    bool ReportContext(const Context& context) override { return FDisplay->ReportContext(context); }
    void Finalize() override { FDisplay->Finalize(); }

    // Where the summary goes: standard output after a console table, else standard error.
    std::FILE* SummaryStream() const { return FSummary; }

    void ReportRuns(const std::vector<Run>& runs) override {
        FDisplay->ReportRuns(runs);
        KeepStandingRuns(runs, FPerObject, [](const Run& r, TFigure& f) {
            const auto c = r.counters.find("per_obj");
            if (c == r.counters.end()) return false;
            f.Ns = c->second.value * 1e9;
            return true;
        });
    }

    // "what: x ns per object (target t)"; missing runs print nothing. A ratio without a
    // limit (0) is printed for information.
    void Target(const char* what, const std::string& name, double limitNs) const {
        const auto a = FPerObject.find(name);
        if (a == FPerObject.end()) return;
        std::fprintf(FSummary, "%-44s %7.1f ns per object (at most %.0f: %s)\n", what, a->second.Ns,
                     limitNs, a->second.Ns <= limitNs ? "met" : "MISSED");
    }

    void Ratio(const char* what, const std::string& name, const std::string& baseline,
               double limit) const {
        const auto a = FPerObject.find(name);
        const auto b = FPerObject.find(baseline);
        if (a == FPerObject.end() || b == FPerObject.end() || b->second.Ns <= 0) return;
        const double r = a->second.Ns / b->second.Ns;
        if (limit <= 0) {
            std::fprintf(FSummary, "%-44s %7.1f / %5.1f ns = %5.2f\n", what, a->second.Ns,
                         b->second.Ns, r);
            return;
        }
        std::fprintf(FSummary, "%-44s %7.1f / %5.1f ns = %5.2f (at most %.1f: %s)\n", what,
                     a->second.Ns, b->second.Ns, r, limit, r <= limit ? "met" : "MISSED");
    }

private:
    struct TFigure {
        double Ns = 0;
        bool Median = false;
    };
    std::unique_ptr<benchmark::BenchmarkReporter> FDisplay;
    const benchmark::ConsoleReporter* FConsole;
    std::FILE* FSummary;
    std::map<std::string, TFigure> FPerObject;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TPerObjectReporter reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    std::fprintf(reporter.SummaryStream(), "\n");
    reporter.Target("chain(1000)", "BM_ChainMove/1000", 15);
    reporter.Target("chain(100000)", "BM_ChainMove/100000", 40);
    reporter.Target("lattice(1000)", "BM_LatticeMove/1000", 30);
    reporter.Target("chain(1000), churned heap", "BM_ChainMoveChurned/1000", 15);
    reporter.Target("chain(100000), churned heap", "BM_ChainMoveChurned/100000", 40);
    reporter.Target("lattice(1000), churned heap", "BM_LatticeMoveChurned/1000", 30);
    reporter.Target("chain(1000), after editing", "BM_ChainMoveAfterEditing/1000", 15);
    reporter.Target("chain(100000), after editing", "BM_ChainMoveAfterEditing/100000", 40);
    reporter.Target("lattice(1000), after editing", "BM_LatticeMoveAfterEditing/1000", 30);
    reporter.Ratio("chain(1000) / object graph", "BM_ChainMove/1000", "BM_BaselineObjectChain/1000",
                   2);
    reporter.Ratio("chain(100000) / object graph", "BM_ChainMove/100000",
                   "BM_BaselineObjectChain/100000", 2);
    reporter.Ratio("chain(1000) churned / object graph churned", "BM_ChainMoveChurned/1000",
                   "BM_BaselineObjectChainChurned/1000", 2);
    reporter.Ratio("chain(100000) churned / object graph churned", "BM_ChainMoveChurned/100000",
                   "BM_BaselineObjectChainChurned/100000", 2);
    reporter.Ratio("chain(1000) / flat arrays", "BM_ChainMove/1000", "BM_BaselineFlatChain/1000",
                   0);
    benchmark::Shutdown();
    return 0;
}
