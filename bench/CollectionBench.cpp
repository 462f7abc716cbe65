// The collections on the main scene of a late-game save (all 56 album entries unlocked, every
// item won, the party recruited): opening the album and drawing its first frame (its cells'
// numbers are laid out into textures when first drawn), opening a profile for the first time
// with its first frame, building the album (grid and 56 profiles) in English and in Japanese,
// the item panel's per-frame refresh, and one turn of the prize machine with its transaction,
// on a store in memory and on disk. A frame has 16 ms: the openings are meant to stay under 4 ms, the
// album's build under 20 ms, the item panel's refresh under 0.1 ms and a turn under 1 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/Game.h"
#include "core/GameApplication.h"
#include "core/SavedKeys.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/platform/Application.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "menus/ItemMenu.h"
#include "persistence/DataManager.h"
#include "rewards/AlbumNode.h"
#include "rewards/GachaDraw.h"
#include "scenes/GameScene.h"

namespace {

// The late-game main scene in `language` ("en", "ja"), over a store in memory or in `folder`.
class Collector {
public:
    explicit Collector(const char* language = "en", const std::string& folder = "") {
        engine::Director::resetInstance();
        engine::Director::getInstance()->setFrameSize({450, 800});
        engine::Application::setDeviceLocale(language, language == std::string("ja") ? "JP" : "US");
        engine::SpriteFrameCache::resetInstance();
        previousStore = engine::SettingsStore::installShared(
            folder.empty() ? engine::SettingsStore::openInMemory()
                           : engine::SettingsStore::open(folder + "/" + engine::SettingsStore::kFileName));
        previousClock = engine::Clock::install(std::make_shared<engine::ManualClock>(1.8e9));
        DataManager::resetInstance();
        Game::resetInstance();
        DataManager& data = *DataManager::getInstance();
        data.saveData(TUTOR_FINISHED_KEY, true, true);
        data.saveData(OPENING_FINISHED_KEY, true, true);
        data.saveData(CURR_TOWER_KEY, 5, true);
        data.saveData(ALL_RD_TOP_FLOOR_KEY, 230, true);
        data.saveData(LAST_BOSS_KEY, 25, true);
        data.saveData(HERO_LEVEL_KEY, 50000, true);
        data.saveData(DIAMOND_KEY, 1000000000, true);
        data.saveData(FIRST_GACHA_KEY, false, true);
        data.saveData(GACHA_STORY_KEY, true, true);
        for (int k = 0; k < ALBUM_COUNT; ++k) data.saveData(indexedKey(UNLOCKED_ALBUM_KEY, k).c_str(), true, true);
        for (int i = 0; i < ITEM_COUNT; ++i) data.saveData(indexedKey(ITEM_LEVEL_KEY, i).c_str(), 40, true);
        data.saveData(ITEM_UNLOCKED_KEY, ITEM_COUNT, true);
        for (int i = 0; i < CHAR_COUNT; ++i) {
            data.saveData(indexedKey(CHAR_UNLOCKED_KEY, i).c_str(), true, true);
            data.saveData(indexedKey(CHAR_LEVEL_KEY, i).c_str(), 5000, true);
        }
        engine::Random::seed(7);
        app.applicationDidFinishLaunching();
        auto* director = engine::Director::getInstance();
        // The main scene at once, in place of the splash's three seconds and its fade.
        director->replaceScene(GameScene::create());
        for (int i = 0; i < 5 && !scene; ++i) {
            director->mainLoop(0);
            scene = dynamic_cast<GameScene*>(director->getRunningScene());
        }
        for (int i = 0; scene && i < 70; ++i) director->mainLoop(1.0f / 60);  // the start-up fade
        game = Game::getInstance();
    }
    ~Collector() {
        engine::Director::resetInstance();
        Game::resetInstance();
        DataManager::resetInstance();
        engine::Clock::install(previousClock);
        engine::SettingsStore::installShared(std::move(previousStore));
        engine::Application::setDeviceLocale("en", "US");
    }
    // A fresh album in the scene's place, closed, as the scene builds it.
    AlbumNode* freshAlbum() {
        if (scene->albumNode) scene->albumNode->removeFromParent();
        AlbumNode* album = AlbumNode::create(scene);
        album->setPosition(-70 - album->getContentSize().width, Game::SCREEN_CENTER.y);
        scene->addChild(album, 10000);
        scene->albumNode = album;
        return album;
    }

    GameApplication app;
    GameScene* scene = nullptr;
    Game* game = nullptr;

private:
    std::unique_ptr<engine::SettingsStore> previousStore;
    std::shared_ptr<engine::Clock> previousClock;
};

void BM_AlbumOpenFirstFrame(benchmark::State& state) {
    Collector late;
    if (!late.scene) return state.SkipWithError("the main scene did not start");
    auto* director = engine::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        late.freshAlbum();
        director->mainLoop(1.0f / 60);
        state.ResumeTiming();
        late.scene->popupBtnCallback(nullptr, GameScene::POPUP_ALBUM);
        director->mainLoop(1.0f / 60);
    }
}
BENCHMARK(BM_AlbumOpenFirstFrame)->Unit(benchmark::kMillisecond);

void BM_AlbumProfileFirstOpen(benchmark::State& state) {
    Collector late;
    if (!late.scene) return state.SkipWithError("the main scene did not start");
    auto* director = engine::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        AlbumNode* album = late.freshAlbum();
        late.scene->popupBtnCallback(nullptr, GameScene::POPUP_ALBUM);
        for (int i = 0; i < 40; ++i) director->mainLoop(1.0f / 60);
        engine::Node* cell = album->findDescendantByName("albumCell004");
        state.ResumeTiming();
        album->iconBtnCallback(cell);
        director->mainLoop(1.0f / 60);
    }
}
BENCHMARK(BM_AlbumProfileFirstOpen)->Unit(benchmark::kMillisecond);

void BM_AlbumBuild(benchmark::State& state) {
    Collector late(state.range(0) ? "ja" : "en");
    if (!late.scene) return state.SkipWithError("the main scene did not start");
    for (auto _ : state) {
        AlbumNode* album = AlbumNode::create(late.scene);
        benchmark::DoNotOptimize(album);
        state.PauseTiming();
        engine::AutoreleasePool::current().clear();
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) ? "ja" : "en");
}
BENCHMARK(BM_AlbumBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ItemMenuFrame(benchmark::State& state) {
    Collector late;
    if (!late.scene) return state.SkipWithError("the main scene did not start");
    late.scene->menuBtnCallback(nullptr, GameScene::MENU_ITEMS);
    for (int i = 0; i < 30; ++i) engine::Director::getInstance()->mainLoop(1.0f / 60);
    ItemMenu* menu = late.scene->itemMenu;
    for (auto _ : state) menu->update();
}
BENCHMARK(BM_ItemMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_GachaTurn(benchmark::State& state) {
    const bool onDisk = state.range(0) != 0;
    char folder[] = "/tmp/qm_gacha_bench_XXXXXX";
    if (onDisk && !mkdtemp(folder)) return state.SkipWithError("no temporary folder");
    {
        Collector late("en", onDisk ? folder : "");
        if (!late.scene) return state.SkipWithError("the main scene did not start");
        for (auto _ : state) benchmark::DoNotOptimize(drawGachaItem(*late.game));
        state.SetLabel(onDisk ? "store on disk" : "store in memory");
    }
    if (onDisk) std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GachaTurn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
