/*
 * Adds each charge to a running total and throws once the total passes its limit. A charge that is
 * accepted goes on to the wider budget, so a chain of budgets is checked from the narrowest
 * outwards.
 */
#include "platform/DecodeBudget.h"

#include <string>

namespace fr {
namespace {

constexpr std::int64_t kMegabyte = 1024 * 1024;

}  // namespace

DecodeBudget::DecodeBudget(DecodeLimits limits, const char* what, DecodeLimits used,
                           DecodeBudget* wider)
    : limits_(limits), what_(what), used_(used), wider_(wider) {}

void DecodeBudget::chargeLines(std::int64_t count) {
    used_.lines += count;
    // Reaching the limit exactly still passes: with a limit of 100 and 90 used, 10 more are
    // accepted and 11 throw.
    if (used_.lines > limits_.lines) {
        throw DecodeBudgetExceeded(std::string(what_) + " would hold more than " +
                                   std::to_string(limits_.lines) + " text lines");
    }
    if (wider_) wider_->chargeLines(count);
}

void DecodeBudget::chargePictureBytes(std::int64_t bytes) {
    used_.pictureBytes += bytes;
    if (used_.pictureBytes > limits_.pictureBytes) {
        throw DecodeBudgetExceeded(std::string(what_) + " would need more than " +
                                   std::to_string(limits_.pictureBytes / kMegabyte) +
                                   " MB for pictures");
    }
    if (wider_) wider_->chargePictureBytes(bytes);
}

}  // namespace fr
