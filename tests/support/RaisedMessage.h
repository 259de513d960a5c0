#pragma once
// The message of the error an action raises, for tests that compare it.

#include <gtest/gtest.h>

#include <string>

namespace fr::test {

// Error's message (one of the project's exceptions); a failure of the test, and the empty
// text, when action raises none.
template <class Error, class Action>
std::string raisedMessage(Action&& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.message();
    }
    ADD_FAILURE() << "nothing was raised";
    return {};
}

}  // namespace fr::test
