/*
 * Runs an HTTPS server on a single background thread. Both constructors go through start, which
 * makes the key and certificate, binds a port and launches the accept loop. A connection that
 * completes its handshake has its request head and body read, gets its reply from the handler or
 * the default, is recorded and is then answered. The records are shared with the test's thread
 * under a mutex, and the counters are atomic.
 */
#include "support/LoopbackTlsServer.h"

#include <arpa/inet.h>
#include <csignal>
#include <pthread.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <strings.h>
#include <stdexcept>

namespace testsupport {
namespace {

// A self-signed certificate for `address`, valid from an hour ago for a day.
X509* makeCertificate(EVP_PKEY* key, const std::string& address) {
    X509* cert = X509_new();
    // X.509 versions count from zero, so 2 means v3, the version that carries the extensions added
    // below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(address.c_str()), -1,
                               -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    const std::string alt = "IP:" + address;
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, alt.c_str()},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // The signature covers the extensions, so signing comes after the last of them.
    X509_sign(cert, key, EVP_sha256());
    return cert;
}

// The request line and headers of a request head.
ReceivedRequest parseRequest(const std::string& head) {
    ReceivedRequest got;
    size_t start = 0;
    bool first = true;
    // The caller cuts the head before its blank line, so the last line has no CRLF: end becomes
    // head.size(), and start, two past it, ends the loop.
    while (start <= head.size()) {
        size_t end = head.find("\r\n", start);
        if (end == std::string::npos) end = head.size();
        const std::string line = head.substr(start, end - start);
        if (first) {
            const size_t space = line.find(' ');
            got.method = line.substr(0, space);
            const size_t second = line.find(' ', space + 1);
            // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the path is the 6
            // characters from 4.
            got.path = line.substr(space + 1, second - space - 1);
            first = false;
        } else if (!line.empty()) {
            got.headers.push_back(line);
        }
        start = end + 2;
    }
    return got;
}

}  // namespace

LoopbackTlsServer::LoopbackTlsServer(const std::string& certifiedAddress) { start(certifiedAddress); }

LoopbackTlsServer::LoopbackTlsServer(const std::string& certifiedAddress, LoopbackHttpServer::Handler handler)
    : handler_(std::move(handler)) {
    start(certifiedAddress);
}

std::vector<ReceivedRequest> LoopbackTlsServer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

void LoopbackTlsServer::start(const std::string& certifiedAddress) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = key ? makeCertificate(key, certifiedAddress) : nullptr;
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (!cert || !ctx || SSL_CTX_use_certificate(ctx, cert) != 1 || SSL_CTX_use_PrivateKey(ctx, key) != 1) {
        throw std::runtime_error("TLS test server: no certificate");
    }
    BIO* pem = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(pem, cert);
    char* data = nullptr;
    long size = BIO_get_mem_data(pem, &data);
    certificatePem_.assign(data, static_cast<size_t>(size));
    BIO_free(pem);
    // The context holds its own references to the certificate and key, so these can go.
    X509_free(cert);
    EVP_PKEY_free(key);
    context_ = ctx;

    listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listenFd_, 16) != 0) {
        throw std::runtime_error("TLS test server cannot listen");
    }
    // The address was bound with port 0, so the system picked a free port; it is read back here
    // for url().
    socklen_t len = sizeof addr;
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because the loop reads context_ and listenFd_ without a lock.
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

LoopbackTlsServer::~LoopbackTlsServer() {
    // The flag stops a loop that is busy with a client, and the shutdown wakes one blocked in
    // accept. The socket and context are released only after the join, since the loop uses both
    // until then.
    stopping_ = true;
    ::shutdown(listenFd_, SHUT_RDWR);
    acceptThread_.join();
    ::close(listenFd_);
    SSL_CTX_free(static_cast<SSL_CTX*>(context_));
}

std::string LoopbackTlsServer::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

bool LoopbackTlsServer::writeCertificate(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out << certificatePem_;
    return static_cast<bool>(out);
}

// One connection at a time is enough for these tests.
void LoopbackTlsServer::acceptLoop() {
    // A client that hangs up mid-handshake must not stop the test run: writes to it fail instead.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    while (!stopping_) {
        int fd = accept(listenFd_, nullptr, nullptr);
        if (fd < 0) break;
        // A silent client fails its read after five seconds, so it cannot hold up the next
        // connection or the destructor's join for good.
        timeval timeout{5, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        SSL* ssl = SSL_new(static_cast<SSL_CTX*>(context_));
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) == 1) {
            ++handshakes_;
            std::string request;
            char buffer[4096];
            int n = 0;
            // A read may stop anywhere, so text is gathered until the blank line shows, and what
            // follows it is the start of the body. If the client closes or times out first,
            // nothing is recorded or answered.
            while (request.find("\r\n\r\n") == std::string::npos && (n = SSL_read(ssl, buffer, sizeof buffer)) > 0) {
                request.append(buffer, static_cast<size_t>(n));
            }
            const size_t headEnd = request.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                ReceivedRequest got = parseRequest(request.substr(0, headEnd));
                // The body, as long as its Content-Length says.
                size_t length = 0;
                // "Content-Length:" is 15 characters, so "Content-Length: 5" leaves " 5", and
                // stoul skips the space. Without the header the length stays 0 and the body is
                // empty.
                for (const auto& h : got.headers)
                    if (strncasecmp(h.c_str(), "Content-Length:", 15) == 0) length = std::stoul(h.substr(15));
                std::string body = request.substr(headEnd + 4);
                while (body.size() < length && (n = SSL_read(ssl, buffer, sizeof buffer)) > 0)
                    body.append(buffer, static_cast<size_t>(n));
                got.body = body.substr(0, length);
                CannedResponse reply{200, "secret", {}, {}};
                // The handler runs on the accept thread without the mutex, so it may call
                // received(), which does not hold this request yet.
                if (handler_) reply = handler_(got);
                {
                    std::lock_guard lock(mutex_);
                    received_.push_back(got);
                }
                // Recorded and counted before the answer is written, so a test that has its reply
                // already sees the request.
                ++requests_;
                std::string answer = "HTTP/1.1 " + std::to_string(reply.status) + " Status\r\nContent-Length: " +
                                     std::to_string(reply.body.size()) + "\r\nConnection: close\r\n";
                for (const auto& h : reply.headers) answer += h + "\r\n";
                answer += "\r\n" + reply.body;
                SSL_write(ssl, answer.data(), static_cast<int>(answer.size()));
                SSL_shutdown(ssl);
            }
        }
        // OpenSSL queues errors per thread; those of a failed handshake must not be blamed on the
        // next connection.
        ERR_clear_error();
        // SSL_set_fd leaves the descriptor with the caller, so it is closed separately.
        SSL_free(ssl);
        ::close(fd);
    }
}

}  // namespace testsupport
