// ConfigNode: the settings pop-up, opened from the header's menu button: music and sound
// volumes, the reminders switch, a store review, the display language, the cloud save of the
// game (with its help page) and a mail to the game's support.
//
// While closed it is hidden at scale 0. A cloud save may outlast the pop-up (a language change
// or a tower clear replaces the scene): leaving the scene withdraws the pop-up as the save's
// listener, so an answer that comes later reaches nobody.
//
// Named nodes: "configPanel", "configClose", "configBgm", "configSfx" (the sliders),
// "configNotif", "configRate", "configLanguage", "configCloudSave", "configHelp", "configMail";
// a cloud dialog "configDialog" with "configDialogClose". Main thread only.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Slider.h"
#include "persistence/DataManager.h"

class Game;
class SmartButton;
namespace engine {
class Label;
class Ref;
}  // namespace engine

class ConfigNode : public engine::Node, public DataStorageListener {
public:
    static ConfigNode* create();
    bool setup();
    void onExit() override;
    // Shown, the panel reads the volumes and the reminders switch as they stand now: they may
    // have changed since it was built, and the switch is asked of the device only then.
    void setVisible(bool visible) override;

    // --- Buttons -------------------------------------------------------------------------------
    void closeBtnCallback(engine::Ref* sender);
    void rateBtnCallback(engine::Ref* sender);
    void languageBtnCallback();
    void cloudSaveBtnCallback(engine::Ref* sender);
    void cloudHelpBtnCallback(engine::Ref* sender);
    void mailBtnCallback(engine::Ref* sender);
    void notificationBtnCallback(engine::Ref* sender);
    void blockCallback(engine::Ref*) {}

    // --- Volumes: live while the knob moves, stored when it is let go -------------------------
    void bgmVolumeSliderCallback(engine::Ref* sender, engine::Slider::EventType event);
    void sfxVolumeSliderCallback(engine::Ref* sender, engine::Slider::EventType event);

    // --- The language list ---------------------------------------------------------------------
    // The current language only closes the list; another one rebuilds the main scene in it.
    void languageSelectCallback(int language);
    void languageSelectCloseCallback();

    // --- The cloud save ------------------------------------------------------------------------
    void onDataLoaded(bool, std::string) override {}
    void onDataSaved(bool success, std::string message) override;
    void createCloudSaveFailedDialog(const std::string& message);
    void createCloudSaveSuccessDialog();

    // Where the cloud save's help page is: on the maker's web service when its host is set,
    // else the build setting "cloudHelpUrl".
    static std::string cloudHelpUrl();

    engine::Slider* getBgmSlider() const { return bgmSlider; }
    engine::Slider* getSfxSlider() const { return sfxSlider; }
    SmartButton* getNotificationButton() const { return notificationButton; }
    engine::Node* getLanguageList() const { return languageList; }
    engine::Node* getCloudDialog() const { return cloudDialog; }
    bool isClosing() const { return closing; }

private:
    void setupConfigNode();
    void showNotificationSwitch(bool on);
    void onVolumeSlider(engine::Ref* sender, engine::Slider::EventType event, bool music);
    engine::Node* createCloudDialog(const std::string& title, const std::string& text, const std::string& message);
    void forgetCloudSave();

    Game* game = nullptr;
    engine::Node* languageList = nullptr;  // a child while open
    engine::Node* cloudDialog = nullptr;   // a child while open
    bool closing = false;
    engine::Slider* bgmSlider = nullptr;
    engine::Slider* sfxSlider = nullptr;
    SmartButton* notificationButton = nullptr;
};
