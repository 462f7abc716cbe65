// An HTTPS server on 127.0.0.1 for tests, with a certificate it makes itself (an EC key, valid
// for one IP address, self-signed). It answers every request it gets with 200 "secret", or with
// what a handler given to it returns, counts the handshakes that completed and the requests
// that arrived, and keeps the requests (headers and body).
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackHttpServer.h"

namespace testsupport {

class LoopbackTlsServer {
public:
    // `certifiedAddress`: the IP address the certificate names.
    explicit LoopbackTlsServer(const std::string& certifiedAddress = "127.0.0.1");
    // Answers with `handler` (delays are ignored).
    LoopbackTlsServer(const std::string& certifiedAddress, LoopbackHttpServer::Handler handler);
    ~LoopbackTlsServer();

    int port() const { return port_; }
    std::string url(const std::string& path) const;
    // The certificate in PEM form, written to `path` (to trust it).
    bool writeCertificate(const std::string& path) const;
    int handshakes() const { return handshakes_.load(); }
    int requests() const { return requests_.load(); }
    std::vector<ReceivedRequest> received() const;

private:
    void acceptLoop();
    void start(const std::string& certifiedAddress);

    LoopbackHttpServer::Handler handler_;
    mutable std::mutex mutex_;
    std::vector<ReceivedRequest> received_;

    void* context_ = nullptr;  // SSL_CTX
    std::string certificatePem_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> handshakes_{0};
    std::atomic<int> requests_{0};
    std::thread acceptThread_;
};

}  // namespace testsupport
