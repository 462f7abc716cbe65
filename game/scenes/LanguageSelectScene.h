// LanguageSelectScene: the language choice of the very first start, with a button that restores
// a copy of the game from the cloud instead. A language leads to the opening; a restored copy,
// once its dialog is closed, leads where that save's flow goes (the main scene for a player past
// the opening).
//
// Sections: making one · the language · restoring a copy · what tests read.
//
// A restore is reported by the save store: success only when a copy was found and taken up,
// which the store has already made the game's state. While it runs the buttons do nothing; the
// scene stops listening once the answer is in, or when it leaves first.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "persistence/DataManager.h"

class LanguageSelectNode;
class SmartButton;

class LanguageSelectScene : public engine::Scene, public DataStorageListener {
public:
    static constexpr int kPopupZ = 2000;
    static constexpr int kRestoreZ = 2005;
    static constexpr int kDialogZ = 3000;

    // --- Making one ----------------------------------------------------------------------------
    static LanguageSelectScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    std::vector<std::string> requiredSheets() const override;
    ~LanguageSelectScene() override;

    // --- The language --------------------------------------------------------------------------
    void languageSelectCallback(int language);

    // --- Restoring a copy ----------------------------------------------------------------------
    void loadDataBtnCallback();
    void onDataLoaded(bool success, std::string message) override;
    void onDataSaved(bool, std::string) override {}
    void createCloudLoadSuccessDialog();
    void createCloudLoadFailedDialog(const std::string& message);

    // --- What tests read -----------------------------------------------------------------------
    bool isRestoring() const { return restoring; }
    LanguageSelectNode* getPopup() const { return popup; }
    SmartButton* getRestoreButton() const { return restoreButton; }
    engine::Node* getDialog() const { return dialog; }

private:
    // A dimmed screen, the small pop-up and its close button ("cloudDialogClose").
    engine::Node* makeDialog(const std::function<void()>& onClose);
    void stopListening();
    void showChoice(bool shown);

    LanguageSelectNode* popup = nullptr;
    SmartButton* restoreButton = nullptr;
    engine::Node* dialog = nullptr;
    bool restoring = false;
    bool leaving = false;
};
