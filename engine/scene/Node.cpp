/*
 * Builds and walks a tree of reference-counted nodes, where a parent retains its children and a
 * child holds only a plain pointer back. Geometry setters record values and raise dirty flags;
 * visit later turns these into local and world transforms, sorts the children if needed and draws
 * the subtree. Opacity and colour go the other way: a setter pushes the combined value down the
 * tree at once. Entering, leaving and cleanup also pass from parent to children, while actions and
 * timed callbacks are handed to the Director's managers with the node as their target.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Angle.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

// One counter serves every tree, so the numbers under one parent may have gaps; only their order
// matters. It is a plain variable without a lock, so nodes must be added and reordered from one
// thread.
uint64_t gNextArrival = 1;

// A scene's nodes are far apart in memory and each is visited once a frame: the lines of a
// node a few places ahead are asked for while this one is drawn, so they have arrived when its
// turn comes. A node's first lines hold what the walk reads (a sprite's picture follows them).
inline void prefetchForVisit(const Node* node) {
    // Null comes in near the end of a child list, where no node lies that far ahead.
    if (!node) return;
    const char* p = reinterpret_cast<const char*>(node);
    // A prefetch is only a hint and does not fault, even where an offset reaches past the end of
    // the node.
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
    __builtin_prefetch(p + 128);
    __builtin_prefetch(p + 256);
    __builtin_prefetch(p + 320);
}

}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

Node::Node() = default;

Node::~Node() {
    // The managers were given this node's address as a target, so each has to drop it before the
    // memory goes.
    Director* director = Director::getInstance();
    director->getActionManager()->forgetTarget(this);
    director->getScheduler()->unscheduleUpdate(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    for (Node* child : children_) {
        // Someone else may still hold the child, so its pointer back is cleared before the
        // parent's reference is given up.
        child->parent_ = nullptr;
        child->release();
    }
}

bool Node::init() { return true; }

// --- hierarchy -------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

// Under a running parent the child enters straight away and then takes on the parent's displayed
// opacity and colour. Under a parent that is not running it waits for the parent's own onEnter.
void Node::addChild(Node* child, int localZOrder) {
    assert(child && "adding a null child");
    assert(!child->parent_ && "child already has a parent");
    assert(child != this);
    // Asserts vanish when NDEBUG is defined, so the same conditions are tested again and a bad
    // call does nothing. A node that moves must leave its old parent first, and be retained
    // meanwhile if that parent holds the last reference.
    if (!child || child->parent_ || child == this) return;
    insertChild(child, localZOrder);
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
    if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
    if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    // This reference belongs to children_; detachChild or the destructor gives it back.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = gNextArrival++;
    // The stored world transform may come from an earlier parent, so the next visit has to compute
    // it again even if the child's own geometry is unchanged.
    child->worldDirty_ = true;
    children_.push_back(child);
    // Until the next sort the child sits last in the list, whatever its z-order.
    reorderDirty_ = true;
}

// The index must be the child's place at the time of the call. Exit callbacks and cleanup run
// while the child is still linked, so they can still reach the parent; only then is it unlinked
// and released.
void Node::detachChild(Node* child, size_t index, bool cleanup) {
    if (running_ && child->running_) {
        // The child's onExit may remove other children, or the child itself, or move it
        // elsewhere: hold it meanwhile, and find it again afterwards.
        child->retain();
        child->onExitTransitionDidStart();
        child->onExit();
        if (cleanup) child->cleanup();
        // A callback has already removed the child, and the parent's reference went with it, so
        // only the temporary one is left to drop.
        if (child->parent_ != this) {
            child->release();  // already taken out
            return;
        }
        // The search runs only if the list has shifted. If the child was at 3 and a callback
        // removed the one at 0, it is now found at 2.
        if (index >= children_.size() || children_[index] != child)
            index = static_cast<size_t>(std::find(children_.begin(), children_.end(), child) - children_.begin());
        child->release();
    } else if (cleanup) {
        child->cleanup();
    }
    child->parent_ = nullptr;
    children_.erase(children_.begin() + static_cast<long>(index));
    // This may destroy the child, so it comes after the last use of it.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), children_.size() - 1, cleanup);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

// The parent may hold the last reference, so this node can be gone when the call returns. A caller
// that goes on using it must retain it first.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// With duplicate tags the first in children_ wins, and a sort can change which one that is.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Node* Node::findDescendantByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
        // The whole subtree of one child is searched before its next sibling, so a deep match
        // under the first child wins over a direct match in the second.
        if (Node* found = child->findDescendantByName(name)) return found;
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    // The arrival number is kept, so among its new equals the node takes its place by age.
    localZOrder_ = z;
    if (parent_) parent_->reorderDirty_ = true;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    // A fresh number puts the child behind its equals in the list, so it is drawn after them, even
    // when the z-order stays the same.
    child->orderOfArrival_ = gNextArrival++;
    child->localZOrder_ = localZOrder;
    reorderDirty_ = true;
}

void Node::sortAllChildren() {
    if (!reorderDirty_) return;
    // Equal z-orders keep the order in which the children arrived.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        // As pairs of z-order and arrival, (0, 5), (-1, 9), (0, 2) become (-1, 9), (0, 2), (0, 5).
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    reorderDirty_ = false;
}

// --- geometry --------------------------------------------------------------------------------

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchor == anchor_) return;
    anchor_ = anchor;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (size == size_) return;
    size_ = size;
    // The anchor is a fraction of the size, so a new size moves the anchor in points and with it
    // the local transform.
    markTransformDirty();
    // The hook runs after the new size is stored, so an override reads the new value; setting an
    // equal size does not reach it.
    onContentSizeChanged();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

// --- colour and visibility -------------------------------------------------------------------

void Node::setVisible(bool visible) {
    // A hidden node is skipped by visit and misses any movement of its ancestors. Marking it on
    // its return makes the next visit recompute it and, through the flag passed down, its whole
    // visible subtree.
    if (visible && !visible_) worldDirty_ = true;
    visible_ = visible;
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    // Without a parent, or with one that does not cascade, 255 leaves the node's own opacity
    // unchanged.
    uint8_t parentOpacity = 255;
    if (parent_ && parent_->cascadeOpacity_) parentOpacity = parent_->displayedOpacity_;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so it cannot overflow, and the division rounds down: 128
    // under a parent at 128 gives 16384 / 255 = 64.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    cascadeOpacityToChildren();
}

void Node::cascadeOpacityToChildren() {
    // With cascading off the children are given 255, which brings them back to their own opacity.
    uint8_t passed = cascadeOpacity_ ? displayedOpacity_ : 255;
    for (Node* child : children_) child->updateDisplayedOpacity(passed);
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    Color3B parentColor = Color3B::white();
    if (parent_ && parent_->cascadeColor_) parentColor = parent_->displayedColor_;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Each channel is scaled as opacity is: 200 under a parent's 128 gives 25600 / 255 = 100.
    displayedColor_ = {static_cast<uint8_t>(color_.r * parentColor.r / 255),
                       static_cast<uint8_t>(color_.g * parentColor.g / 255),
                       static_cast<uint8_t>(color_.b * parentColor.b / 255)};
    cascadeColorToChildren();
}

void Node::cascadeColorToChildren() {
    Color3B passed = cascadeColor_ ? displayedColor_ : Color3B::white();
    for (Node* child : children_) child->updateDisplayedColor(passed);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    cascadeOpacityToChildren();
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    cascadeColorToChildren();
}

// --- transforms ------------------------------------------------------------------------------

// The local transform from the node's geometry, by value: the drawing walk multiplies it into
// the parent's straight from registers rather than reading back what was just stored.
inline AffineTransform Node::makeNodeToParentTransform() const {
    // Scale and rotate about the anchor, then place the anchor at the position.
    Vec2 anchorPoints = ignoreAnchor_ ? Vec2() : getAnchorPointInPoints();
    // Rotations are clockwise: the turn is by minus the angle. Most nodes are not turned.
    float c = 1, s = 0;
    if (rotation_ != 0) {
        // At a rotation of 90 the turn is by -90, so cosine is 0 and sine -1, and the x axis ends
        // up pointing along (0, -1).
        const SinCos turn = sinCosDegrees(-rotation_);
        c = turn.cosine;
        s = turn.sine;
    }
    AffineTransform t;
    t.a = c * scaleX_;
    t.b = s * scaleX_;
    t.c = -s * scaleY_;
    t.d = c * scaleY_;
    if (skewX_ != 0 || skewY_ != 0) {
        float tanX = std::tan(skewX_ * std::numbers::pi_v<float> / 180.0f);
        float tanY = std::tan(skewY_ * std::numbers::pi_v<float> / 180.0f);
        // The right-hand factor applies first, so the skew acts before scale and rotation. With
        // skewX_ at 45 the tangent is 1, and a point at y = 10 shifts by 10 in x.
        AffineTransform skew{1, tanY, tanX, 1, 0, 0};
        t = t * skew;
    }
    // This is where the anchor lands without a translation; subtracting it below puts the anchor
    // exactly on the position. It has to follow the skew, which also moves the anchor. For a 100
    // by 50 node with anchor (0.5, 0.5), scale 2 and position (200, 100), the offset is (100, 50),
    // so the origin goes to (100, 50).
    Vec2 offset = {t.a * anchorPoints.x + t.c * anchorPoints.y,
                   t.b * anchorPoints.x + t.d * anchorPoints.y};
    t.tx = position_.x - offset.x;
    t.ty = position_.y - offset.y;
    return t;
}

const AffineTransform& Node::computeNodeToParentTransform() const {
    localTransform_ = makeNodeToParentTransform();
    // Only the local flag is cleared. worldDirty_ stays set, so a getter called between frames
    // does not keep visit from updating the world transform.
    transformDirty_ = false;
    return localTransform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Multiplies up through the ancestors instead of using worldTransform_, which is only as fresh
    // as the last visit; changes made since then count here.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    // Only the node's own size counts; children that reach outside it do not widen the rectangle.
    return applyToRect(getNodeToParentTransform(), Rect(0, 0, size_.width, size_.height));
}

// --- lifecycle -------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are walked, so a child added during the walk is entered by addChild.
    running_ = true;
    // Children may be added or removed by a child's onEnter; walk a snapshot.
    std::vector<Node*> snapshot = children_;
    // The snapshot holds bare pointers, so each child is retained until its turn is over, even if
    // a sibling's callback removes it.
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        // A child that was removed is skipped, and so is one that was taken out and added again,
        // since addChild has already entered it.
        if (child->parent_ == this && !child->running_) child->onEnter();
        child->release();
    }
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
        child->release();
    }
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
        child->release();
    }
}

void Node::onExit() {
    // Cleared first, so a child added by an exit callback is not entered under a node that is
    // leaving.
    running_ = false;
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        if (child->parent_ == this && child->running_) child->onExit();
        child->release();
    }
}

void Node::cleanup() {
    // Works whether or not the node is running and leaves the tree as it is; running_ and the
    // parent links do not change.
    stopAllActions();
    unscheduleAllCallbacks();
    unscheduleUpdate();
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        child->cleanup();
        child->release();
    }
}

void Node::pause() { paused_ = true; }
void Node::resume() { paused_ = false; }

// --- actions ---------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    assert(action && "running a null action");
    if (!action) return nullptr;
    Director::getInstance()->getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    Director::getInstance()->getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

int Node::getNumberOfRunningActions() const { return static_cast<int>(actions_.size()); }

// --- scheduling ------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    updateScheduled_ = true;
    Director::getInstance()->getScheduler()->scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    updateScheduled_ = false;
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, int repeat, float delay,
                    const std::string& key) {
    // The node goes along as the target, which lets unscheduleAllCallbacks and the destructor drop
    // its callbacks without knowing their keys.
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, interval, repeat,
                                                      delay, key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

// --- drawing ---------------------------------------------------------------------------------

void Node::visit(RenderContext& context, const AffineTransform& parentTransform, bool parentDirty) {
    // Returns before any flag is cleared, so changes made to a hidden node wait until it is shown.
    if (!visible_) return;
    // A parent that moved forces a recompute even if this node did not change; if neither did,
    // last frame's world transform is used again.
    bool dirty = parentDirty || worldDirty_;
    if (dirty) {
        AffineTransform local;
        // The local transform depends on this node alone, so when only an ancestor moved the
        // stored one is still good and just the multiplication is repeated.
        if (transformDirty_) {
            local = makeNodeToParentTransform();
            localTransform_ = local;
            transformDirty_ = false;
        } else {
            local = localTransform_;
        }
        worldTransform_ = parentTransform * local;
        worldDirty_ = false;
    }
    if (children_.empty()) {
        draw(context, worldTransform_);
        return;
    }
    if (reorderDirty_) sortAllChildren();
    const size_t n = children_.size();
    size_t i = 0;
    // Children with a negative z-order are drawn behind the node.
    for (; i < n && children_[i]->localZOrder_ < 0; ++i) {
        prefetchForVisit(i + 4 < n ? children_[i + 4] : nullptr);
        // Passing dirty on is what carries a change down: the children's own flags are not set
        // when an ancestor moves.
        children_[i]->visit(context, worldTransform_, dirty);
    }
    // The sort has put negative z-orders first, so i now stands at the first child that belongs in
    // front of the node.
    draw(context, worldTransform_);
    for (; i < children_.size(); ++i) {
        prefetchForVisit(i + 4 < children_.size() ? children_[i + 4] : nullptr);
        children_[i]->visit(context, worldTransform_, dirty);
    }
}

void Node::draw(RenderContext&, const AffineTransform&) {}

}  // namespace engine
