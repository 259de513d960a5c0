// Formatting amounts by pattern: FormatFloat('#,##0.00', v) on 1,000,000 values against
// the floor of the same work in plain C++, std::to_chars with two places and the thousands
// separators put in, each value into a string of its own as FormatFloat gives it.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/rtl/FormatFloat.h"

namespace {

constexpr std::size_t kValues = 1'000'000;

// Amounts of reports: cents up to ten million, one in five negative.
const std::vector<double>& amounts() {
    static const std::vector<double> values = [] {
        std::mt19937_64 random(14);
        std::uniform_int_distribution<std::int64_t> cents(0, 1'000'000'000);
        std::vector<double> v(kValues);
        for (std::size_t i = 0; i < kValues; ++i) {
            double amount = static_cast<double>(cents(random)) / 100.0;
            v[i] = i % 5 == 0 ? -amount : amount;
        }
        return v;
    }();
    return values;
}

void BM_FormatFloat(benchmark::State& state) {
    const auto& values = amounts();
    const fr::TFormatSettings settings;
    for (auto _ : state) {
        for (double value : values) {
            std::string text = fr::FormatFloat("#,##0.00", value, settings);
            benchmark::DoNotOptimize(text.data());
        }
    }
}
BENCHMARK(BM_FormatFloat)->Unit(benchmark::kMillisecond);

std::string toCharsGrouped(double value) {
    char digits[64];
    char* end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2).ptr;
    const char* first = digits;
    std::string text;
    if (*first == '-') {
        text += '-';
        ++first;
    }
    const char* point = end - 3;
    for (const char* p = first; p < point; ++p) {
        text += *p;
        auto left = point - p - 1;
        if (left > 0 && left % 3 == 0) text += ',';
    }
    text.append(point, static_cast<std::size_t>(end - point));
    return text;
}

void BM_ToCharsGrouped(benchmark::State& state) {
    const auto& values = amounts();
    for (auto _ : state) {
        for (double value : values) {
            std::string text = toCharsGrouped(value);
            benchmark::DoNotOptimize(text.data());
        }
    }
}
BENCHMARK(BM_ToCharsGrouped)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
