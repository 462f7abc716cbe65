// An HTTPS server on 127.0.0.1 for tests, with a certificate it makes itself (an EC key, valid
// for one IP address, self-signed). It answers every request it gets with 200 "secret" and
// counts the handshakes that completed and the requests that arrived.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace testsupport {

class LoopbackTlsServer {
public:
    // `certifiedAddress`: the IP address the certificate names.
    explicit LoopbackTlsServer(const std::string& certifiedAddress = "127.0.0.1");
    ~LoopbackTlsServer();

    int port() const { return port_; }
    std::string url(const std::string& path) const;
    // The certificate in PEM form, written to `path` (to trust it).
    bool writeCertificate(const std::string& path) const;
    int handshakes() const { return handshakes_.load(); }
    int requests() const { return requests_.load(); }

private:
    void acceptLoop();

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
