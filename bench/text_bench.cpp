// Text forms are written for every row of every list and every line of a receipt: they must stay
// far below a microsecond each.
#include "core/text/date_text.h"
#include "core/text/money_text.h"
#include "core/text/number_input.h"
#include "core/text/number_text.h"

#include <benchmark/benchmark.h>

namespace {

using namespace pdv::core;

// The amount grows by a cent on each pass, so every call formats a new value. DoNotOptimize keeps
// each result from being thrown away as unused.
void BM_MoneyText(benchmark::State& state) {
    double amount = 1234567.891;
    for (auto _ : state) {
        benchmark::DoNotOptimize(moneyText(amount));
        amount += 0.01;
    }
}
BENCHMARK(BM_MoneyText);

void BM_FixedText(benchmark::State& state) {
    double value = 12.3456;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixedText(value, 2));
        value += 0.01;
    }
}
BENCHMARK(BM_FixedText);

// The start sits on a half-cent, and it steps by a tenth of a cent, so the rounding is timed on
// values on both sides of a half.
void BM_RoundToCents(benchmark::State& state) {
    double value = 10.005;
    for (auto _ : state) {
        benchmark::DoNotOptimize(roundToCents(value));
        value += 0.001;
    }
}
BENCHMARK(BM_RoundToCents);

// The second value, 16, is the length of the typed text. The same full money entry is reformatted
// from an empty previous value on every pass.
void BM_FormatEditUpdate(benchmark::State& state) {
    const auto money = AmountTypingRule::money();
    const TextEditValue typed{"R$ 1.234.567,891", 16};
    for (auto _ : state) {
        benchmark::DoNotOptimize(money.formatEditUpdate({}, typed));
    }
}
BENCHMARK(BM_FormatEditUpdate);

// A fixed moment with microseconds, so each pass formats the same date.
void BM_QueryDateText(benchmark::State& state) {
    const DateTime at{2024, 3, 5, 14, 22, 31, 123456};
    for (auto _ : state) {
        benchmark::DoNotOptimize(queryDateText(at));
    }
}
BENCHMARK(BM_QueryDateText);

} // namespace
