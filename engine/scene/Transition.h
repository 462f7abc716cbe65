// Scene changes that take time: the outgoing scene fades to a colour, then the incoming scene
// fades in from it.
#pragma once

#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    // Given by the director when the transition starts: the scene that was running.
    void setOutgoingScene(Scene* scene);
    Scene* getIncomingScene() const { return incoming_; }
    Scene* getOutgoingScene() const { return outgoing_; }
    // What the incoming scene draws from.
    std::vector<std::string> requiredSheets() const override;
    void visit(RenderContext& context, const AffineTransform& parentTransform,
               bool parentDirty) override;
    // A transition that leaves before it has handed over (another scene change cut it short)
    // takes the scene it shows with it: that scene is exited and cleaned up, never left
    // running unseen.
    void onExit() override;
    void cleanup() override;
    // True once the director has taken the incoming scene as the running one.
    bool hasHandedOver() const { return handedOver_; }

protected:
    bool initWithDuration(float duration, Scene* incoming);
    ~TransitionScene() override;
    // Swaps the scenes: the outgoing one ends, the incoming one starts.
    void switchScenes();
    void finish();

    float duration_ = 0;
    Scene* incoming_ = nullptr;
    Scene* outgoing_ = nullptr;
    bool switched_ = false;
    bool handedOver_ = false;
    bool incomingCleaned_ = false;
};

// Fade through a colour (black unless given) over `duration` seconds, half out and half in.
class TransitionFade final : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    bool init(float duration, Scene* scene, const Color3B& color);
    void onEnter() override;
    void update(float dt) override;
    void visit(RenderContext& context, const AffineTransform& parentTransform,
               bool parentDirty) override;
    // How dark the cover is now, 0 to 255 (for tests).
    uint8_t coverOpacity() const;

private:
    Color3B color_;
    double elapsed_ = 0;
};

}  // namespace engine
