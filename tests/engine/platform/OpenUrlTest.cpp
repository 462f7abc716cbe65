/*
 * Checks which addresses may be opened, how mail addresses are built, and how the desktop opener
 * starts its program. The first two tests install a RecordingUrlOpener, so accepted addresses are
 * collected in a list and no browser starts. The installed opener is shared by the process, so
 * each of these tests puts the previous one back at its end. The last test uses DesktopUrlOpener
 * directly, with a small shell script as the program.
 */
#include "engine/platform/OpenUrl.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;

struct UrlCase {
    const char* url;
    bool openable;
};
constexpr UrlCase kUrls[] = {
    {"https://play.example.com/store/apps/details?id=com.example.game", true},
    {"HTTP://Example.com/help#cloud", true},
    {"http://127.0.0.1:8080/", true},
    {"mailto:someone@example.com", false},  // mail goes through openMailTo
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"intent://scan/#Intent;scheme=zxing;end", false},
    {"-a https://example.com/", false},
    {"https://", false},
    {"example.com/page", false},
    {"https://example.com/\nsecond line", false},
    {"https://example.com/\x7f", false},
    {"", false},
};

TEST(OpenUrl, OnlyHttpAndHttpsAddressesWithAHostAreOpened) {
    auto recorder = std::make_shared<engine::RecordingUrlOpener>();
    // The checks up to the matching restore are EXPECT, which carries on after a failure, so the
    // previous opener is put back even then.
    auto previous = engine::installUrlOpener(recorder);
    std::vector<std::string> expected;
    for (const auto& c : kUrls) {
        EXPECT_EQ(engine::isOpenableUrl(c.url), c.openable) << c.url;
        EXPECT_EQ(engine::openUrl(c.url), c.openable) << c.url;
        // The final comparison with this list also proves that refused addresses never reached the
        // opener and that the accepted ones kept their order.
        if (c.openable) expected.emplace_back(c.url);
    }
    // This address has a valid scheme and host, so its length of 9020 characters is what gets it
    // refused.
    EXPECT_FALSE(engine::openUrl("https://example.com/" + std::string(9000, 'a')));
    EXPECT_EQ(recorder->urls(), expected);
    engine::installUrlOpener(previous);
}

TEST(OpenUrl, MailAddressesAreBuiltWithEveryPartEncoded) {
    // An unencoded & in the subject would start a new field, and a bare % would read as the start
    // of an escape.
    EXPECT_EQ(engine::mailToUrl("help@example.com", "Hi & bye?", "line 1\nline 2 = 100%"),
              "mailto:help@example.com?subject=Hi%20%26%20bye%3F&body=line%201%0Aline%202%20%3D%20100%25");
    // The ? and = inside the address are encoded, so they can't add a cc field. Empty subject and
    // body leave out their fields and the ? as well.
    EXPECT_EQ(engine::mailToUrl("a@b.c?cc=x@y.z", "", ""), "mailto:a@b.c%3Fcc%3Dx@y.z");
    EXPECT_EQ(engine::mailToUrl("a@b.c", "", "日本"), "mailto:a@b.c?body=%E6%97%A5%E6%9C%AC");
    EXPECT_EQ(engine::mailToUrl("", "s", "b"), "");
    // Line breaks in the address are refused outright, not encoded, and the result is empty as it
    // is for an empty address.
    EXPECT_EQ(engine::mailToUrl("a@b.c\r\nBcc: x@y.z", "", ""), "");

    auto recorder = std::make_shared<engine::RecordingUrlOpener>();
    auto previous = engine::installUrlOpener(recorder);
    // openMailTo reaches the opener with a mailto address, although openUrl refuses that scheme.
    EXPECT_TRUE(engine::openMailTo("help@example.com", "Subject", ""));
    EXPECT_FALSE(engine::openMailTo("", "Subject", ""));
    EXPECT_EQ(recorder->urls(), std::vector<std::string>{"mailto:help@example.com?subject=Subject"});
    engine::installUrlOpener(previous);
}

// The desktop opener runs the program with the address as its only argument, never through a
// shell, so nothing in the address is ever run.
TEST(OpenUrl, DesktopOpenerPassesTheAddressAsOneArgument) {
    testsupport::TempDir dir;
    const std::string program = dir.file("opener.sh");
    const std::string out = dir.file("argv.txt");
    // The script writes its argument count and then each argument, each followed by a bar. It
    // writes to a temporary name and renames it, so the waiting loop below can't see a
    // half-written file.
    testsupport::writeFile(program, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + out + ".tmp\"\nmv \"" + out +
                                        ".tmp\" \"" + out + "\"\n");
    chmod(program.c_str(), 0755);
    // If a shell read this address, the $(...) and backtick parts would create the files ran and
    // ran2.
    const std::string url = "https://example.com/a?x=1&y=$(touch " + dir.file("ran") + ");`touch " +
                            dir.file("ran2") + "` 'q' \"w\"";
    engine::DesktopUrlOpener opener(program);
    ASSERT_TRUE(opener.open(url));
    // The script may still be running when open returns, so this waits up to 500 × 10 ms, or 5
    // seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(testsupport::readFile(out), "1|" + url + "|");
    EXPECT_FALSE(std::filesystem::exists(dir.file("ran")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("ran2")));

    engine::DesktopUrlOpener missing(dir.file("no-such-program"));
    EXPECT_FALSE(missing.open("https://example.com/"));
}

}  // namespace
