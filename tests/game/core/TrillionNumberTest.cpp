// TrillionNumber: text, arithmetic, unit words and the digit display, with tables of edge
// cases, a literal digit-by-digit model of the float multiplication, and a cross-check against
// GMP on seeded random values wherever the number's rules are exact.
#include <gmp.h>
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/TrillionNumber.h"
#include "core/UnitWords.h"

namespace {

// Language numbers as init() takes them, not unit types: 10 selects type 0 and 0 selects type 1,
// so the two scales run in opposite directions.
constexpr int kJapanese = 10;
constexpr int kEnglish = 0;

TrillionNumber num(const std::string& text) { return TrillionNumber(text); }

// Tests that switch the unit words put the process-wide type back afterwards.
class TrillionNumberTest : public testing::Test {
protected:
    void SetUp() override { savedType_ = TrillionNumber::getType(); }
    // getType() reports a type but init() wants a language, so the saved type is mapped back to a
    // language that yields it.
    void TearDown() override { TrillionNumber::init(savedType_ == 0 ? kJapanese : kEnglish); }

private:
    int savedType_ = 0;
};

std::array<int, 32> digitsOf(const TrillionNumber& n) {
    std::array<int, 32> digits{};
    for (int i = 0; i < 32; ++i) digits[i] = n.getUnitValue(i);
    return digits;
}

// The number is held as 32 digits in base 10000, lowest first, and each must stay within 0 to
// 9999. A failed ASSERT leaves this helper only; the calling test goes on with its next case.
void expectDigitsInRange(const TrillionNumber& n, const std::string& what) {
    for (int i = 0; i < 32; ++i) {
        ASSERT_GE(n.getUnitValue(i), 0) << what << " digit " << i;
        ASSERT_LE(n.getUnitValue(i), 9999) << what << " digit " << i;
    }
}

const std::string kMax = std::string(128, '9');  // 10^128 - 1
// Position i weighs 10000^i, so position 31 weighs 10^(4 * 31) = 10^124.
const std::string kTopUnit = "1" + std::string(124, '0');  // 10^124, digit 31 is 1

// --- Conversions ---------------------------------------------------------------------------

TEST_F(TrillionNumberTest, ParsesDecimalTextLenientlyAndPrintsItBack) {
    struct Case {
        std::string text;
        std::string back;
    };
    const Case cases[] = {
        {"", "0"},
        {"0", "0"},
        {"0000", "0"},
        {"00000000", "0"},
        {"12345", "12345"},
        {"100000005", "100000005"},
        {"00012345", "12345"},
        {"12ab", "12"},       // a group counts as far as its leading digits go
        {"ab", "0"},
        {"123ab", "10023"},   // groups are cut from the end: "1" and "23ab"
        {" 12", "12"},        // leading white space and a plus sign, as the C library reads them
        {"+123", "123"},
        {"1-234", "10000"},   // a group reading negative counts as zero, never as a negative digit
        {"-5", "0"},
        {kMax, kMax},
        {"7" + kMax, kMax},                          // only the 128 lowest places count
        {std::string(72, '5') + "1" + std::string(127, '0'), "1" + std::string(127, '0')},
    };
    std::string kept = "a text of another length";  // refilled from case to case
    for (const auto& c : cases) {
        const TrillionNumber n = num(c.text);
        EXPECT_EQ(n.toNumString(), c.back) << '"' << c.text << '"';
        n.toNumString(kept);
        EXPECT_EQ(kept, c.back) << '"' << c.text << '"';
        expectDigitsInRange(n, c.text);
        // The printed form has no leading zeros or stray characters, and parsing it again must
        // give an equal number even where the first text was malformed.
        EXPECT_EQ(num(n.toNumString()), n) << c.text;
    }
}

TEST_F(TrillionNumberTest, DigitLayoutOfParsedValues) {
    struct Case {
        const char* text;
        std::vector<int> digits;  // lowest first; the rest are zero
        int maxUnitNameIndex;
    };
    const Case cases[] = {
        {"0", {}, 0},
        {"5", {5}, 0},
        {"12345", {2345, 1}, 1},
        {"100000005", {5, 0, 1}, 2},
        {"10000", {0, 1}, 1},
    };
    for (const auto& c : cases) {
        const TrillionNumber n = num(c.text);
        // Value-initialized to zero, so the case lists need to name just the low digits and a
        // stale high digit in the number would still show up.
        std::array<int, 32> expected{};
        std::copy(c.digits.begin(), c.digits.end(), expected.begin());
        EXPECT_EQ(digitsOf(n), expected) << c.text;
        // This is the position of the highest nonzero digit, and 0 for the value zero: 12345 is
        // digits 2345 and 1, so it gives 1.
        EXPECT_EQ(n.getMaxUnitNameIndex(), c.maxUnitNameIndex) << c.text;
        EXPECT_EQ(n.isZero(), c.digits.empty()) << c.text;
    }
    EXPECT_EQ(num(kTopUnit).getMaxUnitNameIndex(), 31);
    EXPECT_EQ(num(kTopUnit).getUnitValue(31), 1);
    EXPECT_TRUE(TrillionNumber().isZero());
}

TEST_F(TrillionNumberTest, LongsConvertWithNegativesAsZero) {
    struct Case {
        int32_t value;
        const char* text;
    };
    // INT32_MIN is listed because its negation does not fit 32 bits; it has to become zero like
    // the other negatives. 9999 and 10000 sit on either side of the step from one digit to two.
    const Case cases[] = {{0, "0"},         {1, "1"},
                          {9999, "9999"},   {10000, "10000"},
                          {-1, "0"},        {-123456, "0"},
                          {INT32_MIN, "0"}, {INT32_MAX, "2147483647"}};
    for (const auto& c : cases) {
        // Starts with three full digits, so one left over from the old value would appear in the
        // text of the shorter new one.
        TrillionNumber n = num("999999999999");
        n = c.value;  // assignment replaces every digit
        EXPECT_EQ(n.toNumString(), c.text) << c.value;
        EXPECT_EQ(TrillionNumber(c.value).toNumString(), c.text) << c.value;
    }
    // 2147483647 splits into 21, 4748 and 3647, so the largest long needs three digits.
    EXPECT_EQ(TrillionNumber(INT32_MAX).getUnitValue(2), 21);
}

// --- Addition and subtraction --------------------------------------------------------------

TEST_F(TrillionNumberTest, AdditionCarriesAndDropsTheCarryOutOfTheTop) {
    struct Case {
        std::string a, b, sum;
    };
    // Sums are taken modulo 10^128. Twice the maximum is 2 * 10^128 - 2, which leaves 10^128 - 2,
    // or 127 nines and an 8. The maximum plus 10000 likewise leaves 9999.
    const Case cases[] = {
        {"0", "0", "0"},
        {"9999", "1", "10000"},
        {"99999999", "1", "100000000"},
        {"999999999999", "1", "1000000000000"},  // the carry lengthens three digits to four
        {"12345", "0", "12345"},
        {"5000", "5000", "10000"},
        {std::string(100, '9'), "1", "1" + std::string(100, '0')},
        {kMax.substr(4), "1", "1" + std::string(124, '0')},  // a carry through 31 digits
        {kMax, "1", "0"},                                    // wraps above 10^128 - 1
        {kMax, kMax, std::string(127, '9') + "8"},
        {kMax, "10000", "9999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ((num(c.a) + num(c.b)).toNumString(), c.sum) << c.a << " + " << c.b;
        // The swapped order matters where the operands differ in length: the carry must run on
        // whether the longer one stands left or right.
        EXPECT_EQ((num(c.b) + num(c.a)).toNumString(), c.sum) << c.b << " + " << c.a;
        TrillionNumber n = num(c.a);
        n += num(c.b);
        EXPECT_EQ(n.toNumString(), c.sum) << c.a << " += " << c.b;
    }
    TrillionNumber self = num("50000000");
    const TrillionNumber& same = self;
    // The right operand is the object being written, so its digits have to be read before they are
    // replaced. Here digit 1 gives 5000 + 5000 = 10000, which leaves 0 and carries 1 into a new
    // digit 2.
    self += same;
    EXPECT_EQ(self.toNumString(), "100000000");
}

TEST_F(TrillionNumberTest, SubtractionBorrowsAndSaturatesAtZero) {
    struct Case {
        std::string a, b, difference;
    };
    // A result below zero becomes zero as a whole, not digit by digit. In 100000005 - 6, digit 0
    // becomes 5 - 6 + 10000 = 9999 and borrows from digit 1, which is 0 and so becomes 9999 and
    // borrows from digit 2, leaving 99999999.
    const Case cases[] = {
        {"5", "7", "0"},
        {"7", "5", "2"},
        {"10000", "1", "9999"},
        {"100000005", "100000005", "0"},
        {"100000005", "100000006", "0"},
        {"100000005", "6", "99999999"},
        {kTopUnit, "1", std::string(124, '9')},  // a borrow through 31 digits
        {kMax, kMax, "0"},
        {kMax, "0", kMax},
        {"0", kMax, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ((num(c.a) - num(c.b)).toNumString(), c.difference) << c.a << " - " << c.b;
        TrillionNumber n = num(c.a);
        n -= num(c.b);
        EXPECT_EQ(n.toNumString(), c.difference) << c.a << " -= " << c.b;
    }
    TrillionNumber self = num("123456789");
    const TrillionNumber& same = self;
    // Aliased operands again: borrowing must not read digits this subtraction has already changed,
    // and nothing may be left over.
    self -= same;
    EXPECT_TRUE(self.isZero());
}

TEST_F(TrillionNumberTest, LongOperandsCountNegativesAsZero) {
    EXPECT_EQ((num("5") + 7).toNumString(), "12");
    EXPECT_EQ((num("5") + -3).toNumString(), "5");
    EXPECT_EQ((num("5") - 7).toNumString(), "0");
    // Since -3 counts as zero, taking it away leaves 5 instead of raising the value to 8.
    EXPECT_EQ((num("5") - -3).toNumString(), "5");
    EXPECT_EQ((num("12345") - 45).toNumString(), "12300");
    // The sum is one more than a 32-bit long can hold, so it has to be formed in the digits.
    EXPECT_EQ((num("1") + INT32_MAX).toNumString(), "2147483648");
    TrillionNumber n = num("9999");
    // The first step carries into a second digit and the next borrows it back, so the length has
    // to grow and then shrink: 9999, 10000, 9998.
    n += 1;
    n -= 2;
    EXPECT_EQ(n.toNumString(), "9998");
}

// --- Comparison ----------------------------------------------------------------------------

TEST_F(TrillionNumberTest, ComparesFromTheHighestDigit) {
    struct Case {
        std::string a, b;
        int order;  // sign of a - b
    };
    // The highest differing digit decides, whatever lies below it: 200000000 is 2, 0, 0 and beats
    // 199999999, which is 1, 9999, 9999. The empty text and 0000 are both the plain value zero and
    // compare equal.
    const Case cases[] = {
        {"0", "0", 0},
        {"", "0000", 0},
        {"5", "7", -1},
        {"10000", "9999", 1},
        {"100000005", "100000005", 0},
        {"100000005", "100000006", -1},
        {"200000000", "199999999", 1},
        {kMax, kTopUnit, 1},
        {kTopUnit, std::string(124, '9'), 1},
        {kMax, kMax, 0},
    };
    for (const auto& c : cases) {
        const TrillionNumber a = num(c.a), b = num(c.b);
        // All six operators are held to the same sign, so none can disagree with another, for
        // instance by < and == both being true.
        EXPECT_EQ(a == b, c.order == 0) << c.a << " == " << c.b;
        EXPECT_EQ(a != b, c.order != 0) << c.a << " != " << c.b;
        EXPECT_EQ(a < b, c.order < 0) << c.a << " < " << c.b;
        EXPECT_EQ(a <= b, c.order <= 0) << c.a << " <= " << c.b;
        EXPECT_EQ(a > b, c.order > 0) << c.a << " > " << c.b;
        EXPECT_EQ(a >= b, c.order >= 0) << c.a << " >= " << c.b;
    }
}

TEST_F(TrillionNumberTest, ComparesWithLongsCountingNegativesAsZero) {
    // A consequence of counting negatives as zero: zero equals -3 and is not above it, while 5
    // compares with -3 just as it does with 0.
    EXPECT_TRUE(TrillionNumber() == -3);
    EXPECT_FALSE(TrillionNumber() < -3);
    EXPECT_TRUE(num("5") > -3);
    EXPECT_TRUE(num("5") == 5);
    EXPECT_TRUE(num("5") != 6);
    // 70000 is digits 7 and 0, 65535 is 6 and 5535; the larger low digit on the right must not
    // win.
    EXPECT_TRUE(num("70000") > 65535);
    EXPECT_TRUE(num("2147483647") == INT32_MAX);
    EXPECT_TRUE(num("2147483648") > INT32_MAX);
    EXPECT_TRUE(num("9999") <= 9999);
    EXPECT_TRUE(num("9999") >= 9999);
}

// --- Multiplication by a float -------------------------------------------------------------

// The multiplication rule written out digit by digit over all 32 positions, as a plain array
// of ints with the products held in 64 bits.
std::array<int32_t, 32> literalProduct(std::array<int32_t, 32> d, float x) {
    int64_t carry = 0;
    for (int i = 0; i < 32; ++i) {
        // The digit's own product loses its fraction in the cast to an integer. The addend below
        // restores the fraction of the next higher digit, scaled to this position, so that only
        // the fraction of digit 0 is lost for good.
        int64_t t = carry + static_cast<int64_t>(static_cast<float>(d[i]) * x);
        // For 10001 * 1.5, digit 0 gets 1 from its own product and 15000 % 10000 = 5000 from digit
        // 1, making 5001; digit 1 keeps 1, which reads 15001. Digit i + 1 still holds its old
        // value here because the loop runs upwards. Position 31 has no higher neighbour to draw
        // on.
        if (i < 31) t += static_cast<int64_t>(static_cast<float>(10000 * d[i + 1]) * x) % 10000;
        d[i] = static_cast<int32_t>(t % 10000);
        // After position 31 the last carry is discarded, which wraps the product at 10^128 like a
        // sum.
        carry = t / 10000;
    }
    return d;
}

TEST_F(TrillionNumberTest, MultipliesDigitByDigitInSinglePrecision) {
    struct Case {
        const char* value;
        float factor;
        const char* product;
    };
    // Tracing 99999999 * 1000: digit 0 is 9,999,000 + 3,712 = 10,002,712, so it keeps 2712 and
    // carries 1000. Digit 1 is 9,999,000 + 1000 = 10,000,000, so it keeps 0 and carries 1000 into
    // digit 2. Exact arithmetic would end in 9000 instead, and these cases fix the
    // single-precision result.
    const Case cases[] = {
        {"3", 0.5f, "1"},
        {"10001", 1.5f, "15001"},  // the half of digit 0 is lost, digit 1's half comes down
        {"10000", 1.5f, "15000"},
        {"9999", 2.0f, "19998"},
        {"12345", 1.0f, "12345"},
        {"0", 1000.0f, "0"},
        {"12345", 0.0f, "0"},
        {"12345", -2.0f, "0"},  // a negative factor would make negative digits: zero instead
        {"12345", std::numeric_limits<float>::quiet_NaN(), "0"},
        // Factors above 21.48 make products beyond 32 bits out of large digits.
        {"99990000", 32.0f, "3199680000"},
        {"99990000", 25.0f, "2499759888"},  // float(99,990,000 * 25) rounds to ...749,888
        // float(99,990,000 * 1000) rounds to ...003,712, and that remainder comes down into
        // digit 0: about seven significant places per digit product, as the rule allows.
        {"99999999", 1000.0f, "100000002712"},
        // A carry that passes through a digit reaching exactly 9999 + 1, once and 23 times.
        {"333333336666", 3.0f, "1000000009998"},
        {"3333333333333333333333336666", 3.0f, "10000000000000000000000009998"},
    };
    for (const auto& c : cases) {
        const TrillionNumber n = num(c.value);
        EXPECT_EQ((n * c.factor).toNumString(), c.product) << c.value << " * " << c.factor;
        // The compound form works in place and must agree with the form that makes a new number.
        TrillionNumber m = n;
        m *= c.factor;
        EXPECT_EQ(m.toNumString(), c.product) << c.value << " *= " << c.factor;
    }
}

TEST_F(TrillionNumberTest, MultiplicationFollowsTheDigitRuleOnRandomValues) {
    // A fixed seed makes a failing round come back on the next run with the same library.
    std::mt19937 random(20240612);
    std::uniform_int_distribution<int> anyDigit(0, 9999);
    std::uniform_int_distribution<int> length(0, 32);
    std::uniform_int_distribution<int> kind(0, 5);
    // The largest scale keeps the model itself valid: 10000 * 9999 * 6.0e10 is about 6.0e18, still
    // below the 9.2e18 limit of a 64-bit integer. Converting a larger float would be undefined,
    // and the expected digits would mean nothing.
    const float scales[] = {1.0f, 2.0f, 30.0f, 1000.0f, 1.0e6f, 6.0e10f};
    for (int round = 0; round < 4000; ++round) {
        std::array<int32_t, 32> digits{};
        const int used = length(random);
        for (int i = 0; i < used; ++i) {
            const int k = kind(random);
            // A third of the digits are forced to 0 or 9999, giving gaps and long carries that
            // uniform digits would rarely produce.
            digits[i] = k == 0 ? 0 : k == 1 ? 9999 : anyDigit(random);
        }
        std::string text;
        for (int i = 31; i >= 0; --i) {
            char group[8];
            // Padding to four places keeps the groups aligned: digits 1 and 5 must give 00010005,
            // as 15 would be another number. The leading zeros this leaves are ignored by the
            // parser.
            std::snprintf(group, sizeof group, "%04d", static_cast<int>(digits[i]));
            text += group;
        }
        // The round number cycles through the six scales, so each gets its share of the rounds.
        const float scale = scales[round % std::size(scales)];
        const float factor = std::uniform_real_distribution<float>(0.0f, scale)(random);
        // The model starts from the drawn digits, not from the parsed number, so a parsing mistake
        // cannot slip into both sides.
        const std::array<int32_t, 32> expected = literalProduct(digits, factor);
        const TrillionNumber product = num(text) * factor;
        for (int i = 0; i < 32; ++i) {
            ASSERT_EQ(product.getUnitValue(i), expected[i])
                << text << " * " << factor << " digit " << i;
        }
    }
}

// The growth and bonus factors of the economy lie between one half and a few tens; both sides
// of 21 (where the products of large digits outgrow 32 bits) are covered, with digits biased
// to 0, 9999 and the values just below a carry.
TEST_F(TrillionNumberTest, MultiplicationByEconomyFactorsFollowsTheDigitRule) {
    std::mt19937 random(5150);
    std::uniform_int_distribution<int> anyDigit(0, 9999);
    std::uniform_int_distribution<int> length(0, 32);
    std::uniform_int_distribution<int> kind(0, 7);
    std::uniform_real_distribution<float> anyFactor(0.5f, 25.0f);
    // Besides simple factors, this takes 21 and its close neighbours on both sides.
    const float edges[] = {0.5f, 1.0f, 1.5f, 2.0f, 3.0f, 20.999998f, 21.0f, 21.000002f, 25.0f};
    for (int round = 0; round < 20000; ++round) {
        std::array<int32_t, 32> digits{};
        const int used = length(random);
        for (int i = 0; i < used; ++i) {
            const int k = kind(random);
            // 3333 * 3 is 9999, one short of a carry, and 6666 * 3 is 19998, so these digits let a
            // small incoming carry travel on. Kinds 5 to 7 draw an unbiased digit.
            digits[i] = k == 0   ? 0
                        : k == 1 ? 9999
                        : k == 2 ? 3333
                        : k == 3 ? 6666
                        : k == 4 ? 9990 + anyDigit(random) % 10
                                 : anyDigit(random);
        }
        std::string text;
        for (int i = 31; i >= 0; --i) {
            char group[8];
            std::snprintf(group, sizeof group, "%04d", static_cast<int>(digits[i]));
            text += group;
        }
        const TrillionNumber n = num(text);
        // Every tenth round takes an edge factor. Dividing by 10 first makes the edges advance one
        // at a time, since the round number of such a round is a multiple of 10.
        const float factor = round % 10 == 0 ? edges[(round / 10) % std::size(edges)]
                                             : anyFactor(random);
        const std::array<int32_t, 32> expected = literalProduct(digits, factor);
        const TrillionNumber product = n * factor;
        for (int i = 0; i < 32; ++i) {
            ASSERT_EQ(product.getUnitValue(i), expected[i])
                << n.toNumString() << " * " << factor << " digit " << i;
        }
        // The highest position has to follow the product both ways: 10000 * 0.5 is 5000 and drops
        // from position 1 to 0, while 9999 * 2 rises from 0 to 1.
        ASSERT_EQ(product.getMaxUnitNameIndex(),
                  [&] {
                      // The scan stops at position 0, so a product of zero expects index 0.
                      int top = 31;
                      while (top > 0 && expected[top] == 0) --top;
                      return top;
                  }())
            << n.toNumString() << " * " << factor;
    }
}

TEST_F(TrillionNumberTest, HugeFactorsKeepEveryDigitInRange) {
    // Some of these products do not fit 64 bits, where the digit-by-digit model cannot serve as a
    // reference, so only the range of the digits is checked.
    const float factors[] = {1.0e12f, 3.4e38f, std::numeric_limits<float>::infinity()};
    // 100000005 has a zero digit in the middle. Infinity times zero is NaN, which therefore also
    // has to end up as a digit from 0 to 9999.
    const char* values[] = {"1", "12345", "99999999", "100000005"};
    for (float factor : factors) {
        for (const char* value : values) {
            const TrillionNumber product = num(value) * factor;
            expectDigitsInRange(product, std::string(value));
        }
    }
    // Within range the product stays close to the true one.
    const TrillionNumber product = num("1") * 1.0e12f;
    // The nearest float to 10^12 is 999,999,995,904, which needs no digit 3, so four positions are
    // summed to accept a value on either side. The tolerance is one part in a million.
    const double approx = product.getUnitValue(2) * 1e8 + product.getUnitValue(1) * 1e4 +
                          product.getUnitValue(0) + product.getUnitValue(3) * 1e12;
    EXPECT_NEAR(approx, 1.0e12, 1.0e12 * 1e-6);
}

// --- Ratio ---------------------------------------------------------------------------------

TEST_F(TrillionNumberTest, RatioUsesTheTwoHighestPositions) {
    struct Case {
        std::string a, b;
        float ratio;
    };
    // Positions are counted from the larger operand's top, so 3 and 4 at position 31 still give
    // 0.75. A zero divisor gives 0 instead of infinity or NaN.
    const Case cases[] = {
        {"15000", "20000", 0.75f},
        {"7", "0", 0.0f},
        {"0", "7", 0.0f},
        {"0", "0", 0.0f},
        {"5", "5", 1.0f},
        {"1", "4", 0.25f},
        {"3" + std::string(124, '0'), "4" + std::string(124, '0'), 0.75f},
        {"1", "1000000000000", 0.0f},  // 1 lies below the two highest positions of the other
        {"123456789", "123456789", 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(num(c.a) / num(c.b), c.ratio) << c.a << " / " << c.b;
    }
    // Only positions 2 and 1 of these count: 1,0000,9999 / 2,0000,0000.
    EXPECT_FLOAT_EQ(num("100009999") / num("200000000"), static_cast<float>(1.0e8 / 2.0e8));
}

// --- Unit words ----------------------------------------------------------------------------

TEST_F(TrillionNumberTest, LanguageChoosesTheUnitType) {
    // Language 10 gives type 0; the others tried here, including a negative one, fall back to type
    // 1.
    const struct {
        int language;
        int type;
    } cases[] = {{kJapanese, 0}, {0, 1}, {1, 1}, {2, 1}, {-1, 1}};
    for (const auto& c : cases) {
        TrillionNumber::init(c.language);
        EXPECT_EQ(TrillionNumber::getType(), c.type) << c.language;
        // The value and its save text do not depend on the language.
        const TrillionNumber n = num("100000005");
        EXPECT_EQ(n.toNumString(), "100000005");
        EXPECT_EQ(num(n.toNumString()), n);
    }
}

TEST_F(TrillionNumberTest, UnitNamesOfBothTypes) {
    struct Case {
        int position;
        const char* japanese;
        const char* latin;
    };
    // Units step by 10^4, so K means ten thousand here and M a hundred million. After T the
    // letters run from a at position 5, which puts z at 5 + 25 = 30 and makes 31 start over with
    // aa.
    const Case cases[] = {{0, "", ""},    {1, "万", "K"},   {2, "億", "M"},  {3, "兆", "B"},
                          {4, "京", "T"}, {5, "垓", "a"},   {15, "沙", "k"}, {20, "由", "p"},
                          {30, "營", "z"}, {31, "恵", "aa"}};
    for (const auto& c : cases) {
        TrillionNumber::init(kJapanese);
        EXPECT_EQ(TrillionNumber().getUnitName(c.position), c.japanese) << c.position;
        TrillionNumber::init(kEnglish);
        EXPECT_EQ(TrillionNumber().getUnitName(c.position), c.latin) << c.position;
    }
    // Every word is distinct within its type, so no two positions read alike.
    for (int t = 0; t < 2; ++t) {
        // Starts at 1 because position 0 has no word. The table is one flat array of 32 words per
        // type, hence t * 32 + i.
        for (int i = 1; i < 32; ++i) {
            for (int j = i + 1; j < 32; ++j) {
                EXPECT_NE(TRILLION_UNIT_NAME_ARRAY[t * 32 + i], TRILLION_UNIT_NAME_ARRAY[t * 32 + j]);
            }
        }
    }
}

TEST_F(TrillionNumberTest, UnitStringsInBothTypes) {
    struct Case {
        std::string value;
        int groups;
        const char* japanese;
        const char* latin;
    };
    // Groups beyond the limit are cut off without rounding: 123456789 with two groups keeps 1 and
    // 2345 and drops 6789. The value zero still prints 0, although its only digit would otherwise
    // be skipped.
    const Case cases[] = {
        {"0", 2, "0", "0"},
        {"", 1, "0", "0"},
        {"7", 2, "7", "7"},
        {"9999", 2, "9999", "9999"},
        {"50000", 2, "5万", "5K"},
        {"123456789", 2, "1億2345万", "1M2345K"},
        {"123456789", 1, "1億", "1M"},
        {"123456789", 0, "1億", "1M"},  // fewer than one group shows one
        {"123456789", -4, "1億", "1M"},
        {"123456789", 3, "1億2345万6789", "1M2345K6789"},
        {"123456789", 32, "1億2345万6789", "1M2345K6789"},
        {"100000005", 2, "1億5", "1M5"},  // zero digits are skipped and do not count
        {"1000000000005", 2, "1兆5", "1B5"},
        {kTopUnit, 2, "1恵", "1aa"},
        {kMax, 2, "9999恵9999營", "9999aa9999z"},
    };
    for (const auto& c : cases) {
        // The number is made before the type is switched, so its text has to follow the type in
        // force when it is asked for.
        const TrillionNumber n = num(c.value);
        TrillionNumber::init(kJapanese);
        EXPECT_EQ(n.toUnitString(c.groups), c.japanese) << c.value << " n=" << c.groups;
        TrillionNumber::init(kEnglish);
        EXPECT_EQ(n.toUnitString(c.groups), c.latin) << c.value << " n=" << c.groups;
    }
}

// --- Digit display -------------------------------------------------------------------------

TEST_F(TrillionNumberTest, DigitSlotsCoverConsecutivePositions) {
    using Slot = TrillionNumber::DigitSlot;
    struct Case {
        const char* value;
        std::vector<Slot> slots;  // position, value, label shown, unit shown
    };
    // Slots start at the highest nonzero digit and go down one position each, even past 0 into
    // negative positions, which stay hidden. A zero digit keeps its slot but shows nothing, except
    // that the value 0 shows its label at position 0. Units need a nonzero digit above position 0.
    const Case cases[] = {
        {"10000", {{1, 1, true, true}, {0, 0, false, false}}},
        {"0", {{0, 0, true, false}, {-1, 0, false, false}}},
        {"7", {{0, 7, true, false}, {-1, 0, false, false}, {-2, 0, false, false}}},
        {"100000005", {{2, 1, true, true}, {1, 0, false, false}, {0, 5, true, false}}},
        {"123456789", {{2, 1, true, true}, {1, 2345, true, true}}},
    };
    for (const auto& c : cases) {
        // The size of the span tells getDigitSlots how many slots to fill, so the same number may
        // be cut short or padded.
        std::vector<Slot> slots(c.slots.size());
        num(c.value).getDigitSlots(slots);
        for (size_t j = 0; j < slots.size(); ++j) {
            EXPECT_EQ(slots[j].position, c.slots[j].position) << c.value << " slot " << j;
            EXPECT_EQ(slots[j].value, c.slots[j].value) << c.value << " slot " << j;
            EXPECT_EQ(slots[j].labelShown, c.slots[j].labelShown) << c.value << " slot " << j;
            EXPECT_EQ(slots[j].unitShown, c.slots[j].unitShown) << c.value << " slot " << j;
        }
    }
    TrillionNumber::DigitSlot slot;
    num("10000").getDigitSlots({&slot, 1});
    // Position 0 has no unit, so frames and image numbers start from position 1: position 1 is
    // frame 0 and image 00, position 31 is image 30.
    EXPECT_EQ(slot.unitFrame(), 0);
    EXPECT_EQ(TrillionNumber::getUnitImageName("number/EN/number_skill_digit", slot.position),
              "number/EN/number_skill_digit_00.png");
    EXPECT_EQ(TrillionNumber::getUnitImageName("number/JP/number_coin_head_digit", 31),
              "number/JP/number_coin_head_digit_30.png");
}

TEST_F(TrillionNumberTest, DigitSlotsLayOutEdgeToEdge) {
    using Slot = TrillionNumber::DigitSlot;
    const std::array<float, 2> labelWidths = {10.0f, 40.0f};
    const std::array<float, 2> unitWidths = {12.0f, 14.0f};
    std::array<Slot, 2> slots;
    std::array<TrillionNumber::SlotPlacement, 2> at;

    // With two slots, digits 1 and 2345 show a label and a unit each, while 6789 gets no slot.
    num("123456789").getDigitSlots(slots);  // label, unit, label, unit
    float end = TrillionNumber::layoutDigitSlots(slots, labelWidths, unitWidths, 8.0f, true,
                                                 100.0f, at);
    // The gap of 8 stands between neighbouring pieces but not after the last: 100 + 10 + 8 = 118,
    // + 12 + 8 = 138, + 40 + 8 = 186, and + 14 ends at 200.
    EXPECT_FLOAT_EQ(at[0].labelX, 100.0f);
    EXPECT_FLOAT_EQ(at[0].unitX, 118.0f);
    EXPECT_FLOAT_EQ(at[1].labelX, 138.0f);
    EXPECT_FLOAT_EQ(at[1].unitX, 186.0f);
    EXPECT_FLOAT_EQ(end, 200.0f);

    // Leftwards from an anchor at 200 gives the same places; the result is the left end.
    float start = TrillionNumber::layoutDigitSlots(slots, labelWidths, unitWidths, 8.0f, false,
                                                   200.0f, at);
    EXPECT_FLOAT_EQ(start, 100.0f);
    EXPECT_FLOAT_EQ(at[0].labelX, 100.0f);
    EXPECT_FLOAT_EQ(at[1].unitX, 186.0f);

    // A hidden second slot takes no room.
    num("10000").getDigitSlots(slots);
    // Only the first label and unit count, 10 + 12 = 22, although widths of 40 and 14 are passed
    // for the hidden slot.
    end = TrillionNumber::layoutDigitSlots(slots, labelWidths, unitWidths, 0.0f, true, 0.0f, at);
    EXPECT_FLOAT_EQ(at[0].unitX, 10.0f);
    EXPECT_FLOAT_EQ(end, 22.0f);

    TrillionNumber::init(kJapanese);
    // The gap depends on the unit type: none for type 0, the constant's own value for type 1. It
    // is read after init(), so the order of these lines matters.
    EXPECT_FLOAT_EQ(TrillionNumber::getUnitGap(TrillionNumber::kMenuUnitGap), 0.0f);
    TrillionNumber::init(kEnglish);
    EXPECT_FLOAT_EQ(TrillionNumber::getUnitGap(TrillionNumber::kMenuUnitGap), 8.0f);
    EXPECT_FLOAT_EQ(TrillionNumber::getUnitGap(TrillionNumber::kHeaderUnitGap), 7.0f);
}

// --- Cross-check against GMP ---------------------------------------------------------------

struct Mpz {
    // Owned by this object: initialized in the constructor and cleared once in the destructor. A
    // copied mpz_t would share its storage and be cleared twice, which is why copying is deleted.
    mpz_t v;
    Mpz() { mpz_init(v); }
    ~Mpz() { mpz_clear(v); }
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;
    std::string text() const {
        // mpz_get_str needs room for a possible sign and the terminating zero on top of the
        // digits. The returned string copies the text before the buffer goes away.
        std::vector<char> buffer(mpz_sizeinbase(v, 10) + 2);
        return mpz_get_str(buffer.data(), 10, v);
    }
};

// The value from the digits alone, independent of the number's own text conversions.
void toMpz(const TrillionNumber& n, Mpz& out) {
    mpz_set_ui(out.v, 0);
    // From the top down, each step multiplies by 10000 and adds the next digit, so digits 1 and
    // 2345 give 1 * 10000 + 2345 = 12345.
    for (int i = 31; i >= 0; --i) {
        mpz_mul_ui(out.v, out.v, 10000);
        mpz_add_ui(out.v, out.v, static_cast<unsigned long>(n.getUnitValue(i)));
    }
}

// Decimal text of 0 ... 128 places, leading zeros allowed, with long runs of nines and zeros
// so that carries and borrows travel far.
std::string randomDecimal(std::mt19937& random) {
    // Zero places gives the empty text, so that case is drawn here too.
    const int places = std::uniform_int_distribution<int>(0, 128)(random);
    std::string text;
    while (static_cast<int>(text.size()) < places) {
        const int run = std::uniform_int_distribution<int>(1, 24)(random);
        // A quarter of the runs are nines, a quarter zeros and the other half random digits; the
        // last run is cut at the drawn length.
        const int kind = std::uniform_int_distribution<int>(0, 3)(random);
        for (int k = 0; k < run && static_cast<int>(text.size()) < places; ++k) {
            text += kind == 0   ? '9'
                    : kind == 1 ? '0'
                                : static_cast<char>('0' + random() % 10);
        }
    }
    return text;
}

class TrillionNumberGmpTest : public TrillionNumberTest {
protected:
    void SetUp() override {
        // The base step has to run as well, since the inherited TearDown relies on the type it
        // saves.
        TrillionNumberTest::SetUp();
        mpz_ui_pow_ui(modulus.v, 10, 128);
    }
    void set(Mpz& out, const std::string& text) {
        // mpz_set_str rejects an empty string, while TrillionNumber reads it as zero, so the
        // reference is set by hand.
        if (text.empty()) {
            mpz_set_ui(out.v, 0);
        } else {
            // Base 10 is given outright because base 0 would take the leading zeros of these texts
            // for octal.
            mpz_set_str(out.v, text.c_str(), 10);
        }
    }
    void expectSame(const TrillionNumber& n, const Mpz& expected, const std::string& what) {
        // Digits are compared before text, so a failure tells wrong arithmetic from wrong
        // printing. The member actual is overwritten by each call.
        toMpz(n, actual);
        ASSERT_EQ(mpz_cmp(actual.v, expected.v), 0)
            << what << ": " << actual.text() << " instead of " << expected.text();
        ASSERT_EQ(n.toNumString(), expected.text()) << what;
        n.toNumString(kept);
        ASSERT_EQ(kept, expected.text()) << what;
    }
    Mpz modulus, actual;
    std::string kept;  // refilled by every check, over texts of every length
};

TEST_F(TrillionNumberGmpTest, TextAndArithmeticMatchGmpOnRandomValues) {
    std::mt19937 random(77001);
    Mpz a, b, r;
    for (int round = 0; round < 5000; ++round) {
        const std::string ta = randomDecimal(random), tb = randomDecimal(random);
        const TrillionNumber x = num(ta), y = num(tb);
        set(a, ta);
        set(b, tb);
        expectSame(x, a, "parse " + ta);
        EXPECT_EQ(num(x.toNumString()), x);

        mpz_add(r.v, a.v, b.v);
        // The reference integer has no upper limit, so the carry out of position 31 is removed by
        // reducing modulo 10^128.
        mpz_mod(r.v, r.v, modulus.v);
        expectSame(x + y, r, ta + " + " + tb);

        // GMP would go negative here, so the reference applies the rule that stops at zero itself.
        if (mpz_cmp(a.v, b.v) < 0) {
            mpz_set_ui(r.v, 0);
        } else {
            mpz_sub(r.v, a.v, b.v);
        }
        expectSame(x - y, r, ta + " - " + tb);

        const int order = mpz_cmp(a.v, b.v);
        ASSERT_EQ(x < y, order < 0) << ta << " < " << tb;
        ASSERT_EQ(x == y, order == 0) << ta << " == " << tb;
        ASSERT_EQ(x > y, order > 0) << ta << " > " << tb;

        // The 32 random bits are read as a signed value, so about half the rounds add a negative
        // long, which std::max turns into the zero that the number should use.
        const int32_t n = static_cast<int32_t>(random());
        mpz_add_ui(r.v, a.v, static_cast<unsigned long>(std::max(n, 0)));
        mpz_mod(r.v, r.v, modulus.v);
        expectSame(x + n, r, ta + " + long " + std::to_string(n));
    }
}

// Multiplying by a power of two is exact under the single-precision rule (from 1/16, where the
// base still divides evenly, up into the range of factors applied in steps).
TEST_F(TrillionNumberGmpTest, PowerOfTwoProductsMatchGmp) {
    std::mt19937 random(424242);
    Mpz a, r;
    for (int round = 0; round < 3000; ++round) {
        const std::string ta = randomDecimal(random);
        // The lower end is -4 because 10000 = 16 * 625: the remainder passed down from a higher
        // digit is still a whole number at 1/16. For 10001 / 16, digit 1 passes down 625 and digit
        // 0 adds nothing, giving 625.
        const int exponent = std::uniform_int_distribution<int>(-4, 48)(random);
        set(a, ta);
        if (exponent >= 0) {
            mpz_mul_2exp(r.v, a.v, static_cast<mp_bitcnt_t>(exponent));
        } else {
            // Rounds down, as the number does when it drops the fraction of digit 0.
            mpz_fdiv_q_2exp(r.v, a.v, static_cast<mp_bitcnt_t>(-exponent));
        }
        // Large values shifted left pass 10^128 and have to wrap in the reference as well.
        mpz_mod(r.v, r.v, modulus.v);
        expectSame(num(ta) * std::ldexp(1.0f, exponent), r,
                   ta + " * 2^" + std::to_string(exponent));
    }
}

TEST_F(TrillionNumberGmpTest, TextOfEveryDigitValue) {
    Mpz expected;
    for (int v = 0; v < 10000; ++v) {
        char text[48];
        // The value stands at positions 3, 1 and 0 in changing company, 9999 - v at position 1
        // being its complement: v = 7 gives 7, 0007, 9992, 0007. The first group is unpadded, so
        // it also covers top groups of one to four characters, and v = 0 leaves zeros that must
        // not be printed.
        std::snprintf(text, sizeof text, "%d%04d%04d%04d", v, v, 9999 - v, v);
        const TrillionNumber n = num(text);
        set(expected, text);
        expectSame(n, expected, text);
        // The unit text writes each digit without leading zeros.
        ASSERT_EQ(TrillionNumber(v).toUnitString(1), std::to_string(v));
    }
}

}  // namespace
