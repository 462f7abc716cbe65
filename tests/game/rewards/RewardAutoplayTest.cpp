// The reward policies of the autoplayer on the real main scene over the manual clock: a player
// in the second tower a monster and a hero short of the first quests and of an achievement
// collects them all through touches, and the diamonds add up to what was claimed.
#include <gtest/gtest.h>

#include <memory>

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/Policies.h"
#include "core/Game.h"
#include "rewards/QuestManager.h"
#include "rewards/RewardTables.h"
#include "support/MainSceneFixture.h"

namespace {

class RewardAutoplay : public MainSceneTest {
protected:
    void play(autoplay::Autoplayer& player, float seconds, float dt = 1.0f / 60) {
        const int frames = static_cast<int>(seconds / dt);
        for (int i = 0; i < frames; ++i) {
            player.frame(dt);
            clock->advance(dt);
            engine::Director::getInstance()->mainLoop(dt);
        }
    }
};

TEST_F(RewardAutoplay, QuestsAndAchievementsWithinReachAreAllCollected) {
    saveFinishedPlayer();
    save(CURR_TOWER_KEY, 1);
    save(LAST_TOWER_KEY, 0);
    save(DIAMOND_KEY, 7);
    // One monster short of quest 1, one hero of quest 2, one monster of achievement 21.
    save(QUEST_COUNTER_KILL_MONSTER_KEY, 199LL);
    save(QUEST_COUNTER_TAP_HERO_KEY, 99LL);
    save(ACHI_ENEMY_COUNT_KEY, 99);
    // With no finger on the battle, the heroes come by the automatic summoning (training 13,
    // sure at this level), strong enough for the second tower's first floors.
    save(indexedKey(TRAIN_LEVEL_KEY, 13).c_str(), 98);
    save(HERO_LEVEL_KEY, 400);
    launch();
    // Only the reward policies (the log-in bonus and the trade have none yet).
    autoplay::PolicyList policies;
    policies.push_back(autoplay::makeAchievementsPolicy());
    policies.push_back(autoplay::makeQuestsPolicy());
    autoplay::Autoplayer player(std::move(policies));
    play(player, 300);

    QuestManager* quests = game->questManager.get();
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(quests->isQuestRewardReceived(n)) << "quest " << n;
    int claimed = 0;
    for (int k = 0; k < ACHI_COUNT; ++k) {
        EXPECT_EQ(game->achiRewardGot[k], game->achiUnlocked[k]) << "achievement " << k << " reached, not claimed";
        if (game->achiRewardGot[k]) claimed += ACHI_REWARD[k];
    }
    for (int k : {0, 21, 25}) EXPECT_TRUE(game->achiRewardGot[k]) << "achievement " << k;
    EXPECT_EQ(game->diamond, 7 + claimed);
    EXPECT_EQ(game->itemLevel[0], 1) << "quest 3's item";
    EXPECT_GT(player.actionsBy("quests"), 0);
    EXPECT_GT(player.actionsBy("achievements"), 0);
    EXPECT_EQ(scene->openPanelName(), "") << "both panels closed again";
}

}  // namespace
