// Achievement: the panel · a row · the refresh and the scroll · the claim and the close · facts.
#include "rewards/Achievement.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/SetUpNode.h"
#include "core/TextFormat.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/platform/Facts.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "persistence/DataManager.h"
#include "platform/LocaleManager.h"
#include "rewards/RewardTables.h"
#include "ui/AnimationManager.h"
#include "ui/ClickSound.h"
#include "ui/SmartButton.h"

using namespace engine;

namespace {

constexpr char kClaimableFact[] = "achiClaimable";
constexpr float kRowStep = 100;
const Size kViewSize(540, 480);
const Size kInnerSize(560, kRowStep * ACHI_COUNT);
constexpr int kFront = 2000;
constexpr float kRewardMarkHeight = 16;  // the diamond beside a claim button's number
enum Shown { SHOWN_NONE = 0, SHOWN_HIDDEN, SHOWN_LIT, SHOWN_DARK };

}  // namespace

Achievement* Achievement::create() { return createAndSetUp<Achievement>(); }

// --- The panel ---------------------------------------------------------------------------------------

bool Achievement::setup() {
    game = Game::getInstance();
    setName("achiPanel");

    // Everything behind the panel is out of reach while it shows; the panel stands 50 points
    // above the screen's centre.
    auto* blocker = SmartButton::create("none.png");
    const Size none = blocker->getContentSize();
    if (none.width > 0 && none.height > 0)
        blocker->setScale(Game::SCREEN_SIZE.width / none.width, Game::SCREEN_SIZE.height / none.height);
    blocker->setPosition(0, -50);
    blocker->setZoomScale(0);
    blocker->addClickEventListener([this](Ref* sender) { blockCallback(sender); });
    addChild(blocker, 0);

    auto* background = Sprite::createWithSpriteFrameName("bg_popup.png");
    addChild(background, 1);
    const Size bg = background->getContentSize();

    scrollView = ScrollView::create();
    scrollView->setName("achiList");
    scrollView->setContentSize(kViewSize);
    scrollView->setAnchorPoint({0.5f, 0.5f});
    scrollView->setPosition(10, -20);
    scrollView->setDirection(ScrollView::Direction::Vertical);
    scrollView->setBounceEnabled(true);
    scrollView->setScrollBarOpacity(0);
    scrollView->setSwallowTouches(false);
    scrollView->setInnerContainerSize(kInnerSize);
    addChild(scrollView, 10);

    auto* title = Label::createWithTTF(LocalizedString("ACHI_TITLE"), Game::getTxtFontName(true), 26);
    title->setTextColor(Color4B(165, 245, 22, 255));
    title->setAnchorPoint({0, 1});
    title->setPosition(-bg.width / 2 + 12, bg.height / 2 - 12);
    addChild(title, kFront);

    auto* close = SmartButton::create("btn_close.png", "", "", Widget::TextureResType::Plist);
    close->setName("achiClose");
    close->setPosition(bg.width / 2 - 0.8f * close->getContentSize().width, bg.height / 2 - 10);
    close->addClickEventListener([this](Ref* sender) { closeBtnCallback(sender); });
    addChild(close, kFront);

    for (int k = 0; k < ACHI_COUNT; ++k) setupAchiNode(k);
    // The list opens at its top.
    scrollView->jumpToTop();
    updateAchiNode();
    schedule([this](float dt) { publishFacts(dt); }, "achiFacts");
    publishFacts(0);
    setScale(0);
    return true;
}

// --- A row ----------------------------------------------------------------------------------------------

void Achievement::setupAchiNode(int k) {
    auto* locale = LocaleManager::getInstance();
    auto* row = Node::create();
    row->setContentSize({500, 70});
    row->setPosition(0, kInnerSize.height - 50 - kRowStep * k);
    scrollView->addChild(row, 1);
    rows[k] = row;

    auto* line = Sprite::createWithSpriteFrameName("line.png");
    line->setAnchorPoint({0, 0.5f});
    line->setPosition(0, -35);
    row->addChild(line, kFront);

    auto* trophy = Sprite::createWithSpriteFrameName("trophy_get.png");
    trophy->setAnchorPoint({0, 0.5f});
    trophy->setPosition(0.4f * trophy->getContentSize().width, 10);
    row->addChild(trophy, kFront);
    trophies[k] = trophy;

    auto* name = Label::createWithTTF(locale->getString("ACHI_NAME", std::vector<int>{k}), Game::getTxtFontName(true), 20);
    name->setTextColor(Color4B(25, 173, 233, 255));
    name->setAnchorPoint({0, 1});
    name->setPosition(trophy->getPositionX() + trophy->getContentSize().width + 10, trophy->getPositionY() + 30);
    row->addChild(name, kFront);

    auto* desc = Label::createWithTTF(locale->getString("ACHI_DESC", std::vector<int>{k}), Game::getTxtFontName(false), 20,
                                      {290, 40}, TextHAlignment::Left, TextVAlignment::Top);
    desc->setOverflow(Overflow::Shrink);
    desc->setAnchorPoint({0, 1});
    desc->setPosition(name->getPositionX(), name->getPositionY() - 0.8f * name->getContentSize().height);
    row->addChild(desc, kFront);

    auto* button = SmartButton::create("btn_get.png", "", "", Widget::TextureResType::Plist);
    button->setName("achiGet" + std::to_string(k));
    button->setAnchorPoint({0, 0.5f});
    button->setPosition(390, 10);
    button->addClickEventListener([this, k](Ref* sender) { achiBtnCallback(sender, k); });
    row->addChild(button, kFront);
    claimButtons[k] = button;

    const Size b = button->getContentSize();
    auto* reward = Label::createWithTTF(fillText("%d", {ACHI_REWARD[k]}), Game::getTxtFontName(true), 17, Size(),
                                        TextHAlignment::Right);
    reward->setAnchorPoint({1, 1});
    reward->setPosition(0.9f * b.width, 3 + b.height / 2);
    button->addChild(reward, kFront);
    rewardLabels[k] = reward;
    // The diamond mark before the number says what the reward is; the description does not.
    auto* gem = Sprite::createWithSpriteFrameName("txt_unit.png");
    const float gemHeight = gem->getContentSize().height;
    if (gemHeight > 0) gem->setScale(kRewardMarkHeight / gemHeight);
    gem->setAnchorPoint({1, 0.5f});
    gem->setPosition(reward->getPositionX() - reward->getContentSize().width - 1,
                     reward->getPositionY() - reward->getContentSize().height / 2);
    button->addChild(gem, kFront);
}

// --- The refresh and the scroll -------------------------------------------------------------------------

void Achievement::updateAchiNode() {
    showRowsInView();
    for (int k = 0; k < ACHI_COUNT; ++k) {
        const int want = game->achiRewardGot[k] ? SHOWN_HIDDEN : game->achiUnlocked[k] ? SHOWN_LIT : SHOWN_DARK;
        if (shown[k] == want) continue;
        shown[k] = want;
        SmartButton* button = claimButtons[k];
        button->setVisible(want != SHOWN_HIDDEN);
        if (want == SHOWN_HIDDEN) continue;
        button->loadTextureNormal(want == SHOWN_LIT ? "btn_get.png" : "btn_get_dark.png", Widget::TextureResType::Plist);
        // A dark button takes no touch, so it reads as unavailable to a finger as to the eye.
        button->setEnabled(want == SHOWN_LIT);
    }
}

void Achievement::updateLayout() {
    for (int k = 0; k < ACHI_COUNT; ++k) {
        if (!isClaimable(game, k)) continue;
        const float y = std::min(0.0f, kViewSize.height - kInnerSize.height + kRowStep * k);
        scrollView->setInnerContainerPosition({0, y});
        break;
    }
    showRowsInView();
}

void Achievement::showRowsInView() {
    // The part of the list in view, in the list's own units, with a row to spare each way.
    const float bottom = -scrollView->getInnerContainerPosition().y - kRowStep;
    const float top = bottom + kViewSize.height + 2 * kRowStep;
    for (Node* row : rows) {
        const float y = row->getPositionY();
        row->setVisible(y + kRowStep / 2 >= bottom && y - kRowStep / 2 <= top);
    }
}

// --- The claim and the close ------------------------------------------------------------------------------

void Achievement::achiBtnCallback(Ref*, int k) {
    if (k < 0 || k >= ACHI_COUNT || !isClaimable(game, k)) return;
    playClickSound();
    game->diamond += ACHI_REWARD[k];
    game->achiRewardGot[k] = true;
    // The diamonds and the flag land together, so a stop can neither lose the diamonds of a
    // claimed reward nor pay it twice.
    DataManager::getInstance()->saveDataTogether({{DIAMOND_KEY, DataManager::toText(game->diamond)},
                                                  {indexedKey(ACHI_REWARD_GOT_KEY, k), DataManager::toText(true)}},
                                                 true);
    updateAchiNode();
    publishFacts(0);
}

void Achievement::closeBtnCallback(Ref*) {
    if (closing) return;
    playClickSound();
    closing = true;
    runAction(Sequence::create(DelayTime::create(kCloseGuardSeconds), CallFunc::create([this] { closing = false; })));
    AnimationManager::scaleDownWithBackIn(this, 0, 0.25f);
}

// --- Facts ---------------------------------------------------------------------------------------------------

bool Achievement::isClaimable(const Game* game, int k) { return game->achiUnlocked[k] && !game->achiRewardGot[k]; }

int Achievement::claimableCount(const Game* game) {
    int n = 0;
    for (int k = 0; k < ACHI_COUNT; ++k) n += isClaimable(game, k);
    return n;
}

void Achievement::publishFacts(float) { Facts::get().setNumber(kClaimableFact, claimableCount(game)); }

void Achievement::onExit() {
    Facts::get().erase(kClaimableFact);
    Node::onExit();
}
