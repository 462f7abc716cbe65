// Battlefield: creation · the frame · spawning and progress · fighting · bosses and towers ·
// blue chests · support skills · touches · what the host reads.
#include "battle/Battlefield.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "battle/Army.h"
#include "battle/BattleRules.h"
#include "battle/BattleTables.h"
#include "battle/Enemy.h"
#include "battle/Floor.h"
#include "battle/GameSceneHooks.h"
#include "core/SetUpNode.h"
#include "battle/Treasure.h"
#include "core/BuildSettings.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/action/Action.h"
#include "engine/action/Animate.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/Touch.h"
#include "engine/render/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "persistence/DataManager.h"

using namespace engine;

namespace {

constexpr bool kEncrypted = true;
// The battlefield now in the scene, handed out by current(). Set in onEnter and cleared in onExit
// or the destructor; it holds no reference, so it must not outlive the node.
Battlefield* gCurrent = nullptr;

bool active(const Game& g, int skill) { return g.skillActive[skill] > 0; }

// The pace of the timers while support skill 0 runs.
float skillZeroPace(const Game& g) { return 1.5f + 0.1f * static_cast<float>(g.skillLevel[0] - 1); }

// Reads a whole number from the build settings. Text with trailing characters such as "12x", zero,
// a negative number or anything from 1000000 up gives the fallback, so callers get a positive
// value whenever their fallback is positive.
int settingOr(const char* name, int fallback) {
    const std::string text = BuildSettings::get(name);
    if (text.empty()) return fallback;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return (end && *end == '\0' && value > 0 && value < 1000000) ? static_cast<int>(value) : fallback;
}

Animation* loopFrames(std::initializer_list<const char*> names, float delay) {
    auto* animation = Animation::create();
    for (const char* name : names) animation->addSpriteFrameWithName(name);
    animation->setDelayPerUnit(delay);
    return animation;
}

}  // namespace

// --- creation ----------------------------------------------------------------------------------

Battlefield* Battlefield::create(GameSceneHooks* scene, PageView* pageView) {
    return createAndSetUp<Battlefield>(scene, pageView);
}

// The touch listener goes with the node: the dispatcher drops a node's listeners when it is
// destroyed.
Battlefield::~Battlefield() {
    // The test matters when a new battlefield has already entered: the old one going away must not
    // clear the newer pointer.
    if (gCurrent == this) gCurrent = nullptr;
}

// Fails without a page view, because every monster, floor, chest and unit becomes its child. The
// scene may be null, and the code tests it before each call on it.
bool Battlefield::setup(GameSceneHooks* hooks, PageView* view) {
    if (!view) return false;
    game = Game::getInstance();
    scene = hooks;
    pageView = view;
    totalFloor = towerFloorCount(*game);
    maxCharsOnField = settingOr("battleMaxCharsOnField", kDefaultMaxCharsOnField);
    clearBlueChances = true;
    bossAlertPlaced = false;
    game->blueChestFloor = -1;
    blueFloor = 0;
    blueTimer = 0;
    game->bossFocus = true;
    std::fill(std::begin(charTimers), std::end(charTimers), 0.0f);
    std::fill(std::begin(spCharTimers), std::end(spCharTimers), 0.0f);
    autoHeroTimer = 0;
    holdHeroCooldown = 0;

    // Enemies come first: setupBackground looks up the boss with enemyOfFloor to place the alert.
    setupEnemy();
    setupBackground();

    touchListener = EventListenerTouchOneByOne::create();
    // The touch is not swallowed, so the page view can still receive it and scroll.
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
    return true;
}

void Battlefield::setupEnemy() {
    const int tower = towerIndex(*game);
    // Up to tower index 7 the kind rises with every tenth floor, counted on from the earlier
    // towers. In tower 0 the base is 1, so floors 1 to 9 take kind 1 and floor 10 takes kind 2.
    // From index 8 one kind serves the whole tower: 8 gives 37 and 11 gives 40.
    const int base = floorsBeforeTower(tower) / 10 + 1;
    const float width = Game::SCREEN_SAFE_WIDTH;
    enemies.clear();
    for (int f = 1; f <= totalFloor; ++f) {
        const int kind = tower >= 8 ? tower + 29 : base + f / 10;
        Enemy* enemy = Enemy::create(f, tower, kind);
        enemy->setPosition(width * static_cast<float>(f - 1) + 0.8f * width, 80);
        pageView->addChild(enemy, 2000 + f);
        // Entry f - 1 belongs to floor f. The units' 0-based floorNum and the page index use this
        // same position, so the order must not change.
        enemies.emplace_back(enemy);
        // Visibility is more than looks here: checkCollision ignores a hidden monster, so floors
        // below the birth floor or above the top one cannot be fought on.
        enemy->setVisible(game->birthFloor <= f && f <= game->curTopFloor);
    }
}

void Battlefield::setupBackground() {
    const Size pageSize = pageView->getContentSize();
    Size backgroundSize = pageSize;
    for (int f = 1; f <= totalFloor; ++f) {
        auto* page = Layout::create(pageSize);
        auto* holder = Node::create();
        page->addChild(holder);
        Floor* floor = Floor::create(f);
        floor->setAnchorPoint({0, 0});
        holder->addChild(floor);
        auto* cover = Sprite::create("black.png");
        cover->setOpacity(150);
        cover->setAnchorPoint({0, 0});
        // The picture is stretched over the whole page.
        const Size picture = cover->getContentSize();
        // A picture without a size would make the scale a division by zero.
        if (picture.width > 0 && picture.height > 0)
            cover->setScale(pageSize.width / picture.width, pageSize.height / picture.height);
        // The cover is also the lock itself: isFloorUnlocked reads its visibility, so hiding it
        // for any other reason would open the floor to taps.
        cover->setVisible(f > game->curTopFloor);
        holder->addChild(cover, 10000);
        pageView->insertPage(page, f - 1);
        floors.push_back(floor);
        covers.push_back(cover);
        if (f == 1) backgroundSize = floor->getContentSize();
    }
    pageView->addEventListener([this](Ref* sender, ScrollView::EventType type) { scrollViewCallback(sender, type); });
    pageView->setCurrentPageIndex(game->birthFloor - 1);

    const float screenWidth = Game::SCREEN_SIZE.width;
    savePoint = Sprite::createWithSpriteFrameName("save_point_00.png");
    savePoint->setPosition(screenWidth * static_cast<float>(game->birthFloor - 1) + 100, 100);
    pageView->addChild(savePoint, 50);
    savePoint->runAction(RepeatForever::create(
        Animate::create(loopFrames({"save_point_00.png", "save_point_01.png"}, 0.2f))));

    bossAlert = Sprite::createWithSpriteFrameName("alert_boss_00.png");
    bossAlert->setName("bossAlert");
    bossAlert->setAnchorPoint({0.5f, 1});
    // The boss index can lie past this tower's last floor, so it is held to that floor; with no
    // matching monster the alert keeps its default position until updateBoss places it.
    if (Enemy* boss = enemyOfFloor(std::min(game->getCurTopBoss(), totalFloor)))
        bossAlert->setPosition(boss->getPosition() - Vec2(0, 30));
    bossAlert->setVisible(false);
    pageView->addChild(bossAlert, 11000);
    bossAlert->runAction(RepeatForever::create(
        Animate::create(loopFrames({"alert_boss_00.png", "alert_boss_01.png"}, 0.8f))));
    // The four moves cancel out, so the alert does not drift over many repeats. They take 0.4 s
    // and the pause 1.2 s, which matches the 1.6 s of the two-picture loop above.
    bossAlert->runAction(RepeatForever::create(Sequence::create(
        MoveBy::create(0.1f, {0, 10}), MoveBy::create(0.1f, {0, -10}), MoveBy::create(0.1f, {0, 10}),
        MoveBy::create(0.1f, {0, -10}), DelayTime::create(1.2f))));

    setContentSize(backgroundSize);
}

void Battlefield::onEnter() {
    Node::onEnter();
    gCurrent = this;
}

void Battlefield::onExit() {
    if (gCurrent == this) gCurrent = nullptr;
    Node::onExit();
}

// --- the frame ---------------------------------------------------------------------------------

void Battlefield::update(float dt) {
    // A reset freezes the whole field. Once the tower is cleared only spawning and progress stop:
    // units already out still act, get removed and share the frame with the enemies. Removal
    // follows both process calls, so a unit that reaches scale 0 in this frame leaves in the same
    // frame.
    if (game->gameResetting) return;
    if (game->battleStarted && !game->gameClear) spawnAndAdvance(dt);
    process(heroes, dt);
    process(chars, dt);
    removeFinishedUnits();
    updateEnemies(dt);
    updateBlueTreasure(dt);
    updateBoss();
    keepBossInView();
}

// --- spawning and progress ---------------------------------------------------------------------

void Battlefield::spawnAndAdvance(float dt) {
    // Set again each frame because the birth floor can change during the battle.
    savePoint->setPosition(Game::SCREEN_SIZE.width * static_cast<float>(game->birthFloor - 1) + 100, 100);
    holdSummon(dt);
    spawnCharacters(dt);
    spawnAutoHero(dt);
    advanceTopFloor();
    if (active(*game, 3)) killEnemyOnScreen();
}

void Battlefield::holdSummon(float dt) {
    // The cooldown runs down even while the skill is off or no finger is down. It is charged only
    // after a summon, so a full field costs nothing and the next hero comes as soon as there is
    // room.
    if (holdHeroCooldown > 0) holdHeroCooldown -= dt;
    if (!active(*game, 4) || !touchHeld || holdHeroCooldown > 0) return;
    if (static_cast<int>(heroes.size()) >= game->maxHero) return;
    summonHero(currentPage());
    // Holding the tap summons (level + 2) heroes a second.
    holdHeroCooldown = 1.0f / static_cast<float>(game->skillLevel[4] - 1 + 3);
}

void Battlefield::spawnCharacters(float dt) {
    const bool paced = active(*game, 0);
    // Picks a 1-based floor; callers subtract 1 for the index the units take. While skill 6 runs,
    // the top floor replaces the birth floor with a chance of 40% at level 1 and 43% at level 2.
    auto spawnFloor = [this]() {
        int floor = game->birthFloor;
        if (active(*game, 6) &&
            (0.4f + 0.03f * static_cast<float>(game->skillLevel[6] - 1)) * 100 > static_cast<float>(Random::next() % 100))
            floor = game->curTopFloor;
        return std::clamp(floor, 1, totalFloor);
    };
    // Advances the timer it is given and tells whether the interval has passed. With skill 0 at
    // level 1 the pace is 1.5, so a rate of 6 s becomes 4 s. It must run once per kind and frame,
    // or time would count twice.
    auto due = [&](float& timer, float rate) {
        timer += dt;
        const float interval = paced ? rate / skillZeroPace(*game) : rate;
        return timer >= interval;
    };
    for (int k = 0; k < CHAR_COUNT; ++k) {
        // A kind at level 0 is skipped before its timer advances, so it starts its first wait from
        // zero when it gains a level.
        if (game->charLevel[k] < 1) continue;
        if (!due(charTimers[k], game->charAppearRate[k])) continue;
        // A full field waits: the timer stays due and spawns as soon as there is room.
        if (static_cast<int>(chars.size()) >= maxCharsOnField) continue;
        if (Char* unit = Char::create(k, spawnFloor() - 1)) addUnit(unit, 9000 + k, chars);
        charTimers[k] = 0;
    }
    // The special characters share the list and the limit with the party characters, so they get
    // only the room the loop above has left.
    for (int k = 0; k < SP_CHAR_COUNT; ++k) {
        if (game->spCharLevel[k] < 1) continue;
        if (!due(spCharTimers[k], game->spCharAppearRate[k])) continue;
        if (static_cast<int>(chars.size()) >= maxCharsOnField) continue;
        if (SpChar* unit = SpChar::create(k, spawnFloor() - 1)) addUnit(unit, 9000 + k, chars);
        spCharTimers[k] = 0;
    }
}

// Rolls for a free hero every 5 s, with a 3% chance at level 1 and one point more per level. Skill
// 0 shortens the wait and raises the chance: at its level 1 the period is about 3.3 s and 3%
// becomes 4.5, cut to 4.
void Battlefield::spawnAutoHero(float dt) {
    const int t13 = game->trainLevel[13];
    if (t13 < 1) return;
    const bool paced = active(*game, 0);
    autoHeroTimer += dt;
    const float period = paced ? 5.0f / skillZeroPace(*game) : 5.0f;
    if (autoHeroTimer <= period) return;
    float chance = (0.03f + 0.01f * static_cast<float>(t13 - 1)) * 100;
    if (paced) chance *= skillZeroPace(*game);
    if (Random::next() % 100 < static_cast<int>(chance) && static_cast<int>(heroes.size()) < game->maxHero)
        summonHero(std::max(game->birthFloor - 1, 0));
    // Unlike the characters' timers, this one restarts after a failed roll or a full field too, so
    // a missed hero is not made up later.
    autoHeroTimer = 0;
}

void Battlefield::advanceTopFloor() {
    const int t = game->curTopFloor;
    // A boss floor is left to updateBoss and advancePastBoss, and the last floor has nothing above
    // it. Other floors advance at most one per frame, when their monster is dead.
    if (t == game->getCurTopBoss() || t >= totalFloor) return;
    Enemy* top = enemyOfFloor(t);
    if (!top || !top->dead) return;
    ++game->curTopFloor;
    ++game->allRdTopFloor;
    unlockFloor(t + 1);
    // The old top floor number is the page index of the new one: with t at 7, floor 8 opens and
    // page 7 shows it.
    scrollToUnlockedFloor(t);
    // Both counts in one transaction: a stop between single writes would leave the round's
    // floor count a floor behind the tower's for good.
    DataManager::getInstance()->saveDataTogether(
        {{CURR_TOP_FLOOR_KEY, DataManager::toText(game->curTopFloor)},
         {ALL_RD_TOP_FLOOR_KEY, DataManager::toText(game->allRdTopFloor)}},
        kEncrypted);
}

// Leaves the view alone while it is already scrolling by itself, while the player is on the blue
// chest's page, or while the scene holds it. With no chest, blueChestFloor is -1 and the
// comparison is with -2, which no page matches.
void Battlefield::scrollToUnlockedFloor(int page) {
    if (pageView->isAutoScrolling()) return;
    if (currentPage() == game->blueChestFloor - 1) return;
    if (scene && scene->isScrollHold()) return;
    pageView->scrollToPage(std::clamp(page, 0, totalFloor - 1), 3.0f);
}

// Does not check maxHero; each caller does so first. The floor index is clamped, so any page may
// be passed.
Army* Battlefield::summonHero(int floorIndex) {
    Hero* hero = Hero::create(std::clamp(floorIndex, 0, totalFloor - 1));
    if (hero) addUnit(hero, 10000, heroes);
    return hero;
}

// The unit is held twice, as a child of the page view and in the list, so removeFinishedUnits has
// to take it out of both. The layers put characters at 9000 and up, heroes above them at 10000 and
// the boss alert on top at 11000.
void Battlefield::addUnit(Army* unit, int z, std::vector<RefPtr<Army>>& list) {
    // A unit made without a floor is never put on the field.
    if (unit->floorNum < 0 || unit->floorNum >= totalFloor) return;
    pageView->addChild(unit, z);
    list.emplace_back(unit);
    if (&list == &heroes) noteHeroCount();
}

void Battlefield::noteHeroCount() {
    const int count = static_cast<int>(heroes.size());
    // Only a new record is saved, so an ordinary summon causes no write.
    if (count <= game->questMaxHeroOnScreenCount) return;
    game->questMaxHeroOnScreenCount = count;
    DataManager::getInstance()->saveData(QUEST_COUNTER_MAX_HERO_ON_SCREEN_KEY, count, kEncrypted);
}

void Battlefield::removeFinishedUnits() {
    // Walking backwards lets an erase shift only entries that were already looked at.
    for (size_t i = heroes.size(); i-- > 0;) {
        if (heroes[i]->getScale() != 0) continue;
        heroes[i]->removeFromParent();
        heroes.erase(heroes.begin() + static_cast<long>(i));
        if (!game->tutorFinished && game->curTopFloor >= 2 && game->tutorIndex == 6 && scene)
            scene->nextTutorStep();
    }
    for (size_t i = chars.size(); i-- > 0;) {
        if (chars[i]->getScale() != 0) continue;
        chars[i]->removeFromParent();
        chars.erase(chars.begin() + static_cast<long>(i));
    }
}

void Battlefield::updateEnemies(float dt) {
    for (auto& enemy : enemies) enemy->update(dt);
}

// --- fighting ----------------------------------------------------------------------------------

void Battlefield::process(const std::vector<RefPtr<Army>>& list, float dt) {
    const std::vector<RefPtr<Army>> units = list;  // units may be added while they act
    const int p = currentPage();
    for (const auto& ref : units) {
        Army* u = ref.get();
        // Units that are done (scale 0) or were never placed take no part.
        if (u->getScale() == 0 || u->floorNum < 0 || u->floorNum >= static_cast<int>(enemies.size())) continue;
        Enemy* m = enemies[static_cast<size_t>(u->floorNum)].get();
        // Units more than two pages away are hidden but go on walking and fighting, since
        // checkCollision looks at the monster's visibility and not at theirs.
        u->setVisible(p - 2 <= u->floorNum && u->floorNum <= p + 2);
        if (checkCollision(u, m)) {
            u->isAttacking = true;
            // Attack sounds are for units within one page of the view, and stay off while a boss
            // waits for its tap, or the units round it would keep sounding.
            u->playSound = p - 1 <= u->floorNum && u->floorNum <= p + 1 && !m->isReadyToDie();
            // A new attack starts only when the timer has fallen below zero; in between, the unit
            // just stays marked as attacking.
            if (u->attkTimer < 0) {
                // The gap is zero or negative here, as the collision test has passed. With the
                // monster's edge at 700, the unit at 690 and a reach of 20, it is -10, the
                // distance overrun.
                u->setRange((m->getPositionX() - m->getContentSize().width * 0.5f) - (u->getPositionX() + u->attkRange));
                u->attack();
                // The blow lands later, and by then the unit may have left its list and the page
                // view; these references keep both sides alive until the callback has run. The
                // sequence runs on the battlefield, so removing the unit does not cancel it. A
                // hero with a delay of 0.2 s strikes after 0.2 + 0.175 = 0.375 s.
                RefPtr<Army> unit(u);
                RefPtr<Enemy> monster(m);
                runAction(Sequence::create(DelayTime::create(u->attkDelay + 0.5f * u->getAttkDuration()),
                                           CallFunc::create([this, unit, monster] { battle(unit.get(), monster.get()); })));
            }
        } else {
            u->isAttacking = false;
        }
        // Comes last so that the unit moves with this frame's isAttacking already settled.
        u->update(dt);
    }
}

// True while a walking unit stands between its reach before the monster's left edge and a quarter
// of the width past the monster's centre. For a monster at 800 that is 200 wide and a reach of 20,
// that means x from 680 to 850.
bool Battlefield::checkCollision(Army* u, Enemy* m) const {
    if (!u || !m || !m->isVisible()) return false;
    if (u->dead || !u->isWalking || m->dead || u->isWalkingBack) return false;
    const float halfWidth = m->getContentSize().width * 0.5f;
    return m->getPositionX() - halfWidth <= u->getPositionX() + u->attkRange &&
           u->getPositionX() <= m->getPositionX() + 0.25f * m->getContentSize().width;
}

void Battlefield::battle(Army* u, Enemy* m) {
    // Several blows can be under way at one monster. Those landing after the killing one stop
    // here, so its coins are not paid again by them.
    if (game->gameResetting || m->dead) return;
    // The monster is hurt first, because the counter-blow needs to know whether this blow killed
    // it or left a boss waiting for its tap.
    m->hurt(u->getFinalDamage());
    u->hurt(m->getFinalDamage(), m->dead || m->isReadyToDie());
    if (!m->dead) return;
    const int p = currentPage();
    payKill(m, p - 1 <= m->floorNum && m->floorNum <= p + 2);
    u->killedTarget = true;
}

// The coins are paid wherever the monster falls; only the sound depends on the view and on no
// video playing.
void Battlefield::payKill(Enemy* m, bool nearView) {
    payMonsterCoins(*game, m->getFinalCoinDrop());
    if (nearView && !game->videoPlaying) playSfx(*game, KILL_SFX);
}

// --- bosses and towers -------------------------------------------------------------------------

bool Battlefield::isBossWaiting() const {
    const Enemy* m = enemyOfFloor(game->getCurTopBoss());
    return m && m->isReadyToDie() && !m->dead;
}

void Battlefield::updateBoss() {
    if (!game->battleStarted || game->gameResetting || game->gameClear) return;
    const int b = game->getCurTopBoss();
    Enemy* m = enemyOfFloor(b);
    if (!m) return;
    if (m->bossKilled) {
        // A boss beaten before dies outright. Its coins were paid by the killing blow already;
        // the boss's fall pays them once more.
        payKill(m, true);
        advancePastBoss(m);
    } else if (m->isReadyToDie()) {
        bossAlert->setVisible(true);
        // The view jumps to the boss once, not every frame, so the player can scroll away while it
        // waits.
        if (!bossAlertPlaced) {
            bossAlert->setPosition(m->getPosition() - Vec2(0, 30));
            pageView->setCurrentPageIndex(b - 1);
            bossAlertPlaced = true;
        }
    }
}

void Battlefield::advancePastBoss(Enemy* m) {
    // What changes here is saved in one transaction: a stop between single writes would leave
    // the next tower with the old one's floors, or a boss count one behind for good.
    std::vector<std::pair<std::string, std::string>> saved;
    auto save = [&saved](std::string key, int value) { saved.emplace_back(std::move(key), DataManager::toText(value)); };
    if (m->isLastBoss) {
        game->gameClear = true;
        // The view stays on the boss only in tower index 11, where nothing follows. In lower
        // towers the floor numbers below are about to change, and keepBossInView would pin the
        // page to the next tower's boss. This must be read before curTower goes up.
        game->bossFocus = game->curTower > 10;
        if (game->curTower <= 10) {
            // On to the next tower, from its first floor.
            game->trainLevel[0] = 0;
            // The price follows the level, or training 0's first level in the next tower
            // would cost what its old level did.
            game->updateTrainPrice(0);
            game->birthFloor = 1;
            game->curTopFloor = 1;
            ++game->curTower;
            ++game->allRdTopFloor;
            save(CURR_TOWER_KEY, game->curTower);
            save(ALL_RD_TOP_FLOOR_KEY, game->allRdTopFloor);
            save(CURR_TOP_FLOOR_KEY, game->curTopFloor);
            save(indexedKey(TRAIN_LEVEL_KEY, 0), game->trainLevel[0]);
            save(BIRTH_FLOOR_KEY, game->birthFloor);
        }
    } else {
        // A boss within the tower only opens the next floor: from floor 10 the top becomes 11 and
        // the view goes to page 10.
        ++game->curTopFloor;
        ++game->allRdTopFloor;
        unlockFloor(game->curTopFloor);
        scrollToUnlockedFloor(game->curTopFloor - 1);
        save(CURR_TOP_FLOOR_KEY, game->curTopFloor);
        save(ALL_RD_TOP_FLOOR_KEY, game->allRdTopFloor);
    }
    if (!game->gameFinished) {
        // There are 40 bosses: the count never runs past the last one.
        game->lastBoss = std::min(game->lastBoss + 1, BOSS_COUNT);
        save(LAST_BOSS_KEY, game->lastBoss);
    }
    // Nothing is collected when the last tower is cleared again after the game is finished, so the
    // transaction is skipped.
    if (!saved.empty()) DataManager::getInstance()->saveDataTogether(saved, kEncrypted);
}

void Battlefield::keepBossInView() {
    // Runs every frame, so the page cannot be scrolled away while both flags are set. The clamp
    // covers a boss index that does not fit this tower.
    if (game->gameClear && game->bossFocus)
        pageView->setCurrentPageIndex(std::clamp(game->getCurTopBoss(), 1, totalFloor) - 1);
}

// --- floors and support skills -----------------------------------------------------------------

void Battlefield::unlockFloor(int f) {
    if (f < 1 || f > totalFloor) return;
    // Showing the monster makes it open to attack and hiding the cover makes the floor count as
    // unlocked; the two have to change together.
    enemies[static_cast<size_t>(f - 1)]->setVisible(true);
    covers[static_cast<size_t>(f - 1)]->setVisible(false);
}

bool Battlefield::isFloorUnlocked(int f) const {
    return f >= 1 && f <= totalFloor && !covers[static_cast<size_t>(f - 1)]->isVisible();
}

// Skill 3 calls this each frame: the monster on the current page takes a blow equal to its own hit
// points. Locked floors and bosses are left out, and from tower index 8 every tenth floor as well,
// such as page 9, which is floor 10.
void Battlefield::killEnemyOnScreen() {
    const int p = currentPage();
    if (!isFloorUnlocked(p + 1)) return;
    Enemy* m = enemies[static_cast<size_t>(p)].get();
    if (m->isBoss || m->isLastBoss) return;
    if (towerIndex(*game) >= 8 && (p + 1) % 10 == 0) return;
    m->hurt(m->getHp());
}

// --- blue chests -------------------------------------------------------------------------------

void Battlefield::clearAllBlueChances() {
    for (auto& enemy : enemies) enemy->blueChance = false;
}

void Battlefield::updateBlueTreasure(float dt) {
    if (blueTreasures.empty()) {
        blueTimer += dt;
        // The timer is not reset when no chest is found, so after the first 30 s the search runs
        // every frame until a monster carries the mark.
        if (blueTimer >= 30) checkHaveBlueTreasure();
        return;
    }
    BlueTreasure* chest = blueTreasures.front().get();
    // A hidden chest is a finished one. Dropping it here also resets blueChestFloor, which lets
    // the view scroll away from that page again.
    if (!chest->isVisible()) {
        chest->removeFromParent();
        blueTreasures.clear();
        game->blueChestFloor = -1;
    }
    // Held at zero while a chest exists, so the 30 s wait begins only once it has gone.
    blueTimer = 0;
}

void Battlefield::checkHaveBlueTreasure() {
    if (!blueTreasures.empty()) return;
    // Marks set before the battle began or before the last chest was opened do not count: they are
    // wiped once, and only monsters marked after that can bring a chest.
    if (clearBlueChances) {
        clearAllBlueChances();
        clearBlueChances = false;
    }
    const int top = std::min(game->curTopFloor, totalFloor);
    // Searches from the top floor down, so the highest marked floor gets the chest. The other
    // marks are then cleared, which keeps it to one chest at a time.
    for (int f = top; f >= std::max(game->birthFloor, 1); --f) {
        if (!enemies[static_cast<size_t>(f - 1)]->blueChance) continue;
        BlueTreasure* chest = BlueTreasure::create(scene);
        chest->setPosition(Game::SCREEN_SAFE_WIDTH * static_cast<float>(f - 1) + 400, 100);
        pageView->addChild(chest, 1999 + f);
        blueTreasures.emplace_back(chest);
        blueFloor = f;
        game->blueChestFloor = f;
        clearAllBlueChances();
        return;
    }
}

// --- touches -----------------------------------------------------------------------------------

bool Battlefield::onTouchBegan(Touch* touch, Event*) {
    if (game->gameResetting || !game->battleStarted || !isVisibleInTree()) return false;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    const float x = point.x, y = point.y;
    const int p = currentPage();
    const float screenWidth = Game::SCREEN_SIZE.width;

    // Touches in the band at the floor's foot keep the pages still.
    pageView->setTouchEnabled(y >= kTapBandHigh || y < 0);

    // The chest stands at x 400 of its page, and the tap area reaches 40 to either side. This test
    // comes before the boss and the summon, so a tap on the chest does neither.
    if (!blueTreasures.empty() && p == blueFloor - 1 && 100 < y && y < 150 &&
        screenWidth * static_cast<float>(p) + 360 < x && x < screenWidth * static_cast<float>(p) + 440) {
        blueTreasures.front()->open();
        clearAllBlueChances();
        clearBlueChances = true;
        return false;
    }

    // The boss tap; once the tower is cleared the boss index may already read the next tower.
    const int b = game->getCurTopBoss();
    Enemy* m = game->gameClear ? nullptr : enemyOfFloor(b);
    // The tap counts only with the boss's own page in view: a boss on floor 10 needs page 9.
    if (m && m->isReadyToDie() && p + 1 == b && !m->dead && kTapBandLow < y && y < kTapBandHigh) {
        // Marked dead before the payment, so blows still under way end early in battle and do not
        // pay for the same boss.
        m->dead = true;
        m->playDieAnimation();
        payKill(m, true);
        game->gameClear = true;
        game->bossFocus = true;
        bossAlert->setVisible(false);
        // The boss floor's number is the page index of the floor above it; the limit keeps the
        // view on the last page after the tower's last boss.
        pageView->scrollToPage(std::min(b, totalFloor - 1));
        if (!game->tutorFinished && scene) {
            if (game->tutorIndex <= 11) scene->readySetupAlbumStoryScene(54);
            else if (game->tutorIndex <= 24) scene->readySetupAlbumStoryScene(55);
        }
        playSfx(*game, BOSS_TAP_SFX);
    }

    // Also catches the tap that has just felled the boss, so the same touch does not summon a
    // hero.
    if (game->gameClear) return false;
    if (kTapBandLow < y && y < kTapBandHigh && static_cast<int>(heroes.size()) < game->maxHero &&
        isFloorUnlocked(p + 1)) {
        // Set before the tutorial tests, so a finger kept down counts as held for holdSummon even
        // when this touch summons nobody.
        touchHeld = true;
        if (!game->tutorFinished) {
            if (game->tutorIndex < 6) return true;
            if (game->tutorIndex == 6 && scene) {
                scene->hideTutorNoti();
                scene->hideTutorHand();
            }
        }
        summonHero(p);
    }
    return true;
}

void Battlefield::onTouchMoved(Touch*, Event*) {}

void Battlefield::onTouchEnded(Touch*, Event*) {
    // Cancelled touches come here too; otherwise a touch taken over by the system would leave
    // holdSummon running.
    touchHeld = false;
    pageView->setTouchEnabled(false);
}

void Battlefield::scrollViewCallback(Ref*, ScrollView::EventType type) {
    // Only the scrolling itself matters, and only as the action that tutorial step 20 waits for.
    if (type != ScrollView::EventType::Scrolling) return;
    if (!game->tutorFinished && game->tutorIndex == 20 && scene) scene->nextTutorStep();
}

// --- what the host reads -----------------------------------------------------------------------

Battlefield* Battlefield::current() { return gCurrent; }

int Battlefield::currentPage() const {
    // A negative index from the page view reads as the first page, so the result can be used for
    // floor indexes without a test for below zero.
    const int p = pageView->getCurrentPageIndex();
    return p < 0 ? 0 : p;
}

Enemy* Battlefield::enemyOfFloor(int f) const {
    // Takes the 1-based floor number and gives null outside the tower, which callers rely on when
    // the boss index runs past the last floor.
    if (f < 1 || f > static_cast<int>(enemies.size())) return nullptr;
    return enemies[static_cast<size_t>(f - 1)].get();
}

std::vector<std::pair<std::string, std::string>> Battlefield::summaryMembers() {
    // Without a battlefield in the scene the answer is still complete: no boss waiting and 0
    // heroes.
    const Battlefield* b = current();
    return {{"bossWaiting", b && b->isBossWaiting() ? "true" : "false"},
            {"heroesOnField", std::to_string(b ? b->heroes.size() : 0)}};
}
