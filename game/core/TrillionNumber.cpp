// TrillionNumber: conversions, arithmetic, comparison, text and display slots.
#include "core/TrillionNumber.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#if QM_TRILLION_LANES && defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <array>

#include "core/UnitWords.h"

static_assert(TRILLION_NUMBER_SEPERATOR[0] == TrillionNumber::kBase &&
                  TRILLION_NUMBER_SEPERATOR[1] == TrillionNumber::kBase,
              "every unit type shares the digit base");
static_assert(TRILLION_UNIT_POSITION_COUNT == TrillionNumber::kDigitCount);
static_assert(std::is_trivially_copyable_v<TrillionNumber>, "numbers are copied as plain bytes");

namespace {

constexpr int kWidth = TrillionNumber::kBaseWidth;

// Room past the end of a text buffer for the four-byte stores of writeUnpadded.
constexpr int kSlack = 4;

// The decimal characters of a digit (0 ... 9999), four with leading zeros, as a word whose
// bytes in memory are the characters.
uint32_t fourCharsOf(int32_t digit) {
    uint32_t chars;
    std::memcpy(&chars, trillion_lanes::kFourChars[digit].c, sizeof chars);
    return chars;
}

int placesOf(int32_t digit) { return 1 + (digit >= 10) + (digit >= 100) + (digit >= 1000); }

// Writes a digit (1 ... 9999) without leading zeros; stores four bytes.
char* writeUnpadded(char* out, int32_t digit) {
    const int places = placesOf(digit);
    if constexpr (std::endian::native == std::endian::little) {
        const uint32_t chars = fourCharsOf(digit) >> (8 * (kWidth - places));
        std::memcpy(out, &chars, sizeof chars);
    } else {
        std::memcpy(out, trillion_lanes::kFourChars[digit].c + (kWidth - places), places);
    }
    return out + places;
}

constexpr std::array<trillion_lanes::FourChars, TrillionNumber::kBase> makeFourChars() {
    std::array<trillion_lanes::FourChars, TrillionNumber::kBase> table{};
    for (int v = 0; v < TrillionNumber::kBase; ++v) {
        table[v] = {{static_cast<char>('0' + v / 1000), static_cast<char>('0' + v / 100 % 10),
                     static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)}};
    }
    return table;
}

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads one group of at most four characters the way the C library's text-to-long conversion
// reads a text: leading white space, an optional sign, then as many decimal digits as follow.
// A negative group would break the digit range, so it counts as zero.
int32_t readGroup(const char* text, int length) {
    int i = 0;
    while (i < length && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int32_t value = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
    return negative ? 0 : value;
}

// Factors at most this large keep every product of one multiplication step, and the carry,
// inside 64 bits: 99,990,000 * 2^36 < 2^63. Larger factors are applied in steps of 2^36,
// which the single-precision rule multiplies exactly (a power of two only moves the exponent).
constexpr float kMaxStepFactor = 68719476736.0f;  // 2^36

}  // namespace

constinit const std::array<trillion_lanes::FourChars, TrillionNumber::kBase>
    trillion_lanes::kFourChars = makeFourChars();

// --- Language -------------------------------------------------------------------------------

void TrillionNumber::init(int language) { myType = language == kJapaneseLanguage ? 0 : 1; }

// --- Conversions ----------------------------------------------------------------------------

TrillionNumber& TrillionNumber::operator=(int32_t n) {
    clear();
    for (int32_t v = std::max(n, 0); v > 0; v /= kBase) {
        digits_[used_++] = static_cast<uint16_t>(v % kBase);
    }
    return *this;
}

TrillionNumber& TrillionNumber::operator=(std::string_view text) {
    clear();
    // Only the last 128 characters count. Digit i is read from the (up to) four characters
    // ending 4 * i characters before the end.
    int remaining = static_cast<int>(std::min<size_t>(text.size(), kMaxDecimalPlaces));
    const char* begin = text.data() + (text.size() - static_cast<size_t>(remaining));
    int i = 0;
    for (; remaining > 0; ++i) {
        const int groupLength = std::min(remaining, kWidth);
        remaining -= groupLength;
        digits_[i] = static_cast<uint16_t>(readGroup(begin + remaining, groupLength));
    }
    used_ = static_cast<uint16_t>(i);
    trim();
    return *this;
}

// --- Arithmetic -----------------------------------------------------------------------------

namespace {

// The multiplication rule on `used` digits of `source` (every digit from `used` up is zero),
// written to `result` (32 digits; `source` may be the same array), digit by digit with the
// products and the carry in 64 bits. Returns the new used length before trimming. Factors up
// to kMaxStepFactor.
int multiplyScalar(const uint16_t* source, int used, float factor, uint16_t* result) {
    constexpr int32_t kBase = TrillionNumber::kBase;
    constexpr int kDigits = TrillionNumber::kDigitCount;
    int64_t carry = 0;
    int i = 0;
    for (; i < used; ++i) {
        int64_t t = carry + static_cast<int64_t>(static_cast<float>(source[i]) * factor);
        if (i + 1 < kDigits) {
            const float next = static_cast<float>(kBase * source[i + 1]);
            t += static_cast<int64_t>(next * factor) % kBase;
        }
        result[i] = static_cast<uint16_t>(t % kBase);
        carry = t / kBase;
    }
    for (; carry > 0 && i < kDigits; ++i) {  // the carry out of the top digit is dropped
        result[i] = static_cast<uint16_t>(carry % kBase);
        carry /= kBase;
    }
    return i;
}

#if QM_TRILLION_LANES && defined(__SSE2__)
// Factors up to this keep B * 9999 * x below 2^31, so the products convert in 32-bit lanes.
constexpr float kNarrowFactor = 21.0f;

// The rule on eight digits at a time for factors up to kNarrowFactor, with the same products
// as the scalar form (the same single-precision multiplications and truncations). The carry
// into digit i is hi[i-1] + over[i-1], and over[i-1] follows from hi[i-2] + lo[i-1] alone
// unless that sum is exactly B - 1 with a carry coming in, which passes a carry on: then the
// digits are left as they were and false is returned. Otherwise the product is in `digits`,
// `used` is its used length before trimming, and the result is true.

// Four digits of the product from digits d[i] and d[i+1] (32-bit lanes); `hiBelow` and
// `overBelow` hold those of the four digits below in their top lane, and take this group's.
struct NarrowStep {
    __m128 x;
    __m128i hiBelow = _mm_setzero_si128();
    __m128i overBelow = _mm_setzero_si128();  // all ones where set
    __m128i unsure = _mm_setzero_si128();

    __m128i operator()(__m128i d, __m128i next) {
        const __m128i base = _mm_set1_epi32(10000);
        const __m128i topDigit = _mm_set1_epi32(9999);
        const __m128i magic = _mm_set1_epi32(static_cast<int>(0xD1B71759u));  // n * magic >> 45
        const __m128i low = _mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(d), x));
        // float(B * d[i+1]) is B * float(d[i+1]) rounded once, the same number.
        const __m128i high = _mm_cvttps_epi32(
            _mm_mul_ps(_mm_mul_ps(_mm_cvtepi32_ps(next), _mm_set1_ps(10000.0f)), x));
        // The digit's sum is s = low + (high mod B) = u - B * (high / B) with u = low + high
        // (< 2^31), so hi = s / B = u / B - high / B and lo = s mod B = u mod B: two quotients
        // side by side instead of one after the other. Each is taken in the even and the odd
        // 64-bit halves, exact for every 32-bit n.
        const __m128i u = _mm_add_epi32(low, high);
        const auto quotient = [&](__m128i n) {
            return _mm_srli_epi64(_mm_mul_epu32(n, magic), 45);
        };
        const __m128i uEven = quotient(u), uOdd = quotient(_mm_srli_epi64(u, 32));
        const __m128i hEven = quotient(high), hOdd = quotient(_mm_srli_epi64(high, 32));
        const __m128i hi = _mm_or_si128(_mm_sub_epi64(uEven, hEven),
                                        _mm_slli_epi64(_mm_sub_epi64(uOdd, hOdd), 32));
        const __m128i multiple = _mm_or_si128(_mm_mul_epu32(uEven, base),
                                              _mm_slli_epi64(_mm_mul_epu32(uOdd, base), 32));
        const __m128i lo = _mm_sub_epi32(u, multiple);
        // Lane i takes hi and over of lane i - 1 (lane 0 those of the group below).
        const __m128i hiFrom = _mm_or_si128(_mm_slli_si128(hi, 4), _mm_srli_si128(hiBelow, 12));
        const __m128i sum = _mm_add_epi32(hiFrom, lo);
        const __m128i over = _mm_cmpgt_epi32(sum, topDigit);
        const __m128i overFrom =
            _mm_or_si128(_mm_slli_si128(over, 4), _mm_srli_si128(overBelow, 12));
        unsure = _mm_or_si128(unsure, _mm_and_si128(_mm_cmpeq_epi32(sum, topDigit), overFrom));
        hiBelow = hi;
        overBelow = over;
        // hi[i-1] + over[i-1] + lo - B * over
        return _mm_sub_epi32(_mm_sub_epi32(sum, overFrom), _mm_and_si128(over, base));
    }
};

bool multiplyNarrow(uint16_t* digits, int& used, float factor) {
    constexpr int kChunks = TrillionNumber::kDigitCount / 8;
    // Eight digits at a time, loaded and stored whole at the same places as the other
    // operations store them. Chunks from used / 8 + 1 up are zero and stay zero.
    const int chunks = std::min(used / 8 + 1, kChunks);
    const __m128i zero = _mm_setzero_si128();
    NarrowStep step{_mm_set1_ps(factor)};
    __m128i current = _mm_loadu_si128(reinterpret_cast<const __m128i*>(digits));
    if (used <= 3) {  // values below 10^12: digits 0 ... 3 and their upper neighbours 1 ... 4
        const __m128i low = step(_mm_unpacklo_epi16(current, zero),
                                 _mm_unpacklo_epi16(_mm_srli_si128(current, 2), zero));
        if (_mm_movemask_epi8(step.unsure) != 0) return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(digits), _mm_packs_epi32(low, zero));
        used = used + 1;
        return true;
    }
    __m128i before[kChunks];
    for (int k = 0; k < chunks; ++k) {
        const __m128i above =
            k + 1 < chunks ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(digits + 8 * (k + 1)))
                           : zero;
        const __m128i next = _mm_or_si128(_mm_srli_si128(current, 2), _mm_slli_si128(above, 14));
        const __m128i low = step(_mm_unpacklo_epi16(current, zero), _mm_unpacklo_epi16(next, zero));
        const __m128i high =
            step(_mm_unpackhi_epi16(current, zero), _mm_unpackhi_epi16(next, zero));
        before[k] = current;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(digits + 8 * k), _mm_packs_epi32(low, high));
        current = above;
    }
    if (_mm_movemask_epi8(step.unsure) != 0) {
        for (int k = 0; k < chunks; ++k) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(digits + 8 * k), before[k]);
        }
        return false;
    }
    used = std::min(used + 1, TrillionNumber::kDigitCount);
    return true;
}
#endif

}  // namespace

TrillionNumber& TrillionNumber::operator*=(float factor) {
    if (!(factor > 0.0f)) {  // zero, negative or not a number
        clear();
        return *this;
    }
    if (std::isinf(factor)) factor = std::numeric_limits<float>::max();
    while (factor > kMaxStepFactor) {
        *this *= kMaxStepFactor;
        factor /= kMaxStepFactor;
    }
    // The products are held in 64 bits where B * digit times the factor no longer fits in 32
    // (factors above 21.48).
    int used = used_;
#if QM_TRILLION_LANES && defined(__SSE2__)
    if (factor <= kNarrowFactor && multiplyNarrow(digits_, used, factor)) {
        used_ = static_cast<uint16_t>(used);
        trim();
        return *this;
    }
#endif
    used_ = static_cast<uint16_t>(multiplyScalar(digits_, used, factor, digits_));
    trim();
    return *this;
}

float operator/(const TrillionNumber& a, const TrillionNumber& b) {
    const int top = std::max(a.getMaxUnitNameIndex(), b.getMaxUnitNameIndex());
    const int count = std::min(top + 1, 2);
    float sumA = 0.0f;
    float sumB = 0.0f;
    double weight = 1e8;
    for (int k = 0; k < count; ++k, weight /= TrillionNumber::kBase) {
        sumA = static_cast<float>(sumA + weight * a.digit(top - k));
        sumB = static_cast<float>(sumB + weight * b.digit(top - k));
    }
    if (sumA == 0.0f || sumB == 0.0f) return 0.0f;
    return sumA / sumB;
}

// --- Unit words -----------------------------------------------------------------------------

std::string TrillionNumber::getUnitName(int i) const {
    assert(i >= 0 && i < kDigitCount);
    return std::string(TRILLION_UNIT_NAME_ARRAY[myType * kDigitCount + i]);
}

// --- Text -----------------------------------------------------------------------------------

int TrillionNumber::numTextLength() const {
    if (used_ == 0) return 1;
    return kWidth * (used_ - 1) + placesOf(digit(used_ - 1));
}

void TrillionNumber::writeNumText(char* out) const {
    if (used_ <= 1) {  // one to four characters
        if (used_ == 0) {
            out[0] = '0';
        } else {
            const int32_t top = digit(0);
            const int places = placesOf(top);
            std::memcpy(out, trillion_lanes::kFourChars[top].c + (kWidth - places), places);
        }
        return;
    }
    // The top digit's word goes first, its leading zeros shifted out; the next digit's four
    // places then overwrite what it stored past its own.
    const int32_t top = digit(used_ - 1);
    const int places = placesOf(top);
    if constexpr (std::endian::native == std::endian::little) {
        const uint32_t chars = fourCharsOf(top) >> (8 * (kWidth - places));
        std::memcpy(out, &chars, sizeof chars);
    } else {
        std::memcpy(out, trillion_lanes::kFourChars[top].c + (kWidth - places), places);
    }
    out += places;
    int i = used_ - 2;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i >= 1; i -= 2, out += 2 * kWidth) {  // two digits to a store
            const uint64_t chars =
                fourCharsOf(digits_[i]) | uint64_t{fourCharsOf(digits_[i - 1])} << 32;
            std::memcpy(out, &chars, sizeof chars);
        }
    }
    for (; i >= 0; --i, out += kWidth) {
        std::memcpy(out, trillion_lanes::kFourChars[digits_[i]].c, kWidth);
    }
}

std::string TrillionNumber::toLongNumString() const {
    std::string text(static_cast<size_t>(numTextLength()), '\0');
    writeNumText(text.data());
    return text;
}

void TrillionNumber::toLongNumString(std::string& out) const {
    out.resize(static_cast<size_t>(numTextLength()));  // no allocation within the capacity
    writeNumText(out.data());
}

std::string TrillionNumber::toUnitString(int n) const {
    // Four places and the longest unit word (three bytes) per digit.
    char text[kDigitCount * (kWidth + 3) + kSlack];
    char* out = text;
    const std::string_view* words = TRILLION_UNIT_NAME_ARRAY + myType * kDigitCount;
    for (int i = used_ - 1, shown = 0; i >= 0 && shown < std::max(n, 1); --i) {
        if (digit(i) == 0) continue;
        out = writeUnpadded(out, digit(i));
        out = std::copy(words[i].begin(), words[i].end(), out);
        ++shown;
    }
    if (out == text) return std::string(1, '0');
    return std::string(text, out);
}

// --- Display slots --------------------------------------------------------------------------

void TrillionNumber::getDigitSlots(std::span<DigitSlot> slots) const {
    int position = getMaxUnitNameIndex();
    for (size_t j = 0; j < slots.size(); ++j, --position) {
        DigitSlot& slot = slots[j];
        slot.position = position;
        slot.value = position >= 0 ? digit(position) : 0;
        slot.labelShown = j == 0 || slot.value > 0;
        slot.unitShown = position > 0 && slot.value > 0;
    }
}

std::string TrillionNumber::getUnitImageName(std::string_view prefix, int position) {
    assert(position >= 1 && position < kDigitCount);
    const int frame = position - 1;
    std::string name(prefix);
    name += '_';
    name += static_cast<char>('0' + frame / 10);
    name += static_cast<char>('0' + frame % 10);
    name += ".png";
    return name;
}

float TrillionNumber::layoutDigitSlots(std::span<const DigitSlot> slots,
                                       std::span<const float> labelWidths,
                                       std::span<const float> unitWidths, float gap,
                                       bool rightwards, float origin,
                                       std::span<SlotPlacement> placements) {
    assert(labelWidths.size() >= slots.size() && unitWidths.size() >= slots.size() &&
           placements.size() >= slots.size());
    // Lay out from zero first; the total width then fixes where a leftward display starts.
    float x = 0.0f;
    bool first = true;
    for (size_t j = 0; j < slots.size(); ++j) {
        SlotPlacement& place = placements[j];
        place = SlotPlacement{};
        if (slots[j].labelShown) {
            if (!first) x += gap;
            place.labelX = x;
            x += labelWidths[j];
            first = false;
        }
        if (slots[j].unitShown) {
            if (!first) x += gap;
            place.unitX = x;
            x += unitWidths[j];
            first = false;
        }
    }
    const float start = rightwards ? origin : origin - x;
    for (size_t j = 0; j < slots.size(); ++j) {
        placements[j].labelX += start;
        placements[j].unitX += start;
    }
    return rightwards ? origin + x : start;
}
