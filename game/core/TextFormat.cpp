/*
 * Fills a text's markers in one pass from left to right. fillText copies ordinary characters, has
 * readMarker parse what follows each percent sign, and lets render turn the next argument into
 * text, with padded adding the width. For "%02d:%02d" with 5 and 7 the result is "05:07".
 * Mismatches never stop the filling; they are collected in one flag and reported at the end.
 */
#include "core/TextFormat.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/base/Log.h"

namespace {

struct Marker {
    bool zero = false;
    int width = 0;
    int precision = -1;
    char kind = 0;  // 'd', 's' or 'f'
};

// Reads a marker after a '%' at `at`; the length read, or 0 when it is no marker we fill.
size_t readMarker(const std::string& text, size_t at, Marker& marker) {
    size_t i = at;
    if (i < text.size() && text[i] == '0') {
        marker.zero = true;
        ++i;
    }
    // The limit is tested before each digit is added, so the width stays at 999 or below and
    // cannot overflow however many digits a text contains.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && marker.width < 100)
        marker.width = marker.width * 10 + (text[i++] - '0');
    if (i < text.size() && text[i] == '.') {
        ++i;
        marker.precision = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && marker.precision < 20)
            marker.precision = marker.precision * 10 + (text[i++] - '0');
    }
    if (i >= text.size()) return 0;
    const char c = text[i];
    if (c == 'd' || c == 'i') marker.kind = 'd';
    else if (c == 's') marker.kind = 's';
    else if (c == 'f') marker.kind = 'f';
    else return 0;
    // A precision is accepted only with %f, so "%.2d" counts as ordinary text and uses up no
    // argument.
    if (marker.kind != 'f' && marker.precision >= 0) return 0;
    return i + 1 - at;
}

std::string padded(std::string digits, const Marker& m) {
    if (static_cast<int>(digits.size()) >= m.width) return digits;
    const size_t pad = static_cast<size_t>(m.width) - digits.size();
    if (m.zero) {
        // Zeros go after a minus sign: -5 with width 3 becomes "-05", not "0-5".
        const size_t sign = !digits.empty() && digits[0] == '-' ? 1 : 0;
        digits.insert(sign, pad, '0');
        return digits;
    }
    return std::string(pad, ' ') + digits;
}

// The argument written for the marker, or false when its kind does not fit.
bool render(const TextArg& arg, const Marker& m, std::string& out) {
    const auto& v = arg.value();
    char buffer[64];
    switch (m.kind) {
        case 'd':
            if (const auto* i = std::get_if<int64_t>(&v)) {
                std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(*i));
                out = padded(buffer, m);
                return true;
            }
            return false;
        case 's':
            if (const auto* s = std::get_if<std::string>(&v)) {
                out = *s;
                return true;
            }
            if (const auto* i = std::get_if<int64_t>(&v)) {
                out = std::to_string(*i);
                return true;
            }
            return false;
        case 'f': {
            double d = 0;
            if (const auto* x = std::get_if<double>(&v)) d = *x;
            else if (const auto* i = std::get_if<int64_t>(&v)) d = static_cast<double>(*i);
            else return false;
            // Infinity and NaN have no useful decimal form, so the marker stays visible instead.
            if (!std::isfinite(d)) return false;
            std::snprintf(buffer, sizeof buffer, "%.*f", m.precision < 0 ? 6 : m.precision, d);
            out = padded(buffer, m);
            return true;
        }
    }
    return false;
}

}  // namespace

std::string fillText(const std::string& text, std::initializer_list<TextArg> args) {
    std::string out;
    out.reserve(text.size() + 16);
    const TextArg* next = args.begin();
    bool faulty = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        Marker marker;
        const size_t length = readMarker(text, i + 1, marker);
        // A lone percent sign, as in "50% off", is copied and takes no argument.
        if (length == 0) {
            out += '%';
            continue;
        }
        std::string value;
        if (next != args.end() && render(*next, marker, value)) {
            out += value;
        } else {
            out.append(text, i, length + 1);
            faulty = true;
        }
        // The argument is used up even when it did not fit, so the later markers keep their own
        // values.
        if (next != args.end()) ++next;
        i += length;
    }
    // Arguments left over mean that the text lacks a marker, which is reported too.
    if (next != args.end()) faulty = true;
    if (faulty)
        engine::logOnce("fillText:" + text, "a text's markers do not match its values: \"" + text + "\"");
    return out;
}
