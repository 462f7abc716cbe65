/*
 * Keeps the process's one game-services plug-in and implements the desktop one, which stores saved
 * games as files. Save and load requests become jobs on a queue; a single worker thread runs them
 * in turn and reports to the listener. mutex_ guards the listener, the queue and the flags, and is
 * released while a job runs, so file work never blocks callers. The listener is looked up when a
 * job runs, so it has to be set by then and stay alive until its answers are in.
 */
#include "platform/GameServices.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "platform/CommonFunction.h"

namespace {

// Saving "slot_1" gives "slot_1.sav"; its temporary "slot_1.sav.tmp" has the extension ".tmp", so
// the listing passes it over.
constexpr char kSuffix[] = ".sav";

struct Slot {
    std::mutex mutex;
    // Tells a plug-in that is absent on purpose (true, null) from one not yet chosen (false).
    bool decided = false;
    std::unique_ptr<GameServicesPlugin> plugin;
};

Slot& slot() {
    static Slot s;
    return s;
}

// Letting no "/" or "." through keeps a name from leading out of the folder: "slot_1" passes,
// "../a" does not. The unsigned char matters because isalnum is undefined for negative values.
bool validName(const std::string& name) {
    if (name.empty() || name.size() > 100) return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

}  // namespace

// The slot keeps ownership, so the pointer holds only until reset(), or until the caller of
// install() drops the plug-in it got back.
GameServicesPlugin* GameServicesPlugin::get() {
    auto& s = slot();
    std::lock_guard lock(s.mutex);
    if (!s.decided) {
        s.decided = true;
        if (!CommonFunction::getInstance()->isChinaRelease())
            s.plugin = std::make_unique<DesktopGameServices>(
                engine::FileUtils::getInstance()->getWritablePath() + "cloud");
    }
    return s.plugin.get();
}

std::unique_ptr<GameServicesPlugin> GameServicesPlugin::install(std::unique_ptr<GameServicesPlugin> plugin) {
    auto& s = slot();
    std::lock_guard lock(s.mutex);
    s.decided = true;
    // After the swap the parameter holds the previous plug-in, which goes to the caller.
    std::swap(s.plugin, plugin);
    return plugin;
}

void GameServicesPlugin::reset() {
    // Declared before the lock so that it is destroyed after the lock is released: the destructor
    // waits for the worker, and a listener calling get() meanwhile would otherwise deadlock.
    std::unique_ptr<GameServicesPlugin> old;
    auto& s = slot();
    std::lock_guard lock(s.mutex);
    s.decided = false;
    old = std::move(s.plugin);
}

// --- desktop --------------------------------------------------------------------------------------

DesktopGameServices::DesktopGameServices(std::string folder) : folder_(std::move(folder)) {}

DesktopGameServices::~DesktopGameServices() {
    // Every request asked for is still answered before the plug-in goes.
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Not joinable when no request was ever posted. The destructor must not run on the worker
    // itself, which cannot join itself.
    if (worker_.joinable()) worker_.join();
}

void DesktopGameServices::init(GameServicesListener* listener) {
    std::lock_guard lock(mutex_);
    // Jobs not yet started answer to the new listener; a running one may still be using the old.
    listener_ = listener;
}

void DesktopGameServices::signIn() {
    std::lock_guard lock(mutex_);
    signedIn_ = true;
}

bool DesktopGameServices::isSignedIn() const {
    std::lock_guard lock(mutex_);
    return signedIn_;
}

void DesktopGameServices::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // Checked under the lock, so two first requests cannot start two workers.
        if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    }
    // The worker and waitIdle() share this condition, so waking just one thread could miss the
    // worker.
    changed_.notify_all();
}

void DesktopGameServices::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, with nothing left to answer
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set before unlocking, so waitIdle() does not take an empty queue for idle while the last
        // job still runs.
        busy_ = true;
        // The job locks mutex_ itself, and its listener may post further requests.
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

void DesktopGameServices::waitIdle() {
    std::unique_lock lock(mutex_);
    // Must not be called from a listener's answer: busy_ stays true until that answer returns.
    changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void DesktopGameServices::saveRawData(int request, const std::string& name, const uint8_t* bytes, size_t length) {
    // Copied now, because the caller's buffer need not outlive this call.
    std::string data(reinterpret_cast<const char*>(bytes), length);
    post([this, request, name, data = std::move(data)] {
        GameServicesListener* listener;
        {
            std::lock_guard lock(mutex_);
            listener = listener_;
        }
        std::string error;
        if (!validName(name)) {
            error = "invalid saved-game name";
        } else {
            std::error_code ec;
            // A failure here shows up below, when the file cannot be opened.
            std::filesystem::create_directories(folder_, ec);
            const std::string path = folder_ + "/" + name + kSuffix;
            // Written beside the target and then renamed over it, so a failed write leaves the
            // earlier save whole.
            const std::string temp = path + ".tmp";
            {
                std::ofstream out(temp, std::ios::binary | std::ios::trunc);
                out.write(data.data(), static_cast<std::streamsize>(data.size()));
                out.close();  // some file systems report a failed write only here
                if (!out) error = "cannot write the saved game";
            }
            if (error.empty()) {
                std::filesystem::rename(temp, path, ec);
                if (ec) error = "cannot write the saved game";
            }
            if (!error.empty()) std::filesystem::remove(temp, ec);
        }
        if (listener) listener->onSaveGameData(request, error.empty(), error);
    });
}

void DesktopGameServices::loadAllSavedGames(int request) {
    post([this, request] {
        GameServicesListener* listener;
        {
            std::lock_guard lock(mutex_);
            listener = listener_;
        }
        if (!listener) return;
        std::vector<SavedGame> games;
        std::error_code ec;
        // Stepped with error codes: a disk error ends the listing instead of throwing on this
        // worker, which would end the game.
        const std::filesystem::directory_iterator end;
        for (std::filesystem::directory_iterator it(folder_, ec); !ec && it != end; it.increment(ec)) {
            const auto& p = it->path();
            if (!it->is_regular_file(ec) || p.extension() != kSuffix) continue;
            std::ifstream in(p, std::ios::binary);
            if (!in) continue;  // not readable: not a saved game we can offer
            std::ostringstream text;
            // An empty file is still offered, with empty data.
            text << in.rdbuf();
            games.push_back({p.stem().string(), text.str()});
        }
        // Directory order is unspecified; sorting makes the order of delivery fixed.
        std::sort(games.begin(), games.end(), [](const SavedGame& a, const SavedGame& b) { return a.name < b.name; });
        // The pointer is into this local list, so a listener must copy what it wants to keep.
        for (const auto& g : games) listener->onLoadGameData(request, &g, "");
        listener->onLoadGameData(request, nullptr, "");  // the end; a missing folder is no saved game
    });
}
