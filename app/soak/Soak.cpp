// The soak: the headless game played by the autoplayer from an empty save, killed with SIGKILL
// at random moments, many of them picked from the store's own writes (while a transaction is
// being committed, while the last good copy is being made), and started again on the same save
// folder. After every kill the save is checked against what the store had acknowledged:
//  - the store passes SQLite's integrity check, and so does its last good copy;
//  - every acknowledged value is on disk, and the transaction under way at the kill is there
//    whole or not at all;
//  - the next start never finds the store damaged;
//  - the reset count and the all-time totals never go down; at an equal reset count neither do
//    (tower, top floor), except the wrap from tower 11 back to tower 8, nor the round's floors;
//  - coins and diamonds are never negative;
//  - nothing of a day is paid twice: the log-in count grows by at most the days its date moved,
//    and on one log-in date a bonus or a trade once taken stays taken; a video's reward is paid
//    only against the note made when the video began, which its payout clears.
// It ends with a table of what it tried and what it found, and fails when it found anything.
//
//   quenmoor_soak [--cycles N] [--seed S] [--dir FOLDER] [--keep]
//
// The game runs in a child process of its own (this program again, in its play mode), which
// reports every store transaction through a pipe before and after it is committed.
//
// Sections: the play mode · the save as it stands · the driver · the table.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../Host.h"
#include "../HostOptions.h"
#include "SoakRecords.h"
#include "core/BuildSettings.h"
#include "core/SavedKeys.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/DataEncryptor.h"

namespace {

namespace fs = std::filesystem;
using engine::SettingsStore;
using soak::Change;
using soak::Record;
using soak::RecordType;

// --- The play mode -------------------------------------------------------------------------------

void writeAll(int fd, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) _exit(70);  // the soak is gone: nothing to report to
        done += static_cast<size_t>(n);
    }
}

// When the play mode kills itself: at the n-th commit, the n-th commit of several keys or the
// n-th last good copy, `afterMicros` after it has begun (the kernel's alarm ends in SIGKILL, so the
// moment falls inside the store's own work however busy the machine is).
struct KillPlan {
    enum What { None, Commit, Batch, Copy } what = None;
    int nth = 0;
    long afterMicros = 1;
};

void killAfter(long micros) {
    // The alarm's handler does nothing but the kill, which is safe inside a signal handler.
    struct sigaction action {};
    action.sa_handler = [](int) { raise(SIGKILL); };
    sigaction(SIGALRM, &action, nullptr);
    itimerval when{};
    when.it_value.tv_sec = micros / 1000000;
    when.it_value.tv_usec = std::max(1L, micros % 1000000);
    if (setitimer(ITIMER_REAL, &when, nullptr) != 0) raise(SIGKILL);
}

// Reports the store's transactions and copies through the pipe; records of the checkpoint
// thread's copies and of the game's commits never interleave.
class PipeObserver : public SettingsStore::Observer {
public:
    PipeObserver(int fd, KillPlan plan) : fd_(fd), plan_(plan) {}
    void willCommit(const std::vector<SettingsStore::Change>& changes) override {
        std::vector<Change> copy;
        copy.reserve(changes.size());
        for (const auto& c : changes)
            copy.emplace_back(std::string(c.key), c.value ? std::optional<std::string>(*c.value) : std::nullopt);
        send(RecordType::WillCommit, soak::encodeChanges(copy));
        if (plan_.what == KillPlan::Commit && ++commits_ == plan_.nth) killAfter(plan_.afterMicros);
        if (plan_.what == KillPlan::Batch && changes.size() > 1 && ++batches_ == plan_.nth) killAfter(plan_.afterMicros);
    }
    void didCommit(bool committed) override { send(RecordType::DidCommit, std::string(1, committed ? 1 : 0)); }
    void willCopy() override {
        send(RecordType::WillCopy, "");
        if (plan_.what == KillPlan::Copy && ++copies_ == plan_.nth) killAfter(plan_.afterMicros);
    }
    void didCopy(bool made) override { send(RecordType::DidCopy, std::string(1, made ? 1 : 0)); }
    void opened(int outcome) { send(RecordType::Opened, std::string(1, static_cast<char>(outcome))); }

private:
    void send(RecordType type, const std::string& payload) {
        std::lock_guard lock(mutex_);
        writeAll(fd_, soak::encodeRecord(type, payload));
    }
    int fd_;
    KillPlan plan_;
    std::atomic<int> commits_{0}, batches_{0}, copies_{0};
    std::mutex mutex_;
};

// As the quenmoor executable runs, with the store's transactions reported on `fd`.
int playMode(int fd, KillPlan plan, int argc, char** argv) {
    PipeObserver observer(fd, plan);
    SettingsStore::setObserver(&observer);
    std::string error;
    auto options = parseHostOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "quenmoor_soak: %s\n", error.c_str());
        return 2;
    }
    applyCommonOptions(*options);
    if (!openSaveStore(*options, error)) {
        std::fprintf(stderr, "quenmoor_soak: %s\n", error.c_str());
        return 2;
    }
    observer.opened(static_cast<int>(SettingsStore::shared().recovery().outcome));
    const int status = runHeadless(*options);
    engine::HttpClient::shutdown();
    SettingsStore::closeShared();
    SettingsStore::setObserver(nullptr);
    return status;
}

// --- The save as it stands -----------------------------------------------------------------------

struct Save {
    std::string verdict;                       // SQLite's integrity check
    std::map<std::string, std::string> values;  // stored texts
};

// Opens the file as the next start-up would (which recovers a log left by the kill).
Save readSave(const std::string& path) {
    Save save;
    save.verdict = "cannot open";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            save.verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                auto text = [&](int column) {
                    const void* data = sqlite3_column_blob(stmt, column);
                    return data ? std::string(static_cast<const char*>(data), sqlite3_column_bytes(stmt, column))
                                : std::string();
                };
                save.values[text(0)] = text(1);
            }
        } else if (save.verdict == "ok") {
            save.verdict = "no settings table";
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return save;
}

// The values of the save that the checks read, in plain text.
struct Progress {
    int resetCount = 0, tower = 0, topFloor = 1, roundFloors = 1, diamond = 0;
    int loginDate = 0, logins = 0;
    bool bonusTaken = false, traded = false;
    std::string coin = "0", allCoin = "0";
    long long allPlay = 0;
};

std::string decrypted(const std::string& stored) {
    static const std::string storeKey = BuildSettings::get("storeCipherKey");
    return DataEncryptor::getInstance()->decrypt(stored, storeKey);
}

std::string plainValue(const Save& save, const char* key, const char* fallback) {
    auto it = save.values.find(key);
    if (it == save.values.end()) return fallback;
    return decrypted(it->second);
}

long long number(const Save& save, const char* key, long long fallback) {
    const std::string text = plainValue(save, key, "");
    if (text.empty()) return fallback;
    return std::strtoll(text.c_str(), nullptr, 10);
}

Progress progressOf(const Save& save) {
    Progress p;
    p.resetCount = static_cast<int>(number(save, RESET_COUNT_KEY, 0));
    p.tower = static_cast<int>(number(save, CURR_TOWER_KEY, 0));
    p.topFloor = static_cast<int>(number(save, CURR_TOP_FLOOR_KEY, 1));
    p.roundFloors = static_cast<int>(number(save, ALL_RD_TOP_FLOOR_KEY, 1));
    p.diamond = static_cast<int>(number(save, DIAMOND_KEY, 0));
    p.loginDate = static_cast<int>(number(save, LOGIN_DATE_KEY, 0));
    p.logins = static_cast<int>(number(save, ACHI_LOGIN_COUNT_KEY, 0));
    p.bonusTaken = number(save, LOGIN_BONUS_RECEIVED_KEY, 0) != 0;
    p.traded = number(save, TRADE_COIN_TRADED_KEY, 0) != 0;
    p.coin = plainValue(save, CURR_COIN_KEY, "0");
    p.allCoin = plainValue(save, ALL_RD_TOTAL_COIN_KEY, "0");
    p.allPlay = number(save, ALL_RD_TOTAL_PLAY_TIME_KEY, 0);
    return p;
}

bool isDecimal(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// a < b for non-negative decimal texts.
bool decimalLess(const std::string& a, const std::string& b) {
    const auto trim = [](const std::string& s) {
        const size_t first = s.find_first_not_of('0');
        return first == std::string::npos ? std::string("0") : s.substr(first);
    };
    const std::string x = trim(a), y = trim(b);
    return x.size() != y.size() ? x.size() < y.size() : x < y;
}

long long daysBetween(int from, int to) {
    auto day = [](int date) { return engine::epochFromUtc(date / 10000, date / 100 % 100, date % 100, 0, 0, 0) / 86400; };
    if (from <= 0) return 1;  // the first log-in of all
    return day(to) - day(from);
}

// --- The driver ----------------------------------------------------------------------------------

struct Options {
    int cycles = 200;
    uint32_t seed = 1;
    std::string dir;
    bool keep = false;
};

enum class Finding {
    Integrity,
    CopyIntegrity,
    Missing,
    Torn,
    Unexpected,
    DamagedAtStart,
    TotalsDown,
    ProgressDown,
    Negative,
    PaidTwice,
    GameFailed,
    Count
};
const char* const kFindingNames[] = {
    "the store failed its integrity check",
    "the last good copy failed its integrity check",
    "an acknowledged value was missing",
    "a transaction was half on disk",
    "a value on disk that no transaction wrote",
    "the next start found the store damaged",
    "the reset count or an all-time total went down",
    "(tower, top floor) or the round's floors went down",
    "coins or diamonds below zero",
    "a day's log-in, bonus, trade or video reward paid twice",
    "the game ended with an error",
};

enum class KillKind { Wall, Commit, Batch, Copy, None };

struct Tally {
    int cycles = 0;
    int killsAtRandom = 0, killsAtCommit = 0, killsInsideCommit = 0, killsAtBatch = 0, killsInsideBatch = 0;
    int killsAtCopy = 0, killsInsideCopy = 0;
    int endedByThemselves = 0, restarts = 0, awayTrips = 0;
    int videoNotes = 0, videoPayouts = 0;
    long long commitsAcknowledged = 0, copiesMade = 0;
    long long playSeconds = 0, awaySeconds = 0;
    int findings[static_cast<int>(Finding::Count)] = {};
    std::vector<std::string> notes;  // the first few findings, in words
};

class Soak {
public:
    Soak(const Options& options, std::string self) : options_(options), self_(std::move(self)), rng_(options.seed) {}

    int run() {
        if (options_.dir.empty()) {
            char pattern[] = "/tmp/quenmoor-soak-XXXXXX";
            if (!mkdtemp(pattern)) return 2;
            options_.dir = pattern;
        }
        fs::create_directories(options_.dir);
        storePath_ = (fs::path(options_.dir) / SettingsStore::kFileName).string();
        const auto start = std::chrono::steady_clock::now();
        for (int cycle = 0; cycle < options_.cycles; ++cycle) runCycle(cycle);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        printTable(wall);
        if (!options_.keep) {
            std::error_code ec;
            fs::remove_all(options_.dir, ec);
        }
        for (int f : tally_.findings)
            if (f) return 1;
        return 0;
    }

private:
    void found(Finding what, const std::string& detail) {
        ++tally_.findings[static_cast<int>(what)];
        if (tally_.notes.size() < 20)
            tally_.notes.push_back("cycle " + std::to_string(tally_.cycles) + ": " +
                                   kFindingNames[static_cast<int>(what)] + ": " + detail);
    }

    void runCycle(int cycle) {
        ++tally_.cycles;
        // The run: a few minutes of game time, sometimes with a trip away (an hour, a day, two).
        const int seconds = std::uniform_int_distribution<int>(60, 900)(rng_);
        std::vector<std::string> args = {self_, "--play", "3"};
        std::vector<std::string> game = {"--headless", "--seconds", std::to_string(seconds), "--autoplay", "--seed",
                                         std::to_string(rng_() % 100000), "--save-dir", options_.dir};
        if (rng_() % 5 == 0) {
            static constexpr int kAway[] = {3600, 86400, 172800};
            const int away = kAway[rng_() % 3];
            game.push_back("--away");
            game.push_back(std::to_string(away));
            ++tally_.awayTrips;
        }
        // How it ends: at a random moment, at a commit, at a save of several keys (the periodic
        // save, a day's log-in), during a copy, or by itself.
        const unsigned pick = rng_() % 100;
        const KillKind kind = pick < 25   ? KillKind::Wall
                              : pick < 50 ? KillKind::Commit
                              : pick < 75 ? KillKind::Batch
                              : pick < 85 ? KillKind::Copy
                                          : KillKind::None;
        const auto wallDelay = std::chrono::microseconds(std::uniform_int_distribution<int>(20'000, 2'500'000)(rng_));
        // The store's own moments are picked in the game, which kills itself there.
        const char* what = kind == KillKind::Commit ? "commit" : kind == KillKind::Batch ? "batch" : "copy";
        // A run of a few minutes makes some tens of commits, a few of them of several keys.
        const int nth = kind == KillKind::Commit ? std::uniform_int_distribution<int>(1, 40)(rng_)
                        : kind == KillKind::Batch ? std::uniform_int_distribution<int>(1, 12)(rng_)
                                                  : 1 + static_cast<int>(rng_() % 2);
        // A commit takes tens of microseconds, a copy a few milliseconds; half the commit kills
        // aim at its first microseconds, the rest at any moment up to a quarter millisecond on.
        const int micros = kind == KillKind::Copy ? std::uniform_int_distribution<int>(1, 20000)(rng_)
                           : rng_() % 2       ? std::uniform_int_distribution<int>(1, 40)(rng_)
                                              : std::uniform_int_distribution<int>(1, 250)(rng_);
        if (kind == KillKind::Commit || kind == KillKind::Batch || kind == KillKind::Copy) {
            args.insert(args.end(), {"--kill", what, std::to_string(nth), std::to_string(micros)});
        }
        args.push_back("--");
        args.insert(args.end(), game.begin(), game.end());
        (void)cycle;

        int fds[2];
        if (pipe(fds) != 0) return;
        pid_t child = fork();
        if (child == 0) {
            // The write end becomes descriptor 3 (replacing the read end if that was 3).
            if (fds[0] != 3) close(fds[0]);
            if (fds[1] != 3) {
                dup2(fds[1], 3);
                close(fds[1]);
            }
            int null = ::open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            // The program running now, even when a build has replaced its file meanwhile.
            execv("/proc/self/exe", argv.data());
            _exit(127);
        }
        close(fds[1]);
        ++tally_.restarts;

        std::string buffer;
        std::optional<std::vector<Change>> pending;  // the commit under way
        bool copying = false, killed = false;
        int opened = -1;
        const auto started = std::chrono::steady_clock::now();
        std::optional<std::chrono::steady_clock::time_point> openedAt;
        auto killNow = [&] {
            if (killed) return;
            kill(child, SIGKILL);
            killed = true;
        };
        auto handle = [&](Record& r) {
            switch (r.type) {
                case RecordType::Opened:
                    opened = r.flag;
                    openedAt = std::chrono::steady_clock::now();
                    break;
                case RecordType::WillCommit:
                    pending = std::move(r.changes);
                    break;
                case RecordType::DidCommit:
                    if (pending && r.flag) {
                        acknowledge(*pending);
                        ++tally_.commitsAcknowledged;
                    }
                    pending.reset();
                    break;
                case RecordType::WillCopy:
                    copying = true;
                    break;
                case RecordType::DidCopy:
                    copying = false;
                    if (r.flag) ++tally_.copiesMade;
                    break;
            }
        };
        for (bool open = true; open;) {
            int timeout = 5;
            if (kind == KillKind::Wall && openedAt && !killed) {
                const auto due = *openedAt + wallDelay;
                const auto now = std::chrono::steady_clock::now();
                if (now >= due) {
                    killNow();
                } else {
                    timeout = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count()) + 1;
                }
            }
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, std::min(timeout, 5)) <= 0) continue;
            char chunk[1 << 16];
            ssize_t n = read(fds[0], chunk, sizeof chunk);
            if (n <= 0) {
                open = false;
                break;
            }
            buffer.append(chunk, static_cast<size_t>(n));
            for (auto& r : soak::takeRecords(buffer)) handle(r);
            if (std::chrono::steady_clock::now() - started > std::chrono::minutes(5)) killNow();  // hung
        }
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        killed = killed || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        if (killed) {
            if (kind == KillKind::Wall) ++tally_.killsAtRandom;
            if (kind == KillKind::Commit) {
                ++tally_.killsAtCommit;
                if (pending) ++tally_.killsInsideCommit;
            }
            if (kind == KillKind::Batch) {
                ++tally_.killsAtBatch;
                if (pending) ++tally_.killsInsideBatch;
            }
            if (kind == KillKind::Copy) {
                ++tally_.killsAtCopy;
                if (copying) ++tally_.killsInsideCopy;
            }
        } else {
            // A kill planned for a commit or a copy that never came: the run ended first.
            ++tally_.endedByThemselves;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                found(Finding::GameFailed, "status " + std::to_string(status));
        }
        if (opened > 0) found(Finding::DamagedAtStart, "recovery outcome " + std::to_string(opened));
        check(pending);
    }

    // A transaction the store acknowledged (or that is on disk whole after the kill). A video's
    // reward is noted before the video plays and paid in the transaction that clears the note:
    // a clearing with no note standing is a reward paid a second time (or with no video).
    void acknowledge(const std::vector<Change>& changes) {
        for (const auto& [key, value] : changes) {
            if (key != KEY_PENDING_VIDEO_REWARD) continue;
            const auto standing = acked_.find(key);
            const bool noted = standing != acked_.end() && standing->second && !decrypted(*standing->second).empty();
            if (value && !decrypted(*value).empty()) {
                ++tally_.videoNotes;
            } else {
                ++tally_.videoPayouts;
                if (!noted) found(Finding::PaidTwice, "a video's reward was paid with no note standing");
            }
        }
        for (const auto& [key, value] : changes) acked_[key] = value;
    }

    // The save after the run, against what the store acknowledged and against the last check.
    void check(const std::optional<std::vector<Change>>& pending) {
        const Save save = readSave(storePath_);
        if (save.verdict != "ok") found(Finding::Integrity, save.verdict);
        const std::string copy = storePath_ + SettingsStore::kCopySuffix;
        if (fs::exists(copy)) {
            const Save copied = readSave(copy);
            if (copied.verdict != "ok") found(Finding::CopyIntegrity, copied.verdict);
        }

        // The commit under way at the kill is on disk whole or not at all.
        std::map<std::string, std::optional<std::string>> inFlight;
        if (pending) {
            int newer = 0, older = 0;
            for (const auto& [key, value] : *pending) {
                inFlight[key] = value;
                auto it = save.values.find(key);
                const std::optional<std::string> disk =
                    it == save.values.end() ? std::nullopt : std::optional<std::string>(it->second);
                const auto before = acked_.find(key);
                const std::optional<std::string> old = before == acked_.end() ? std::nullopt : before->second;
                if (disk == value) ++newer;
                else if (disk == old) ++older;
            }
            if (newer && older) found(Finding::Torn, std::to_string(newer) + " new, " + std::to_string(older) + " old");
            if (newer == static_cast<int>(pending->size())) acknowledge(*pending);
        }
        for (const auto& [key, value] : acked_) {
            if (inFlight.count(key)) continue;
            auto it = save.values.find(key);
            const std::optional<std::string> disk =
                it == save.values.end() ? std::nullopt : std::optional<std::string>(it->second);
            if (disk != value) found(Finding::Missing, key);
        }
        for (const auto& [key, value] : save.values)
            if (!acked_.count(key) && !inFlight.count(key)) found(Finding::Unexpected, key);
        // From here on the disk is the truth the next run builds on.
        acked_.clear();
        for (const auto& [key, value] : save.values) acked_[key] = value;

        const Progress now = progressOf(save);
        if (!isDecimal(now.coin) || now.diamond < 0) found(Finding::Negative, now.coin + ", " + std::to_string(now.diamond));
        if (last_) {
            const Progress& was = *last_;
            if (now.resetCount < was.resetCount || decimalLess(now.allCoin, was.allCoin) || now.allPlay < was.allPlay)
                found(Finding::TotalsDown, "resets " + std::to_string(was.resetCount) + " to " +
                                               std::to_string(now.resetCount) + ", coins " + was.allCoin + " to " +
                                               now.allCoin + ", play " + std::to_string(was.allPlay) + " to " +
                                               std::to_string(now.allPlay));
            if (now.resetCount == was.resetCount) {
                const bool wrapped = was.tower == 11 && now.tower == 8;
                const bool down = now.tower < was.tower || (now.tower == was.tower && now.topFloor < was.topFloor);
                if ((down && !wrapped) || now.roundFloors < was.roundFloors)
                    found(Finding::ProgressDown, "tower " + std::to_string(was.tower) + " floor " +
                                                     std::to_string(was.topFloor) + " to tower " +
                                                     std::to_string(now.tower) + " floor " + std::to_string(now.topFloor));
            }
            const long long newLogins = now.logins - was.logins;
            const long long days = now.loginDate > was.loginDate ? daysBetween(was.loginDate, now.loginDate) : 0;
            if (now.loginDate < was.loginDate || newLogins > days || newLogins < 0)
                found(Finding::PaidTwice, std::to_string(newLogins) + " log-ins over " + std::to_string(days) + " days");
            if (now.loginDate == was.loginDate && ((was.bonusTaken && !now.bonusTaken) || (was.traded && !now.traded)))
                found(Finding::PaidTwice, "the day's bonus or trade was offered again on " + std::to_string(now.loginDate));
            tally_.playSeconds += std::max(0LL, now.allPlay - was.allPlay);
        } else {
            tally_.playSeconds += now.allPlay;
        }
        last_ = now;
    }

    void printTable(double wall) const {
        auto row = [](const char* what, const std::string& value) { std::printf("| %-58s | %12s |\n", what, value.c_str()); };
        auto hours = [](long long s) {
            char text[32];
            std::snprintf(text, sizeof text, "%lldh %02lldm", s / 3600, s / 60 % 60);
            return std::string(text);
        };
        std::printf("\nsoak: %d cycles, seed %u, save folder %s\n\n", tally_.cycles, options_.seed, options_.dir.c_str());
        std::printf("| %-58s | %12s |\n|%s|%s|\n", "tried", "", std::string(60, '-').c_str(), std::string(14, '-').c_str());
        row("cycles (start, play, stop)", std::to_string(tally_.cycles));
        row("kills at a random moment", std::to_string(tally_.killsAtRandom));
        row("kills at a store commit", std::to_string(tally_.killsAtCommit));
        row("  of them before the commit was acknowledged", std::to_string(tally_.killsInsideCommit));
        row("kills at a save of several keys", std::to_string(tally_.killsAtBatch));
        row("  of them before it was acknowledged", std::to_string(tally_.killsInsideBatch));
        row("kills at a last good copy", std::to_string(tally_.killsAtCopy));
        row("  of them while the copy was being made", std::to_string(tally_.killsInsideCopy));
        row("runs that ended by themselves", std::to_string(tally_.endedByThemselves));
        row("restarts on the same save", std::to_string(tally_.restarts));
        row("runs with a trip away (an hour, a day, two days)", std::to_string(tally_.awayTrips));
        row("transactions acknowledged", std::to_string(tally_.commitsAcknowledged));
        row("last good copies made", std::to_string(tally_.copiesMade));
        row("videos noted, video rewards paid", std::to_string(tally_.videoNotes) + ", " +
                                                      std::to_string(tally_.videoPayouts));
        row("game time played and saved", hours(tally_.playSeconds));
        if (last_) {
            row("the save at the end: tower", std::to_string(last_->tower + 1));
            row("  top floor, floors of the round", std::to_string(last_->topFloor) + ", " + std::to_string(last_->roundFloors));
            row("  resets, daily log-ins", std::to_string(last_->resetCount) + ", " + std::to_string(last_->logins));
        }
        char wallText[32];
        std::snprintf(wallText, sizeof wallText, "%.0f s", wall);
        row("wall time", wallText);
        std::printf("| %-58s | %12s |\n", "found", "");
        for (int f = 0; f < static_cast<int>(Finding::Count); ++f) row(kFindingNames[f], std::to_string(tally_.findings[f]));
        for (const auto& note : tally_.notes) std::printf("  %s\n", note.c_str());
        std::fflush(stdout);
    }

    Options options_;
    std::string self_;
    std::mt19937 rng_;
    std::string storePath_;
    std::map<std::string, std::optional<std::string>> acked_;
    std::optional<Progress> last_;
    Tally tally_;
};

const char kUsage[] = "usage: quenmoor_soak [--cycles N] [--seed S] [--dir FOLDER] [--keep]\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--play") == 0) {
        // --play FD [--kill commit|batch|copy N MICROS] -- the game's own options
        const int fd = std::atoi(argv[2]);
        KillPlan plan;
        int at = 3;
        if (at + 3 < argc && std::strcmp(argv[at], "--kill") == 0) {
            const std::string what = argv[at + 1];
            plan.what = what == "commit" ? KillPlan::Commit : what == "batch" ? KillPlan::Batch : KillPlan::Copy;
            plan.nth = std::atoi(argv[at + 2]);
            plan.afterMicros = std::atol(argv[at + 3]);
            at += 4;
        }
        if (at < argc && std::strcmp(argv[at], "--") == 0) ++at;
        // parseHostOptions reads argv from index 1: the play mode's own words are skipped.
        argv[at - 1] = argv[0];
        return playMode(fd, plan, argc - at + 1, argv + at - 1);
    }
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fputs(kUsage, stderr);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--cycles") options.cycles = std::max(1, std::atoi(value()));
        else if (a == "--seed") options.seed = static_cast<uint32_t>(std::strtoul(value(), nullptr, 10));
        else if (a == "--dir") options.dir = value();
        else if (a == "--keep") options.keep = true;
        else {
            std::fputs(kUsage, a == "--help" ? stdout : stderr);
            return a == "--help" ? 0 : 2;
        }
    }
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return 2;
    self[n] = '\0';
    engine::setLogQuiet(true);
    return Soak(options, self).run();
}
