/*
 * Builds the pop-in and pop-out as action sequences on the node. Each call stops the earlier
 * tagged sequence before it starts its own; a null node is ignored.
 */
#include "ui/AnimationManager.h"

#include "engine/action/Action.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Node.h"

void AnimationManager::scaleUpWithBackOut(engine::Node* node, float delay, float duration) {
    if (!node) return;
    if (duration == -1) duration = 0.4f;
    node->stopAllActionsByTag(kActionTag);
    // Nothing may show during the delay, and Show has to precede the scaling or the node would
    // grow unseen.
    node->setVisible(false);
    node->setScale(0);
    engine::Action* pop = node->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::Show::create(),
        engine::EaseBackOut::create(engine::ScaleTo::create(duration, 1.0f))));
    // The tag sits on the whole sequence, so stopping by tag also cancels a delay still running.
    pop->setTag(kActionTag);
}

void AnimationManager::scaleDownWithBackIn(engine::Node* node, float delay, float duration) {
    if (!node) return;
    if (duration == -1) duration = 1.0f / 3;
    node->stopAllActionsByTag(kActionTag);
    engine::Action* pop = node->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::EaseBackIn::create(engine::ScaleTo::create(duration, 0.0f))));
    pop->setTag(kActionTag);
}
