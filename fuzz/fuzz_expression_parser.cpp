// Expressions from fuzzed bytes, evaluated with callbacks that answer every name and call the
// way a report's callbacks do: a name that means nothing is evaluated as an expression of its
// own (unless it is the one being evaluated), a call evaluates its first argument. The bracket
// scan runs from every position and the function splitter over the text. Everything must end
// with a value or an error, within the one nesting limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Exception.h"
#include "platform/StringList.h"
#include "platform/TfrVariables.h"
#include "platform/script/NestingGuard.h"
#include "platform/script/TfrFunctionSplitter.h"
#include "platform/script/TfrParser.h"

namespace {

using namespace fr;

// An answer of every kind, picked by the name.
Variant answer(const std::string& name) {
    switch (std::hash<std::string>{}(name) % 6) {
        case 0:
            return static_cast<std::int32_t>(name.size());
        case 1:
            return 2.5;
        case 2:
            return name;
        case 3:
            return Variant::null();
        case 4:
            return Variant::date(36526.5);
        default:
            return name.size() % 2 == 0;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TfrParser parser;
    std::string inEvaluation;
    parser.OnGetValue = [&](const std::string& name, Variant& value) {
        if (name == inEvaluation || name.size() % 3 == 0) {
            value = answer(name);
            return;
        }
        std::string outer = inEvaluation;
        inEvaluation = name;
        try {
            value = parser.Evaluate(name);
        } catch (...) {
            inEvaluation = outer;
            throw;
        }
        inEvaluation = outer;
    };
    parser.OnFunction = [&](const std::string&, const Variant& p1, const Variant&, const Variant&,
                            Variant& value) { value = parser.Evaluate(p1.toString()); };
    try {
        parser.Evaluate(text);
    } catch (const Exception&) {
    }
    if (parser.Prepare(text) != text) std::abort();
    if (NestingGuard::depth() != 0) std::abort();

    for (std::size_t i = 0; i < text.size(); ++i) {
        TfrParser::BracketGroup group = TfrParser::ScanBrackets(text, i);
        if (group.end < i || (group.found() && group.end >= text.size())) std::abort();
    }

    TfrVariables variables;
    variables.set("A", std::string(text.substr(0, size / 2)));
    variables.set("B", std::string(text.substr(size / 2)));
    const StringList matchList = {"SUM", "IF", "A", "B"};
    StringList calls;
    TfrFunctionSplitter splitter(matchList, calls, &variables);
    try {
        splitter.Split(text);
    } catch (const Exception&) {
    }
    return 0;
}
