// Actions that happen at once, as steps of a sequence: show, hide, toggle, place, and remove
// the node from its parent.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Types.h"

namespace engine {

class Show final : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    void execute() override;
    Show* clone() const override { return create(); }
    ActionInstant* reverse() const override;
};

class Hide final : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    void execute() override;
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override;
};

class ToggleVisibility final : public ActionInstant {
public:
    static ToggleVisibility* create();
    bool init() { return true; }
    void execute() override;
    ToggleVisibility* clone() const override { return create(); }
    ToggleVisibility* reverse() const override { return create(); }
};

// Puts the node at a position.
class Place final : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    void execute() override;
    Place* clone() const override { return create(position_); }

private:
    Vec2 position_;
};

// Removes the node from its parent; with clean-up (the default) its actions and schedules end
// for good, this one included.
class RemoveSelf final : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    void execute() override;
    RemoveSelf* clone() const override { return create(cleanup_); }

private:
    bool cleanup_ = true;
};

}  // namespace engine
