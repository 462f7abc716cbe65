// SkitLayer: set-up · playing the lines · the staging · bubbles.
#include "scenes/SkitLayer.h"

#include <algorithm>
#include <cstdio>

#include "core/Game.h"
#include "engine/action/Action.h"
#include "engine/action/Animate.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "platform/AudioManager.h"
#include "platform/LocaleManager.h"

using namespace engine;

namespace {

// Action tags: the layer's lock timer, a figure's walk loop and its staged motion.
constexpr int kLockTimerTag = 801;
constexpr int kWalkTag = 802;
constexpr int kMotionTag = 803;
// The pending return from a Glance. Pose and Glance stop it by this tag, or it would later
// overwrite the frame they set.
constexpr int kGlanceTag = 804;
// Numbered frames are looked for up to this many.
constexpr int kMaxNumberedFrames = 64;

// Counts upwards from 0 and stops at the first gap: with frames 00, 01 and 03 loaded the result is
// 2. The pattern is used as a printf format, so it must hold exactly one integer conversion.
int numberedFrameCount(const std::string& pattern) {
    auto* cache = SpriteFrameCache::getInstance();
    char name[160];
    int count = 0;
    while (count < kMaxNumberedFrames) {
        std::snprintf(name, sizeof name, pattern.c_str(), count);
        if (!cache->hasSpriteFrame(name)) break;
        ++count;
    }
    return count;
}

}  // namespace

SkitLayer* SkitLayer::create() { return createAutoreleased<SkitLayer>(); }

SkitLayer::~SkitLayer() = default;

bool SkitLayer::init() {
    if (!Layer::init()) return false;
    // update moves the shown bubble along with its speaker, frame by frame.
    scheduleUpdate();
    // Every code has a place until told otherwise: over the hero.
    for (auto& place : places_) place = SpeakerPlace{};
    return true;
}

// --- Set-up --------------------------------------------------------------------------------------

void SkitLayer::setLines(const std::string& key, std::vector<int> prefix, std::string_view speakers) {
    // Each character of speakers belongs to the line of the same index. The index goes back to 0,
    // so the next playLine shows the first line of the new text.
    key_ = key;
    prefix_ = std::move(prefix);
    speakers_ = std::string(speakers);
    lineIndex_ = 0;
}

void SkitLayer::setSpeakerPlace(int code, const SpeakerPlace& place) {
    // Codes outside the table are ignored here, and speakerPlace answers them with a default
    // place.
    if (code >= 0 && code < static_cast<int>(std::size(places_))) places_[code] = place;
}

Sprite* SkitLayer::addFigure(SkitFigure slot, const std::string& frame, const Vec2& at, int z) {
    // A reference into the slot table, so the assignment below replaces the slot's entry. A figure
    // already in the slot leaves the stage first; the walk and standing frame set for the slot
    // stay.
    Sprite*& figure = figures_[static_cast<int>(slot)];
    if (figure) figure->removeFromParentAndCleanup(true);
    figure = Sprite::createWithSpriteFrameName(frame);
    figure->setPosition(at);
    addChild(figure, z);
    return figure;
}

void SkitLayer::setWalk(SkitFigure slot, Animation* walk, const std::string& standFrame) {
    // A null walk lets the figure glide without walking frames; an empty standFrame leaves the
    // frame it has when it stops.
    walks_[static_cast<int>(slot)] = walk;
    standFrames_[static_cast<int>(slot)] = standFrame;
}

Label* SkitLayer::makeTalkLabel(Sprite* bubble) {
    auto* label = Label::createWithTTF("", Game::getTxtFontName(false), 20, Size(235, 0), TextHAlignment::Left,
                                       TextVAlignment::Top);
    label->setLineSpacing(-3);
    label->setTextColor(Color4B(40, 36, 52, 255));
    // Anchored at its top left, the text starts 15 units in from the bubble's left and top edges
    // and grows downwards.
    label->setAnchorPoint({0, 1});
    label->setPosition(15, bubble->getContentSize().height - 15);
    bubble->addChild(label, 2000);
    return label;
}

void SkitLayer::makeBubbles(const std::string& frame, const std::string& secondFrame) {
    // playLine uses this bubble unchecked, so makeBubbles has to run before begin. The anchor at
    // the bottom centre makes a bubble's position the point it stands on.
    bubble_ = Sprite::createWithSpriteFrameName(frame);
    bubble_->setAnchorPoint({0.5f, 0});
    bubble_->setVisible(false);
    addChild(bubble_, kBubbleZ);
    label_ = makeTalkLabel(bubble_);
    // Without a second frame the second bubble is never made, and playLine puts speakers who ask
    // for it in the first.
    if (secondFrame.empty()) return;
    secondBubble_ = Sprite::createWithSpriteFrameName(secondFrame);
    secondBubble_->setAnchorPoint({0.5f, 0});
    secondBubble_->setVisible(false);
    addChild(secondBubble_, kBubbleZ);
    secondLabel_ = makeTalkLabel(secondBubble_);
}

// --- Playing the lines ---------------------------------------------------------------------------

void SkitLayer::begin() {
    started_ = true;
    playLine();
}

void SkitLayer::playLine() {
    if (ended_) return;
    started_ = true;
    // Reached by the tap, or the AutoNext step, that follows the last line. The index does not
    // move, so a further call runs the callback again unless ended_ is set.
    if (lineIndex_ >= getLineCount()) {
        if (onLinesDone_) onLinesDone_();
        return;
    }
    // Taps are free again, at the latest 2.5 s from now whatever the staging locks.
    lockCount_ = 0;
    // AutoNext comes here without stopping the layer's actions, so the timer of the line before
    // may still run; it would clear this line's locks too early.
    stopActionByTag(kLockTimerTag);
    auto* timer = Sequence::create(DelayTime::create(kTapLockSeconds), CallFunc::create([this] { lockCount_ = 0; }));
    timer->setTag(kLockTimerTag);
    runAction(timer);

    // Cleared before the staging, because a BubblePause step raises it and it is read further down
    // in this same call.
    bubbleWait_ = 0;
    // Runs before the bubble is placed, so that poses and figures changed by steps without a delay
    // already count when the speaker is looked up.
    runStaging(lineIndex_);

    const int code = speakerCode(lineIndex_);
    const SpeakerPlace& place = speakerPlace(code);
    // The second bubble is taken only if the speaker's place asks for it and it exists; the one
    // not used is hidden, so two line bubbles never stand together.
    Sprite* shown = place.secondBubble && secondBubble_ ? secondBubble_ : bubble_;
    Label* text = shown == secondBubble_ ? secondLabel_ : label_;
    Sprite* other = shown == secondBubble_ ? bubble_ : secondBubble_;
    if (other) other->setVisible(false);
    text->setScale(1);
    placeBubble(shown, code);
    // The bubble keeps over its speaker while the line's staging moves the figure.
    trackedBubble_ = shown;
    trackedCode_ = code;
    // A temporary bubble lasts no longer than the line it was shown with, even one created to
    // stay.
    if (tempBubble_) {
        tempBubble_->removeFromParentAndCleanup(true);
        tempBubble_ = nullptr;
        tempLabel_ = nullptr;
    }
    // The release here pairs with the lock that BubblePause took. The text is set at once all the
    // same, since the bubble is still hidden.
    if (bubbleWait_ > 0) {
        shown->setVisible(false);
        runAction(Sequence::create(DelayTime::create(bubbleWait_), CallFunc::create([this, shown] {
                                       shown->setVisible(true);
                                       releaseTaps();
                                   })));
    } else {
        shown->setVisible(true);
    }
    text->setString(lineText(lineIndex_));
    ++lineIndex_;
}

// Returns whether the tap moved the talk on. Stopping the layer's actions drops its delayed steps
// and pending releases, which is harmless to the count because playLine sets it to 0. Motions run
// on the figures themselves and go on.
bool SkitLayer::tap() {
    if (!started_ || ended_ || isTapLocked()) return false;
    // What the layer itself runs (the lock timer, staged sequences) belongs to the line that is
    // being left.
    stopAllActions();
    playLine();
    return true;
}

void SkitLayer::createTempTalk(Sprite* figure, float seconds) {
    // A temporary bubble on the last line would read past the lines.
    if (!figure || lineIndex_ >= getLineCount()) return;
    if (tempBubble_) tempBubble_->removeFromParentAndCleanup(true);
    tempBubble_ = Sprite::createWithSpriteFrameName("skit/talk.png");
    tempBubble_->setAnchorPoint({0.5f, 0});
    Vec2 at = figure->getPosition() + Vec2(-5, 40);
    const float half = tempBubble_->getContentSize().width / 2;
    // Clamped only where the stage is wider than the bubble; otherwise the lower bound would
    // exceed the upper one, which std::clamp does not allow.
    if (boundsRight_ > boundsLeft_ + 2 * half) at.x = std::clamp(at.x, boundsLeft_ + half, boundsRight_ - half);
    tempBubble_->setPosition(at);
    // Beside the line's bubble over a neighbour it would cover that line: it goes on top of it.
    for (const Sprite* other : {bubble_, secondBubble_}) {
        if (!other || !other->isVisible()) continue;
        const Rect theirs = other->getBoundingBox();
        // The bubble's anchor is at its foot, so this Y leaves a gap of 4 units above the other
        // bubble's top.
        if (tempBubble_->getBoundingBox().intersectsRect(theirs)) tempBubble_->setPositionY(theirs.getMaxY() + 4);
    }
    addChild(tempBubble_, kBubbleZ);
    tempLabel_ = makeTalkLabel(tempBubble_);
    tempLabel_->setString(lineText(lineIndex_));
    ++lineIndex_;
    // Negative seconds leave the bubble standing until playLine removes it. Hiding keeps the
    // sprite, so tempBubble_ stays valid until then.
    if (seconds >= 0) tempBubble_->runAction(Sequence::create(DelayTime::create(seconds), Hide::create()));
    if (tempDrift_ != Vec2()) tempBubble_->runAction(MoveBy::create(2.0f, tempDrift_));
}

// Ends a walk: the loop stops, the standing frame returns and so does the mirroring saved by the
// Walk step. The saved mark is cleared, so a second call leaves the mirroring alone.
void SkitLayer::stand(SkitFigure slot) {
    const int i = static_cast<int>(slot);
    Sprite* figure = figures_[i];
    if (!figure) return;
    figure->stopActionByTag(kWalkTag);
    if (!standFrames_[i].empty()) figure->setSpriteFrame(standFrames_[i]);
    if (walkMirrorSaved_[i]) {
        figure->setFlippedX(walkMirror_[i]);
        walkMirrorSaved_[i] = false;
    }
}

// Locks are counted, so steps that overlap can each hold one, and the end of the shorter does not
// free taps for the longer.
void SkitLayer::lockTaps() { ++lockCount_; }

// Held at 0 because playLine and its timer clear the count while releases are still to come. A
// late one would otherwise make it -1 and cancel the next lock.
void SkitLayer::releaseTaps() { lockCount_ = std::max(0, lockCount_ - 1); }

void SkitLayer::lockFor(float seconds) {
    lockTaps();
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create([this] { releaseTaps(); })));
}

// --- What tests and the scenes read --------------------------------------------------------------

std::string SkitLayer::lineText(int line) const {
    std::vector<int> path = prefix_;
    path.push_back(line);
    return LocaleManager::getInstance()->getString(key_, path, "");
}

// The digit '3' gives 3. A line out of range or a character that is not a digit gives -1, for
// which speakerPlace returns its default.
int SkitLayer::speakerCode(int line) const {
    if (line < 0 || line >= getLineCount()) return -1;
    const char c = speakers_[static_cast<size_t>(line)];
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

const SkitLayer::SpeakerPlace& SkitLayer::speakerPlace(int code) const {
    // Static, because the function returns a reference that must outlive the call.
    static const SpeakerPlace kNone{};
    if (code < 0 || code >= static_cast<int>(std::size(places_))) return kNone;
    return places_[code];
}

Sprite* SkitLayer::speakerFigure(int code) const {
    const SpeakerPlace& place = speakerPlace(code);
    Sprite* figure = getFigure(place.figure);
    if (place.hasStandIn && (!figure || !figure->isVisible())) return getFigure(place.standIn);
    return figure;
}

// --- The staging ---------------------------------------------------------------------------------

void SkitLayer::runStaging(int line) {
    // Steps without a delay are applied at once in table order; the others wait as actions of the
    // layer, so leaving the line drops them.
    for (const StageStep& step : staging_) {
        if (step.line != line) continue;
        if (step.delay <= 0) {
            apply(step);
            continue;
        }
        // Taps wait for a step that is still to come.
        lockTaps();
        // The waiting lock is given back just before the step is applied, and the step then takes
        // its own if it needs one. It is captured by value, so it does not depend on staging_
        // staying unchanged.
        runAction(Sequence::create(DelayTime::create(step.delay), CallFunc::create([this, step] {
                                       releaseTaps();
                                       StageStep now = step;
                                       now.delay = 0;
                                       apply(now);
                                   })));
    }
}

// Only the first "{o}" is replaced: with the prefix "ab", "{o}_01.png" becomes "ab_01.png". A null
// frame gives an empty name, which Frames reads as no closing frame.
std::string SkitLayer::expand(const char* frame) const {
    if (!frame) return {};
    std::string name = frame;
    const size_t at = name.find("{o}");
    if (at != std::string::npos) name.replace(at, 3, opponentPrefix_);
    return name;
}

Sprite* SkitLayer::itemSprite() {
    Sprite*& item = figures_[static_cast<int>(SkitFigure::Item)];
    // Made on first use and hidden, so an ItemOut with no ItemIn before it also finds a sprite.
    // The frame named here is only a start; ItemIn sets its own.
    if (!item) {
        item = Sprite::createWithSpriteFrameName("skit/skit_item_02.png");
        item->setVisible(false);
        addChild(item, kItemZ);
    }
    return item;
}

// Gives a motion for the five operations that apply passes in, and null for others. The caller
// adds the closing callback.
FiniteTimeAction* SkitLayer::motionOf(const StageStep& step, Sprite* figure) const {
    switch (step.op) {
        case StageOp::Walk:
        case StageOp::Move: return MoveBy::create(step.seconds, {step.x, step.y});
        case StageOp::Jump: return JumpBy::create(step.seconds, {0, 0}, step.y, 1);
        // Each hop takes 0.3 s, so a count of 3 lasts 0.9 s; step.seconds plays no part.
        case StageOp::Bob: return Repeat::create(JumpBy::create(0.3f, {0, 0}, 12, 1), static_cast<unsigned>(step.count));
        // The target's x is measured from the hero, its y from the layer's origin. With the hero
        // at x 200, a step of (60, 100) and the figure at (300, 180), the move is (-40, -80).
        case StageOp::Settle: {
            const Sprite* hero = getFigure(SkitFigure::Hero);
            const float x = (hero ? hero->getPositionX() : 0) + step.x;
            const Vec2 by = Vec2(x, step.y) - figure->getPosition();
            return MoveBy::create(step.seconds, by);
        }
        default: return nullptr;
    }
}

// Carries out one step, whatever its delay. Walks, motions, frame animations, flickers, pauses,
// AutoNext and TempTalk lock taps; fades, glances, guests and sounds do not. A step that needs a
// figure does nothing when its slot is empty.
void SkitLayer::apply(const StageStep& step) {
    Sprite* figure = getFigure(step.figure);
    switch (step.op) {
        case StageOp::Pose:
            if (!figure) return;
            // A glance still waiting to turn back would replace this pose with its own closing
            // frame.
            figure->stopActionByTag(kGlanceTag);
            figure->setSpriteFrame(expand(step.frame));
            if (step.mirror != Mirror::Keep) figure->setFlippedX(step.mirror == Mirror::On);
            return;
        case StageOp::Turn:
            if (figure) figure->setFlippedX(!figure->isFlippedX());
            return;
        case StageOp::Walk: {
            if (!figure) return;
            const int i = static_cast<int>(step.figure);
            if (walks_[i]) {
                figure->stopActionByTag(kWalkTag);
                // The clone gives this loop an animation of its own, apart from the one kept for
                // the slot's later walks.
                auto* loop = RepeatForever::create(Animate::create(walks_[i]->clone()));
                loop->setTag(kWalkTag);
                figure->runAction(loop);
            }
            // A figure faces the way it walks, and turns back as it was when it stops.
            if (!walkMirrorSaved_[i]) {
                // Saved only once until stand restores it. If a second Walk starts before the
                // first has ended, the figure still returns to how it faced before both, not to
                // its walking direction.
                walkMirror_[i] = figure->isFlippedX();
                walkMirrorSaved_[i] = true;
            }
            if (step.x != 0) figure->setFlippedX(step.x < 0);
            lockTaps();
            // Runs on the figure, so a tap that stops the layer's actions does not cut the walk
            // short, and stand still follows it.
            auto* walk = Sequence::create(motionOf(step, figure), CallFunc::create([this, slot = step.figure] {
                                              stand(slot);
                                              releaseTaps();
                                          }));
            walk->setTag(kMotionTag);
            figure->runAction(walk);
            return;
        }
        case StageOp::Move:
        case StageOp::Jump:
        case StageOp::Bob:
        case StageOp::Settle: {
            if (!figure) return;
            lockTaps();
            // The figure turns upright while it moves; both take step.seconds, so the lock on the
            // move covers the turn as well.
            if (step.op == StageOp::Settle) figure->runAction(RotateTo::create(step.seconds, 0));
            auto* motion = Sequence::create(motionOf(step, figure), CallFunc::create([this] { releaseTaps(); }));
            motion->setTag(kMotionTag);
            figure->runAction(motion);
            return;
        }
        case StageOp::Frames: {
            if (!figure) return;
            const std::string pattern = expand(step.frame);
            const int count = numberedFrameCount(pattern);
            // Leaves before any lock is taken, so missing frames do not hold up taps.
            if (count == 0) {
                logOnce("skit-frames:" + pattern, "no frames for the staged animation " + pattern);
                return;
            }
            auto* animation = Animation::createWithNumberedFrames(pattern.c_str(), count, step.seconds);
            const std::string after = expand(step.after);
            // With a closing frame the animation must not bring the first one back; without one,
            // the figure returns to the frame it had.
            animation->setRestoreOriginalFrame(after.empty());
            // A hidden figure is shown for the animation alone and hidden again afterwards.
            const bool wasHidden = !figure->isVisible();
            figure->setVisible(true);
            lockTaps();
            figure->runAction(Sequence::create(Animate::create(animation), CallFunc::create([this, figure, after, wasHidden] {
                                                   if (!after.empty()) figure->setSpriteFrame(after);
                                                   if (wasHidden) figure->setVisible(false);
                                                   releaseTaps();
                                               })));
            return;
        }
        case StageOp::Flicker:
            if (!figure) return;
            lockFor(step.seconds);
            // Down to opacity 60 in the first half and up to 255 in the second, so the figure ends
            // opaque whatever it was before.
            figure->runAction(Sequence::create(FadeTo::create(step.seconds / 2, 60), FadeTo::create(step.seconds / 2, 255)));
            return;
        case StageOp::Show:
            if (!figure) return;
            figure->setVisible(true);
            // Set to 0 before the fade, so the figure does not flash at full strength first.
            figure->setOpacity(0);
            figure->runAction(FadeIn::create(step.seconds));
            return;
        case StageOp::Hide:
            if (!figure) return;
            figure->runAction(Sequence::create(FadeOut::create(step.seconds), Hide::create()));
            return;
        case StageOp::ItemIn: {
            Sprite* item = itemSprite();
            // An ItemOut still fading would otherwise hide the new item when it ends.
            item->stopAllActions();
            item->setSpriteFrame(expand(step.frame));
            // The step's offset is taken from the figure; with an empty slot the item stays where
            // it last was.
            if (figure) item->setPosition(figure->getPosition() + Vec2(step.x, step.y));
            item->setVisible(true);
            item->setOpacity(0);
            item->runAction(FadeIn::create(step.seconds));
            return;
        }
        case StageOp::ItemOut: {
            Sprite* item = itemSprite();
            item->stopAllActions();
            item->runAction(Sequence::create(FadeOut::create(step.seconds), Hide::create()));
            return;
        }
        case StageOp::BubblePause:
            // playLine gives this lock back when it shows the bubble. It reads the wait straight
            // after the staging, so the step must have no delay. Of several pauses the longest
            // counts.
            lockTaps();
            bubbleWait_ = std::max(bubbleWait_, step.seconds);
            return;
        case StageOp::Pause: lockFor(step.seconds); return;
        case StageOp::AutoNext:
            // Not released here, since playLine clears the count. If step.seconds outlasts the
            // lock timer, a tap can come first; it stops this sequence, so the line is not played
            // twice.
            lockTaps();
            runAction(Sequence::create(DelayTime::create(step.seconds), CallFunc::create([this] {
                                           if (bubble_) bubble_->setVisible(false);
                                           if (secondBubble_) secondBubble_->setVisible(false);
                                       }),
                                       DelayTime::create(0.3f), CallFunc::create([this] { playLine(); })));
            return;
        case StageOp::TempTalk:
            // The delay also lets playLine move the index on, so the temporary bubble takes the
            // following line rather than the current one.
            lockTaps();
            runAction(Sequence::create(DelayTime::create(kTempTalkDelay),
                                       CallFunc::create([this, slot = step.figure, seconds = step.seconds] {
                                           createTempTalk(getFigure(slot), seconds);
                                           releaseTaps();
                                       })));
            return;
        case StageOp::Darken: {
            if (!darkness_) {
                darkness_ = Sprite::create("black.png");
                const Size picture = darkness_->getContentSize();
                // Fitted to the background's size, anchor and position once, when it is made.
                // Without a background it keeps its own size and place.
                if (background_ && picture.width > 0 && picture.height > 0) {
                    const Size size = background_->getContentSize();
                    darkness_->setScale(size.width / picture.width, size.height / picture.height);
                    darkness_->setAnchorPoint(background_->getAnchorPoint());
                    darkness_->setPosition(background_->getPosition());
                }
                addChild(darkness_, 2);
            }
            // A repeated step reuses the sprite and starts again from clear. It ends at 170 of
            // 255, about two thirds dark.
            darkness_->setOpacity(0);
            darkness_->runAction(FadeTo::create(step.seconds, 170));
            return;
        }
        case StageOp::Guest: {
            const Sprite* hero = getFigure(SkitFigure::Hero);
            auto* guest = Sprite::createWithSpriteFrameName(expand(step.frame));
            // x is measured from the hero, or from the layer's origin when there is none; y is not
            // relative to him. The guest is drawn one level behind the figures.
            guest->setPosition((hero ? hero->getPositionX() : 0) + step.x, step.y);
            guest->setOpacity(0);
            addChild(guest, kFigureZ - 1);
            guest->runAction(Spawn::create(FadeIn::create(0.3f), JumpBy::create(0.4f, {0, 0}, 30, 1)));
            guests_.push_back(guest);
            return;
        }
        case StageOp::Glance: {
            if (!figure) return;
            figure->stopActionByTag(kGlanceTag);
            figure->setSpriteFrame(expand(step.frame));
            // The closing frame's name is worked out now. The sequence runs on the figure whose
            // pointer it holds, and goes with it if the figure is removed with cleanup.
            auto* back = Sequence::create(DelayTime::create(step.seconds),
                                          CallFunc::create([figure, after = expand(step.after)] { figure->setSpriteFrame(after); }));
            back->setTag(kGlanceTag);
            figure->runAction(back);
            return;
        }
        // For sounds and music the step's frame field carries the audio name, and "{o}" is
        // replaced in it as well.
        case StageOp::Sound: AudioManager::getInstance()->playSfx(expand(step.frame)); return;
        case StageOp::Music: AudioManager::getInstance()->playBgm(expand(step.frame), 0, 0); return;
        case StageOp::StopMusic: AudioManager::getInstance()->stopBgm(0); return;
    }
}

// --- Bubbles -------------------------------------------------------------------------------------

void SkitLayer::placeBubble(Sprite* bubble, int code) const {
    const Sprite* figure = speakerFigure(code);
    // update calls this for each frame the bubble is visible, so an action run on a line's bubble
    // would be stopped at once. Temporary bubbles are not tracked and keep theirs.
    bubble->stopAllActions();
    // With no figure to stand over, the offset alone is the position.
    Vec2 at = (figure ? figure->getPosition() : Vec2()) + speakerPlace(code).offset;
    // A speaker near the edge keeps the whole of the bubble on the stage.
    const float half = bubble->getContentSize().width / 2;
    // With bounds 0 to 640 and a bubble 280 wide, half is 140, and a speaker at x 600 gets his
    // bubble at 500. A stage narrower than the bubble is left unclamped.
    if (boundsRight_ > boundsLeft_ + 2 * half) at.x = std::clamp(at.x, boundsLeft_ + half, boundsRight_ - half);
    bubble->setPosition(at);
}

void SkitLayer::update(float) {
    if (trackedBubble_ && trackedBubble_->isVisible()) placeBubble(trackedBubble_, trackedCode_);
}
