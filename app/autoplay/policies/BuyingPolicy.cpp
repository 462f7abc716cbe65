// Spending coins as a thrifty player does: fire every skill that is ready, visit the party,
// training and support menus in turn and buy there the cheapest lit button, or the hero's level
// when that is cheaper, one tap at a time, dragging a list to bring the button into reach.
// Prices and lit states come from the facts the rows publish (game/menus/MenuFacts.h); the
// release button of training 0 is never touched.
//
// A turn does one thing, in this order: close a footer panel left open (not this policy's, and
// not one another policy has just opened), fire a ready skill (panels closed first), then work
// in the menu of the turn: open it, buy its cheapest lit row or the hero (ties: the hero, then
// the rows' order; the panel closed before the hero is tapped), and close it when nothing there
// is lit. After a round of the three menus that bought nothing, the menus rest a while and only
// the hero is bought, so the battle's own policies get the finger.
//
// The summary member "buying" counts the taps, whoever made them, that raised a level or fired
// a skill, read from the facts before and after the tap.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/Policies.h"
#include "app/autoplay/Screen.h"
#include "engine/platform/Facts.h"
#include "engine/platform/HostHooks.h"
#include "engine/scene/Node.h"

namespace autoplay {
namespace {

constexpr int kMenus = 3;  // the first three footer panels: party, training, support
constexpr int kSkills = 8;
// A round of the menus that found nothing to buy rests them this long.
constexpr double kRestSeconds = 20;
// A panel another policy opened is its own for this long.
constexpr double kOthersGrace = 5;
// A tap that changed nothing (the screen refused it) is not tried again for this long.
constexpr double kRefusedRest = 10;
// Slow enough that the list stops where the finger lifts (lists carry on above 100 points/s).
constexpr float kDragSpeed = 90;

std::string indexed(const char* base, int i) { return base + std::to_string(i); }

// A buy button and the facts of its row.
struct Row {
    std::string button, price, lit, level;
};

const std::vector<Row>& rowsOf(int menu) {
    static const std::vector<Row> kRows[kMenus] = {
        [] {
            std::vector<Row> rows;
            for (int j = 0; j < 2; ++j)
                rows.push_back({indexed("btnPartySpBuy", j), indexed("partySpPrice", j), indexed("partySpLit", j),
                                indexed("partySpLevel", j)});
            for (int i = 0; i < 40; ++i)
                rows.push_back({indexed("btnPartyBuy", i), indexed("partyPrice", i), indexed("partyLit", i),
                                indexed("partyLevel", i)});
            return rows;
        }(),
        [] {
            std::vector<Row> rows;
            for (int t = 0; t < 14; ++t)
                rows.push_back({indexed("btnTrainBuy", t), indexed("trainPrice", t), indexed("trainLit", t),
                                indexed("trainLevel", t)});
            return rows;
        }(),
        [] {
            std::vector<Row> rows;
            for (int k = 0; k < 8; ++k)
                rows.push_back({indexed("btnSupportBuy", k), indexed("supportPrice", k), indexed("supportLit", k),
                                indexed("supportLevel", k)});
            return rows;
        }(),
    };
    return kRows[menu];
}

constexpr const char* kLists[kMenus] = {"listParty", "listTraining", "listSupport"};

struct Counts {
    long hero = 0, party = 0, training = 0, support = 0, skills = 0;
};

// The counts of the buying policy alive now, for the summary.
std::weak_ptr<Counts>& summaryCounts() {
    static std::weak_ptr<Counts> counts;
    return counts;
}

class BuyingPolicy final : public AutoplayPolicy {
public:
    BuyingPolicy() : counts(std::make_shared<Counts>()) {
        summaryCounts() = counts;
        std::weak_ptr<Counts> weak = counts;
        engine::addSummaryProvider("buying", [weak] {
            const auto c = weak.lock();
            if (!c) return engine::SummaryMembers{};
            return engine::SummaryMembers{{"boughtHero", std::to_string(c->hero)},
                                          {"boughtParty", std::to_string(c->party)},
                                          {"boughtTraining", std::to_string(c->training)},
                                          {"boughtSupport", std::to_string(c->support)},
                                          {"skillsFired", std::to_string(c->skills)}};
        });
    }
    ~BuyingPolicy() override {
        if (summaryCounts().lock() == counts) engine::addSummaryProvider("buying", {});
    }

    std::string_view name() const override { return "buying"; }

    void watch(const AutoplayTurn& turn) override { countEffects(turn); }

    std::optional<AutoplayAction> next(const AutoplayTurn& turn) override {
        const Screen& screen = turn.screen;
        const double now = turn.now;
        // A cut-in runs over the bar: its taps would be swallowed.
        if (screen.isShown("skillBlock")) return std::nullopt;
        if (settleUntil > now) return AutoplayAction::wait(settleUntil - now);

        const int shownPanel = openPanel(screen);
        // 1. A panel left open.
        if (shownPanel >= 0 && shownPanel != working) {
            if (shownPanel == othersPanel && now - othersSince < kOthersGrace) return std::nullopt;
            return close(screen, shownPanel);
        }
        // 2. A ready skill, with the panels out of the way.
        for (int k = 0; k < kSkills; ++k) {
            if (turn.facts.text(indexed("skillState", k)) != "ready" || now < skillRestUntil[k]) continue;
            const Screen::Shown* button = screen.findTappable(indexed("btnSkill", k));
            if (!button) continue;
            if (shownPanel >= 0) return leave(screen, shownPanel, now);
            return AutoplayAction::tap(Screen::centre(*button), button->node);
        }
        // 3. The hero, when a closed panel made way for it or while the menus rest.
        const bool heroLit = turn.facts.flag("heroLit");
        if (shownPanel < 0) {
            if (working >= 0) {
                // The panel has gone (closed by us or anyone): the visit is over.
                endVisit(now);
            }
            if (heroNext || (now < restUntil && heroLit)) {
                heroNext = false;
                if (!heroLit || now < heroRestUntil) return std::nullopt;
                const Screen::Shown* hero = screen.findTappable("btnHeroLevelUp");
                if (!hero) return std::nullopt;
                return AutoplayAction::tap(Screen::centre(*hero), hero->node);
            }
            if (now < restUntil) return std::nullopt;
            // 4. Open the menu of the turn.
            const Screen::Shown* button = screen.findTappable(indexed("footerBtn", menu));
            if (!button) {
                menu = (menu + 1) % kMenus;
                return std::nullopt;
            }
            working = menu;
            boughtThisVisit = false;
            settleUntil = now + 0.5;  // the slide up
            return AutoplayAction::tap(Screen::centre(*button), button->node);
        }
        // 5. In the menu: its cheapest lit row, or the hero's level when that is cheaper.
        if (now < rowRestUntil) return leave(screen, working, now);
        const bool heroWanted = heroLit && now >= heroRestUntil;
        const Row* best = nullptr;
        std::string bestPrice = heroWanted ? turn.facts.text("heroPrice") : std::string();
        bool heroBest = heroWanted;
        const std::vector<Row>& rows = rowsOf(working);
        for (const Row& row : rows) {
            if (!turn.facts.flag(row.lit)) continue;
            const std::string price = turn.facts.text(row.price);
            if (!best && !heroBest) {
                best = &row;
                bestPrice = price;
            } else if (engine::compareDecimal(price, bestPrice) < 0) {
                best = &row;
                bestPrice = price;
                heroBest = false;
            }
        }
        if (heroBest) {
            heroNext = true;
            return leave(screen, working, now);
        }
        if (!best) return leave(screen, working, now);
        return reach(screen, *best, rows, now);
    }

    void noticeAction(const AutoplayTurn& turn, const AutoplayAction& action, bool mine) override {
        if (!action.target || action.kind != AutoplayAction::Kind::Tap) return;
        const std::string& target = action.target->getName();
        if (!mine) {
            for (int i = 0; i < 5; ++i)
                if (target == indexed("footerBtn", i)) {
                    othersPanel = i;
                    othersSince = turn.now;
                }
        }
        // What the tap may change, read again on the next turn.
        if (target == "btnHeroLevelUp") {
            expect(&counts->hero, "heroLevel", turn, mine ? &heroRestUntil : nullptr);
            return;
        }
        for (int m = 0; m < kMenus; ++m)
            for (const Row& row : rowsOf(m))
                if (row.button == target) {
                    expect(m == 0 ? &counts->party : m == 1 ? &counts->training : &counts->support, row.level, turn,
                           mine ? &rowRestUntil : nullptr);
                    if (mine) boughtThisVisit = true;
                    return;
                }
        for (int k = 0; k < kSkills; ++k)
            if (target == indexed("btnSkill", k)) {
                // The skill starts when its cut-in ends, a second later.
                skillWatched = k;
                skillWatchedMine = mine;
                skillDeadline = turn.now + 3;
            }
    }

private:
    // The footer panel that shows, or -1.
    static int openPanel(const Screen& screen) {
        for (int i = 0; i < 5; ++i)
            if (screen.isShown(indexed("footerPanel", i))) return i;
        return -1;
    }

    std::optional<AutoplayAction> close(const Screen& screen, int panel) {
        const Screen::Shown* close = screen.findTappable(indexed("footerClose", panel));
        if (!close) return std::nullopt;
        return AutoplayAction::tap(Screen::centre(*close), close->node);
    }

    // Closes the working panel; the visit ends once it has gone.
    std::optional<AutoplayAction> leave(const Screen& screen, int panel, double now) {
        settleUntil = now + 0.5;  // the slide down
        return close(screen, panel);
    }

    void endVisit(double now) {
        if (boughtThisVisit) boughtThisRound = true;
        working = -1;
        menu = (menu + 1) % kMenus;
        if (menu == 0) {
            if (!boughtThisRound) restUntil = now + kRestSeconds;
            boughtThisRound = false;
        }
    }

    // Taps the row's button when it shows well inside its list, else drags the list towards it.
    std::optional<AutoplayAction> reach(const Screen& screen, const Row& row, const std::vector<Row>& rows, double now) {
        const Screen::Shown* list = screen.find(kLists[working]);
        if (!list) return std::nullopt;
        const Screen::Shown* button = screen.findTappable(row.button);
        float distance = 0;  // how far the finger moves up (the content follows it)
        if (button) {
            const float full = button->node->getContentSize().height * button->node->getScaleY() * 0.9f;
            if (button->rect.size.height >= full) return AutoplayAction::tap(Screen::centre(*button), button->node);
            // Cut by the list's edge: move it towards the middle.
            const float middle = list->rect.getMidY();
            distance = middle - button->rect.getMidY() > 0 ? 100.0f : -100.0f;
        } else {
            // Rows run down the list in their order: the row is below the shown ones or above them.
            int firstShown = -1, lastShown = -1;
            for (int i = 0; i < static_cast<int>(rows.size()); ++i)
                if (screen.isShown(rows[i].button)) {
                    if (firstShown < 0) firstShown = i;
                    lastShown = i;
                }
            const int target = static_cast<int>(&row - rows.data());
            const float reachable = list->rect.size.height - 80;
            distance = firstShown < 0 || target > lastShown ? reachable : -reachable;
        }
        const engine::Vec2 from(list->rect.getMinX() + 40, list->rect.getMidY() - distance / 2);
        const engine::Vec2 to = from + engine::Vec2(0, distance);
        const float seconds = std::abs(distance) / kDragSpeed;
        settleUntil = now + seconds + 0.3;
        return AutoplayAction::swipe(from, to, seconds);
    }

    // `restUntil`, when given, rests what was tapped if the tap turns out to change nothing.
    void expect(long* counter, const std::string& fact, const AutoplayTurn& turn, double* restUntil) {
        pending = counter;
        pendingFact = fact;
        pendingBefore = turn.facts.number(fact, 0);
        pendingRest = restUntil;
    }

    void countEffects(const AutoplayTurn& turn) {
        if (pending) {
            if (turn.facts.number(pendingFact, 0) > pendingBefore) ++*pending;
            else if (pendingRest) *pendingRest = turn.now + kRefusedRest;
            pending = nullptr;
        }
        if (skillWatched >= 0) {
            if (turn.facts.text(indexed("skillState", skillWatched)) == "active") {
                ++counts->skills;
                skillWatched = -1;
            } else if (turn.now > skillDeadline) {
                if (skillWatchedMine) skillRestUntil[skillWatched] = turn.now + 3 * kRefusedRest;
                skillWatched = -1;
            }
        }
    }

    std::shared_ptr<Counts> counts;
    int menu = 0;          // the menu of the turn
    int working = -1;      // the panel this policy opened and works in
    bool boughtThisVisit = false, boughtThisRound = false;
    bool heroNext = false;
    double restUntil = 0, settleUntil = 0;
    int othersPanel = -1;
    double othersSince = 0;
    double heroRestUntil = 0, rowRestUntil = 0;
    double skillRestUntil[kSkills] = {};
    long* pending = nullptr;
    std::string pendingFact;
    double pendingBefore = 0;
    double* pendingRest = nullptr;
    int skillWatched = -1;
    bool skillWatchedMine = false;
    double skillDeadline = 0;
};

}  // namespace

std::unique_ptr<AutoplayPolicy> makeBuyingPolicy() { return std::make_unique<BuyingPolicy>(); }

}  // namespace autoplay
