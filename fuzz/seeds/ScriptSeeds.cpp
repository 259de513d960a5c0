// Seeds of the expression parser and the script interpreter: the expressions and scripts of
// report authors, with the nesting, quoting and double-byte cases the readers must survive.
#include <string>

#include "FuzzSeeds.h"

namespace {

// Turns each literal into one seed without its terminating zero. The length comes from the
// pointer, so a literal with a zero byte inside would be cut there.
fr::fuzz::Seeds texts(std::initializer_list<const char*> list) {
    fr::fuzz::Seeds seeds;
    for (const char* text : list) {
        std::string bytes(text);
        seeds.emplace_back(fr::fuzz::Bytes(bytes.begin(), bytes.end()));
    }
    return seeds;
}

}  // namespace

// In the eighth text the byte 5D, an ASCII closing bracket, follows a lead byte and so may be half
// of a character; the text ends on a lead byte with nothing after it. Others put a bracket inside
// quotes, overflow a double and divide by zero.
FRPRINT_FUZZ_SEEDS(expression_parser) {
    return texts({
        "[SUM([Price]*[Qty])] * 1.2 + 5",
        "[A] > 1 and [B] < 2 or not [C] = 'x'",
        "IF([Amount] > 0, COPY('positive', 1, 3), STR(-[Amount]))",
        "SUM([Amount], MasterData1 ) + COUNT(MasterData1) / 2 div 1 mod 3",
        "ROUND(2.5) + FRAC(1.25) + INT(-3.5) + MOD(7, 3) + TRUE + FALSE()",
        "'it''s' + [Order Date] + Memo1.Left + PAGE# + ['a]'] + [\"b]\"]",
        "f(a, (b, c), 'x,y', d) + ((((1))))",
        "[\x81\x5D] + \xB1\x61name + [\xB1",
        "1e308 * 10 + 1 div 0 + 0 / 0",
        "[SUM([Amount]) #N0.00]",
    });
}

// The fifth script nests RUN in RUN with doubled quotes, and the last leaves its parenthesis open.
FRPRINT_FUZZ_SEEDS(script_interpreter) {
    return texts({
        "begin\n  Total := 0; // start\n  for I := 1 to 10 do Total := Total + I;\n"
        "  if Total > 5 then Memo1.Visible := False else Memo1.Hide;\nend.",
        "while Total < 100 do begin Total := Total + 1; RUN('X := 1') end",
        "repeat Inc(Count) until Count > 3 { comment }",
        "for I := 10 downto 1 do ShowBand(Band1, 'a, b', (1, 2))",
        "RUN('RUN(''Y := 2'')'); NewPage; CurY := 100",
        "if SUM([A]) > 0 then X := MAX([B]) else Foo(MIN([C]));",
        "X := (1 +\n 2;",
    });
}
