/*
 * Answers HTTP requests with whatever the test's handler returns. The constructor opens the
 * listening socket and starts the accept thread, which gives each connection a thread running
 * serve(): read, record, call the handler, wait out the delay, write. mutex_ guards the request
 * and thread lists, while stopping_ is an atomic that the loops poll. The handler runs on
 * connection threads, possibly several at once, so state it shares needs its own locking. A
 * request is recorded before the handler sees it, so received() can include one that is still
 * unanswered.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace testsupport {
namespace {

const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

bool sendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed peer into an error return instead of a SIGPIPE that would end the test process.
        ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Whether the peer has closed its end (readable with nothing to read).
bool peerClosed(int fd) {
    // The zero timeout makes this a check without waiting, and MSG_PEEK leaves any unread bytes in
    // place. A peer that shut down just its sending side also counts as closed.
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return false;
    char c;
    return recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

}  // namespace

bool ReceivedRequest::hasHeader(const std::string& line) const {
    for (const auto& h : headers) {
        // Name and value are both compared without case, but spacing counts: "accept: JSON"
        // matches "Accept: json", and "Accept:json" doesn't.
        if (strcasecmp(h.c_str(), line.c_str()) == 0) return true;
    }
    return false;
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
    listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname() reads back below, so parallel
    // test runs don't collide.
    addr.sin_port = 0;
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listenFd_, 64) != 0) {
        throw std::runtime_error("loopback server cannot listen");
    }
    socklen_t len = sizeof addr;
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, when the socket and port are ready for the loop.
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // Set before the shutdown, so that the accept() it wakes finds the flag and the loop returns.
    stopping_ = true;
    ::shutdown(listenFd_, SHUT_RDWR);
    // After this join no more connection threads can be added, so the list taken below is
    // complete.
    acceptThread_.join();
    ::close(listenFd_);
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        // The threads are moved out and joined without the lock, because serve() takes the same
        // mutex to record its request and would otherwise deadlock with the join.
        threads.swap(connections_);
    }
    for (auto& t : threads) t.join();
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<ReceivedRequest> LoopbackHttpServer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

size_t LoopbackHttpServer::receivedCount() const {
    std::lock_guard lock(mutex_);
    return received_.size();
}

int LoopbackHttpServer::closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);  // bound but never listening, then released: connections are refused
    return ntohs(addr.sin_port);
}

void LoopbackHttpServer::acceptLoop() {
    while (!stopping_) {
        int fd = accept(listenFd_, nullptr, nullptr);
        if (fd < 0) {
            if (stopping_) return;
            continue;
        }
        std::lock_guard lock(mutex_);
        // Finished threads stay in the list until the destructor joins them.
        connections_.emplace_back([this, fd] {
            serve(fd);
            ::close(fd);
        });
    }
}

void LoopbackHttpServer::serve(int fd) {
    std::string data;
    char buffer[65536];
    size_t headerEnd = std::string::npos;
    // The blank line may be split across reads, so all the data is searched again after each one.
    // A peer that closes before it leaves no record.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        data.append(buffer, static_cast<size_t>(n));
    }
    ReceivedRequest request;
    std::string head = data.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    std::string first = head.substr(0, lineEnd);
    // The path lies between the first and last space: for "GET /a?b=1 HTTP/1.1" they are at 3 and
    // 10, which gives the six characters from 4.
    size_t sp1 = first.find(' '), sp2 = first.rfind(' ');
    request.method = first.substr(0, sp1);
    request.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
    size_t contentLength = 0;
    // `pos` stands on the line break before a header, hence the + 2. The last header has no break
    // after it in `head`, so `next` becomes npos and ends the loop.
    for (size_t pos = lineEnd; pos != std::string::npos && pos < head.size();) {
        size_t next = head.find("\r\n", pos + 2);
        std::string line = head.substr(pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2);
        if (!line.empty()) request.headers.push_back(line);
        // The name with its colon is 15 characters, and stoul skips the space after it.
        if (strncasecmp(line.c_str(), "Content-Length:", 15) == 0) contentLength = std::stoul(line.substr(15));
        pos = next;
    }
    // Part of the body may have arrived with the headers; the loop below fetches the rest up to
    // Content-Length.
    request.body = data.substr(headerEnd + 4);
    while (request.body.size() < contentLength) {
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.body.append(buffer, static_cast<size_t>(n));
    }
    {
        std::lock_guard lock(mutex_);
        received_.push_back(request);
    }
    CannedResponse response = handler_(request);
    auto until = std::chrono::steady_clock::now() + response.delay;
    // Waiting in 5 ms steps lets a stopping server or a client that gave up end a long delay
    // early. With no delay the loop is skipped, so abandoned() doesn't rise.
    while (std::chrono::steady_clock::now() < until) {
        if (stopping_) return;
        if (peerClosed(fd)) {
            ++abandoned_;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + reason(response.status) + "\r\n";
    // The length comes from the body, so a handler shouldn't add its own Content-Length. Closing
    // tells the client not to reuse the connection.
    out += "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n";
    for (const auto& h : response.headers) out += h + "\r\n";
    out += "\r\n";
    if (sendAll(fd, out.data(), out.size())) sendAll(fd, response.body.data(), response.body.size());
}

}  // namespace testsupport
