// EndingScene: the ending of the first part, after the boss of the eighth tower. The hero and
// the heroine walk up to the headmaster at the top of the Clock Tower and talk; at the end the
// screen fades to black and the second-part opening follows.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

class SkitLayer;
class SmartButton;
namespace engine {
class Ref;
class Sprite;
}  // namespace engine

class EndingScene : public engine::Scene {
public:
    static constexpr char kEndingMusic[] = "sounds/BGM/NSF-434-06.mp3";
    static constexpr float kCoverWait = 1.0f;
    static constexpr float kCoverFade = 2.0f;
    // The hero sets off after 1 s, the heroine after 2 s, each walking this far over 2 s.
    static constexpr float kWalkIn = 320;
    static constexpr float kWalkSeconds = 2.0f;

    static EndingScene* create();
    bool init() override;
    void onEnter() override;
    std::vector<std::string> requiredSheets() const override;
    void tapCallback(engine::Ref* sender);

    SkitLayer* getSkit() const { return skit; }
    engine::Sprite* getCover() const { return cover; }
    bool isLeaving() const { return leaving; }

private:
    void finish();

    SkitLayer* skit = nullptr;
    SmartButton* tapArea = nullptr;
    engine::Sprite* cover = nullptr;
    bool leaving = false;
};
