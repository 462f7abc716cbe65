// What the autoplayer costs a frame of a busy main screen: a battle view of 50 floor pages, 1,000
// units of three sprites each in its content, and a header and footer of 60 named buttons.
// "look" is one look at the screen (the walk that finds what shows); "turn" is a whole turn of
// the game's policies, which looks, asks each policy and taps (once every 0.2 s of play, so a
// frame pays it at most one frame in twelve).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/Policies.h"
#include "app/autoplay/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"

namespace {

constexpr int kPages = 50, kUnits = 1000, kButtons = 60;

int64_t buildMainScreen() {
    using namespace engine;
    Director::resetInstance();
    Director* director = Director::getInstance();
    director->setFrameSize({450, 800});
    director->setDesignResolutionSize(640, 1024, ResolutionPolicy::FixedWidth);
    Texture* texture = Texture::createWithPixels(16, 16, std::vector<uint8_t>(16 * 16 * 4, 200));
    Scene* scene = Scene::create();
    int64_t nodes = 1;
    PageView* view = PageView::create();
    view->setName("battleView");
    view->setContentSize({640, 400});
    view->setPosition(0, 500);
    scene->addChild(view);
    for (int p = 0; p < kPages; ++p) view->addPage(Layout::create());
    Node* field = Node::create();
    field->setName("battlefield");
    field->setContentSize({640, 400});
    view->addChild(field);
    nodes += 2 + kPages;
    for (int u = 0; u < kUnits; ++u) {
        Sprite* unit = Sprite::createWithTexture(texture);
        unit->setPosition(static_cast<float>(u % kPages) * 640 + static_cast<float>(u % 7) * 60, 80);
        for (int part = 0; part < 2; ++part) unit->addChild(Sprite::createWithTexture(texture));
        view->addChild(unit, 10000);
        nodes += 3;
    }
    for (int b = 0; b < kButtons; ++b) {
        Button* button = Button::create();
        button->setContentSize({80, 60});
        button->setName("button" + std::to_string(b));
        button->setPosition(static_cast<float>(b % 8) * 80 + 40, static_cast<float>(b / 8) * 60 + 30);
        scene->addChild(button);
        nodes += 1 + static_cast<int64_t>(button->getChildrenCount());
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    return nodes;
}

void BM_AutoplayLook(benchmark::State& state) {
    const int64_t nodes = buildMainScreen();
    for (auto _ : state) {
        autoplay::Screen screen = autoplay::Screen::look();
        benchmark::DoNotOptimize(screen.shown().data());
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_AutoplayLook)->Unit(benchmark::kMicrosecond);

void BM_AutoplayTurn(benchmark::State& state) {
    buildMainScreen();
    autoplay::Autoplayer player(autoplay::makePolicies());
    for (auto _ : state) player.frame(0.25f);  // every call may act
    state.counters["actions"] = static_cast<double>(player.actions());
}
BENCHMARK(BM_AutoplayTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
