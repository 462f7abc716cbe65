// The album on the main scene, played by touches: the cells in the album's order, dark and lit
// cells, profiles and their story replays, turning the pages by the arrows and by swipes, and
// what closing and opening again show.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "../menus/MenuSceneFixture.h"
#include "app/autoplay/Screen.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/PageView.h"
#include "platform/LocaleManager.h"
#include "rewards/AlbumNode.h"
#include "rewards/GachaDraw.h"
#include "scenes/StoryScene.h"
#include "scenes/StoryTables.h"

namespace {

// The slot is padded to three digits, so slot 5 gives "albumCell005". The 24 bytes hold the nine
// letters, the longest int and the closing zero.
std::string cell(int s) {
    char name[24];
    std::snprintf(name, sizeof name, "albumCell%03d", s);
    return name;
}

class AlbumTest : public MenuSceneTest {
protected:
    // The numbers are entries, counted from 0, and not slots, counted from 1. The unlocks are
    // saved before the launch because the game started there is to find them in its save.
    void launchWithEntries(std::initializer_list<int> entries) {
        saveFinishedPlayer();
        for (int k : entries) save(indexedKey(UNLOCKED_ALBUM_KEY, k).c_str(), true);
        launchIntoBattle();
    }
    AlbumNode* album() const { return scene->getAlbumNode(); }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // and may report further failures after the first.
    void openAlbum() {
        ASSERT_TRUE(tapNode("btnAlbum"));
        runSeconds(0.7f);
        ASSERT_TRUE(shown("albumClose"));
    }
    void closeAlbum() {
        ASSERT_TRUE(tapNode("albumClose"));
        runSeconds(0.7f);
        ASSERT_FALSE(album()->isVisible());
    }
    // The picture a cell shows.
    engine::SpriteFrame* cellPicture(int s) const {
        // The name belongs to the cell's button, and the picture is the first child of the
        // button's parent, so this depends on the order in which a cell's children are added. The
        // cell must exist. A first child that is no sprite gives null.
        auto* button = node(cell(s));
        auto* picture = dynamic_cast<engine::Sprite*>(button->getParent()->getChildren().front());
        return picture ? picture->getSpriteFrame() : nullptr;
    }
    // Pictures are compared by pointer: a cell shows the expected picture when it holds the very
    // frame the cache finds under that name.
    static engine::SpriteFrame* frame(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->findSpriteFrame(name);
    }
    bool tappable(const std::string& name) const { return autoplay::Screen::look().findTappable(name) != nullptr; }
    // Turns forwards only: on the wanted page or past it, nothing is tapped. From page 0,
    // turnTo(2) taps twice. A tap that fails ends the loop through the ASSERT.
    void turnTo(int page) {
        while (album()->getCurrentPage() < page) {
            ASSERT_TRUE(tapNode("albumNext"));
            runSeconds(0.8f);
        }
    }
};

// Entry 0 comes first, then the special entries 54 and 55 in slots 2 and 3, so entries 1 to 53
// stand three slots further on than their number: entry 40 is in slot 43 and entry 53 in slot 56.
TEST_F(AlbumTest, TheCellsRunFromOneToFiftySixInTheAlbumsOrder) {
    // The special characters (54, 55) come with the player once past the tutorial.
    launchWithEntries({0, 1});
    openAlbum();
    struct Case { int slot, entry; bool lit; const char* picture; };
    const Case cases[] = {{1, 0, true, "list/00.png"},   {2, 54, true, "list/sp1.png"},
                          {3, 55, true, "list/sp2.png"}, {4, 1, true, "list/01.png"},
                          {5, 2, false, "list/02_dark.png"},   {43, 40, false, "list/40_dark.png"},
                          {56, 53, false, "list/53_dark.png"}};
    for (const Case& c : cases) {
        EXPECT_EQ(AlbumNode::entryOfSlot(c.slot), c.entry) << c.slot;
        EXPECT_EQ(AlbumNode::slotOfEntry(c.entry), c.slot) << c.entry;
        ASSERT_NE(node(cell(c.slot)), nullptr) << c.slot;
        // The tag carries the entry while the name and the printed number carry the slot: the
        // first cell is named for slot 1 and has tag 0.
        EXPECT_EQ(node(cell(c.slot))->getTag(), c.entry) << c.slot;
        char number[8];
        std::snprintf(number, sizeof number, "%03d", c.slot);
        EXPECT_EQ(text(std::string("albumNumber") + number), number);
        EXPECT_EQ(cellPicture(c.slot), frame(c.picture)) << c.slot;
    }
    // Getting each slot back from its entry also proves that no two of the 56 slots share an
    // entry.
    for (int s = 1; s <= 56; ++s) EXPECT_EQ(AlbumNode::slotOfEntry(AlbumNode::entryOfSlot(s)), s);
    EXPECT_EQ(node(cell(57)), nullptr);
    // The fourth page holds the last two rows.
    EXPECT_EQ(album()->getPageView()->getPageCount(), 4);
}

TEST_F(AlbumTest, ADarkCellOnlyClicksAndALitOneOpensItsProfile) {
    launchWithEntries({0, 1});
    openAlbum();
    // Calls recorded while the album opened are dropped, so the one sound counted below belongs to
    // the tap on the dark cell.
    clearCalls();
    ASSERT_TRUE(tapNode(cell(5)));
    runSeconds(0.3f);
    EXPECT_EQ(countCalls(kBuySound), 1);
    // -1 stands for no open profile, since 0 is a real entry.
    EXPECT_EQ(album()->getOpenProfile(), -1);
    EXPECT_FALSE(album()->getProfile(2)->isVisible());
    EXPECT_TRUE(shown("albumClose"));

    ASSERT_TRUE(tapNode(cell(4)));
    runSeconds(0.3f);
    EXPECT_EQ(album()->getOpenProfile(), 1);
    ASSERT_TRUE(shown("albumProfile1"));
    EXPECT_FALSE(shown("albumClose"));
    auto* locale = LocaleManager::getInstance();
    EXPECT_NE(album()->getProfile(1)->findDescendantByName("albumProfileBack"), nullptr);
    // The title is looked for by its text among the profile's direct children, with the entry
    // number 1 filled into the localized string.
    bool titleFound = false;
    for (engine::Node* child : album()->getProfile(1)->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child))
            titleFound |= label->getString() == locale->getString("ALBUM_CHAR_TITLE", std::vector<int>{1}, "");
    EXPECT_TRUE(titleFound);
    // The grid under the profile takes no taps.
    const engine::Node* hero = node(cell(1));
    // The touch goes to a point on the screen and not to a named node, so whatever lies on top
    // there receives it. Entry 0 is lit, so if the grid took the tap, the open profile would
    // change from 1 to 0.
    tapAt(hero->convertToWorldSpace({hero->getContentSize().width / 2, hero->getContentSize().height / 2}));
    runSeconds(0.3f);
    EXPECT_EQ(album()->getOpenProfile(), 1);
    ASSERT_TRUE(tapNode("albumProfileBack"));
    runSeconds(0.2f);
    EXPECT_FALSE(shown("albumProfile1"));
    EXPECT_TRUE(shown("albumClose"));
    EXPECT_EQ(album()->getOpenProfile(), -1);
}

TEST_F(AlbumTest, EveryEntryButTheHeroAndThePrizePicturesReplaysItsStory) {
    for (int k = 0; k < 56; ++k) {
        // Entry 0 and entries 37 to 49 have no story, which leaves 42 of the 56 that do.
        const bool expected = k != 0 && (k < 37 || k > 49);
        EXPECT_EQ(AlbumNode::hasStory(k), expected) << k;
    }
    // The unlocked entries lie on both sides of each border, 36 and 37, 49 and 50, with the first
    // and the last entry added.
    launchWithEntries({0, 36, 37, 49, 50, 55});
    openAlbum();
    for (int k : {0, 37, 49}) {
        // Calling the handler with the cell as its sender opens the profile whichever page the
        // cell is on, so no pages need turning.
        album()->iconBtnCallback(node(cell(AlbumNode::slotOfEntry(k))));
        runSeconds(0.3f);
        EXPECT_EQ(album()->getProfile(k)->findDescendantByName("albumStory"), nullptr) << k;
        ASSERT_TRUE(tapNode("albumProfileBack"));
        runSeconds(0.2f);
    }
    for (int k : {36, 50, 55}) {
        album()->iconBtnCallback(node(cell(AlbumNode::slotOfEntry(k))));
        runSeconds(0.3f);
        EXPECT_TRUE(tappable("albumStory")) << k;
        EXPECT_EQ(album()->getProfile(k)->findDescendantByName("albumStory")->getTag(), k);
        ASSERT_TRUE(tapNode("albumProfileBack"));
        runSeconds(0.2f);
    }
    // A replay: the album goes, the screen fades and the story of entry 50 plays.
    album()->iconBtnCallback(node(cell(AlbumNode::slotOfEntry(50))));
    runSeconds(0.3f);
    ASSERT_TRUE(tapNode("albumStory"));
    // Long enough for the album to close and the fade to bring up the story scene, which is null
    // until then.
    runSeconds(1.2f);
    EXPECT_FALSE(album()->isVisible());
    EXPECT_EQ(album()->getOpenProfile(), -1);
    ASSERT_NE(scene->getStoryScene(), nullptr);
    EXPECT_TRUE(scene->getStoryScene()->isReplay());
    EXPECT_EQ(scene->getStoryScene()->getStoryNumber(), storyOfReplay(50));
}

TEST_F(AlbumTest, TheArrowsFollowThePageWhetherTurnedByArrowOrBySwipe) {
    launchWithEntries({0});
    openAlbum();
    EXPECT_FALSE(shown("albumBack"));
    EXPECT_TRUE(shown("albumNext"));
    struct Step { const char* arrow; int page; bool back, next; };
    // Pages count from 0. The steps go to the last page, 3, and back to 0, so each arrow is seen
    // to vanish at its own end, and the swipes below start from the first page.
    const Step steps[] = {{"albumNext", 1, true, true}, {"albumNext", 2, true, true}, {"albumNext", 3, true, false},
                          {"albumBack", 2, true, true}, {"albumBack", 1, true, true}, {"albumBack", 0, false, true}};
    for (const Step& s : steps) {
        ASSERT_TRUE(tapNode(s.arrow)) << s.arrow << " to " << s.page;
        runSeconds(0.8f);
        EXPECT_EQ(album()->getCurrentPage(), s.page);
        // The album keeps a page number beside the page view's own index, and both must agree
        // after each turn.
        EXPECT_EQ(album()->getPageView()->getCurrentPageIndex(), s.page);
        EXPECT_EQ(shown("albumBack"), s.back) << s.page;
        EXPECT_EQ(shown("albumNext"), s.next) << s.page;
    }
    // Swipes: right to left turns on, left to right back.
    const autoplay::Screen screen = autoplay::Screen::look();
    const auto* pages = screen.find("albumPages");
    ASSERT_NE(pages, nullptr);
    const engine::Vec2 middle = autoplay::Screen::centre(*pages);
    for (int page : {1, 2, 3}) {
        // The finger moves 300 units to the left, from 150 right of the middle to 150 left of it,
        // in a quarter of a second.
        autoplay::swipe(middle + engine::Vec2(150, 0), middle - engine::Vec2(150, 0), 0.25f);
        runSeconds(0.8f);
        EXPECT_EQ(album()->getCurrentPage(), page);
    }
    EXPECT_FALSE(shown("albumNext"));
    autoplay::swipe(middle - engine::Vec2(150, 0), middle + engine::Vec2(150, 0), 0.25f);
    runSeconds(0.8f);
    EXPECT_EQ(album()->getCurrentPage(), 2);
    EXPECT_TRUE(shown("albumNext"));
    EXPECT_TRUE(shown("albumBack"));
}

TEST_F(AlbumTest, ClosedItOpensAgainOnItsFirstPage) {
    launchWithEntries({0});
    openAlbum();
    turnTo(2);
    closeAlbum();
    // The page is back at 0 as soon as the album has closed, before it is opened again.
    EXPECT_EQ(album()->getCurrentPage(), 0);
    openAlbum();
    EXPECT_EQ(album()->getPageView()->getCurrentPageIndex(), 0);
    EXPECT_FALSE(shown("albumBack"));
    EXPECT_TRUE(shown("albumNext"));
    EXPECT_TRUE(tappable(cell(1)));
}

TEST_F(AlbumTest, APictureWonWhileTheAlbumWasClosedShowsWhenItOpens) {
    launchWithEntries({0});
    // The fact is 0 while nothing new is won, and otherwise the slot of the new picture: 43 for
    // entry 40.
    EXPECT_EQ(engine::Facts::get().number("albumNew", -1), 0);
    openAlbum();
    closeAlbum();
    // A prize picture comes from the machine meanwhile.
    game->albumUnlocked[40] = true;
    game->albumNoti = true;
    runFrames(1);
    EXPECT_EQ(engine::Facts::get().number("albumNew", -1), AlbumNode::slotOfEntry(40));
    EXPECT_TRUE(shown("albumBadge"));
    openAlbum();
    EXPECT_FALSE(game->albumNoti);
    // The second argument is the opposite of what is expected, so getting it back would fail the
    // check. The notice has to be cleared in the save as well as in memory.
    EXPECT_FALSE(DataManager::getInstance()->loadData(ALBUM_NOTI_KEY, true, true));
    turnTo(2);
    // Entry 40 was locked at launch, so its cell has to change from the dark picture to the lit
    // one without a restart.
    EXPECT_EQ(cellPicture(43), frame("list/40.png"));
    EXPECT_TRUE(tappable(cell(43)));
}

}  // namespace
