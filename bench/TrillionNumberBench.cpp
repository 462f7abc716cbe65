// TrillionNumber beside GMP on the same values, in one binary so one run gives the ratio.
// BM_Trillion<Op>/<d> and BM_Gmp<Op>/<d> work on numbers of d decimal places (8, 40, 120).
//
//   Add        x += b, in place (GMP: mpz_add(x, x, b))
//   Sub        saturating x -= b, in place (GMP: compare, then mpz_sub(x, x, b))
//   Compare    a < c, for values that differ only in their lowest place (the longest scan)
//   Mul        a * 1.15f (GMP: times the exact rational value of the float, truncated)
//   MulWalk    x *= 1.0007f, each product the next one's operand (the latency of a growth walk)
//   NumText    exact decimal text as a new std::string
//   NumTextReuse  the same text into storage kept between calls (GMP: its character buffer)
//   UnitText   the two highest non-zero groups with unit words
//
// Add and Sub update one of kSlots separate values in turn, as a battle frame updates the hit
// points of many units, and set every value back to its start after kRounds passes, so that
// the values keep their size. For Sub, a starts with 9 and b with 10, so kRounds subtractions
// of b never reach zero.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/TrillionNumber.h"
#include "core/UnitWords.h"

namespace {

constexpr float kFactor = 1.15f;

// A decimal text of exactly `places` places (no leading zero), from a fixed seed.
std::string randomText(int places, uint64_t seed) {
    std::mt19937_64 random(seed);
    std::string text;
    text += static_cast<char>('1' + random() % 9);
    while (static_cast<int>(text.size()) < places) text += static_cast<char>('0' + random() % 10);
    return text;
}

// The operands of one size: a > b, and c differs from a only in its lowest place.
struct Operands {
    std::string a, b, c;
    explicit Operands(int places) : a(randomText(places, 7)), b(randomText(places, 11)) {
        if (a < b) std::swap(a, b);
        c = a;
        c.back() = c.back() == '9' ? '8' : static_cast<char>(c.back() + 1);  // c = a +- 1
        if (c < a) std::swap(a, c);                                          // a < c
    }
};

struct Mpz {
    mpz_t v;
    Mpz() { mpz_init(v); }
    explicit Mpz(const std::string& text) { mpz_init_set_str(v, text.c_str(), 10); }
    ~Mpz() { mpz_clear(v); }
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;
};

int places(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

constexpr int kSlots = 16;
constexpr int kRounds = 8;

// Runs `step(slot)` on the slots in turn and `reset()` after every kRounds passes.
template <class Step, class Reset>
void runInPlace(benchmark::State& state, Step step, Reset reset) {
    int slot = 0;
    int round = 0;
    for (auto _ : state) {
        step(slot);
        if (++slot == kSlots) {
            slot = 0;
            if (++round == kRounds) {
                round = 0;
                reset();
            }
        }
    }
}

struct MpzSlots {
    mpz_t v[kSlots];
    MpzSlots() {
        for (auto& x : v) mpz_init(x);
    }
    ~MpzSlots() {
        for (auto& x : v) mpz_clear(x);
    }
    MpzSlots(const MpzSlots&) = delete;
    MpzSlots& operator=(const MpzSlots&) = delete;
};

// For Sub: a leading 9 and a leading 10 keep a - kRounds * b above zero.
Operands subtractOperands(int places) {
    Operands o(places);
    o.a[0] = '9';
    o.b[0] = '1';
    o.b[1] = '0';
    return o;
}

// --- Add ------------------------------------------------------------------------------------

void BM_TrillionAdd(benchmark::State& state) {
    const Operands o(places(state));
    const TrillionNumber a(o.a), b(o.b);
    TrillionNumber x[kSlots];
    auto reset = [&] {
        for (auto& v : x) v = a;
    };
    reset();
    runInPlace(
        state,
        [&](int slot) {
            x[slot] += b;
            benchmark::DoNotOptimize(x[slot]);
        },
        reset);
}

void BM_GmpAdd(benchmark::State& state) {
    const Operands o(places(state));
    Mpz a(o.a), b(o.b);
    MpzSlots x;
    auto reset = [&] {
        for (auto& v : x.v) mpz_set(v, a.v);
    };
    reset();
    runInPlace(
        state,
        [&](int slot) {
            mpz_add(x.v[slot], x.v[slot], b.v);
            benchmark::ClobberMemory();
        },
        reset);
}

// --- Saturating subtract ----------------------------------------------------------------------

void BM_TrillionSub(benchmark::State& state) {
    const Operands o = subtractOperands(places(state));
    const TrillionNumber a(o.a), b(o.b);
    TrillionNumber x[kSlots];
    auto reset = [&] {
        for (auto& v : x) v = a;
    };
    reset();
    runInPlace(
        state,
        [&](int slot) {
            x[slot] -= b;
            benchmark::DoNotOptimize(x[slot]);
        },
        reset);
}

void BM_GmpSub(benchmark::State& state) {
    const Operands o = subtractOperands(places(state));
    Mpz a(o.a), b(o.b);
    MpzSlots x;
    auto reset = [&] {
        for (auto& v : x.v) mpz_set(v, a.v);
    };
    reset();
    runInPlace(
        state,
        [&](int slot) {
            if (mpz_cmp(x.v[slot], b.v) < 0) {
                mpz_set_ui(x.v[slot], 0);
            } else {
                mpz_sub(x.v[slot], x.v[slot], b.v);
            }
            benchmark::ClobberMemory();
        },
        reset);
}

// --- Compare ----------------------------------------------------------------------------------

void BM_TrillionCompare(benchmark::State& state) {
    const Operands o(places(state));
    TrillionNumber a(o.a), c(o.c);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(c);
        bool less = a < c;
        benchmark::DoNotOptimize(less);
    }
}

void BM_GmpCompare(benchmark::State& state) {
    const Operands o(places(state));
    Mpz a(o.a), c(o.c);
    for (auto _ : state) {
        benchmark::ClobberMemory();
        bool less = mpz_cmp(a.v, c.v) < 0;
        benchmark::DoNotOptimize(less);
    }
}

// --- Multiply by a float ----------------------------------------------------------------------

void BM_TrillionMul(benchmark::State& state) {
    const Operands o(places(state));
    TrillionNumber a(o.a), r;
    float factor = kFactor;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(factor);
        r = a * factor;
        benchmark::DoNotOptimize(r);
    }
}

// A growth walk: each product is the next one's operand, as a value grows level by level.
// The value starts over every kWalk steps, so that it keeps its size.
void BM_TrillionMulWalk(benchmark::State& state) {
    constexpr int kWalk = 256;
    const Operands o(places(state));
    const TrillionNumber a(o.a);
    TrillionNumber x = a;
    float factor = 1.0007f;
    int step = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(factor);
        x *= factor;
        if (++step == kWalk) {
            step = 0;
            x = a;
        }
    }
    benchmark::DoNotOptimize(x);
}

void BM_GmpMul(benchmark::State& state) {
    const Operands o(places(state));
    Mpz a(o.a), r;
    mpq_t factor;
    mpq_init(factor);
    mpq_set_d(factor, static_cast<double>(kFactor));
    for (auto _ : state) {
        mpz_mul(r.v, a.v, mpq_numref(factor));
        mpz_tdiv_q(r.v, r.v, mpq_denref(factor));
        benchmark::DoNotOptimize(r.v);
        benchmark::ClobberMemory();
    }
    mpq_clear(factor);
}

// --- Decimal text -----------------------------------------------------------------------------

void BM_TrillionNumText(benchmark::State& state) {
    const Operands o(places(state));
    TrillionNumber a(o.a);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        std::string text = a.toNumString();
        benchmark::DoNotOptimize(text);
    }
}

void BM_GmpNumText(benchmark::State& state) {
    const Operands o(places(state));
    Mpz a(o.a);
    std::vector<char> buffer(mpz_sizeinbase(a.v, 10) + 2);
    for (auto _ : state) {
        benchmark::ClobberMemory();
        std::string text = mpz_get_str(buffer.data(), 10, a.v);
        benchmark::DoNotOptimize(text);
    }
}

// The same texts written into storage kept from one call to the next: our string is filled
// again, GMP writes into its character buffer (no std::string at all).
void BM_TrillionNumTextReuse(benchmark::State& state) {
    const Operands o(places(state));
    TrillionNumber a(o.a);
    std::string text;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        a.toNumString(text);
        benchmark::DoNotOptimize(text);
        benchmark::ClobberMemory();
    }
}

void BM_GmpNumTextReuse(benchmark::State& state) {
    const Operands o(places(state));
    Mpz a(o.a);
    std::vector<char> buffer(mpz_sizeinbase(a.v, 10) + 2);
    for (auto _ : state) {
        benchmark::ClobberMemory();
        const char* text = mpz_get_str(buffer.data(), 10, a.v);
        benchmark::DoNotOptimize(text);
        benchmark::ClobberMemory();
    }
}

// --- Unit text --------------------------------------------------------------------------------

void BM_TrillionUnitText(benchmark::State& state) {
    const Operands o(places(state));
    TrillionNumber a(o.a);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        std::string text = a.toUnitString(2);
        benchmark::DoNotOptimize(text);
    }
}

// GMP has no unit words: take its decimal text and name the two highest non-zero groups of
// four places.
void BM_GmpUnitText(benchmark::State& state) {
    const Operands o(places(state));
    Mpz a(o.a);
    std::vector<char> buffer(mpz_sizeinbase(a.v, 10) + 2);
    const std::string_view* words = TRILLION_UNIT_NAME_ARRAY + TRILLION_UNIT_POSITION_COUNT;
    for (auto _ : state) {
        benchmark::ClobberMemory();
        const char* digits = mpz_get_str(buffer.data(), 10, a.v);
        const int length = static_cast<int>(std::char_traits<char>::length(digits));
        std::string text;
        int shown = 0;
        for (int position = (length - 1) / 4; position >= 0 && shown < 2; --position) {
            const int end = length - 4 * position;
            const int begin = std::max(end - 4, 0);
            int group = 0;
            for (int i = begin; i < end; ++i) group = group * 10 + (digits[i] - '0');
            if (group == 0) continue;
            text += std::to_string(group);
            text += words[position];
            ++shown;
        }
        if (text.empty()) text.push_back('0');
        benchmark::DoNotOptimize(text);
    }
}

#define QM_SIZES Arg(8)->Arg(40)->Arg(120)
BENCHMARK(BM_TrillionAdd)->QM_SIZES;
BENCHMARK(BM_GmpAdd)->QM_SIZES;
BENCHMARK(BM_TrillionSub)->QM_SIZES;
BENCHMARK(BM_GmpSub)->QM_SIZES;
BENCHMARK(BM_TrillionCompare)->QM_SIZES;
BENCHMARK(BM_GmpCompare)->QM_SIZES;
BENCHMARK(BM_TrillionMul)->QM_SIZES;
BENCHMARK(BM_GmpMul)->QM_SIZES;
BENCHMARK(BM_TrillionMulWalk)->QM_SIZES;
BENCHMARK(BM_TrillionNumText)->QM_SIZES;
BENCHMARK(BM_GmpNumText)->QM_SIZES;
BENCHMARK(BM_TrillionNumTextReuse)->QM_SIZES;
BENCHMARK(BM_GmpNumTextReuse)->QM_SIZES;
BENCHMARK(BM_TrillionUnitText)->QM_SIZES;
BENCHMARK(BM_GmpUnitText)->QM_SIZES;

}  // namespace
