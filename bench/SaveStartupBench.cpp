// The start-up read of a full save: Game::readData over a store on disk in which every key of
// the key table holds a value (every index of the indexed keys), each one deciphered and parsed;
// and the same with the opening of the store's file (which checks it and makes its last good
// copy). Beside them, the last good copy of that save alone, and the periodic save over it as
// the one transaction it is.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/DataManager.h"

namespace {

// A value of the key's type; keys that index tables get one inside their table.
std::string valueFor(const SavedKey& key) {
    static const std::map<std::string, std::string> kInRange = {
        {CURR_TOWER_KEY, "9"}, {LAST_TOWER_KEY, "8"}, {CURR_TOP_FLOOR_KEY, "37"},
        {LAST_BOSS_KEY, "38"}, {LOGIN_BONUS_DAY_COUNT_KEY, "4"}, {LOGIN_DATE_KEY, "20240413"},
    };
    if (auto it = kInRange.find(key.name); it != kInRange.end()) return it->second;
    switch (key.type) {
    case KeyType::Int: return "1234";
    case KeyType::Long: return "1712970000";
    case KeyType::Int64: return "5000000123";
    case KeyType::Bool: return "1";
    case KeyType::Float: return "12.75";
    case KeyType::Text: return "1712970000";
    case KeyType::Trillion: return std::string(128, '7');  // the widest big number
    }
    return "0";
}

// A save folder of its own with every key filled, removed at the end of the run.
struct FullSave {
    std::string folder;
    FullSave() {
        char pattern[] = "/tmp/quenmoor-save-bench-XXXXXX";
        folder = mkdtemp(pattern);
        engine::SettingsStore::openShared(folder);
        DataManager* data = DataManager::getInstance();
        for (const SavedKey& key : SAVED_KEYS) {
            if (key.form == KeyForm::Native) continue;  // not read through the save gateway
            const bool encrypted = key.form == KeyForm::Encrypted;
            if (key.indexCount == 0) {
                data->saveData(std::string(key.name), valueFor(key), encrypted);
                continue;
            }
            for (int i = 0; i < key.indexCount; ++i)
                data->saveData(indexedKey(key.name, i), valueFor(key), encrypted);
        }
    }
    ~FullSave() {
        engine::SettingsStore::closeShared();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

void BM_ReadFullSaveAtStartUp(benchmark::State& state) {
    engine::Director::resetInstance();
    Game::resetInstance();
    DataManager::resetInstance();
    FullSave save;
    Game* game = Game::getInstance();
    for (auto _ : state) {
        game->readData();
        benchmark::DoNotOptimize(game->charLevel[39]);
    }
    state.counters["keys"] = static_cast<double>(engine::SettingsStore::shared().size());
    Game::resetInstance();
    DataManager::resetInstance();
}
BENCHMARK(BM_ReadFullSaveAtStartUp)->Unit(benchmark::kMillisecond);

// The same with the store opened from its file first, as a launch does.
void BM_OpenStoreAndReadFullSave(benchmark::State& state) {
    engine::Director::resetInstance();
    Game::resetInstance();
    DataManager::resetInstance();
    FullSave save;
    Game* game = Game::getInstance();
    for (auto _ : state) {
        engine::SettingsStore::closeShared();
        engine::SettingsStore::openShared(save.folder);
        game->readData();
        benchmark::DoNotOptimize(game->charLevel[39]);
    }
    Game::resetInstance();
    DataManager::resetInstance();
}
BENCHMARK(BM_OpenStoreAndReadFullSave)->Unit(benchmark::kMillisecond);

// The copy the store keeps beside itself: backed up, checked, synced once, renamed.
void BM_LastGoodCopyOfAFullSave(benchmark::State& state) {
    engine::Director::resetInstance();
    DataManager::resetInstance();
    FullSave save;
    for (auto _ : state) benchmark::DoNotOptimize(engine::SettingsStore::shared().saveLastGoodCopy());
    DataManager::resetInstance();
}
BENCHMARK(BM_LastGoodCopyOfAFullSave)->Unit(benchmark::kMillisecond);

// The periodic save of a full save, the coins changed since the last one: one transaction.
void BM_PeriodicSaveOfAFullSave(benchmark::State& state) {
    engine::Director::resetInstance();
    Game::resetInstance();
    DataManager::resetInstance();
    FullSave save;
    Game* game = Game::getInstance();
    game->readData();
    for (auto _ : state) {
        game->addCoin(TrillionNumber(1234));
        game->autoSave();
    }
    Game::resetInstance();
    DataManager::resetInstance();
}
BENCHMARK(BM_PeriodicSaveOfAFullSave)->Unit(benchmark::kMicrosecond);

}  // namespace
