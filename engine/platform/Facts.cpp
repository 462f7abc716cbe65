/*
 * Stores named values in one sorted map, each holding either a text or a double, and converts
 * between the two kinds when a fact is read as the other. Setting a name again replaces its value
 * and its kind. Absent names give an empty text, the caller's fallback or nullopt, and reading
 * never adds an entry. Apart from the map, compareDecimal orders digit strings without converting
 * them, so their length is not limited by a number type.
 */
#include "engine/platform/Facts.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace engine {

Facts& Facts::get() {
    static Facts board;
    return board;
}

void Facts::setText(const std::string& name, const std::string& text) { facts_[name] = text; }

void Facts::setNumber(const std::string& name, double number) { facts_[name] = number; }

void Facts::erase(const std::string& name) { facts_.erase(name); }

void Facts::eraseWithPrefix(const std::string& prefix) {
    // Names sharing a prefix lie next to each other in the sorted map, so the walk starts at the
    // first candidate and stops at the first mismatch. An empty prefix matches every name.
    auto it = facts_.lower_bound(prefix);
    while (it != facts_.end() && it->first.compare(0, prefix.size(), prefix) == 0) it = facts_.erase(it);
}

void Facts::clear() { facts_.clear(); }

bool Facts::has(const std::string& name) const { return facts_.count(name) != 0; }

std::optional<Facts::Value> Facts::value(const std::string& name) const {
    auto it = facts_.find(name);
    if (it == facts_.end()) return std::nullopt;
    return it->second;
}

std::string Facts::text(const std::string& name) const {
    auto it = facts_.find(name);
    if (it == facts_.end()) return {};
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    char buffer[32];
    // Seventeen significant digits are enough to read back the same double, and the longest such
    // text fits the buffer.
    std::snprintf(buffer, sizeof buffer, "%.17g", std::get<double>(it->second));
    return buffer;
}

double Facts::number(const std::string& name, double fallback) const {
    auto it = facts_.find(name);
    if (it == facts_.end()) return fallback;
    if (const auto* d = std::get_if<double>(&it->second)) return *d;
    const std::string& s = std::get<std::string>(it->second);
    // Without this test strtod would stop at once on the terminator, and an empty text would read
    // as 0 instead of the fallback.
    if (s.empty()) return fallback;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The whole text must be a number: "12" reads as 12, "12 coins" gives the fallback.
    return end && *end == '\0' ? v : fallback;
}

namespace {

// The digits of a decimal text without leading zeros; false when it holds anything else.
bool significant(const std::string& text, std::string_view& out) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    size_t first = text.find_first_not_of('0');
    // A view into `text`, which must outlive it. "007" gives "7"; "000" gives an empty view, which
    // compares as shorter than any non-zero number.
    out = first == std::string::npos ? std::string_view() : std::string_view(text).substr(first);
    return true;
}

}  // namespace

int compareDecimal(const std::string& a, const std::string& b) {
    std::string_view x, y;
    if (!significant(a, x) || !significant(b, y)) return 0;
    // With leading zeros gone, more digits mean a larger number: "0099" has two left and sorts
    // before "100" with three. At equal length, character order is numeric order.
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    const int c = x.compare(y);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace engine
