// JniGameServices: the phone's game-services plug-in, over the Java class
// "com/tallowbrook/gameengine/GameServices" (its static getInstance). Saved data crosses as a
// byte array with its length; every load and save carries its request number there and back.
// The answers arrive on Java threads and go to the listener there, as they would from any
// plug-in (Game hands them to the main thread).
#pragma once

#include <atomic>
#include <string>

#include "platform/GameServices.h"
#include "platform/android/jni/JniBridge.h"

class JniGameServices final : public GameServicesPlugin {
public:
    static constexpr char kClassName[] = "com/tallowbrook/gameengine/GameServices";

    explicit JniGameServices(std::string className = kClassName);
    ~JniGameServices() override;

    // Looks the class up now (see JniCommonFunction::prepare).
    bool prepare();

    void configure(const std::string& configText) override;
    // Registers the class's answer methods, then calls its init (only when that worked: no
    // answer could come back otherwise).
    void init(GameServicesListener* listener) override;
    void signIn() override;
    bool isSignedIn() const override;
    void loadAllSavedGames(int request) override;
    void saveRawData(int request, const std::string& name, const uint8_t* bytes, size_t length) override;

    // The listener of the instance that registered the answer methods (their natives).
    GameServicesListener* listener() const { return listener_.load(); }

private:
    template <class R, int Method, class... Args>
    R call(const Args&... args) const;

    mutable jni::JavaSingleton java_;
    std::atomic<GameServicesListener*> listener_{nullptr};
};
