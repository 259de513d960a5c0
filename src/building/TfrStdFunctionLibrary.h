#pragma once
// The standard function library: text, number and date functions, the dialog functions
// INPUT and MESSAGEBOX, and the aggregates SUM, MIN, MAX, AVG and COUNT. A function gets
// the texts of its arguments and evaluates them with ExpressionParser itself.
//
// An aggregate call registers or reads an accumulator. While AggregatePrepass is set it
// registers one in AggregateDataBand, keyed by CurrentBand's name and the call's argument
// texts, when the call belongs to that data band, and links CurrentBand to it; otherwise it
// reads the accumulator of CurrentBand's AggregateBand under the same key. A call in a cross
// cell of CurrentBand (CurrentObject is shared with a cross band) registers the column piece
// "0" before the key, and a cross cell reads the copy of its column. Its value stays the
// string "0" when nothing is read.

#include "building/TfrFunctionLibrary.h"

namespace fr {

class TfrStdFunctionLibrary : public TfrFunctionLibrary {
public:
    static constexpr const char* kClassName = "TfrStdFunctionLibrary";

    // Lists the 21 functions and describes them, with the parser's functions and the
    // report's special variables and script procedures, in FunctionCatalog.
    TfrStdFunctionLibrary();

    const char* className() const override { return kClassName; }

    // value := the string "0", then the function's result; an index outside the list leaves
    // "0". Evaluation and conversion errors of the arguments go on to the caller.
    void CallByIndex(int index, const Variant& p1, const Variant& p2, const Variant& p3,
                     Variant& value) override;
};

}  // namespace fr
