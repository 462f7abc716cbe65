// Enemy: creation · looks (ordinary, boss, coins) · stats · per-frame update · blows · death
// and revival.
#include "battle/Enemy.h"

#include <algorithm>
#include <cstdio>

#include "battle/BattleRules.h"
#include "battle/BattleTables.h"
#include "core/SetUpNode.h"
#include "battle/Treasure.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/action/Action.h"
#include "engine/action/Animate.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Random.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "persistence/DataManager.h"
#include "platform/LocaleManager.h"

using namespace engine;

namespace {

// Patterns with one placeholder ignore `b`, since printf discards spare arguments. Text beyond 63
// characters is cut off to fit the buffer.
std::string frameName(const char* pattern, int a, int b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

std::string localName(const char* key, int index) {
    return LocaleManager::getInstance()->getString(key, std::vector<int>{index}, key);
}

// Hands the caller a reference of its own: the result goes into a plain pointer field, so this
// retain keeps the animation alive between deaths, and the destructor gives it back.
Animation* framesAnimation(const char* pattern, int count, float delay) {
    auto* animation = Animation::createWithNumberedFrames(pattern, count, delay);
    animation->retain();
    return animation;
}

}  // namespace

// --- creation ----------------------------------------------------------------------------------

Enemy* Enemy::create(int floor, int tower, int kind) { return createAndSetUp<Enemy>(floor, tower, kind); }

// Releases just the two animations and two actions retained by hand; a pointer is still null if
// its creation step never ran. Sprites and labels are children and go with the node.
Enemy::~Enemy() {
    for (Ref* r : {static_cast<Ref*>(reviveAnim), static_cast<Ref*>(coinAnim),
                   static_cast<Ref*>(hitFlash), static_cast<Ref*>(darken)})
        if (r) r->release();
}

// The order matters. The boss decision comes first because setBossImg() or setImg() builds the
// body and the boss flags that the coins and stats read; the labels exist before the stats because
// each stat setter writes its text into one.
bool Enemy::setup(int floor, int towerIndexGiven, int imageKind) {
    game = Game::getInstance();
    tower = std::clamp(towerIndexGiven, 0, TOWER_COUNT - 1);
    floorNum = floor;
    kind = imageKind;
    globalFloor = floor + floorsBeforeTower(tower);
    const int total = TOTAL_FLOOR[tower];

    bool boss = false;
    if (game->tutorFinished) {
        // Boss floors already passed before a restart come back as ordinary monsters.
        if (tower <= 7) boss = floor % 10 == 0 && globalFloor >= game->allRdTopFloor;
        else boss = floor == total;
    } else if (floor == 9) {
        // Sets both flags at once, and before setBossImg(), which reads isTutorialBoss to choose
        // the picture and name. Once tutorIndex passes 24 the floor gets an ordinary monster.
        boss = isTutorialBoss = game->tutorIndex <= 24;
    } else if (floor == 5) {
        boss = isTutorialBoss = game->tutorIndex <= 10;
    } else {
        boss = floor % 10 == 0;
    }
    if (boss) setBossImg();
    else setImg();

    const std::string font = battleTextFont(*game);
    for (Label** label : {&hpLabel, &attkLabel, &coinLabel}) {
        *label = Label::createWithTTF("", font, 16);
        (*label)->setTextColor(Color4B(255, 255, 255, 255));
        (*label)->setVisible(false);
        addChild(*label, 3000);
    }
    // hitFlash and darken are templates: each use runs a clone, because a running action is bound
    // to one target and carries its own progress.
    hitFlash = Sequence::create(FadeOut::create(0.1f), FadeIn::create(0.05f), FadeOut::create(0.1f),
                                FadeIn::create(0.05f));
    hitFlash->retain();
    darken = TintBy::create(0.3f, -255, -255, -255);
    darken->retain();

    setCoinImg();
    setHP();
    setAttkPower();
    setCoinDrop();
    setContentSize(body->getContentSize());
    return true;
}

// --- looks -------------------------------------------------------------------------------------

void Enemy::buildGauge(float labelIndent) {
    // Positions take the node's origin as the middle of the body, so the gauge starts at the
    // body's left edge and sits on its top edge.
    const Size bodySize = body->getContentSize();
    gauge = Sprite::createWithSpriteFrameName("hp_gauge.png");
    gauge->setAnchorPoint({0, 0});
    gauge->setPosition(-bodySize.width / 2, bodySize.height / 2);
    addChild(gauge, 2000);
    // The red bar grows from its left end.
    bar = Sprite::createWithSpriteFrameName("hp_gauge_red.png");
    bar->setAnchorPoint({0, 0.5f});
    bar->setPosition(gauge->getPositionX(),
                     gauge->getPositionY() + gauge->getContentSize().height / 2 - 1);
    addChild(bar, 2005);
    nameLabel = Label::createWithTTF("", battleTextFont(*game), 15);
    nameLabel->setAnchorPoint({0, 0});
    nameLabel->setPosition(gauge->getPosition() + Vec2(labelIndent, gauge->getContentSize().height + 2));
    nameLabel->setTextColor(Color4B(173, 239, 70, 255));
    nameLabel->enableOutline(Color4B(24, 24, 24, 255), 2);
    addChild(nameLabel, 2010);
}

void Enemy::setBarPercent(float percent) {
    if (bar) bar->setScaleX(std::clamp(percent, 0.0f, 100.0f) / 100);
}

// Runs at setup for ordinary monsters and again at each revival, so picture, coin carrying, red
// chest and blue chance are rolled anew for every life.
void Enemy::setImg() {
    const int v = Random::next() % 2;

    // A coin-carrying monster pays fifteen times.
    const int t5 = game->trainLevel[5];
    // Training level 3 gives 0.02 + 0.005 * 2 = 0.03; item level 5 makes the factor 1.5, so the
    // value compared is 4.5 and rolls 0 to 4 win, 5 in 100. At training level 0 the product is 0
    // and no roll can win.
    const float base = t5 == 0 ? 0 : 0.02f + 0.005f * static_cast<float>(t5 - 1);
    float factor = game->itemLevel[8] == 0 ? 1 : 1 + 0.1f * static_cast<float>(game->itemLevel[8]);
    if (game->skillActive[2] > 0) factor += 0.5f + 0.5f * static_cast<float>(game->skillLevel[2] - 1);
    if (base * factor * 100 > static_cast<float>(Random::next() % 100))
        isChest = floorNum % 10 != 0 && globalFloor > 4;
    else
        isChest = false;

    std::string image, name;
    if (isChest) {
        image = frameName("money_%02d_right.png", v);
        name = localName("TEACHER_NAME", v);
    } else if (tower >= 8) {
        // Tested before the tenth-floor case: from tower index 8 on, just the last floor is a boss
        // once the tutorial is finished, so the other tenth floors keep their own `kind`.
        image = frameName("mob_%02d_%02d.png", kind, v);
        name = LocaleManager::getInstance()->getString("PREFECT_NAME", "PREFECT_NAME");
    } else if (floorNum % 10 != 0) {
        image = frameName("mob_%02d_%02d.png", kind, v);
        name = localName("SOCIETY_NAME", kind - 1);
    } else {
        // A boss floor passed before: the monster of the block below it.
        image = frameName("mob_%02d_%02d.png", kind - 1, v);
        // Names count from 0 and pictures from 1: kind 5 shows picture 4 with name 3.
        name = localName("SOCIETY_NAME", kind - 2);
    }

    // Sprites are built once and later lives only swap the frame. A beaten boss that revives
    // already has a body, so it takes the other branch and never gets a revive effect.
    if (!body) {
        body = Sprite::createWithSpriteFrameName(image);
        body->setFlippedX(true);
        body->setColor(Color3B(255, 255, 255));
        addChild(body, 0);
        buildGauge(2);
        reviveEffect = Sprite::createWithSpriteFrameName("monster_revive_00.png");
        reviveEffect->setPosition(body->getPosition() + Vec2(0, 10));
        reviveEffect->setOpacity(0);
        addChild(reviveEffect, 2500);
        reviveAnim = framesAnimation("monster_revive_%02d.png", 7, 0.1f);
    } else {
        body->setSpriteFrame(image);
    }
    nameLabel->setString(name);

    // A red chest, rarely. The chance in ten-thousandths has halves (1.5 at level 2): it is
    // compared as it stands, not cut to a whole number.
    const int t4 = game->trainLevel[4];
    // At level 2 the value is 1.5, which beats rolls 0 and 1, so the real chance is 2 in 10000; at
    // level 1 only roll 0 wins.
    const float chestChance = t4 == 0 ? 0 : (0.0001f + 0.00005f * static_cast<float>(t4 - 1)) * 10000;
    if (chestChance > static_cast<float>(Random::next() % 10000)) {
        hasTreasure = globalFloor > 4;
        if (hasTreasure) {
            // The chest of an earlier life has only faded out and is still a child, so it is
            // removed before the new one takes its place.
            if (treasure) treasure->removeFromParent();
            treasure = Treasure::create();
            const float chestHeight = treasure->getContentSize().height;
            treasure->setPosition(body->getPosition() + Vec2(70, -0.25f * chestHeight - 13));
            addChild(treasure, 2000);
        }
    } else {
        hasTreasure = false;
    }

    // Rolls 0 to 29 pass, a 30 percent chance.
    blueChance = Random::next() % 100 <= 29 && globalFloor > 4;
}

// Called once, from setup(), as it creates the body without checking for an old one. Exactly one
// of isBoss and isLastBoss is true afterwards.
void Enemy::setBossImg() {
    const int a = tower <= 7 ? kind - 1 : kind;
    std::string image = frameName("%02d_right.png", a);
    std::string name = (a == 37 || a == 38)
                           ? LocaleManager::getInstance()->getString("PREFECT_MEMBER_NAME", "PREFECT_MEMBER_NAME")
                           : localName("CHAR_NAME", a - 1);
    if (isTutorialBoss) {
        const bool first = floorNum == 5;
        image = first ? "sp1_right.png" : "sp2_right.png";
        name = localName("SP_CHAR_NAME", first ? 0 : 1);
    }
    body = Sprite::createWithSpriteFrameName(image);
    body->setFlippedX(true);
    addChild(body, 0);
    buildGauge(4);
    bar->setPosition(gauge->getPositionX(), gauge->getPositionY() + gauge->getContentSize().height / 2);
    nameLabel->setString(name);
    isLastBoss = floorNum == TOTAL_FLOOR[tower];
    isBoss = !isLastBoss;
}

// Decides how many coins fly, not what is paid. The sprites are made once and reused in each life,
// so the number stays the same after a revival.
void Enemy::setCoinImg() {
    if (isLastBoss) {
        coinCount = 50;
    } else if (isBoss) {
        coinCount = 25;
    } else {
        // Progress through the tower in whole percent: floor 12 of 50 gives 24 and one coin, floor
        // 30 gives 60 and two to four.
        const int p = floorNum * 100 / TOTAL_FLOOR[tower];
        if (p < 26) coinCount = 1;
        else if (p <= 50) coinCount = 2 + Random::next() % 2;
        else if (p <= 75) coinCount = 2 + Random::next() % 3;
        else coinCount = 3 + Random::next() % 3;
    }
    coinCount = std::min(coinCount, kMaxCoins);
    const float h = body->getContentSize().height;
    for (int i = 0; i < coinCount; ++i) {
        auto* coin = Sprite::createWithSpriteFrameName("effect_coin_00.png");
        coin->setPosition(body->getPosition() + Vec2(10, -(h * 0.5f - 20)));
        coin->setOpacity(0);
        addChild(coin, 2100);
        coins.push_back(coin);
    }
    coinAnim = framesAnimation("effect_coin_%02d.png", 18, 0.05f);
}

// --- stats -------------------------------------------------------------------------------------

int Enemy::effectiveLevel(bool forAttack) const {
    // Tower 0, floor 13: 13 - 5 = level 8. Tower 5, global floor 200: 200 - 5 + 3 = 198, less 11,
    // gives 187. Tenth floors and bosses keep the full level, but a last boss off a tenth floor
    // keeps it for attack only.
    int n = globalFloor;
    // Ordinary monsters of later towers grow from a lower level than their floor.
    if (floorNum % 10 != 0 && n >= 11 && !isBoss && !(forAttack && isLastBoss)) {
        n = (tower > 3 ? n - tower + 3 : n) - (tower >= 3 ? 2 * tower + 1 : 5);
    }
    // Callers index their tables with the level minus 1, so it must not fall below 1.
    return std::max(n, 1);
}

void Enemy::setHP() {
    const int n = effectiveLevel(false);
    const int total = TOTAL_FLOOR[tower];
    if (n <= ENEMY_BASE_LEVELS) {
        maxHp = TrillionNumber(ENEMY_HP[n - 1]);
    } else {
        TrillionNumber v(ENEMY_HP[ENEMY_BASE_LEVELS - 1]);
        const float t1 = static_cast<float>(std::max(tower - 1, 0));
        const float t4 = static_cast<float>(std::max(tower - 4, 0));
        // Continues from the last table entry, so the start at 11 must stay one above
        // ENEMY_BASE_LEVELS. An ordinary step in tower 5 multiplies by 1.247 + 0.012 + 0.002 =
        // 1.261. The test for `total` comes first, so that step is 4 even on a multiple of ten.
        for (int i = 11; i <= n; ++i) {
            if (i == total) v *= 4;  // the running level, not the floor
            else if (i % 10 == 0) v *= 2;
            else v *= (i % 5 == 0 ? 1.447f : 1.247f) + std::min(0.003f * t1, 0.018f) + std::min(0.002f * t4, 0.0065f);
        }
        // isBoss is false for the last boss, so from tower 8 on it takes the tower factors below:
        // at floor 14, 1.5 + 0.14 = 1.64.
        if (isBoss) v *= 1.1f;
        else if (tower >= 8 && floorNum % 10 == 0) v *= 0.4f;
        else if (tower >= 8 && floorNum >= 14) v *= 1.5f + 0.01f * static_cast<float>(floorNum);
        maxHp = v;
    }
    // Built into maxHp, so a changed item level has no effect on this monster until setHP() runs
    // again. Level 10 leaves 1 / 1.5, two thirds.
    if (game->itemLevel[5] >= 1) maxHp *= 1.0f / (1 + 0.05f * static_cast<float>(game->itemLevel[5]));
    hp = maxHp;
    if (hpLabel) hpLabel->setString("HP: " + hp.toUnitString(2));
}

void Enemy::setAttkPower() {
    const int n = effectiveLevel(true);
    const int total = TOTAL_FLOOR[tower];
    if (n <= ENEMY_BASE_LEVELS) {
        attkPower = TrillionNumber(ENEMY_ATTK[n - 1]);
    } else {
        TrillionNumber v(ENEMY_ATTK[ENEMY_BASE_LEVELS - 1]);
        const float t1 = static_cast<float>(std::max(tower - 1, 0));
        const float t4 = static_cast<float>(std::max(tower - 4, 0));
        for (int i = 11; i <= n; ++i) {
            if (i == total) v *= 3;
            else if (i % 10 == 0) v *= 2;
            else v *= (i % 5 == 0 ? 1.447f : 1.247f) + std::min(0.0025f * t1, 0.15f) + std::min(0.002f * t4, 0.006f);
        }
        // Unlike the hit points, attack gives the last boss the boss factor too, and that rules
        // out the tower factors.
        if (isBoss || isLastBoss) v *= 1.4f;
        else if (tower >= 8 && floorNum % 10 == 0) v *= 0.6f;
        else if (tower >= 8 && floorNum > 13) v *= 1.3f;
        attkPower = v;
    }
    if (attkLabel) attkLabel->setString("ATK: " + attkPower.toUnitString(2));
}

void Enemy::setCoinDrop() {
    // Uses the true floor, not effectiveLevel(), so weaker monsters in later towers still pay for
    // the floor they stand on.
    const int n = std::max(globalFloor, 1);
    if (n <= ENEMY_BASE_LEVELS) {
        coinDrop = TrillionNumber(ENEMY_COIN_DROP[n - 1]);
    } else {
        TrillionNumber v(ENEMY_COIN_DROP[ENEMY_BASE_LEVELS - 1]);
        // Tower 2 grows by 1.09 per floor; the rate stops at 1.11 from tower 6 on.
        const float rate = 1.08f + std::min(0.005f * static_cast<float>(tower), 0.03f);
        for (int i = 11; i <= n; ++i) v *= i % 10 == 0 ? 2.0f : rate;
        if (isBoss || isLastBoss) v *= 5;
        coinDrop = v;
    }
    if (coinLabel) coinLabel->setString("COIN: " + coinDrop.toUnitString(2));
}

// Worked out at each call, so skills and item levels count at once. Skill 5 cancels the damage;
// item level 5 cuts it to 1 / 1.25, or 80 percent.
TrillionNumber Enemy::getFinalDamage() const {
    if (game->skillActive[5] > 0) return TrillionNumber();
    if (game->itemLevel[4] == 0) return attkPower;
    return attkPower * (1.0f / (1 + 0.05f * static_cast<float>(game->itemLevel[4])));
}

// With a drop of 100, training level 3, a coin carrier and 4 resets: 100 * 1.2 * 15 * 1.2 = 2160.
TrillionNumber Enemy::getFinalCoinDrop() const {
    const int t3 = game->trainLevel[3];
    const float m = t3 == 0 ? 1.0f : 1.1f + 0.05f * static_cast<float>(t3 - 1);
    TrillionNumber result = coinDrop * m;
    if (isChest) result *= 15;
    result *= 1 + 0.05f * static_cast<float>(game->resetCount);
    return result;
}

// --- per-frame update --------------------------------------------------------------------------

void Enemy::killBelowBirthFloor() {
    // Called every frame, but `dead` lets the full-strength blow kill only once. update() returns
    // right after, so deadTimer stands still and these monsters do not revive.
    if (!dead) hurt(maxHp);
    body->setVisible(false);
}

void Enemy::update(float dt) {
    if (game->gameClear) return;
    if (floorNum < game->birthFloor) {
        // Floors below the birth floor are passed at a run: their monsters fall at once.
        killBelowBirthFloor();
        return;
    }
    if (!isVisible() && floorNum <= game->curTopFloor) setVisible(true);
    setBarPercent(maxHp.isZero() ? 0 : hp / maxHp * 100);
    hitTimer += dt;
    // The timer also runs between hits, so a blow after a pause flashes at once, while steady
    // blows flash about twice a second.
    if (hitTimer > 0.5f && wasHit) {
        body->runAction(hitFlash->clone());
        hitTimer = 0;
        wasHit = false;
    }
    // hurt() clears isBoss on a beaten boss, so it revives as an ordinary monster; the last boss
    // keeps its flag and stays down.
    if (dead) {
        deadTimer += dt;
        if (deadTimer > 3 && !isBoss && !isLastBoss) revive();
    } else if (hp < maxHp && !((isBoss || isLastBoss) && readyToDie)) {
        regenTimer += dt;
        // Item level 5 stretches the wait from 3 to 4.5 seconds. Blows do not restart the timer.
        if (regenTimer > 3 * (1 + 0.1f * static_cast<float>(game->itemLevel[6]))) {
            TrillionNumber gain = maxHp * ((isBoss || isLastBoss) ? 0.15f : 0.1f);
            if (gain.isZero()) gain = TrillionNumber(1);
            hp += gain;
            if (hp > maxHp) hp = maxHp;
            regenTimer = 0;
        }
    }
}

// --- blows -------------------------------------------------------------------------------------

void Enemy::hurt(const TrillionNumber& damage) {
    // Keeps the counters, coins and chest to one death per life, and makes the monster immune
    // while it revives.
    if (dead) return;
    wasHit = true;
    // Death is read from isZero(), so this relies on a blow larger than the remaining hit points
    // leaving zero.
    hp -= damage;
    if (!hp.isZero()) return;
    if (isBoss || isLastBoss) {
        // A boss whose story has not been seen yet waits at 1 hit point for the player's tap.
        const int stage = std::clamp(game->lastBoss - 1, 0, STAGE_COUNT - 1);
        if (game->firstClearStage[stage] || isTutorialBoss) {
            // Every later blow lands here again and puts the hit point back, and update() stops
            // regeneration while readyToDie is set, so the boss holds at 1.
            hp = TrillionNumber(1);
            readyToDie = true;
        } else {
            isBoss = false;
            dead = true;
            bossKilled = true;
            playDieAnimation();
        }
        return;
    }
    dead = true;
    playDieAnimation();
    ++game->questKillMonsterCount;
    if (isChest) ++game->questKillChestMonsterCount;
}

// --- death and revival -------------------------------------------------------------------------

void Enemy::playDieAnimation() {
    body->stopAllActions();
    body->setOpacity(255);
    body->runAction(Sequence::create(DelayTime::create(0.4f),
                                     Spawn::create(darken->clone(), FadeOut::create(0.5f))));
    gauge->runAction(Sequence::create(DelayTime::create(0.4f), FadeOut::create(0.5f)));
    nameLabel->runAction(Sequence::create(DelayTime::create(0.4f), FadeOut::create(0.5f)));
    bar->runAction(Sequence::create(DelayTime::create(0.4f), Hide::create()));

    // The flag is cleared so the chest opens once. The callback captures the chest itself, not the
    // field, because setImg() may put another chest there.
    if (hasTreasure && treasure) {
        hasTreasure = false;
        Treasure* chest = treasure;
        chest->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([chest] { chest->open(); }),
                                          FadeOut::create(0.5f)));
    }

    for (int i = 0; i < coinCount; ++i) {
        Sprite* coin = coins[static_cast<size_t>(i)];
        const int dx = Random::next() % 20;
        const int dy = Random::next() % 15;
        const int sign = Random::next() % 2 == 0 ? 1 : -1;
        coin->setPosition(coin->getPosition() + Vec2(static_cast<float>(sign * dx), static_cast<float>(dy)));
        // The first five coins leave 0.1 seconds apart, from 0 to 0.4; later ones get a random 0.1
        // to 0.4, so 50 coins take no longer to start.
        float wait = static_cast<float>(i) * 0.1f;
        if (wait > 0.4f) wait = 0.1f * static_cast<float>(1 + Random::next() % 4);
        coin->stopAllActions();
        coin->runAction(Sequence::create(DelayTime::create(wait), FadeIn::create(0.1f), Animate::create(coinAnim),
                                         FadeOut::create(0.4f)));
    }

    ++game->achiEnemyCount;
    DataManager::getInstance()->saveData(ACHI_ENEMY_COUNT_KEY, game->achiEnemyCount, true);
    game->checkHaveNewAchi();

    // Skill 3 pays every death, on top of what a killing blow pays.
    if (game->skillActive[3] > 0) payMonsterCoins(*game, getFinalCoinDrop());
}

void Enemy::revive() {
    deadTimer = 0;
    regenTimer = 0;
    // A boss beaten here has lost isBoss, so recomputing strips its boss factors from hit points,
    // attack and coins. Other floors keep their stats.
    if (floorNum % 10 == 0) {
        setHP();
        setAttkPower();
        setCoinDrop();
    }
    hp = maxHp;
    const float h = body->getContentSize().height;
    // playDieAnimation() scatters the coins from wherever they stand; without this return they
    // would drift further with each death.
    for (Sprite* coin : coins) coin->setPosition(body->getPosition() + Vec2(-10, -(h * 0.5f - 10)));
    setImg();
    playReviveAnimation();
}

void Enemy::playReviveAnimation() {
    if (reviveEffect && reviveAnim) {
        reviveEffect->stopAllActions();
        // `dead` stays true until the last step, about 1.1 seconds in, so the monster cannot be
        // hurt before the effect ends.
        reviveEffect->runAction(Sequence::create(FadeIn::create(0.2f), Animate::create(reviveAnim),
                                                 FadeOut::create(0.2f),
                                                 CallFunc::create([this] { reviveCompleted(); })));
    } else {
        // Reached by beaten bosses, which have no effect sprite: they are alive again at once.
        reviveCompleted();
    }
    body->stopAllActions();
    // Undoes each way the body was put out of sight: Show for killBelowBirthFloor(), the tint for
    // darken, the opacity for the fade.
    body->runAction(Sequence::create(DelayTime::create(0.2f), Show::create(), TintTo::create(0, 255, 255, 255),
                                     FadeTo::create(0, 255)));
    gauge->stopAllActions();
    gauge->runAction(FadeIn::create(0.2f));
    nameLabel->stopAllActions();
    nameLabel->runAction(FadeIn::create(0.2f));
    bar->stopAllActions();
    bar->runAction(Sequence::create(DelayTime::create(0.4f), Show::create()));
}
