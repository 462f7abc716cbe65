/*
 * Builds the language pop-up and reports which language was tapped. The work is in setup(), which
 * create() feeds with the callbacks: it stores them, lays down the blocker and the panel, adds a
 * close button if there is something for it to call, then makes one prompt and one button per
 * offered language. The lists of languages, prompts and buttons are filled in step, so one index
 * means the same language in all three. Language values choose frame, prompt and font through
 * switches whose default serves English.
 */
#include "scenes/LanguageSelectNode.h"

#include "core/Game.h"
#include "core/GameFonts.h"
#include "core/SetUpNode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "platform/CommonFunction.h"
#include "platform/LocaleManager.h"
#include "ui/ClickSound.h"
#include "ui/SmartButton.h"

using namespace engine;

namespace {

// The pop-up's top and its close button stand where those of the small pop-up stand; the
// language pop-up is taller downwards, by as much as the English button needs.
constexpr float kMiniHalfHeight = 210;

const char* buttonFrameOf(int language) {
    switch (language) {
        case LANGUAGE_TRADITIONAL_CHINESE: return "btn_original.png";
        case LANGUAGE_SIMPLIFIED_CHINESE: return "btn_simple.png";
        case LANGUAGE_JAPANESE: return "btn_jp.png";
        default: return "btn_en.png";
    }
}

// Half the small pop-up's untrimmed height, read from its sprite frame so that the two pop-ups
// share a top edge; the constant stands in when the frame is not loaded.
float miniHalfHeight() {
    const SpriteFrame* mini = SpriteFrameCache::getInstance()->findSpriteFrame("bg_popup_mini.png");
    return mini ? mini->getOriginalSize().height / 2 : kMiniHalfHeight;
}

}  // namespace

LanguageSelectNode* LanguageSelectNode::create(LanguageCallback onLanguage) {
    // The empty close callback is what tells setup() to leave out the close button.
    return createAndSetUp<LanguageSelectNode>(std::move(onLanguage), CloseCallback());
}

LanguageSelectNode* LanguageSelectNode::create(LanguageCallback onLanguage, CloseCallback onClose) {
    return createAndSetUp<LanguageSelectNode>(std::move(onLanguage), std::move(onClose));
}

// English must stay last and the list four long: setup() takes index 3 for English, and kRowX and
// kPromptY have entries only for indices 0 to 2.
std::vector<int> LanguageSelectNode::offeredLanguages(bool chinaRelease) {
    if (chinaRelease)
        return {LANGUAGE_SIMPLIFIED_CHINESE, LANGUAGE_TRADITIONAL_CHINESE, LANGUAGE_JAPANESE, LANGUAGE_ENGLISH};
    return {LANGUAGE_JAPANESE, LANGUAGE_SIMPLIFIED_CHINESE, LANGUAGE_TRADITIONAL_CHINESE, LANGUAGE_ENGLISH};
}

std::string LanguageSelectNode::buttonName(int language) { return "langBtn" + std::to_string(language); }

std::string LanguageSelectNode::promptOf(int language) {
    switch (language) {
        case LANGUAGE_TRADITIONAL_CHINESE: return "請選擇語言";
        case LANGUAGE_SIMPLIFIED_CHINESE: return "请选择语言";
        case LANGUAGE_JAPANESE: return "言語を選択してください。";
        default: return "Please choose a language.";
    }
}

std::string LanguageSelectNode::promptFontOf(int language) {
    switch (language) {
        case LANGUAGE_TRADITIONAL_CHINESE: return FONT_TEXT_CHINESE;
        case LANGUAGE_SIMPLIFIED_CHINESE: return FONT_TEXT_SIMPLIFIED;
        // Japanese and English share this face; only the two Chinese scripts need their own.
        default: return FONT_TEXT_REGULAR;
    }
}

bool LanguageSelectNode::setup(LanguageCallback languageCallback, CloseCallback closeCallback) {
    onLanguage = std::move(languageCallback);
    onClose = std::move(closeCallback);
    setName("languageSelect");

    auto* blocker = SmartButton::create("none.png");
    blocker->setName("langBlocker");
    const Size none = blocker->getContentSize();
    // Stretches the image to twice the screen each way: 10 units wide on a 640-wide screen gives a
    // scale of 128. An image without size is left alone, which avoids dividing by zero.
    if (none.width > 0 && none.height > 0)
        blocker->setScale(Game::SCREEN_SIZE.width * 2 / none.width, Game::SCREEN_SIZE.height * 2 / none.height);
    blocker->setZoomScale(0);
    addChild(blocker, -1);

    const float top = miniHalfHeight();
    panel = Sprite::createWithSpriteFrameName("bg_popup_lang.png");
    panel->setAnchorPoint({0.5f, 1});
    panel->setPosition(0, top);
    addChild(panel, 0);
    const Size size = panel->getContentSize();

    // Tests the member, since the parameter's content was moved away above.
    if (onClose) {
        closeButton = SmartButton::create("btn_close.png", "", "", Widget::TextureResType::Plist);
        closeButton->setName("langClose");
        const Size close = closeButton->getContentSize();
        // Measured from top and not from half the panel's height, because the panel hangs from its
        // top edge and its middle is not the node's origin.
        closeButton->setPosition(size.width / 2 - close.width * 0.8f, top - close.height * 0.6f);
        closeButton->addClickEventListener([this](Ref*) {
            playClickSound();
            if (onClose) onClose();
        });
        addChild(closeButton, 20);
    }

    languages = offeredLanguages(CommonFunction::getInstance()->isChinaRelease());
    for (size_t i = 0; i < languages.size(); ++i) {
        const int language = languages[i];
        const bool english = i == 3;
        auto* prompt = Label::createWithTTF(promptOf(language), promptFontOf(language), 20, Size(),
                                            TextHAlignment::Center, TextVAlignment::Center);
        prompt->setTextColor(Color4B(255, 255, 255, 255));
        // English has the last button but the highest prompt, 143, above 115, 87 and 59.
        prompt->setPosition(0, english ? kEnglishPromptY : kPromptY[i]);
        addChild(prompt, 10);
        prompts.push_back(prompt);

        auto* button = SmartButton::create(buttonFrameOf(language), "", "", Widget::TextureResType::Plist);
        button->setName(buttonName(language));
        const float height = button->getContentSize().height;
        // A 60-high English button goes to -25 - 60 - 12 = -97, which leaves the 12-unit gap if
        // the row's buttons are equally high.
        button->setPosition(english ? Vec2(0, kRowY - height - kEnglishGap) : Vec2(kRowX[i], kRowY));
        // The language is captured by value, as the loop variable is gone by the time of a tap.
        button->addClickEventListener([this, language](Ref*) {
            playClickSound();
            if (onLanguage) onLanguage(language);
        });
        addChild(button, 10);
        buttons.push_back(button);
    }
    return true;
}

// Null for a language that is not offered, and for every language before setup() has run.
SmartButton* LanguageSelectNode::getLanguageButton(int language) const {
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i] == language) return buttons[i];
    return nullptr;
}
