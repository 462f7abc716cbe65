/*
 * Each action makes its whole change to the target in one execute call, and does nothing without a
 * target. Place and RemoveSelf keep no record of the earlier position or parent and inherit the
 * null reverse.
 */
#include "engine/action/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() { return createAutoreleased<Show>(); }
void Show::execute() {
    if (target_) target_->setVisible(true);
}
// The reverse does not restore an earlier state: a node already visible before Show ends up
// hidden.
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return createAutoreleased<Hide>(); }
void Hide::execute() {
    if (target_) target_->setVisible(false);
}
ActionInstant* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return createAutoreleased<ToggleVisibility>(); }
void ToggleVisibility::execute() {
    if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::create(const Vec2& position) { return createAutoreleased<Place>(position); }
bool Place::init(const Vec2& position) {
    position_ = position;
    return true;
}
void Place::execute() {
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createAutoreleased<RemoveSelf>(cleanup); }
bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}
// Clean-up can stop this action inside the call and clear target_, so nothing after it may rely on
// target_.
void RemoveSelf::execute() {
    // The action manager holds the node for the rest of this step, so removing its last owner
    // here is safe.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace engine
