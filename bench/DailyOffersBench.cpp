// The reward screens' building costs on the real sheets, with the main scene running: the
// settings panel built and torn down (it must fit in one 16 ms frame, since a language change
// builds it again with the whole scene), and the log-in bonus's pop-up filled in for its day.
#include <benchmark/benchmark.h>

#include "bench/support/LaunchedGame.h"
#include "core/Game.h"
#include "engine/base/Ref.h"
#include "rewards/ConfigNode.h"
#include "rewards/LoginBonusNode.h"
#include "scenes/GameScene.h"

namespace {

void BM_SettingsPanelBuild(benchmark::State& state) {
    bench::LaunchedGame up;
    if (!up.startedFor(state)) return;
    for (auto _ : state) {
        ConfigNode* panel = ConfigNode::create();
        up.scene->addChild(panel, 10000);
        panel->removeFromParent();
        engine::AutoreleasePool::current().clear();
    }
}
BENCHMARK(BM_SettingsPanelBuild)->Unit(benchmark::kMicrosecond);

// The same, shown for one frame of the running scene: its labels are drawn the first time.
void BM_SettingsPanelBuildAndShow(benchmark::State& state) {
    bench::LaunchedGame up;
    if (!up.startedFor(state)) return;
    for (auto _ : state) {
        ConfigNode* panel = ConfigNode::create();
        panel->setPosition(Game::SCREEN_CENTER);
        panel->setVisible(true);
        panel->setScale(1);
        up.scene->addChild(panel, 10000);
        up.runFrame();
        panel->removeFromParent();
        engine::AutoreleasePool::current().clear();
    }
}
BENCHMARK(BM_SettingsPanelBuildAndShow)->Unit(benchmark::kMicrosecond);

void BM_LoginBonusShow(benchmark::State& state) {
    bench::LaunchedGame up;
    if (!up.startedFor(state)) return;
    LoginBonusNode* bonus = up.scene->getLoginBonusNode();
    Game* game = Game::getInstance();
    int day = 0;
    for (auto _ : state) {
        game->loginBonusDayCount = day++ % 5 + 1;
        bonus->show();
    }
}
BENCHMARK(BM_LoginBonusShow)->Unit(benchmark::kMicrosecond);

}  // namespace
