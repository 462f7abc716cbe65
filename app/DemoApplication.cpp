// A small demonstration scene the hosts show until the game's own scenes exist.
#include <memory>

#include "Host.h"
#include "engine/action/Action.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostHooks.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

class DemoApplication final : public engine::Application {
public:
    // Returning true matters to the host: runHeadless gives up with status 1 on false.
    bool applicationDidFinishLaunching() override {
        auto* director = engine::Director::getInstance();
        director->setDesignResolutionSize(640, 1024, engine::ResolutionPolicy::FixedWidth);
        auto* scene = engine::Scene::create();
        // Read after the design resolution is set, since with FixedWidth the height follows the
        // shape of the frame.
        engine::Size win = director->getWinSize();
        // Order -1 draws the backdrop behind the boxes, which are added without an order.
        scene->addChild(engine::LayerColor::create({30, 34, 60, 255}, win.width, win.height), -1);
        for (int i = 0; i < 5; ++i) {
            // Red steps through 60, 100, 140, 180 and 220, so the cast to uint8_t loses nothing.
            auto* box = engine::LayerColor::create({static_cast<uint8_t>(60 + 40 * i), 180, 90, 255},
                                                   60, 60);
            // x runs from 60 to 500 in steps of 110, inside the design width of 640.
            box->setPosition(60.0f + 110.0f * static_cast<float>(i), win.height / 2);
            scene->addChild(box);
        }
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { engine::Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { engine::Director::getInstance()->startAnimation(); }
};

}  // namespace

std::unique_ptr<engine::Application> createApplication() { return std::make_unique<DemoApplication>(); }
