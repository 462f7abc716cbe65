// ShopMenu: the fifth footer panel and its one row, a video that pays 3 diamonds, once every
// ten minutes. The button is lit once more than 600 seconds have passed since the last paid
// video; until then it is dark and a red label counts the rest of the wait down ("Ready in
// 09:59"). Nothing is sold for money.
//
// The shop's clock is Game's readTime plus the frame time counted since (secondsSinceRead): it
// runs with the frames the game plays, and starts again from the wall clock whenever the save
// is read and whenever the video pays. A last video later than that clock (the device's clock
// was set back) starts the wait again from now, so the wait shown and waited is never more than
// ten minutes.
//
// The main scene calls updateMovieCanPlayTime(dt) every frame, the panel open or not.
//
// Names: "shopVideoBtn", "shopWait". Facts: "shopVideoReady" (the button is lit).
#pragma once

#include "engine/scene/Node.h"

class Game;
class MenuHost;
class SmartButton;
namespace engine {
class Label;
class ScrollView;
}  // namespace engine

class ShopMenu : public engine::Node {
public:
    // The wait between two paid videos.
    static constexpr int kVideoWaitSeconds = 600;

    static ShopMenu* create(engine::ScrollView* list, MenuHost* host);
    bool setup(engine::ScrollView* list, MenuHost* host);
    // Counts dt on the shop's clock and shows the button and the wait as they stand.
    void updateMovieCanPlayTime(float dt);
    // The refresh when the panel opens: the same, without counting time.
    void updateInfo() { updateMovieCanPlayTime(0); }
    // Lit, opens the diamond video's panel; dark (or before the first refresh), does nothing.
    void movieBtnCallback(engine::Ref* sender);

    bool canPlay() const { return canPlayFlag; }
    // Seconds waited since the last paid video on the shop's clock.
    static long long waitedSeconds(const Game& game);

    void onEnter() override;
    void onExit() override;

private:
    void createInfoNode();

    Game* game = nullptr;
    MenuHost* host = nullptr;
    engine::ScrollView* list = nullptr;
    SmartButton* videoButton = nullptr;
    engine::Label* waitLabel = nullptr;
    bool canPlayFlag = false;
    int shownRemaining = -1;
    int publishedReady = -1;
};
