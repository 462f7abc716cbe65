/*
 * Fades the running scene out to a colour and the next one in from it. Entering schedules update,
 * which adds up time, swaps the scenes at half the duration and finishes at the end. Until the
 * swap, visit draws the outgoing scene, afterwards the incoming one, each under a coloured quad.
 * Both scenes are retained here, and switched_ and handedOver_ decide which of them onExit and
 * cleanup still have to end.
 */
#include "engine/scene/Transition.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Director.h"

namespace engine {

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    if (!incoming || !Scene::init()) return false;
    duration_ = std::max(0.0f, duration);
    incoming_ = incoming;
    incoming_->retain();
    return true;
}

TransitionScene::~TransitionScene() {
    if (incoming_) incoming_->release();
    if (outgoing_) outgoing_->release();
}

std::vector<std::string> TransitionScene::requiredSheets() const {
    return incoming_ ? incoming_->requiredSheets() : std::vector<std::string>{};
}

void TransitionScene::setOutgoingScene(Scene* scene) {
    // Retained before the old one is released, so passing the scene already held cannot drop its
    // last reference.
    if (scene) scene->retain();
    if (outgoing_) outgoing_->release();
    outgoing_ = scene;
}

void TransitionScene::switchScenes() {
    if (switched_) return;
    switched_ = true;
    if (outgoing_) {
        if (outgoing_->isRunning()) {
            outgoing_->onExitTransitionDidStart();
            outgoing_->onExit();
        }
        outgoing_->cleanup();
        outgoing_->release();
        outgoing_ = nullptr;
    }
    // Relies on initWithDuration having refused a null incoming scene.
    incoming_->onEnter();
}

void TransitionScene::finish() {
    // Does nothing when update has already swapped the scenes.
    switchScenes();
    incoming_->onEnterTransitionDidFinish();
    // The director takes the incoming scene only from the transition it runs; one that was
    // itself replaced meanwhile keeps its scene until it leaves.
    Director* director = Director::getInstance();
    // Set before the director is told, because onExit and cleanup read it to leave a handed-over
    // scene running.
    handedOver_ = director->getRunningScene() == this;
    director->transitionFinished(this, incoming_);
}

void TransitionScene::visit(RenderContext& context, const AffineTransform& parentTransform,
                            bool parentDirty) {
    Scene* shown = switched_ ? incoming_ : outgoing_;
    if (shown) shown->visit(context, parentTransform, parentDirty);
    Node::visit(context, parentTransform, parentDirty);
}

void TransitionScene::onExit() {
    if (!handedOver_) {
        Scene* shown = switched_ ? incoming_ : outgoing_;
        if (shown && shown->isRunning()) {
            shown->onExitTransitionDidStart();
            shown->onExit();
        }
    }
    Scene::onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (outgoing_) {
        outgoing_->cleanup();
        outgoing_->release();
        outgoing_ = nullptr;
    }
    // A scene the director took is left alone, and the flag keeps a repeated cleanup from reaching
    // the incoming scene twice.
    if (!handedOver_ && incoming_ && !incomingCleaned_) {
        incomingCleaned_ = true;
        incoming_->cleanup();
    }
}

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::black());
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createAutoreleased<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
    color_ = color;
    return initWithDuration(duration, scene);
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    scheduleUpdate();
}

void TransitionFade::update(float dt) {
    elapsed_ += dt;
    // Both tests can pass in one call: a long frame, or a duration of 0, swaps and finishes at
    // once.
    if (elapsed_ + kActionTimeEpsilon >= duration_ / 2) switchScenes();
    if (elapsed_ + kActionTimeEpsilon >= duration_) {
        unscheduleUpdate();
        finish();
    }
}

uint8_t TransitionFade::coverOpacity() const {
    if (duration_ <= 0) return 255;
    double half = duration_ / 2;
    double t = elapsed_ < half ? elapsed_ / half : 1.0 - (elapsed_ - half) / half;
    return static_cast<uint8_t>(std::clamp(t, 0.0, 1.0) * 255.0 + 0.5);
}

void TransitionFade::visit(RenderContext& context, const AffineTransform& parentTransform,
                           bool parentDirty) {
    // Drawn first so that the cover lands on top.
    TransitionScene::visit(context, parentTransform, parentDirty);
    if (!context.list) return;
    Size s = Director::getInstance()->getWinSize();
    Color4B c(color_, coverOpacity());
    Vertex q[4] = {{{0, 0}, 0, 1, c}, {{s.width, 0}, 1, 1, c},
                   {{0, s.height}, 0, 0, c}, {{s.width, s.height}, 1, 0, c}};
    context.list->addQuad(nullptr, q);
}

}  // namespace engine
