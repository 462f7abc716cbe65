// PLACEHOLDER until the language choice pop-up of the start-up flow (LanguageSelectNode) is in:
// a plain panel with the three language buttons of that pop-up in its order, under the names
// that pop-up gives them ("langBtn" and the language value, the close button "langClose"), so
// that nothing else changes with it. When LanguageSelectNode lands,
// createLanguageList returns LanguageSelectNode::create(onSelect, onClose) and this file shrinks
// to that line.
#include "rewards/LanguageList.h"

#include "engine/scene/Sprite.h"
#include "platform/CommonFunction.h"
#include "platform/LocaleManager.h"
#include "ui/ClickSound.h"
#include "ui/PlainPanel.h"
#include "ui/SmartButton.h"

using namespace engine;

Node* createLanguageList(std::function<void(int language)> onSelect, std::function<void()> onClose) {
    auto* panel = PlainPanel::create("langPanel", "", std::move(onClose), "bg_popup_mini.png");
    if (!panel) return nullptr;
    struct Choice {
        int language;
        const char* button;
    };
    static constexpr Choice kChoices[] = {{LANGUAGE_JAPANESE, "btn_jp.png"},
                                          {LANGUAGE_SIMPLIFIED_CHINESE, "btn_simple.png"},
                                          {LANGUAGE_TRADITIONAL_CHINESE, "btn_original.png"}};
    static constexpr Choice kChinaChoices[] = {{LANGUAGE_SIMPLIFIED_CHINESE, "btn_simple.png"},
                                               {LANGUAGE_TRADITIONAL_CHINESE, "btn_original.png"},
                                               {LANGUAGE_JAPANESE, "btn_jp.png"}};
    const Choice* choices = CommonFunction::getInstance()->isChinaRelease() ? kChinaChoices : kChoices;
    const Size size = panel->getContentSize();
    for (int i = 0; i < 3; ++i) {
        auto* button = SmartButton::create(choices[i].button, "", "", Widget::TextureResType::Plist);
        button->setName("langBtn" + std::to_string(choices[i].language));
        button->setPosition(size.width / 2 - 175 + 175.0f * static_cast<float>(i), size.height / 2 - 25);
        // Three in a row within the panel.
        const float width = button->getContentSize().width;
        if (width > 165) button->setScale(165 / width);
        const int language = choices[i].language;
        button->addClickEventListener([onSelect, language](Ref*) {
            playClickSound();
            if (onSelect) onSelect(language);
        });
        panel->addChild(button, 30);
    }
    return panel;
}
