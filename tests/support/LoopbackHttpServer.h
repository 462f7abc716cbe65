// A small HTTP/1.1 server on 127.0.0.1 for tests: one thread per connection, one request per
// connection, answers from a handler the test gives. It records what it received.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct ReceivedRequest {
    std::string method;
    std::string path;  // with the query
    std::vector<std::string> headers;
    std::string body;
    bool hasHeader(const std::string& line) const;
};

struct CannedResponse {
    int status = 200;
    std::string body;
    std::vector<std::string> headers;
    std::chrono::milliseconds delay{0};  // before the answer is written
};

class LoopbackHttpServer {
public:
    using Handler = std::function<CannedResponse(const ReceivedRequest&)>;
    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();

    int port() const { return port_; }
    std::string url(const std::string& path) const;
    std::vector<ReceivedRequest> received() const;
    size_t receivedCount() const;
    // Connections that closed before their answer was written (the client gave up).
    int abandoned() const { return abandoned_.load(); }

    // A port on 127.0.0.1 where nothing listens.
    static int closedPort();

private:
    void acceptLoop();
    void serve(int fd);

    Handler handler_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> abandoned_{0};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::vector<ReceivedRequest> received_;
};

}  // namespace testsupport
