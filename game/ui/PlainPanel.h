// PlainPanel: a pop-up panel with a title and a close button over a touch blocker, for screens
// whose own content is not built yet. The panel is named `name`, its close button after it
// ("achiPanel" → "achiClose", "story" → "storyClose"); the blocker swallows every touch while the panel shows, as a pop-up's does.
// Its origin is the panel's centre.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

class SmartButton;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class PlainPanel : public engine::Node {
public:
    static PlainPanel* create(const std::string& name, const std::string& title, std::function<void()> onClose,
                              const std::string& background = "bg_popup.png");
    bool setup(const std::string& name, const std::string& title, std::function<void()> onClose,
               const std::string& background);

    void setTitle(const std::string& title);
    static std::string closeButtonName(const std::string& panelName);
    SmartButton* getCloseButton() const { return closeButton; }
    engine::Label* getTitleLabel() const { return titleLabel; }
    engine::Sprite* getBackground() const { return background; }

private:
    engine::Sprite* background = nullptr;
    engine::Label* titleLabel = nullptr;
    SmartButton* closeButton = nullptr;
    std::function<void()> onClose;
};
