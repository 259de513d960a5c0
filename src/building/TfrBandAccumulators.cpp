// The accumulators behind the aggregate functions. Each record of a data band adds to them,
// the band that prints them resets them; a group header stores its condition's value through
// the same reset.
//
// A band that crosses the cross bands keeps its accumulators per cross column: it registers a
// key with the column piece "0", and the data band copies that key once per column, with the
// column number in place of the "0", as the column's first cell prints. A column's copies add
// the cell's values as its cells print; the other keys add once per record.
//
// Each accumulator counts the records it took since its own reset, and an average divides by
// that count: the reset of one footer leaves the averages of the others whole.
#include <charconv>

#include "building/TfrBand.h"
#include "document/CurrentState.h"
#include "document/TfrBandView.h"
#include "document/TfrGlobals.h"
#include "document/TfrPage.h"
#include "platform/CodePage.h"
#include "platform/Restore.h"
#include "platform/rtl/Trim.h"
#include "platform/rtl/VariantArithmetic.h"
#include "platform/script/TfrParser.h"

namespace fr {
namespace {

// Band names never start with a digit: a key that does has a column piece.
bool HasColumnPiece(std::string_view key) {
    return !key.empty() && key.front() >= '0' && key.front() <= '9';
}

// The column of a key with a column piece; 0 for the pattern "0" and a piece that is no number.
std::int32_t KeyColumn(std::string_view key) {
    const std::size_t end = key.find(kKeySeparator);
    std::int32_t column = 0;
    const char* last = key.data() + (end == std::string_view::npos ? key.size() : end);
    const auto [stop, error] = std::from_chars(key.data(), last, column);
    return error == std::errc() && stop == last ? column : 0;
}

std::string_view WithoutColumnPiece(std::string_view key) {
    const std::size_t end = key.find(kKeySeparator);
    return end == std::string_view::npos ? std::string_view() : key.substr(end + 1);
}

Variant InitialValue(char code) {
    return code == kAggregateMin ? Variant(1e300) : Variant(0);
}

// The last expression evaluated for a record: neighbouring accumulators of one expression
// evaluate it once.
struct EvaluatedExpression {
    std::string text;
    Variant value = Variant(0);
};

TfrBand::AccumulatorState& StateOf(TfrBand& band, int index) {
    const auto at = static_cast<std::size_t>(index);
    if (band.AccumulatorStates.size() <= at) band.AccumulatorStates.resize(at + 1);
    return band.AccumulatorStates[at];
}

// Adds the current record to accumulator index of band, under key without column piece.
void AddRecord(TfrBand& band, int index, std::string_view key, EvaluatedExpression& last) {
    const std::string_view codePiece = KeyPiece(key, 2);
    const char code = codePiece.empty() ? '\0' : codePiece.front();
    Variant v = Variant(0);
    if (code != kAggregateCount) {
        const std::string_view expression = KeyPiece(key, 3);
        if (expression != last.text) {
            v = ExpressionParser->Evaluate(expression);
            last.text = expression;
            last.value = v;
        } else {
            v = last.value;
        }
    }
    TfrBand::AccumulatorState& state = StateOf(band, index);
    ++state.records;  // whatever the visibility
    if (!band.Visible && Trim(KeyPiece(key, 4)) != "1") return;
    Variant value = band.Accumulators.valueAt(index);
    if (value.isNull()) value = Variant(0);
    if (v.isNull()) v = Variant(0);
    switch (code) {
        case kAggregateSum:
        case kAggregateAvg:
            value = VarAdd(value, v);
            break;
        case kAggregateMin:
            if (VarCompare(v, value) < 0) value = v;
            break;
        case kAggregateMax:
            // From the first value on: a maximum of negative values is not 0.
            if (!state.taken || VarCompare(v, value) > 0) value = v;
            break;
        case kAggregateCount:
            value = VarAdd(value, Variant(1));
            break;
        default:
            return;
    }
    state.taken = 1;
    band.Accumulators.setValueAt(index, std::move(value));
}

}  // namespace

void TfrBand::AccumulateAggregates() {
    if (!ExpressionParser) return;
    // The record's own data, whatever cell printed last.
    const Restore<TfrBand*> current(CurrentBand);
    CurrentBand = this;
    EvaluatedExpression last;
    for (int i = 0; i < Accumulators.count(); ++i) {
        // A copy: evaluating the key's expression may add keys and move the names.
        const std::string key = Accumulators.nameAt(i);
        if (HasColumnPiece(key)) continue;  // added to as the column's cells print
        AddRecord(*this, i, key, last);
    }
    ++AccumulatedRecords;
}

void TfrBand::AccumulateColumnAggregates() {
    if (!ExpressionParser) return;
    const std::int32_t column = Page->ColumnNumber;
    if (column < 1) return;
    if (column > CopiedColumns) {
        // The column's first cell: copies of the pattern keys, each with the pattern's value,
        // the key's initial value (MIN starts from 1e300).
        const std::string number = std::to_string(column);
        const int patterns = Accumulators.count();
        for (int i = 0; i < patterns; ++i) {
            const std::string& key = Accumulators.nameAt(i);
            if (KeyPiece(key, 1) != "0") continue;
            std::string copy = number + key.substr(1);
            if (Accumulators.indexOf(copy) < 0)
                Accumulators.append(std::move(copy), Accumulators.valueAt(i));
        }
        CopiedColumns = column;
    }
    EvaluatedExpression last;
    for (int i = 0; i < Accumulators.count(); ++i) {
        const std::string key = Accumulators.nameAt(i);  // a copy, as above
        if (!HasColumnPiece(key) || KeyColumn(key) != column) continue;
        AddRecord(*this, i, WithoutColumnPiece(key), last);
    }
}

void TfrBand::ResetAggregates() {
    if (BandType == kBandGroupHeader) {
        if (!ExpressionParser) return;
        const Restore<TfrBand*> current(CurrentBand);
        for (TfrBand* header = this; header; header = header->NextBand.get()) {
            CurrentBand = header;
            header->GroupValue = ExpressionParser->Evaluate(header->GroupCondition);
        }
        return;
    }
    TfrBand* holder = AggregateBand;
    if (!holder) return;
    const CodePage& codePage = CodePage::ansi();
    TfrVariables& accumulators = holder->Accumulators;
    for (int i = 0; i < accumulators.count(); ++i) {
        const std::string& key = accumulators.nameAt(i);
        const bool column = HasColumnPiece(key);
        if (!codePage.sameText(KeyPiece(key, column ? 2 : 1), Name)) continue;
        const std::string_view code = KeyPiece(key, column ? 3 : 2);
        accumulators.setValueAt(i, InitialValue(code.empty() ? '\0' : code.front()));
        StateOf(*holder, i) = {};
    }
    holder->AccumulatedRecords = 0;
}

void TfrBand::RegisterAccumulator(std::string_view key, Variant value) {
    Accumulators.set(key, std::move(value));
    StateOf(*this, Accumulators.indexOf(key)) = {};
}

Variant TfrBand::AccumulatorValue(std::string_view key) const {
    const int index = Accumulators.indexOf(key);
    if (index < 0) return Variant::null();
    Variant value = Accumulators.valueAt(index);
    if (KeyPiece(key, HasColumnPiece(key) ? 3 : 2) == std::string(1, kAggregateAvg)) {
        const auto at = static_cast<std::size_t>(index);
        const std::int32_t records =
            at < AccumulatorStates.size() ? AccumulatorStates[at].records : 0;
        value = VarDivide(value, Variant(records));
    }
    return value;
}

std::string_view KeyPiece(std::string_view key, int n) {
    std::size_t start = 0;
    for (int piece = 1;; ++piece) {
        const std::size_t end = key.find(kKeySeparator, start);
        if (end == std::string_view::npos) return {};
        if (piece == n) return key.substr(start, end - start);
        start = end + 1;
    }
}

}  // namespace fr
