// The game-services plug-in: player sign-in and cloud saved games. Its answers arrive on a
// thread of its own through the listener. The plug-in is absent in the China release; the
// desktop keeps saved games in a folder of its own, and tests install a scriptable one.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// One saved game as the plug-in delivers it.
struct SavedGame {
    std::string name;
    std::string data;
};

// Every request carries a number, and every answer to it the same number: an answer that
// arrives after its request has ended (timed out) is then told apart from the answers to the
// next request of its kind.
class GameServicesListener {
public:
    virtual ~GameServicesListener() = default;
    // The answer to save request `request`.
    virtual void onSaveGameData(int request, bool success, const std::string& message) {
        (void)request, (void)success, (void)message;
    }
    // For load request `request`: once per saved game, then once with none at the end; an
    // error text means failure (and ends the load).
    virtual void onLoadGameData(int request, const SavedGame* game, const std::string& error) {
        (void)request, (void)game, (void)error;
    }
};

class GameServicesPlugin {
public:
    virtual ~GameServicesPlugin() = default;
    // The plug-in kit's configuration text (its asset), before init.
    virtual void configure(const std::string& configText) { (void)configText; }
    virtual void init(GameServicesListener* listener) = 0;
    // Interactive sign-in (shows the platform's interface if needed).
    virtual void signIn() = 0;
    virtual bool isSignedIn() const = 0;
    virtual void loadAllSavedGames(int request) = 0;
    virtual void saveRawData(int request, const std::string& name, const uint8_t* bytes, size_t length) = 0;

    // The plug-in in use: null when absent (the China release). The desktop one is made on
    // first use unless another was installed.
    static GameServicesPlugin* get();
    // Installs `plugin` (null: absent) and returns the previous one; for start-up and tests.
    static std::unique_ptr<GameServicesPlugin> install(std::unique_ptr<GameServicesPlugin> plugin);
    // Back to "not decided": the next get() makes the platform's own again.
    static void reset();
};

// Saved games as files in a folder ("cloud" in the save folder unless told otherwise), answered
// on a worker thread like the real service, one request after another in the order asked.
// Names are kept to letters, digits and "_".
class DesktopGameServices final : public GameServicesPlugin {
public:
    explicit DesktopGameServices(std::string folder);
    ~DesktopGameServices() override;

    void init(GameServicesListener* listener) override;
    void signIn() override;
    bool isSignedIn() const override;
    void loadAllSavedGames(int request) override;
    void saveRawData(int request, const std::string& name, const uint8_t* bytes, size_t length) override;

    // Waits until every answer so far has been delivered (tests).
    void waitIdle();

private:
    void post(std::function<void()> job);
    void work();

    std::string folder_;
    mutable std::mutex mutex_;
    GameServicesListener* listener_ = nullptr;
    bool signedIn_ = false;
    // One worker, started with the first request, answers the queued requests in turn.
    std::thread worker_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
};
