/*
 * Times the creation of 1000 autoreleased objects together with emptying their pool.
 */
#include <benchmark/benchmark.h>

#include "engine/base/Ref.h"

namespace {
struct Item : engine::Ref {
    bool init() { return true; }
};

void BM_CreateAndDrain(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(engine::createAutoreleased<Item>());
        // Cleared every round, so objects do not pile up across iterations.
        engine::AutoreleasePool::current().clear();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CreateAndDrain);
}  // namespace
