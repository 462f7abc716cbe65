// AlbumNode: the album pop-up, opened from the skill bar. Its 56 entries (the hero, the party,
// the two special characters and the prize pictures) stand in a grid of 4 pages of 4 × 4 cells,
// numbered 001 to 056 in the album's own order: cell 001 is the hero (entry 0), 002 and 003 the
// two special characters (entries 54 and 55), cell s from 004 on entry s − 3. A cell is dark
// until its entry is unlocked; a lit cell opens the entry's profile (portrait, title, two names,
// a description) and, for every entry but the hero and the prize pictures (37 to 49), a button
// that replays the entry's story. Pages turn by the arrows or a swipe.
//
// Placed by the middle of its left edge, it waits off the screen to the left, hidden, and slides
// in to x = -70 when opened; it is a screen and a margin on each side wide. Closed, it slides
// out again and opens next time on its first page.
//
// Names: the pop-up "albumPanel", cells "albumCell001".."albumCell056", "albumBack",
// "albumNext", "albumClose", "albumShare", "albumPages"; in a profile ("albumProfile<k>")
// "albumProfileBack" and "albumStory". Facts: "albumNew", the cell number of the entry
// unlocked last since the album was built (0 for none).
#pragma once

#include <string>

#include "core/GameCounts.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"

class Game;
class GameScene;
class SmartButton;
namespace engine {
class Label;
class PageView;
class Sprite;
}  // namespace engine

class AlbumNode : public engine::Node {
public:
    static constexpr int kPageCount = 4;
    static constexpr int kCellsPerPage = 16;

    static AlbumNode* create(GameScene* scene);
    bool setup(GameScene* scene);
    void setupAlbum();
    // Builds the cell of display slot s (1 to 56).
    engine::Node* setupAlbumNode(int s);
    // Builds the profile of the entry in display slot i + 1, hidden.
    void setupAlbumProfile(int i);
    // Shows every cell lit or dark as its entry stands.
    void updateAlbum();

    void iconBtnCallback(engine::Ref* sender);
    void homeBtnCallback(engine::Ref* sender);
    void skitBtnCallback(engine::Ref* sender);
    void closeBtnCallback(engine::Ref* sender);
    void shareBtnCallback(engine::Ref* sender);
    void arrowBtnCallback(engine::Ref* sender);
    void scrollViewCallback(engine::Ref* sender, engine::ScrollView::EventType event);
    void blockCallback(engine::Ref*) {}

    // The album's order: the entry in display slot s, and the slot of entry k.
    static int entryOfSlot(int s);
    static int slotOfEntry(int k);
    // Entries without a story of their own: the hero and the prize pictures.
    static bool hasStory(int k);
    static std::string cellFrame(int s, bool unlocked);
    static std::string portraitFrame(int s);

    int getCurrentPage() const { return currentPage; }
    engine::PageView* getPageView() const { return pageView; }
    // The profile of entry k.
    engine::Node* getProfile(int k) const { return k >= 0 && k < ALBUM_COUNT ? profiles[k].node : nullptr; }
    // The entry whose profile shows, -1 for none.
    int getOpenProfile() const { return openProfile; }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

private:
    struct Profile {
        engine::Node* node = nullptr;
        // The pieces that fade in when it opens.
        engine::Node* pieces[10] = {};
        int pieceCount = 0;
    };

    void showArrows();
    void hideProfile(int k);
    void leave();
    void noticeNewEntries();

    Game* game = nullptr;
    GameScene* scene = nullptr;
    engine::Node* content = nullptr;  // the origin: the middle of the album's left edge
    float offset = 0;                 // 60 on phones, 0 on tablets
    float centreX = 0;                // the middle of the screen, once the album is open
    engine::Size frameSize;
    engine::PageView* pageView = nullptr;
    SmartButton* closeButton = nullptr;
    SmartButton* shareButton = nullptr;
    SmartButton* backArrow = nullptr;
    SmartButton* nextArrow = nullptr;
    engine::Sprite* cellPictures[ALBUM_COUNT] = {};
    int cellShown[ALBUM_COUNT] = {};  // -1 unknown, 0 dark, 1 lit
    Profile profiles[ALBUM_COUNT];
    int currentPage = 0;
    int openProfile = -1;
    bool known[ALBUM_COUNT] = {};
    int newestSlot = 0;
    int publishedNewest = -1;
};
