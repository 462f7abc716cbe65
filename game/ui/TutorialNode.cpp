/*
 * Drops a text box in from above the screen, swaps its text in place and sends it out again.
 * `showing` decides whether show() starts a new drop or only fades to the next text. The box's
 * movement runs on the background, while the final hiding runs on the node under its own tag, so
 * that show() can cancel it separately. The text comes from the game's tutorIndex at the moment of
 * the call, so the index must be set before.
 */
#include "ui/TutorialNode.h"

#include <vector>

#include "core/Game.h"
#include "core/SetUpNode.h"
#include "engine/action/Action.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "platform/LocaleManager.h"

using namespace engine;

namespace {

// The hide's end, which hides the node once the box is out of sight.
constexpr int kHideEndTag = 0x7475;
constexpr float kTextSize = 18;
constexpr float kTextWidth = 290;
constexpr float kLineSpacing = 2;
constexpr int kTextZ = 2010;

}  // namespace

TutorialNode* TutorialNode::create() { return createAndSetUp<TutorialNode>(); }

bool TutorialNode::setup() {
    game = Game::getInstance();
    setName("tutorNotice");
    background = Sprite::createWithSpriteFrameName("bg_tutorial_X.png");
    // Anchored at its bottom edge, so a y equal to the screen height puts the whole box just out
    // of sight.
    background->setAnchorPoint({0.5f, 0});
    addChild(background);
    const Size size = background->getContentSize();
    setContentSize(size);

    label = Label::createWithTTF("", Game::getTxtFontName(false), kTextSize, {kTextWidth, 0});
    label->setLineSpacing(kLineSpacing);
    label->setTextColor(Color4B(255, 255, 255, 255));
    label->setAnchorPoint({0, 1});
    label->setPosition(size.width / 2 - 65, size.height / 2 + 50);
    background->addChild(label, kTextZ);

    background->setPosition(Game::SCREEN_CENTER.x, Game::SCREEN_SIZE.height);
    setVisible(false);
    return true;
}

std::string TutorialNode::textOf(int step) {
    return LocaleManager::getInstance()->getString("TUTOR_TEXT", std::vector<int>{step}, "");
}

void TutorialNode::show() {
    setVisible(true);
    // A hide still on its way out would hide the node at its end; this show takes the box back.
    stopActionByTag(kHideEndTag);
    if (showing) {
        showNext();
        return;
    }
    showing = true;
    shownStep = game->tutorIndex;
    // hide() doesn't stop a text fade, so one may have left the label half transparent or could
    // still set an older text.
    label->stopAllActions();
    label->setOpacity(255);
    label->setString(textOf(shownStep));

    background->stopAllActions();
    background->setVisible(false);
    background->setPosition(Game::SCREEN_CENTER.x, Game::SCREEN_SIZE.height);
    background->setVisible(true);
    // The bottom edge comes to rest here: with a safe top of 900 it stops at 900 - 250 = 650.
    background->runAction(EaseBounceOut::create(
        MoveTo::create(kDropSeconds, {Game::SCREEN_CENTER.x, Game::SCREEN_SAFE_TOP - kRestBelowSafeTop})));
}

void TutorialNode::showNext() {
    // The step is taken now: the scene moves its index on as soon as the step has run.
    const int step = game->tutorIndex;
    shownStep = step;
    // Of two quick calls only the later fade survives. The text is swapped after 0.5 seconds,
    // while invisible, and is fully back after 1.
    label->stopAllActions();
    label->runAction(Sequence::create(FadeOut::create(kTextFadeSeconds),
                                      CallFunc::create([this, step] { label->setString(textOf(step)); }),
                                      FadeIn::create(kTextFadeSeconds)));
}

void TutorialNode::hide() {
    if (!showing) return;
    showing = false;
    background->stopAllActions();
    const Vec2 away(Game::SCREEN_CENTER.x, Game::SCREEN_SIZE.height + getContentSize().height);
    // This Hide affects only the background, which is why show() makes it visible again.
    background->runAction(
        Sequence::create(EaseIn::create(MoveTo::create(kLeaveSeconds, away), kLeaveEaseRate), Hide::create()));
    stopActionByTag(kHideEndTag);
    Action* end = runAction(Sequence::create(DelayTime::create(kLeaveSeconds), Hide::create()));
    end->setTag(kHideEndTag);
    // Called as the box starts to leave, not once it is gone. The early return above means a hide
    // of a box that isn't showing can't end the tutorial.
    if (!game->tutorFinished && game->tutorIndex == 24 && onTutorialEnd) onTutorialEnd();
}

void TutorialNode::showCompleted() { removeFromParentAndCleanup(true); }

void TutorialNode::nextBtnCallback(Ref*) {}
