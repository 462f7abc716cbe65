/*
 * Turns the command line into a HostOptions in one pass from left to right, so a repeated option
 * keeps its last value. Each value is checked as it is read, and the first bad one ends the parse
 * with nothing returned and a sentence in `error`. A request for help also returns nothing but
 * leaves `error` empty, which is how a caller tells the two apart.
 */
#include "HostOptions.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

bool parseDouble(std::string_view text, double& out) {
    if (text.empty()) return false;
    // strtod needs a terminated string, which a string_view does not promise.
    std::string copy(text);
    char* end = nullptr;
    double v = std::strtod(copy.c_str(), &end);
    // The whole text must be a number: "1.5s" stops at the s and is refused. So are "nan" and
    // "1e999", which overflows to infinity.
    if (!end || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// from_chars skips no spaces and takes no sign for an unsigned type, so " 7", "+7" and "-1" fail,
// as does 4294967296, one past the range. Comparing the end pointer refuses trailing text such as
// "12a".
bool parseUint(std::string_view text, uint32_t& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

// Splits at the first x: "450x800" gives 450 and 800, while "450x800x2" fails because the second
// number stops before the end. The width may already be written when the height turns out bad, so
// the caller must drop its result on false.
bool parseFrame(std::string_view text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto [p1, e1] = std::from_chars(text.data(), text.data() + x, w);
    auto [p2, e2] = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    return e1 == std::errc() && e2 == std::errc() && p1 == text.data() + x &&
           p2 == text.data() + text.size() && w >= 64 && h >= 64 && w <= 8192 && h <= 8192;
}

}  // namespace

const char* hostUsage() {
    return "usage: quenmoor [--headless --seconds N] [--autoplay] [--seed S] [--save-dir DIR]\n"
           "                [--away SECONDS] [--screenshot FILE.png] [--lang en|ja|zh|sh]\n"
           "                [--frame WxH] [--ads video|none|failing]\n"
           "  --autoplay  the game plays itself by touches, as a player would, in the window\n"
           "              (the mouse still plays beside it) as in the headless run\n"
           "  --ads       the stand-in ad networks: every video plays (video, the default),\n"
           "              none is ever ready (none), or every one fails after a second (failing)\n";
}

std::optional<HostOptions> parseHostOptions(int argc, char** argv, std::string& error) {
    HostOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument as the value and moves `i` onto it, so the loop's own step goes
        // on to the option after. The argument is taken whatever it looks like: in "--seed
        // --autoplay" the second word is read as the seed and refused.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--seconds") {
            if (!value(v)) return std::nullopt;
            if (!parseDouble(v, o.seconds) || o.seconds < 0 || o.seconds > 1e7) {
                error = "--seconds takes a number of seconds from 0 to 10000000";
                return std::nullopt;
            }
            // `seconds` has a default of 60, so its value alone cannot show whether a time was
            // asked for. The window host closes itself only when this is set.
            o.secondsGiven = true;
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            uint32_t s = 0;
            if (!parseUint(v, s)) {
                error = "--seed takes a whole number from 0 to 4294967295";
                return std::nullopt;
            }
            o.seed = s;
        } else if (arg == "--save-dir") {
            if (!value(v)) return std::nullopt;
            // An empty saveDir elsewhere means that no folder was given, so an explicit empty
            // value is refused rather than quietly falling back to the default folder.
            if (v.empty()) {
                error = "--save-dir needs a folder";
                return std::nullopt;
            }
            o.saveDir = std::string(v);
        } else if (arg == "--away") {
            if (!value(v)) return std::nullopt;
            double a = 0;
            if (!parseDouble(v, a) || a < 0 || a > 1e9) {
                error = "--away takes a number of seconds from 0 to 1000000000";
                return std::nullopt;
            }
            // Zero still counts as given: the headless run then goes to the background and comes
            // straight back.
            o.away = a;
        } else if (arg == "--screenshot") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
            o.screenshot = std::string(v);
        } else if (arg == "--lang") {
            if (!value(v)) return std::nullopt;
            // These codes must stay in step with the table in applyCommonOptions; one accepted
            // here but missing there would leave the detected locale in place without a word.
            if (v != "en" && v != "ja" && v != "zh" && v != "sh") {
                error = "--lang takes en, ja, zh or sh";
                return std::nullopt;
            }
            o.lang = std::string(v);
        } else if (arg == "--frame") {
            if (!value(v)) return std::nullopt;
            if (!parseFrame(v, o.frameWidth, o.frameHeight)) {
                error = "--frame takes WIDTHxHEIGHT in pixels, 64 to 8192 each";
                return std::nullopt;
            }
        } else if (arg == "--ads") {
            if (!value(v)) return std::nullopt;
            if (v != "video" && v != "none" && v != "failing") {
                error = "--ads takes video, none or failing";
                return std::nullopt;
            }
            o.ads = std::string(v);
        } else if (arg == "--help" || arg == "-h") {
            error.clear();
            return std::nullopt;
        } else {
            // Names are compared whole, so "--seed=7" ends up here too.
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    return o;
}
