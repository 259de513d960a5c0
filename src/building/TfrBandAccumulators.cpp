// The cells that cross bands add to a band's row, and the update and reset of the
// accumulators behind the aggregate functions. For now no cross cell is printed and the
// accumulators keep the values they were registered with; a group header that prints keeps
// the values of its condition and of those of the headers after it.
#include "building/TfrBand.h"
#include "document/TfrBandView.h"
#include "document/TfrGlobals.h"
#include "platform/script/TfrParser.h"

namespace fr {

void TfrBand::PrintCrossCells() {}

void TfrBand::AccumulateAggregates() {}

void TfrBand::ResetAggregates() {
    if (BandType != kBandGroupHeader) return;
    for (TfrBand* band = this; band; band = band->NextBand.get())
        band->GroupValue =
            ExpressionParser ? ExpressionParser->Evaluate(band->GroupCondition) : Variant();
}

}  // namespace fr
