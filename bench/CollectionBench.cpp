// The collections on the main scene of a late-game save (all 56 album entries unlocked, every
// item won, the party recruited): opening the album and drawing its first frame (its cells'
// numbers are laid out into textures when first drawn), opening a profile for the first time
// with its first frame, building the album (grid and 56 profiles) in English and in Japanese,
// the item panel's per-frame refresh, and one turn of the prize machine with its transaction,
// on a store in memory and on disk. A frame has 16 ms: the openings are meant to stay under 4 ms, the
// album's build under 20 ms, the item panel's refresh under 0.1 ms and a turn under 1 ms.
#include <benchmark/benchmark.h>

#include "bench/support/LaunchedGame.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/base/Ref.h"
#include "menus/ItemMenu.h"
#include "persistence/DataManager.h"
#include "rewards/AlbumNode.h"
#include "rewards/GachaDraw.h"
#include "scenes/GameScene.h"

namespace {

// The late-game main scene in `language` ("en", "ja"), over a store in memory or on disk.
bench::GameLaunch collectorSave(const char* language, bool storeOnDisk) {
    bench::GameLaunch launch;
    launch.language = language;
    launch.storeOnDisk = storeOnDisk;
    launch.save = [](DataManager& data) {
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
    };
    return launch;
}

// That game, with a fresh album at hand.
class Collector : public bench::LaunchedGame {
public:
    explicit Collector(const char* language = "en", bool storeOnDisk = false)
        : bench::LaunchedGame(collectorSave(language, storeOnDisk)) {}
    // A fresh album in the scene's place, closed, as the scene builds it.
    AlbumNode* freshAlbum() {
        if (scene->albumNode) scene->albumNode->removeFromParent();
        AlbumNode* album = AlbumNode::create(scene);
        album->setPosition(-70 - album->getContentSize().width, Game::SCREEN_CENTER.y);
        scene->addChild(album, 10000);
        scene->albumNode = album;
        return album;
    }
};

void BM_AlbumOpenFirstFrame(benchmark::State& state) {
    Collector late;
    if (!late.startedFor(state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        late.freshAlbum();
        late.runFrame();
        state.ResumeTiming();
        late.scene->popupBtnCallback(nullptr, GameScene::POPUP_ALBUM);
        late.runFrame();
    }
}
BENCHMARK(BM_AlbumOpenFirstFrame)->Unit(benchmark::kMillisecond);

void BM_AlbumProfileFirstOpen(benchmark::State& state) {
    Collector late;
    if (!late.startedFor(state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        AlbumNode* album = late.freshAlbum();
        late.scene->popupBtnCallback(nullptr, GameScene::POPUP_ALBUM);
        late.runFrames(40);
        engine::Node* cell = album->findDescendantByName("albumCell004");
        state.ResumeTiming();
        album->iconBtnCallback(cell);
        late.runFrame();
    }
}
BENCHMARK(BM_AlbumProfileFirstOpen)->Unit(benchmark::kMillisecond);

void BM_AlbumBuild(benchmark::State& state) {
    Collector late(state.range(0) ? "ja" : "en");
    if (!late.startedFor(state)) return;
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
    if (!late.startedFor(state)) return;
    late.scene->menuBtnCallback(nullptr, GameScene::MENU_ITEMS);
    late.runFrames(30);
    ItemMenu* menu = late.scene->itemMenu;
    for (auto _ : state) menu->update();
}
BENCHMARK(BM_ItemMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_GachaTurn(benchmark::State& state) {
    const bool onDisk = state.range(0) != 0;
    Collector late("en", onDisk);
    if (!late.startedFor(state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(drawGachaItem(*late.game));
    state.SetLabel(onDisk ? "store on disk" : "store in memory");
}
BENCHMARK(BM_GachaTurn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
