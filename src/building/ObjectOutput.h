#pragma once
// The object output of a build, where it is not an operation of the objects themselves.

#include <string>

namespace fr {

class TfrView;

// Replaces every [expression] of text by its value as text under object's display format
// (CurrentReport's FormatExpression, with object current). Brackets nest; brackets inside
// quotes do not count; one that is never closed ends at the last character. What a value
// brings in is not scanned again. Nothing without a current report.
void ExpandBrackets(TfrView& object, std::string& text);

}  // namespace fr
