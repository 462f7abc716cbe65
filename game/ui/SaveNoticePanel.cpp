/*
 * Polls DataManager every frame while hidden, takes one notice, turns it into localized text and
 * stays open until closed. A lost save may add the cloud button, which registers the panel as
 * storage listener and starts a load whose answer arrives in onDataLoaded(). Success hides the
 * panel and runs the callback; failure puts the error in the message and allows another try.
 * waitingForCloud_ spans the time between request and answer, and blocks both closing and a second
 * request.
 */
#include "ui/SaveNoticePanel.h"

#include "core/Game.h"
#include "core/SetUpNode.h"
#include "core/TextFormat.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "platform/CommonFunction.h"
#include "platform/GameServices.h"
#include "platform/LocaleManager.h"
#include "ui/ClickSound.h"
#include "ui/SmartButton.h"

using namespace engine;

namespace {

std::string text(const char* key) { return LocaleManager::getInstance()->getString(key, ""); }

}  // namespace

SaveNoticePanel* SaveNoticePanel::create(std::function<void()> onCloudRestored) {
    return createAndSetUp<SaveNoticePanel>(std::move(onCloudRestored));
}

bool SaveNoticePanel::setup(std::function<void()> onCloudRestored) {
    onCloudRestored_ = std::move(onCloudRestored);
    // When the base setup fails, the message and both buttons are still null and no update is
    // scheduled.
    if (!PlainPanel::setup(kName, text("TEXT_SAVE_NOTICE_TITLE"), [this] { close(); }, "bg_popup.png")) return false;
    const Size size = getContentSize();
    message_ = Label::createWithTTF("", Game::getTxtFontName(false), 24, {size.width - 100, 330},
                                    TextHAlignment::Left, TextVAlignment::Top);
    message_->setName("saveNoticeText");
    // Translations differ in length; a text too long for the 330 high area is drawn smaller
    // instead of running into the buttons.
    message_->setOverflow(Overflow::Shrink);
    message_->setPosition(size.width / 2, size.height / 2 + 45);
    addChild(message_, 10);
    okButton_ = makeButton("saveNoticeOk", text("TEXT_OK"), 80);
    okButton_->addClickEventListener([this](Ref*) {
        playClickSound();
        close();
    });
    cloudButton_ = makeButton("saveNoticeCloud", text("TEXT_SAVE_RESTORE_CLOUD"), 170);
    cloudButton_->addClickEventListener([this](Ref*) {
        playClickSound();
        restoreFromCloud();
    });
    setVisible(false);
    // The updates have to run while the panel is hidden, because update() is what opens it.
    scheduleUpdate();
    return true;
}

SaveNoticePanel::~SaveNoticePanel() {
    // A restore still running must not report to a panel that is gone.
    auto* data = DataManager::getInstance();
    // Only its own registration is removed; a listener that has since taken the place stays.
    if (data->getDataStorageListener() == this) data->setDataStorageListener(nullptr);
}

// `y` is measured in the panel's space. The words go on the button as a child, in an area 24
// narrower and 8 lower than its picture, and shrink to fit.
SmartButton* SaveNoticePanel::makeButton(const std::string& name, const std::string& words, float y) {
    auto* button = SmartButton::create("btn_notice.png", "", "", Widget::TextureResType::Plist);
    button->setName(name);
    button->setPosition(getContentSize().width / 2, y);
    const Size frame = button->getContentSize();
    auto* label = Label::createWithTTF(words, Game::getTxtFontName(true), 24, {frame.width - 24, frame.height - 8},
                                       TextHAlignment::Center, TextVAlignment::Center);
    label->setOverflow(Overflow::Shrink);
    label->setPosition(frame.width / 2, frame.height / 2);
    button->addChild(label, 1);
    addChild(button, 20);
    return button;
}

// --- What to tell ------------------------------------------------------------------------------

bool SaveNoticePanel::cloudAvailable() {
    return !CommonFunction::getInstance()->isChinaRelease() && GameServicesPlugin::get() != nullptr;
}

// `copyTime` matters only for Restored and `cloudOffered` only for Lost; None gives an empty
// string.
std::string SaveNoticePanel::messageFor(DataManager::SaveNotice notice, int64_t copyTime, bool cloudOffered) {
    switch (notice) {
        case DataManager::SaveNotice::Restored: {
            const LocalTime t = Clock::get().localTime(copyTime);
            // Filled in two steps: the five numbers go into the language's date format, then the
            // finished date goes into the sentence.
            const std::string when = fillText(text("TEXT_SAVE_TIME_FORMAT"), {t.year, t.month, t.day, t.hour, t.minute});
            return fillText(text("TEXT_SAVE_RESTORED"), {when});
        }
        case DataManager::SaveNotice::Lost:
            return cloudOffered ? text("TEXT_SAVE_LOST") + "\n\n" + text("TEXT_SAVE_LOST_CLOUD") : text("TEXT_SAVE_LOST");
        case DataManager::SaveNotice::CannotSave:
            return text("TEXT_SAVE_CANNOT_SAVE");
        case DataManager::SaveNotice::None:
            break;
    }
    return {};
}

void SaveNoticePanel::update(float) {
    // An open panel takes no further notice, so the message being read isn't replaced; the next
    // one is asked for after closing.
    if (isVisible()) return;
    const auto notice = DataManager::getInstance()->takeSaveNotice();
    if (notice != DataManager::SaveNotice::None) show(notice);
}

void SaveNoticePanel::show(DataManager::SaveNotice notice) {
    // One value decides both the words and the button, so the text can't mention a cloud copy
    // without the button showing. Enabling it here also undoes the disabling done by an earlier
    // restore.
    const bool cloud = notice == DataManager::SaveNotice::Lost && cloudAvailable();
    message_->setString(messageFor(notice, DataManager::getInstance()->restoredCopyTime(), cloud));
    cloudButton_->setVisible(cloud);
    cloudButton_->setEnabled(cloud);
    setScale(1);
    setVisible(true);
}

// The OK button and the panel's close button both end here. During a restore neither hides the
// panel, so a failure still has a visible place for its message.
void SaveNoticePanel::close() {
    if (waitingForCloud_) return;  // the answer reports here
    setVisible(false);
}

// --- The cloud copy ----------------------------------------------------------------------------

void SaveNoticePanel::restoreFromCloud() {
    auto* data = DataManager::getInstance();
    // A tap does nothing while this panel's request is running or while DataManager is busy with
    // another cloud operation.
    if (waitingForCloud_ || data->cloudState != DataManager::CloudIdle) return;
    waitingForCloud_ = true;
    cloudButton_->setEnabled(false);
    auto* game = Game::getInstance();
    if (!game->isSignedInGameCenter()) game->signInGameCenter();
    // The flag and the listener are set before the load starts, so even an answer given during the
    // call finds the panel ready.
    data->setDataStorageListener(this);
    data->loadFromCloud(data->cloudCode);
}

void SaveNoticePanel::onDataLoaded(bool success, std::string message) {
    auto* data = DataManager::getInstance();
    if (data->getDataStorageListener() == this) data->setDataStorageListener(nullptr);
    waitingForCloud_ = false;
    if (success) {
        // The game has read the restored values already; the main scene starts from them.
        setVisible(false);
        // Kept as the last step: the callback starts the main scene again, which may destroy this
        // panel, so no member may be touched after it.
        if (onCloudRestored_) onCloudRestored_();
        return;
    }
    // The panel stays open with the reason, or with the general connection text when none came,
    // and the button works again for a retry.
    message_->setString(message.empty() ? text("TEXT_CLOUDSAVE_ERROR_CONNECT_FAILED") : message);
    cloudButton_->setEnabled(true);
}
