// The facts board: named facts the game publishes about what its screen shows (a row's price,
// whether its button is lit, the coins as displayed), each a text or a number. The autoplayer
// and the tests read them; nothing in the game reads them back. Facts are published by the
// screen that shows them and withdrawn by it (by name or by prefix) when it goes.
//
// Big numbers are published as their decimal text; compareDecimal orders two such texts as
// the numbers they write.
//
// Main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class Facts {
public:
    using Value = std::variant<std::string, double>;

    static Facts& get();

    void setText(const std::string& name, const std::string& text);
    void setNumber(const std::string& name, double number);
    void setFlag(const std::string& name, bool on) { setNumber(name, on ? 1 : 0); }
    void erase(const std::string& name);
    // Withdraws every fact whose name starts with `prefix`.
    void eraseWithPrefix(const std::string& prefix);
    void clear();

    bool has(const std::string& name) const;
    // The text of a text fact; a number fact reads as its shortest decimal form; "" if absent.
    std::string text(const std::string& name) const;
    // The value of a number fact; a text fact that is a decimal number reads as it; else
    // `fallback`.
    double number(const std::string& name, double fallback = 0) const;
    // A number fact read as a flag (non-zero); absent reads false.
    bool flag(const std::string& name) const { return number(name, 0) != 0; }
    std::optional<Value> value(const std::string& name) const;
    const std::map<std::string, Value>& all() const { return facts_; }

private:
    std::map<std::string, Value> facts_;
};

// Orders two non-negative decimal texts as numbers: by length after leading zeros, then digit by
// digit. -1, 0 or 1. A text with anything but digits compares as 0.
int compareDecimal(const std::string& a, const std::string& b);

}  // namespace engine
