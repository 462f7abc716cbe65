// Opening an address outside the game: the system browser on the desktop, a recorder in the
// headless host and in tests. Only http and https addresses are opened; anything else is
// refused and logged. A mail is composed through openMailTo, which builds the mailto address
// itself so that no text from outside can change what the mail program is asked to do.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const std::string& url) = 0;
};

// Starts the desktop's opener program with the address as its one argument (never through a
// shell) and does not wait for it.
class DesktopUrlOpener final : public UrlOpener {
public:
    explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    bool open(const std::string& url) override;

private:
    std::string program_;
};

// Keeps the addresses instead of opening them.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool open(const std::string& url) override;
    std::vector<std::string> urls() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> urls_;
};

// True for an http or https address with a host, free of control characters and of
// reasonable length.
bool isOpenableUrl(std::string_view url);

// Every byte of `text` but the unreserved characters of RFC 3986 (and those in `keep`) as %XX,
// for a part of an address built from text that is not the game's own.
std::string percentEncode(std::string_view text, std::string_view keep = {});

// Opens `url` with the installed opener; false when it was refused or could not be opened.
bool openUrl(const std::string& url);

// The mailto address for a mail to `address` with `subject` and `body`, every part
// percent-encoded; empty when the address is empty, too long or holds control characters.
std::string mailToUrl(std::string_view address, std::string_view subject, std::string_view body);
// Hands that address to the installed opener (the desktop's mail program); false when refused.
bool openMailTo(std::string_view address, std::string_view subject, std::string_view body);
// Installs the opener (null: the desktop one) and returns the previous one.
std::shared_ptr<UrlOpener> installUrlOpener(std::shared_ptr<UrlOpener> opener);

}  // namespace engine
