// The benchmark program's entry point; the benchmarks register themselves in the other files.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
