// Filling a language text that carries value markers ("You found an item: %s!", "Day %d reward",
// "Ready in %02d:%02d"). Translations are outside input to the code: a text is never handed to
// printf. Markers are filled by position from typed arguments; a marker whose argument is
// missing or of the wrong kind stays in the text as written (so a broken translation is plain
// to see) and the text is logged once.
//
// Markers: %d and %i (whole numbers, with an optional zero flag and width: %02d), %s (texts;
// a whole number is written in decimal), %f with an optional precision (%.0f; numbers,
// rounded half away from zero as printf rounds), and %% for a percent sign.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>

class TextArg {
public:
    TextArg(int v) : value_(int64_t{v}) {}
    TextArg(long v) : value_(int64_t{v}) {}
    TextArg(long long v) : value_(int64_t{v}) {}
    TextArg(double v) : value_(v) {}
    TextArg(float v) : value_(double{v}) {}
    TextArg(const char* v) : value_(std::string(v ? v : "")) {}
    TextArg(std::string v) : value_(std::move(v)) {}

    const std::variant<int64_t, double, std::string>& value() const { return value_; }

private:
    std::variant<int64_t, double, std::string> value_;
};

// The text with its markers filled from `args` in order.
std::string fillText(const std::string& text, std::initializer_list<TextArg> args);
