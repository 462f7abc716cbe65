// The quest panel on the real main scene, through touches: when it opens and on which room,
// what ignores taps, the three kinds of reward granted once and saved with the quest, and the
// reset of a finished line with its dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/Screen.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/platform/Application.h"
#include "engine/platform/Facts.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "persistence/DataManager.h"
#include "platform/LocaleManager.h"
#include "rewards/QuestManager.h"
#include "rewards/QuestNode.h"
#include "support/MainSceneFixture.h"
#include "support/TempDir.h"
#include "ui/SmartButton.h"

namespace {

using Entry = std::array<std::string, 12>;

class QuestPanelTest : public MainSceneTest {
protected:
    // A player in the second tower, so quests are open.
    void saveSecondTowerPlayer() {
        saveFinishedPlayer();
        save(CURR_TOWER_KEY, 1);
        save(LAST_TOWER_KEY, 0);
    }
    // The list the game reads instead of the shipped one.
    void useList(const std::vector<Entry>& entries) {
        std::string text = "{\"QUEST_DATA\": [";
        for (size_t i = 0; i < entries.size(); ++i) {
            text += i ? ",[" : "[";
            for (size_t f = 0; f < 12; ++f) text += (f ? ",\"" : "\"") + entries[i][f] + "\"";
            text += "]";
        }
        testsupport::writeFile(folder.file(QuestManager::kDataFile), text + "]}");
        auto* files = engine::FileUtils::getInstance();
        std::vector<std::string> roots = files->getAssetRoots();
        roots.insert(roots.begin(), folder.path());
        files->setAssetRoots(roots);
    }
    QuestNode* panel() const { return scene->getQuestNode(); }
    QuestManager* model() const { return game->questManager.get(); }
    engine::Node* named(const std::string& name) const {
        return engine::Director::getInstance()->getRunningScene()->findDescendantByName(name);
    }
    bool shows(const std::string& name) const {
        engine::Node* node = named(name);
        return node && node->isVisibleInTree();
    }
    void openPanel() {
        ASSERT_TRUE(tapNode("btnQuest"));
        runSeconds(0.4f);
        ASSERT_TRUE(panel()->isVisible());
    }
    // Where a finger would touch the node of that name as it shows, enabled or not.
    static engine::Vec2 whereShown(const std::string& name) {
        const autoplay::Screen screen = autoplay::Screen::look();
        const autoplay::Screen::Shown* shown = screen.find(name);
        EXPECT_NE(shown, nullptr) << name;
        return shown ? autoplay::Screen::centre(*shown) : engine::Vec2();
    }
    std::string storedText(const char* key) { return DataManager::getInstance()->loadData(key, "?", true); }

    testsupport::TempDir folder;
};

// Quests of one room that are complete at once (type 0 with nothing to do), with the rewards
// under test; a second room that opens on day 5.
Entry reward(int number, const char* type, const char* value, const char* count, const char* kept = "1") {
    return {std::to_string(number), "0", "00_1", "1", "0", "0", "", "reward_coin", type, value, count, kept};
}
Entry later(int number) { return {std::to_string(number), "5", "00_2", "1", "0", "0", "", "reward_coin", "0", "1", "", "1"}; }

// --- Opening --------------------------------------------------------------------------------------

TEST_F(QuestPanelTest, InTheFirstTowerWithNoResetThereIsNoQuestButtonAndNoPanel) {
    saveFinishedPlayer();
    launchIntoBattle();
    runSeconds(0.2f);
    EXPECT_FALSE(shows("btnQuest"));
    panel()->show();
    runSeconds(0.4f);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(scene->openPanelName(), "");
}

TEST_F(QuestPanelTest, AfterAResetQuestsOpenInTheFirstTowerToo) {
    saveFinishedPlayer();
    save(RESET_COUNT_KEY, 1);
    launchIntoBattle();
    runSeconds(0.2f);
    ASSERT_TRUE(shows("btnQuest"));
    openPanel();
    EXPECT_EQ(panel()->getSelectedRoom(), 1);
}

TEST_F(QuestPanelTest, InTheSecondTowerThePanelOpensOnTheHighestUnlockedRoom) {
    saveSecondTowerPlayer();
    save(QUEST_DAY_KEY, 2);  // rooms 1 to 3 of the shipped list are open
    launchIntoBattle();
    runSeconds(0.2f);
    ASSERT_TRUE(shows("btnQuest"));
    EXPECT_TRUE(shows("questBadge")) << "the day's quests are new";
    openPanel();
    EXPECT_EQ(scene->openPanelName(), "questPanel");
    EXPECT_EQ(panel()->getSelectedRoom(), 3);
    EXPECT_EQ(panel()->getPageView()->getCurrentPageIndex(), 0);
    auto* room3 = static_cast<SmartButton*>(named("questRoom3"));
    EXPECT_EQ(room3->getNormalTextureName(), "_quest/quest_select.png");
    EXPECT_TRUE(panel()->getQuestList(3)->isVisible());
    EXPECT_FALSE(panel()->getQuestList(1)->isVisible());
    EXPECT_TRUE(static_cast<SmartButton*>(named("questRoom1"))->isEnabled());
    EXPECT_FALSE(static_cast<SmartButton*>(named("questRoom4"))->isEnabled());
    EXPECT_FALSE(shows("questArrowLeft"));
    EXPECT_TRUE(shows("questArrowRight"));
    // Opening marked the new quests as seen.
    EXPECT_TRUE(model()->isNewQuestChecked());
    runFrames(1);
    EXPECT_FALSE(shows("questBadge"));

    // A locked room and an unfinished quest ignore taps.
    tapAt(whereShown("questRoom4"));
    EXPECT_EQ(panel()->getSelectedRoom(), 3);
    ASSERT_TRUE(tapNode("questRoom1"));
    EXPECT_EQ(panel()->getSelectedRoom(), 1);
    EXPECT_EQ(static_cast<SmartButton*>(named("questRoom3"))->getNormalTextureName(), "_quest/quest.png");
    ASSERT_FALSE(model()->isQuestCompleted(1));
    tapAt(whereShown("questGet1"));
    panel()->questRewardBtnCallback(nullptr, 1);
    EXPECT_EQ(panel()->getRewardDialog(), nullptr);
    ASSERT_TRUE(tapNode("questReset"));
    EXPECT_EQ(panel()->getResetDialog(), nullptr) << "the line is not through";

    // The right arrow turns to the second map; its rooms are all locked.
    ASSERT_TRUE(tapNode("questArrowRight"));
    runSeconds(0.8f);
    EXPECT_EQ(panel()->getPageView()->getCurrentPageIndex(), 1);
    EXPECT_TRUE(shows("questArrowLeft"));
    EXPECT_FALSE(shows("questArrowRight"));
    ASSERT_TRUE(tapNode("questClose"));
    EXPECT_FALSE(panel()->isVisible());
}

TEST_F(QuestPanelTest, TheProgressOfAQuestFollowsItsCounterWhileThePanelIsOpen) {
    saveSecondTowerPlayer();
    save(QUEST_COUNTER_KILL_MONSTER_KEY, 7LL);
    launchIntoBattle();
    openPanel();
    ASSERT_TRUE(tapNode("questRoom1"));
    game->questKillMonsterCount = 123;
    runFrames(1);
    auto* list = panel()->getQuestList(1);
    std::vector<std::string> texts;
    std::function<void(engine::Node*)> collect = [&](engine::Node* n) {
        if (auto* label = dynamic_cast<engine::Label*>(n)) texts.push_back(label->getString());
        for (engine::Node* child : n->getChildren()) collect(child);
    };
    collect(list);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "(123)"), texts.end());
}

TEST_F(QuestPanelTest, AModelBuiltAnewAfterARestoreIsTakenUpByTheOpenPanel) {
    saveSecondTowerPlayer();
    save(QUEST_DAY_KEY, 2);
    launchIntoBattle();
    openPanel();
    // As when a cloud copy replaces the save: the game builds a new model and drops the old.
    save(QUEST_DAY_KEY, 4);
    game->questManager = std::make_unique<QuestManager>();
    runFrames(2);
    EXPECT_TRUE(static_cast<SmartButton*>(named("questRoom5"))->isEnabled());
    ASSERT_TRUE(tapNode("questRoom5"));
    EXPECT_EQ(panel()->getSelectedRoom(), 5);
}

// --- Rewards ----------------------------------------------------------------------------------------

TEST_F(QuestPanelTest, ACoinRewardShowsItsShareAndPaysItOnceForTwoYeses) {
    useList({reward(1, "0", "0.5", ""), later(2)});
    saveSecondTowerPlayer();
    launchIntoBattle();
    openPanel();
    ASSERT_TRUE(model()->isQuestCompleted(1));
    EXPECT_TRUE(static_cast<SmartButton*>(named("questGet1"))->isEnabled());
    ASSERT_TRUE(tapNode("questGet1"));
    ASSERT_NE(panel()->getRewardDialog(), nullptr);
    const std::string text = static_cast<engine::Label*>(named("questRewardText"))->getString();
    EXPECT_NE(text.find("50%"), std::string::npos) << text;
    const TrillionNumber amount = game->calMovieReward() * 0.5f;
    EXPECT_NE(text.find(amount.toUnitString(2)), std::string::npos) << text;

    const TrillionNumber before = game->coin;
    const engine::Vec2 yes = whereShown("questRewardYes");
    tapAt(yes);
    tapAt(yes);
    panel()->qeustRewardDialogBtnCallback(nullptr, true, 1);
    EXPECT_EQ(game->coin, before + amount);
    EXPECT_TRUE(model()->isQuestRewardReceived(1));
    EXPECT_EQ(panel()->getRewardDialog(), nullptr);
    // Saved with the quest's flag, before any periodic save.
    EXPECT_EQ(storedText(CURR_COIN_KEY), game->coin.toNumString());
    EXPECT_TRUE(DataManager::getInstance()->loadData(indexedKey(QUEST_REWARD_RECEIVED_KEY, 0).c_str(), false, true));
    runFrames(1);
    EXPECT_FALSE(shows("questGet1"));
    // The received mark takes no claim.
    EXPECT_TRUE(shows("questGet1") == false);
    panel()->questRewardBtnCallback(nullptr, 1);
    EXPECT_EQ(panel()->getRewardDialog(), nullptr);
}

TEST_F(QuestPanelTest, NoLeavesTheRewardWaiting) {
    useList({reward(1, "2", "1", "1"), later(2)});
    saveSecondTowerPlayer();
    launchIntoBattle();
    openPanel();
    const int tickets = game->skipTicket;
    ASSERT_TRUE(tapNode("questGet1"));
    ASSERT_TRUE(tapNode("questRewardNo"));
    EXPECT_EQ(panel()->getRewardDialog(), nullptr);
    EXPECT_EQ(game->skipTicket, tickets);
    EXPECT_FALSE(model()->isQuestRewardReceived(1));
    EXPECT_TRUE(shows("questGet1"));
}

TEST_F(QuestPanelTest, AnItemRewardRaisesTheItemAndCountsAFirstCopy) {
    // An empty count gives one; a second quest gives two more of the same item.
    useList({reward(1, "1", "4", ""), reward(2, "1", "4", "2"), reward(3, "1", "22", "1"), later(4)});
    saveSecondTowerPlayer();
    launchIntoBattle();
    openPanel();
    const int kinds = game->itemUnlockedCount;
    const std::string name = LocaleManager::getInstance()->getString("ITEM_NAME", std::vector<int>{5});
    ASSERT_TRUE(tapNode("questGet1"));
    EXPECT_EQ(static_cast<engine::Label*>(named("questRewardText"))->getString(), name + " x 1");
    ASSERT_TRUE(tapNode("questRewardYes"));
    EXPECT_EQ(game->itemLevel[4], 1);
    EXPECT_EQ(game->itemUnlockedCount, kinds + 1);
    EXPECT_EQ(DataManager::getInstance()->loadData(ITEM_UNLOCKED_KEY, 0, true), kinds + 1);
    ASSERT_TRUE(tapNode("questGet2"));
    ASSERT_TRUE(tapNode("questRewardYes"));
    EXPECT_EQ(game->itemLevel[4], 3);
    EXPECT_EQ(game->itemUnlockedCount, kinds + 1);
    EXPECT_EQ(DataManager::getInstance()->loadData(indexedKey(ITEM_LEVEL_KEY, 4).c_str(), 0, true), 3);
    EXPECT_TRUE(DataManager::getInstance()->loadData(indexedKey(QUEST_REWARD_RECEIVED_KEY, 1).c_str(), false, true));
    // An item the game does not have gives nothing, and the quest is done with.
    ASSERT_TRUE(tapNode("questGet3"));
    ASSERT_TRUE(tapNode("questRewardYes"));
    EXPECT_EQ(game->itemUnlockedCount, kinds + 1);
    EXPECT_TRUE(model()->isQuestRewardReceived(3));
}

TEST_F(QuestPanelTest, TicketsAreTheCountTimesTheValue) {
    useList({reward(1, "2", "3", "2"), later(2)});
    saveSecondTowerPlayer();
    save(KEY_SKIP_TICKET, 4);
    launchIntoBattle();
    openPanel();
    ASSERT_TRUE(tapNode("questGet1"));
    const std::string ticket = LocaleManager::getInstance()->getString("QUEST_REWARD_SKIP_TICKET");
    EXPECT_EQ(static_cast<engine::Label*>(named("questRewardText"))->getString(), ticket + " x 2");
    ASSERT_TRUE(tapNode("questRewardYes"));
    EXPECT_EQ(game->skipTicket, 4 + 6);
    EXPECT_EQ(DataManager::getInstance()->loadData(KEY_SKIP_TICKET, 0, true), 10);
}

struct DialogLanguage {
    const char* language;
    const char* country;
    bool particle;
};

class QuestDialogLanguageTest : public QuestPanelTest, public testing::WithParamInterface<DialogLanguage> {
protected:
    void TearDown() override {
        QuestPanelTest::TearDown();
        engine::Application::setDeviceLocale("en", "US");
    }
};

TEST_P(QuestDialogLanguageTest, TheRewardDialogAsksWithTheParticleOnlyInJapanese) {
    engine::Application::setDeviceLocale(GetParam().language, GetParam().country);
    bridge->countryCode = GetParam().country;
    useList({reward(1, "2", "1", "1"), later(2)});
    saveSecondTowerPlayer();
    launchIntoBattle();
    openPanel();
    ASSERT_TRUE(tapNode("questGet1"));
    std::string reward, asked;
    for (engine::Node* n : panel()->getRewardDialog()->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(n))
            (label->getName() == "questRewardText" ? reward : asked) = label->getString();
    // "…コインを" then "受け取りますか？": the particle once, at the end of the reward's line.
    const std::string particle = "を";
    const bool endsWithParticle =
        reward.size() >= particle.size() && reward.compare(reward.size() - particle.size(), particle.size(), particle) == 0;
    EXPECT_EQ(endsWithParticle, GetParam().particle) << reward;
    EXPECT_EQ(asked.find(particle), std::string::npos) << asked;
}

INSTANTIATE_TEST_SUITE_P(Languages, QuestDialogLanguageTest,
                         testing::Values(DialogLanguage{"ja", "JP", true}, DialogLanguage{"en", "US", false},
                                         DialogLanguage{"zh", "CN", false}),
                         [](const auto& info) { return std::string(info.param.language); });

// --- The reset ---------------------------------------------------------------------------------------

TEST_F(QuestPanelTest, AFinishedLineResetsItsCountersAndRowsAndItsDaysGoOnAgain) {
    // Three quests, all through; the second is not kept after a reset.
    useList({reward(1, "2", "1", "1"), reward(2, "2", "1", "1", "0"),
             {"3", "1", "00_2", "1", "1", "50", "", "reward_coin", "0", "1", "", "1"}});
    saveSecondTowerPlayer();
    save(QUEST_DAY_KEY, 1);
    for (int i = 0; i < 3; ++i) {
        save(indexedKey(QUEST_UNLOCKED_KEY, i).c_str(), true);
        save(indexedKey(QUEST_COMPLETED_KEY, i).c_str(), true);
        save(indexedKey(QUEST_REWARD_RECEIVED_KEY, i).c_str(), true);
    }
    save(QUEST_COUNTER_KILL_MONSTER_KEY, 5000LL);
    save(QUEST_COUNTER_TAP_HERO_KEY, 700LL);
    save(QUEST_COUNTER_SHOW_VIDEO_KEY, 3L);
    save(QUEST_COUNTER_MAX_VIDEO_COIN_KEY, std::string("123456789"));
    launchIntoBattle();
    EXPECT_TRUE(engine::Facts::get().flag("questCanReset"));
    openPanel();
    ASSERT_TRUE(tapNode("questReset"));
    ASSERT_NE(panel()->getResetDialog(), nullptr);
    ASSERT_TRUE(tapNode("questResetNo"));
    EXPECT_EQ(panel()->getResetDialog(), nullptr);
    EXPECT_EQ(model()->getQuestAmount(), 3);

    ASSERT_TRUE(tapNode("questReset"));
    ASSERT_TRUE(tapNode("questResetYes"));
    EXPECT_EQ(panel()->getResetDialog(), nullptr);
    ASSERT_NE(panel()->getSuccessDialog(), nullptr);
    EXPECT_EQ(model()->getQuestAmount(), 2);
    EXPECT_EQ(game->questKillMonsterCount, 0);
    EXPECT_EQ(game->questTapHeroCount, 0);
    EXPECT_EQ(game->questShowVideoCount, 0);
    EXPECT_EQ(game->questMaxVideoCoin, TrillionNumber());
    EXPECT_TRUE(game->questHasReseted);
    EXPECT_EQ(storedText(QUEST_COUNTER_MAX_VIDEO_COIN_KEY), "0");
    EXPECT_EQ(storedText(QUEST_COUNTER_KILL_MONSTER_KEY), "0");
    EXPECT_EQ(storedText(QUEST_HAS_RESETED_KEY), "1");
    EXPECT_FALSE(engine::Facts::get().flag("questCanReset"));
    ASSERT_TRUE(tapNode("questResetDone"));
    EXPECT_EQ(panel()->getSuccessDialog(), nullptr);
    runFrames(2);

    // The rows are those of the new list: quest 2 is gone, quest 1 waits to be claimed again.
    EXPECT_EQ(named("questGet2"), nullptr);
    EXPECT_TRUE(shows("questGet1"));
    EXPECT_EQ(panel()->getSelectedRoom(), 1);
    EXPECT_FALSE(static_cast<SmartButton*>(named("questRoom2"))->isEnabled());
    // The new list has two rooms: the page's other three slots stay locked, and no second page.
    std::vector<bool> enabled;
    for (engine::Node* child : panel()->getPageView()->getItem(0)->getChildren())
        if (auto* button = dynamic_cast<SmartButton*>(child)) enabled.push_back(button->isEnabled());
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(panel()->getPageView()->getPageCount(), 1);
    EXPECT_FALSE(shows("questArrowRight"));
    ASSERT_TRUE(tapNode("questGet1"));
    ASSERT_TRUE(tapNode("questRewardYes"));
    EXPECT_TRUE(model()->isQuestRewardReceived(1));

    // The next calendar day unlocks quest 3 again.
    clock->advance(86400);
    model()->nextDay();
    EXPECT_EQ(model()->getQuestDay(), 1);
    EXPECT_TRUE(model()->isQuestRoomUnlocked(2));

    // The zeroed video coin reads back as 0, not as the video reward of the moment.
    // The process ends (the scene goes first, as it reads the game) and starts again.
    engine::Director::resetInstance();
    restartGame();
    Game* again = Game::getInstance();
    again->readData();
    EXPECT_EQ(again->questMaxVideoCoin, TrillionNumber());
    EXPECT_TRUE(again->questHasReseted);
}

}  // namespace
