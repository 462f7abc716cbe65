// The HTTP client's worker: one thread drives every transfer through one libcurl multi handle.
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/net/AllowedHosts.h"

namespace engine {

// The completion is moved out first, so it runs at most once, and what it captured is released on
// return even when the request was cancelled.
void HttpRequest::complete(const HttpResponse& response) {
    Completion completion = std::move(completion_);
    completion_ = nullptr;
    if (isCancelled()) return;
    // Held until the function returns, so the owner cannot be destroyed while its completion runs.
    std::shared_ptr<const void> owner = owner_.lock();
    // A request without an owner also locks to null; hasOwner_ tells that case from an owner that
    // has gone.
    if (hasOwner_ && !owner) return;
    if (completion) completion(*this, response);
}

// Owns what the libcurl handle points into: the URL, body, header list and error buffer. It must
// stay at one address until the handle is cleaned up, hence the unique_ptr in active_.
struct HttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string url;
    std::string body;
    std::shared_ptr<HttpResponse> response = std::make_shared<HttpResponse>();
    size_t maxBytes = 0;
    bool tooLarge = false;
    bool immediate = false;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The handle refers to the header list, so it goes first.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

std::mutex gInstanceMutex;
std::unique_ptr<HttpClient> gInstance;

// The closure shares ownership of both objects, so they outlive the Transfer until the main thread
// has run it.
void deliver(std::shared_ptr<HttpRequest> request, std::shared_ptr<HttpResponse> response) {
    runOnMainThread([request = std::move(request), response = std::move(response)] { request->complete(*response); });
}

// Returning fewer bytes than were offered makes libcurl fail the transfer; tooLarge then tells
// finishTransfer the real cause. With a limit of 10 and 8 bytes held, 2 more fit and 3 abort.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpClient::Transfer*>(user);
    size_t bytes = size * count;
    auto& body = t->response->body;
    if (body.size() + bytes > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    body.insert(body.end(), data, data + bytes);
    return bytes;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<HttpClient::Transfer*>(user);
    return t->request->isCancelled() ? 1 : 0;
}

// libcurl reads 0 as "no limit set here", so a tiny positive time is raised to 1: 0.0004 seconds
// rounds to 0 and becomes 1 ms.
long toMillis(double seconds) { return seconds <= 0 ? 0 : std::max(1L, std::lround(seconds * 1000)); }

}  // namespace

HttpClient& HttpClient::instance() {
    std::lock_guard lock(gInstanceMutex);
    if (!gInstance) gInstance = std::make_unique<HttpClient>();
    return *gInstance;
}

void HttpClient::shutdown() {
    std::unique_ptr<HttpClient> client;
    {
        std::lock_guard lock(gInstanceMutex);
        // Only the pointer moves under the lock. The client is destroyed after the lock is
        // released, so joining the worker does not block callers of instance(), which then make a
        // new client.
        client = std::move(gInstance);
    }
}

HttpClient::HttpClient() {
    // A client can be made again after shutdown(), but libcurl's global setup runs once per
    // process.
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    // Started last, because run() uses multi_ at once.
    worker_ = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake();
    // The worker removes its transfers from the multi handle on its way out, so the join must come
    // before the cleanup.
    if (worker_.joinable()) worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// One of the few multi calls allowed from another thread; it ends the worker's curl_multi_poll
// early.
void HttpClient::wake() { curl_multi_wakeup(static_cast<CURLM*>(multi_)); }

void HttpClient::setTrustedCertificates(std::string pemFile) {
    std::lock_guard lock(mutex_);
    trustedCertificates_ = std::move(pemFile);
}

void HttpClient::setMaxConcurrentQueued(int n) {
    {
        std::lock_guard lock(mutex_);
        maxQueued_ = std::max(1, n);
    }
    wake();
}

size_t HttpClient::pendingCount() const {
    std::lock_guard lock(mutex_);
    // run() moves requests out of the queues and raises activeCount_ under this same mutex, so
    // none is missed in between.
    return queue_.size() + immediate_.size() + activeCount_.load();
}

void HttpClient::send(std::shared_ptr<HttpRequest> request) { enqueue(std::move(request), false); }
void HttpClient::sendImmediate(std::shared_ptr<HttpRequest> request) { enqueue(std::move(request), true); }

void HttpClient::enqueue(std::shared_ptr<HttpRequest> request, bool immediate) {
    if (!request) return;
    std::string why;
    if (!isUrlAllowed(request->url(), &why)) {
        // Refused here, before any queue: nothing about it ever leaves the process.
        std::string host = hostOfUrl(request->url());
        // hostOfUrl is empty for anything but an http or https address, so all such refusals share
        // one log key.
        logOnce("http-refused-" + host, "HTTP request not sent: " + why);
        auto response = std::make_shared<HttpResponse>();
        response->error = "not sent: " + why;
        // A refusal takes the same route as a real reply: the completion runs through
        // runOnMainThread, with status 0.
        deliver(std::move(request), std::move(response));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (immediate) {
            immediate_.push_back(std::move(request));
        } else {
            queue_.push_back(std::move(request));
        }
    }
    wake();
}

// run() has already counted this request in activeCount_ and, if queued, in activeQueued_. A start
// that fails must therefore give both back itself, since dropTransfer never sees it.
void HttpClient::startTransfer(std::shared_ptr<HttpRequest> request, bool immediate) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->immediate = immediate;
    t->url = t->request->url();
    t->body = t->request->body();
    size_t limit = t->request->maxBodyBytes();
    t->maxBytes = limit ? limit : maxBodyBytes_.load();
    t->easy = curl_easy_init();
    if (!t->easy) {
        t->response->error = "out of transfer handles";
        deliver(t->request, t->response);
        --activeCount_;
        if (!immediate) --activeQueued_;
        return;
    }
    for (const auto& line : t->request->headers()) {
        // A line break inside the text would split it into further headers.
        if (line.find_first_of("\r\n") != std::string::npos) {
            logOnce("http-bad-header", "HTTP request header with a line break left out");
            continue;
        }
        t->headers = curl_slist_append(t->headers, line.c_str());
    }
    // A name without a value removes the header libcurl may add to larger POSTs, which would wait
    // for the server's go-ahead.
    t->headers = curl_slist_append(t->headers, "Expect:");

    double connect = t->request->connectTimeout().count();
    double total = t->request->totalTimeout().count();
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
    // Lets run() get from a finished handle back to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    // Keeps libcurl from using signals for timeouts, which does not suit a process with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Only the first URL was checked against the allowed hosts. A 302 therefore ends as the error
    // "HTTP status 302".
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    {
        std::lock_guard lock(mutex_);
        if (!trustedCertificates_.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, trustedCertificates_.c_str());
    }
    curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, toMillis(connect > 0 ? connect : connectTimeout_.load()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, toMillis(total > 0 ? total : totalTimeout_.load()));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Quenmoor");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    // libcurl calls onProgress only while this option is 0.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    if (t->request->method() == HttpRequest::Method::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // libcurl keeps this pointer without copying, so the bytes must live in the Transfer. The
        // explicit size keeps zero bytes in the body intact.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
    active_.push_back(std::move(t));
}

// The causes are tested from the most specific: an oversized body also yields a libcurl error, so
// tooLarge comes first. A bad status keeps its body for the completion to read; an oversized one
// is cleared.
void HttpClient::finishTransfer(Transfer* t, int curlResult) {
    auto result = static_cast<CURLcode>(curlResult);
    if (!t->request->isCancelled()) {
        HttpResponse& r = *t->response;
        long code = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
        r.statusCode = code;
        if (t->tooLarge) {
            r.error = "answer longer than " + std::to_string(t->maxBytes) + " bytes";
            r.body.clear();
        } else if (result != CURLE_OK) {
            r.error = t->error[0] ? t->error : curl_easy_strerror(result);
        } else if (code < 200 || code > 299) {
            r.error = "HTTP status " + std::to_string(code);
        }
        r.succeeded = r.error.empty();
        deliver(t->request, t->response);
    }
    dropTransfer(t);
}

// Detaches the handle before erasing destroys the Transfer and cleans it up. The pointer t is dead
// after the erase, so immediate is read first.
void HttpClient::dropTransfer(Transfer* t) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    if (!t->immediate) --activeQueued_;
    auto it = std::find_if(active_.begin(), active_.end(), [t](const auto& p) { return p.get() == t; });
    if (it != active_.end()) active_.erase(it);
    --activeCount_;
}

void HttpClient::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (;;) {
        std::vector<std::pair<std::shared_ptr<HttpRequest>, bool>> toStart;
        {
            std::lock_guard lock(mutex_);
            if (stop_) break;
            for (auto& r : immediate_) toStart.emplace_back(std::move(r), true);
            immediate_.clear();
            // With a maximum of 4 and 3 running, one queued request starts. Cancelled ones are
            // discarded without taking a slot.
            while (activeQueued_ < maxQueued_ && !queue_.empty()) {
                auto r = std::move(queue_.front());
                queue_.pop_front();
                if (r->isCancelled()) continue;
                ++activeQueued_;
                toStart.emplace_back(std::move(r), false);
            }
            activeCount_ += toStart.size();
        }
        for (auto& [request, immediate] : toStart) startTransfer(std::move(request), immediate);

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            // Removing the handle invalidates msg, so its result is passed by value.
            if (t) finishTransfer(t, msg->data.result);
        }
        // Cancelled transfers that are waiting (connecting, or for a slow server) end here.
        for (size_t i = active_.size(); i-- > 0;) {
            // Going from the last index down, an erase does not shift the entries still to be
            // visited.
            if (active_[i]->request->isCancelled()) dropTransfer(active_[i].get());
        }
        // Wakes on socket activity, on wake() or after 50 ms. cancel() does not wake the worker,
        // so this limit bounds how long a cancelled, idle transfer lingers.
        curl_multi_poll(multi, nullptr, 0, 50, nullptr);
    }
    while (!active_.empty()) dropTransfer(active_.back().get());
    std::lock_guard lock(mutex_);
    queue_.clear();
    immediate_.clear();
}

}  // namespace engine
