// Which run of a benchmark its figures come from: with repetitions the median, else its one run.
// Both benchmark programs print figures across benchmarks from these runs.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// For every run in `runs` that stands for its benchmark, `make(run, figure)` fills a figure and
// says whether the run has one; the figure, with its `Median` flag set, is kept under the run's
// name. A median replaces a single run, never the other way round.
template <typename TFigure, typename Make>
void KeepStandingRuns(const std::vector<benchmark::BenchmarkReporter::Run>& runs,
                      std::map<std::string, TFigure>& figures, Make make) {
    using Run = benchmark::BenchmarkReporter::Run;
    for (const Run& r : runs) {
        if (r.error_occurred) continue;
        const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
        if (r.run_type != Run::RT_Iteration && !median) continue;
        const std::string name = r.run_name.str();
        const auto kept = figures.find(name);
        if (kept != figures.end() && kept->second.Median && !median) continue;
        TFigure f;
        if (!make(r, f)) continue;
        f.Median = median;
        figures[name] = f;
    }
}
