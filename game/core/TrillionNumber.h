// TrillionNumber: the non-negative decimal big number behind every quantity that grows without
// bound (coins, hit points, attack, prices, rewards).
//
//   - value: 32 base-10000 digits, index 0 least significant, each 0 ... 9999, so the largest
//     value is 10^128 - 1. A plain value type: no heap, trivially copyable, zero by default.
//   - arithmetic: addition (a carry out of the top digit is dropped), saturating subtraction
//     (never below zero), multiplication by a float, an approximate ratio, comparison. The
//     32-bit integer forms treat a negative argument as zero.
//   - text: toNumString() is the exact decimal save text and operator=(text) reads it back;
//     toUnitString(n) names the n highest non-zero digits with unit words ("1M2345K", "1億2345万").
//   - display slots: what the digit labels and unit images of a number display show, and
//     where the shown pieces go (getDigitSlots, getUnitImageName, layoutDigitSlots).
//   - unit type: init(language) picks the myriad words (Japanese) or the Latin letters.
//
// Only the text conversions allocate. Operations walk just the used digits, so small values
// stay cheap; the result is always the one the full 32-digit rule gives.
//
// Sections below the class: the vector helpers and the digit characters, then the inline
// addition, subtraction, comparison and short decimal text.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <compare>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

class TrillionNumber {
public:
    static constexpr int kDigitCount = 32;
    static constexpr int32_t kBase = 10000;
    static constexpr int kBaseWidth = 4;  // decimal places of one digit
    static constexpr int kMaxDecimalPlaces = kDigitCount * kBaseWidth;
    static constexpr int kJapaneseLanguage = 10;  // the display language that uses myriad words

    TrillionNumber() = default;
    explicit TrillionNumber(int32_t n) { *this = n; }
    explicit TrillionNumber(std::string_view text) { *this = text; }

    // Picks the unit words for a display language (a GameLanguage value): myriad words for
    // Japanese, Latin letters for every other language. Run at start-up and after every
    // language change; the values of numbers are not affected.
    static void init(int language);
    // The unit type in use: 0 for Japanese, 1 for the other languages (0 before init).
    static int getType() { return myType; }

    // max(n, 0).
    TrillionNumber& operator=(int32_t n);
    // Reads decimal text leniently: the text is cut into groups of four characters from its
    // end, and each group counts as far as its leading digits go ("12ab" is 12, "" is 0).
    // Only the 128 lowest decimal places count; a group that reads negative counts as 0.
    TrillionNumber& operator=(std::string_view text);

    TrillionNumber& operator+=(const TrillionNumber& other) {
        addDigits(other);
        return *this;
    }
    TrillionNumber& operator+=(int32_t n) { return *this += TrillionNumber(n); }
    // Saturating: a smaller minus a larger value gives zero.
    TrillionNumber& operator-=(const TrillionNumber& other) {
        if (compareDigits(*this, other) < 0) {
            clear();
        } else {
            subtractDigits(other);
        }
        return *this;
    }
    TrillionNumber& operator-=(int32_t n) { return *this -= TrillionNumber(n); }
    // Approximate product, truncated: each digit is multiplied in single precision and the
    // fraction of the next-higher digit's product is brought down one position. A factor that
    // is zero, negative or not a number gives zero.
    TrillionNumber& operator*=(float factor);

    friend TrillionNumber operator+(const TrillionNumber& a, const TrillionNumber& b) {
        TrillionNumber result = a;
        result += b;
        return result;
    }
    friend TrillionNumber operator+(const TrillionNumber& a, int32_t b) {
        TrillionNumber result = a;
        result += b;
        return result;
    }
    friend TrillionNumber operator-(const TrillionNumber& a, const TrillionNumber& b) {
        TrillionNumber result = a;
        result -= b;
        return result;
    }
    friend TrillionNumber operator-(const TrillionNumber& a, int32_t b) {
        TrillionNumber result = a;
        result -= b;
        return result;
    }
    friend TrillionNumber operator*(const TrillionNumber& a, float factor) {
        TrillionNumber result = a;
        result *= factor;
        return result;
    }
    // The ratio a / b from the two highest digit positions of the larger value (about eight
    // significant places, meant for health bars); 0 when either side reads as zero there.
    friend float operator/(const TrillionNumber& a, const TrillionNumber& b);

    friend bool operator==(const TrillionNumber& a, const TrillionNumber& b) {
        return compareDigits(a, b) == 0;
    }
    friend std::strong_ordering operator<=>(const TrillionNumber& a, const TrillionNumber& b) {
        return compareDigits(a, b) <=> 0;
    }
    friend bool operator==(const TrillionNumber& a, int32_t b) { return a == TrillionNumber(b); }
    friend std::strong_ordering operator<=>(const TrillionNumber& a, int32_t b) {
        return a <=> TrillionNumber(b);
    }

    // The highest position holding a non-zero digit; 0 for zero.
    int getMaxUnitNameIndex() const { return used_ > 0 ? used_ - 1 : 0; }
    // Digit i, for i in 0 ... 31.
    int getUnitValue(int i) const {
        assert(i >= 0 && i < kDigitCount);
        return digit(i);
    }
    // The unit word of position i (0 ... 31) in the current unit type; "" for position 0.
    std::string getUnitName(int i) const;
    bool isZero() const { return used_ == 0; }

    // The n (at least 1) highest non-zero digits, each followed by its unit word; zero digits
    // are skipped. "0" for zero.
    std::string toUnitString(int n) const;
    // Exact decimal text without leading zeros; "0" for zero. Values below 10^8 (most of the
    // early game) are written inline, without a call.
    std::string toNumString() const;
    // The same text put into `out`, reusing its storage: no allocation once `out` has held a
    // text as long (for a number shown or saved again and again).
    void toNumString(std::string& out) const {
        if (std::endian::native != std::endian::little || used_ > 2) return toLongNumString(out);
        toShortNumString(out);
    }

    // One slot of a digit-label-and-unit-image display. Slot j shows position
    // getMaxUnitNameIndex() - j, so an inner zero digit leaves its slot hidden.
    struct DigitSlot {
        int position = 0;         // digit position; negative below the lowest digit
        int value = 0;            // the digit ("%d" on the label), 0 below the lowest digit
        bool labelShown = false;  // value > 0; the first slot is always shown ("0" for zero)
        bool unitShown = false;   // position > 0 and value > 0
        // The number of the unit image ("%s_%02d.png"): position 1 uses frame 00.
        int unitFrame() const { return position - 1; }
    };
    // Fills every slot of the span, highest position first.
    void getDigitSlots(std::span<DigitSlot> slots) const;
    // "<prefix>_NN.png", the image of the unit word at a position (1 ... 31).
    static std::string getUnitImageName(std::string_view prefix, int position);

    // The space between neighbouring pieces of a digit display: none beside the myriad words,
    // `latinGap` design units beside the Latin letters (8 in the menus, 7 in the header bar).
    static float getUnitGap(float latinGap) { return myType == 0 ? 0.0f : latinGap; }
    static constexpr float kMenuUnitGap = 8.0f;
    static constexpr float kHeaderUnitGap = 7.0f;

    // Left edges of the label and unit image of one slot (meaningful only for shown pieces).
    struct SlotPlacement {
        float labelX = 0.0f;
        float unitX = 0.0f;
    };
    // Lays the shown pieces of `slots` edge to edge on one baseline in the order label 0,
    // unit 0, label 1, unit 1, ..., with `gap` between neighbouring pieces. The widths are
    // those of each slot's label and unit image; `placements` has one entry per slot.
    //   rightwards: label 0 starts at `origin`; the result is the right edge of the last
    //               shown piece, where an anchor placed after the number goes.
    //   leftwards:  the last shown piece ends at `origin` (an anchor's left edge); the result
    //               is the left edge of label 0.
    static float layoutDigitSlots(std::span<const DigitSlot> slots,
                                  std::span<const float> labelWidths,
                                  std::span<const float> unitWidths, float gap, bool rightwards,
                                  float origin, std::span<SlotPlacement> placements);

private:
    int32_t digit(int i) const { return digits_[i]; }
    // The text of any number (toNumString takes the short forms below 10^8).
    std::string toLongNumString() const;
    void toLongNumString(std::string& out) const;
    // Below 10^8, on a little-endian machine: the up to eight characters as a word (byte k is
    // character k, zero bytes after the text) and their number.
    std::string toShortNumString() const;
    void toShortNumString(std::string& out) const;
    uint64_t shortNumChars(int& length) const;
    // The length of the decimal text, and the text written to `out` (exactly that many
    // characters).
    int numTextLength() const;
    void writeNumText(char* out) const;
    void clear();
    void trim();
    void addDigits(const TrillionNumber& other);
    void subtractDigits(const TrillionNumber& other);
    static int compareDigits(const TrillionNumber& a, const TrillionNumber& b);

    static inline int myType = 0;

    // A digit fits 16 bits, so eight of them fill one vector register. The number is left
    // without padding: a copy then moves used_ as the two bytes it is, not inside a wider
    // block just after a narrow store to it (which the processor cannot forward).
    uint16_t digits_[kDigitCount] = {};
    // Every non-zero digit lies below used_, and digit used_ - 1 is non-zero; every digit
    // from used_ up is zero.
    uint16_t used_ = 0;
};

// --- Inline hot paths -------------------------------------------------------------------------
//
// Addition, subtraction and comparison run many times per frame, so they are inline, walk only
// the used digits and, where the compiler offers portable vectors (GCC and Clang, mapped to
// SSE2 or NEON), work on eight digits at a time. The scalar forms give the same results.

// Defining QM_TRILLION_PORTABLE keeps to the plain loops, so that they can be checked on a
// machine that would otherwise take the vector forms.
#if defined(QM_TRILLION_PORTABLE)
#elif defined(__GNUC__) && defined(__SSE2__)
#include <emmintrin.h>
#define QM_TRILLION_LANES 1
#elif defined(__GNUC__) && defined(__ARM_NEON)
#include <arm_neon.h>
#define QM_TRILLION_LANES 1
#endif

namespace trillion_lanes {

#if QM_TRILLION_LANES
typedef int16_t Lanes __attribute__((vector_size(16)));
inline constexpr int kWidth = 8;

inline Lanes load(const uint16_t* digits) {
    Lanes v;
    std::memcpy(&v, digits, sizeof v);
    return v;
}
inline void store(uint16_t* digits, Lanes v) { std::memcpy(digits, &v, sizeof v); }
// Whether any lane of a comparison result (all ones or zero per lane) is set.
inline bool any(Lanes v) {
#if defined(__SSE2__)
    return _mm_movemask_epi8((__m128i)v) != 0;
#elif defined(__aarch64__)
    return vmaxvq_u16((uint16x8_t)v) != 0;
#else
    uint64_t words[2];
    std::memcpy(words, &v, sizeof words);
    return (words[0] | words[1]) != 0;
#endif
}
// Moves every lane of `high` up by one; lane 0 takes the top lane of `low` (the digit just
// below this group of eight).
inline Lanes upOne(Lanes low, Lanes high) {
#if defined(__SSE2__)
    return (Lanes)_mm_or_si128(_mm_slli_si128((__m128i)high, 2), _mm_srli_si128((__m128i)low, 14));
#else
    return (Lanes)vextq_s16((int16x8_t)low, (int16x8_t)high, 7);
#endif
}
#endif

// Four digits as one word whose unsigned order is their order as a number (the highest digit
// in the highest bits).
inline uint64_t quad(const uint16_t* digits) {
    if constexpr (std::endian::native == std::endian::little) {
        uint64_t word;
        std::memcpy(&word, digits, sizeof word);
        return word;
    } else {
        return uint64_t{digits[0]} | uint64_t{digits[1]} << 16 | uint64_t{digits[2]} << 32 |
               uint64_t{digits[3]} << 48;
    }
}

// "0000" ... "9999": the decimal characters of every digit, four places with leading zeros.
struct FourChars {
    char c[4];
};
extern const std::array<FourChars, 10000> kFourChars;
inline constexpr uint64_t kZeroChars = 0x3030303030303030ull;  // eight '0'

inline void setQuad(uint16_t* digits, uint64_t word) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(digits, &word, sizeof word);
    } else {
        for (int k = 0; k < 4; ++k) digits[k] = static_cast<uint16_t>(word >> (16 * k));
    }
}

}  // namespace trillion_lanes

inline void TrillionNumber::clear() {
    std::memset(digits_, 0, sizeof(uint16_t) * used_);
    used_ = 0;
}

inline void TrillionNumber::trim() {
    while (used_ > 0 && digits_[used_ - 1] == 0) --used_;
}

inline int TrillionNumber::compareDigits(const TrillionNumber& a, const TrillionNumber& b) {
    if (a.used_ != b.used_) return a.used_ < b.used_ ? -1 : 1;
    // Digits from used_ up are zero in both, so whole groups of four can be compared.
    for (int low = (a.used_ - 1) & ~3; low >= 0; low -= 4) {
        const uint64_t x = trillion_lanes::quad(a.digits_ + low);
        const uint64_t y = trillion_lanes::quad(b.digits_ + low);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

inline void TrillionNumber::addDigits(const TrillionNumber& other) {
    if ((used_ | other.used_) <= 3) [[likely]] {
        // Values below 10^12 (most of the early game) add as four 16-bit lanes of one word,
        // each lane of one side biased by 2^16 - B: a lane then overflows into the next (the carry)
        // exactly when its digits and the carry coming in reach B, and is left holding their
        // sum less B. A lane that did not overflow still holds the bias, and only those have
        // bit 15 set (a digit is below 2^15, a biased sum at least 2^16 - B). The top lane
        // cannot overflow: it takes at most a carry.
        constexpr uint64_t kLanes = 0x0001000100010001ull;
        constexpr uint64_t kBias = 0x10000 - kBase;
        uint64_t sum = trillion_lanes::quad(digits_) + kBias * kLanes;
        sum += trillion_lanes::quad(other.digits_);
        sum -= ((sum >> 15) & kLanes) * kBias;
        // Lane n holds the carry out of lane n - 1 (0 or 1) and the lanes above it are zero,
        // so the carry itself lengthens the number.
        const int n = std::max<int>(used_, other.used_);
        trillion_lanes::setQuad(digits_, sum);
        used_ = static_cast<uint16_t>(n + (sum >> (16 * n)));
        return;
    }
    const int n = used_ > other.used_ ? used_ : other.used_;
    const int top = n < kDigitCount ? n : kDigitCount - 1;  // the highest digit that can change
#if QM_TRILLION_LANES
    using namespace trillion_lanes;
    // Each digit takes the carry that its lower neighbour makes on its own. Only a neighbour
    // that reaches exactly 9999 + 1 passes a carry on; that rare case is settled afterwards.
    Lanes over = {};
    Lanes ripple = {};
    for (int low = 0; low <= top; low += kWidth) {
        const Lanes sum = load(digits_ + low) + load(other.digits_ + low);
        const Lanes below = over;
        over = sum > kBase - 1;
        const Lanes digits = sum - (over & kBase) - upOne(below, over);
        ripple |= digits == kBase;
        store(digits_ + low, digits);
    }
    if (any(ripple)) {
        int carry = 0;
        for (int i = 0; i <= top; ++i) {
            const int v = digits_[i] + carry;
            carry = v >= kBase;
            digits_[i] = static_cast<uint16_t>(carry ? v - kBase : v);
        }
    }
#else
    int carry = 0;
    for (int i = 0; i <= top; ++i) {
        const int v = digits_[i] + other.digits_[i] + carry;
        carry = v >= kBase;
        digits_[i] = static_cast<uint16_t>(carry ? v - kBase : v);
    }
#endif
    // A carry out of the top digit is dropped.
    used_ = static_cast<uint16_t>(n < kDigitCount && digits_[n] != 0 ? n + 1 : n);
    if (n == kDigitCount) trim();
}

// Requires *this >= other.
inline void TrillionNumber::subtractDigits(const TrillionNumber& other) {
    const int n = used_;
#if QM_TRILLION_LANES
    using namespace trillion_lanes;
    // As in addition: each digit lends to its lower neighbour on its own, and a borrow that
    // passes through a zero digit is settled afterwards.
    Lanes under = {};
    Lanes ripple = {};
    for (int low = 0; low < n; low += kWidth) {
        const Lanes difference = load(digits_ + low) - load(other.digits_ + low);
        const Lanes below = under;
        under = difference < 0;
        const Lanes digits = difference + (under & kBase) + upOne(below, under);
        ripple |= digits < 0;
        store(digits_ + low, digits);
    }
    if (any(ripple)) {
        int borrow = 0;
        for (int i = 0; i < n; ++i) {
            const int v = static_cast<int16_t>(digits_[i]) - borrow;
            borrow = v < 0;
            digits_[i] = static_cast<uint16_t>(borrow ? v + kBase : v);
        }
    }
#else
    int borrow = 0;
    for (int i = 0; i < n; ++i) {
        const int v = digits_[i] - other.digits_[i] - borrow;
        borrow = v < 0;
        digits_[i] = static_cast<uint16_t>(borrow ? v + kBase : v);
    }
#endif
    trim();
}

inline std::string TrillionNumber::toNumString() const {
    if (std::endian::native != std::endian::little || used_ > 2) return toLongNumString();
    return toShortNumString();
}

inline uint64_t TrillionNumber::shortNumChars(int& length) const {
    // Eight places of digits 1 and 0; the text starts at the first non-zero place (the last
    // place for zero).
    uint32_t high, low;
    std::memcpy(&high, trillion_lanes::kFourChars[digits_[1]].c, sizeof high);
    std::memcpy(&low, trillion_lanes::kFourChars[digits_[0]].c, sizeof low);
    const uint64_t chars = high | uint64_t{low} << 32;
    const uint64_t places = chars ^ trillion_lanes::kZeroChars;
    const int leading = std::countr_zero(places | uint64_t{1} << 56) >> 3;
    length = 8 - leading;
    return chars >> (8 * leading);
}

inline std::string TrillionNumber::toShortNumString() const {
    int length;
    const uint64_t chars = shortNumChars(length);
    char text[8];
    std::memcpy(text, &chars, sizeof text);
    std::string result(text, sizeof text);  // a fixed-size copy; then cut to the length
    result.erase(static_cast<size_t>(length));
    return result;
}

inline void TrillionNumber::toShortNumString(std::string& out) const {
    int length;
    const uint64_t chars = shortNumChars(length);
    out.resize(8);  // within the capacity of every string
    std::memcpy(out.data(), &chars, sizeof chars);
    out.resize(static_cast<size_t>(length));
}
