// QuestManager: the quest line. This version only exists, takes the day change and the frame; the quest
// list, counters and rooms arrive with the quests.
#pragma once

class QuestManager {
public:
    QuestManager();
    void nextDay();
    // The frame's check of the quests' progress.
    void update(float dt);
    // Something waits in the quest panel (a quest to claim, a new day's quests).
    bool haveNotice() const { return false; }
};
