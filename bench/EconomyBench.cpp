// Recomputing every derived value of a late-game save: hero level 100,000, all 40 characters
// at level 10,000, training 12 at level 50 (the hero's attack then sums the party's attack).
#include <benchmark/benchmark.h>

#include "core/Game.h"
#include "core/Growth.h"
#include "engine/scene/Director.h"

namespace {

Game* lateGame() {
    engine::Director::resetInstance();
    Game::resetInstance();
    Game* game = Game::getInstance();
    game->heroLevel = 100000;
    for (int i = 0; i < CHAR_COUNT; ++i) {
        game->charLevel[i] = 10000;
        game->charUnlocked[i] = true;
    }
    game->trainLevel[12] = 50;
    return game;
}

void BM_UpdateGameValueColdStart(benchmark::State& state) {
    Game* game = lateGame();
    for (auto _ : state) {
        resetGameGrowth();
        game->updateGameValue();
        benchmark::DoNotOptimize(game->heroAttk);
    }
}
BENCHMARK(BM_UpdateGameValueColdStart)->Unit(benchmark::kMillisecond);

void BM_UpdateGameValueAfterLevelUp(benchmark::State& state) {
    Game* game = lateGame();
    game->updateGameValue();
    int which = 0;
    for (auto _ : state) {
        // One level-up of the hero or of one character, then the full recompute.
        if (which % 2 == 0) ++game->heroLevel;
        else ++game->charLevel[(which / 2) % CHAR_COUNT];
        ++which;
        game->updateGameValue();
        benchmark::DoNotOptimize(game->heroAttk);
    }
}
BENCHMARK(BM_UpdateGameValueAfterLevelUp)->Unit(benchmark::kMicrosecond);

}  // namespace
