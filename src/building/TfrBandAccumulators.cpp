// The cells that cross bands add to a band's row, and the update and reset of the
// accumulators behind the aggregate functions. For now no cross cell is printed and the
// accumulators keep the values they were registered with.
#include "building/TfrBand.h"

namespace fr {

void TfrBand::PrintCrossCells() {}

void TfrBand::AccumulateAggregates() {}

void TfrBand::ResetAggregates() {}

}  // namespace fr
