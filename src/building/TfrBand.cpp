#include "building/TfrBand.h"

#include "document/TfrBandView.h"
#include "document/TfrGlobals.h"
#include "document/TfrView.h"
#include "platform/rtl/VariantArithmetic.h"
#include "platform/script/TfrParser.h"

namespace fr {

void TfrBand::SetDataSource(std::string_view text) {
    if (BandType == kBandGroupHeader) {
        SetGroupCondition(text);
    } else {
        DataSource = text;
    }
}

void TfrBand::SetGroupCondition(std::string_view text) {
    // Any text is its own prepared form; the parser only compiles it ahead.
    GroupCondition = ExpressionParser ? ExpressionParser->Prepare(text) : std::string(text);
}

bool TfrBand::HasCrossObjects() const {
    for (const TfrView* object : BandObjects) {
        if (object->OwnerBand != this) return true;
    }
    return false;
}

void TfrBand::RegisterAccumulator(std::string_view key, Variant value) {
    Accumulators.set(key, std::move(value));
}

Variant TfrBand::AccumulatorValue(std::string_view key) const {
    Variant value = Accumulators.value(key);
    if (KeyPiece(key, 2) == std::string(1, kAggregateAvg))
        value = VarDivide(value, AccumulatedRecords);
    return value;
}

std::string KeyPiece(std::string_view key, int n) {
    std::size_t start = 0;
    for (int piece = 1;; ++piece) {
        const std::size_t end = key.find(kKeySeparator, start);
        if (end == std::string_view::npos) return {};
        if (piece == n) return std::string(key.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace fr
