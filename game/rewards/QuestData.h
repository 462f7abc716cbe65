// QuestData: one quest as the quest list writes it, eleven texts. Quest: that quest at run time,
// with its room and map, its three saved flags, and its texts read once as numbers for the
// frame's check.
#pragma once

#include <string>

#include "core/TrillionNumber.h"

class QuestData {
public:
    enum Field {
        NUMBER,
        APPEAR_DAY,
        TAG,
        HAVE_COUNTER,
        TYPE,
        REQUIREMENT,
        TARGET,
        BUTTON_PATH,
        REWARD_TYPE,
        REWARD_VALUE,
        REWARD_COUNT,
        FIELD_COUNT
    };

    void setQuestData(std::string questNum, std::string appearDay, std::string questTag, std::string haveCounter,
                      std::string questType, std::string requirement, std::string target, std::string btnPath,
                      std::string rewardType, std::string rewardValue, std::string rewardCount);

    std::string getQuestNum() const { return fields[NUMBER]; }
    std::string getAppearDay() const { return fields[APPEAR_DAY]; }
    std::string getQuestTag() const { return fields[TAG]; }
    std::string getHaveCounter() const { return fields[HAVE_COUNTER]; }
    std::string getQuestType() const { return fields[TYPE]; }
    std::string getQuestRequirement() const { return fields[REQUIREMENT]; }
    std::string getQuestTarget() const { return fields[TARGET]; }
    std::string getQuestBtnPath() const { return fields[BUTTON_PATH]; }
    std::string getRewardType() const { return fields[REWARD_TYPE]; }
    std::string getRewardValue() const { return fields[REWARD_VALUE]; }
    std::string getRewardCount() const { return fields[REWARD_COUNT]; }
    // Without a copy, for code that only looks.
    const std::string& field(Field f) const { return fields[f]; }

private:
    std::string fields[FIELD_COUNT];
};

struct Quest {
    enum RewardType { REWARD_COINS = 0, REWARD_ITEM = 1, REWARD_SKIP_TICKETS = 2 };

    explicit Quest(QuestData definition);

    int roomNumber = 0;  // from 1, in list order
    int mapNumber = 0;   // from 1, in list order
    bool completed = false;
    bool unlocked = false;
    bool rewardReceived = false;
    QuestData data;

    // The texts as numbers, the way the C conversions read them: the leading number, 0 when
    // there is none. The requirement of a type-13 quest is a big number.
    int number = 0;
    int appearDay = 0;
    bool haveCounter = false;
    int type = 0;
    int requirement = 0;
    TrillionNumber bigRequirement;
    int target = 0;
    int rewardType = 0;
    float rewardValue = 0;
    int rewardCount = 1;  // an empty count is one
};

// The leading whole number of a text as strtol reads it, 0 when there is none; a number
// beyond the range of int is brought to its nearest end.
int leadingInt(const std::string& text);
