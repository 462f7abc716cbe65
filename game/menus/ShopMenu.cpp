// ShopMenu: the row · the shop's clock · the video button · facts.
#include "menus/ShopMenu.h"

#include <string>
#include <vector>

#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/SetUpNode.h"
#include "core/TextFormat.h"
#include "engine/platform/Facts.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "menus/MenuHost.h"
#include "menus/MenuWidgets.h"
#include "persistence/DataManager.h"
#include "platform/LocaleManager.h"
#include "ui/ClickSound.h"
#include "ui/SmartButton.h"

using namespace engine;
using namespace menu;

namespace {

constexpr float kListHeight = 150;
constexpr int kDiamondVideo = 1;  // the rewarded-video panel's kind for the shop
const Color3B kDescHighlight(239, 151, 24);
const Color4B kWaitColour(235, 52, 11, 255);

std::string listText(const char* key, int index) {
    return LocaleManager::getInstance()->getString(key, std::vector<int>{index}, "");
}

}  // namespace

ShopMenu* ShopMenu::create(ScrollView* list, MenuHost* owner) { return createAndSetUp<ShopMenu>(list, owner); }

// --- The row -------------------------------------------------------------------------------------

bool ShopMenu::setup(ScrollView* owner, MenuHost* menuHost) {
    list = owner;
    host = menuHost;
    game = Game::getInstance();
    setName("shopMenu");
    // The height has to be set before createInfoNode(), which measures the row's position down
    // from the top of the content.
    list->setInnerContainerSize({Game::SCREEN_SIZE.width, kListHeight});
    createInfoNode();
    list->jumpToTop();
    return true;
}

void ShopMenu::createInfoNode() {
    auto* row = Node::create();
    row->setName("shopRow");
    // 70 points below the top of the list's content, which is never shorter than the list.
    row->setPosition(Game::SCREEN_SIZE.width / 2, list->getInnerContainerSize().height - 70);
    addChild(row);
    auto* frame = Sprite::createWithSpriteFrameName("flame_reset.png");
    row->addChild(frame, 0);
    // The icon and the button are placed from half the frame's width, so both keep their margins
    // if the frame picture changes size.
    const Size frameSize = frame->getContentSize();

    auto* icon = Sprite::createWithSpriteFrameName("icon_shop_00.png");
    icon->setAnchorPoint({0, 0.5f});
    icon->setPosition(-(frameSize.width / 2 - 20), 0);
    row->addChild(icon, 2000);

    auto* name = makeLabel(listText("SHOP_NAME", 0), true, 24, kNameColour, {0, 0.5f}, "shopName");
    name->setPosition(-175, 32);
    row->addChild(name, 2000);

    // The description keeps clear of the button on its right.
    auto* desc = Label::createWithTTF(listText("SHOP_DESC", 0), Game::getTxtFontName(false), 16, {225, 80},
                                      TextHAlignment::Left, TextVAlignment::Top);
    desc->setName("shopDesc");
    desc->setAnchorPoint({0, 1});
    desc->setPosition(-145, 12);
    desc->setLineSpacing(-2);
    desc->setOverflow(Overflow::Shrink);
    desc->setTextColor(kTitleColour);
    Game::changeLabelColor(desc, kDescHighlight);
    row->addChild(desc, 2000);

    // The {30, 30} is only a filler: shownRemaining starts at -1, so the first refresh that shows
    // the label also writes the real time.
    waitLabel = makeLabel(fillText(LocaleManager::getInstance()->getString("MOVIE_REQ"), {30, 30}), true, 18,
                          kWaitColour, {1, 0.5f}, "shopWait");
    // This comes to (295, 54) in the row; the anchor is on the right, so a longer text grows to
    // the left.
    waitLabel->setPosition(name->getPositionX() + 470, name->getPositionY() + 22);
    row->addChild(waitLabel, 2000);

    videoButton = SmartButton::create("btn_movie_dark.png", "", "", Widget::TextureResType::Plist);
    videoButton->setName("shopVideoBtn");
    videoButton->setAnchorPoint({0.5f, 1});
    const float buttonWidth = videoButton->getContentSize().width;
    // The button's right edge lies 10 points inside the frame, and its anchor at the top makes it
    // hang down from y 5.
    videoButton->setPosition(frameSize.width / 2 - buttonWidth / 2 - 10, 5);
    videoButton->addClickEventListener([this](Ref* sender) { movieBtnCallback(sender); });
    row->addChild(videoButton, 2000);
}

// --- The shop's clock ----------------------------------------------------------------------------

long long ShopMenu::waitedSeconds(const Game& g) {
    // The fraction of a second is dropped before the subtraction: readTime 1000, 12.7 seconds
    // counted and a last video at 700 give 312. The result is negative when the last video is
    // later than the clock.
    return g.readTime + static_cast<long long>(g.secondsSinceRead) - g.lastShopMovieAdsTime;
}

// Time is added first, then everything shown is derived from the new clock, so a dt of 0 redraws
// the state without advancing the wait.
void ShopMenu::updateMovieCanPlayTime(float dt) {
    game->secondsSinceRead += dt;
    long long waited = waitedSeconds(*game);
    if (waited < 0) {
        // The last video lies ahead of the shop's clock (the device's clock was set back): the
        // wait starts again now, so it is never longer than the ten minutes a video earns.
        game->lastShopMovieAdsTime = game->readTime + static_cast<long long>(game->secondsSinceRead);
        // The corrected time is saved as well, so the next read of the save does not bring the
        // later one back.
        DataManager::getInstance()->saveData(LAST_SHOP_MOVIE_ADS_TIME_KEY,
                                             DataManager::toText(static_cast<long long>(game->lastShopMovieAdsTime)),
                                             true);
        waited = 0;
    }
    // The comparison is strict: at exactly 600 seconds the button is still dark with 0 left, and
    // it lights at 601.
    canPlayFlag = waited > kVideoWaitSeconds;
    setPicture(videoButton, canPlayFlag ? "btn_movie.png" : "btn_movie_dark.png");
    setShown(waitLabel, !canPlayFlag);
    if (!canPlayFlag) {
        // Here waited lies between 0 and 600, so the cast to int cannot overflow. One second
        // waited leaves 599, which is split into 9 and 59.
        const int remaining = static_cast<int>(kVideoWaitSeconds - waited);
        // The text is rebuilt once per whole second rather than every frame.
        if (remaining != shownRemaining) {
            shownRemaining = remaining;
            waitLabel->setString(
                fillText(LocaleManager::getInstance()->getString("MOVIE_REQ"), {remaining / 60, remaining % 60}));
        }
    }
    // publishedReady is an int so that -1 can mean "nothing published yet"; the first refresh
    // after that publishes either state.
    if (static_cast<int>(canPlayFlag) != publishedReady) {
        publishedReady = canPlayFlag;
        Facts::get().setFlag("shopVideoReady", canPlayFlag);
    }
}

// --- The video button ----------------------------------------------------------------------------

void ShopMenu::movieBtnCallback(Ref*) {
    // The dark picture does not stop clicks, so this check does. It uses the flag from the last
    // refresh and does not read the clock again.
    if (!canPlayFlag) return;
    playClickSound();
    // Opening the panel does not restart the wait; the button stays lit until lastShopMovieAdsTime
    // changes.
    if (host) host->createMovieRewardNode(kDiamondVideo);
}

// --- Facts ---------------------------------------------------------------------------------------

void ShopMenu::onEnter() {
    Node::onEnter();
    // onExit() erased the fact, so the remembered state is forgotten too; otherwise an unchanged
    // state would not be published again.
    publishedReady = -1;
}

void ShopMenu::onExit() {
    Facts::get().erase("shopVideoReady");
    Node::onExit();
}
