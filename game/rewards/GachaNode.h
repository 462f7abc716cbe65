// GachaNode: the prize machine's pop-ups over its room. The main pop-up offers one turn (lit
// with 10 diamonds or while the first turn is free) or ten (lit with 100 diamonds). A turn
// closes it, the hero walks up to the machine, a light spins and a white flash fills the
// screen; out of the flash comes the result pop-up with the prize: its picture, name, what it
// does, and its level before and after. After one turn "more" turns again; after ten turns
// "next" shows the prizes one by one and close comes after the last.
//
// A turn is paid when its prize is drawn, at the moment it is shown: a series cut short costs
// only the prizes shown, and a series that runs out of diamonds ends there. While the node
// shows, nothing under it takes a touch.
//
// Names: "gachaPopup", "gachaOnce", "gachaTen", "gachaClose", "gachaResult", "gachaMore",
// "gachaNext", "gachaResultClose"; the prize's texts "gachaItemName", "gachaItemDesc",
// "gachaLevelBefore", "gachaLevelAfter", the free turn's label "gachaFreeLabel".
// Facts: "gachaFree" (the next turn is free), "gachaAffordable" (10 diamonds or more).
#pragma once

#include "engine/scene/Node.h"
#include "rewards/GachaDraw.h"

class Game;
class GachaScene;
class SmartButton;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class GachaNode : public engine::Node {
public:
    enum class Mode { Single, Ten };
    // The tags of the buttons: those of the main pop-up and those of the result pop-up.
    static constexpr int kMainTag = 0;
    static constexpr int kResultTag = 1;

    static GachaNode* create(GachaScene* page);
    bool setup(GachaScene* page);
    void setupMainNode();
    void setupResultNode();

    void showMainNode();
    void updateMainNode();
    void gachaBtnCallback(engine::Ref* sender, int tag);
    void gacha10BtnCallback(engine::Ref* sender, int tag);
    void gacha10SkipBtnCallback(engine::Ref* sender);
    void closeBtnCallback(engine::Ref* sender, int tag);
    void playGachaAnimate();
    void gachaAnimateFinished();
    // Draws one prize; -1 when the turn could not be paid.
    int getItem();
    void showResultNode();
    void updateResultNode();
    // A series of turns runs (from the tap until its last prize is shown).
    bool isGachaing() const { return busy; }

    Mode getMode() const { return mode; }
    int getDrawsLeft() const { return drawsLeft; }
    const GachaDrawResult& getLastResult() const { return lastResult; }
    engine::Node* getMainPopup() const { return mainPopup; }
    engine::Node* getResultPopup() const { return resultPopup; }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

private:
    void startTurns(int tag, Mode turnMode, int turns);
    void closeAll();
    void publishFacts();

    Game* game = nullptr;
    GachaScene* page = nullptr;
    engine::Node* mainPopup = nullptr;
    engine::Node* resultPopup = nullptr;
    SmartButton* onceButton = nullptr;
    SmartButton* tenButton = nullptr;
    SmartButton* mainClose = nullptr;
    SmartButton* moreButton = nullptr;
    SmartButton* nextButton = nullptr;
    SmartButton* resultClose = nullptr;
    engine::Label* mainDiamonds = nullptr;
    engine::Label* resultDiamonds = nullptr;
    engine::Label* freeLabel = nullptr;
    engine::Sprite* itemPicture = nullptr;
    engine::Label* itemName = nullptr;
    engine::Label* itemDesc = nullptr;
    engine::Label* levelBefore = nullptr;
    engine::Label* levelAfter = nullptr;
    engine::Sprite* light = nullptr;
    engine::Sprite* flash = nullptr;
    Mode mode = Mode::Single;
    int drawsLeft = 0;
    bool shownInSeries = false;
    bool busy = false;
    GachaDrawResult lastResult;
    int publishedFree = -1, publishedAffordable = -1;
};
