// QuestNode: the quest pop-up, opened by the quest button of the main screen once the player
// has reset or reached the second tower. Above, the maps as pages of five room buttons, each
// showing how many of its quests are done; below, the quests of the selected room, each with
// its texts, its progress, and a get button lit once the quest is complete. A get opens a
// small dialog naming the reward; yes grants it. Once every quest is through, the reset
// button starts the line over: the quest counters go back to zero and the rooms and rows are
// built again from the new list.
//
// Names: the panel "questPanel"; "questClose", "questReset", "questArrowLeft",
// "questArrowRight", room buttons "questRoom<room>", get buttons "questGet<quest number>",
// dialog buttons "questRewardYes", "questRewardNo", "questResetYes", "questResetNo",
// "questResetDone". Facts: "questCanReset", published every frame.
//
// Sections: life cycle · the rooms and the lists · the refresh · rewards · the reset.
#pragma once

#include <string>
#include <vector>

#include "core/TrillionNumber.h"
#include "engine/scene/Node.h"

class Game;
class QuestManager;
struct Quest;
class SmartButton;
namespace engine {
class Label;
class PageView;
class ScrollView;
class Sprite;
}  // namespace engine

class QuestNode : public engine::Node {
public:
    static constexpr int kRoomsPerPage = 5;

    // --- Life cycle ------------------------------------------------------------------------------
    static QuestNode* create();
    bool setup();
    // Opens the panel, unless quests are not open yet (no reset, still in the first tower).
    void show();
    void hide();
    // The per-frame refresh while the panel is visible.
    void update();
    using engine::Node::update;
    // Fills every label and button from the model; with `selectLatestRoom` (or before any room
    // was chosen) it also selects the highest unlocked room and turns to its map.
    void updateInfo(bool selectLatestRoom);
    void onExit() override;

    // --- Callbacks ---------------------------------------------------------------------------------
    void closeCallback(engine::Ref* sender);
    void blockCallback(engine::Ref*) {}
    void pageViewCallback();
    void questRoomArrowBtnCallback(engine::Ref* sender, int step);
    void questRoomBtnCallback(engine::Ref* sender, int room);
    void questRewardBtnCallback(engine::Ref* sender, int questNumber);
    void qeustRewardDialogBtnCallback(engine::Ref* sender, bool yes, int questNumber);  // spelled so
    void resetBtnCallback(engine::Ref* sender);
    void resetDialogBtnCallback(engine::Ref* sender, bool yes);
    void resetSuccessDialogBtnCallback(engine::Ref* sender);

    // --- What tests read ------------------------------------------------------------------------------
    int getSelectedRoom() const { return selectedRoom; }
    engine::PageView* getPageView() const { return pageView; }
    engine::Node* getRewardDialog() const { return rewardDialog; }
    engine::Node* getResetDialog() const { return resetDialog; }
    engine::Node* getSuccessDialog() const { return successDialog; }
    const TrillionNumber& getPendingCoin() const { return movieCoin; }
    // The list of a room, null for a room that has none.
    engine::ScrollView* getQuestList(int room) const;

private:
    struct RoomView {
        int room = 0;  // 0: no such room in the list (the slot stays locked)
        int page = 0;
        SmartButton* button = nullptr;
        engine::Label* doneLabel = nullptr;
        engine::Label* sizeLabel = nullptr;
        engine::ScrollView* list = nullptr;
        int shownDone = -1, shownSize = -1;
        int shownState = -1;
    };
    struct RowView {
        int questNumber = 0;
        engine::Node* detail = nullptr;  // the third text and the progress, kept within 300 points
        engine::Label* third = nullptr;
        engine::Label* progress = nullptr;
        SmartButton* getButton = nullptr;
        engine::Sprite* reward = nullptr;
        engine::Sprite* received = nullptr;
        std::string shownProgress = "\x01";
        int shownState = -1;
    };

    // --- The rooms and the lists ---
    void setupQuestRoom();
    void setupQuestList(const std::string& tag, int room);
    engine::Node* makeRow(const Quest& quest, float y);
    // Drops the pages, rooms and rows and builds them again from the model's list.
    void rebuildQuestRooms();
    // Takes up the model the game holds now, rebuilding the rooms when it is another one.
    void followModel();
    void selectRoom(int room);
    RoomView* roomView(int room);
    void updateArrows();

    // --- The refresh ---
    void refreshRooms();
    void refreshRows();
    void publishFacts(float dt);

    // --- Rewards ---
    void calMovieCoin();
    void createRewardDialog(const Quest& quest);
    // The reward's text: what it is and how much.
    std::string rewardText(const Quest& quest) const;
    void grantReward(Quest& quest);

    // --- The reset ---
    void createResetDialog();
    void createResetSuccessDialog();
    // A dialog over its own touch blocker, at the panel's centre.
    engine::Node* makeDialog(const std::string& background, const std::string& name);
    void closeDialog(engine::Node*& dialog);

    Game* game = nullptr;
    QuestManager* questManager = nullptr;
    engine::Node* roomArea = nullptr;  // holds the page view; rebuilt on a reset
    engine::PageView* pageView = nullptr;
    SmartButton* resetButton = nullptr;
    SmartButton* leftArrow = nullptr;
    SmartButton* rightArrow = nullptr;
    int totalMap = 0;
    int pageIndex = 0;
    std::vector<RoomView> roomViews;
    std::vector<RowView> rowViews;
    int selectedRoom = 0;
    engine::Node* rewardDialog = nullptr;
    engine::Node* resetDialog = nullptr;
    engine::Node* successDialog = nullptr;
    TrillionNumber movieCoin;
};
