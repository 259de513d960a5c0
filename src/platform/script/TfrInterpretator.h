#pragma once
// The script interpreter: the Pascal subset report authors write.
//
//   statement  = begin statements end
//              | name := expression            (each assignment calls WriteVariable)
//              | name [ ( arguments ) ]         (a call: CallScriptFunction)
//              | if expression then statement [ else statement ]
//              | while expression do statement
//              | repeat statements until expression
//              | for name := expression to|downto expression do statement
//   statements = statement { ; statement }
//
// Names may be dotted (Memo1.Font.Color); keywords compare without regard to case; // and
// { } are comments; a program may end with ".". Expressions are those of TfrParser, evaluated
// by the interpreter's own parser, which reads names through ReadVariable and calls functions
// through CallScriptFunction. A call statement hands its name upper-cased and up to three
// argument texts as written, as the parser hands an unknown function.
//
// The prepared form of a script is its lines with comments blanked out and trailing blanks
// removed: text that Prepare and Run take again and that may be stored in a template. Loops
// end when the terminate flag the host gives is set. Runs are re-entrant: a callback may run
// a script again; all nesting together stays within NestingGuard::kLimit.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Variant.h"
#include "platform/script/TfrParser.h"

namespace fr {

class StringList;
class TfrVariables;

class TfrInterpretator {
public:
    TfrInterpretator();
    virtual ~TfrInterpretator();
    TfrInterpretator(const TfrInterpretator&) = delete;
    TfrInterpretator& operator=(const TfrInterpretator&) = delete;

    // The five slots, in this order. The base reads no name and knows no function (both raise
    // "Undefined symbol") and ignores writes.
    virtual void ReadVariable(const std::string& name, Variant& value);
    virtual void WriteVariable(const std::string& name, const Variant& value);
    // p1, p2 and p3 are the argument texts, as strings.
    virtual void CallScriptFunction(const std::string& name, const Variant& p1, const Variant& p2,
                                    const Variant& p3, Variant& value);
    // Prepares source into destination (which may be source itself); work is a scratch list
    // this interpreter does not need. A blank script is valid. Raises EParserError naming the
    // line of a syntax error; destination is then unchanged.
    virtual void Prepare(const StringList& source, StringList& destination, StringList& work);
    // Runs a prepared script (an unprepared one runs alike).
    virtual void Run(const StringList& prepared);

    // Hands every expression of a prepared script to visit, in the order they stand: the
    // conditions, the calls and the right-hand sides and bounds of assignments and loops.
    void EnumerateExpressions(const StringList& prepared,
                              const std::function<void(const std::string&)>& visit);
    // Hands every expression of a prepared script to a TfrFunctionSplitter made with the
    // three lists.
    void SplitExpressions(const StringList& prepared, const StringList& matchList,
                          StringList& splitTo, const TfrVariables* variables);

    // When set and true, a loop ends before its next round (the host's terminate flag).
    std::function<bool()> Terminated;

    struct Statement;

private:
    struct Program;
    const Program& program(const StringList& lines);
    void execute(const Statement& statement);
    void executeAll(const std::vector<Statement>& statements);
    bool terminated() const { return Terminated && Terminated(); }

    TfrParser parser_;
    std::unordered_map<std::string, std::unique_ptr<Program>> programs_;
    int running_ = 0;  // runs on this interpreter; programs are dropped only when none is
};

}  // namespace fr
