/*
 * Checks web addresses, builds mail addresses and passes both to the installed opener. openUrl
 * filters with isOpenableUrl; openMailTo cannot, since that check refuses mailto, and relies on
 * mailToUrl encoding each part instead. The opener is shared behind gOpenerMutex, but its open
 * method runs outside that lock.
 */
#include "engine/platform/OpenUrl.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/base/Log.h"
#include "engine/net/AllowedHosts.h"

extern char** environ;

namespace engine {
namespace {

constexpr size_t kMaxUrlBytes = 8192;

std::mutex gOpenerMutex;
std::shared_ptr<UrlOpener>& installed() {
    static std::shared_ptr<UrlOpener> opener = std::make_shared<DesktopUrlOpener>();
    return opener;
}

// Only `text` is lowered ('H', 72, becomes 'h', 104), so `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        if (c != prefix[i]) return false;
    }
    return true;
}

// Returns a copy of the shared_ptr, so the opener stays alive through a call even if another is
// installed meanwhile.
std::shared_ptr<UrlOpener> currentOpener() {
    std::lock_guard lock(gOpenerMutex);
    return installed();
}

}  // namespace

std::string percentEncode(std::string_view text, std::string_view keep) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // Unsigned, so that bytes from 0x80 up give table indexes 8 to 15 below rather than negative
    // ones.
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~' || keep.find(static_cast<char>(c)) != std::string_view::npos;
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first: '&' is 0x26 and becomes "%26".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool isOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlBytes) return false;
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7F) return false;
    }
    if (startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://")) return !hostOfUrl(url).empty();
    return false;
}

bool openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        log(LogLevel::Warning, "open URL refused: not an http or https address");
        return false;
    }
    return currentOpener()->open(url);
}

std::string mailToUrl(std::string_view address, std::string_view subject, std::string_view body) {
    if (address.empty() || address.size() > 320) return {};
    for (unsigned char c : address) {
        if (c < 0x20 || c == 0x7F) return {};
    }
    std::string url = "mailto:";
    url += percentEncode(address, "@");
    // The first field present takes '?', a later one '&': a body alone gives "?body=...", both
    // give "?subject=...&body=...".
    char separator = '?';
    if (!subject.empty()) {
        url += separator;
        url += "subject=";
        url += percentEncode(subject, "");
        separator = '&';
    }
    if (!body.empty()) {
        url += separator;
        url += "body=";
        url += percentEncode(body, "");
    }
    // The limit applies after encoding, which can triple the text: a body of 3000 non-ASCII bytes
    // becomes 9000 and is refused.
    return url.size() > kMaxUrlBytes ? std::string() : url;
}

bool openMailTo(std::string_view address, std::string_view subject, std::string_view body) {
    std::string url = mailToUrl(address, subject, body);
    if (url.empty()) {
        log(LogLevel::Warning, "mail not opened: the address is empty, too long or not plain text");
        return false;
    }
    return currentOpener()->open(url);
}

std::shared_ptr<UrlOpener> installUrlOpener(std::shared_ptr<UrlOpener> opener) {
    if (!opener) opener = std::make_shared<DesktopUrlOpener>();
    std::lock_guard lock(gOpenerMutex);
    // After the swap `opener` holds the previous one, which is what the caller gets back.
    std::swap(installed(), opener);
    return opener;
}

bool DesktopUrlOpener::open(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Gives the child an empty standard input, so it cannot read from the game's terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // argv takes pointers to non-const char, hence the local copies.
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Looks the program up in PATH and returns the error number itself, which is why strerror gets
    // rc and not errno. Success means only that the program was started.
    int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        logf(LogLevel::Warning, "open URL: cannot start %s (%s)", program_.c_str(), std::strerror(rc));
        return false;
    }
    // The opener hands the address on and exits; collect it so no zombie is left behind.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, which is then tried again; any other error ends it.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool RecordingUrlOpener::open(const std::string& url) {
    std::lock_guard lock(mutex_);
    urls_.push_back(url);
    return true;
}

// Returns a copy, so the caller can read it while other threads go on recording.
std::vector<std::string> RecordingUrlOpener::urls() const {
    std::lock_guard lock(mutex_);
    return urls_;
}

void RecordingUrlOpener::clear() {
    std::lock_guard lock(mutex_);
    urls_.clear();
}

}  // namespace engine
