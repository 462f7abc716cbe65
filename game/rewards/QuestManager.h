// QuestManager: the quest line. This version only exists and takes the day change; the quest
// list, counters and rooms arrive with the quests.
#pragma once

class QuestManager {
public:
    QuestManager();
    void nextDay();
};
