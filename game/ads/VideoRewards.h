// The rewards the video panels pay, each paid exactly once: everything a payout changes (coins
// and their totals, diamonds, tickets, counters, the time stamp that starts the next wait) goes
// to the save in one transaction, so a stop at any moment leaves it either unpaid or paid whole.
//
// A video watched to its reward is noted at once as pending (its kind, and for the welcome-back
// panel its amount); the payout's transaction removes the note. A note that an ended process
// left behind is paid at the next start of the main scene.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/TrillionNumber.h"

namespace VideoRewards {

// The kinds of the video panel.
enum Kind { KIND_COINS = 0, KIND_DIAMONDS = 1, KIND_COOLDOWNS = 2 };
constexpr int kDiamonds = 3;

// How a reward is earned: a video (or interstitial) seen to its end, a skip ticket, or no ad
// to be had at all (the reward comes anyway, without the quest counter and the analytics).
enum class Way { Video, SkipTicket, NoVideo };

// A reward seen but not yet paid.
struct Pending {
    bool sleep = false;  // the welcome-back panel's, else the video panel's
    int kind = KIND_COINS;
    TrillionNumber amount;  // the welcome-back panel's amount
    bool operator==(const Pending&) const = default;
};
// The note of a reward seen; the sleep panel's carries its amount.
void notePending(const Pending& pending);
// The note waiting in the save, if any (a damaged note is dropped and logged).
std::optional<Pending> pending();

// The video panel's reward of `kind` at `now`; with a skip ticket, the ticket is spent in the
// same transaction. Returns the coins paid (kind 0), else 0. A skip without a ticket pays
// nothing and returns nothing.
std::optional<TrillionNumber> payMovie(int kind, Way way, int64_t now);
// A rewarded share's coins.
void payShare(const TrillionNumber& amount);
// The welcome-back panel's coins (with a skip ticket spent in the same transaction); the coins
// earned away are cleared. False, and nothing paid, for a skip without a ticket.
bool paySleep(const TrillionNumber& amount, Way way);

}  // namespace VideoRewards
