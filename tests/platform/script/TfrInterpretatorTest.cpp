/*
 * Checks the script interpreter through a subclass that records each read, write and call the
 * interpreter makes to its host. Scripts are either run directly from source lines or first passed
 * to Prepare, which strips comments, checks the syntax and fills a list that can be run or
 * searched for expressions. The tests compare the log, the variables left behind or the error
 * message. One interpreter object often serves several runs, so tests clear the log or the
 * variables where earlier runs would disturb the result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/StringList.h"
#include "platform/script/EParserError.h"
#include "platform/script/NestingGuard.h"
#include "platform/script/TfrInterpretator.h"

namespace fr {
namespace {

// Keeps variables by upper-cased name and writes down every slot it is called through.
class RecordingInterpreter : public TfrInterpretator {
public:
    // Logs before the lookup, so a read that fails is recorded too. The name is logged as it
    // arrives: expressions pass it in capitals, while assignment targets keep the spelling of the
    // script.
    void ReadVariable(const std::string& name, Variant& value) override {
        log.push_back("read " + name);
        auto found = variables.find(CodePage::ansi().upper(name));
        if (found == variables.end()) throw EParserError::undefinedSymbol(name);
        value = found->second;
    }
    void WriteVariable(const std::string& name, const Variant& value) override {
        log.push_back("write " + name + " " + VarToStr(value));
        variables[CodePage::ansi().upper(name)] = value;
    }
    // Arguments arrive as unevaluated source text, with quotes and leading blanks, and missing
    // ones convert to empty text. The value stays untouched unless onCall sets it.
    void CallScriptFunction(const std::string& name, const Variant& p1, const Variant& p2,
                            const Variant& p3, Variant& value) override {
        log.push_back("call " + name + "(" + p1.toString() + "|" + p2.toString() + "|" +
                      p3.toString() + ")");
        if (onCall) onCall(name, value);
    }

    std::map<std::string, Variant> variables;
    std::vector<std::string> log;
    // Optional hook that lets a test act as the host during a call, for example by starting
    // another run.
    std::function<void(const std::string&, Variant&)> onCall;
};

StringList lines(const std::string& text) {
    StringList list;
    list.setText(text);
    return list;
}

// Catches the common Exception base, so syntax errors and errors of running are both reported by
// message. Returns "no error" if nothing was thrown.
std::string errorOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const Exception& error) {
        return error.message();
    }
    return "no error";
}

TEST(InterpreterTest, EveryStatementKindGoesThroughTheSlotsInOrder) {
    RecordingInterpreter interpreter;
    // The only variable set beforehand, because the script reads it without ever assigning it.
    interpreter.variables["CLRED"] = 255;
    interpreter.Run(
        lines("BEGIN\n"
              "  Total := 0; // start\n"
              "  for I := 1 to 2 do Total := Total + I;\n"
              "  for J := 2 downto 3 do Never;\n"
              "  { a comment\n"
              "    over lines }\n"
              "  if Total > 2 then Memo1.Visible := False else Memo1.Visible := True;\n"
              "  if Total > 5 then else Memo1.Font.Color := clRed;\n"
              "  while Total > 2 do Total := Total - 1;\n"
              "  repeat Total := Total + 10 until Total > 20;\n"
              "  Memo1.Hide;\n"
              "  ShowBand(Band1, 'a, b', (1, 2));\n"
              "end."));
    // Total goes from 0 to 1 and 3 in the first loop, down to 2 in the while loop, then to 12 and
    // 22 in the repeat loop. The downto loop from 2 to 3 leaves no entry, not even a write of J.
    // The loop counter is never read back between rounds, so "write I 2" follows without a "read
    // I" for the step.
    EXPECT_EQ(interpreter.log, (std::vector<std::string>{
                                   "write Total 0",
                                   "write I 1",
                                   "read TOTAL",
                                   "read I",
                                   "write Total 1",
                                   "write I 2",
                                   "read TOTAL",
                                   "read I",
                                   "write Total 3",
                                   "read TOTAL",
                                   "write Memo1.Visible False",
                                   "read TOTAL",
                                   "read CLRED",
                                   "write Memo1.Font.Color 255",
                                   "read TOTAL",
                                   "read TOTAL",
                                   "write Total 2",
                                   "read TOTAL",
                                   "read TOTAL",
                                   "write Total 12",
                                   "read TOTAL",
                                   "read TOTAL",
                                   "write Total 22",
                                   "read TOTAL",
                                   "call MEMO1.HIDE(||)",
                                   "call SHOWBAND(Band1| 'a, b'| (1, 2))",
                               }));
}

TEST(InterpreterTest, PreparedScriptsReadBackAndRunAlike) {
    RecordingInterpreter interpreter;
    const StringList source = lines("X := 1; // one\nY := 'a//b' + [c{d}]  {two}  \n{}");
    StringList prepared;
    StringList work;
    interpreter.Prepare(source, prepared, work);
    // Comments and the blanks before them go, but // within quotes and braces within brackets
    // stay. The third line is kept although it is empty, so the prepared lines still match the
    // source by number.
    EXPECT_EQ(prepared, (StringList{"X := 1;", "Y := 'a//b' + [c{d}]", ""}));
    StringList again = prepared;
    interpreter.Prepare(again, again, work);  // source and destination the same list
    EXPECT_EQ(again, prepared);
    // Variables are found by their name in capitals, so [c{d}] is looked up as "C{D}", braces
    // included.
    interpreter.variables["C{D}"] = "!";
    interpreter.Run(prepared);
    EXPECT_EQ(interpreter.variables["Y"], Variant("a//b!"));
    // A blank script is valid and does nothing.
    for (const StringList& blank : {StringList{}, StringList{"", "  "}, StringList{"begin end"}}) {
        interpreter.log.clear();
        interpreter.Prepare(blank, prepared, work);
        interpreter.Run(prepared);
        EXPECT_TRUE(interpreter.log.empty());
    }
    // An empty source gives an empty list, not a list with one blank line.
    interpreter.Prepare(StringList{}, prepared, work);
    EXPECT_TRUE(prepared.empty());
}

TEST(InterpreterTest, SyntaxErrorsNameTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"A := 1;\nif A", "Syntax error in line 2: 'then' expected"},
        {"A := ;", "Syntax error in line 1: expression expected"},
        {"A := 1\nB := 2", "Syntax error in line 2: operator expected"},
        {"A := 1;\nNewPage Foo", "Syntax error in line 2: ';' expected"},
        {"begin\n  A := 1", "Syntax error in line 2: 'end' expected"},
        {"while 1 A := 2", "Syntax error in line 1: operator expected"},
        {"\n\nX := 'abc", "Syntax error in line 3: unterminated string"},
        {"X := 1 { open\n", "Syntax error in line 1: '}' expected"},
        {"for 1 := 1 to 2 do ;", "Syntax error in line 1: variable expected"},
        {"for I := 1 upto 2 do ;", "Syntax error in line 1: operator expected"},
        {"repeat X := 1", "Syntax error in line 1: 'until' expected"},
        {"X := (1 +\n 2;", "Syntax error in line 2: ')' expected"},
        {"Foo(1, 2, 3, 4)", "Syntax error in line 1: a procedure takes at most three arguments"},
        {"X := 1 end", "Syntax error in line 1: unexpected 'end'"},
    };
    RecordingInterpreter interpreter;
    for (const Case& c : cases) {
        // Filled beforehand to show that a failed Prepare leaves the destination as it was.
        StringList destination = {"kept"};
        StringList work;
        EXPECT_EQ(errorOf([&] { interpreter.Prepare(lines(c.script), destination, work); }),
                  c.message)
            << c.script;
        EXPECT_EQ(destination, StringList{"kept"});
    }
    // Errors of running travel as they are.
    EXPECT_EQ(errorOf([&] { interpreter.Run(lines("X := Missing")); }),
              "Undefined symbol \"MISSING\"");
}

TEST(InterpreterTest, LoopsEndWhenTheHostSaysSo) {
    RecordingInterpreter interpreter;
    int rounds = 0;
    // Counts how often the interpreter asks and answers yes from the 101st time on.
    interpreter.Terminated = [&] { return ++rounds > 100; };
    for (const char* script :
         {"while True do X := 1", "repeat X := 1 until False", "for I := 1 to 2000000000 do X := 1",
          "while 1 = 1 do while 2 = 2 do X := 1"}) {
        rounds = 0;
        interpreter.variables.clear();
        interpreter.Run(lines(script));
        // The bound is 102 because of the nested loops: the inner one ends at question 101, and
        // the outer one has to ask once more before it ends too.
        EXPECT_LE(rounds, 102) << script;
    }
    // The counter is already past 100, so with this callback still in place the next loop would be
    // told to stop.
    interpreter.Terminated = nullptr;
    interpreter.log.clear();
    interpreter.Run(lines("for I := 3 downto 1 do X := I"));
    EXPECT_EQ(interpreter.variables["X"], Variant(1));
}

TEST(InterpreterTest, RunsNestAndSelfReferenceEnds) {
    RecordingInterpreter interpreter;
    const StringList inner = lines("for I := 1 to 2 do Inner := I");
    // Starts a run on the interpreter that is in the middle of another one. The procedure names to
    // compare with are in capitals, as they reach the host.
    interpreter.onCall = [&](const std::string& name, Variant&) {
        if (name == "NESTED") interpreter.Run(inner);
        if (name == "AGAIN") interpreter.Run(lines("Again"));
    };
    interpreter.Run(lines("Count := 0; for I := 1 to 3 do begin Nested; Count := Count + 1 end"));
    // The outer loop must keep its place while the inner scripts run: three rounds, each with a
    // complete nested run, leave Count at 3.
    EXPECT_EQ(interpreter.variables["COUNT"], Variant(3));
    // "Again" calls itself through the hook without end, so only the limit on nesting stops it,
    // with an ordinary error instead of a stack overflow.
    EXPECT_EQ(errorOf([&] { interpreter.Run(lines("Again")); }),
              "Expressions nest deeper than 256 levels");
    // Each level has to be given back while the exception unwinds. Levels left behind would lower
    // the limit for whatever runs next.
    EXPECT_EQ(NestingGuard::depth(), 0);
}

TEST(InterpreterTest, EnumeratesAndSplitsTheExpressionsOfAPreparedScript) {
    RecordingInterpreter interpreter;
    StringList prepared;
    StringList work;
    interpreter.Prepare(lines("if SUM([A]) > 0 then X := MAX([B]) else Foo(MIN([C]));\n"
                              "repeat Y := 1 until COUNT(Band1) > 2; // SUM(no)\n"
                              "for I := AVG([D]) to 3 do ;\n"
                              "while Z do Bare"),
                        prepared, work);
    std::vector<std::string> expressions;
    interpreter.EnumerateExpressions(prepared,
                                     [&](const std::string& text) { expressions.push_back(text); });
    // Expressions come in source order and from both branches, since nothing is executed.
    // Conditions, assigned values, loop bounds and whole procedure calls count, but assignment
    // targets do not.
    EXPECT_EQ(expressions,
              (std::vector<std::string>{"SUM([A]) > 0", "MAX([B])", "Foo(MIN([C]))", "1",
                                        "COUNT(Band1) > 2", "AVG([D])", "3", "Z", "Bare"}));
    StringList calls;
    interpreter.SplitExpressions(prepared, {"AVG", "COUNT", "MAX", "MIN", "SUM"}, calls, nullptr);
    // Foo is not a listed function, so only the MIN call among its arguments is collected. SUM(no)
    // stood in a comment, which Prepare has removed.
    EXPECT_EQ(calls, (StringList{"SUM([A])", "MAX([B])", "MIN([C])", "COUNT(Band1)", "AVG([D])"}));
}

}  // namespace
}  // namespace fr
