// ReviewNode: layout · the answers · settling between sub-pop-ups.
#include "rewards/ReviewNode.h"

#include <string>

#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/SetUpNode.h"
#include "engine/action/Action.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "persistence/DataManager.h"
#include "platform/LocaleManager.h"
#include "platform/SupportMail.h"
#include "ui/AnimationManager.h"
#include "ui/ClickSound.h"
#include "ui/SmartButton.h"

using namespace engine;

namespace {

// Asks whether the player likes the game and leads on to the store review or to a support mail.
// The set-up builds three sub-pop-ups at scale 0 and leaves the whole node invisible; show only
// scales one of them in, so the node itself has to be made visible separately. Both buttons of a
// sub-pop-up carry its type as their tag, which the shared yes and no callbacks read to choose the
// next step. An answer sets busy, and settleAfter clears it once the animation has had its time.
const Color4B kTextColor(25, 172, 231, 255);

// A null sender, or one that is not a Node, gives -1, which the range check in the callbacks then
// turns away.
int tagOf(Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    return node ? node->getTag() : -1;
}

Label* makeText(const std::string& key, float width) {
    auto* label = Label::createWithTTF(LocalizedString(key), Game::getTxtFontName(false), 20, {width, 0},
                                       TextHAlignment::Center, TextVAlignment::Top);
    label->setTextColor(kTextColor);
    // Anchored at its bottom middle, so a translation that wraps onto more lines grows upward,
    // away from the buttons.
    label->setAnchorPoint({0.5f, 0});
    return label;
}

}  // namespace

ReviewNode* ReviewNode::create() { return createAndSetUp<ReviewNode>(); }

// --- Layout --------------------------------------------------------------------------------------

bool ReviewNode::setup() {
    game = Game::getInstance();
    busy = false;
    setName("review");
    setupMainNode();
    setupRateNode();
    setupMailNode();
    setVisible(false);
    return true;
}

Node* ReviewNode::makeSubPopup(int type, const char* yesButton, const char* noButton) {
    auto* popup = Node::create();
    popup->setName("reviewPopup" + std::to_string(type));
    popup->setScale(0);
    // The follow-ups stand above the question, so RATE or MAIL can grow over MAIN while that is
    // still at full size.
    addChild(popup, type == MAIN ? 5 : 10);
    popups[type] = popup;

    // Nothing under the request can be touched while it shows.
    auto* blocker = SmartButton::create("none.png");
    const Size none = blocker->getContentSize();
    // A picture without a size would make the division fail. The factor covers 1.2 times the
    // screen: a 10-point picture on a 600-point screen is scaled by 600 / 10 * 1.2 = 72. As a
    // child of the pop-up, the blocker also shrinks to nothing with it.
    if (none.width > 0 && none.height > 0)
        blocker->setScale(Game::SCREEN_SIZE.width / none.width * 1.2f, Game::SCREEN_SIZE.height / none.height * 1.2f);
    blocker->setPressedActionEnabled(false);
    blocker->setZoomScale(0);
    blocker->addClickEventListener([this](Ref* sender) { blockCallback(sender); });
    popup->addChild(blocker, -1);
    popup->addChild(Sprite::createWithSpriteFrameName("bg_popup_mini.png"), 0);

    const std::string number = std::to_string(type);
    auto* yes = SmartButton::create(yesButton, "", "", Widget::TextureResType::Plist);
    yes->setName("reviewYes" + number);
    yes->setTag(type);
    yes->setPosition(-100, -100);
    yes->addClickEventListener([this](Ref* sender) { yesBtnCallback(sender); });
    popup->addChild(yes, 10);
    auto* no = SmartButton::create(noButton, "", "", Widget::TextureResType::Plist);
    no->setName("reviewNo" + number);
    no->setTag(type);
    no->setPosition(100, -100);
    no->addClickEventListener([this](Ref* sender) { noBtnCallback(sender); });
    popup->addChild(no, 10);
    return popup;
}

void ReviewNode::setupMainNode() {
    Node* popup = makeSubPopup(MAIN, "btn_evaluation_yes.png", "btn_evaluation_no.png");
    auto* picture = Sprite::createWithSpriteFrameName("review_image.png");
    picture->setPosition(0, 20);
    popup->addChild(picture, 5);
    auto* text = makeText("REVIEW_MAIN_DESC_TEXT", 440);
    text->setPosition(picture->getPosition() + Vec2(0, 85));
    popup->addChild(text, 5);
}

void ReviewNode::setupRateNode() {
    Node* popup = makeSubPopup(RATE, "btn_review_yes.png", "btn_back.png");
    auto* text = makeText("REVIEW_RATE_DESC_TEXT", 400);
    text->setPosition(0, 85);
    popup->addChild(text, 5);
}

void ReviewNode::setupMailNode() {
    Node* popup = makeSubPopup(MAIL, "btn_mail.png", "btn_back.png");
    auto* text = makeText("REVIEW_RATE_DESC_TEXT", 400);
    text->setPosition(0, 85);
    popup->addChild(text, 5);
}

// --- The answers ---------------------------------------------------------------------------------

void ReviewNode::show(int type) {
    if (type < 0 || type >= kSubPopups) return;
    AnimationManager::scaleUpWithBackOut(popups[type], 0, 0.25f);
}

void ReviewNode::yesBtnCallback(Ref* sender) {
    // A second tap while the pop-ups change would open the store or a sub-pop-up twice.
    if (busy) return;
    const int type = tagOf(sender);
    if (type < 0 || type >= kSubPopups) return;
    playClickSound();
    // From here each case has to end in settleAfter, which alone clears the flag; a case without
    // it would leave both buttons dead.
    busy = true;
    switch (type) {
        case MAIN:
            show(RATE);
            // MAIN keeps its full size until RATE, which needs 0.25 s to grow, covers it;
            // collapsing it at once would leave a gap on the screen.
            settleAfter(0.3f, [this] { popups[MAIN]->setScale(0); });
            break;
        case RATE:
            game->review();
            // Asked once and answered: the player is not asked again, here or anywhere.
            game->rated = true;
            DataManager::getInstance()->saveData(RATED_KEY, true, true);
            // The shrinking takes 0.25 s and the node is hidden at 0.5 s, so the movement is seen
            // to its end.
            AnimationManager::scaleDownWithBackIn(popups[RATE], 0, 0.25f);
            settleAfter(0.5f, [this] { setVisible(false); });
            break;
        case MAIL:
            // The mail path leaves game->rated as it is; here only the yes of RATE sets it.
            showEmail();
            AnimationManager::scaleDownWithBackIn(popups[MAIL], 0, 0.25f);
            settleAfter(0.5f, [this] { setVisible(false); });
            break;
    }
}

void ReviewNode::noBtnCallback(Ref* sender) {
    if (busy) return;
    const int type = tagOf(sender);
    if (type < 0 || type >= kSubPopups) return;
    playClickSound();
    busy = true;
    // A no to the question leads on to MAIL, while a no on RATE or MAIL just closes the request
    // without touching game->rated.
    if (type == MAIN) {
        show(MAIL);
        settleAfter(0.3f, [this] { popups[MAIN]->setScale(0); });
        return;
    }
    AnimationManager::scaleDownWithBackIn(popups[type], 0, 0.25f);
    settleAfter(0.5f, [this] { setVisible(false); });
}

void ReviewNode::showEmail() { sendSupportMail(); }

// --- Settling ------------------------------------------------------------------------------------

void ReviewNode::settleAfter(float seconds, std::function<void()> then) {
    // The follow-up step runs before busy is cleared, so no tap is taken while the old pop-up is
    // still in place. The delay should outlast the 0.25 s animations, as the 0.3 and 0.5 s passed
    // above do.
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create([this, then = std::move(then)] {
        then();
        busy = false;
    })));
}
