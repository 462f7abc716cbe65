// LanguageSelectNode: the pop-up that offers the game's languages, each button drawn in its own
// language and each prompt written in its own language and face. The language choice of the
// first start shows it without a close button; the settings panel shows it with one.
//
// The languages and their order: Japanese, Simplified Chinese, Traditional Chinese in a row (in
// the Chinese-market build Simplified, Traditional, Japanese), and English on its own below the
// row. Their buttons are named "langBtn" and the language value ("langBtn10", "langBtn2",
// "langBtn1", "langBtn0"), the close button "langClose".
//
// The node only reports the choice; what a choice does is the caller's. Its origin is the
// middle of the pop-up; a full-screen blocker under it takes every other touch while it shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

class SmartButton;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class LanguageSelectNode : public engine::Node {
public:
    using LanguageCallback = std::function<void(int language)>;
    using CloseCallback = std::function<void()>;

    // Where the row's three buttons stand from the pop-up's middle, and the gap between the row
    // and the English button below it.
    static constexpr float kRowX[3] = {-175, 0, 175};
    static constexpr float kRowY = -25;
    static constexpr float kEnglishGap = 12;
    // The heights of the prompts: English above the row's three, in the row's order.
    static constexpr float kEnglishPromptY = 143;
    static constexpr float kPromptY[3] = {115, 87, 59};

    // Without a close button (the first start).
    static LanguageSelectNode* create(LanguageCallback onLanguage);
    // With a close button that calls `onClose` (the settings panel).
    static LanguageSelectNode* create(LanguageCallback onLanguage, CloseCallback onClose);
    bool setup(LanguageCallback onLanguage, CloseCallback onClose);

    // The row's languages in their order, then English.
    static std::vector<int> offeredLanguages(bool chinaRelease);
    static std::string buttonName(int language);
    // Each language's prompt, in that language, and the face it is written in.
    static std::string promptOf(int language);
    static std::string promptFontOf(int language);

    SmartButton* getLanguageButton(int language) const;
    SmartButton* getCloseButton() const { return closeButton; }
    engine::Sprite* getPanel() const { return panel; }
    const std::vector<engine::Label*>& getPrompts() const { return prompts; }

private:
    LanguageCallback onLanguage;
    CloseCallback onClose;
    engine::Sprite* panel = nullptr;
    SmartButton* closeButton = nullptr;
    std::vector<SmartButton*> buttons;
    std::vector<int> languages;
    std::vector<engine::Label*> prompts;
};
