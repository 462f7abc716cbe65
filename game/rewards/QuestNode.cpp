// QuestNode: the panel · showing and hiding · the rooms and the lists · the refresh · rewards ·
// the reset · dialogs.
#include "rewards/QuestNode.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>

#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/SetUpNode.h"
#include "core/TextFormat.h"
#include "engine/action/Easing.h"
#include "engine/action/IntervalActions.h"
#include "engine/platform/Facts.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "persistence/DataManager.h"
#include "platform/LocaleManager.h"
#include "rewards/QuestManager.h"
#include "ui/AnimationManager.h"
#include "ui/ClickSound.h"
#include "ui/SmartButton.h"

using namespace engine;

namespace {

// Builds the quest panel, keeps it in step with the quest model, and turns its taps into collected
// rewards or a fresh start of the line. setupQuestRoom creates the pages, room buttons and quest
// lists once and keeps pointers to them in roomViews and rowViews; the refresh methods then copy
// the model's state into those nodes, touching only what changed. The panel holds a raw pointer to
// the model of Game, so followModel has to run before that pointer is used, and it rebuilds the
// lists when the model was replaced. One dialog at most is open at a time, and rewards and resets
// happen only on its yes button.
constexpr char kCanResetFact[] = "questCanReset";
constexpr float kOpenSeconds = 0.25f;

// Where things stand in the panel, whose origin is the centre of its 560 × 640 background.
const Vec2 kPagePosition(0, 92);
const Size kPageSize(422, 120);
// Slot s has its button at 65 + 70 × (s − 1) from the page's left edge: slot 1 at 65, slot 3 at
// 205, close to the middle of the 422-wide page.
constexpr float kFirstRoomX = 65, kRoomStep = 70, kRoomY = 60;
const Vec2 kListPosition(0, -138);
const Size kListSize(500, 320);
// A row is 80 high within a step of 100, which leaves 10 points clear above and below it; the
// dividing line lies on the border between two steps.
constexpr float kRowStep = 100;
// The text runs from 64 to 364 and so ends just before the get button at kGetX = 370. refreshRows
// squeezes the progress line to the same width.
constexpr float kTextX = 64, kTextWidth = 300;
constexpr float kGetX = 370, kRewardOffset = 90;
constexpr int kFront = 2000;
// Higher than kFront, so that an open dialog also covers the title, the close button and the
// arrows.
constexpr int kDialogZ = 5000;

const Color4B kBlue(5, 166, 214, 255);
const Color4B kPink(255, 73, 190, 255);
const Color3B kDimmed(150, 150, 150);

// What the right side of a row shows. ROW_LOCKED stands for any quest not yet completed, even one
// that is already unlocked.
enum RowState { ROW_LOCKED = 0, ROW_COMPLETED = 1, ROW_RECEIVED = 2 };

// Text shrinks to fit only when the box has both a width and a height. A label without a box takes
// the size of its text, which refreshRows relies on when it measures the progress line.
Label* makeLabel(const std::string& text, bool bold, float size, const Color4B& color, Size box = Size(),
                 TextHAlignment align = TextHAlignment::Left, TextVAlignment valign = TextVAlignment::Top) {
    auto* label = Label::createWithTTF(text, Game::getTxtFontName(bold), size, box, align, valign);
    label->setTextColor(color);
    if (box.width > 0 && box.height > 0) label->setOverflow(Overflow::Shrink);
    return label;
}

// A button that swallows every touch over the screen and does nothing, for a node that stands
// 50 points above the screen's centre.
SmartButton* makeBlocker(std::function<void(Ref*)> onTap) {
    auto* blocker = SmartButton::create("none.png");
    const Size none = blocker->getContentSize();
    // The picture is stretched by the ratio of the screen's size to its own; one without a size is
    // left as it is, since the division would be by zero.
    if (none.width > 0 && none.height > 0)
        blocker->setScale(Game::SCREEN_SIZE.width / none.width, Game::SCREEN_SIZE.height / none.height);
    // Undoes the 50 points by which the parent stands too high, so the blocker is centred on the
    // screen. A parent at another height needs another offset here.
    blocker->setPosition(0, -50);
    blocker->setZoomScale(0);
    blocker->addClickEventListener(std::move(onTap));
    return blocker;
}

// The map counts from 0 in at least two digits and the slot from 1, so map 0, slot 3 gives "00_3".
// The model looks tags up by equal text, so this form has to match the quest list exactly. 24
// bytes hold the longest result: two ints of 11 characters, the underscore and the final zero.
std::string roomTag(int map, int slot) {
    char tag[24];
    std::snprintf(tag, sizeof tag, "%02d_%d", map, slot);
    return tag;
}

}  // namespace

QuestNode* QuestNode::create() { return createAndSetUp<QuestNode>(); }

// --- The panel ---------------------------------------------------------------------------------------

bool QuestNode::setup() {
    game = Game::getInstance();
    // Only a borrowed pointer. It may be null, and Game may put another model in its place, which
    // followModel detects by comparing addresses.
    questManager = game->questManager.get();
    setName("questPanel");
    auto* locale = LocaleManager::getInstance();

    addChild(makeBlocker([this](Ref* sender) { blockCallback(sender); }), 0);
    auto* background = Sprite::createWithSpriteFrameName("bg_popup.png");
    addChild(background, 1);
    const Size bg = background->getContentSize();

    // The banner: the artwork, the heroine and a hero telling what the reset does, and the
    // reset button beside the words.
    auto* artwork = Sprite::createWithSpriteFrameName("_quest/quest_imege.png");
    artwork->setPosition(0, 218);
    addChild(artwork, 2);
    auto* heroine = Sprite::createWithSpriteFrameName("skit/heroine_right.png");
    heroine->setPosition(-222, 218);
    heroine->setScale(0.9f);
    addChild(heroine, 3);
    auto* hero = Sprite::createWithSpriteFrameName("00_right.png");
    hero->setPosition(-160, 208);
    hero->setScale(0.7f);
    addChild(hero, 3);
    auto* resetText = makeLabel(locale->getString("QUEST_RESET_DESC_TEXT"), false, 18, Color4B(255, 255, 255, 255),
                                {190, 84}, TextHAlignment::Left, TextVAlignment::Center);
    resetText->enableOutline(Color4B(20, 20, 40, 255), 2);
    resetText->setAnchorPoint({0, 0.5f});
    resetText->setPosition(-110, 218);
    addChild(resetText, 4);
    auto* reset = SmartButton::create("btn_reset.png", "", "", Widget::TextureResType::Plist);
    reset->setName("questReset");
    reset->setScale(0.6f);
    reset->setPosition(178, 218);
    // The button stays tappable while it is dimmed; resetBtnCallback asks the model whether a
    // reset is allowed.
    reset->addClickEventListener([this](Ref* sender) { resetBtnCallback(sender); });
    addChild(reset, 4);
    resetButton = reset;
    auto* line = Sprite::createWithSpriteFrameName("_quest/quest_line.png");
    line->setPosition(0, 28);
    addChild(line, 2);

    auto* title = makeLabel(locale->getString("QUEST_TITLE"), true, 26, Color4B(165, 245, 22, 255));
    title->setAnchorPoint({0, 1});
    // Measured from the panel's centre: a 560 × 640 background puts the title's top left corner at
    // (−268, 308).
    title->setPosition(-bg.width / 2 + 12, bg.height / 2 - 12);
    addChild(title, kFront);
    auto* close = SmartButton::create("btn_close.png", "", "", Widget::TextureResType::Plist);
    close->setName("questClose");
    close->setPosition(bg.width / 2 - 0.8f * close->getContentSize().width, bg.height / 2 - 10);
    close->addClickEventListener([this](Ref* sender) { closeCallback(sender); });
    addChild(close, kFront);

    leftArrow = SmartButton::create("back.png", "", "", Widget::TextureResType::Plist);
    leftArrow->setName("questArrowLeft");
    // The arrows stand 30 points outside the page, at 211 + 30 = 241 to either side of the centre.
    leftArrow->setPosition(kPagePosition + Vec2(-kPageSize.width / 2 - 30, 0));
    leftArrow->addClickEventListener([this](Ref* sender) { questRoomArrowBtnCallback(sender, -1); });
    addChild(leftArrow, kFront);
    rightArrow = SmartButton::create("next.png", "", "", Widget::TextureResType::Plist);
    rightArrow->setName("questArrowRight");
    rightArrow->setPosition(kPagePosition + Vec2(kPageSize.width / 2 + 30, 0));
    rightArrow->addClickEventListener([this](Ref* sender) { questRoomArrowBtnCallback(sender, 1); });
    addChild(rightArrow, kFront);

    // Has to come after the arrows are created, because it ends in updateArrows, which uses both
    // without a null check. In the same way publishFacts below needs resetButton.
    setupQuestRoom();
    schedule([this](float dt) { publishFacts(dt); }, "questFacts");
    publishFacts(0);
    return true;
}

// --- Showing and hiding ------------------------------------------------------------------------------

void QuestNode::show() {
    // The panel stays shut until the player has reset once or reached the second tower (curTower
    // counts from 0), the same condition under which the model unlocks new batches.
    if (game->resetCount < 1 && game->curTower < 1) return;
    // An opening still running from an earlier call would go on changing the scale alongside the
    // new one, so it is stopped by its tag first.
    stopAllActionsByTag(AnimationManager::kActionTag);
    setVisible(true);
    setScale(0);
    runAction(EaseBackOut::create(ScaleTo::create(kOpenSeconds, 1.0f)))->setTag(AnimationManager::kActionTag);
    // The model may have been replaced while the panel was hidden, and the next line already calls
    // into it.
    followModel();
    // checkedNewQuest marks the new quests as seen and returns true only when it did so just now.
    // The panel therefore jumps to the latest room on the first opening after an unlock and
    // otherwise keeps the room the player had chosen.
    updateInfo(questManager && questManager->checkedNewQuest());
}

// Can be called in any state: closeDialog ignores a dialog that is not open, and the scale is put
// back to 1 in case the opening animation was cut short. A reward dialog closed this way grants
// nothing, so the reward stays waiting.
void QuestNode::hide() {
    stopAllActionsByTag(AnimationManager::kActionTag);
    closeDialog(rewardDialog);
    closeDialog(resetDialog);
    closeDialog(successDialog);
    setScale(1);
    setVisible(false);
}

void QuestNode::closeCallback(Ref*) {
    playClickSound();
    hide();
}

// Withdraws the published flag, which would otherwise outlive the panel and keep its last value.
void QuestNode::onExit() {
    Facts::get().erase(kCanResetFact);
    Node::onExit();
}

// --- The rooms and the lists ------------------------------------------------------------------------------

void QuestNode::setupQuestRoom() {
    // Parent of the page view and all the quest lists, so that rebuildQuestRooms can drop them
    // together by removing this one node.
    roomArea = Node::create();
    addChild(roomArea, 10);
    // The views hold plain pointers to nodes of the previous room area; after a rebuild those must
    // not be reached any more.
    roomViews.clear();
    rowViews.clear();
    // 0 means that no room is selected. updateInfo then picks one even when it was not asked for
    // the latest.
    selectedRoom = 0;

    pageView = PageView::create();
    pageView->setName("questRooms");
    pageView->setContentSize(kPageSize);
    pageView->setAnchorPoint({0.5f, 0.5f});
    pageView->setPosition(kPagePosition);
    pageView->addEventListener([this](Ref*, ScrollView::EventType) { pageViewCallback(); });
    roomArea->addChild(pageView, 1);

    // One page per map index up to that of the last quest: if its tag begins with "02", there are
    // pages 0, 1 and 2. Without a model there are none, and the loop below never touches the null
    // pointer.
    totalMap = questManager ? questManager->getTotalQuestRoom() : 0;
    const std::string bold = Game::getTxtFontName(true);
    for (int map = 0; map < totalMap; ++map) {
        auto* page = Layout::create(kPageSize);
        for (int slot = 1; slot <= kRoomsPerPage; ++slot) {
            const std::string tag = roomTag(map, slot);
            RoomView view;
            // 0 when the list has no room with this tag. Such a slot keeps its button but gets no
            // list, and refreshRooms blanks its figures.
            view.room = questManager->getRoomByTag(tag);
            view.page = map;
            auto* button = SmartButton::create("_quest/quest.png", "", "_quest/quest_lock.png", Widget::TextureResType::Plist);
            button->setPosition(kFirstRoomX + kRoomStep * (slot - 1), kRoomY);
            button->setTag(view.room);
            if (view.room > 0) button->setName("questRoom" + std::to_string(view.room));
            // The callback captures the number and not the view, which is a local that is copied
            // into roomViews below.
            const int room = view.room;
            button->addClickEventListener([this, room](Ref* sender) { questRoomBtnCallback(sender, room); });
            // A slot with no room of the list behind it stays locked.
            button->setEnabled(false);
            page->addChild(button, 1);
            view.button = button;

            // "done/size", centred on the token's lower part.
            const Size token = button->getContentSize();
            view.doneLabel = makeLabel("0", true, 16, Color4B(255, 255, 255, 255));
            view.doneLabel->enableOutline(Color4B(20, 20, 40, 255), 2);
            view.doneLabel->setAnchorPoint({1, 0.5f});
            view.doneLabel->setPosition(token.width / 2, 13);
            button->addChild(view.doneLabel, 5);
            view.sizeLabel = makeLabel("/5", true, 16, Color4B(255, 255, 255, 255));
            view.sizeLabel->enableOutline(Color4B(20, 20, 40, 255), 2);
            view.sizeLabel->setAnchorPoint({0, 0.5f});
            view.sizeLabel->setPosition(token.width / 2, 13);
            button->addChild(view.sizeLabel, 5);
            // The view has to be in roomViews before setupQuestList runs, because that method
            // finds it there by room number and stores the new list in it.
            roomViews.push_back(view);
            if (room > 0) setupQuestList(tag, room);
        }
        pageView->addPage(page);
    }
    pageIndex = 0;
    if (totalMap > 0) pageView->setCurrentPageIndex(0);
    // With no pages this hides both arrows: pageIndex is 0, which is neither above 0 nor below
    // totalMap − 1 = −1.
    updateArrows();
}

// Builds the hidden scroll list of one room and hands it to the room's view. It does nothing for
// an unknown room or one that already has a list, so a room never gets two.
void QuestNode::setupQuestList(const std::string& tag, int room) {
    RoomView* view = roomView(room);
    if (!view || view->list) return;
    const std::vector<const QuestData*> definitions = questManager->getQuestDataByTag(tag);
    auto* list = ScrollView::create();
    list->setName("questList" + std::to_string(room));
    list->setTag(room);
    list->setContentSize(kListSize);
    list->setAnchorPoint({0.5f, 0.5f});
    list->setPosition(kListPosition);
    list->setDirection(ScrollView::Direction::Vertical);
    list->setBounceEnabled(true);
    list->setScrollBarOpacity(0);
    list->setSwallowTouches(false);
    // Never lower than the visible area, so that a short list still starts at the top: 2 quests
    // give 320, not 200, while 5 quests give 500 and can be scrolled.
    const float height = std::max(kListSize.height, kRowStep * static_cast<float>(definitions.size()));
    list->setInnerContainerSize({kListSize.width, height});
    list->setVisible(false);
    roomArea->addChild(list, 2);
    view->list = list;

    for (size_t i = 0; i < definitions.size(); ++i) {
        // The definitions only say which quests belong here; the row needs the live quest with its
        // flags, found by the number at the start of the definition's text. A definition without a
        // quest leaves its step empty.
        const Quest* quest = questManager->getQuestByNumber(leadingInt(definitions[i]->getQuestNum()));
        if (!quest) continue;
        // Heights count up from the bottom, so the first quest gets the largest. With height 500,
        // row 0 has its lower edge at 410 and its line at 400, and row 4 its lower edge at 10 with
        // no line after it.
        const float top = height - kRowStep * static_cast<float>(i);
        list->addChild(makeRow(*quest, top - 90), 1);
        if (i + 1 < definitions.size()) {
            auto* line = Sprite::createWithSpriteFrameName("line.png");
            line->setPosition(kListSize.width / 2, top - kRowStep);
            list->addChild(line, 0);
        }
    }
    list->jumpToTop();
}

// Builds the fixed parts of a row and records the changing ones in rowViews. State and progress
// are filled in later by refreshRows, so a new row shows neither until a refresh has run.
Node* QuestNode::makeRow(const Quest& quest, float y) {
    auto* locale = LocaleManager::getInstance();
    // Callbacks and the view keep the number instead of the quest's address, since a reset or a
    // replaced model changes the list it lives in.
    const int n = quest.number;
    auto* row = Node::create();
    row->setContentSize({500, 80});
    row->setPosition(0, y);

    auto* icon = Sprite::createWithSpriteFrameName("_quest/icon_quest.png");
    icon->setScale(0.62f);
    icon->setPosition(30, 40);
    row->addChild(icon, 1);

    // Quest numbers start at 1 and the texts at 0: quest 5 takes its name from {4, 1}, its task
    // from {4, 2} and the line below from {4, 3}.
    auto* name = makeLabel(locale->getString("QUEST_TEXT", std::vector<int>{n - 1, 1}), true, 22, kBlue, {kTextWidth, 28});
    name->setAnchorPoint({0, 1});
    name->setPosition(kTextX, 80);
    row->addChild(name, 2);
    auto* what = makeLabel(locale->getString("QUEST_TEXT", std::vector<int>{n - 1, 2}), false, 18, Color4B(255, 255, 255, 255),
                           {kTextWidth, 24});
    what->setAnchorPoint({0, 1});
    what->setPosition(kTextX, 51);
    row->addChild(what, 2);

    RowView view;
    view.questNumber = n;
    // Holds the third line and the progress behind it under one parent, so that refreshRows can
    // narrow both together with a single scale.
    view.detail = Node::create();
    view.detail->setPosition(kTextX, 6);
    row->addChild(view.detail, 2);
    view.third = makeLabel(locale->getString("QUEST_TEXT", std::vector<int>{n - 1, 3}), false, 14, kPink);
    view.third->setAnchorPoint({0, 0});
    view.detail->addChild(view.third);
    view.progress = makeLabel("", true, 14, kPink);
    view.progress->setAnchorPoint({0, 0});
    view.detail->addChild(view.progress);

    view.getButton = SmartButton::create("_quest/btn_get.png", "", "_quest/btn_get_dark.png", Widget::TextureResType::Plist);
    view.getButton->setName("questGet" + std::to_string(n));
    view.getButton->setTag(n);
    view.getButton->setAnchorPoint({0, 0.5f});
    view.getButton->setPosition(kGetX, 40);
    view.getButton->addClickEventListener([this, n](Ref* sender) { questRewardBtnCallback(sender, n); });
    row->addChild(view.getButton, 3);
    view.received = Sprite::createWithSpriteFrameName("_quest/btn_got.png");
    view.received->setAnchorPoint({0, 0.5f});
    view.received->setPosition(kGetX, 40);
    view.received->setVisible(false);
    row->addChild(view.received, 3);
    // The reward sits on the right half of the button (and of the received mark).
    view.reward = Sprite::createWithSpriteFrameName("_quest/" + quest.data.getQuestBtnPath() + ".png");
    view.reward->setScale(0.5f);
    view.reward->setPosition(kGetX + kRewardOffset, 40);
    row->addChild(view.reward, 4);
    rowViews.push_back(view);
    return row;
}

// Replaces the pages and lists with ones built from the current model. No room is selected
// afterwards and the lists are hidden until selectRoom runs.
void QuestNode::rebuildQuestRooms() {
    if (roomArea) roomArea->removeFromParent();
    roomArea = nullptr;
    pageView = nullptr;
    setupQuestRoom();
}

// Refuses 0, because slots without a room carry that number and would otherwise match. The pointer
// leads into roomViews and is good only until the vector grows or is cleared.
QuestNode::RoomView* QuestNode::roomView(int room) {
    if (room <= 0) return nullptr;
    for (RoomView& view : roomViews)
        if (view.room == room) return &view;
    return nullptr;
}

ScrollView* QuestNode::getQuestList(int room) const {
    for (const RoomView& view : roomViews)
        if (view.room == room && room > 0) return view.list;
    return nullptr;
}

// Switches the visible list and the highlighted button, and does nothing for a room without a
// list. It does not check whether the room is unlocked; its callers see to that.
void QuestNode::selectRoom(int room) {
    RoomView* next = roomView(room);
    if (!next || !next->list) return;
    if (RoomView* previous = roomView(selectedRoom); previous && previous != next) {
        previous->button->loadTextureNormal("_quest/quest.png", Widget::TextureResType::Plist);
        previous->list->setVisible(false);
    }
    next->button->loadTextureNormal("_quest/quest_select.png", Widget::TextureResType::Plist);
    next->list->setVisible(true);
    selectedRoom = room;
}

// A tap on a locked room or the one already shown is dropped before the click sound. The list of a
// newly opened room starts at its top, not where it was last scrolled to.
void QuestNode::questRoomBtnCallback(Ref*, int room) {
    followModel();
    if (!questManager || !questManager->isQuestRoomUnlocked(room) || room == selectedRoom) return;
    playClickSound();
    selectRoom(room);
    if (RoomView* view = roomView(room)) view->list->jumpToTop();
}

void QuestNode::questRoomArrowBtnCallback(Ref*, int step) {
    // Without pages the upper limit below would be −1, under the lower limit 0, and std::clamp is
    // undefined for such a range.
    if (totalMap <= 0) return;
    // Turning past either end changes nothing: with 3 pages, page 2 and step 1 give 3, cut to 2,
    // which equals the current page and returns silently. Only the page moves; the selected room
    // and its list stay.
    const int target = std::clamp(pageView->getCurrentPageIndex() + step, 0, totalMap - 1);
    if (target == pageView->getCurrentPageIndex()) return;
    playClickSound();
    pageView->scrollToPage(target);
    updateArrows();
}

void QuestNode::pageViewCallback() { updateArrows(); }

void QuestNode::updateArrows() {
    pageIndex = pageView && totalMap > 0 ? pageView->getCurrentPageIndex() : 0;
    leftArrow->setVisible(pageIndex > 0);
    rightArrow->setVisible(pageIndex < totalMap - 1);
}

// --- The refresh ---------------------------------------------------------------------------------------------

void QuestNode::followModel() {
    // A save restored from the cloud brings a model of its own, perhaps with another list.
    if (game->questManager.get() == questManager) return;
    // The new address is stored before the rebuild, which reads the rooms and quests through it.
    questManager = game->questManager.get();
    rebuildQuestRooms();
}

// The plain refresh: figures, rows and arrows follow the model, while the selected room and the
// page stay where the player left them.
void QuestNode::update() {
    followModel();
    if (!questManager) return;
    refreshRooms();
    refreshRows();
    updateArrows();
}

// Refreshes and, when asked or when no valid room is selected, moves to the last unlocked room and
// its page. It uses the stored model directly, so callers run followModel first.
void QuestNode::updateInfo(bool selectLatestRoom) {
    if (!questManager) return;
    refreshRooms();
    refreshRows();
    if (selectLatestRoom || !roomView(selectedRoom)) {
        // Gives 0 when no room is unlocked. No view matches that, so the selection and the page
        // are left alone.
        const int room = questManager->getHighestUnlockedRoom();
        if (RoomView* view = roomView(room)) {
            selectRoom(room);
            view->list->jumpToTop();
            pageView->setCurrentPageIndex(view->page);
        }
    }
    updateArrows();
    publishFacts(0);
}

// Updates the "done/size" figures and the lock of the room buttons. The last shown values are kept
// in the view, so unchanged labels and buttons are not set again.
void QuestNode::refreshRooms() {
    for (RoomView& view : roomViews) {
        if (view.room <= 0) {
            if (view.shownState != 0) {
                view.doneLabel->setString("");
                view.sizeLabel->setString("");
                view.shownState = 0;
            }
            continue;
        }
        const int done = questManager->getQuestCompletenessByRoom(view.room);
        const int size = questManager->getQuestAmountByRoom(view.room);
        if (done != view.shownDone) view.doneLabel->setString(fillText("%d", {done}));
        if (size != view.shownSize) view.sizeLabel->setString(fillText("/%d", {size}));
        view.shownDone = done;
        view.shownSize = size;
        // 1 is unlocked and 2 is locked; 0 is kept for slots without a room, handled above.
        const int state = questManager->isQuestRoomUnlocked(view.room) ? 1 : 2;
        if (state != view.shownState) {
            view.button->setEnabled(state == 1);
            view.shownState = state;
        }
    }
}

// Brings progress text and buttons up to date, comparing with what the row last showed. A row
// whose quest number is no longer in the list is skipped and keeps its look.
void QuestNode::refreshRows() {
    for (RowView& view : rowViews) {
        const Quest* quest = questManager->getQuestByNumber(view.questNumber);
        if (!quest) continue;
        std::string progress = questManager->getQuestCounterText(view.questNumber);
        if (progress != view.shownProgress) {
            view.progress->setString(progress);
            // The progress follows the third line with a gap of 4, which is dropped when there is
            // no progress to show.
            view.progress->setPositionX(view.third->getContentSize().width + (progress.empty() ? 0 : 4));
            // The line's end keeps clear of the get button: a long one is narrowed, not cut.
            const float width = view.progress->getPositionX() + view.progress->getContentSize().width;
            view.detail->setScaleX(width > kTextWidth ? kTextWidth / width : 1);
            view.shownProgress = std::move(progress);
        }
        // The received flag is asked first, because a collected quest is still completed and would
        // otherwise offer its reward again.
        const int state = quest->rewardReceived ? ROW_RECEIVED : quest->completed ? ROW_COMPLETED : ROW_LOCKED;
        if (state == view.shownState) continue;
        view.getButton->setVisible(state != ROW_RECEIVED);
        view.getButton->setEnabled(state == ROW_COMPLETED);
        view.received->setVisible(state == ROW_RECEIVED);
        view.shownState = state;
    }
}

void QuestNode::publishFacts(float) {
    // Read from Game and not from the stored pointer: this runs on the schedule without
    // followModel, when the stored model may already have been replaced.
    const QuestManager* model = game->questManager.get();
    const bool canReset = model && model->canBeReset();
    Facts::get().setFlag(kCanResetFact, canReset);
    // The reset button reads as waiting until the whole line is through.
    resetButton->setColor(canReset ? Color3B::white() : kDimmed);
}

// --- Rewards ----------------------------------------------------------------------------------------------------

void QuestNode::calMovieCoin() { movieCoin = game->calMovieReward(); }

// Opens the question for one reward; nothing is granted yet. An open dialog of any kind blocks it,
// as does a quest that is not completed or already collected, so the model decides and not the
// look of the button.
void QuestNode::questRewardBtnCallback(Ref*, int questNumber) {
    followModel();
    if (!questManager || rewardDialog || resetDialog || successDialog) return;
    const Quest* quest = questManager->getQuestByNumber(questNumber);
    if (!quest || !quest->completed || quest->rewardReceived) return;
    playClickSound();
    // The coin base is worked out once here and kept in movieCoin. The dialog's text and the later
    // grant both use it, so the player gets the amount that was shown even if the game has moved
    // on meanwhile.
    if (quest->rewardType == Quest::REWARD_COINS) calMovieCoin();
    createRewardDialog(*quest);
}

// The text for coins needs calMovieCoin to have run first. A reward type not listed gives an empty
// text.
std::string QuestNode::rewardText(const Quest& quest) const {
    auto* locale = LocaleManager::getInstance();
    switch (quest.rewardType) {
        case Quest::REWARD_COINS: {
            // A language text, so it is filled, never used as a format of its own.
            const std::string share =
                fillText(locale->getString("QUEST_REWARD_MOVIE_COIN"), {double{quest.rewardValue} * 100, "%"});
            // rewardValue is a share of movieCoin: 0.5 reads as 50 percent in the first line and
            // gives half of it as the amount in the second.
            const TrillionNumber amount = movieCoin * quest.rewardValue;
            return share + "\n" + fillText("%s%s", {amount.toUnitString(2), locale->getString("MONEY_UNIT_NAME")});
        }
        case Quest::REWARD_ITEM: {
            // For items rewardValue is the item's index from 0, as grantReward passes it on, while
            // the name texts are one ahead: value 2 reads name 3.
            const int item = static_cast<int>(quest.rewardValue);
            return fillText("%s x %d", {locale->getString("ITEM_NAME", std::vector<int>{item + 1}), quest.rewardCount});
        }
        case Quest::REWARD_SKIP_TICKETS:
            return fillText("%s x %d", {locale->getString("QUEST_REWARD_SKIP_TICKET"), quest.rewardCount});
        default: return "";
    }
}

void QuestNode::createRewardDialog(const Quest& quest) {
    auto* locale = LocaleManager::getInstance();
    rewardDialog = makeDialog("bg_popup_mini.png", "questRewardDialog");
    // Japanese asks "…を受け取りますか？": the particle ends the reward's line, the question
    // follows on its own.
    const std::string particle = locale->getLanguage() == LANGUAGE_JAPANESE ? "を" : "";
    // The length of the reward text depends on the language and the amount, so it gets a fixed box
    // and shrinks to fit.
    auto* what = makeLabel(rewardText(quest) + particle, true, 26, Color4B(255, 230, 90, 255), {480, 110},
                           TextHAlignment::Center, TextVAlignment::Center);
    what->enableOutline(Color4B(20, 20, 40, 255), 2);
    what->setName("questRewardText");
    what->setPosition(0, 85);
    rewardDialog->addChild(what, 3);
    auto* ask = makeLabel(locale->getString("QUEST_REWARD_GET_TEXT"), false, 22,
                          Color4B(255, 255, 255, 255), {480, 80}, TextHAlignment::Center, TextVAlignment::Center);
    ask->setPosition(0, -15);
    rewardDialog->addChild(ask, 3);

    // Copied out because the dialog outlives this call, while the quest is only a reference into
    // the model's list.
    const int n = quest.number;
    auto* yes = SmartButton::create("_quest/btn_yes.png", "", "", Widget::TextureResType::Plist);
    yes->setName("questRewardYes");
    yes->setPosition(-110, -130);
    yes->addClickEventListener([this, n](Ref* sender) { qeustRewardDialogBtnCallback(sender, true, n); });
    rewardDialog->addChild(yes, 3);
    auto* no = SmartButton::create("_quest/btn_no.png", "", "", Widget::TextureResType::Plist);
    no->setName("questRewardNo");
    no->setPosition(110, -130);
    no->addClickEventListener([this, n](Ref* sender) { qeustRewardDialogBtnCallback(sender, false, n); });
    rewardDialog->addChild(no, 3);
}

// Answers the reward dialog. The quest is looked up and tested again, since the model may have
// changed while the question stood open. On no, or when the test fails, the dialog just closes and
// the flags stay as they were.
void QuestNode::qeustRewardDialogBtnCallback(Ref*, bool yes, int questNumber) {
    followModel();
    if (!rewardDialog) return;
    playClickSound();
    Quest* quest = questManager ? questManager->getQuestByNumber(questNumber) : nullptr;
    if (yes && quest && quest->completed && !quest->rewardReceived) {
        grantReward(*quest);
        // The row turns to received at once; false keeps the player in the room they are in.
        updateInfo(false);
    }
    closeDialog(rewardDialog);
}

// Gives the reward and saves it. The caller must have checked that the quest is completed and not
// collected. The flag is set before the switch because saveData and savedValues write the flags as
// they stand at that moment.
void QuestNode::grantReward(Quest& quest) {
    // The reward and the received flag are saved in one transaction: a stop can neither lose
    // a collected reward nor let it be collected again.
    quest.rewardReceived = true;
    switch (quest.rewardType) {
        case Quest::REWARD_COINS: {
            // Comes before saveData, whose list reads the coin and the three totals at the time of
            // the call; the other way round the old sums would be stored beside a collected flag.
            game->addCoin(movieCoin * quest.rewardValue);
            questManager->saveData({{CURR_COIN_KEY, game->coin.toNumString()},
                                    {ALL_RD_TOTAL_COIN_KEY, game->allRdTotalCoin.toNumString()},
                                    {CURR_RD_TOTAL_COIN_KEY, game->curRdTotalCoin.toNumString()},
                                    {TOWER_TOTAL_COIN_KEY, game->towerTotalCoin.toNumString()}});
            game->autoSave();
            break;
        }
        // addItemLevel is handed the quest flags to write along with the item's level. Only when
        // it returns false are they saved here, as the received flag would otherwise exist in
        // memory alone.
        case Quest::REWARD_ITEM:
            // An item the list does not have gives nothing; the quest still counts as collected.
            if (!game->addItemLevel(static_cast<int>(quest.rewardValue), quest.rewardCount, questManager->savedValues()))
                questManager->saveData();
            break;
        case Quest::REWARD_SKIP_TICKETS: {
            // Count times value is added in 64 bits and then cut to the range of an int: 5 tickets
            // plus 3 × 1 give 8, and a sum beyond INT_MAX stays at INT_MAX. A negative product
            // counts as 0, so a reward never takes tickets away.
            const long long tickets = std::clamp(static_cast<long long>(game->skipTicket) +
                                                     std::max(0LL, static_cast<long long>(quest.rewardCount) *
                                                                       static_cast<long long>(quest.rewardValue)),
                                                 0LL, static_cast<long long>(INT_MAX));
            game->skipTicket = static_cast<int>(tickets);
            questManager->saveData({{KEY_SKIP_TICKET, DataManager::toText(game->skipTicket)}});
            break;
        }
        // An unknown type grants nothing but is still stored as collected; otherwise the line
        // could never be completed and reset.
        default: questManager->saveData(); break;
    }
}

// --- The reset -------------------------------------------------------------------------------------------------

void QuestNode::resetBtnCallback(Ref*) {
    followModel();
    // The model is asked here because a dimmed button still reports taps, and an open dialog rules
    // out a second one.
    if (!questManager || !questManager->canBeReset() || rewardDialog || resetDialog || successDialog) return;
    playClickSound();
    createResetDialog();
}

void QuestNode::createResetDialog() {
    auto* locale = LocaleManager::getInstance();
    resetDialog = makeDialog("bg_trade.png", "questResetDialog");
    auto* title = makeLabel(locale->getString("QUEST_RESET_DIALOG_TITLE"), true, 28, Color4B(255, 230, 90, 255),
                            {480, 50}, TextHAlignment::Center, TextVAlignment::Center);
    title->setPosition(0, 150);
    resetDialog->addChild(title, 3);
    auto* text = makeLabel(locale->getString("QUEST_RESET_DIALOG_TEXT"), false, 22, Color4B(255, 255, 255, 255),
                           {480, 170}, TextHAlignment::Center, TextVAlignment::Center);
    text->setPosition(0, 20);
    resetDialog->addChild(text, 3);
    auto* yes = SmartButton::create("btn_yes_off.png", "btn_yes_on.png", "", Widget::TextureResType::Plist);
    yes->setName("questResetYes");
    yes->setPosition(-115, -140);
    yes->addClickEventListener([this](Ref* sender) { resetDialogBtnCallback(sender, true); });
    resetDialog->addChild(yes, 3);
    auto* no = SmartButton::create("btn_no_review_off.png", "btn_no_review_on.png", "", Widget::TextureResType::Plist);
    no->setName("questResetNo");
    no->setPosition(115, -140);
    no->addClickEventListener([this](Ref* sender) { resetDialogBtnCallback(sender, false); });
    resetDialog->addChild(no, 3);
}

// Carries out the reset after a yes. The counters and the flag change in Game first, then
// resetQuest stores them together with the new line, and only then is the panel rebuilt.
void QuestNode::resetDialogBtnCallback(Ref*, bool yes) {
    followModel();
    if (!resetDialog) return;
    playClickSound();
    closeDialog(resetDialog);
    // Asked again after the dialog, because followModel may just have brought in another model
    // whose line is not finished.
    if (!yes || !questManager || !questManager->canBeReset()) return;

    // Every quest counter starts again from zero, saved the way it is read back, and together
    // with the flag and the new line, so a stop leaves either the old line or the new one.
    game->questHasReseted = true;
    // The quests read their progress from these counters, so old figures would count toward the
    // new line and could complete its quests straight away.
    game->questKillMonsterCount = 0;
    game->questTapHeroCount = 0;
    game->questLoginBonusCount = 0;
    game->questUseSummonCount = 0;
    game->questShowVideoCount = 0;
    game->questGetItemCount = 0;
    game->questMaxVideoCoin = TrillionNumber();
    game->questReceiveVillagersGiftCount = 0;
    game->questKillChestMonsterCount = 0;
    game->questMaxHeroOnScreenCount = 0;
    // The list is filled from the fields just cleared before resetQuest starts, so the stored text
    // matches the values in memory. A counter added above needs its entry here too, or its old
    // value would return on the next load.
    questManager->resetQuest({
        {QUEST_HAS_RESETED_KEY, DataManager::toText(true)},
        {QUEST_COUNTER_KILL_MONSTER_KEY, DataManager::toText(static_cast<long long>(game->questKillMonsterCount))},
        {QUEST_COUNTER_TAP_HERO_KEY, DataManager::toText(static_cast<long long>(game->questTapHeroCount))},
        {QUEST_COUNTER_LOGIN_BONUS_KEY, DataManager::toText(static_cast<long>(game->questLoginBonusCount))},
        {QUEST_COUNTER_USE_SUMMON_KEY, DataManager::toText(static_cast<long>(game->questUseSummonCount))},
        {QUEST_COUNTER_SHOW_VIDEO_KEY, DataManager::toText(static_cast<long>(game->questShowVideoCount))},
        {QUEST_COUNTER_GET_ITEM_KEY, DataManager::toText(static_cast<long>(game->questGetItemCount))},
        {QUEST_COUNTER_MAX_VIDEO_COIN_KEY, game->questMaxVideoCoin.toNumString()},
        {QUEST_COUNTER_RECEIVE_VILLAGERS_GIFT_KEY,
         DataManager::toText(static_cast<long>(game->questReceiveVillagersGiftCount))},
        {QUEST_COUNTER_KILL_CHEST_MONSTER_KEY,
         DataManager::toText(static_cast<long long>(game->questKillChestMonsterCount))},
        {QUEST_COUNTER_MAX_HERO_ON_SCREEN_KEY, DataManager::toText(static_cast<long>(game->questMaxHeroOnScreenCount))},
    });
    // The new list has other quests in other rooms: the rows of the old one must not stay.
    rebuildQuestRooms();
    // resetQuest changes the list inside the same model, so followModel would see no difference
    // and the rebuild has to be called directly. It leaves no room selected; this call fills the
    // new rows and opens the last unlocked room.
    updateInfo(true);
    createResetSuccessDialog();
}

void QuestNode::createResetSuccessDialog() {
    auto* locale = LocaleManager::getInstance();
    successDialog = makeDialog("cloud_save/bg_code_dialog.png", "questResetSuccessDialog");
    auto* text = makeLabel(locale->getString("QUEST_RESET_SUCCESS_TEXT"), false, 24, Color4B(255, 255, 255, 255),
                           {460, 170}, TextHAlignment::Center, TextVAlignment::Center);
    text->setPosition(0, 40);
    successDialog->addChild(text, 3);
    auto* done = SmartButton::create("btn_yes_off.png", "btn_yes_on.png", "", Widget::TextureResType::Plist);
    done->setName("questResetDone");
    done->setPosition(0, -120);
    done->addClickEventListener([this](Ref* sender) { resetSuccessDialogBtnCallback(sender); });
    successDialog->addChild(done, 3);
}

// Only closes the message: the reset was already saved before it appeared.
void QuestNode::resetSuccessDialogBtnCallback(Ref*) {
    if (!successDialog) return;
    playClickSound();
    closeDialog(successDialog);
}

// --- Dialogs -------------------------------------------------------------------------------------------------------

Node* QuestNode::makeDialog(const std::string& background, const std::string& name) {
    auto* dialog = Node::create();
    dialog->setName(name);
    addChild(dialog, kDialogZ);
    // The dialog brings its own blocker, which lies over the panel's buttons and below the
    // dialog's content. The dialog stands at the panel's origin, so the blocker's fixed offset
    // fits here as well.
    dialog->addChild(makeBlocker([this](Ref* sender) { blockCallback(sender); }), 0);
    dialog->addChild(Sprite::createWithSpriteFrameName(background), 1);
    return dialog;
}

// Takes the member by reference and sets it to null, which is how the callbacks tell that no
// dialog is open. Without that, later taps would be refused and the pointer would lead to a
// removed node.
void QuestNode::closeDialog(Node*& dialog) {
    if (!dialog) return;
    dialog->removeFromParent();
    dialog = nullptr;
}
