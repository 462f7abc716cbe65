// AlbumNode: the album's order · the grid · a cell · the pictures · profiles · leaving ·
// paging · facts.
#include "rewards/AlbumNode.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/Game.h"
#include "core/SetUpNode.h"
#include "core/TextFormat.h"
#include "engine/action/Action.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/platform/Facts.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "platform/CommonFunction.h"
#include "platform/LocaleManager.h"
#include "scenes/GameScene.h"
#include "ui/ClickSound.h"
#include "ui/SmartButton.h"

using namespace engine;

namespace {

constexpr int kRowsPerPage = 4;
constexpr int kCellsPerRow = 4;
const Size kPageSize(480, 600);
const Size kRowSize(480, 130);
const Size kCellSize(120, 130);
// The album stands 70 points left of the screen's edge when open.
constexpr float kOpenX = -70;
constexpr float kFadeSeconds = 0.25f;
const Color4B kInk(0, 0, 0, 255);
constexpr int kFirstPrizePicture = 37;
constexpr int kLastPrizePicture = 49;
constexpr int kFirstSpecialEntry = 54;

std::string threeDigits(int s) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d", s);
    return text;
}

std::string listText(const char* key, int index) {
    return LocaleManager::getInstance()->getString(key, std::vector<int>{index}, "");
}

// A button that takes the whole screen's taps and does nothing with them.
SmartButton* makeBlocker() {
    auto* blocker = SmartButton::create("none.png");
    const Size none = blocker->getContentSize();
    if (none.width > 0 && none.height > 0)
        blocker->setScale(Game::SCREEN_SIZE.width * 1.3f / none.width, Game::SCREEN_SIZE.height * 1.3f / none.height);
    blocker->setZoomScale(0);
    return blocker;
}

Label* blackLabel(const std::string& text, float size, Vec2 anchor) {
    auto* label = Label::createWithTTF(text, Game::getTxtFontName(true), size);
    label->setTextColor(kInk);
    label->setAnchorPoint(anchor);
    return label;
}

}  // namespace

// --- The album's order ---------------------------------------------------------------------------

int AlbumNode::entryOfSlot(int s) {
    if (s == 1) return 0;
    if (s == 2 || s == 3) return kFirstSpecialEntry + s - 2;
    return s - 3;
}

int AlbumNode::slotOfEntry(int k) {
    if (k == 0) return 1;
    if (k >= kFirstSpecialEntry) return k - kFirstSpecialEntry + 2;
    return k + 3;
}

bool AlbumNode::hasStory(int k) { return k != 0 && (k < kFirstPrizePicture || k > kLastPrizePicture); }

std::string AlbumNode::cellFrame(int s, bool unlocked) {
    char name[32];
    if (s == 2 || s == 3)
        std::snprintf(name, sizeof name, unlocked ? "list/sp%d.png" : "list/sp%d_dark.png", s - 1);
    else
        std::snprintf(name, sizeof name, unlocked ? "list/%02d.png" : "list/%02d_dark.png", entryOfSlot(s));
    return name;
}

std::string AlbumNode::portraitFrame(int s) {
    char name[32];
    if (s == 2 || s == 3)
        std::snprintf(name, sizeof name, "plof/sp%d.png", s - 1);
    else
        std::snprintf(name, sizeof name, "plof/%02d.png", entryOfSlot(s));
    return name;
}

// --- The grid ------------------------------------------------------------------------------------

AlbumNode* AlbumNode::create(GameScene* scene) { return createAndSetUp<AlbumNode>(scene); }

bool AlbumNode::setup(GameScene* owner) {
    scene = owner;
    game = Game::getInstance();
    setName("albumPanel");
    offset = CommonFunction::getInstance()->isTablet() ? 0.0f : 60.0f;
    currentPage = 0;
    std::fill(std::begin(cellShown), std::end(cellShown), -1);
    std::copy(std::begin(game->albumUnlocked), std::end(game->albumUnlocked), std::begin(known));
    setupAlbum();
    for (int i = 0; i < ALBUM_COUNT; ++i) setupAlbumProfile(i);
    setVisible(false);
    return true;
}

void AlbumNode::setupAlbum() {
    const float width = Game::SCREEN_SIZE.width;
    auto* frame = Sprite::createWithSpriteFrameName("frame_album.png");
    frameSize = frame->getContentSize();
    // The node spans a screen and a margin on each side, so that closed it is out of sight;
    // everything is placed from the middle of its left edge.
    setContentSize({width - 2 * kOpenX, frameSize.height});
    setAnchorPoint({0, 0.5f});
    content = Node::create();
    content->setPosition(0, frameSize.height / 2);
    addChild(content);
    centreX = width / 2 - kOpenX;

    auto* blocker = makeBlocker();
    blocker->setPosition(centreX, 0);
    content->addChild(blocker, 0);
    frame->setPosition(centreX, 0);
    content->addChild(frame, 1);
    auto* title = Sprite::createWithSpriteFrameName("ttl_album.png");
    title->setPosition(centreX, 0.42f * frameSize.height);
    content->addChild(title, 2000);

    const float left = centreX - frameSize.width / 2, right = centreX + frameSize.width / 2;
    const float top = frameSize.height / 2;
    closeButton = SmartButton::create("btn_close.png", "", "", Widget::TextureResType::Plist);
    closeButton->setName("albumClose");
    closeButton->setPosition(right - 0.8f * closeButton->getContentSize().width, top - 10);
    closeButton->addClickEventListener([this](Ref* sender) { closeBtnCallback(sender); });
    content->addChild(closeButton, 3100);
    shareButton = SmartButton::create("btn_album_share.png", "", "", Widget::TextureResType::Plist);
    shareButton->setName("albumShare");
    shareButton->setPosition(left + 0.35f * frameSize.width, top + 7);
    shareButton->addClickEventListener([this](Ref* sender) { shareBtnCallback(sender); });
    content->addChild(shareButton, 3600);

    // The arrows stand beside the grid.
    const float arrowGap = kPageSize.width / 2 + 20;
    backArrow = SmartButton::create("back.png", "", "", Widget::TextureResType::Plist);
    backArrow->setName("albumBack");
    backArrow->setPosition(centreX - arrowGap, 0);
    backArrow->addClickEventListener([this](Ref* sender) { arrowBtnCallback(sender); });
    content->addChild(backArrow, 3005);
    nextArrow = SmartButton::create("next.png", "", "", Widget::TextureResType::Plist);
    nextArrow->setName("albumNext");
    nextArrow->setPosition(centreX + arrowGap, 0);
    nextArrow->addClickEventListener([this](Ref* sender) { arrowBtnCallback(sender); });
    content->addChild(nextArrow, 3005);

    pageView = PageView::create();
    pageView->setName("albumPages");
    pageView->setContentSize(kPageSize);
    pageView->setAnchorPoint({0.5f, 0});
    pageView->setPosition(centreX, -0.4f * frameSize.height);
    pageView->setIndicatorEnabled(false);
    pageView->addEventListener([this](Ref* sender, ScrollView::EventType event) { scrollViewCallback(sender, event); });
    content->addChild(pageView, 3000);
    int slot = 1;
    for (int p = 0; p < kPageCount; ++p) {
        auto* page = VBox::create(kPageSize);
        for (int r = 0; r < kRowsPerPage && slot <= ALBUM_COUNT; ++r) {
            auto* row = HBox::create(kRowSize);
            for (int c = 0; c < kCellsPerRow && slot <= ALBUM_COUNT; ++c) row->addChild(setupAlbumNode(slot++));
            page->addChild(row);
        }
        pageView->addPage(page);
    }
    showArrows();
}

// --- A cell --------------------------------------------------------------------------------------

Node* AlbumNode::setupAlbumNode(int s) {
    const int k = entryOfSlot(s);
    auto* cell = Layout::create(kCellSize);
    auto* picture = Sprite::createWithSpriteFrameName(cellFrame(s, false));
    picture->setPosition(kCellSize.width / 2, 0);
    cell->addChild(picture, 0);
    cellPictures[k] = picture;
    auto* button = SmartButton::create("list/00.png", "", "", Widget::TextureResType::Plist);
    button->setName("albumCell" + threeDigits(s));
    button->setTag(k);
    button->setOpacity(0);
    button->setZoomScale(0);
    button->setPosition(picture->getPosition());
    button->addClickEventListener([this](Ref* sender) { iconBtnCallback(sender); });
    cell->addChild(button, 1);
    auto* number = blackLabel(threeDigits(s), 18, {1, 0.5f});
    number->setName("albumNumber" + threeDigits(s));
    number->setFontName(Game::getTxtFontName(false));
    number->setPosition(picture->getPositionX() + 15, picture->getPositionY() - 0.6f * picture->getContentSize().height);
    cell->addChild(number, 2);
    return cell;
}

// --- The pictures --------------------------------------------------------------------------------

void AlbumNode::updateAlbum() {
    for (int s = 1; s <= ALBUM_COUNT; ++s) {
        const int k = entryOfSlot(s);
        const int lit = game->albumUnlocked[k] ? 1 : 0;
        if (cellShown[k] == lit) continue;
        cellShown[k] = lit;
        cellPictures[k]->setSpriteFrame(cellFrame(s, lit));
    }
}

// --- Profiles ------------------------------------------------------------------------------------

void AlbumNode::setupAlbumProfile(int i) {
    const int s = i + 1;
    const int k = entryOfSlot(s);
    Profile& p = profiles[k];
    if (p.node) return;
    p.node = Node::create();
    p.node->setName("albumProfile" + std::to_string(k));
    p.node->setVisible(false);
    content->addChild(p.node, 3500);
    auto keep = [&p](Node* piece, int z) {
        piece->setOpacity(0);
        p.node->addChild(piece, z);
        p.pieces[p.pieceCount++] = piece;
    };

    auto* frame = Sprite::createWithSpriteFrameName("frame_album.png");
    frame->setPosition(centreX, 0);
    keep(frame, 0);
    // The profile takes the taps meant for the grid under it.
    auto* block = SmartButton::create("frame_album.png", "", "", Widget::TextureResType::Plist);
    block->setOpacity(0);
    block->setZoomScale(0);
    block->setPosition(frame->getPosition());
    block->addClickEventListener([this](Ref* sender) { blockCallback(sender); });
    p.node->addChild(block, 5);

    auto* portrait = Sprite::createWithSpriteFrameName(portraitFrame(s));
    portrait->setPosition(centreX, 0.225f * frameSize.height);
    keep(portrait, 2000);
    const float portraitTop = portrait->getPositionY() + portrait->getContentSize().height / 2;
    const float portraitBottom = portrait->getPositionY() - portrait->getContentSize().height / 2;
    auto* title = blackLabel(listText("ALBUM_CHAR_TITLE", k), 18, {0.5f, 0});
    title->setPosition(centreX, portraitTop + 5);
    keep(title, 2000);
    auto* name = blackLabel(listText("ALBUM_CHAR_NAME_CN", k), 20, {0.5f, 1});
    name->setPosition(centreX, portraitBottom - 5);
    keep(name, 2000);
    auto* second = blackLabel(listText("ALBUM_CHAR_NAME_JP", k), 20, {0.5f, 1});
    second->setPosition(centreX, name->getPositionY() - (name->getContentSize().height - 3));
    keep(second, 2000);

    // The description's frame keeps clear of the names above it.
    auto* message = Sprite::createWithSpriteFrameName("bg_message.png");
    const float messageHeight = message->getContentSize().height;
    const float namesBottom = second->getPositionY() - second->getContentSize().height;
    message->setPosition(centreX, std::min(portrait->getPositionY() - 250, namesBottom - 10 - messageHeight / 2));
    keep(message, 2000);
    auto* info = Label::createWithTTF(listText("ALBUM_CHAR_INFO", k), Game::getTxtFontName(true), 20,
                                      {350, messageHeight - 40}, TextHAlignment::Left, TextVAlignment::Top);
    info->setOverflow(Overflow::Shrink);
    info->setTextColor(kInk);
    info->setPosition(message->getPositionX(), message->getPositionY() - 10);
    keep(info, 2010);

    // The buttons stand under the description, side by side where the entry has a story.
    const float buttonsY = message->getPositionY() - messageHeight / 2 - 45;
    auto* back = SmartButton::create("btn_album_back.png", "", "", Widget::TextureResType::Plist);
    back->setName("albumProfileBack");
    back->setTag(k);
    back->setPosition(centreX - (hasStory(k) ? 110 : 0), buttonsY);
    back->addClickEventListener([this](Ref* sender) { homeBtnCallback(sender); });
    keep(back, 2020);
    if (hasStory(k)) {
        auto* story = SmartButton::create("btn_skit.png", "", "", Widget::TextureResType::Plist);
        story->setName("albumStory");
        story->setTag(k);
        story->setPosition(centreX + 110, buttonsY);
        story->addClickEventListener([this](Ref* sender) { skitBtnCallback(sender); });
        keep(story, 2020);
    }
}

void AlbumNode::iconBtnCallback(Ref* sender) {
    playClickSound();
    const int k = sender ? static_cast<Node*>(sender)->getTag() : -1;
    if (k < 0 || k >= ALBUM_COUNT || !game->albumUnlocked[k] || openProfile >= 0) return;
    Profile& p = profiles[k];
    p.node->setVisible(true);
    for (int i = 0; i < p.pieceCount; ++i) {
        p.pieces[i]->stopAllActions();
        p.pieces[i]->runAction(FadeIn::create(kFadeSeconds));
    }
    openProfile = k;
    closeButton->setVisible(false);
}

void AlbumNode::hideProfile(int k) {
    if (k < 0 || k >= ALBUM_COUNT || !profiles[k].node) return;
    Profile& p = profiles[k];
    p.node->setVisible(false);
    for (int i = 0; i < p.pieceCount; ++i) {
        p.pieces[i]->stopAllActions();
        p.pieces[i]->setOpacity(0);
    }
    if (openProfile == k) openProfile = -1;
    closeButton->setVisible(true);
}

void AlbumNode::homeBtnCallback(Ref* sender) {
    playClickSound();
    hideProfile(sender ? static_cast<Node*>(sender)->getTag() : openProfile);
}

void AlbumNode::skitBtnCallback(Ref* sender) {
    playClickSound();
    const int k = sender ? static_cast<Node*>(sender)->getTag() : openProfile;
    if (k < 0 || k >= ALBUM_COUNT) return;
    scene->readySetupAlbumStoryScene(k);
    hideProfile(k);
    leave();
}

// --- Leaving -------------------------------------------------------------------------------------

void AlbumNode::closeBtnCallback(Ref*) {
    playClickSound();
    leave();
}

void AlbumNode::leave() {
    stopAllActions();
    runAction(Sequence::create(
        EaseBackInOut::create(MoveTo::create(0.5f, {kOpenX - getContentSize().width, Game::SCREEN_CENTER.y})),
        CallFunc::create([this] {
            // Next time the album opens on its first page, the back arrow hidden.
            pageView->setCurrentPageIndex(0);
            currentPage = 0;
            showArrows();
            setVisible(false);
        })));
}

void AlbumNode::shareBtnCallback(Ref*) {
    playClickSound();
    scene->shareBtnCallback();
}

// --- Paging --------------------------------------------------------------------------------------

void AlbumNode::showArrows() {
    backArrow->setVisible(currentPage > 0);
    nextArrow->setVisible(currentPage < kPageCount - 1);
    // Only the page in view and its neighbours (which a swipe brings in) are drawn.
    for (int p = 0; p < pageView->getPageCount(); ++p) {
        const bool near = p >= currentPage - 1 && p <= currentPage + 1;
        if (pageView->getItem(p)->isVisible() != near) pageView->getItem(p)->setVisible(near);
    }
}

void AlbumNode::arrowBtnCallback(Ref* sender) {
    playClickSound();
    const int step = sender == backArrow ? -1 : 1;
    currentPage = std::clamp(pageView->getCurrentPageIndex() + step, 0, kPageCount - 1);
    showArrows();
    pageView->scrollToPage(currentPage);
}

void AlbumNode::scrollViewCallback(Ref*, ScrollView::EventType event) {
    if (event != ScrollView::EventType::Scrolling && event != ScrollView::EventType::AutoscrollEnded) return;
    const int page = pageView->getCurrentPageIndex();
    if (page == currentPage) return;
    currentPage = page;
    showArrows();
}

// --- Facts ---------------------------------------------------------------------------------------

void AlbumNode::noticeNewEntries() {
    for (int k = 0; k < ALBUM_COUNT; ++k) {
        if (known[k] || !game->albumUnlocked[k]) continue;
        known[k] = true;
        newestSlot = slotOfEntry(k);
    }
    if (newestSlot == publishedNewest) return;
    publishedNewest = newestSlot;
    Facts::get().setNumber("albumNew", newestSlot);
}

void AlbumNode::update(float) { noticeNewEntries(); }

void AlbumNode::onEnter() {
    Node::onEnter();
    publishedNewest = -1;
    noticeNewEntries();
    scheduleUpdate();
}

void AlbumNode::onExit() {
    unscheduleUpdate();
    Facts::get().erase("albumNew");
    Node::onExit();
}
