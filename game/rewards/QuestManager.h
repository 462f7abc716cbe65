// QuestManager: the quest line. It reads the quests from "quest_data.json", unlocks one more
// batch each game day once the player has reached the second tower or reset, checks every
// frame which unlocked quests are complete, remembers which rewards were collected, and starts
// the line over once every quest is through. Quests come in rooms (runs of equal tags, numbered
// from 1 in list order) and rooms in maps (runs of tags with the same part before "_"), which
// the quest panel pages through. Progress is read from the counters and levels of Game; the
// model never raises them.
//
// Sections: construction · the frame and the day · reset and saving · queries by quest ·
// rooms and maps · the summary line.
//
// Saved under the quest day, the checked-new-quest flag, the first date of the quest system,
// and three flags per quest indexed by its position in the list (SavedKeys.h). Main thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "rewards/QuestData.h"

class QuestManager {
public:
    using SavedValues = std::vector<std::pair<std::string, std::string>>;

    static constexpr char kDataFile[] = "quest_data.json";
    // Entries read from the file at most; the saved flags are indexed by position, so the
    // limit stays fixed.
    static constexpr int kMaxQuests = 33;

    // --- Construction ----------------------------------------------------------------------------
    // Reads the list (only the entries kept after a reset once the player has reset the
    // line), the saved flags, unlocks the quests of the quest day, groups them and checks
    // them once.
    QuestManager();

    // --- The frame and the day -------------------------------------------------------------------
    void update(float dt);
    // One pass over the list in order: an unlocked quest whose condition holds is completed
    // (for good); the flags are saved once when any changed. A quest of a room or map counts
    // what earlier quests of the same pass completed.
    void checkQuestCompleteness();
    // A new calendar day: from the second day of the quest system on, once the player has
    // reset or reached the second tower, and while the last quest is still locked, the next
    // batch unlocks and the panel's badge shows again.
    void nextDay();

    // --- Reset and saving --------------------------------------------------------------------------
    // Starts the line over on the entries kept after a reset, every flag clear but what quest
    // day 0 unlocks. `alsoSave` (encrypted values) is written in the same transaction.
    void resetQuest(const SavedValues& alsoSave = {});
    // Marks the new quests as seen; true when it did so just now.
    bool checkedNewQuest();
    // Writes the quest day, the checked flag and every quest's flags, with `alsoSave`, in one
    // transaction.
    void saveData(const SavedValues& alsoSave = {});
    // What saveData writes (stored text, before encryption).
    SavedValues savedValues() const;

    // --- Queries by quest ----------------------------------------------------------------------------
    // Null when the list holds no quest of that number.
    Quest* getQuestByNumber(int number);
    const Quest* getQuestByNumber(int number) const;
    bool isQuestCompleted(int number) const;
    bool isQuestRewardReceived(int number) const;
    bool isAllQuestUnlocked() const;
    // Every quest unlocked, completed and collected (never for an empty list).
    bool canBeReset() const;
    // New quests not yet seen while some are still locked, or a reward waiting.
    bool haveNotice() const;
    // The progress shown beside the quest's text, such as "(150)", "(2/3)" or "(Lv.4)"; empty
    // once it is completed, for a quest without a counter, and for types without a figure.
    std::string getQuestCounterText(int number) const;
    const std::vector<Quest>& getQuests() const { return quests; }
    int getQuestAmount() const { return questAmount; }
    int getQuestDay() const { return questDay; }
    bool isNewQuestChecked() const { return checkedNewQuestFlag; }
    int getReceivedCount() const;

    // --- Rooms and maps (numbers from 1; a number out of range gives false or 0) ----------------------
    bool isQuestRoomUnlocked(int room) const;
    int getQuestAmountByRoom(int room) const;
    int getQuestCompletenessByRoom(int room) const;
    int getQuestAmountByMap(int map) const;
    int getQuestCompletenessByMap(int map) const;
    // The definitions with exactly this tag, in list order.
    std::vector<const QuestData*> getQuestDataByTag(const std::string& tag) const;
    // The number of map pages: the map index of the last quest's tag + 1 (0 for an empty list).
    int getTotalQuestRoom() const;
    int getRoomCount() const { return static_cast<int>(rooms.size()); }
    int getMapCount() const { return static_cast<int>(maps.size()); }
    // The room with this tag, 0 when there is none.
    int getRoomByTag(const std::string& tag) const;
    // The map index written in the room's tag (the panel's page), 0 out of range.
    int getRoomPage(int room) const;
    // The last room whose first quest is unlocked, 0 when none is.
    int getHighestUnlockedRoom() const;

    // --- The summary line ----------------------------------------------------------------------------
    // questDay, questsClaimed (rewards collected in the current line) and achiClaimed.
    static std::vector<std::pair<std::string, std::string>> summaryMembers();

private:
    void loadDataFromJson(bool afterReset);
    void loadData();
    void unlockNewQuest();
    void putQuestInRoom();
    void putQuestInMap();
    void getDayQuestAmount();
    void getRoomQuestAmount();
    void group();
    bool conditionHolds(const Quest& quest) const;

    std::vector<Quest> quests;                 // in file order
    std::vector<std::vector<int>> rooms;       // positions in `quests`
    std::vector<std::vector<int>> maps;        // room indices (room number − 1)
    std::vector<int> roomQuestAmount;          // quests per room
    std::vector<int> mapQuestAmount;           // quests per map
    int questAmount = 0;
    int questDay = 0;
    bool checkedNewQuestFlag = false;
};
