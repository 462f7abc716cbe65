// The HTTP client: requests run on a worker thread (libcurl), replies come back to the main
// thread through runOnMainThread, so completions touch game objects safely. Queued requests
// run in the order sent, a few at a time; an immediate request starts at once, ahead of the
// queue. HTTPS verifies the server's certificate and name. Only configured hosts are contacted
// (see AllowedHosts.h); redirects are not followed.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace engine {

class HttpClient {
public:
    static HttpClient& instance();
    // Stops the worker and drops every pending request without a reply (at exit, between tests).
    static void shutdown();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void send(std::shared_ptr<HttpRequest> request);
    void sendImmediate(std::shared_ptr<HttpRequest> request);

    // Defaults for requests that set none.
    void setConnectTimeout(HttpRequest::Seconds t) { connectTimeout_.store(t.count()); }
    void setTotalTimeout(HttpRequest::Seconds t) { totalTimeout_.store(t.count()); }
    void setMaxBodyBytes(size_t bytes) { maxBodyBytes_.store(bytes); }
    // The certificates HTTPS trusts: a PEM file, or empty for the system's own (the default).
    void setTrustedCertificates(std::string pemFile);
    // How many queued requests run at the same time (immediate ones do not count).
    void setMaxConcurrentQueued(int n);

    // Requests sent whose transfer has not finished yet (queued or running).
    size_t pendingCount() const;

    static constexpr size_t kDefaultMaxBodyBytes = 64u << 20;

    struct Transfer;  // one running request (worker thread only)

private:
    void enqueue(std::shared_ptr<HttpRequest> request, bool immediate);
    void run();
    void startTransfer(std::shared_ptr<HttpRequest> request, bool immediate);
    void finishTransfer(Transfer* transfer, int curlResult);
    void dropTransfer(Transfer* transfer);
    void wake();

    void* multi_ = nullptr;  // CURLM
    std::thread worker_;
    mutable std::mutex mutex_;
    std::deque<std::shared_ptr<HttpRequest>> queue_;
    std::vector<std::shared_ptr<HttpRequest>> immediate_;
    bool stop_ = false;
    int maxQueued_ = 4;
    std::string trustedCertificates_;
    // Worker-only state.
    std::vector<std::unique_ptr<Transfer>> active_;
    int activeQueued_ = 0;
    std::atomic<size_t> activeCount_{0};

    std::atomic<double> connectTimeout_{10.0};
    std::atomic<double> totalTimeout_{60.0};
    std::atomic<size_t> maxBodyBytes_{kDefaultMaxBodyBytes};
};

}  // namespace engine
