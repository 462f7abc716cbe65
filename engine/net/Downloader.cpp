/*
 * Turns each data task into one HttpRequest handed to the shared HttpClient, and routes its reply
 * to whichever handler is set when it arrives. The handlers and the list of running requests live
 * in a shared State: createDataTask adds a request to the list, its completion takes it out, and
 * cancelAll or the destructor cancels what is left.
 */
#include "engine/net/Downloader.h"

#include <algorithm>

#include "engine/net/HttpClient.h"

namespace engine {

// Shared with the completions of running tasks, which hold it weakly: once the downloader is
// gone they find nothing to call.
struct Downloader::State {
    DataSuccess onSuccess;
    Error onError;
    std::vector<std::shared_ptr<HttpRequest>> running;
    size_t maxBytes = 0;
};

Downloader::Downloader() : state_(std::make_shared<State>()) {}

Downloader::~Downloader() { cancelAll(); }

void Downloader::setDataSuccessHandler(DataSuccess handler) { state_->onSuccess = std::move(handler); }
void Downloader::setErrorHandler(Error handler) { state_->onError = std::move(handler); }
void Downloader::setMaxDataBytes(size_t bytes) { state_->maxBytes = bytes; }
size_t Downloader::runningTasks() const { return state_->running.size(); }

void Downloader::cancelAll() {
    // The cancelled mark is what stops a completion; clearing the list alone would only give up
    // this reference to the request.
    for (auto& request : state_->running) request->cancel();
    state_->running.clear();
}

std::shared_ptr<const DownloadTask> Downloader::createDataTask(const std::string& url, const std::string& identifier) {
    auto task = std::make_shared<DownloadTask>(DownloadTask{identifier, url});
    auto request = HttpRequest::create();
    request->setUrl(url);
    request->setTag(identifier);
    if (state_->maxBytes) request->setMaxBodyBytes(state_->maxBytes);
    std::weak_ptr<State> weakState = state_;
    request->setCompletion([weakState, task](const HttpRequest& done, const HttpResponse& response) {
        // The locked pointer also keeps State alive until the call ends, even if a handler
        // destroys the downloader.
        auto state = weakState.lock();
        if (!state) return;
        // Taken off the list before a handler runs, so runningTasks() called from the handler no
        // longer counts this task.
        auto& running = state->running;
        running.erase(std::remove_if(running.begin(), running.end(), [&](const auto& r) { return r.get() == &done; }),
                      running.end());
        if (response.succeeded) {
            if (state->onSuccess) {
                std::vector<unsigned char> data(response.body.begin(), response.body.end());
                DataSuccess handler = state->onSuccess;  // the handler may replace itself
                handler(*task, data);
            }
        } else if (state->onError) {
            Error handler = state->onError;
            // An answer of 404 passes 404; a request that got no answer has status 0 and passes
            // -1.
            handler(*task, response.statusCode ? static_cast<int>(response.statusCode) : -1, response.error);
        }
    });
    state_->running.push_back(request);
    HttpClient::instance().send(request);
    return task;
}

}  // namespace engine
