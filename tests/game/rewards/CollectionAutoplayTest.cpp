// The collections' policies of the autoplayer on the real main scene over the manual clock:
// the prize machine visited with the first talk read, the free turn and the paid ones; the
// shop's video opened when ready; the album paged through, the newest profile opened and a
// story replayed, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/Policies.h"
#include "ads/MovieNode.h"
#include "engine/platform/Facts.h"
#include "core/Game.h"
#include "rewards/AlbumNode.h"
#include "rewards/GachaScene.h"
#include "scenes/StoryScene.h"
#include "support/MainSceneFixture.h"

namespace {

class CollectionAutoplay : public MainSceneTest {
protected:
    // A run's first visits come after half a minute of play.
    static constexpr float kFirstVisitAfter = 30;
    void play(autoplay::Autoplayer& player, float seconds, float dt = 1.0f / 60) {
        const int frames = static_cast<int>(seconds / dt);
        for (int i = 0; i < frames; ++i) {
            player.frame(dt);
            clock->advance(dt);
            engine::Director::getInstance()->mainLoop(dt);
        }
    }
    static autoplay::Autoplayer only(std::unique_ptr<autoplay::AutoplayPolicy> policy) {
        autoplay::PolicyList policies;
        policies.push_back(std::move(policy));
        return autoplay::Autoplayer(std::move(policies));
    }
};

TEST_F(CollectionAutoplay, TheMachineIsVisitedTheTalkReadAndEveryTurnThatCanBePaidIsMade) {
    saveFinishedPlayer();
    save(DIAMOND_KEY, 125);
    // Not enough coins to buy anything meanwhile, and no boss in the way.
    launchIntoBattle();
    auto player = only(autoplay::makeGachaPolicy());
    play(player, kFirstVisitAfter + 60);
    EXPECT_TRUE(game->gachaStory) << "the first talk was heard";
    // The first visit: ten turns, the first of them free.
    EXPECT_EQ(game->gachaCount, 10);
    EXPECT_EQ(game->diamond, 35);
    EXPECT_FALSE(game->firstGacha);
    EXPECT_FALSE(scene->getGachaScene()->isVisible()) << "back on the battle";
    EXPECT_EQ(scene->openPanelName(), "");
    // A later visit: one turn and more while they can be paid.
    play(player, 240);
    EXPECT_EQ(game->gachaCount, 13);
    EXPECT_EQ(game->diamond, 5);
    EXPECT_FALSE(scene->getGachaScene()->isVisible());
    // With nothing left to pay with, the machine is not visited again.
    const long actions = player.actionsBy("gacha");
    play(player, 200);
    EXPECT_EQ(player.actionsBy("gacha"), actions);
}

TEST_F(CollectionAutoplay, TheShopsVideoIsWatchedWhenReady) {
    saveFinishedPlayer();
    launchIntoBattle();
    // No video to be had: the panel pays through its cannot-play pop-up. The rest panel, which
    // comes after three minutes without a touch, is closed as a player would.
    autoplay::PolicyList policies;
    policies.push_back(autoplay::makeTowerPanelsPolicy());
    policies.push_back(autoplay::makeShopVideoPolicy());
    autoplay::Autoplayer player(std::move(policies));
    play(player, kFirstVisitAfter + 10);
    EXPECT_EQ(game->diamond, 3);
    EXPECT_EQ(game->achiVideoCount, 1);
    EXPECT_EQ(scene->getMovieNode(), nullptr) << "the panel closed";
    EXPECT_EQ(scene->openPanelName(), "") << "the shop closed again";
    EXPECT_FALSE(engine::Facts::get().flag("shopVideoReady"));
    // Ten minutes later, the next.
    play(player, 620);
    EXPECT_EQ(game->diamond, 6);
}

TEST_F(CollectionAutoplay, TheAlbumIsPagedThroughItsNewestProfileOpenedAndOneStoryReplayed) {
    saveFinishedPlayer();
    save(ALBUM_NOTI_KEY, true);
    launchIntoBattle();
    auto player = only(autoplay::makeAlbumPolicy());
    // A prize picture is won while the album is closed: its profile is the one to open.
    game->albumUnlocked[41] = true;
    play(player, kFirstVisitAfter + 4);
    ASSERT_TRUE(scene->getAlbumNode()->isVisible());
    int lastPage = 0;
    bool profileOpened[ALBUM_COUNT] = {};
    for (int i = 0; i < 60 * 12 && !scene->getStoryScene(); ++i) {
        play(player, 1.0f / 60);
        lastPage = std::max(lastPage, scene->getAlbumNode()->getCurrentPage());
        if (const int k = scene->getAlbumNode()->getOpenProfile(); k >= 0) profileOpened[k] = true;
    }
    EXPECT_EQ(lastPage, AlbumNode::kPageCount - 1) << "every page looked at";
    EXPECT_TRUE(profileOpened[41]) << "the newest profile opened";
    ASSERT_NE(scene->getStoryScene(), nullptr) << "a story replayed";
    EXPECT_TRUE(scene->getStoryScene()->isReplay());
    play(player, 3);
    EXPECT_FALSE(scene->getAlbumNode()->isVisible());
    EXPECT_FALSE(game->albumNoti);
}

}  // namespace
