// The reward pop-ups of the main screen, played as a player collects: the achievements panel
// when the game says a reward waits ("achiClaimable"), each lit claim tapped, then closed; and
// the quest panel when its badge shows or the game says the line can be reset
// ("questCanReset"): every unlocked room visited, each lit get tapped and its reward accepted,
// the reset run through its dialogs, then closed. Both start only when no other pop-up is up,
// and touch their panel only once it has finished opening.
#include <set>
#include <string>

#include "app/autoplay/Policies.h"
#include "app/autoplay/Screen.h"
#include "engine/platform/Facts.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"

namespace autoplay {
namespace {

constexpr int kAchievements = 37;
constexpr int kMaxQuestNumber = 99;
constexpr int kMaxRooms = 50;
// How long a panel may take to open or to go before the policy gives up on it.
constexpr double kPatience = 2;
// Opening animations take 0.25 s; a panel is worked in once it has stood at full size a moment.
constexpr double kOpenSeconds = 0.35;
// A page turn or a swipe of the list settles in this time.
constexpr double kSettleSeconds = 0.8;

std::string indexed(const char* base, int i) { return base + std::to_string(i); }

bool endsWithClose(const std::string& name) {
    size_t end = name.size();
    while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
    return end >= 5 && name.compare(end - 5, 5, "Close") == 0;
}

// Some pop-up or panel is up: any close button shows.
bool anyPanelUp(const Screen& screen) {
    for (const Screen::Shown& s : screen.shown())
        if (endsWithClose(s.node->getName())) return true;
    return false;
}

// The panel of a close button stands at full size.
bool fullyOpen(const Screen& screen, const char* closeName) {
    const Screen::Shown* close = screen.findTappable(closeName);
    if (!close) return false;
    const engine::Node* panel = close->node->getParent();
    return panel && panel->getScaleX() == 1.0f && panel->getScaleY() == 1.0f;
}

AutoplayAction tapOn(const Screen::Shown& shown) { return AutoplayAction::tap(Screen::centre(shown), shown.node); }

// --- Achievements ---------------------------------------------------------------------------------

class AchievementsPolicy final : public AutoplayPolicy {
public:
    std::string_view name() const override { return "achievements"; }

    std::optional<AutoplayAction> next(const AutoplayTurn& turn) override {
        const Screen& screen = turn.screen;
        const double now = turn.now;
        const bool waiting = turn.facts.number("achiClaimable", 0) > 0;
        switch (step) {
            case Step::Idle: {
                if (!waiting || now < restUntil || anyPanelUp(screen)) return std::nullopt;
                const Screen::Shown* button = screen.findTappable("btnAchievements");
                if (!button) return std::nullopt;
                enter(Step::Opening, now);
                return tapOn(*button);
            }
            case Step::Opening:
                if (fullyOpen(screen, "achiClose")) {
                    if (openSince < 0) openSince = now;
                    if (now - openSince >= kOpenSeconds - 0.25) enter(Step::Claiming, now);
                    return std::nullopt;
                }
                if (now - since > kPatience) rest(now);
                return std::nullopt;
            case Step::Claiming: {
                if (!fullyOpen(screen, "achiClose")) {
                    rest(now);
                    return std::nullopt;
                }
                for (int k = 0; k < kAchievements; ++k)
                    if (const Screen::Shown* claim = screen.findTappable(indexed("achiGet", k))) return tapOn(*claim);
                // What is left to claim lies out of view: the panel opens on the first of them.
                const Screen::Shown* close = screen.findTappable("achiClose");
                enter(Step::Closing, now);
                reopen = waiting;
                return tapOn(*close);
            }
            case Step::Closing:
                if (screen.isShown("achiClose") && now - since < kPatience) return std::nullopt;
                step = Step::Idle;
                // The close ignores a new tap for half a second; a reopen waits that out.
                restUntil = now + (reopen ? 0.6 : 0);
                return std::nullopt;
        }
        return std::nullopt;
    }

private:
    enum class Step { Idle, Opening, Claiming, Closing };
    void enter(Step s, double now) {
        step = s;
        since = now;
        openSince = -1;
    }
    void rest(double now) {
        step = Step::Idle;
        restUntil = now + 10;
    }

    Step step = Step::Idle;
    double since = 0, openSince = -1, restUntil = 0;
    bool reopen = false;
};

// --- Quests ---------------------------------------------------------------------------------------------

class QuestsPolicy final : public AutoplayPolicy {
public:
    std::string_view name() const override { return "quests"; }

    std::optional<AutoplayAction> next(const AutoplayTurn& turn) override {
        const Screen& screen = turn.screen;
        const double now = turn.now;
        switch (step) {
            case Step::Idle: {
                if (now < restUntil || anyPanelUp(screen)) return std::nullopt;
                const bool due = screen.isShown("questBadge") || turn.facts.flag("questCanReset");
                const Screen::Shown* button = screen.findTappable("btnQuest");
                if (!due || !button) return std::nullopt;
                enter(Step::Opening, now);
                visited.clear();
                swiped.clear();
                turnedPages = 0;
                return tapOn(*button);
            }
            case Step::Opening:
                if (fullyOpen(screen, "questClose")) {
                    if (openSince < 0) openSince = now;
                    if (now - openSince >= kOpenSeconds - 0.25) enter(Step::Working, now);
                    return std::nullopt;
                }
                if (now - since > kPatience) rest(now, 10);
                return std::nullopt;
            case Step::Working:
                if (!screen.isShown("questClose")) {
                    rest(now, 10);
                    return std::nullopt;
                }
                if (now < settleUntil) return std::nullopt;
                return work(turn);
            case Step::Closing:
                if (screen.isShown("questClose") && now - since < kPatience) return std::nullopt;
                // A visit a minute; the badge of a reward that cannot be reached does not loop.
                rest(now, 60);
                return std::nullopt;
        }
        return std::nullopt;
    }

private:
    enum class Step { Idle, Opening, Working, Closing };

    std::optional<AutoplayAction> work(const AutoplayTurn& turn) {
        const Screen& screen = turn.screen;
        const double now = turn.now;
        // The dialogs first: accept a reward, run the reset, close its success.
        for (const char* name : {"questRewardYes", "questResetYes", "questResetDone"})
            if (const Screen::Shown* s = screen.findTappable(name)) {
                if (std::string(name) == "questResetYes") {
                    // The rooms are built anew: every room is to be visited again.
                    visited.clear();
                    swiped.clear();
                    turnedPages = 0;
                }
                return tapOn(*s);
            }
        // Each lit get of the room shown.
        for (int n = 1; n <= kMaxQuestNumber; ++n)
            if (const Screen::Shown* get = screen.findTappable(indexed("questGet", n))) return tapOn(*get);
        if (turn.facts.flag("questCanReset"))
            if (const Screen::Shown* reset = screen.findTappable("questReset")) return tapOn(*reset);
        // A room longer than its list shows: once, bring its lower rows into view.
        if (const Screen::Shown* list = shownList(screen); list && !swiped.count(list->node)) {
            swiped.insert(list->node);
            const auto* view = dynamic_cast<const engine::ScrollView*>(list->node);
            if (view && view->getInnerContainerSize().height > view->getContentSize().height) {
                settleUntil = now + kSettleSeconds;
                const engine::Rect& r = list->rect;
                const float x = r.origin.x + r.size.width * 0.4f;
                return AutoplayAction::swipe({x, r.origin.y + 20}, {x, r.origin.y + r.size.height - 20}, 0.3f);
            }
        }
        // The next unlocked room not visited yet on this page.
        for (int room = 1; room <= kMaxRooms; ++room) {
            if (visited.count(room)) continue;
            if (const Screen::Shown* button = screen.findTappable(indexed("questRoom", room))) {
                visited.insert(room);
                settleUntil = now + 0.2;
                return tapOn(*button);
            }
        }
        // Then the next map.
        if (const Screen::Shown* arrow = screen.findTappable("questArrowRight"); arrow && turnedPages < 10) {
            ++turnedPages;
            settleUntil = now + kSettleSeconds;
            return tapOn(*arrow);
        }
        const Screen::Shown* close = screen.findTappable("questClose");
        enter(Step::Closing, now);
        if (!close) return std::nullopt;
        return tapOn(*close);
    }

    // The quest list that shows (only the selected room's does).
    static const Screen::Shown* shownList(const Screen& screen) {
        for (int room = 1; room <= kMaxRooms; ++room)
            if (const Screen::Shown* list = screen.find(indexed("questList", room))) return list;
        return nullptr;
    }
    void enter(Step s, double now) {
        step = s;
        since = now;
        openSince = -1;
    }
    void rest(double now, double seconds) {
        step = Step::Idle;
        restUntil = now + seconds;
    }

    Step step = Step::Idle;
    double since = 0, openSince = -1, restUntil = 0, settleUntil = 0;
    int turnedPages = 0;
    std::set<int> visited;
    std::set<const engine::Node*> swiped;
};

}  // namespace

std::unique_ptr<AutoplayPolicy> makeAchievementsPolicy() { return std::make_unique<AchievementsPolicy>(); }
std::unique_ptr<AutoplayPolicy> makeQuestsPolicy() { return std::make_unique<QuestsPolicy>(); }

}  // namespace autoplay
