// SaveNoticePanel: tells the player what became of the save. It waits hidden on the main
// scene, looks every frame whether the save has something to tell (DataManager::takeSaveNotice)
// and then shows it over a touch blocker until closed:
//  - the save was damaged and its last good copy was restored, with the date and time of the
//    copy, so the player knows what was lost;
//  - the save was damaged beyond its copy and the game starts anew; where the platform keeps
//    a cloud copy, a button restores it and the main scene starts again from it;
//  - the storage refuses saves (it is full): progress is kept while the game runs.
// Names: "saveNoticePanel", its close button "saveNoticeClose", "saveNoticeOk", "saveNoticeCloud".
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "persistence/DataManager.h"
#include "ui/PlainPanel.h"

class SmartButton;
namespace engine {
class Label;
}

class SaveNoticePanel : public PlainPanel, public DataStorageListener {
public:
    static constexpr const char* kName = "saveNoticePanel";

    // `onCloudRestored` runs once a cloud copy has replaced the save and the game has read it
    // (the main scene starts again from it).
    static SaveNoticePanel* create(std::function<void()> onCloudRestored);
    bool setup(std::function<void()> onCloudRestored);
    ~SaveNoticePanel() override;

    void update(float dt) override;
    void show(DataManager::SaveNotice notice);
    void close();

    // The words of a notice; `copyTime` is when a restored copy was taken.
    static std::string messageFor(DataManager::SaveNotice notice, int64_t copyTime, bool cloudOffered);
    // Whether the platform keeps a cloud copy that could be restored.
    static bool cloudAvailable();

    engine::Label* getMessageLabel() const { return message_; }
    SmartButton* getCloudButton() const { return cloudButton_; }

    // The cloud restore's answer (main thread).
    void onDataLoaded(bool success, std::string message) override;
    void onDataSaved(bool, std::string) override {}

private:
    SmartButton* makeButton(const std::string& name, const std::string& words, float y);
    void restoreFromCloud();

    std::function<void()> onCloudRestored_;
    engine::Label* message_ = nullptr;
    SmartButton* okButton_ = nullptr;
    SmartButton* cloudButton_ = nullptr;
    bool waitingForCloud_ = false;
};
