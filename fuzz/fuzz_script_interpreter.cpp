// Scripts from fuzzed bytes, prepared and run by an interpreter that answers every name and
// call: reads give values of every kind, writes are kept, a call evaluates its first argument
// and may run a small script of its own. The host's terminate flag rises after a number of
// loop rounds, as a Cancel would. Preparing must read its own output back unchanged, and
// everything must end with the run or an error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "platform/Exception.h"
#include "platform/StringList.h"
#include "platform/script/NestingGuard.h"
#include "platform/script/TfrInterpretator.h"
#include "platform/script/TfrParser.h"

namespace {

using namespace fr;

constexpr int kRounds = 2000;
// Runs from calls, at most: calls that each run scripts of several calls would double.
constexpr int kRuns = 100;

class AnsweringInterpreter : public TfrInterpretator {
public:
    void ReadVariable(const std::string& name, Variant& value) override {
        auto found = written_.find(name);
        if (found != written_.end()) {
            value = found->second;
        } else if (name.size() % 4 == 1) {
            value = name;
        } else {
            value = static_cast<std::int32_t>(name.size()) - 3;
        }
    }
    void WriteVariable(const std::string& name, const Variant& value) override {
        if (written_.size() < 64 || written_.count(name)) written_[name] = value;
    }
    void CallScriptFunction(const std::string& name, const Variant& p1, const Variant&,
                            const Variant&, Variant& value) override {
        if (name == "RUN") {
            if (++runs_ > kRuns) return;
            StringList inner = {p1.toString()};
            Run(inner);
            return;
        }
        value = arguments_.Evaluate(p1.toString());
    }

private:
    std::map<std::string, Variant> written_;
    TfrParser arguments_;
    int runs_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StringList source;
    source.setText(std::string_view(reinterpret_cast<const char*>(data), size));
    AnsweringInterpreter interpreter;
    int rounds = 0;
    interpreter.Terminated = [&] { return ++rounds > kRounds; };
    StringList prepared;
    StringList work;
    try {
        interpreter.Prepare(source, prepared, work);
    } catch (const Exception&) {
        return 0;
    }
    StringList again;
    interpreter.Prepare(prepared, again, work);
    if (!(again == prepared)) std::abort();
    StringList calls;
    try {
        interpreter.SplitExpressions(prepared, {"SUM", "RUN"}, calls, nullptr);
    } catch (const Exception&) {
    }
    try {
        interpreter.Run(prepared);
    } catch (const Exception&) {
    }
    if (NestingGuard::depth() != 0) std::abort();
    return 0;
}
