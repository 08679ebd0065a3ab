// The limit for the update after a move: the chain's arithmetic over flat arrays and over a
// minimal object graph (heap objects, parent pointers, one virtual call each), so that every
// run shows how far the engine's own chain benchmark is from it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "generators/generators.h"

namespace {

// The world circle of an 800 × 600 window, as the engine tests it.
constexpr double kCentreX = 400;
constexpr double kCentreY = 300;
constexpr double kRadiusSq = 10000.0 * 10000.0;
constexpr std::uint16_t kDefined = 0x2000;
constexpr std::uint16_t kInWorld = 0x1000;

std::uint16_t InWorldFlag(double x, double y) {
    const double dx = x - kCentreX;
    const double dy = y - kCentreY;
    return dx * dx + dy * dy < kRadiusSq ? kInWorld : 0;
}

void PerObject(benchmark::State& state, std::int64_t refreshed) {
    state.counters["refreshed"] = static_cast<double>(refreshed);
    state.counters["per_obj"] = benchmark::Counter(static_cast<double>(refreshed),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

// A and B, then Mk = midpoint(Mk−1, B) with M0 = A, in arrays indexed by position.
void BM_BaselineFlatChain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<double> x(static_cast<std::size_t>(n) + 1), y(x.size());
    std::vector<std::uint16_t> flags(x.size(), kDefined | kInWorld);
    const double bx = 500, by = 300;
    std::uint32_t i = 0;
    for (auto _ : state) {
        const TGenPoint& t = ChainDragTargets[++i & 1];
        x[0] = t.X;
        y[0] = t.Y;
        for (std::size_t k = 1; k < x.size(); ++k) {
            x[k] = (x[k - 1] + bx) / 2;
            y[k] = (y[k - 1] + by) / 2;
            flags[k] = static_cast<std::uint16_t>(kDefined | InWorldFlag(x[k], y[k]));
        }
        benchmark::DoNotOptimize(x.data());
        benchmark::DoNotOptimize(flags.data());
    }
    PerObject(state, ChainRefreshCount(n));
}
BENCHMARK(BM_BaselineFlatChain)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The minimal object graph: each object on the heap, its parents as pointers, recomputed
// through one virtual call in the order of a plan.
struct TNode {
    virtual ~TNode() = default;
    virtual void Recompute() = 0;
    double X = 0;
    double Y = 0;
    std::uint16_t Flags = kDefined | kInWorld;
};

struct TFreeNode final : TNode {
    const TGenPoint* Target = nullptr;
    void Recompute() override {
        X = Target->X;
        Y = Target->Y;
    }
};

struct TMidNode final : TNode {
    const TNode* A = nullptr;
    const TNode* B = nullptr;
    void Recompute() override {
        if (A->Flags < kDefined || B->Flags < kDefined) {
            Flags = static_cast<std::uint16_t>(Flags & ~kDefined);
            return;
        }
        X = (A->X + B->X) / 2;
        Y = (A->Y + B->Y) / 2;
        Flags = static_cast<std::uint16_t>(kDefined | InWorldFlag(X, Y));
    }
};

struct TNodeChain {
    std::vector<std::unique_ptr<TNode>> Owned;
    std::vector<TNode*> Plan;
    TGenPoint Target;

    explicit TNodeChain(int n) {
        auto a = std::make_unique<TFreeNode>();
        a->Target = &Target;
        auto b = std::make_unique<TFreeNode>();
        b->X = 500;
        b->Y = 300;
        const TNode* previous = a.get();
        const TNode* fixed = b.get();
        Plan.push_back(a.get());
        Owned.push_back(std::move(a));
        Owned.push_back(std::move(b));
        for (int k = 1; k <= n; ++k) {
            auto m = std::make_unique<TMidNode>();
            m->A = previous;
            m->B = fixed;
            previous = m.get();
            Plan.push_back(m.get());
            Owned.push_back(std::move(m));
        }
    }
};

void RunNodeChain(benchmark::State& state, TNodeChain& chain, int n) {
    std::uint32_t i = 0;
    for (auto _ : state) {
        chain.Target = ChainDragTargets[++i & 1];
        for (TNode* node : chain.Plan)
            node->Recompute();
        benchmark::ClobberMemory();
    }
    PerObject(state, ChainRefreshCount(n));
}

void BM_BaselineObjectChain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TNodeChain chain(n);
    RunNodeChain(state, chain, n);
}
BENCHMARK(BM_BaselineObjectChain)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same graph built on a churned heap.
void BM_BaselineObjectChainChurned(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TChurnedHeap churn;
    TNodeChain chain(n);
    RunNodeChain(state, chain, n);
}
BENCHMARK(BM_BaselineObjectChainChurned)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
