// OpeningScene: making one · the title page · the first opening's story · the second part ·
// taps.
#include "scenes/OpeningScene.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "core/CallTrace.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/action/Action.h"
#include "engine/action/Animate.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/platform/Facts.h"
#include "engine/render/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "persistence/DataManager.h"
#include "platform/AudioManager.h"
#include "platform/LocaleManager.h"
#include "scenes/SceneLog.h"
#include "scenes/SceneParts.h"
#include "scenes/SelectScene.h"
#include "scenes/SkitLayer.h"
#include "scenes/StoryTables.h"
#include "ui/SmartButton.h"

using namespace engine;

namespace {

// The order matters at the end of the second part: the logo must show on the black cover, so it
// lies above it. The tap area lies below the cover yet must still get the tap that leaves the
// logo, so the cover must not take touches.
constexpr int kBackgroundZ = 0;
constexpr int kTitleZ = 50;
constexpr int kSkitZ = 100;
constexpr int kTapZ = 3000;
constexpr int kCoverZ = 10000;
constexpr int kLogoZ = 10001;
// How far below the hero's place on the path he appears, walking up to it.
constexpr float kHeroWalkUp = 150;
// 150 units in 2 seconds is a pace of 75 units a second. Changing one of the two values alone
// changes how fast he seems to walk.
constexpr float kHeroWalkUpSeconds = 2.0f;

}  // namespace

// --- Making one ----------------------------------------------------------------------------------

OpeningScene* OpeningScene::create() { return createAutoreleased<OpeningScene>(); }

bool OpeningScene::init() {
    if (!Scene::init()) return false;
    traceCall("OpeningScene::create");
    setName("OpeningScene");
    game = Game::getInstance();
    // Decided once, for the life of the scene: tower 7 still gives the first opening, tower 8 the
    // second part. Setup, music, sheets and the end all follow this flag.
    secondPart = game->curTower > 7;
    // The field already starts as Cover; the call is needed to publish the phase.
    setPhase(Phase::Cover);

    // One tap area serves the whole scene. It is there from the start, and tapCallback decides by
    // phase what a tap does.
    tapArea = makeScreenTapArea("openingTap", [this](Ref* sender) { tapCallback(sender); });
    addChild(tapArea, kTapZ);

    cover = makeScreenCover(255);
    addChild(cover, kCoverZ);
    // One second of waiting and two of fading bring coverCleared after 3 seconds. The page or the
    // skit is built right below, in init, so it is ready before anything shows.
    cover->runAction(Sequence::create(DelayTime::create(kCoverWait), FadeOut::create(kCoverFade),
                                      CallFunc::create([this] { coverCleared(); })));

    if (secondPart) setupSecondPart();
    else setupTitlePage();
    return true;
}

void OpeningScene::onEnter() {
    Scene::onEnter();
    noteSceneEntered(this);
    AdsManager::getInstance()->showBanner(0);
    // The music starts on entering, while the cover is still black.
    AudioManager::getInstance()->playBgm(secondPart ? kSecondPartMusic : kOpeningMusic, 0, 0);
}

void OpeningScene::onExit() {
    AudioManager::getInstance()->stopAll();
    // Removes the published phase, so it does not outlive the scene.
    Facts::get().eraseWithPrefix("opening.");
    Scene::onExit();
}

void OpeningScene::setPhase(Phase next) {
    phase = next;
    // Indexed by the number of the phase, so the names must stand in the order of the Phase enum:
    // ToStory is 3 and gives "toStory". A new phase needs its name at the same place.
    static constexpr const char* kNames[] = {"cover", "title", "titleShown", "toStory", "story", "closing", "logo", "leaving"};
    Facts::get().setText("opening.phase", kNames[static_cast<int>(next)]);
}

// The height at which the figures stand, shared by both parts. With the screen's centre at 480 it
// is 260.
float OpeningScene::stageFloor() const { return Game::SCREEN_CENTER.y - 220; }

void OpeningScene::coverCleared() {
    if (secondPart) {
        // Set before the skit begins, since taps are passed on to it only in this phase.
        setPhase(Phase::Story);
        skit->begin();
        return;
    }
    setPhase(Phase::Title);
    // kTitleLineStart has four entries, so titleLines must not hold more than four.
    for (size_t i = 0; i < titleLines.size(); ++i)
        titleLines[i]->runAction(Sequence::create(DelayTime::create(kTitleLineStart[i]), FadeIn::create(kTitleLineFade)));
    // The last line starts at 8.5 and is full at 10 seconds, but the page counts as shown only at
    // 12.5. A tap at 11 seconds therefore still goes to revealTitle, and leaving takes one more.
    scheduleOnce([this](float) {
        if (phase == Phase::Title) setPhase(Phase::TitleShown);
    }, kTitleShown, "titleShown");
}

// --- The title page ------------------------------------------------------------------------------

void OpeningScene::setupTitlePage() {
    titlePage = Node::create();
    addChild(titlePage, kTitleZ);
    titlePage->addChild(makeScreenPicture("op.png"), 0);
    auto* locale = LocaleManager::getInstance();
    for (int i = 0; i < 4; ++i) {
        // The number i picks one of the four texts of the page.
        auto* line = Label::createWithTTF(locale->getString("OPENING_OP_TEXT", std::vector<int>{i}, ""),
                                          Game::getTxtFontName(false), 20, Size(Game::SCREEN_SAFE_WIDTH - 60, 0),
                                          TextHAlignment::Center, TextVAlignment::Center);
        line->setName("titleLine" + std::to_string(i));
        line->setTextColor(Color4B(255, 255, 255, 255));
        line->enableOutline(Color4B(30, 26, 60, 255), 2);
        // The lines sit 40 apart around the centre, at 60, 20, -20 and -60.
        line->setPosition(Game::SCREEN_CENTER + Vec2(0, 60 - 40.0f * static_cast<float>(i)));
        // Starts invisible; coverCleared fades the line in, or revealTitle shows it at once.
        line->setOpacity(0);
        titlePage->addChild(line, 1);
        titleLines.push_back(line);
    }
}

void OpeningScene::revealTitle() {
    for (Label* line : titleLines) {
        // The fades have to stop first. A running one would set the opacity again on the next
        // frame, and a line still waiting for its turn would later fade in from nothing.
        line->stopAllActions();
        line->setOpacity(255);
    }
    // Without this the timer would stay pending although the page already counts as shown.
    unschedule("titleShown");
    setPhase(Phase::TitleShown);
}

void OpeningScene::leaveTitle() {
    // Set at once, so a further tap during the fade cannot start a second sequence.
    setPhase(Phase::ToStory);
    // Black after 2 seconds, when the chime sounds; the story is set up at 2.5, unseen behind the
    // cover; the screen is clear and the phase is Story at 3.5. The order keeps the change of
    // picture out of sight.
    cover->runAction(Sequence::create(FadeIn::create(2.0f), CallFunc::create([] {
                                          AudioManager::getInstance()->playBgm(kChime, 0, 0);
                                      }),
                                      DelayTime::create(0.5f), CallFunc::create([this] { setupFirstStory(); }),
                                      FadeOut::create(1.0f), CallFunc::create([this] { setPhase(Phase::Story); })));
}

// --- The first opening's story -------------------------------------------------------------------

void OpeningScene::setupFirstStory() {
    // Only hidden, not removed, so the pointers in titleLines stay valid for whoever reads them.
    if (titlePage) titlePage->setVisible(false);
    addChild(makeScreenPicture("bg_op.png"), kBackgroundZ);

    skit = SkitLayer::create();
    addChild(skit, kSkitZ);
    skit->setLines("OPENING_STORY_TEXT", {}, STORY_OP_SPEAKER);
    skit->setStaging(story_staging::kOpening);
    // Speaker code 0 is the hero and 2 the heroine, here and in the second part. The codes have to
    // match those in the speaker table given to setLines.
    skit->setSpeakerPlace(0, {SkitFigure::Hero, {-5, 40}});
    skit->setSpeakerPlace(2, {SkitFigure::Heroine, {-30, 40}});
    skit->setBubbleBounds(0, Game::SCREEN_SIZE.width);
    skit->setOnLinesDone([this] { finishFirstOpening(); });

    const float floor = stageFloor();
    const float centre = Game::SCREEN_CENTER.x;
    // Starts kHeroWalkUp below the floor, and the move below covers the same distance, so he ends
    // exactly on it.
    Sprite* hero = skit->addFigure(SkitFigure::Hero, "00_back_00.png", {centre + 40, floor - kHeroWalkUp});
    // Waits hidden 400 to the left of the centre. With the centre at 320 that is -80, beyond the
    // left edge.
    Sprite* heroine = skit->addFigure(SkitFigure::Heroine, "skit/heroine_right_00.png", {centre - 100 - 300, floor});
    heroine->setVisible(false);
    skit->setWalk(SkitFigure::Heroine, Animation::createWithNumberedFrames("skit/heroine_right_%02d.png", 2, 0.2f),
                  "skit/heroine_right.png");
    skit->makeBubbles("skit/talk.png");

    // The hero walks up the path to the school, then the talk begins.
    hero->runAction(RepeatForever::create(Animate::create(Animation::createWithNumberedFrames("00_back_%02d.png", 2, 0.35f))));
    // The steps repeat forever beside this move, so they have to be stopped by hand on arrival,
    // and the standing frame is set in case they stopped in mid-step. stopAllActions ends this
    // sequence too: anything added after the callback would not run.
    hero->runAction(Sequence::create(MoveBy::create(kHeroWalkUpSeconds, {0, kHeroWalkUp}), CallFunc::create([this, hero] {
                                         hero->stopAllActions();
                                         hero->setSpriteFrame("00_back_00.png");
                                         skit->begin();
                                     })));
}

void OpeningScene::finishFirstOpening() {
    // Lets the end run only once, so the saves are not written and the fade is not started a
    // second time.
    if (phase == Phase::Closing || phase == Phase::Leaving) return;
    setPhase(Phase::Closing);
    skit->setEnded();
    game->openingFinished = true;
    // Each flag is set in the game and also listed here for the save. A new one needs both, or the
    // running game and the next start would disagree.
    std::vector<std::pair<std::string, std::string>> saves = {{OPENING_FINISHED_KEY, DataManager::toText(true)}};
    // Only a first unlock raises the count and the notice. A count of 4 becomes 5, never more than
    // ALBUM_COUNT; if entry 0 is already open, both keep their values and are saved as they are.
    if (!game->albumUnlocked[0]) {
        game->albumNoti = true;
        game->unlockedAlbumCount = std::min(ALBUM_COUNT, game->unlockedAlbumCount + 1);
    }
    game->albumUnlocked[0] = true;
    saves.emplace_back(indexedKey(UNLOCKED_ALBUM_KEY, 0), DataManager::toText(true));
    saves.emplace_back(ALBUM_NOTI_KEY, DataManager::toText(game->albumNoti));
    saves.emplace_back(UNLOCKED_ALBUM_COUNT_KEY, DataManager::toText(game->unlockedAlbumCount));
    // The map comes next: a stop in the fades before it still finds its walk pending.
    game->selectingScene = true;
    saves.emplace_back(SELECTING_SCENE_KEY, DataManager::toText(true));
    // Saved before the two-second fade starts, not after it, so stopping the game during the fade
    // loses nothing.
    DataManager::getInstance()->saveDataTogether(saves, true);
    cover->runAction(Sequence::create(FadeIn::create(2.0f), CallFunc::create([this] {
                                          // The scene is replaced only when the cover is fully
                                          // black; SelectScene then comes in over one second.
                                          setPhase(Phase::Leaving);
                                          Director::getInstance()->replaceScene(TransitionFade::create(1, SelectScene::create()));
                                      })));
}

// --- The second part -----------------------------------------------------------------------------

void OpeningScene::setupSecondPart() {
    addChild(makeScreenPicture("bg_op_1.5.png"), kBackgroundZ);
    skit = SkitLayer::create();
    addChild(skit, kSkitZ);
    skit->setLines("NEW_OP_STORY_TEXT", {}, STORY_NEW_OP_SPEAKER);
    skit->setStaging(story_staging::kNewOpening);
    skit->setBubbleBounds(0, Game::SCREEN_SIZE.width);
    skit->setOnLinesDone([this] { finishSecondPart(); });

    const float floor = stageFloor();
    const float centre = Game::SCREEN_CENTER.x;
    Sprite* heroine = skit->addFigure(SkitFigure::Heroine, "skit/heroine_front.png", {centre - 200 - 220, floor});
    skit->setWalk(SkitFigure::Heroine, Animation::createWithNumberedFrames("skit/heroine_right_%02d.png", 2, 0.2f),
                  "skit/heroine_right.png");
    (void)heroine;
    Sprite* hero = skit->addFigure(SkitFigure::Hero, "00_front.png", {centre - 330, floor - 10});
    hero->setVisible(false);
    skit->setWalk(SkitFigure::Hero, Animation::createWithNumberedFrames("00_right_%02d.png", 2, 0.2f), "00_right.png");
    // The depths around the chest are offsets from kFigureZ: the Council at -2 stands behind it,
    // the chest is at +5 and the glow at +10 lies in front of both.
    skit->addFigure(SkitFigure::Item, "skit/skit_item_05.png", {centre + 40, floor - 20}, SkitLayer::kFigureZ + 5);

    // The Council: the president, the treasurer, the secretary and the vice-president.
    struct Member {
        // The name by which the skit knows the figure. The table of voices below has to use the
        // same four slots, or a line would be placed at the wrong member.
        SkitFigure slot;
        const char* frame;
        Vec2 at;
    };
    // Two members stand near the floor, 20 and 40 above it, and two further back, at 120 and 130.
    const Member council[] = {{SkitFigure::Figure6, "39_front.png", {centre + 130, floor + 20}},
                              {SkitFigure::Opponent, "40_front.png", {centre + 215, floor + 40}},
                              {SkitFigure::Extra1, "37_front.png", {centre + 150, floor + 120}},
                              {SkitFigure::Extra2, "38_front.png", {centre + 240, floor + 130}}};
    for (const Member& member : council) {
        Sprite* boss = skit->addFigure(member.slot, member.frame, member.at, SkitLayer::kFigureZ - 2);
        boss->setVisible(false);
    }
    // Shares the chest's x and lies 60 above it; hidden at first, like the Council.
    Sprite* glow = skit->addFigure(SkitFigure::Figure7, "monster_revive_00.png", {centre + 40, floor + 40},
                                   SkitLayer::kFigureZ + 10);
    glow->setVisible(false);

    skit->makeBubbles("skit/talk.png", "skit/talk2.png");
    skit->setSpeakerPlace(0, {SkitFigure::Hero, {-5, 40}});
    skit->setSpeakerPlace(2, {SkitFigure::Heroine, {-30, 40}});
    // Until they climb out, the Council speaks from the chest.
    const std::pair<int, SkitFigure> voices[] = {{1, SkitFigure::Extra1},
                                                 {3, SkitFigure::Extra2},
                                                 {4, SkitFigure::Figure6},
                                                 {5, SkitFigure::Opponent}};
    for (const auto& [code, slot] : voices) skit->setSpeakerPlace(code, {slot, {-30, 40}, true, SkitFigure::Item, true});

    logo = Sprite::createWithSpriteFrameName("skit/logo_1.5.png");
    logo->setName("openingLogo");
    logo->setPosition(Game::SCREEN_CENTER + Vec2(0, 120));
    logo->setVisible(false);
    // Added to the scene and not to the skit, because it must lie above the cover that blacks out
    // the skit.
    addChild(logo, kLogoZ);
}

void OpeningScene::finishSecondPart() {
    // Logo is tested as well, since this part stays on the screen after its end until a tap leaves
    // it.
    if (phase == Phase::Closing || phase == Phase::Logo || phase == Phase::Leaving) return;
    setPhase(Phase::Closing);
    skit->setEnded();
    game->check0413Update = true;
    game->endingWatched = true;
    game->lastTower = 7;
    game->openingFinished = true;
    game->selectingScene = true;
    game->newTowersNoticePending = true;
    // With the flags that end the ending's story, the map walk that follows it: a stop from
    // here on resumes on the map, never before the ending again.
    DataManager::getInstance()->saveDataTogether({{CHECK_0413_UPDATE_KEY, DataManager::toText(true)},
                                                  {ENDING_WATCHED_KEY, DataManager::toText(true)},
                                                  {LAST_TOWER_KEY, DataManager::toText(7)},
                                                  {OPENING_FINISHED_KEY, DataManager::toText(true)},
                                                  {SELECTING_SCENE_KEY, DataManager::toText(true)}},
                                                 true);
    cover->runAction(FadeIn::create(2.0f));
    // Shrunk to nothing before it is shown, so it does not flash up at full size. It waits out the
    // cover's 2 seconds, grows to 0.8 and then 1.0 within 0.4, and after one more second, at 3.4,
    // the phase becomes Logo and a tap counts.
    logo->setScale(0);
    logo->runAction(Sequence::create(DelayTime::create(2.0f), Show::create(), ScaleTo::create(0.3f, 0.8f),
                                     ScaleTo::create(0.1f, 1.0f), DelayTime::create(1.0f),
                                     CallFunc::create([this] { setPhase(Phase::Logo); })));
}

// --- Taps ----------------------------------------------------------------------------------------

void OpeningScene::tapCallback(Ref*) {
    // All eight phases are listed and there is no default, so a compiler can warn when a new phase
    // is left out.
    switch (phase) {
        case Phase::Title: revealTitle(); return;
        case Phase::TitleShown: leaveTitle(); return;
        case Phase::Story:
            if (skit) skit->tap();
            return;
        case Phase::Logo:
            // Set before the scene is replaced, so further taps during the two-second transition
            // fall through to the cases that do nothing.
            setPhase(Phase::Leaving);
            Director::getInstance()->replaceScene(TransitionFade::create(2, SelectScene::create()));
            return;
        // The screen is fading or leaving.
        case Phase::Cover:
        case Phase::ToStory:
        case Phase::Closing:
        case Phase::Leaving: return;
    }
}

std::vector<std::string> OpeningScene::requiredSheets() const {
    // Depends on secondPart, which init sets. Asked before that, it would give the first opening's
    // sheets for either part.
    if (secondPart)
        return sheetsHolding({"bg_op_1.5.png", "00_front.png", "40_front.png", "monster_revive_00.png", "skit/talk2.png",
                              "skit/logo_1.5.png"});
    return sheetsHolding({"op.png", "bg_op.png", "00_back_00.png", "skit/heroine_right_00.png", "skit/talk.png"});
}
