// NetworkManager: a connectivity probe. It fetches an address and tells its listener, on the
// main thread, whether that worked.
#pragma once

#include <string>

// Told of a probe's outcome with the address that was probed.
class NetworkConnectionListener {
public:
    virtual ~NetworkConnectionListener() = default;
    virtual void onNetworkConnectionSuccess(const std::string& address) = 0;
    virtual void onNetworkConnectionFailed(const std::string& address) = 0;
};

class NetworkManager {
public:
    static NetworkManager* getInstance();
    static void resetInstance();  // tests

    // Replaces the listener (null: none). A listener clears itself before it goes away.
    void setListener(NetworkConnectionListener* listener) { listener_ = listener; }
    NetworkConnectionListener* getListener() const { return listener_; }
    // Fetches `address` at once, ahead of queued requests. The outcome goes to the listener
    // that is set when it arrives; with none it is dropped. An address the game may not
    // contact fails.
    void checkConnection(const std::string& address);

private:
    NetworkManager() = default;
    NetworkConnectionListener* listener_ = nullptr;
};
