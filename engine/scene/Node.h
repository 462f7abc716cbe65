// The scene-graph node: placement, hierarchy, colour, actions, schedules and drawing.
//
// Sections: hierarchy · geometry · colour and visibility · tags and names · transforms ·
// lifecycle · actions · scheduling · drawing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class DrawList;

// Everything a node needs while the scene graph is drawn.
struct RenderContext {
    DrawList* list = nullptr;
};

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    Node();
    virtual bool init();

    // --- hierarchy ---------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Removes the child; with cleanup its actions and schedules stop for good.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    Node* getParent() const { return parent_; }
    // Children in drawing order (z-order, then order of arrival) once the node was sorted.
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth-first search by name below this node (this node excluded).
    Node* findDescendantByName(const std::string& name) const;
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void reorderChild(Node* child, int localZOrder);
    void sortAllChildren();

    // --- geometry ----------------------------------------------------------------------------
    // Not virtual (nothing needs to hook them) and inline: actions set them for every moving
    // node every frame.
    void setPosition(const Vec2& position) {
        if (position == position_) return;
        position_ = position;
        markTransformDirty();
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return size_; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The uniform scale; meaningful when x and y agree (x is returned).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Clockwise, in degrees.
    void setRotation(float degrees) {
        rotation_ = degrees;
        markTransformDirty();
    }
    float getRotation() const { return rotation_; }
    // Skews, in degrees (used rarely, for wobbles).
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }
    // When true, the node's own origin is placed at its anchor (scenes and layers ignore it).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    // --- colour and visibility ---------------------------------------------------------------
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    // Opacity and colour pass down to children unless switched off (they are on by default).
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Recomputes displayed colour and opacity from the parent's (called when they change).
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    // True when this node and all its ancestors are visible.
    bool isVisibleInTree() const;

    // --- tags and names ----------------------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // --- transforms --------------------------------------------------------------------------
    const AffineTransform& getNodeToParentTransform() const {
        return transformDirty_ ? computeNodeToParentTransform() : localTransform_;
    }
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point rather than the node's origin.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The node's rectangle in its parent's space.
    Rect getBoundingBox() const;

    // --- lifecycle ---------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops this node's and its children's actions and schedules for good.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // Pauses and resumes this node's actions and schedules (not the children's).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- actions -----------------------------------------------------------------------------
    // Starts the action on this node; the node keeps it until it is done or stopped.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // --- scheduling --------------------------------------------------------------------------
    // Calls update(dt) every frame while the node is running.
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isScheduledUpdate() const { return updateScheduled_; }
    virtual void update(float dt);
    // Keyed callbacks: every `interval` seconds (0: every frame), `repeat` extra times after the
    // first (-1: forever), first after `delay`. A key already scheduled is replaced.
    void schedule(std::function<void(float)> callback, float interval, int repeat, float delay,
                  const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key) {
        schedule(std::move(callback), interval, -1, 0, key);
    }
    void schedule(std::function<void(float)> callback, const std::string& key) {
        schedule(std::move(callback), 0, -1, 0, key);
    }
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
        schedule(std::move(callback), 0, 0, delay, key);
    }
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // --- drawing -----------------------------------------------------------------------------
    // Walks the subtree in drawing order; children with negative z draw before the node.
    virtual void visit(RenderContext& context, const AffineTransform& parentTransform,
                       bool parentDirty);
    // Draws the node itself with its world transform (nothing for a plain node).
    virtual void draw(RenderContext& context, const AffineTransform& worldTransform);
    // The transform computed in the last visit.
    const AffineTransform& getLastWorldTransform() const { return worldTransform_; }

    // For the action manager: the actions this node runs.
    std::vector<Action*>& runningActionsForManager() { return actions_; }

protected:
    ~Node() override;

    void markTransformDirty() {
        transformDirty_ = true;
        worldDirty_ = true;
    }
    // Called when the content size changes, so subclasses can lay out again.
    virtual void onContentSizeChanged() {}
    void insertChild(Node* child, int localZOrder);
    void cascadeOpacityToChildren();
    void cascadeColorToChildren();

    std::vector<Node*> children_;
    Node* parent_ = nullptr;

private:
    const AffineTransform& computeNodeToParentTransform() const;
    AffineTransform makeNodeToParentTransform() const;
    void detachChild(Node* child, size_t index, bool cleanup);

    // Laid out by use, so that a frame reads few cache lines of each node: the flags and
    // colours beside the children, then the transforms, then the geometry, the actions and the
    // slots the actions and updates read. Tags and names, read only by searches, come last.
    bool visible_ = true;
    mutable bool transformDirty_ = true;
    bool worldDirty_ = true;
    bool reorderDirty_ = false;
    bool running_ = false;
    bool paused_ = false;
    bool updateScheduled_ = false;
    bool ignoreAnchor_ = false;
    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;

    mutable AffineTransform localTransform_;
    AffineTransform worldTransform_;
    int localZOrder_ = 0;
    bool cascadeOpacity_ = true, cascadeColor_ = true;
    void* userData_ = nullptr;

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    uint64_t orderOfArrival_ = 0;
    std::vector<Action*> actions_;

    friend class Scheduler;
    friend class ActionManager;
    int schedulerSlot_ = -1;   // index in the scheduler's update list
    int actionSlot_ = -1;      // index in the action manager's target list

    int tag_ = kInvalidTag;
    std::string name_;
};

}  // namespace engine
