// The collections, as a player visits them, each only when nothing else is up and no boss
// waits: the prize machine when a turn can be had ("gachaFree", "gachaAffordable"): the room,
// the keeper's first talk read a line a second, ten turns when lit or else one, every prize
// looked at ("gachaNext", "gachaMore" while lit), close and back; the shop's diamond video
// when it is ready ("shopVideoReady"), watched to its end; and the album when its badge
// ("albumBadge") shows: paged through, the newest entry's profile ("albumNew") opened, and once
// in a run a story replayed from a profile.
//
// While a visit is under way the policy holds the finger between its taps (short waits), so
// that no other policy's taps land in the middle of it. The first visits of a run come after
// half a minute of play.
#include <algorithm>
#include <string>

#include "app/autoplay/Policies.h"
#include "app/autoplay/Screen.h"
#include "engine/platform/Facts.h"
#include "engine/scene/Node.h"

namespace autoplay {
namespace {

// A pause between the steps of a visit, in which nothing else acts.
constexpr float kHold = 0.3f;
// How long a visit waits for a screen before it gives up on it.
constexpr double kPatience = 4;
// A line of the keeper's talk is read for a second before the next is asked for.
constexpr double kReadSeconds = 1;
// A player looks at the battle a while before the first visit of a run.
constexpr double kFirstVisitAfter = 30;

bool isCloseName(std::string_view name) {
    size_t end = name.size();
    while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
    constexpr std::string_view kClose = "Close";
    return end >= kClose.size() && name.substr(end - kClose.size(), kClose.size()) == kClose;
}

// Nothing is up (no close button shows) and no boss waits for its tap.
bool mainScreenFree(const Screen& screen) {
    if (screen.isShown("bossAlert")) return false;
    for (const Screen::Shown& s : screen.shown())
        if (isCloseName(s.node->getName())) return false;
    return true;
}

AutoplayAction tapOn(const Screen::Shown& shown) { return AutoplayAction::tap(Screen::centre(shown), shown.node); }

std::string cellName(int slot) {
    std::string digits = std::to_string(slot);
    while (digits.size() < 3) digits = "0" + digits;
    return "albumCell" + digits;
}

// --- The prize machine -----------------------------------------------------------------------------

class GachaPolicy final : public AutoplayPolicy {
public:
    std::string_view name() const override { return "gacha"; }

    std::optional<AutoplayAction> next(const AutoplayTurn& turn) override {
        const Screen& screen = turn.screen;
        const double now = turn.now;
        switch (step) {
            case Step::Idle: {
                const bool turnDue = turn.facts.flag("gachaFree") || turn.facts.flag("gachaAffordable");
                if (!turnDue || now < restUntil || !mainScreenFree(screen)) return std::nullopt;
                const Screen::Shown* button = screen.findTappable("btnGacha");
                if (!button) return std::nullopt;
                enter(Step::Entering, now);
                return tapOn(*button);
            }
            case Step::Entering:
                if (screen.isShown("gachaMachine")) {
                    enter(Step::InRoom, now);
                    return AutoplayAction::wait(kHold);
                }
                if (now - since > kPatience) rest(now, 30);
                return AutoplayAction::wait(kHold);
            case Step::InRoom:
                return inRoom(turn);
            case Step::Leaving:
                if (!screen.isShown("gachaMachine")) {
                    // Back on the battle; the next visit waits for new diamonds or a while.
                    rest(now, 120);
                    return std::nullopt;
                }
                if (now - since > kPatience) {
                    rest(now, 30);
                    return std::nullopt;
                }
                if (now - since > 1)
                    if (const Screen::Shown* back = screen.findTappable("btnGacha")) {
                        since = now;
                        return tapOn(*back);
                    }
                return AutoplayAction::wait(kHold);
        }
        return std::nullopt;
    }

private:
    enum class Step { Idle, Entering, InRoom, Leaving };

    std::optional<AutoplayAction> inRoom(const AutoplayTurn& turn) {
        const Screen& screen = turn.screen;
        const double now = turn.now;
        // The keeper's first talk: each line read for a second, then the next asked for.
        if (const Screen::Shown* skip = screen.findTappable("gachaSkip")) {
            const std::string line = Screen::textOf(screen.find("gachaLine") ? screen.find("gachaLine")->node : nullptr);
            if (line != shownLine) {
                shownLine = line;
                lineSince = now;
            }
            since = now;
            if (now - lineSince < kReadSeconds) return AutoplayAction::wait(kHold);
            lineSince = now;
            return tapOn(*skip);
        }
        // The prizes: every one looked at, another turn while it is lit, then close.
        for (const char* name : {"gachaNext", "gachaMore", "gachaResultClose"})
            if (const Screen::Shown* s = screen.findTappable(name)) {
                since = now;
                if (std::string(name) == "gachaResultClose") enter(Step::Leaving, now);
                return tapOn(*s);
            }
        // The machine's pop-up: ten turns when lit, else one, else nothing to be had.
        for (const char* name : {"gachaTen", "gachaOnce"})
            if (const Screen::Shown* s = screen.findTappable(name)) {
                since = now;
                return tapOn(*s);
            }
        if (const Screen::Shown* close = screen.findTappable("gachaClose")) {
            enter(Step::Leaving, now);
            return tapOn(*close);
        }
        // A turn runs, or the hero walks in: the machine is tried now and then until it opens.
        if (screen.isShown("gachaPopup") || screen.isShown("gachaResult")) return AutoplayAction::wait(kHold);
        if (now - since > 20) {
            enter(Step::Leaving, now);
            return AutoplayAction::wait(kHold);
        }
        if (now - machineTriedAt > 1)
            if (const Screen::Shown* machine = screen.findTappable("gachaMachine")) {
                machineTriedAt = now;
                return tapOn(*machine);
            }
        return AutoplayAction::wait(kHold);
    }

    void enter(Step s, double now) {
        step = s;
        since = now;
    }
    void rest(double now, double seconds) {
        step = Step::Idle;
        restUntil = now + seconds;
    }

    Step step = Step::Idle;
    double since = 0, restUntil = kFirstVisitAfter, lineSince = 0, machineTriedAt = -10;
    std::string shownLine;
};

// --- The shop's video ------------------------------------------------------------------------------

class ShopVideoPolicy final : public AutoplayPolicy {
public:
    std::string_view name() const override { return "shopVideo"; }

    std::optional<AutoplayAction> next(const AutoplayTurn& turn) override {
        const Screen& screen = turn.screen;
        const double now = turn.now;
        switch (step) {
            case Step::Idle: {
                if (!turn.facts.flag("shopVideoReady") || now < restUntil || !mainScreenFree(screen)) return std::nullopt;
                const Screen::Shown* button = screen.findTappable("footerBtn4");
                if (!button) return std::nullopt;
                enter(Step::Opening, now);
                return tapOn(*button);
            }
            case Step::Opening:
                if (now - since > 0.4)
                    if (const Screen::Shown* video = screen.findTappable("shopVideoBtn")) {
                        enter(Step::Watching, now);
                        return tapOn(*video);
                    }
                if (now - since > kPatience) rest(now, 60);
                return AutoplayAction::wait(kHold);
            case Step::Watching:
                // The video panel: watch, let the video play to its end, take the reward.
                for (const char* name : {"movieResultClose", "movieCantPlayClose", "adStandInClose", "movieWatch"})
                    if (const Screen::Shown* s = screen.findTappable(name)) {
                        const std::string tapped = name;
                        if (tapped == "movieResultClose" || tapped == "movieCantPlayClose") enter(Step::Closing, now);
                        else since = now;
                        return tapOn(*s);
                    }
                if (now - since < 2 * kPatience) return AutoplayAction::wait(kHold);
                // No video to be watched: the panel is closed and the shop left for a while.
                if (const Screen::Shown* close = screen.findTappable("movieClose")) {
                    restAfterClose = 600;
                    return tapOn(*close);
                }
                enter(Step::Closing, now);
                return AutoplayAction::wait(kHold);
            case Step::Closing:
                if (const Screen::Shown* close = screen.findTappable("footerClose4")) {
                    // A video that paid nothing (the panel would not play one now) is tried
                    // again only after a while.
                    rest(now, turn.facts.flag("shopVideoReady") ? std::max(restAfterClose, 120.0) : restAfterClose);
                    restAfterClose = 5;
                    return tapOn(*close);
                }
                if (now - since > kPatience) rest(now, 60);
                return AutoplayAction::wait(kHold);
        }
        return std::nullopt;
    }

private:
    enum class Step { Idle, Opening, Watching, Closing };
    void enter(Step s, double now) {
        step = s;
        since = now;
    }
    void rest(double now, double seconds) {
        step = Step::Idle;
        restUntil = now + seconds;
    }

    Step step = Step::Idle;
    double since = 0, restUntil = kFirstVisitAfter, restAfterClose = 5;
};

// --- The album -------------------------------------------------------------------------------------

class AlbumPolicy final : public AutoplayPolicy {
public:
    std::string_view name() const override { return "album"; }

    // A badge that stays after a visit (the bar not refreshed while a cleared tower waits) is
    // not a reason to come back: only a badge that went and came again, or a newer entry.
    void watch(const AutoplayTurn& turn) override {
        if (!turn.screen.isShown("albumBadge")) badgeWentAway = true;
    }

    std::optional<AutoplayAction> next(const AutoplayTurn& turn) override {
        const Screen& screen = turn.screen;
        const double now = turn.now;
        if (step != Step::Idle && step != Step::Opening && !screen.isShown("albumPanel")) {
            // The album went (a replay took the screen, or something closed it).
            rest(now, 60);
            return std::nullopt;
        }
        switch (step) {
            case Step::Idle: {
                if (!screen.isShown("albumBadge") || now < restUntil || !mainScreenFree(screen)) return std::nullopt;
                const int latest = static_cast<int>(turn.facts.number("albumNew", 0));
                if (visited && !badgeWentAway && latest == visitedNewest) return std::nullopt;
                const Screen::Shown* button = screen.findTappable("btnAlbum");
                if (!button) return std::nullopt;
                visited = true;
                badgeWentAway = false;
                visitedNewest = latest;
                enter(Step::Opening, now);
                return tapOn(*button);
            }
            case Step::Opening:
                if (screen.isShown("albumClose") && now - since > 0.8) {
                    enter(Step::Paging, now);
                    return AutoplayAction::wait(kHold);
                }
                if (now - since > kPatience) rest(now, 60);
                return AutoplayAction::wait(kHold);
            case Step::Paging:
                // Every page looked at, to the last.
                if (now - since < 0.8) return AutoplayAction::wait(kHold);
                if (const Screen::Shown* next = screen.findTappable("albumNext")) {
                    since = now;
                    return tapOn(*next);
                }
                newest = static_cast<int>(turn.facts.number("albumNew", 0));
                enter(Step::Finding, now);
                return AutoplayAction::wait(kHold);
            case Step::Finding: {
                // Back to the newest entry's page, and its profile; else the special characters'
                // while a story is still to be replayed this run.
                if (now - since < 0.8) return AutoplayAction::wait(kHold);
                const int wanted = newest > 0 ? newest : (replayed ? 0 : 2);
                if (wanted == 0) return close(screen, now);
                if (const Screen::Shown* cell = screen.findTappable(cellName(wanted))) {
                    enter(Step::Profile, now);
                    return tapOn(*cell);
                }
                if (const Screen::Shown* back = screen.findTappable("albumBack"); back && ++turns < 8) {
                    since = now;
                    return tapOn(*back);
                }
                return close(screen, now);
            }
            case Step::Profile: {
                if (now - since < 1.5) return AutoplayAction::wait(kHold);
                // A dark cell opens nothing.
                if (!screen.isShown("albumProfileBack")) return close(screen, now);
                if (!replayed)
                    if (const Screen::Shown* story = screen.findTappable("albumStory")) {
                        replayed = true;
                        rest(now, 60);
                        return tapOn(*story);
                    }
                if (const Screen::Shown* back = screen.findTappable("albumProfileBack")) {
                    // With no story in this profile, the special characters' comes next.
                    newest = (replayed || newest == 2) ? 0 : 2;
                    enter(Step::Finding, now);
                    return tapOn(*back);
                }
                return close(screen, now);
            }
            case Step::Closing:
                if (now - since > kPatience) rest(now, 60);
                return AutoplayAction::wait(kHold);
        }
        return std::nullopt;
    }

private:
    enum class Step { Idle, Opening, Paging, Finding, Profile, Closing };

    std::optional<AutoplayAction> close(const Screen& screen, double now) {
        const Screen::Shown* close = screen.findTappable("albumClose");
        enter(Step::Closing, now);
        if (!close) return AutoplayAction::wait(kHold);
        return tapOn(*close);
    }
    void enter(Step s, double now) {
        step = s;
        since = now;
        if (s == Step::Opening) turns = 0;
    }
    void rest(double now, double seconds) {
        step = Step::Idle;
        restUntil = now + seconds;
    }

    Step step = Step::Idle;
    double since = 0, restUntil = kFirstVisitAfter;
    int newest = 0, turns = 0, visitedNewest = 0;
    bool replayed = false, visited = false, badgeWentAway = false;
};

}  // namespace

std::unique_ptr<AutoplayPolicy> makeGachaPolicy() { return std::make_unique<GachaPolicy>(); }
std::unique_ptr<AutoplayPolicy> makeShopVideoPolicy() { return std::make_unique<ShopVideoPolicy>(); }
std::unique_ptr<AutoplayPolicy> makeAlbumPolicy() { return std::make_unique<AlbumPolicy>(); }

}  // namespace autoplay
