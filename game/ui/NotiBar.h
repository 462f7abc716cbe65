// NotiBar: a notice that drops in from the top of the screen, stays two seconds, rises out of
// sight and removes itself. Each notice is its own bar, so two notices in a row are two bars.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class NotiBar : public engine::Node {
public:
    static constexpr float kDropSeconds = 0.4f;
    static constexpr float kStaySeconds = 2.0f;
    static constexpr float kRiseSeconds = 0.4f;
    static constexpr float kLingerSeconds = 0.5f;

    static NotiBar* create();
    bool init() override;

    // Drops the bar in with `text`, then takes it away again.
    void show(const std::string& text);
    // The end of a notice: the bar leaves its parent for good.
    void showCompleted();

    engine::Label* getLabel() const { return label_; }

private:
    engine::Sprite* background_ = nullptr;  // children
    engine::Label* label_ = nullptr;
};
