/*
 * Counts the nesting levels held on each thread: a guard adds its levels when built and gives them
 * back when destroyed, on the same thread.
 */
#include "platform/script/NestingGuard.h"

#include <string>

#include "platform/script/EParserError.h"

namespace fr {
namespace {

thread_local int taken = 0;

}  // namespace

NestingGuard::NestingGuard(int levels) : levels_(levels) {
    // Compared by subtraction so that a huge levels cannot overflow: with 250 taken, 6 pass and 7
    // raise. A refused guard changes nothing, and its destructor does not run.
    if (levels < 0 || levels > kLimit - taken)
        throw EParserError("Expressions nest deeper than " + std::to_string(kLimit) + " levels");
    taken += levels;
}

NestingGuard::~NestingGuard() {
    taken -= levels_;
}

int NestingGuard::depth() {
    return taken;
}

}  // namespace fr
