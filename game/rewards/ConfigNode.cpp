// ConfigNode: layout · closing · volumes · reminders · rating, help and mail · the language
// list · the cloud save and its dialogs · leaving the scene.
#include "rewards/ConfigNode.h"

#include "core/BuildSettings.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/SetUpNode.h"
#include "engine/action/Action.h"
#include "engine/action/InstantActions.h"
#include "engine/base/Log.h"
#include "engine/platform/OpenUrl.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "platform/AudioManager.h"
#include "platform/LocaleManager.h"
#include "platform/NotificationManager.h"
#include "platform/SupportMail.h"
#include "platform/WebService.h"
#include "scenes/LanguageSelectNode.h"
#include "scenes/GameScene.h"
#include "ui/AnimationManager.h"
#include "ui/ClickSound.h"
#include "ui/SmartButton.h"

using namespace engine;

namespace {

const Color4B kTitleColor(165, 245, 22, 255);
const Color4B kSectionColor(25, 173, 233, 255);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kYellow(255, 255, 0, 255);
// Heights among the panel's children run from the touch blocker at 0 and the background at 1,
// through the separators at 1999 and the texts and controls at 2000, to the language list and the
// cloud dialogs at 10000. Something new that must stay under an open pop-up has to keep below
// kPopupZ.
constexpr int kContentZ = 2000;
constexpr int kPopupZ = 10000;
// How far the descriptions may run before the section buttons begin.
constexpr float kDescriptionWidth = 315;

// Takes finished text, not a key: callers look the words up with LocalizedString first. The anchor
// and the position are left to the caller.
Label* makeLabel(const std::string& text, bool bold, float size, const Color4B& color) {
    auto* label = Label::createWithTTF(text, Game::getTxtFontName(bold), size);
    label->setTextColor(color);
    return label;
}

// The anchor is the top left corner, so a button given a title's height lines up with the top of
// that title, whatever the size of its picture. The caller still has to add the listener and the
// button itself.
SmartButton* makeButton(const char* frame, const char* name, Vec2 topLeft) {
    auto* button = SmartButton::create(frame, "", "", Widget::TextureResType::Plist);
    button->setName(name);
    button->setAnchorPoint({0, 1});
    button->setPosition(topLeft);
    return button;
}

// Gives the height of a node's lower edge in its parent's coordinates, whatever its anchor. A
// label anchored at its top at y = 500 and 24 high ends at 500 − 1 × 24 = 476. The node's scale is
// not counted, so it suits unscaled nodes.
float bottomOf(const Node* node) {
    return node->getPositionY() - node->getAnchorPoint().y * node->getContentSize().height;
}

}  // namespace

ConfigNode* ConfigNode::create() { return createAndSetUp<ConfigNode>(); }

// The layout is built before the panel is hidden. Hiding goes through this class's own setVisible,
// which reads volumes and the reminders switch only when the panel turns from hidden to shown, so
// nothing is asked of the device here.
bool ConfigNode::setup() {
    game = Game::getInstance();
    closing = false;
    languageList = nullptr;
    setName("configPanel");
    setupConfigNode();
    setScale(0);
    setVisible(false);
    return true;
}

// --- Layout --------------------------------------------------------------------------------------

void ConfigNode::setupConfigNode() {
    // The picture is made first because its size becomes the panel's size, from which every
    // position below is worked out.
    auto* background = Sprite::createWithSpriteFrameName("bg_setting.png");
    const Size size = background->getContentSize();
    const float w = size.width, h = size.height;
    // The panel is placed by its centre; positions are measured from the picture's centre.
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    // Children are placed from the panel's lower left corner, so its middle is (w / 2, h / 2); x −
    // w / 2 is the left edge and y + h / 2 the top.
    const float x = w / 2, y = h / 2;

    // 1. Nothing under the panel can be touched while it shows.
    auto* blocker = SmartButton::create("none.png");
    // The picture is stretched to 1.2 times the screen on both axes: 10 wide on a screen 640 wide,
    // it is scaled by 640 / 10 × 1.2 = 76.8. A picture without a size is left unscaled, as the
    // division would have no meaning.
    const Size none = blocker->getContentSize();
    if (none.width > 0 && none.height > 0)
        blocker->setScale(Game::SCREEN_SIZE.width / none.width * 1.2f, Game::SCREEN_SIZE.height / none.height * 1.2f);
    // Without these two settings the blocker would answer a press like an ordinary button, with
    // its zoom.
    blocker->setPressedActionEnabled(false);
    blocker->setZoomScale(0);
    blocker->setPosition(x, y);
    blocker->addClickEventListener([this](Ref* sender) { blockCallback(sender); });
    addChild(blocker, 0);
    background->setPosition(x, y);
    addChild(background, 1);

    // 2. Close and title.
    auto* close = SmartButton::create("btn_close.png", "", "", Widget::TextureResType::Plist);
    close->setName("configClose");
    // The button's middle lies 0.8 of its width inside the right edge: 40 for a button 50 wide,
    // which leaves 15 between the button and the edge.
    close->setPosition(x + w / 2 - 0.8f * close->getContentSize().width, y + h / 2 - 10);
    close->addClickEventListener([this](Ref* sender) { closeBtnCallback(sender); });
    addChild(close, kContentZ);
    auto* title = makeLabel(LocalizedString("CONFIG_TITLE"), true, 26, kTitleColor);
    title->setAnchorPoint({0, 1});
    title->setPosition(x - w / 2 + 12, y + h / 2 - 12);
    addChild(title, kContentZ);

    // 3. The sections, one under the other, each with its description.
    struct Section {
        const char* title;
        const char* description;
        float gap;  // below the previous section's title
    };
    // The order matters: the code below picks sections by index (1 rate, 2 language, 3 cloud save,
    // 4 mail) for widths, buttons and the mail picture. The gaps add up, so the titles start at
    // 290, 155, 55, −45 and −155 from the panel's middle. Changing one gap moves every section
    // after it, but not the separators, sliders or reminders switch, which have heights of their
    // own.
    static constexpr Section kSections[] = {{"VOLUME_TITLE", nullptr, 0},
                                            {"RATE_TITLE", "RATE_DESC", 135},
                                            {"LANGUAGE_TITLE", "LANGUAGE_DESC", 100},
                                            {"CLOUD_SAVE_TITLE", "CLOUD_SAVE_DESC", 100},
                                            {"MAIL_TITLE", "MAIL_DESC", 110}};
    Label* titles[5] = {};
    // Entry 0 stays null, since the volume section has no description; check before using it in
    // new code.
    Label* descriptions[5] = {};
    Vec2 at(x - w / 2 + 50, y + 290);
    for (int i = 0; i < 5; ++i) {
        // The point is carried from one turn to the next, so each gap counts from the title before
        // it and not from the top.
        at.y -= kSections[i].gap;
        titles[i] = makeLabel(LocalizedString(kSections[i].title), true, 20, kSectionColor);
        titles[i]->setAnchorPoint({0, 1});
        titles[i]->setPosition(at);
        addChild(titles[i], kContentZ);
        if (!kSections[i].description) continue;
        // The mail's button stands lower than its description, which may use the whole row. The
        // cloud save's stays on one line, so that its help button keeps clear of the next section.
        const float width = i == 4 ? w - 100 : kDescriptionWidth;
        // A height of 0 lets the label grow with its wrapped lines, while the cloud save's is held
        // at 24 and its text shrinks to fit. The mail's width of w − 100 leaves 50 free on each
        // side, the same margin the titles have on the left.
        descriptions[i] = Label::createWithTTF(LocalizedString(kSections[i].description), Game::getTxtFontName(false),
                                               18, {width, i == 3 ? 24.0f : 0.0f});
        if (i == 3) descriptions[i]->setOverflow(Overflow::Shrink);
        descriptions[i]->setTextColor(kWhite);
        descriptions[i]->setLineSpacing(-3);
        descriptions[i]->setAnchorPoint({0, 1});
        descriptions[i]->setPosition(at.x, bottomOf(titles[i]) - 5);
        addChild(descriptions[i], kContentZ);
    }
    auto* mailPicture = Sprite::createWithSpriteFrameName("mail_image.png");
    mailPicture->setAnchorPoint({0, 1});
    // The description starts 5 under the title, so the picture begins a fifth of the description's
    // height below its end. With a description 50 high, the text covers 5 to 55 under the title
    // and the picture starts at 65. It therefore moves down when a translation needs more lines.
    mailPicture->setPosition(titles[4]->getPositionX(),
                             bottomOf(titles[4]) - (5 + 1.2f * descriptions[4]->getContentSize().height));
    addChild(mailPicture, kContentZ);

    // 4. The section buttons, right of their titles.
    auto buttonAt = [&](int section) { return titles[section]->getPosition() + Vec2(330, -10); };
    // Section buttons start 330 right of their title's left edge and 10 below its top.
    // Descriptions beside them wrap at 315, which keeps 15 free between text and button.
    auto* rate = makeButton("btn_review.png", "configRate", buttonAt(1));
    rate->addClickEventListener([this](Ref* sender) { rateBtnCallback(sender); });
    addChild(rate, kContentZ);
    auto* language = makeButton("btn_change.png", "configLanguage", buttonAt(2));
    language->addClickEventListener([this](Ref*) { languageBtnCallback(); });
    addChild(language, kContentZ);
    auto* cloud = makeButton("btn_data.png", "configCloudSave", buttonAt(3));
    cloud->addClickEventListener([this](Ref* sender) { cloudSaveBtnCallback(sender); });
    addChild(cloud, kContentZ);
    // Placed from the cloud save's button and not from its own title: that one has its top at −55
    // from the panel's middle, so this one has it at −215, 60 below the top of the mail title.
    auto* mail = makeButton("btn_evaluation_mail_.png", "configMail", cloud->getPosition() + Vec2(0, -160));
    mail->addClickEventListener([this](Ref* sender) { mailBtnCallback(sender); });
    addChild(mail, kContentZ);
    auto* help = Button::create("btn_help.png", "", "", Widget::TextureResType::Plist);
    help->setName("configHelp");
    help->setAnchorPoint({0, 0.5f});
    // Hangs from the description's lower edge. As that label has a fixed height, the length of the
    // translated text does not move the button.
    help->setPosition(descriptions[3]->getPositionX() + 100, bottomOf(descriptions[3]) - 20);
    help->addClickEventListener([this](Ref* sender) { cloudHelpBtnCallback(sender); });
    addChild(help, kContentZ);

    // 5. The two volume sliders; the Chinese labels are wider.
    const int languageNow = LocaleManager::getInstance()->getLanguage();
    // Only the sliders move by this amount; their labels keep the left edge of the titles.
    const float shift =
        languageNow == LANGUAGE_TRADITIONAL_CHINESE || languageNow == LANGUAGE_SIMPLIFIED_CHINESE ? 20.0f : 0.0f;
    auto* audio = AudioManager::getInstance();
    auto makeSlider = [&](const char* name, float sliderY, float volume, const char* labelKey, bool music) {
        auto* slider = Slider::create();
        slider->setName(name);
        slider->loadBarTexture("sound_gauge.png", Widget::TextureResType::Plist);
        slider->loadProgressBarTexture("sound_gauge_on.png", Widget::TextureResType::Plist);
        slider->loadSlidBallTextures("sound_cursor.png", "", "", Widget::TextureResType::Plist);
        slider->setMaxPercent(100);
        // The cast cuts off the fraction, so the half added first rounds to the nearest step: a
        // volume of 0.456 gives 46 and not 45. setVisible uses the same formula when the panel is
        // shown again.
        slider->setPercent(static_cast<int>(volume * 100 + 0.5f));
        slider->setPosition(x + 35 + shift, sliderY);
        // The listener outlives this function, so it holds a copy of music; the enclosing lambda
        // may work on references, since it is called only during the layout.
        slider->addEventListener([this, music](Ref* sender, Slider::EventType event) {
            if (music) bgmVolumeSliderCallback(sender, event);
            else sfxVolumeSliderCallback(sender, event);
        });
        addChild(slider, kContentZ);
        auto* label = makeLabel(LocalizedString(labelKey), false, 20, kWhite);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(titles[0]->getPositionX(), sliderY);
        addChild(label, kContentZ);
        return slider;
    };
    bgmSlider = makeSlider("configBgm", y + 245, audio->getBgmVolume(), "BGM_TITLE", true);
    sfxSlider = makeSlider("configSfx", y + 205, audio->getSfxVolume(), "SFX_TITLE", false);

    // The reminders switch, at the right of the volume row.
    notificationButton = SmartButton::create("btn_switch_on.png", "", "", Widget::TextureResType::Plist);
    notificationButton->setName("configNotif");
    notificationButton->setAnchorPoint({1, 0.5f});
    notificationButton->setPosition(x + w / 2 - 30, y + 277);
    notificationButton->addClickEventListener([this](Ref* sender) { notificationBtnCallback(sender); });
    addChild(notificationButton, kContentZ);
    auto* notificationTitle = makeLabel(LocalizedString("NOTIF_TITLE"), false, 18, kWhite);
    notificationTitle->setAnchorPoint({1, 0.5f});
    // The button is anchored at its right edge, so taking off its width gives its left edge, and
    // the text ends 10 before that. With the button at 600 and 80 wide, the text ends at 510 and
    // grows to the left in longer languages.
    notificationTitle->setPosition(
        notificationButton->getPositionX() - notificationButton->getContentSize().width - 10,
        notificationButton->getPositionY());
    addChild(notificationTitle, kContentZ);

    // 6. Separators between the sections.
    for (float lineY : {170.0f, 65.0f, -40.0f, -145.0f}) {
        auto* line = Sprite::createWithSpriteFrameName("line.png");
        line->setPosition(x, y + lineY);
        addChild(line, kContentZ - 1);  // under a button that reaches it
    }
}

void ConfigNode::setVisible(bool visible) {
    // Must be worked out before the base class is called; afterwards isVisible() would already
    // give the new state and no opening would be noticed.
    const bool opening = visible && !isVisible();
    Node::setVisible(visible);
    // The reminders button is made after both sliders, so once it exists the sliders do too, and
    // this one check covers all three.
    if (!opening || !notificationButton) return;
    auto* audio = AudioManager::getInstance();
    bgmSlider->setPercent(static_cast<int>(audio->getBgmVolume() * 100 + 0.5f));
    sfxSlider->setPercent(static_cast<int>(audio->getSfxVolume() * 100 + 0.5f));
    showNotificationSwitch(NotificationManager::getInstance()->getNotification());
}

// --- Closing -------------------------------------------------------------------------------------

void ConfigNode::closeBtnCallback(Ref*) {
    // A second tap during the closing would start another shrink and another sequence on the same
    // node.
    if (closing) return;
    closing = true;
    playClickSound();
    AnimationManager::scaleDownWithBackIn(this, 0, 0.25f);
    // The first delay is as long as the shrink, so the panel is hidden when the movement is over
    // and not in the middle of it. The flag falls another 0.25 s later, which makes half a second
    // in all during which further taps on the close button do nothing.
    runAction(Sequence::create(DelayTime::create(0.25f), Hide::create(), DelayTime::create(0.25f),
                               CallFunc::create([this] { closing = false; })));
}

// --- Volumes -------------------------------------------------------------------------------------

void ConfigNode::bgmVolumeSliderCallback(Ref* sender, Slider::EventType event) { onVolumeSlider(sender, event, true); }

void ConfigNode::sfxVolumeSliderCallback(Ref* sender, Slider::EventType event) { onVolumeSlider(sender, event, false); }

void ConfigNode::onVolumeSlider(Ref* sender, Slider::EventType event, bool music) {
    // The heard volume follows the knob; it is stored once the knob is let go, or when the
    // system takes the touch away (else the player hears one volume and finds another later).
    const bool store = event == Slider::EventType::OnSlideBallUp || event == Slider::EventType::OnSlideBallCancel;
    // Of the slider's events, the press on the knob changes nothing and is dropped here.
    if (event != Slider::EventType::OnPercentageChanged && !store) return;
    auto* slider = dynamic_cast<Slider*>(sender);
    if (!slider || slider->getMaxPercent() <= 0) return;
    // Both numbers are turned into floats first, as whole numbers would divide to 0 for anything
    // below the maximum: 45 of 100 has to give 0.45. The check above keeps the divisor over 0.
    const float volume = static_cast<float>(slider->getPercent()) / static_cast<float>(slider->getMaxPercent());
    auto* audio = AudioManager::getInstance();
    if (music) audio->setBgmVolume(volume, store);
    else audio->setSfxVolume(volume, store);
}

// --- Reminders -----------------------------------------------------------------------------------

void ConfigNode::notificationBtnCallback(Ref*) {
    playClickSound();
    auto* notifications = NotificationManager::getInstance();
    // The switch shows what the device allowed, which may not be what was asked for.
    showNotificationSwitch(notifications->setNotification(!notifications->getNotification()));
}

// Changes the picture only; the state itself stays with NotificationManager. Both the opening of
// the panel and a tap on the switch end here.
void ConfigNode::showNotificationSwitch(bool on) {
    notificationButton->loadTextureNormal(on ? "btn_switch_on.png" : "btn_switch_off.png",
                                          Widget::TextureResType::Plist);
}

// --- Rating, help and mail -----------------------------------------------------------------------

void ConfigNode::rateBtnCallback(Ref*) {
    playClickSound();
    game->review();
    // A player who went to rate is not asked for a review again.
    game->rated = true;
    // The field serves the running game and the stored value keeps the answer for later. Both are
    // set on the tap itself, whether or not the player goes on to write a review.
    DataManager::getInstance()->saveData(RATED_KEY, true, true);
}

// The result may be empty when neither source names a page, so a caller has to check it before
// opening it.
std::string ConfigNode::cloudHelpUrl() {
    // The maker's page when its web service is set up; else the page the build names.
    if (WebService::isConfigured()) return WebService::url("/app/code_android.php");
    return BuildSettings::get("cloudHelpUrl");
}

void ConfigNode::cloudHelpBtnCallback(Ref*) {
    playClickSound();
    const std::string url = cloudHelpUrl();
    if (url.empty()) {
        logOnce("cloud-help", "no address of the cloud save's help page is set in the build settings");
        return;
    }
    openUrl(url);
}

void ConfigNode::mailBtnCallback(Ref*) {
    playClickSound();
    sendSupportMail();
}

// --- The language list ---------------------------------------------------------------------------

void ConfigNode::languageBtnCallback() {
    // The pointer doubles as the sign that a list is open, so a second tap does not lay another
    // one on top. If the creation gives nothing, it stays null and the next tap tries again.
    if (languageList) return;
    playClickSound();
    languageList = LanguageSelectNode::create([this](int language) { languageSelectCallback(language); },
                                              [this] { languageSelectCloseCallback(); });
    if (!languageList) return;
    languageList->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(languageList, kPopupZ);
    AnimationManager::scaleUpWithBackOut(languageList, 0, 0.25f);
}

// Reached from the list's own close callback and from languageSelectCallback. Resetting the
// pointer is what lets the language button open a list again.
void ConfigNode::languageSelectCloseCallback() {
    if (!languageList) return;
    languageList->removeFromParent();
    languageList = nullptr;
}

// The list goes first, so none of the ways out below leaves it open: the same language, a language
// that could not be loaded, or a new scene.
void ConfigNode::languageSelectCallback(int language) {
    languageSelectCloseCallback();
    auto* locale = LocaleManager::getInstance();
    if (language == locale->getLanguage()) return;
    // The sheets with words, the texts and the unit words of big numbers; a language without
    // texts changes nothing.
    if (!locale->changeLanguage(language)) return;
    // The whole main screen is built again in the new language.
    Director::getInstance()->replaceScene(GameScene::create());
}

// --- The cloud save ------------------------------------------------------------------------------

void ConfigNode::cloudSaveBtnCallback(Ref*) {
    playClickSound();
    auto* data = DataManager::getInstance();
    // The panel signs up as listener before the save starts, so that even an answer given at once
    // finds it. onDataSaved or onExit signs it off again.
    data->setDataStorageListener(this);
    if (!game->isSignedInGameCenter()) game->signInGameCenter();
    data->saveToCloud();
}

void ConfigNode::onDataSaved(bool success, std::string message) {
    // Done before the result is looked at, so success and failure alike end the listening; the
    // next tap on the button signs the panel up anew.
    forgetCloudSave();
    if (!success) {
        createCloudSaveFailedDialog(message);
        return;
    }
    createCloudSaveSuccessDialog();
    game->logAnalyticsEvent("data_saved");
    // Only successful saves are counted. The count goes up before the achievements are checked, so
    // the check can see the new number, and that same number is then stored: after 4 saves, the
    // fifth is checked and stored as 5.
    ++game->achiCloudSaveCount;
    game->checkHaveNewAchi();
    DataManager::getInstance()->saveData(ACHI_CLOUD_SAVE_COUNT_KEY, game->achiCloudSaveCount, true);
}

void ConfigNode::createCloudSaveFailedDialog(const std::string& message) {
    createCloudDialog("CLOUD_SAVE_FAIL_TITLE", "CLOUD_SAVE_FAIL_TEXT", message);
}

void ConfigNode::createCloudSaveSuccessDialog() {
    createCloudDialog("CLOUD_SAVE_SAVE_SUCCESS_TITLE", "CLOUD_SAVE_SAVE_SUCCESS_WARNING", "");
}

// The first two parameters are text keys and are looked up here, while message is shown word for
// word. The dialog is a child of the panel and lies in its middle; the returned pointer is the
// same one kept in cloudDialog.
Node* ConfigNode::createCloudDialog(const std::string& titleKey, const std::string& textKey, const std::string& message) {
    // At most one dialog stands at a time. An older one has to go before the pointer is
    // overwritten, because its close button works through that pointer and would close the newer
    // dialog instead.
    if (cloudDialog) cloudDialog->removeFromParent();
    cloudDialog = Node::create();
    cloudDialog->setName("configDialog");
    cloudDialog->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(cloudDialog, kPopupZ);

    // The dimmer takes every touch outside the dialog.
    auto* dimmer = SmartButton::create("black_1px.png", "", "", Widget::TextureResType::Plist);
    // The dimmer gets no position and so stays at the dialog's origin, the panel's middle. From
    // there 1.2 times the screen's size covers the screen with some to spare.
    const Size pixel = dimmer->getContentSize();
    if (pixel.width > 0 && pixel.height > 0)
        dimmer->setScale(Game::SCREEN_SIZE.width * 1.2f / pixel.width, Game::SCREEN_SIZE.height * 1.2f / pixel.height);
    dimmer->setOpacity(150);
    dimmer->setPressedActionEnabled(false);
    dimmer->setZoomScale(0);
    cloudDialog->addChild(dimmer, 0);

    auto* background = Sprite::createWithSpriteFrameName("bg_popup_mini.png");
    cloudDialog->addChild(background, kPopupZ);
    const Size bg = background->getContentSize();
    auto* close = SmartButton::create("btn_close.png", "", "", Widget::TextureResType::Plist);
    close->setName("configDialogClose");
    close->setPosition(bg.width - 0.8f * close->getContentSize().width, bg.height - 10);
    close->addClickEventListener([this](Ref*) {
        playClickSound();
        if (!cloudDialog) return;
        cloudDialog->setVisible(false);
        cloudDialog->removeFromParent();
        cloudDialog = nullptr;
    });
    background->addChild(close, 20);
    auto* title = makeLabel(LocalizedString(titleKey), true, 28, kYellow);
    title->setPosition(bg.width / 2, bg.height / 2 + 120);
    background->addChild(title, 10);
    // The text box hangs from 20 above the picture's middle and always ends 40 above its lower
    // edge: with a picture 360 high it is 160 high and runs from 200 down to 40. Longer text
    // shrinks to stay inside.
    auto makeText = [&](const std::string& text) {
        auto* label = Label::createWithTTF(text, Game::getTxtFontName(false), 20, {400, bg.height / 2 - 20},
                                           TextHAlignment::Center, TextVAlignment::Top);
        label->setOverflow(Overflow::Shrink);
        label->setTextColor(kWhite);
        label->setAnchorPoint({0.5f, 1});
        label->setPosition(bg.width / 2, bg.height / 2 + 20);
        background->addChild(label, 10);
        return label;
    };
    auto* generic = makeText(LocalizedString(textKey));
    generic->setName("configDialogText");
    // The service's own words, when it gave some, say more than the generic text.
    if (!message.empty()) {
        // Both labels fill the same box, so the generic one must be hidden or the two texts would
        // lie over each other.
        generic->setVisible(false);
        makeText(message)->setName("configDialogMessage");
    }
    return cloudDialog;
}

// --- Leaving the scene ---------------------------------------------------------------------------

void ConfigNode::forgetCloudSave() {
    auto* data = DataManager::getInstance();
    // Signs off only if the panel is still the listener; without the check, it would cut off
    // another object that had signed up since.
    if (data->getDataStorageListener() == this) data->setDataStorageListener(nullptr);
}

void ConfigNode::onExit() {
    // A save still under way answers nobody once the panel has gone with its scene.
    forgetCloudSave();
    Node::onExit();
}
