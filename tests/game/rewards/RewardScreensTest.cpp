// Pictures of the quest and achievements panels for people to look at, kept in the build tree
// under screenshots/rewards/: the quest panel with a claimable, a received and an unfinished
// row, the reward dialog, the reset dialog, and the achievements with claimable, dark and
// claimed rows; in each language, on a phone (450 × 800) and a tablet (768 × 1024) frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/Application.h"
#include "engine/render/ScreenCapture.h"
#include "rewards/QuestManager.h"
#include "rewards/QuestNode.h"
#include "support/MainSceneFixture.h"

namespace {

struct Screen {
    const char* code;
    const char* language;
    const char* country;
    engine::Size frame;
};
constexpr Screen kScreens[] = {
    {"en", "en", "US", {450, 800}}, {"ja", "ja", "JP", {450, 800}}, {"zh", "zh", "TW", {450, 800}},
    {"sh", "zh", "CN", {450, 800}}, {"en", "en", "US", {768, 1024}}, {"ja", "ja", "JP", {768, 1024}},
    {"zh", "zh", "TW", {768, 1024}}, {"sh", "zh", "CN", {768, 1024}},
};

class RewardScreens : public LanguageScreensTest, public testing::WithParamInterface<Screen> {};

TEST_P(RewardScreens, QuestPanelDialogsAndAchievements) {
    const Screen& screen = GetParam();
    setFrame(screen.frame);
    bridge->tablet = screen.frame.width / screen.frame.height > 0.7f;
    engine::Application::setDeviceLocale(screen.language, screen.country);
    bridge->countryCode = screen.country;  // Chinese is Simplified by the device's country
    saveFinishedPlayer();
    save(CURR_TOWER_KEY, 1);
    save(LAST_TOWER_KEY, 0);
    save(QUEST_DAY_KEY, 1);
    // Room 1: quest 1 to claim, quest 2 claimed, quest 3 under way.
    save(QUEST_COUNTER_KILL_MONSTER_KEY, 250LL);
    save(indexedKey(QUEST_COMPLETED_KEY, 1).c_str(), true);
    save(indexedKey(QUEST_REWARD_RECEIVED_KEY, 1).c_str(), true);
    // Achievements: 0 and 2 to claim, 1 claimed, the rest not reached.
    for (int k : {0, 1, 2}) save(indexedKey(ACHI_UNLOCKED_KEY, k).c_str(), 1);
    save(indexedKey(ACHI_REWARD_GOT_KEY, 1).c_str(), true);
    launchIntoBattle();

    const auto folder = std::filesystem::path(QM_GENERATED_ASSET_DIR).parent_path() / "screenshots" / "rewards";
    std::filesystem::create_directories(folder);
    const std::string size = std::to_string(static_cast<int>(screen.frame.width)) + "x" +
                             std::to_string(static_cast<int>(screen.frame.height));
    auto shoot = [&](const std::string& what) {
        const auto path = folder / (what + "_" + screen.code + "_" + size + ".png");
        std::filesystem::remove(path);
        EXPECT_TRUE(engine::captureToFile(path.string(), screen.frame)) << path;
    };

    ASSERT_TRUE(tapNode("btnQuest"));
    runSeconds(0.4f);
    ASSERT_TRUE(tapNode("questRoom1"));
    runSeconds(0.1f);
    shoot("quest_panel");
    ASSERT_TRUE(tapNode("questGet1"));
    runSeconds(0.1f);
    shoot("quest_reward");
    ASSERT_TRUE(tapNode("questRewardNo"));

    // The whole line through, for the reset dialog.
    for (const Quest& q : game->questManager->getQuests()) {
        Quest* quest = game->questManager->getQuestByNumber(q.number);
        quest->unlocked = quest->completed = quest->rewardReceived = true;
    }
    runSeconds(0.1f);
    ASSERT_TRUE(tapNode("questReset"));
    runSeconds(0.1f);
    shoot("quest_reset");
    ASSERT_TRUE(tapNode("questResetNo"));
    ASSERT_TRUE(tapNode("questClose"));

    ASSERT_TRUE(tapNode("btnAchievements"));
    runSeconds(0.6f);
    shoot("achievements");
}

INSTANTIATE_TEST_SUITE_P(Languages, RewardScreens, testing::ValuesIn(kScreens), [](const auto& info) {
    return std::string(info.param.code) + "_" + std::to_string(static_cast<int>(info.param.frame.width));
});

}  // namespace
