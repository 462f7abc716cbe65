/*
 * Sends one GET request per probe and carries its result to the listener in two hops: the
 * request's completion reduces the response to a yes or no, then a task on the main thread passes
 * it on. The instance and its listener are looked up in that last task, not when the probe starts.
 */
#include "platform/NetworkManager.h"

#include "core/Singleton.h"
#include "engine/base/MainThread.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"

namespace {
SingletonSlot<NetworkManager>& slot() {
    static SingletonSlot<NetworkManager> s;
    return s;
}
}  // namespace

NetworkManager* NetworkManager::getInstance() {
    return slot().get([] { return new NetworkManager(); });
}
void NetworkManager::resetInstance() { slot().reset(); }

void NetworkManager::checkConnection(const std::string& address) {
    auto request = engine::HttpRequest::create();
    request->setMethod(engine::HttpRequest::Method::Get);
    request->setUrl(address);
    // The address is captured by value, so the caller's string may be gone by the time the
    // response arrives.
    request->setCompletion([address](const engine::HttpRequest&, const engine::HttpResponse& response) {
        const bool connected = response.succeeded;
        // The listener is read when the task runs: the one set when the probe began may be gone.
        engine::runOnMainThread([address, connected] {
            // The instance may have been reset since the probe began, so a null one is treated
            // like a missing listener and the outcome is dropped.
            NetworkManager* self = slot().peek();
            NetworkConnectionListener* listener = self ? self->getListener() : nullptr;
            if (!listener) return;
            if (connected) {
                listener->onNetworkConnectionSuccess(address);
            } else {
                listener->onNetworkConnectionFailed(address);
            }
        });
    });
    engine::HttpClient::instance().sendImmediate(std::move(request));
}
