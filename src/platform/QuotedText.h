#pragma once
// Errors whose message quotes text in the code page: a report's bytes, or what a user typed
// once it is turned into the code page for the report library ("'1，3' is not a valid
// integer value"). Where such an error goes to the user, its message is decoded, so the
// quote shows as it was typed instead of as the code page's bytes.

#include <utility>

#include "platform/CodePage.h"
#include "platform/Exception.h"

namespace fr {

// Runs work; a ConvertError it raises is raised again with its message decoded through
// codePage. Other errors go on unchanged.
template <typename Work>
decltype(auto) DecodingQuotedText(const CodePage& codePage, Work&& work) {
    try {
        return std::forward<Work>(work)();
    } catch (const ConvertError& error) {
        throw ConvertError(codePage.toUtf8(error.message()));
    }
}

}  // namespace fr
