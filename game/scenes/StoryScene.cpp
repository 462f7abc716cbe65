// StoryScene: making one · the steps of a story · extra set-up · the end · taps.
#include "scenes/StoryScene.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "core/CallTrace.h"
#include "core/EconomyTables.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/SetUpNode.h"
#include "engine/action/Action.h"
#include "engine/action/Animate.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/render/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "persistence/DataManager.h"
#include "platform/AudioManager.h"
#include "scenes/EndingScene.h"
#include "scenes/GameScene.h"
#include "scenes/SceneParts.h"
#include "scenes/SelectScene.h"
#include "ui/SmartButton.h"

using namespace engine;

namespace {

// The z orders depend on each other. The tap area lies above the figures (2000) and bubbles (2010)
// and just below the close button, items (4000) are drawn over both, the fade overlay covers all
// of these, and the logo and end picture lie above the overlay so that they show on the blackened
// screen.
constexpr int kBackgroundZ = 1;
constexpr int kTapAreaZ = 3000;
constexpr int kCloseZ = 3010;
constexpr int kOverlayZ = 20000;
constexpr int kLogoZ = 110001;
constexpr int kEndPictureZ = 110002;
constexpr float kFigureY = 80;
constexpr float kEndFadeSeconds = 2.0f;

// Exits of a boss story: the scene that follows it.
enum Exit { kExitAfterPictures = 1, kExitToMap = 2, kExitToMain = 3, kExitToEnding = 4 };

// Values saved together at the end of a story; a key given twice keeps its last value.
class SaveBatch {
public:
    template <class T>
    void put(const std::string& key, T value) {
        values_[key] = DataManager::toText(value);
    }
    // For values that are already text, such as the coin total written with toNumString(); put()
    // converts the others.
    void putText(const std::string& key, const std::string& text) { values_[key] = text; }
    bool commit() const {
        std::vector<std::pair<std::string, std::string>> list(values_.begin(), values_.end());
        return DataManager::getInstance()->saveDataTogether(list, true);
    }

private:
    std::map<std::string, std::string> values_;
};

// Unlocks album entry `entry`; a newly unlocked one raises the album's notice and its count,
// which never goes above the number of entries.
void unlockAlbumEntry(Game* game, int entry, SaveBatch& saves) {
    // Entries are worked out from story and tower numbers, so one outside the table is dropped
    // here before it can index albumUnlocked.
    if (entry < 0 || entry >= ALBUM_COUNT) return;
    // Several stories can lead to the same entry. The notice and the count change on the first
    // unlock alone, while the flag below is written each time, which does no harm when repeated.
    if (!game->albumUnlocked[entry]) {
        game->albumNoti = true;
        game->unlockedAlbumCount = std::min(ALBUM_COUNT, game->unlockedAlbumCount + 1);
        saves.put(ALBUM_NOTI_KEY, true);
        saves.put(UNLOCKED_ALBUM_COUNT_KEY, game->unlockedAlbumCount);
    }
    game->albumUnlocked[entry] = true;
    saves.put(indexedKey(UNLOCKED_ALBUM_KEY, entry), true);
}

// The two special stories are tested first because their pictures do not follow the numbering.
// Other stories get two digits: story 7 gives "07", and so the frame "07_right.png".
std::string opponentPrefix(int story) {
    if (story == STORY_SP1) return "sp1";
    if (story == STORY_SP2) return "sp2";
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%02d", story);
    return prefix;
}

}  // namespace

// --- Making one ----------------------------------------------------------------------------------

StoryScene* StoryScene::create(GameScene* scene, int number) { return createAndSetUp<StoryScene>(scene, number); }

// A number of -1 plays the story of the boss just beaten; another number is a replay and goes
// through storyOfReplay(). Both refusals return before anything is built. The four steps at the
// end keep their order: setupScene() uses the story chosen here, and beginStory() needs the
// figures from setupScene() and the animations from setupAnimation().
bool StoryScene::setup(GameScene* owner, int number) {
    scene = owner;
    game = Game::getInstance();
    if (number == -1) {
        // The number comes from the save, which may hold anything.
        story = game->lastBoss;
        if (story < 1 || story > STORY_BOSS_COUNT) {
            logOnce("story-boss:" + std::to_string(story), "no boss story for boss " + std::to_string(story));
            return false;
        }
        game->watchingStory = true;
        // Saved before the story plays and cleared in the same batch as the story's rewards, so a
        // stop in between leaves the flag set.
        DataManager::getInstance()->saveData(WATCHING_STORY_KEY, true, true);
    } else {
        story = storyOfReplay(number);
        if (story == 0) {
            logOnce("story-replay:" + std::to_string(number), "no story for replay " + std::to_string(number));
            return false;
        }
        replay = true;
        AudioManager::getInstance()->setSfx(false);
    }
    // Must be read before beginStory() lowers the music, or restoreMusic() would bring back the
    // lowered volume.
    musicVolume = AudioManager::getInstance()->getBgmVolume();
    getSpeaker();
    setupScene();
    setupAnimation();
    beginStory();
    return true;
}

// Names the pictures a story starts with: background, opponent, hero, bubble and heroine. Story 5
// asks for "bg_boss_05.png" and "05_right.png". The names repeat those used in setupScene(), so a
// change there has to be made here too. A number outside the stories gives an empty list.
std::vector<std::string> StoryScene::sheetsFor(int story) {
    if (story < 1 || story > STORY_COUNT) return {};
    char background[32];
    if (story <= STORY_BOSS_COUNT) std::snprintf(background, sizeof background, "bg_boss_%02d.png", story);
    else std::snprintf(background, sizeof background, "bg_01.png");
    return sheetsHolding({background, opponentPrefix(story) + "_right.png", "00_right_00.png", "skit/talk.png",
                          "skit/heroine_right.png"});
}

// --- The steps of a story ------------------------------------------------------------------------

void StoryScene::getSpeaker() {
    // Stories count from 1 and the tables from 0, so story 1 reads entry 0 of the texts, speakers
    // and staging. setup() has refused numbers below 1 before this runs.
    setLines("ENDING_STORY_TEXT", {story - 1}, STORY_SPEAKER[story - 1]);
    setStaging(STORY_STAGING[story - 1]);
    // After the last line the tap ends the story.
    setOnLinesDone([this] { storyEnd(); });
    setOpponentPrefix(opponentPrefix(story));
    // These are the speaker codes found in STORY_SPEAKER, each with the bubble's offset from its
    // figure. Codes 3 and 4 need the two extra figures, which among the set-ups below
    // setupScene35() alone creates.
    setSpeakerPlace(0, {SkitFigure::Hero, {-5, 40}});
    setSpeakerPlace(1, {SkitFigure::Opponent, {-30, 40}});
    setSpeakerPlace(2, {SkitFigure::Heroine, {-30, 30}});
    setSpeakerPlace(3, {SkitFigure::Extra1, {20, 40}});
    setSpeakerPlace(4, {SkitFigure::Extra2, {20, 40}});
}

void StoryScene::setupScene() {
    setName("StoryScene");
    char frame[32];
    if (story <= STORY_BOSS_COUNT) std::snprintf(frame, sizeof frame, "bg_boss_%02d.png", story);
    else std::snprintf(frame, sizeof frame, "bg_01.png");
    background = Sprite::createWithSpriteFrameName(frame);
    // Anchored at the middle of its bottom edge, the background puts x = 0 at the centre of the
    // stage. The positions below count from there, from minus half the width to plus half the
    // width.
    background->setAnchorPoint({0.5f, 0});
    addChild(background, kBackgroundZ);
    setBackground(background);
    const Size stage = background->getContentSize();

    // The whole screen takes the taps.
    tapArea = SmartButton::create("none.png");
    tapArea->setName("storyTap");
    tapArea->setZoomScale(0);
    const Size none = tapArea->getContentSize();
    // A picture without a size would make the scale a division by zero; the button then keeps its
    // own scale.
    if (none.width > 0 && none.height > 0)
        tapArea->setScale(Game::SCREEN_SIZE.width / none.width, Game::SCREEN_SIZE.height / none.height);
    tapArea->setAnchorPoint({0.5f, 0.64f});
    tapArea->addClickEventListener([this](Ref* sender) { skipCallback(sender); });
    addChild(tapArea, kTapAreaZ);

    backdrop = Sprite::create("black.png");
    // Opaque for a replay, so what lies beneath is hidden, and see-through at 100 of 255 for a
    // boss story. A replay during the tutorial is set back to 100 further down.
    backdrop->setOpacity(replay ? 255 : 100);
    backdrop->setScaleY(2);
    addChild(backdrop, 0);

    closeButton = SmartButton::create("btn_close.png", "", "", Widget::TextureResType::Plist);
    closeButton->setName("storyClose");
    const Size close = closeButton->getContentSize();
    // Sits inside the right edge and 50 above the top of the background. With a stage 640 wide and
    // a button 50 wide, x is 320 - 40 = 280.
    closeButton->setPosition(background->getPositionX() + stage.width / 2 - 0.8f * close.width,
                             background->getPositionY() + stage.height + 50);
    closeButton->addClickEventListener([this](Ref* sender) { closeBtnCallback(sender); });
    addChild(closeButton, kCloseZ);
    // Tutorial stories cannot be closed.
    closeButton->setVisible(replay && game->tutorFinished);
    if (replay && !game->tutorFinished) backdrop->setOpacity(100);

    fadeOverlay = Sprite::create("black.png");
    const Size black = fadeOverlay->getContentSize();
    if (black.width > 0 && black.height > 0) fadeOverlay->setScale(stage.width / black.width, stage.height / black.height);
    fadeOverlay->setAnchorPoint({0.5f, 0});
    // Starts fully transparent. The ways out of a story fade it in to black, so it has to exist
    // before the first tap can end anything.
    fadeOverlay->setOpacity(0);
    addChild(fadeOverlay, kOverlayZ);

    auto* opponent = addFigure(SkitFigure::Opponent, opponentPrefix(story) + "_right.png", {0.3f * stage.width, kFigureY});
    opponent->setFlippedX(true);
    auto* hero = addFigure(SkitFigure::Hero, "00_right_00.png", {-0.5f * stage.width, kFigureY});
    // The heroine is made for each story, half a hero's width to the left of him, but stays hidden
    // unless a set-up or the staging shows her. With a stage 640 wide and a hero 100 wide, he
    // starts at -320 and she at -370.
    auto* heroine = addFigure(SkitFigure::Heroine, "skit/heroine_right.png",
                              {hero->getPositionX() - 0.5f * hero->getContentSize().width, kFigureY});
    heroine->setVisible(false);
    // One bubble is enough, as no speaker place set in getSpeaker() asks for the second.
    makeBubbles("skit/talk.png");
    setBubbleBounds(-stage.width / 2, stage.width / 2);
    getBubble()->setPosition(hero->getPosition() + Vec2(-5, 40));

    // Comes last because these set-ups move or change the figures made above. Stories without a
    // case keep the common stage.
    switch (story) {
        case 1: setupScene01(); break;
        case 13: setupScene13(); break;
        case 15: setupScene15(); break;
        case 30: setupScene30(); break;
        case 31: setupScene31(); break;
        case 35: setupScene35(); break;
        case 38: setupScene38(); break;
        case 40: setupScene40(); break;
        case STORY_SP1:
        case STORY_SP2: setupSceneSp(); break;
        default: break;
    }
}

void StoryScene::setupAnimation() {
    heroWalk = Animation::createWithNumberedFrames("00_right_%02d.png", 2, 0.2f);
    heroineWalk = Animation::createWithNumberedFrames("skit/heroine_right_%02d.png", 2, 0.2f);
    // The staging's walks use these animations and standing frames, while beginStory() plays
    // clones of the same animations for the walk in.
    setWalk(SkitFigure::Hero, heroWalk, "00_right.png");
    setWalk(SkitFigure::Heroine, heroineWalk, "skit/heroine_right.png");
}

void StoryScene::beginStory() {
    auto* audio = AudioManager::getInstance();
    // Lowered for the story only: the player's saved volume is never written.
    audio->setBgmVolume(musicVolume * kMusicLowered, false);
    audio->playBgm(kStoryMusic, 0, 0);

    Sprite* hero = getFigure(SkitFigure::Hero);
    // The walking frames loop without end on their own; it is heroStand() that stops them when the
    // movement is over.
    hero->runAction(RepeatForever::create(Animate::create(heroWalk->clone())));
    // heroStand() has to come before playStory(): it stops all actions of the hero, and in the
    // other order it would also stop a movement begun by the first line.
    hero->runAction(Sequence::create(DelayTime::create(0), MoveBy::create(kWalkInSeconds, {kWalkInDistance, 0}),
                                     CallFunc::create([this] {
                                         heroStand();
                                         playStory();
                                     })));
    Sprite* heroine = getFigure(SkitFigure::Heroine);
    // Being visible is not enough to walk in. The heroine of story 15 is visible from the start
    // but has to stay where she floats, so the flag is tested as well.
    if (heroineWalksIn && heroine->isVisible()) {
        heroine->runAction(RepeatForever::create(Animate::create(heroineWalk->clone())));
        heroine->runAction(MoveBy::create(kWalkInSeconds, {kWalkInDistance, 0}));
    }
}

void StoryScene::heroStand() {
    Sprite* hero = getFigure(SkitFigure::Hero);
    hero->stopAllActions();
    hero->setSpriteFrame("00_right.png");
    Sprite* heroine = getFigure(SkitFigure::Heroine);
    // The same test as in beginStory(), so that a heroine who did not walk in keeps her pose and
    // picture.
    if (heroineWalksIn && heroine->isVisible()) {
        heroine->stopAllActions();
        heroine->setSpriteFrame("skit/heroine_right.png");
    }
}

// --- The extra set-up of single stories ----------------------------------------------------------

void StoryScene::setupScene01() {
    getFigure(SkitFigure::Heroine)->setVisible(true);
    // Showing her and setting the flag go together: beginStory() and heroStand() test both.
    heroineWalksIn = true;
}

void StoryScene::setupScene13() {
    const Sprite* hero = getFigure(SkitFigure::Hero);
    // The book's lower edge is put level with the hero's: for a hero 100 high with a centred
    // anchor, y is 80 - 50 = 30. Its own anchor is moved to the bottom to match.
    auto* book = addFigure(SkitFigure::Item, "skit/skit_item_04.png", {0, kFigureY - 0.5f * hero->getContentSize().height},
                           kItemZ);
    book->setAnchorPoint({0.5f, 0});
}

void StoryScene::setupScene15() {
    // The heroine sleeps in the air under the opponent's spell until the last line.
    Sprite* heroine = getFigure(SkitFigure::Heroine);
    // Replaces the place given by setupScene(). The rotation of 300 degrees equals -60, which lays
    // her on a slant, and heroineWalksIn stays false so that she does not move with the hero.
    heroine->setPosition(-0.4f * background->getContentSize().width, 200);
    heroine->setSpriteFrame("skit/heroine_front.png");
    heroine->setRotation(300);
    heroine->setVisible(true);
}

void StoryScene::setupScene30() {
    // The opponent's attack shows its effect beside it.
    const Sprite* opponent = getFigure(SkitFigure::Opponent);
    // Shares the opponent's position and mirroring, one layer higher so that it is drawn over the
    // figure, and is hidden at first.
    auto* effect = addFigure(SkitFigure::Figure6, "EFF/30_effect_00.png", opponent->getPosition(), kFigureZ + 1);
    effect->setFlippedX(true);
    effect->setVisible(false);
}

void StoryScene::setupScene31() {
    Sprite* opponent = getFigure(SkitFigure::Opponent);
    // Undoes the mirroring that setupScene() gives to opponents, as this story starts with the
    // front picture.
    opponent->setFlippedX(false);
    opponent->setSpriteFrame("31_front.png");
}

void StoryScene::setupScene35() {
    const Sprite* hero = getFigure(SkitFigure::Hero);
    // Both stand to the left of the hero's starting place, at different heights. They speak under
    // codes 3 and 4 and take no part in the walk in of beginStory().
    addFigure(SkitFigure::Extra1, "skit/35_skit_00.png", {hero->getPositionX() - 120, 100});
    addFigure(SkitFigure::Extra2, "skit/35_skit_01.png", {hero->getPositionX() - 100, 60});
}

void StoryScene::setupScene38() { setTempDrift({100, 0}); }

void StoryScene::setupScene40() {
    Sprite* opponent = getFigure(SkitFigure::Opponent);
    // Moves the opponent towards the middle: on a stage 640 wide from 192 to 92.
    opponent->setPositionX(opponent->getPositionX() - 100);
}

void StoryScene::setupSceneSp() {
    const Sprite* hero = getFigure(SkitFigure::Hero);
    Sprite* heroine = getFigure(SkitFigure::Heroine);
    // Further behind the hero than in the common set-up, 0.7 of his width instead of half, and 10
    // lower than the figures' usual height of 80.
    heroine->setPosition(hero->getPositionX() - 0.7f * hero->getContentSize().width, 70);
    heroine->setVisible(true);
    heroineWalksIn = true;
}

// --- The end -------------------------------------------------------------------------------------

void StoryScene::storyEnd() {
    // A replay while the tutorial is unfinished counts as a real story: it grants its character
    // and changes the scene. After the tutorial a replay changes no progress and returns to its
    // owner.
    if (replay && game->tutorFinished) endReplay();
    else if (replay) endTutorialStory();
    else endBossStory();
}

void StoryScene::endReplay() {
    // The end can be asked for more than once, by further taps or after the close button. The flag
    // lets the closing steps run a single time.
    if (isEnded()) return;
    setEnded();
    traceCall("StoryScene::storyEnd");
    // A replay already closed by its button is fading out.
    if (!closeButton->isVisible()) return;
    closeButton->setVisible(false);
    fadeOverlay->runAction(FadeIn::create(kEndFadeSeconds));
    // The wait runs on this layer, because its last step removes the layer itself. The music is
    // restored and the owner told before that, while the layer still exists.
    runAction(Sequence::create(DelayTime::create(kEndFadeSeconds), CallFunc::create([this] {
                                   restoreMusic();
                                   if (scene) scene->albumStoryEnd();
                               }),
                               RemoveSelf::create()));
}

void StoryScene::endTutorialStory() {
    if (isEnded()) return;
    setEnded();
    traceCall("StoryScene::storyEnd");
    // The story's own character, whatever step the tutorial had reached when its boss fell: a
    // quick player can meet the second boss before the first story's step is over.
    const int s = story == STORY_SP2 ? 1 : 0;
    // Gathers the changes so that they are saved in one call. That happens before the fade starts,
    // so a stop during the fade does not lose them.
    SaveBatch saves;
    game->spCharUnlocked[s] = true;
    saves.put(indexedKey(SP_CHAR_UNLOCKED_KEY, s), true);
    unlockAlbumEntry(game, albumEntryOfStory(story), saves);
    game->curTopFloor += 1;
    game->allRdTopFloor += 1;
    // Set outright to 12 or 25 rather than raised, so the result does not depend on the step
    // reached before.
    game->tutorIndex = s == 0 ? 12 : 25;
    saves.put(CURR_TOP_FLOOR_KEY, game->curTopFloor);
    saves.put(ALL_RD_TOP_FLOOR_KEY, game->allRdTopFloor);
    saves.put(TUTOR_INDEX_KEY, game->tutorIndex);
    game->watchingStory = false;
    saves.put(WATCHING_STORY_KEY, false);
    saves.commit();
    fadeOverlay->runAction(Sequence::create(FadeIn::create(kEndFadeSeconds), CallFunc::create([this] {
                                                restoreMusic();
                                                Director::getInstance()->replaceScene(GameScene::create());
                                            })));
}

// The changes are made in the game and in the batch side by side, then committed once before any
// fade. Each value changed for the save must therefore be put into the batch before commit().
void StoryScene::endBossStory() {
    if (isEnded()) return;
    traceCall("StoryScene::storyEnd");
    const bool lastBossOfAll = story == STORY_BOSS_COUNT;
    SaveBatch saves;
    if (lastBossOfAll) {
        game->gameFinished = true;
        saves.put(GAME_FINISHED_KEY, true);
        game->endingNoticePending = true;
    }

    // Keeps the tower just climbed, because curTower may move on below. The range test protects
    // the look-up in TOTAL_FLOOR; with a damaged value the tower counts as not cleared.
    const int tower = game->curTower;
    const bool towerKnown = tower >= 0 && tower < TOWER_COUNT;
    towerCleared = towerKnown && game->getCurTopBoss() == TOTAL_FLOOR[tower];
    finalTower = towerCleared && tower == TOWER_COUNT - 1;
    // Covers each cleared tower but the last. Clearing tower 3 gives curTower 4 with the floors
    // back at 1. This comes before the album entry and the exit are chosen, and both use the new
    // curTower.
    if (towerCleared && tower <= TOWER_COUNT - 2) {
        game->trainLevel[0] = 0;
        game->birthFloor = 1;
        game->curTopFloor = 1;
        game->curTower = tower + 1;
        saves.put(indexedKey(TRAIN_LEVEL_KEY, 0), 0);
        saves.put(BIRTH_FLOOR_KEY, 1);
        saves.put(CURR_TOP_FLOOR_KEY, 1);
        saves.put(CURR_TOWER_KEY, game->curTower);
    }
    if (finalTower) {
        // The last tower: its boss joins, and the climb starts again from the first of the four
        // new towers.
        unlockAlbumEntry(game, 53, saves);
        game->charUnlocked[CHAR_COUNT - 1] = true;
        saves.put(indexedKey(CHAR_UNLOCKED_KEY, CHAR_COUNT - 1), true);
        // Called after the album entry and the character are unlocked, here and in the other
        // branch, so the check runs on the new state.
        game->checkHaveNewAchi();
        game->trainLevel[0] = 0;
        game->lastTower = 8;
        game->curTower = 8;
        game->birthFloor = 1;
        game->curTopFloor = 1;
        game->allRdTopFloor = 361;  // the 360 floors of towers 0 to 7, plus one
        game->lastBoss = STORY_BOSS_COUNT;
        game->curRdTotalCoin = TrillionNumber();
        saves.put(indexedKey(TRAIN_LEVEL_KEY, 0), 0);
        saves.put(LAST_TOWER_KEY, 8);
        saves.put(CURR_TOWER_KEY, 8);
        saves.put(BIRTH_FLOOR_KEY, 1);
        saves.put(CURR_TOP_FLOOR_KEY, 1);
        saves.put(ALL_RD_TOP_FLOOR_KEY, game->allRdTopFloor);
        saves.put(LAST_BOSS_KEY, game->lastBoss);
        saves.putText(CURR_RD_TOTAL_COIN_KEY, game->curRdTotalCoin.toNumString());
    } else {
        // For a cleared tower the floor was already set to 1 above, and adding here would start
        // the next tower on floor 2.
        if (!towerCleared) game->curTopFloor += 1;
        const int b = game->lastBoss;
        // This is the tower after the move. Clearing tower 7 gives t = 8 and entry 36; clearing
        // tower 8 gives t = 9 and entry 9 + 41 = 50. Below 8 the entry is the boss number itself.
        const int t = game->curTower;
        // A tower outside the table (a damaged value) leaves the entry of the story itself.
        const int entry = !towerKnown ? albumEntryOfStory(story) : t < 8 ? b : t == 8 ? 36 : t + 41;
        unlockAlbumEntry(game, entry, saves);
        // Bosses count from 1 and the characters from 0, so boss 1 unlocks index 0. The range test
        // keeps a boss number outside the table from writing past it.
        if (b >= 1 && b <= CHAR_COUNT) {
            game->charUnlocked[b - 1] = true;
            saves.put(indexedKey(CHAR_UNLOCKED_KEY, b - 1), true);
        }
        game->checkHaveNewAchi();
        game->allRdTopFloor += 1;
        // Raised after b was taken, since the entry and the character belong to the boss just
        // beaten. setup() takes the next boss story from this value.
        game->lastBoss += 1;
        game->curRdTotalCoin = TrillionNumber();
        saves.put(CURR_TOP_FLOOR_KEY, game->curTopFloor);
        saves.put(ALL_RD_TOP_FLOOR_KEY, game->allRdTopFloor);
        saves.put(LAST_BOSS_KEY, game->lastBoss);
        saves.putText(CURR_RD_TOTAL_COIN_KEY, game->curRdTotalCoin.toNumString());
    }

    getBubble()->setVisible(false);
    // From here taps are ignored, so the story cannot be ended again while the screen fades.
    setEnded();
    game->watchingStory = false;
    saves.put(WATCHING_STORY_KEY, false);

    // The first match wins. The last boss goes to the pictures even when a tower was cleared as
    // well. At curTower 8 the ending comes before the map until it has been watched, so clearing
    // tower 7 leads there the first time and to the map afterwards.
    const int exit = lastBossOfAll                                  ? kExitAfterPictures
                     : game->curTower == 8 && !game->endingWatched ? kExitToEnding
                     : towerCleared                                 ? kExitToMap
                                                                    : kExitToMain;
    // The walk to the next tower is decided here: a stop in the fades before the map still
    // finds it pending.
    if (exit == kExitToMap) {
        game->selectingScene = true;
        saves.put(SELECTING_SCENE_KEY, true);
    }
    saves.commit();

    if (lastBossOfAll) {
        playEndingPictures();
        return;
    }
    // The exit is copied into the callback, which runs two seconds later, when this method has
    // long returned.
    fadeOverlay->runAction(
        Sequence::create(FadeIn::create(kEndFadeSeconds), CallFunc::create([this, exit] { leaveTo(exit); })));
}

// The two pictures share one clock. The screen is black at 2 s; the logo fades in until 2.5, stays
// until 4.5 and is gone at 5.5. The end picture starts at 6, is full at 7, stays until 9 and is
// gone at 10, when its callback leaves the scene. Changing one duration means checking the other
// sequence.
void StoryScene::playEndingPictures() {
    lockTaps();
    fadeOverlay->runAction(FadeIn::create(kEndFadeSeconds));
    auto* logo = Sprite::createWithSpriteFrameName("skit/logo_1.5.png");
    logo->setName("storyLogo");
    logo->setAnchorPoint({0.5f, 0});
    logo->setPosition(0, 50);
    logo->setOpacity(0);
    addChild(logo, kLogoZ);
    logo->runAction(Sequence::create(DelayTime::create(2), FadeIn::create(0.5f), DelayTime::create(2), FadeOut::create(1)));
    auto* picture = Sprite::createWithSpriteFrameName("skit/ed_1.5.png");
    picture->setName("storyEndPicture");
    picture->setAnchorPoint({0.5f, 0});
    picture->setPosition(0, 0);
    picture->setOpacity(0);
    addChild(picture, kEndPictureZ);
    picture->runAction(Sequence::create(DelayTime::create(6), FadeIn::create(1), DelayTime::create(2), FadeOut::create(1),
                                        CallFunc::create([this] { leaveTo(kExitAfterPictures); })));
}

// The exit after the pictures and the one to the main scene share the default case. It needs no
// transition of its own, as the screen is already black.
void StoryScene::leaveTo(int exit) {
    restoreMusic();
    auto* director = Director::getInstance();
    switch (exit) {
        case kExitToMap: director->replaceScene(TransitionFade::create(1, SelectScene::create())); break;
        case kExitToEnding: director->replaceScene(TransitionFade::create(1, EndingScene::create())); break;
        default: director->replaceScene(GameScene::create()); break;
    }
}

void StoryScene::restoreMusic() {
    // Called by the endings and again by onExit(). The flag makes the first call count, so leaving
    // the screen does not overwrite a volume set since then.
    if (musicRestored) return;
    musicRestored = true;
    AudioManager::getInstance()->setBgmVolume(musicVolume, false);
}

void StoryScene::onExit() {
    // However the story leaves the screen, the music comes back as loud as it was.
    restoreMusic();
    SkitLayer::onExit();
}

// --- Taps ----------------------------------------------------------------------------------------

void StoryScene::skipCallback(Ref*) { tap(); }

// The button is visible only in a replay after the tutorial, so closing has no progress to save.
// Hiding it first blocks a second press, and setEnded() stops taps from playing lines during the
// fade.
void StoryScene::closeBtnCallback(Ref*) {
    if (!closeButton->isVisible()) return;
    closeButton->setVisible(false);
    setEnded();
    fadeOverlay->runAction(FadeIn::create(kEndFadeSeconds));
    runAction(Sequence::create(DelayTime::create(kEndFadeSeconds), CallFunc::create([this] {
                                   restoreMusic();
                                   if (scene) scene->albumStoryEnd();
                               }),
                               RemoveSelf::create()));
}
