// One HTTP request and its reply. A request is built on the main thread, handed to the
// HttpClient, and its completion later runs on the main thread with the response. The owner of
// a pending request either keeps the request and calls cancel() when it goes away, or names
// itself with setOwner(weak pointer); in both cases the completion never runs after that.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class HttpRequest;

struct HttpResponse {
    // The HTTP status of the answer, or 0 when no answer arrived (refused, timed out, not
    // allowed, cancelled).
    long statusCode = 0;
    // True when an answer arrived complete with a status from 200 to 299.
    bool succeeded = false;
    // The body bytes as received (not zero-terminated; use its size).
    std::vector<char> body;
    // Why it did not succeed, for the log; empty on success.
    std::string error;
};

class HttpRequest {
public:
    enum class Method { Get, Post };
    using Completion = std::function<void(const HttpRequest&, const HttpResponse&)>;
    using Seconds = std::chrono::duration<double>;

    static std::shared_ptr<HttpRequest> create() { return std::make_shared<HttpRequest>(); }

    // Setters are for before the request is sent; the client takes a copy at that moment.
    void setMethod(Method method) { method_ = method; }
    void setUrl(std::string url) { url_ = std::move(url); }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    // Whole header lines, e.g. "Authorization: Basic ...". Never logged.
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    void addHeader(std::string line) { headers_.push_back(std::move(line)); }
    // The raw body of a POST, sent as it is.
    void setBody(std::string bytes) { body_ = std::move(bytes); }
    void setBody(const char* data, size_t size) { body_.assign(data, size); }
    void setCompletion(Completion completion) { completion_ = std::move(completion); }
    // The completion runs only while `owner` is alive.
    void setOwner(std::weak_ptr<const void> owner) { owner_ = std::move(owner); hasOwner_ = true; }
    // Zero leaves the client's default.
    void setConnectTimeout(Seconds t) { connectTimeout_ = t; }
    void setTotalTimeout(Seconds t) { totalTimeout_ = t; }
    // A longer answer fails rather than filling memory. Zero leaves the client's default.
    void setMaxBodyBytes(size_t bytes) { maxBodyBytes_ = bytes; }

    Method method() const { return method_; }
    const std::string& url() const { return url_; }
    const std::string& tag() const { return tag_; }
    const std::vector<std::string>& headers() const { return headers_; }
    const std::string& body() const { return body_; }
    Seconds connectTimeout() const { return connectTimeout_; }
    Seconds totalTimeout() const { return totalTimeout_; }
    size_t maxBodyBytes() const { return maxBodyBytes_; }

    // Stops the transfer if it is running and drops the reply. Any thread.
    void cancel() { cancelled_.store(true); }
    bool isCancelled() const { return cancelled_.load(); }

    // Main thread: runs the completion unless the request was cancelled or its owner is gone,
    // then lets go of the completion (which may hold the request itself).
    void complete(const HttpResponse& response);

private:
    Method method_ = Method::Get;
    std::string url_;
    std::string tag_;
    std::vector<std::string> headers_;
    std::string body_;
    Completion completion_;
    std::weak_ptr<const void> owner_;
    bool hasOwner_ = false;
    Seconds connectTimeout_{0};
    Seconds totalTimeout_{0};
    size_t maxBodyBytes_ = 0;
    std::atomic<bool> cancelled_{false};
};

}  // namespace engine
