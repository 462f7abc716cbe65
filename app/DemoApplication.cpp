// A small demonstration scene the hosts show until the game's own scenes exist: a page view of
// four pages, each with a label, a walking frame animation and a spinning block, turned on a
// timer by timed and default-speed scrolls (and a jump back to the first page), so a headless
// run drives the widgets, actions and animations every frame. A tap on the arrow turns the page
// by hand. The pictures are made in memory; no asset is needed.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Host.h"
#include "engine/action/Action.h"
#include "engine/action/Animate.h"
#include "engine/action/IntervalActions.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostHooks.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"

namespace {

using namespace engine;

constexpr int kPages = 4;
constexpr int kWalkFrames = 4;
constexpr float kTurnEvery = 2.5f;     // seconds between automatic page turns
constexpr float kTimedScroll = 1.0f;   // the timed turns take this long
constexpr Color3B kPageColors[kPages] = {{70, 110, 170}, {160, 90, 70}, {80, 140, 90}, {130, 90, 150}};

// What the headless summary reports of the demonstration.
struct DemoCounters {
    int turnsStarted = 0;
    int scrollsEnded = 0;
    int lastPage = 0;
};

// A square picture: a light frame around a dark field with a bar at `step` of `steps`, so the
// frames of a walk are told apart at a glance.
SpriteFrame* makeFrame(int size, Color3B tint, int step, int steps) {
    std::vector<uint8_t> rgba(static_cast<size_t>(size * size) * 4);
    int barFrom = size * step / steps, barTo = size * (step + 1) / steps;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            bool edge = x < 4 || y < 4 || x >= size - 4 || y >= size - 4;
            bool bar = x >= barFrom && x < barTo;
            uint8_t* p = &rgba[static_cast<size_t>(y * size + x) * 4];
            float k = edge ? 1.0f : bar ? 0.85f : 0.35f;
            p[0] = static_cast<uint8_t>(tint.r * k);
            p[1] = static_cast<uint8_t>(tint.g * k);
            p[2] = static_cast<uint8_t>(tint.b * k);
            p[3] = 255;
        }
    }
    Texture* texture = Texture::createWithPixels(size, size, std::move(rgba));
    if (!texture) return nullptr;
    return SpriteFrame::createWithTexture(
        texture, Rect(0, 0, static_cast<float>(size), static_cast<float>(size)));
}

void registerDemoFrames() {
    auto* cache = SpriteFrameCache::getInstance();
    for (int i = 0; i < kWalkFrames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "demo_walk_%02d.png", i);
        if (SpriteFrame* frame = makeFrame(72, {250, 220, 120}, i, kWalkFrames))
            cache->addSpriteFrame(frame, name);
    }
    if (SpriteFrame* block = makeFrame(64, {255, 255, 255}, 0, 1))
        cache->addSpriteFrame(block, "demo_block.png");
    if (SpriteFrame* arrow = makeFrame(96, {240, 240, 240}, 2, 3))
        cache->addSpriteFrame(arrow, "demo_next.png");
}

Layout* makePage(int index, const Size& size, Animation* walk) {
    Layout* page = Layout::create(size);
    page->addChild(LayerColor::create(Color4B(kPageColors[index], 255), size.width, size.height), -1);

    char text[32];
    std::snprintf(text, sizeof text, "Page %d", index + 1);
    Label* label = Label::createWithSystemFont(text, "sans", 44);
    label->setPosition(size.width / 2, size.height - 70);
    page->addChild(label, 2);

    // A walker that paces across the page, its frames looping.
    Sprite* walker = Sprite::createWithSpriteFrameName("demo_walk_00.png");
    walker->setPosition(120, size.height / 2 - 40);
    walker->runAction(RepeatForever::create(Animate::create(walk)));
    float stride = size.width - 240;
    walker->runAction(RepeatForever::create(Sequence::create(
        {MoveBy::create(1.6f, {stride, 0}), DelayTime::create(0.2f),
         MoveBy::create(1.6f, {-stride, 0}), DelayTime::create(0.2f)})));
    page->addChild(walker, 1);

    // A block tinted in the page's colour, turning and pulsing at its own pace.
    Sprite* block = Sprite::createWithSpriteFrameName("demo_block.png");
    block->setColor({static_cast<uint8_t>(255 - kPageColors[index].r / 2), 230,
                     static_cast<uint8_t>(120 + 30 * index)});
    block->setPosition(size.width / 2, size.height / 2 + 120);
    block->runAction(RepeatForever::create(RotateBy::create(2.0f + 0.5f * index, 360)));
    block->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.5f, 1.25f), ScaleTo::create(0.5f, 1.0f)})));
    page->addChild(block, 1);
    return page;
}

class DemoApplication final : public Application {
public:
    bool applicationDidFinishLaunching() override {
        auto* director = Director::getInstance();
        director->setDesignResolutionSize(640, 1024, ResolutionPolicy::FixedWidth);
        registerDemoFrames();

        auto* scene = Scene::create();
        Size win = director->getWinSize();
        scene->addChild(LayerColor::create({30, 34, 60, 255}, win.width, win.height), -1);

        Label* title = Label::createWithSystemFont("Quenmoor", "sans", 56);
        title->setPosition(win.width / 2, win.height - 90);
        scene->addChild(title, 1);

        PageView* pages = PageView::create();
        Size pageSize(560, 700);
        pages->setContentSize(pageSize);
        pages->setAnchorPoint({0.5f, 0.5f});
        pages->setPosition(win.width / 2, win.height / 2 - 20);
        pages->setIndicatorEnabled(true);
        std::vector<SpriteFrame*> frames;
        for (int i = 0; i < kWalkFrames; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "demo_walk_%02d.png", i);
            frames.push_back(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
        }
        Animation* walk = Animation::createWithSpriteFrames(frames, 0.15f);
        for (int i = 0; i < kPages; ++i) pages->insertPage(makePage(i, pageSize, walk), i);

        // A free child of the content, across the seam of the first two pages, above them.
        Sprite* marker = Sprite::createWithSpriteFrameName("demo_block.png");
        marker->setScale(0.5f);
        marker->setPosition(pageSize.width, 60);
        marker->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.4f, {0, 20}), MoveBy::create(0.4f, {0, -20})})));
        pages->addChild(marker, 10000);

        auto counters = counters_;
        pages->addEventListener([counters](Ref* sender, ScrollView::EventType type) {
            if (type != ScrollView::EventType::AutoscrollEnded) return;
            ++counters->scrollsEnded;
            counters->lastPage = static_cast<PageView*>(sender)->getCurrentPageIndex();
        });
        scene->addChild(pages, 0);

        Button* next = Button::create("demo_next.png", "", "", Widget::TextureResType::Plist);
        next->setPosition(win.width / 2, 110);
        next->addClickEventListener([pages](Ref*) { turn(pages, false); });
        scene->addChild(next, 2);

        // Every few seconds the next page: in turns a timed scroll and a default-speed one;
        // from the last page a jump straight back to the first.
        scene->schedule([pages, counters](float) {
            if (pages->isAutoScrolling() || pages->isDragging()) return;
            ++counters->turnsStarted;
            turn(pages, counters->turnsStarted % 2 == 1);
        }, kTurnEvery, "demo.turn");

        setSummaryProvider([counters] {
            return std::vector<std::pair<std::string, std::string>>{
                {"demoPageTurns", std::to_string(counters->turnsStarted)},
                {"demoScrollsEnded", std::to_string(counters->scrollsEnded)},
                {"demoPage", std::to_string(counters->lastPage)},
            };
        });
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { Director::getInstance()->startAnimation(); }

private:
    static void turn(PageView* pages, bool timed) {
        int current = std::max(0, pages->getCurrentPageIndex());
        int target = (current + 1) % pages->getPageCount();
        if (target == 0) pages->setCurrentPageIndex(0);
        else if (timed) pages->scrollToPage(target, kTimedScroll);
        else pages->scrollToPage(target);
    }

    std::shared_ptr<DemoCounters> counters_ = std::make_shared<DemoCounters>();
};

}  // namespace

std::unique_ptr<engine::Application> createApplication() { return std::make_unique<DemoApplication>(); }
