#pragma once
// The one limit on nesting. Every evaluation, script run and level of syntax holds a guard
// for the levels it takes; together they may not pass 256. The count belongs to the thread,
// not to one parser: an expression, a callback, a script and a band call one another across
// parser and interpreter instances, and the limit must end every such cycle.

namespace fr {

class NestingGuard {
public:
    static constexpr int kLimit = 256;

    // Takes levels more; raises EParserError when that passes the limit.
    explicit NestingGuard(int levels = 1);
    ~NestingGuard();
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

    // Levels taken on this thread now.
    static int depth();

private:
    int levels_;
};

}  // namespace fr
