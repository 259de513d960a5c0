// Cost of evaluating a report footer's prepared expression, [SUM([Price]*[Qty])] * 1.2 + 5,
// with a value callback answering from a table, against the floor: the same arithmetic
// compiled in C++ on variants, with the sum already at hand. An iteration is 1,000,000
// evaluations, so its time in milliseconds is the time of one evaluation in nanoseconds.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

#include "platform/FormatSettings.h"
#include "platform/rtl/VariantArithmetic.h"
#include "platform/script/TfrParser.h"

namespace {

using namespace fr;

constexpr int kEvaluations = 1000000;
const char* const kFooter = "[SUM([Price]*[Qty])] * 1.2 + 5";

void BM_PreparedFooterExpression(benchmark::State& state) {
    FormatSettings::setDecimalSeparator('.');
    const std::unordered_map<std::string, Variant> table = {
        {"SUM([Price]*[Qty])", 1234.5}, {"PRICE", 2.5}, {"QTY", 3}};
    TfrParser parser;
    parser.OnGetValue = [&](const std::string& name, Variant& value) {
        auto found = table.find(name);
        if (found != table.end()) value = found->second;
    };
    const std::string prepared = parser.Prepare(kFooter);
    for (auto _ : state) {
        for (int i = 0; i < kEvaluations; ++i)
            benchmark::DoNotOptimize(parser.Evaluate(prepared));
    }
}
BENCHMARK(BM_PreparedFooterExpression)->Unit(benchmark::kMillisecond);

void BM_CompiledFooterArithmetic(benchmark::State& state) {
    Variant sum = 1234.5;
    const Variant factor = 1.2;
    const Variant offset = 5;
    for (auto _ : state) {
        for (int i = 0; i < kEvaluations; ++i) {
            benchmark::DoNotOptimize(sum);
            benchmark::DoNotOptimize(VarAdd(VarMultiply(sum, factor), offset));
        }
    }
}
BENCHMARK(BM_CompiledFooterArithmetic)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
