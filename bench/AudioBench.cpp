// A warm sound effect through the audio manager on the silent backend: one that plays (its file
// already read once), and one dropped because 20 effects are sounding or effects are off.
// A call that plays is timed on its own, so stopping the effects between rounds stays outside.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/storage/SettingsStore.h"
#include "platform/AudioManager.h"

namespace {

constexpr char kClick[] = "sounds/SFX/NSE-S321-0607.mp3";
constexpr char kKill[] = "sounds/SFX/NSE-S321-1013.mp3";

struct AudioSetup {
    AudioSetup() : previousStore(engine::SettingsStore::installShared(engine::SettingsStore::openInMemory())) {
        engine::AudioEngine::reset();
        AudioManager::resetInstance();
        manager = AudioManager::getInstance();
        manager->loadConfigFile("config/config_sound.json");
        manager->playSfx(kClick);  // warm: the file is found and read once
        manager->stopSfx("");
    }
    ~AudioSetup() {
        AudioManager::resetInstance();
        engine::AudioEngine::reset();
        engine::SettingsStore::installShared(std::move(previousStore));
    }
    std::unique_ptr<engine::SettingsStore> previousStore;
    AudioManager* manager = nullptr;
};

template <class F>
void timeOne(benchmark::State& state, F&& call) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(call());
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void BM_PlaySfxPlays(benchmark::State& state) {
    AudioSetup setup;
    for (auto _ : state) {
        timeOne(state, [&] { return setup.manager->playSfx(kClick); });
        if (setup.manager->getSfxList().size() >= AudioManager::kMaxSfx - 1) setup.manager->stopSfx("");
    }
    if (setup.manager->getSfxStartedCount() <= static_cast<long long>(state.iterations()))
        state.SkipWithError("an effect did not play");
}
BENCHMARK(BM_PlaySfxPlays)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kNanosecond);

void BM_PlaySfxDroppedWhenFull(benchmark::State& state) {
    AudioSetup setup;
    for (int i = 0; i < AudioManager::kMaxSfx; ++i) setup.manager->playSfx(kKill, true);
    const long long started = setup.manager->getSfxStartedCount();
    for (auto _ : state) benchmark::DoNotOptimize(setup.manager->playSfx(kClick));
    if (setup.manager->getSfxStartedCount() != started) state.SkipWithError("an effect played");
}
BENCHMARK(BM_PlaySfxDroppedWhenFull)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kNanosecond);

void BM_PlaySfxDroppedWhenOff(benchmark::State& state) {
    AudioSetup setup;
    setup.manager->setSfx(false);
    const long long started = setup.manager->getSfxStartedCount();
    for (auto _ : state) benchmark::DoNotOptimize(setup.manager->playSfx(kClick));
    if (setup.manager->getSfxStartedCount() != started) state.SkipWithError("an effect played");
}
BENCHMARK(BM_PlaySfxDroppedWhenOff)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kNanosecond);

}  // namespace
