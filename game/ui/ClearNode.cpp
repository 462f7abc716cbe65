// ClearNode: making one · the reveal · closing · what tests read.
#include "ui/ClearNode.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleRules.h"
#include "core/EconomyTables.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/SetUpNode.h"
#include "core/TextFormat.h"
#include "engine/action/Action.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "persistence/DataManager.h"
#include "platform/LocaleManager.h"
#include "scenes/GameScene.h"
#include "scenes/SelectScene.h"
#include "ui/AnimationManager.h"
#include "ui/ClickSound.h"
#include "ui/NotiBar.h"
#include "ui/ScreenCover.h"
#include "ui/SmartButton.h"

using namespace engine;

namespace {

// Draw order among this node's own children: the picture lies over the panel, and the cover over
// both, so a fade hides everything the node shows. kShareZ orders a child of the panel,
// kShareBadgeZ a child of the share button, and kNoticeBarZ a child of the scene, so those three
// are not compared with the rest.
constexpr int kDimZ = 0;
constexpr int kPictureZ = 2200;
constexpr int kPanelZ = 2000;
constexpr int kShareZ = 2050;
constexpr int kShareBadgeZ = 2060;
constexpr int kCoverZ = 20000;
constexpr int kNoticeBarZ = 10500;
// The reveal's clock runs under this tag, so a skip or a close can stop it without stopping other
// actions on the node.
constexpr int kRevealTag = 0x636c;
constexpr float kTextSize = 18;
const Color4B kTitleColor(165, 245, 22, 255);
const Color4B kRowTitleColor(5, 166, 214, 255);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kCoinColor(255, 162, 2, 255);

using SaveList = std::vector<std::pair<std::string, std::string>>;

Label* makeLabel(float size, const Color4B& color) {
    auto* label = Label::createWithTTF("", Game::getTxtFontName(false), size);
    label->setTextColor(color);
    return label;
}

std::string localized(const char* key, int index) {
    return LocaleManager::getInstance()->getString(key, std::vector<int>{index}, "");
}

}  // namespace

// Times are seconds since show(), not gaps, and must not decrease, because show() subtracts each
// from the next to get its waits. A skip runs the steps in this same order. The share button has
// to stay in the last step: blockCallback() takes its growing scale as the sign that nothing is
// left to skip.
const ClearNode::RevealStep ClearNode::kReveal[] = {
    {0, &ClearNode::fadeInPicture},       {1, &ClearNode::noticeNewCharacter},
    {1.5f, &ClearNode::popInPanel},       {2.5f, &ClearNode::showTitle},
    {4, &ClearNode::showBgTitle},         {5, &ClearNode::showBgValue},
    {6, &ClearNode::showBossTitle},       {7, &ClearNode::showBossValue},
    {8, &ClearNode::showTimeTitle},       {9, &ClearNode::showTimeValue},
    {10, &ClearNode::showCoinTitle},      {11, &ClearNode::showCoinValue},
    {13, &ClearNode::showFirstClearBadge}, {14, &ClearNode::showCloseAndShare},
};
const size_t ClearNode::kRevealSteps = sizeof(kReveal) / sizeof(kReveal[0]);

// --- Making one ----------------------------------------------------------------------------------

ClearNode* ClearNode::create(GameScene* scene) { return createAndSetUp<ClearNode>(scene); }

// Builds the node hidden and calls show() last, because the reveal steps use the labels, buttons
// and badge that setupResultNode() creates.
bool ClearNode::setup(GameScene* owner) {
    game = Game::getInstance();
    scene = owner;
    setName("clearPanel");
    setVisible(false);
    DataManager::getInstance()->saveData(WATCHING_STORY_KEY, game->watchingStory, true);
    firstClear = game->firstClearStage[stage()];

    // The screen-wide button that cuts the reveal short. It is added first, so the dimming, the
    // picture and the panel are drawn over it.
    auto* skip = createScreenButton();
    skip->setName("clearSkip");
    skip->setPosition({0, -50});
    skip->addClickEventListener([this](Ref* sender) { blockCallback(sender); });
    addChild(skip);

    dimOverlay = createScreenBlack(150);
    addChild(dimOverlay, kDimZ);
    // Starts fully transparent; both ways of closing fade it in before they change what is on
    // screen.
    fadeCover = createScreenBlack(0);
    addChild(fadeCover, kCoverZ);
    clearPicture = Sprite::createWithSpriteFrameName("clear_boss.png");
    clearPicture->setPosition(0, 300);
    clearPicture->setOpacity(0);
    addChild(clearPicture, kPictureZ);

    setupResultNode();
    show();
    return true;
}

// Fills in every text from the game's state at this moment; the reveal later changes only
// visibility and scale. The close resets the play time and may reset the coins and move the boss
// count, but the labels keep the results they were built with.
void ClearNode::setupResultNode() {
    auto* locale = LocaleManager::getInstance();
    resultPanel = Node::create();
    resultPanel->setScale(0);
    addChild(resultPanel, kPanelZ);
    auto* background = Sprite::createWithSpriteFrameName("bg_popup_mini.png");
    resultPanel->addChild(background);
    const Size size = background->getContentSize();

    closeButton = SmartButton::create("btn_close.png", "", "", Widget::TextureResType::Plist);
    closeButton->setName("clearClose");
    const Size close = closeButton->getContentSize();
    // The background is centred on the panel's origin, so half its size reaches the top right
    // corner; the button is then pulled in by 0.8 of its own width.
    closeButton->setPosition(size.width / 2 - 0.8f * close.width, size.height / 2 - 10);
    closeButton->addClickEventListener([this](Ref* sender) { closeBtnCallback(sender); });
    closeButton->setVisible(false);
    resultPanel->addChild(closeButton, 10);

    titleLabel = makeLabel(24, kTitleColor);
    titleLabel->setAlignment(TextHAlignment::Center);
    titleLabel->setString(fillText(locale->getString("CLEAR_TITLE"), {localized("CHAR_NAME", stage())}));
    titleLabel->setPosition(0, 130);
    titleLabel->setVisible(false);
    resultPanel->addChild(titleLabel, 10);

    firstClearBadge = Sprite::createWithSpriteFrameName("result_badge.png");
    firstClearBadge->setAnchorPoint({0, 0.5f});
    firstClearBadge->setPosition(50, 85);
    firstClearBadge->setVisible(false);
    resultPanel->addChild(firstClearBadge, 10);
    const Size badge = firstClearBadge->getContentSize();
    badgeLabel = makeLabel(16, kWhite);
    badgeLabel->setAlignment(TextHAlignment::Right);
    badgeLabel->setAnchorPoint({1, 0.5f});
    badgeLabel->setString(fillText("%d", {kFirstClearDiamonds}));
    // Measured from the badge's bottom-left corner, since the label is the badge's child. It
    // therefore appears together with the badge and needs no reveal step.
    badgeLabel->setPosition(0.9f * badge.width, badge.height / 2);
    firstClearBadge->addChild(badgeLabel);

    // The rows: a title with its value directly under it, both from their top-left corner.
    struct Row {
        // Addresses of the member pointers, so that the loop below can create a label and store it
        // in its field in one go.
        Label** title;
        Label** value;
        const char* titleKey;
        Vec2 at;
        Color4B valueColor;
    };
    // A grid of two columns, x -210 and 40, and two lines, y 60 and -25, around the panel's
    // centre. getRowTitle() and getRowValue() count the rows in this order.
    const Row rows[] = {{&bgTitle, &bgValue, "CLEAR_BG_TITLE", {-210, 60}, kWhite},
                        {&bossTitle, &bossValue, "CLEAR_BOSS_TITLE", {40, 60}, kWhite},
                        {&timeTitle, &timeValue, "CLEAR_TIME_TITLE", {-210, -25}, kWhite},
                        {&coinTitle, &coinValue, "CLEAR_COIN_TITLE", {40, -25}, kCoinColor}};
    for (const Row& row : rows) {
        Label* title = *row.title = makeLabel(kTextSize, kRowTitleColor);
        title->setAnchorPoint({0, 1});
        title->setString(locale->getString(row.titleKey));
        title->setPosition(row.at);
        title->setVisible(false);
        resultPanel->addChild(title, 10);
        Label* value = *row.value = makeLabel(kTextSize, row.valueColor);
        value->setAnchorPoint({0, 1});
        // The title needs its string before this line, because its height decides where the value
        // starts: a title 20 high at y 60 puts the value's top edge at 40.
        value->setPosition(row.at.x, row.at.y - title->getContentSize().height);
        value->setVisible(false);
        resultPanel->addChild(value, 10);
    }
    // Brings the tower into the table's range for the name lookup and leaves the game's own value
    // as it is.
    const int tower = std::clamp(game->curTower, 0, TOWER_COUNT - 1);
    bgValue->setString(localized("TOWER_NAME", tower) + "\n" + localized("BOSS_BG_NAME", stage()));
    // The album's picture of the boss: by the boss count in the first eight towers, by the tower after.
    const int entry = game->curTower < 8 ? game->lastBoss : game->curTower + 42;
    // In the first eight towers the entry is lastBoss itself; after that curTower 8 reads entry 50
    // and curTower 11 reads entry 53. The boss's title and name go on two lines.
    bossValue->setString(
        fillText("%s%s%s", {localized("ALBUM_CHAR_TITLE", entry), "\n", localized("ALBUM_CHAR_NAME_CN", entry)}));
    // A negative play time is shown as zero. Hours are not capped, while minutes and seconds wrap
    // at 60: 3725 seconds gives 3725 / 3600 = 1, 62 % 60 = 2 and 5, shown as 1:02:05.
    const int64_t seconds = std::max<int64_t>(0, game->curRdPlayTime);
    timeValue->setString(fillText("%d:%02d:%02d", {seconds / 3600, seconds / 60 % 60, seconds % 60}));
    coinValue->setString(
        fillText("%s%s", {game->curRdTotalCoin.toUnitString(2), locale->getString("MONEY_UNIT_NAME")}));

    shareButton = SmartButton::create("btn_share_off.png", "", "", Widget::TextureResType::Plist);
    shareButton->setName("clearShare");
    shareButton->setPosition(0, -120);
    shareButton->setScale(0);
    shareButton->addClickEventListener([this](Ref* sender) { shareBtnCallback(sender); });
    resultPanel->addChild(shareButton, kShareZ);
    shareBadge = Sprite::createWithSpriteFrameName("batch_share.png");
    shareBadge->setAnchorPoint({0.8f, 0.6f});
    const Size share = shareButton->getContentSize();
    shareBadge->setPosition(share.width, share.height);
    // Decided once, when the panel is built. The badge hangs on the share button, so it stays
    // unseen at the button's scale 0 and grows in with it.
    shareBadge->setVisible(game->haveShareBonus());
    shareButton->addChild(shareBadge, kShareBadgeZ);
}

// lastBoss counts from 1 and the tables from 0, so lastBoss 1 gives stage 0; a lastBoss of 0 also
// gives 0, and one above STAGE_COUNT gives the last stage. It reads the live count, so its result
// can change once closeRepeatClear() has moved lastBoss.
int ClearNode::stage() const { return std::clamp(game->lastBoss - 1, 0, STAGE_COUNT - 1); }

// --- The reveal ----------------------------------------------------------------------------------

void ClearNode::show() {
    setVisible(true);
    nextReveal = 0;
    // One clock for the whole reveal: each moment waits for the time since the one before.
    std::vector<FiniteTimeAction*> timeline;
    // Turns moments into waits: the step at 0 gets none, the one at 1 waits 1 second, the one at
    // 1.5 waits 0.5, and the badge at 13 waits 2 after the coins at 11. Two steps with equal times
    // would run one right after the other.
    float previous = 0;
    for (size_t i = 0; i < kRevealSteps; ++i) {
        if (kReveal[i].at > previous) timeline.push_back(DelayTime::create(kReveal[i].at - previous));
        previous = kReveal[i].at;
        timeline.push_back(CallFunc::create([this, i] { runRevealStep(i); }));
    }
    // Ends a clock that may still be running, so that calling show() again starts the reveal over
    // instead of running two clocks side by side.
    stopActionByTag(kRevealTag);
    runAction(Sequence::create(timeline))->setTag(kRevealTag);
}

// Both the clock and the skip come through here, and nextReveal keeps a step from running twice.
// Once step 5 has run, nextReveal is 6, and a late call for 5 returns at once.
void ClearNode::runRevealStep(size_t index) {
    if (index < nextReveal || index >= kRevealSteps) return;
    // Moved on before the step runs; the skip loop in blockCallback() relies on it to reach its
    // end.
    nextReveal = index + 1;
    const RevealStep& step = kReveal[index];
    std::invoke(step.run, this);
}

void ClearNode::blockCallback(Ref*) {
    // Only during the reveal: once the share button has begun to pop in, everything shows.
    if (closing || shareButton->getScale() != 0) return;
    // The clock goes first, since the loop now runs all that it was still waiting for. Steps with
    // an animation of their own, such as the panel's pop-in, are started at once but still take
    // their usual time. A second tap before the share button has grown finds nothing left to run.
    stopActionByTag(kRevealTag);
    while (nextReveal < kRevealSteps) runRevealStep(nextReveal);
}

void ClearNode::fadeInPicture() { clearPicture->runAction(FadeIn::create(1.0f)); }

// The bar is added to the scene and not to this node, so hiding the panel does not hide it.
// Nothing is shown when the stage's character is already unlocked.
void ClearNode::noticeNewCharacter() {
    if (game->charUnlocked[stage()]) return;
    auto* bar = NotiBar::create();
    bar->setName("notiBar");
    bar->setPosition(0, Game::SCREEN_SIZE.height);
    scene->addChild(bar, kNoticeBarZ);
    bar->show(LocaleManager::getInstance()->getString("NEW_CHAR_NOTI_TEXT"));
}

void ClearNode::popInPanel() { AnimationManager::scaleUpWithBackOut(resultPanel, 0, kPopSeconds); }
void ClearNode::showTitle() { titleLabel->setVisible(true); }
void ClearNode::showBgTitle() { bgTitle->setVisible(true); }
void ClearNode::showBgValue() { bgValue->setVisible(true); }
void ClearNode::showBossTitle() { bossTitle->setVisible(true); }
void ClearNode::showBossValue() { bossValue->setVisible(true); }
void ClearNode::showTimeTitle() { timeTitle->setVisible(true); }
void ClearNode::showTimeValue() { timeValue->setVisible(true); }
void ClearNode::showCoinTitle() { coinTitle->setVisible(true); }
void ClearNode::showCoinValue() { coinValue->setVisible(true); }
// On a repeat clear this step still runs but leaves the badge hidden, so the reveal takes the same
// time either way.
void ClearNode::showFirstClearBadge() { firstClearBadge->setVisible(firstClear); }

// The close button first appears here, so the player cannot close the panel before every row has
// been shown, by the clock or by a skip.
void ClearNode::showCloseAndShare() {
    closeButton->setVisible(true);
    AnimationManager::scaleUpWithBackOut(shareButton, 0, kPopSeconds);
}

// --- Closing -------------------------------------------------------------------------------------

void ClearNode::closeBtnCallback(Ref*) {
    // Without this guard a second tap during the fade would pay the diamonds again or move the
    // climb on twice.
    if (closing) return;
    closing = true;
    // Nothing of the reveal comes back after the close, its close button least of all.
    stopActionByTag(kRevealTag);
    // Counts every step as done, so runRevealStep() turns down any call that still arrives.
    nextReveal = kRevealSteps;
    playClickSound();
    closeButton->setVisible(false);
    // Logged before the branches below, which may change curTower, so the event names the tower
    // just fought: curTower 0 logs Tower1_finish.
    game->logAnalyticsEvent(fillText("Tower%d_finish", {game->curTower + 1}));
    dimOverlay->runAction(FadeOut::create(kCoverSeconds));
    AnimationManager::scaleDownWithBackIn(resultPanel, 0, kPopSeconds);
    // Cleared in memory here; each of the two branches writes the matching zero to disk with the
    // rest of its changes.
    game->curRdPlayTime = 0;
    ++game->clearsThisRun;
    if (firstClear) closeFirstClear();
    else closeRepeatClear();
}

void ClearNode::closeFirstClear() {
    // The bonus, the spent first clear and the story to watch go to disk together: a stop before
    // the story has started plays it at the next start, and it is paid once.
    const int s = stage();
    // The tower, floor and boss count are left alone on this path. Memory is changed first, and
    // the save below then writes the new diamond total from it.
    game->diamond += kFirstClearDiamonds;
    game->firstClearStage[s] = false;
    game->watchingStory = true;
    DataManager::getInstance()->saveDataTogether({{DIAMOND_KEY, DataManager::toText(game->diamond)},
                                                  {indexedKey(FIRST_CLEAR_STAGE_KEY, s), DataManager::toText(false)},
                                                  {WATCHING_STORY_KEY, DataManager::toText(true)},
                                                  {CURR_RD_TOTAL_PLAY_TIME_KEY, DataManager::toText(0LL)}},
                                                 true);
    // The callback runs after the full fade, so the story is set up behind black.
    fadeCover->runAction(Sequence::create(FadeIn::create(kCoverSeconds), CallFunc::create([this] {
                                              // The tower's advance is the story's to make, at its end;
                                              // the panel's part is over.
                                              scene->setupStoryScene();
                                              // The scene stays on this path, so the cover has to
                                              // be cleared and the node hidden by hand.
                                              // closeRepeatClear() replaces the whole scene and
                                              // needs neither.
                                              fadeCover->setOpacity(0);
                                              setVisible(false);
                                          })));
}

void ClearNode::closeRepeatClear() {
    const int tower = std::clamp(game->curTower, 0, TOWER_COUNT - 1);
    const int boss = game->getCurTopBoss();
    // Worked out before curTower and the floors change below. The result is kept because it also
    // decides, at the end, what is saved and which scene follows.
    const bool towerCleared = boss == TOTAL_FLOOR[tower];
    SaveList saves;
    // Takes numbers and flags alike through DataManager::toText(). The coin total bypasses it,
    // because a TrillionNumber is stored as its own number string.
    auto save = [&saves](const std::string& key, auto value) { saves.emplace_back(key, DataManager::toText(value)); };
    // The comparison with >= also catches a tower beyond the table, which the clamp above has
    // already treated as the last one.
    if (towerCleared && game->curTower >= TOWER_COUNT - 1) {
        // The last boss of all, beaten again: the climb goes on from the first of the four
        // later towers, floor 1, the 361st floor of the round.
        game->trainLevel[0] = 0;
        // Both indices count from 0: the hero stands at the eighth tower on the map and goes on to
        // the ninth.
        game->lastTower = 7;
        game->curTower = 8;
        game->birthFloor = 1;
        game->curTopFloor = 1;
        game->allRdTopFloor = floorsBeforeTower(8) + 1;
        game->lastBoss = STAGE_COUNT;
        game->curRdTotalCoin = TrillionNumber();
        save(CURR_TOWER_KEY, game->curTower);
        save(LAST_TOWER_KEY, game->lastTower);
        save(CURR_TOP_FLOOR_KEY, game->curTopFloor);
        save(indexedKey(TRAIN_LEVEL_KEY, 0), 0);
        save(BIRTH_FLOOR_KEY, game->birthFloor);
        save(ALL_RD_TOP_FLOOR_KEY, game->allRdTopFloor);
        save(LAST_BOSS_KEY, game->lastBoss);
        saves.emplace_back(CURR_RD_TOTAL_COIN_KEY, game->curRdTotalCoin.toNumString());
    } else {
        // A cleared tower leads to floor 1 of the next one with the first training level and the
        // birth floor reset. Otherwise the climb goes up one floor in the same tower, so
        // curTopFloor 20 becomes 21 and the tower's own keys need no saving.
        if (towerCleared) {
            game->trainLevel[0] = 0;
            game->birthFloor = 1;
            game->curTopFloor = 1;
            game->curTower += 1;
            save(CURR_TOWER_KEY, game->curTower);
            save(indexedKey(TRAIN_LEVEL_KEY, 0), 0);
            save(BIRTH_FLOOR_KEY, game->birthFloor);
        } else {
            game->curTopFloor += 1;
        }
        save(CURR_TOP_FLOOR_KEY, game->curTopFloor);
        // Grows by one in both cases, because floor 1 of the next tower is also the next floor of
        // the round.
        game->allRdTopFloor += 1;
        // After the last boss of all, the boss count stays at the last story, as the battle keeps it.
        if (!game->gameFinished) game->lastBoss = std::min(game->lastBoss + 1, STAGE_COUNT);
        game->curRdTotalCoin = TrillionNumber();
        save(ALL_RD_TOP_FLOOR_KEY, game->allRdTopFloor);
        save(LAST_BOSS_KEY, game->lastBoss);
        saves.emplace_back(CURR_RD_TOTAL_COIN_KEY, game->curRdTotalCoin.toNumString());
    }
    save(CURR_RD_TOTAL_PLAY_TIME_KEY, 0LL);
    if (towerCleared) {
        // The map comes next: a stop in the fade brings the walk back at the next start.
        game->selectingScene = true;
        save(SELECTING_SCENE_KEY, true);
    }
    // Written before the fade starts and not in its callback, so the new position is already on
    // disk during the two seconds of cover.
    DataManager::getInstance()->saveDataTogether(saves, true);

    // towerCleared is captured by value: curTower has moved on by now, so the comparison could not
    // be made again here. The casts give both branches of the conditional one type.
    fadeCover->runAction(Sequence::create(FadeIn::create(kCoverSeconds), CallFunc::create([towerCleared] {
                                              Scene* next = towerCleared ? static_cast<Scene*>(SelectScene::create())
                                                                         : static_cast<Scene*>(GameScene::create());
                                              // The cover is already fully black, so the
                                              // transition itself is given no time.
                                              Director::getInstance()->replaceScene(TransitionFade::create(0, next));
                                          })));
}

// The scene does the sharing. The badge stays until removeShareNoti() is called, so a tap alone
// does not remove it.
void ClearNode::shareBtnCallback(Ref*) {
    playClickSound();
    scene->shareBtnCallback();
}

void ClearNode::removeShareNoti() { shareBadge->setVisible(false); }

// --- What tests read -----------------------------------------------------------------------------

Label* ClearNode::getRowTitle(int row) const {
    // Must keep the order of the rows in setupResultNode(). An index outside 0 to 3 gives nullptr
    // instead of reading past the array.
    Label* const titles[] = {bgTitle, bossTitle, timeTitle, coinTitle};
    return row >= 0 && row < 4 ? titles[row] : nullptr;
}

Label* ClearNode::getRowValue(int row) const {
    // Listed in the same order as in getRowTitle(), so that one index gives a title and the value
    // that belongs to it.
    Label* const values[] = {bgValue, bossValue, timeValue, coinValue};
    return row >= 0 && row < 4 ? values[row] : nullptr;
}
