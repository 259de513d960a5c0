#pragma once
// What the bytes of one piece of outside data may decode to in memory. A few bytes can stand
// for gigabytes (a JPEG of a blank 8190 × 8190 picture, a list of millions of empty lines),
// so readers charge what they decode to the budget of the stream they read (Stream::budget)
// and refuse the data once it goes beyond a limit. A budget may pass every charge on to a
// wider one (one page's to that of all pages held at once).

#include <cstdint>
#include <span>

#include "platform/Exception.h"
#include "platform/MemoryStream.h"

namespace fr {

// A limit of a budget was reached: the data is taken as damaged.
class DecodeBudgetExceeded : public FormatError {
public:
    using FormatError::FormatError;
};

struct DecodeLimits {
    std::int64_t lines = 0;         // text lines
    std::int64_t pictureBytes = 0;  // decoded pixels
};

class DecodeBudget {
public:
    // what names the holder in messages ("it", "the pages held at once"), a text that
    // outlives the budget; used is what was charged before; wider, when given, must outlive
    // this budget.
    DecodeBudget(DecodeLimits limits, const char* what, DecodeLimits used = {},
                 DecodeBudget* wider = nullptr);

    // Both raise DecodeBudgetExceeded when the charge goes beyond a limit, here or in the
    // wider budget; a refused charge is kept, so every later one is refused too.
    void chargeLines(std::int64_t count);
    void chargePictureBytes(std::int64_t bytes);

    const DecodeLimits& used() const { return used_; }

private:
    DecodeLimits limits_;
    const char* what_;
    DecodeLimits used_;
    DecodeBudget* wider_;
};

// Reads bytes owned elsewhere under a budget.
class BudgetedViewStream : public MemoryViewStream {
public:
    BudgetedViewStream(std::span<const std::uint8_t> bytes, DecodeBudget& budget)
        : MemoryViewStream(bytes), budget_(budget) {}
    DecodeBudget* budget() const override { return &budget_; }

private:
    DecodeBudget& budget_;
};

}  // namespace fr
