// Army and its three kinds: creation · images and animations · placement and walking · the
// attack cycle · damage · per-frame update.
#include "battle/Army.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/BattleTables.h"
#include "battle/BattleRules.h"
#include "core/SetUpNode.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/action/Action.h"
#include "engine/action/Animate.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Random.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "persistence/DataManager.h"
#include "platform/AudioManager.h"

using namespace engine;

namespace {

// snprintf cuts the text at 63 characters instead of running past the buffer, so a longer file
// name would come out shortened.
std::string format(const char* pattern, int a) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}
std::string format(const std::string& pattern, int a, int b) {
    char text[64];
    std::snprintf(text, sizeof text, pattern.c_str(), a, b);
    return text;
}

// Kinds whose effect is pulled back onto the monster's edge when they have overrun it.
bool keepsEffectOnEdge(int kind) {
    switch (kind) {
        case 1: case 3: case 4: case 5: case 7: case 10: case 17: case 18: case 19: case 21:
        case 30: case 32: case 35: case 39:
            return true;
        default:
            return false;
    }
}

// With modulus 30 and minus 10, a draw whose remainder is 25 gives 15; with modulus 0 nothing is
// drawn and the result is -minus. A compensated offset is also handed back, and effectHome
// subtracts it, so the effect keeps its height however high the unit stands.
int offsetFrom(const CharOffsetY& o, int& compensation) {
    int value = -o.minus;
    if (o.modulus > 0) value = Random::next() % o.modulus - o.minus;
    compensation = o.compensated ? value : 0;
    return value;
}

// The walk's time per frame at a speed; a unit without speed walks at the base pace.
float walkFrameDelay(float base, float speed) { return speed > 0 ? base / speed : base; }

}  // namespace

// --- Army: creation ----------------------------------------------------------------------------

Army::~Army() { releaseAnimations(); }

// The order matters. getPosOffsetY may set effectOffsetY, which setImg needs when it places the
// effect, and setSpeed must precede setAnimation, which derives the walk's frame time from the
// speed. Setting needBirth makes the next moveToFloor place the unit and play its birth.
void Army::setValue(Game* g) {
    game = g;
    posOffsetY = getPosOffsetY();
    setSpeed();
    setAttkPower();
    setHP();
    setAttkRange();
    setAnimation();
    setImg();
    dead = false;
    needBirth = true;
    killedTarget = isWalking = isAttacking = isWalkingBack = playSound = false;
}

// The kind and the two flags are stored before setValue, because the steps it runs look up their
// tables by kind. A negative floor leaves the unit unplaced, with its birth still due.
void Army::setUpUnit(int k, int floor, bool hero, bool spChar) {
    game = Game::getInstance();
    floorNum = floor;
    kind = k;
    isHero = hero;
    isSpChar = spChar;
    setValue(game);
    if (floor >= 0) moveToFloor(floor);
}

// The body starts half transparent, and the birth fades it in. The effect starts invisible and is
// shown by playAttk; it is a child of the unit, not of the body, so it stays behind when the body
// dashes.
void Army::addBodyAndEffect(const std::string& bodyFrame, const std::string& effectFrame) {
    body = Sprite::createWithSpriteFrameName(bodyFrame);
    body->setOpacity(150);
    addChild(body, 0);
    effect = Sprite::createWithSpriteFrameName(effectFrame);
    effect->setOpacity(0);
    effect->setPosition(effectHome());
    addChild(effect, 2000);
}

// The frame counts and frame times of the attack and the effect come from the fields, so a kind's
// setAnimation fills them before calling this. Releasing first keeps a second set-up from leaking
// the earlier animations.
void Army::buildAnimations(const std::string& walkFormat, int walkFrames, float walkDelay,
                           const std::string& attkFormat, const std::string& effectFormat) {
    releaseAnimations();
    walkAnim = Animation::createWithNumberedFrames(walkFormat.c_str(), walkFrames, walkDelay);
    attkAnim = Animation::createWithNumberedFrames(attkFormat.c_str(), attkFrames, attkFrameTime);
    effectAnim = Animation::createWithNumberedFrames(effectFormat.c_str(), effectFrames, effectFrameTime);
    walkAnim->retain();
    attkAnim->retain();
    effectAnim->retain();
}

// Each pointer is cleared after its release, so the destructor can run this again after a death
// has already done so.
void Army::releaseAnimations() {
    for (Animation** a : {&walkAnim, &attkAnim, &effectAnim}) {
        if (*a) (*a)->release();
        *a = nullptr;
    }
}

// The tables are read by kind, and the kinds of special characters overlap those of the party, so
// the flag chooses the table.
Vec2 Army::effectHome() const {
    if (isSpChar)
        return {SP_CHAR_ATTK_EFFECT_OFFSET_X[kind], SP_CHAR_ATTK_EFFECT_OFFSET_Y[kind] - effectOffsetY};
    return {CHAR_ATTK_EFFECT_OFFSET_X[kind], CHAR_ATTK_EFFECT_OFFSET_Y[kind] - effectOffsetY};
}

// --- Army: placement and walking ---------------------------------------------------------------

void Army::moveToFloor(int f) {
    // This returns before floorNum is assigned, so the unit keeps the number of its last real
    // floor.
    if (f >= towerFloorCount(*game)) {
        // Walked off the top of the tower.
        if (body) body->setVisible(false);
        setVisible(false);
        setScale(0);
        return;
    }
    floorNum = f;
    if (needBirth) {
        // Floors lie side by side, one screen width each. A newborn lands 85 to 114 from its
        // floor's left edge, the random part spreading out units born together.
        setPosition(static_cast<float>(f) * Game::SCREEN_SIZE.width + 85 +
                        static_cast<float>(Random::next() % 30),
                    static_cast<float>(posOffsetY) + 80);
        playBirth();
        needBirth = false;
    } else {
        walk();
    }
}

void Army::playBirth() {
    if (isHero) playSfx(*game, HERO_BIRTH_SFX);
    // The parts add up to 0.3 + 0.1 + 0.2 = 0.6 seconds. Walking starts from the last step, and
    // until then update does not move the unit because isWalking is still false.
    body->runAction(Sequence::create(
        Spawn::create(TintTo::create(0.3f, Color3B(255, 255, 0)), FadeIn::create(0.3f)),
        DelayTime::create(0.1f), TintTo::create(0.2f, Color3B(255, 255, 255)),
        CallFunc::create([this] { walk(); })));
}

// This sets only the state and the picture; the movement itself happens in update. walk and
// walkBack keep the two walking flags opposite, which update relies on to choose its branch.
void Army::walk() {
    isWalkingBack = false;
    isWalking = true;
    body->setFlippedX(false);
    playWalk();
}

void Army::walkBack() {
    isWalkingBack = true;
    isWalking = false;
    body->setFlippedX(true);
    playWalk();
}

// Stopping everything on the body also ends a leftover attack swing or dash, so two actions never
// fight over its frame or position.
void Army::playWalk() {
    body->stopAllActions();
    if (walkAnim) body->runAction(RepeatForever::create(Animate::create(walkAnim)));
}

// --- Army: the attack cycle --------------------------------------------------------------------

void Army::attack() {
    // Cleared at each start, so attkCompleted judges a dash by this attack's outcome and not by an
    // earlier one. Clearing isWalking holds the unit in place during the swing.
    killedTarget = false;
    isWalking = false;
    // Kinds 14 and 22 swing slower.
    attkTimer = (!isHero && !isSpChar && (kind == 14 || kind == 22)) ? 1.0f : 0.75f;
    playAttk();
}

void Army::playAttk() {
    body->stopAllActions();
    if (attkAnim) body->runAction(Animate::create(attkAnim));
    playBodyMotion();

    const float effectLength = effectAnim ? effectAnim->getDuration() : 0;
    // Pads the effect's sequence so that it does not end before the swing. Ten frames of 0.1 s
    // with a delay of 0.3 s and an effect of 0.4 s leave a rest of 0.3 s; with the 0.2 s fade,
    // attkCompleted comes after 1.2 s. An effect that outlasts the swing gives a rest of 0.
    const float rest = std::max(static_cast<float>(attkFrames) * attkFrameTime - attkDelay - effectLength, 0.0f);
    effect->stopAllActions();
    // The callback at the end of this sequence carries the cycle on. Stopping the effect's actions
    // first also drops the callback of an unfinished attack, so a restarted attack completes once.
    effect->runAction(Sequence::create(
        DelayTime::create(attkDelay), FadeTo::create(0, 255),
        effectAnim ? static_cast<FiniteTimeAction*>(Animate::create(effectAnim)) : DelayTime::create(0),
        FadeOut::create(0.2f), DelayTime::create(rest), CallFunc::create([this] { attkCompleted(); })));

    // Kind 38 sounds three effect frames later than its delay says. The timer runs on the unit,
    // not on the body, so a new body animation does not cancel it.
    float soundDelay = attkDelay;
    if (!isHero && !isSpChar && kind == 38) soundDelay += 3 * effectFrameTime;
    runAction(Sequence::create(DelayTime::create(soundDelay), CallFunc::create([this] { playAttkSound(); })));
}

void Army::playAttkSound() {
    if (isVisible() && playSound && !game->videoPlaying) playSfx(*game, attackSound());
    // Cleared even when the sound was held back, so a request is never played late with another
    // attack.
    playSound = false;
}

void Army::setRange(float gap) {
    if (isHero || isSpChar || !keepsEffectOnEdge(kind)) return;
    // Back to its home first, so shifts from repeated calls do not add up. A gap of 35 then moves
    // the effect 35 to the left, while one of 15 leaves it at home.
    effect->setPosition(effectHome());
    if (std::fabs(gap) >= 20) effect->setPositionX(effect->getPositionX() - std::fabs(gap));
}

float Army::getAttkDuration() const {
    // Special characters read the party table with their own kind too.
    float d = effectFrameTime * static_cast<float>(TOTAL_CHAR_ATTK_EFFECT_FRAME[kind]);
    if (!isSpChar) {
        // The factors stretch the plain effect length: kind 20 with 4 frames of 0.1 s gives 0.4 *
        // 7.5 = 3 seconds.
        if (kind == 15) d *= 5;
        else if (kind == 16) d *= 2;
        else if (kind == 20) d *= 7.5f;
        else if (kind == 29) d *= 2;
    }
    return d;
}

void Army::attkCompleted() {
    if (!isHero && !isSpChar && kind == 29) body->setPosition(0, 0);
    // hurt only sets the flag, so a unit struck down during its swing finishes the attack and
    // falls here.
    if (!dead) {
        const float dash = dashDistance();
        // A dash moved the body away from its unit. After a kill the unit catches up with the
        // body; otherwise the body walks home while the unit stays put.
        if (dash > 0) {
            if (killedTarget) {
                // The unit lands where its body ended the dash.
                setPositionX(getPositionX() + dash);
                body->setPosition(0, 0);
                walk();
            } else {
                // This kind's arc ends 20 lower than it began, and the walk back changes only x,
                // so the height is restored here.
                if (kind == 24) body->setPositionY(body->getPositionY() + 20);
                walkBack();
            }
        } else {
            walk();
        }
        return;
    }
    // Also cancels an attack sound that is still waiting, since its timer runs on the unit.
    stopAllActions();
    body->stopAllActions();
    // If the sheet lacks the picture, the unit falls with the frame it last showed.
    if (auto* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(deadImage()))
        body->setSpriteFrame(frame);
    body->runAction(Sequence::create(DelayTime::create(0.2f), FadeOut::create(0.4f)));
    // The unit is thrown 70 to the left in a low arc and then scaled to nothing. The node is not
    // removed here.
    runAction(Sequence::create(BezierBy::create(0.5f, {{-30, 30}, {-40, 30}, {-70, 0}}),
                               CallFunc::create([this] { setScale(0); })));
    // This leaves null pointers, which playWalk and playAttk test before they animate.
    releaseAnimations();
}

// --- Army: damage ------------------------------------------------------------------------------

TrillionNumber Army::getFinalDamage() const {
    float m = 1;
    // Skill 1 strengthens the hero alone, skill 7 every unit, and the two multiply: level 3 of the
    // first gives 2.1, level 1 of the second gives 2, together 4.2.
    if (game->skillActive[1] > 0 && isHero) m = 2 + 0.05f * static_cast<float>(game->skillLevel[1] - 1);
    if (game->skillActive[7] > 0) m = m * (2 + 0.05f * static_cast<float>(game->skillLevel[7] - 1));
    // The chance in percent is compared as it stands: cut to a whole number, the levels whose
    // single-precision value falls a hair short of their percent would lose one.
    const float chance = criticalChance(game->trainLevel[6]) * 100;
    // The draw is compared strictly, so a chance of 5 succeeds on the remainders 0 to 4, five in a
    // hundred, and a chance of 0 never does.
    if (chance > static_cast<float>(Random::next() % 100)) return attkPower * m * criticalDamage(game->trainLevel[7]);
    return attkPower * m;
}

void Army::hurt(const TrillionNumber& damage, bool spared) {
    if (spared) return;
    TrillionNumber d = damage;
    const int t2 = game->trainLevel[2];
    // Level 1 divides the damage by 1.01 and level 11 by 1.04, so a blow of 100 costs about 96 at
    // level 11. Level 0 leaves it whole.
    if (t2 >= 1) d *= 1.0f / (1.01f + 0.003f * static_cast<float>(t2 - 1));
    hp -= d;
    if (hp.isZero()) dead = true;
}

// --- Army: per-frame update --------------------------------------------------------------------

void Army::update(float dt) {
    attkTimer -= dt;
    float m = 1;
    // Level 1 gives a pace of 1.1 and level 5 gives 1.3; it applies to walking forward and walking
    // back alike.
    if (game->skillActive[0] > 0) m = 1 + 0.1f + 0.05f * static_cast<float>(game->skillLevel[0] - 1);
    if (isWalking && !dead && !isAttacking && !isWalkingBack) {
        // The timer is held at 0 while the unit walks, so it counts down only between an attack's
        // start and the next walk.
        attkTimer = 0;
        // Units below the birth floor run at double pace to catch up.
        if (floorNum < game->birthFloor - 1) m = m + 1;
        // At speed 1 and sixty frames a second this is about 4.3 per frame.
        stepX = speed * 260 * dt * m;
        // However long a frame took, one step covers at most 100. stepX itself keeps the uncapped
        // value.
        setPositionX(getPositionX() + std::min(stepX, 100.0f));
        // The right edge of the unit's floor: on floor 0 that is one screen width, on floor 2
        // three.
        if (getPositionX() > Game::SCREEN_SIZE.width * static_cast<float>(floorNum + 1)) {
            // Once the game is cleared, a unit that reaches the edge vanishes instead of entering
            // another floor.
            if (game->gameClear) {
                if (body) body->setVisible(false);
                setVisible(false);
                setScale(0);
            } else {
                moveToNextFloor();
            }
        }
    } else if (!isWalking && isWalkingBack) {
        attkTimer = 0;
        // Only the body moves; the unit's own position has not changed since the dash began.
        body->setPositionX(body->getPositionX() + m * speed * -260 * dt);
        // The last step may overshoot, so the body is set exactly onto its unit before walking
        // forward again.
        if (body->getPositionX() <= 0) {
            body->setPosition(0, 0);
            walk();
        }
    }
}

// --- Hero --------------------------------------------------------------------------------------

Hero* Hero::create(int floor) { return createAndSetUp<Hero>(floor); }

bool Hero::setup(int floor) {
    setUpUnit(0, floor, true, false);
    // Counted after the hero is set up, and the stored count is written before the achievements
    // are checked against it.
    ++game->questTapHeroCount;
    ++game->achiHeroCount;
    DataManager::getInstance()->saveData(ACHI_HERO_COUNT_KEY, game->achiHeroCount, true);
    game->checkHaveNewAchi();
    return true;
}

void Hero::setImg() { addBodyAndEffect("00_front.png", "EFF/00_effect_00.png"); }

void Hero::setAnimation() {
    attkFrames = HERO_ATTK_FRAME;
    effectFrames = HERO_ATTK_EFFECT_FRAME;
    attkDelay = HERO_ATTK_DELAY;
    attkFrameTime = HERO_ATTK_FRAME_TIME;
    effectFrameTime = HERO_EFFECT_FRAME_TIME;
    buildAnimations("00_right_%02d.png", 2, walkFrameDelay(0.2f, speed), "00_attack_%02d.png", "EFF/00_effect_%02d.png");
}

void Hero::setSpeed() { speed = game->heroSpeed; }
void Hero::setAttkPower() { attkPower = game->heroAttk; }
void Hero::setHP() { hp = game->heroHP; }
void Hero::setAttkRange() { attkRange = HERO_ATTK_RANGE; }

// The width comes from the body, which addBodyAndEffect therefore creates before it places the
// effect.
Vec2 Hero::effectHome() const { return {body ? body->getContentSize().width * 0.5f : 0, 0}; }
std::string Hero::attackSound() const { return HERO_ATK_SFX; }

// --- Char --------------------------------------------------------------------------------------

Char* Char::create(int kind, int floor) { return createAndSetUp<Char>(kind, floor); }

bool Char::setup(int k, int floor) {
    // Refused before any table is read, as every later lookup uses the kind as a plain index.
    if (k < 0 || k >= CHAR_COUNT) return false;
    setUpUnit(k, floor, false, false);
    return true;
}

void Char::setImg() {
    // Picture numbers run one ahead of the kind, because 00 belongs to the hero: kind 0 shows
    // "01_front.png".
    const int n = kind + 1;
    addBodyAndEffect(format("%02d_front.png", n), format(std::string("EFF/%02d_effect_%02d.png"), n, 0));
    // Anchored at its left edge, the effect reaches from its position to the right, towards the
    // monsters.
    effect->setAnchorPoint({0, 0.4f});
}

void Char::setAnimation() {
    attkFrames = CHAR_ATTK_FRAME[kind];
    effectFrames = TOTAL_CHAR_ATTK_EFFECT_FRAME[kind];
    attkDelay = CHAR_ATTK_DELAY[kind];
    attkFrameTime = CHAR_ATTK_FRAME_TIME[kind];
    effectFrameTime = CHAR_EFFECT_FRAME_TIME[kind];
    const int n = kind + 1;
    // Kind 34 walks in eight frames at half the usual time each, so its loop lasts 0.8 s at speed
    // 1 against 0.4 s for the others.
    const bool longWalk = kind == 34;
    const std::string prefix = format("%02d", n);
    // The prefix is joined on rather than formatted in, so the remaining "%02d" is still there for
    // the frame number.
    buildAnimations(prefix + "_right_%02d.png", longWalk ? 8 : 2, walkFrameDelay(longWalk ? 0.1f : 0.2f, speed),
                    prefix + "_attack_%02d.png", "EFF/" + prefix + "_effect_%02d.png");
}

void Char::setSpeed() { speed = game->charSpeed[kind]; }
void Char::setAttkPower() { attkPower = game->charAttk[kind]; }
void Char::setHP() { hp = game->charHP[kind]; }
void Char::setAttkRange() { attkRange = CHAR_ATTK_RANGE[kind]; }
float Char::getAttkDuration() const { return Army::getAttkDuration(); }

int Char::getPosOffsetY() { return offsetFrom(CHAR_POS_OFFSET_Y[kind], effectOffsetY); }
std::string Char::attackSound() const { return CHARA_ATK_SFX[kind]; }
// Kind 36 borrows picture 40; the others use their own number, kind 4 for example "05_dead.png".
std::string Char::deadImage() const { return format("%02d_dead.png", kind == 36 ? 40 : kind + 1); }

// A value above 0 also sends attkCompleted down its dash branch, so a kind that merely hops in
// place has to stay at 0.
float Char::dashDistance() const {
    switch (kind) {
        case 24: case 31: return 50;
        case 23: return 150;
        case 27: return 70;
        case 15: case 16: case 20: return 300;
        default: return 0;
    }
}

void Char::playBodyMotion() {
    auto arc = [](float duration, Vec2 c1, Vec2 c2, Vec2 end) {
        return BezierBy::create(duration, {c1, c2, end});
    };
    FiniteTimeAction* motion = nullptr;
    switch (kind) {
        // Up 50 and down 50 again: the body ends where it began, which is why this kind has no
        // dash distance.
        case 12:
            motion = Sequence::create(DelayTime::create(0.2f),
                                      Ease<EaseCurve::CubicOut>::create(MoveBy::create(0.2f, {0, 50})),
                                      DelayTime::create(0.2f),
                                      Ease<EaseCurve::BackIn>::create(MoveBy::create(0.2f, {0, -50})));
            break;
        case 15:
            motion = Sequence::create(Ease<EaseCurve::In>::create(MoveBy::create(0.4f, {170, 0}), 1.5f),
                                      arc(0.5f, {50, 30}, {50, 30}, {100, 0}));
            break;
        case 16:
            motion = Ease<EaseCurve::CubicOut>::create(MoveBy::create(0.6f, {300, 0}));
            break;
        case 20:
            motion = Sequence::create(Ease<EaseCurve::In>::create(MoveBy::create(0.4f, {200, 0}), 1.5f),
                                      arc(0.6f, {60, 50}, {60, 50}, {120, 0}));
            break;
        case 23:
            // 100 and then 50 make the 150 that dashDistance gives for this kind; change one and
            // the unit jumps when it lands.
            motion = Sequence::create(arc(0.4f, {50, 20}, {50, 20}, {100, 0}), MoveBy::create(0.2f, {50, 0}));
            break;
        case 24:
            motion = arc(0.5f, {25, 100}, {25, 130}, {50, -20});
            break;
        case 27:
            motion = Sequence::create(DelayTime::create(0.6f), arc(0.3f, {50, 120}, {20, 170}, {70, 0}));
            break;
        case 28:
            motion = Sequence::create(DelayTime::create(0.2f),
                                      Ease<EaseCurve::CubicOut>::create(MoveBy::create(0.2f, {0, 50})),
                                      Ease<EaseCurve::In>::create(MoveBy::create(0.1f, {0, -50}), 1.5f));
            break;
        case 31:
            motion = Sequence::create(DelayTime::create(0.1f), arc(0.3f, {25, 50}, {25, 80}, {50, 0}));
            break;
        default:
            // The other kinds attack on the spot, with their frames alone.
            return;
    }
    body->runAction(motion);
}

// --- SpChar ------------------------------------------------------------------------------------

SpChar* SpChar::create(int kind, int floor) { return createAndSetUp<SpChar>(kind, floor); }

bool SpChar::setup(int k, int floor) {
    if (k < 0 || k >= SP_CHAR_COUNT) return false;
    setUpUnit(k, floor, false, true);
    return true;
}

void SpChar::setImg() {
    const int n = kind + 1;
    addBodyAndEffect(format("sp%d_front.png", n), format(std::string("EFF/sp%d_effect_%02d.png"), n, 0));
    effect->setAnchorPoint({0, 0.4f});
}

void SpChar::setAnimation() {
    attkFrames = SP_CHAR_ATTK_FRAME[kind];
    effectFrames = TOTAL_SP_CHAR_ATTK_EFFECT_FRAME[kind];
    attkDelay = SP_CHAR_ATTK_DELAY[kind];
    attkFrameTime = SP_CHAR_ATTK_FRAME_TIME[kind];
    effectFrameTime = SP_CHAR_EFFECT_FRAME_TIME[kind];
    // Special characters' files carry the number without a leading zero, "sp1" for kind 0.
    const std::string prefix = format("sp%d", kind + 1);
    buildAnimations(prefix + "_right_%02d.png", 2, walkFrameDelay(0.2f, speed), prefix + "_attack_%02d.png",
                    "EFF/" + prefix + "_effect_%02d.png");
}

void SpChar::setSpeed() { speed = game->spCharSpeed[kind]; }
void SpChar::setAttkPower() { attkPower = game->spCharAttk[kind]; }
void SpChar::setHP() { hp = game->spCharHP[kind]; }
void SpChar::setAttkRange() { attkRange = SP_CHAR_ATTK_RANGE[kind]; }

int SpChar::getPosOffsetY() {
    // The compensation is thrown away, so effectOffsetY is not touched and a special character's
    // effect rises and sinks with its unit.
    int unused = 0;
    return offsetFrom(SP_CHAR_POS_OFFSET_Y[kind], unused);
}
std::string SpChar::attackSound() const { return SP_CHARA_ATK_SFX[kind]; }
std::string SpChar::deadImage() const { return format("sp%d_dead.png", kind + 1); }
