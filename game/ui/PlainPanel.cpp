/*
 * Builds a titled pop-up around its own centre and hands the close tap to whoever made it. setup()
 * takes every position from the background picture's size, so that picture is loaded before the
 * title and the close button are placed. The panel neither hides nor removes itself.
 */
#include "ui/PlainPanel.h"

#include "core/Game.h"
#include "core/SetUpNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/ClickSound.h"
#include "ui/SmartButton.h"

using namespace engine;

PlainPanel* PlainPanel::create(const std::string& name, const std::string& title, std::function<void()> onClose,
                               const std::string& backgroundFrame) {
    return createAndSetUp<PlainPanel>(name, title, std::move(onClose), backgroundFrame);
}

bool PlainPanel::setup(const std::string& name, const std::string& title, std::function<void()> close,
                       const std::string& backgroundFrame) {
    onClose = std::move(close);
    setName(name);

    // Everything under the panel is out of reach while it shows.
    auto* blocker = SmartButton::create("none.png");
    // The guard avoids dividing by zero when the picture has no size. Otherwise the blocker is
    // stretched to twice the screen: a 10 wide picture on a 640 wide screen gets a scale of 128.
    const Size none = blocker->getContentSize();
    if (none.width > 0 && none.height > 0)
        blocker->setScale(Game::SCREEN_SIZE.width * 2 / none.width, Game::SCREEN_SIZE.height * 2 / none.height);
    blocker->setZoomScale(0);
    addChild(blocker, -1);

    background = Sprite::createWithSpriteFrameName(backgroundFrame);
    const Size size = background->getContentSize();
    // The node covers the panel's picture and is placed by its centre.
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    const Vec2 centre(size.width / 2, size.height / 2);
    background->setPosition(centre);
    addChild(background, 0);
    blocker->setPosition(centre);

    titleLabel = Label::createWithTTF(title, Game::getTxtFontName(true), 26, {size.width - 140, 60},
                                      TextHAlignment::Center, TextVAlignment::Center);
    // A long title shrinks to stay inside its fixed box, clear of the close button.
    titleLabel->setOverflow(Overflow::Shrink);
    titleLabel->setTextColor(Color4B(255, 223, 64, 255));
    titleLabel->setPosition(centre + Vec2(0, size.height / 2 - 60));
    addChild(titleLabel, 10);

    closeButton = SmartButton::create("btn_close.png", "", "", Widget::TextureResType::Plist);
    closeButton->setName(closeButtonName(name));
    closeButton->setPosition(centre + Vec2(size.width / 2 - closeButton->getContentSize().width * 0.8f,
                                           size.height / 2 - closeButton->getContentSize().height * 0.6f));
    // Taking the panel away is left to onClose; with an empty one a tap only makes the sound.
    closeButton->addClickEventListener([this](Ref*) {
        playClickSound();
        if (onClose) onClose();
    });
    addChild(closeButton, 20);
    return true;
}

std::string PlainPanel::closeButtonName(const std::string& panelName) {
    const std::string suffix = "Panel";
    // The strict comparison keeps a bare "Panel" whole, giving "PanelClose" and not just "Close".
    if (panelName.size() > suffix.size() &&
        panelName.compare(panelName.size() - suffix.size(), suffix.size(), suffix) == 0)
        return panelName.substr(0, panelName.size() - suffix.size()) + "Close";
    return panelName + "Close";
}

void PlainPanel::setTitle(const std::string& title) { titleLabel->setString(title); }
