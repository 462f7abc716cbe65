// The settings' language list is the start-up flow's language choice pop-up with a close
// button. Until that pop-up (scenes/LanguageSelectNode) is in the tree, a PLACEHOLDER stands
// in: a plain panel with the same three language buttons in the same order and under the same
// names ("langBtn" and the language value, the close button "langClose"), so that nothing else
// changes when the pop-up arrives. The placeholder goes as soon as the pop-up is in.
#include "rewards/LanguageList.h"

#if __has_include("scenes/LanguageSelectNode.h")

#include "scenes/LanguageSelectNode.h"

engine::Node* createLanguageList(std::function<void(int language)> onSelect, std::function<void()> onClose) {
    return LanguageSelectNode::create(std::move(onSelect), std::move(onClose));
}

#else

#include <string>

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

#endif
