/*
 * Compiles script text into a tree of statements and runs that tree through the virtual slots. The
 * text passes through withoutComments and then ScriptCompiler, which keeps expressions as strings
 * already checked by the parser; execute evaluates those strings at run time. Prepare, Run and
 * EnumerateExpressions all go through program, which stores the trees by the joined script text.
 * running_ counts the open runs, and while it is above zero the stored trees are not dropped,
 * because a run still refers to its own.
 */
#include "platform/script/TfrInterpretator.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/CodePage.h"
#include "platform/StringList.h"
#include "platform/script/EParserError.h"
#include "platform/script/NestingGuard.h"
#include "platform/script/ScriptLexer.h"
#include "platform/script/TfrFunctionSplitter.h"

namespace fr {

// One node of the compiled script. The fields are shared between the kinds, so what name,
// expression and body mean depends on kind; a default-made Statement is an empty Block, which does
// nothing when run.
struct TfrInterpretator::Statement {
    enum class Kind { Block, Assign, Call, If, While, Repeat, For };
    Kind kind = Kind::Block;
    // Assign: the target as written; Call: the name upper-cased; For: the loop variable.
    std::string name;
    // Assign: the value; Call: the call as written; If, While, Repeat: the condition; For: the
    // first value.
    std::string expression;
    std::string limit;  // For: the last value
    bool downward = false;
    // Filled with empty strings rather than left unset, so a call with fewer than three arguments
    // still hands strings to CallScriptFunction.
    std::array<Variant, 3> arguments{std::string(), std::string(), std::string()};  // Call
    // Block, Repeat: the statements; If: then, and else when there is one; While, For: one.
    std::vector<Statement> body;
};

struct TfrInterpretator::Program {
    std::vector<Statement> statements;
    // Measured once by ScriptCompiler, so Run can reserve the whole depth up front and execute can
    // recurse without guards of its own.
    int depth = 0;  // nesting levels its statements take
};

namespace {

// Programs kept at most; more clears the store.
constexpr std::size_t kProgramLimit = 256;

// The result serves as the key of programs_ and as the text that error offsets point into. With
// one line break between lines and none at the end, line n of the list is line n for lineOf.
std::string joined(const StringList& lines) {
    std::string text;
    for (int i = 0; i < lines.count(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    return text;
}

std::size_t lineOf(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// The text with every comment replaced by blanks, line breaks kept.
std::string withoutComments(std::string_view text) {
    const CodePage& codePage = CodePage::ansi();
    std::string result(text);
    std::size_t i = 0;
    // Overwrites in place instead of erasing, so an offset in the result is the same offset in the
    // original text. program depends on this when it passes an offset from the cleaned text to
    // lineOf with the uncleaned one.
    auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k)
            if (result[k] != '\n' && result[k] != '\r') result[k] = ' ';
    };
    while (i < text.size()) {
        char c = text[i];
        // Two-byte characters are stepped over whole; otherwise a second byte equal to a quote,
        // bracket or brace would be taken for one.
        if (codePage.charLength(text, i) == 2) {
            i += 2;
        } else if (c == '\'') {
            // Strings, and bracketed names below, are skipped as units, so the slashes in 'a//b'
            // or a brace inside [a{b] do not start a comment.
            std::size_t end = ScriptLexer::stringEnd(text, i);
            if (end == std::string_view::npos) throw SyntaxError{i, "unterminated string"};
            i = end;
        } else if (c == '[') {
            std::size_t close = ScriptLexer::closingBracket(text, i, codePage);
            if (close == std::string_view::npos) throw SyntaxError{i, "']' expected"};
            i = close + 1;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            std::size_t end = text.find('\n', i);
            if (end == std::string_view::npos) end = text.size();
            blank(i, end);
            i = end;
        } else if (c == '{') {
            std::size_t end = text.find('}', i);
            if (end == std::string_view::npos) throw SyntaxError{i, "'}' expected"};
            blank(i, end + 1);
            i = end + 1;
        } else {
            ++i;
        }
    }
    return result;
}

// The lines of text, each without trailing blanks.
StringList trimmedLines(std::string_view text) {
    StringList lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        // The carriage return counts as a trailing blank, so lines that ended in CR LF lose it
        // here.
        std::size_t keep = line.find_last_not_of(" \t\r");
        lines.add(std::string(keep == std::string_view::npos ? std::string_view()
                                                             : line.substr(0, keep + 1)));
        // The test comes after the add, so even an empty text yields one empty line. Prepare
        // clears the list for an empty source because of that.
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

using Statement = TfrInterpretator::Statement;

// Recursive descent over a script without comments. Each statement holds a nesting guard.
class ScriptCompiler {
public:
    // Remembers the nesting depth in force at the start, so that depth() reports what the script
    // itself needs, whatever was already open around the compilation. The text must outlive the
    // compiler, which keeps a view of it.
    ScriptCompiler(std::string_view text, TfrParser& parser)
        : text_(text),
          lexer_(text, ScriptLexer::Dialect::Script),
          parser_(parser),
          base_(NestingGuard::depth()) {}

    std::vector<Statement> compile() {
        advance();
        std::vector<Statement> statements = statementList();
        if (token_.is(".")) advance();
        // Tokens left over get one of two messages. In "begin end x" the x could begin a
        // statement, so a separator is missing; a stray "end" could not, and is reported as
        // unexpected.
        if (token_.kind != Token::Kind::End)
            fail(startsStatement() ? "';' expected" : unexpected());
        return statements;
    }
    int depth() const { return deepest_; }

private:
    [[noreturn]] void fail(std::string detail) const {
        throw SyntaxError{token_.start, std::move(detail)};
    }
    std::string unexpected() const {
        if (token_.kind == Token::Kind::End) return "unexpected end of the script";
        return "unexpected '" + std::string(text_.substr(token_.start, token_.end - token_.start)) +
               "'";
    }
    void advance() { token_ = lexer_.next(); }
    void expectWord(const char* word) {
        if (!token_.isWord(word)) fail(std::string("'") + word + "' expected");
        advance();
    }

    static bool isKeyword(const Token& token) {
        static constexpr const char* kKeywords[] = {
            "begin", "end", "if",     "then", "else", "while", "do",  "repeat", "until",
            "for",   "to",  "downto", "and",  "or",   "not",   "div", "mod",
        };
        for (const char* word : kKeywords)
            if (token.isWord(word)) return true;
        return false;
    }
    bool startsStatement() const {
        if (token_.kind != Token::Kind::Identifier) return false;
        if (!isKeyword(token_)) return true;
        return token_.isWord("begin") || token_.isWord("if") || token_.isWord("while") ||
               token_.isWord("repeat") || token_.isWord("for");
    }

    std::vector<Statement> statementList() {
        std::vector<Statement> statements;
        for (;;) {
            // A separator with no statement before or after it is accepted: "a;; b;" gives two
            // statements, and the closing word after a last ";" is left for the caller to check.
            if (startsStatement()) statements.push_back(statement());
            if (!token_.is(";")) return statements;
            advance();
        }
    }

    // A statement, or nothing where none begins (if c then else ...).
    Statement statementOrEmpty() { return startsStatement() ? statement() : Statement{}; }

    Statement statement() {
        NestingGuard guard;
        // Taken after the guard is in place, so the statement counts itself: "while a do begin b
        // end" reaches 3, one each for while, begin and b.
        deepest_ = std::max(deepest_, NestingGuard::depth() - base_);
        Statement s;
        if (token_.isWord("begin")) {
            advance();
            s.body = statementList();
            expectWord("end");
        } else if (token_.isWord("if")) {
            s.kind = Statement::Kind::If;
            advance();
            s.expression = expression();
            expectWord("then");
            // An entry is pushed even when the branch is empty, since execute reads body[0]
            // without a check and takes a second entry to mean that there is an else.
            s.body.push_back(statementOrEmpty());
            // The inner statement has already been read and took any else it met, so in "if a then
            // if b then x else y" the else belongs to "if b".
            if (token_.isWord("else")) {
                advance();
                s.body.push_back(statementOrEmpty());
            }
        } else if (token_.isWord("while")) {
            s.kind = Statement::Kind::While;
            advance();
            s.expression = expression();
            expectWord("do");
            s.body.push_back(statementOrEmpty());
        } else if (token_.isWord("repeat")) {
            s.kind = Statement::Kind::Repeat;
            advance();
            s.body = statementList();
            expectWord("until");
            s.expression = expression();
        } else if (token_.isWord("for")) {
            s.kind = Statement::Kind::For;
            advance();
            if (token_.kind != Token::Kind::Identifier || isKeyword(token_))
                fail("variable expected");
            s.name = token_.text;
            advance();
            if (!token_.is(":=")) fail("':=' expected");
            advance();
            s.expression = expression();
            if (token_.isWord("downto")) {
                s.downward = true;
            } else if (!token_.isWord("to")) {
                fail("'to' expected");
            }
            advance();
            s.limit = expression();
            expectWord("do");
            s.body.push_back(statementOrEmpty());
        } else {
            assignmentOrCall(s);
        }
        return s;
    }

    void assignmentOrCall(Statement& s) {
        // A copy, because advance overwrites token_, and the name's text and offsets are needed
        // further down.
        const Token name = token_;
        advance();
        if (token_.is(":=")) {
            s.kind = Statement::Kind::Assign;
            s.name = name.text;
            advance();
            s.expression = expression();
            return;
        }
        s.kind = Statement::Kind::Call;
        s.name = CodePage::ansi().upper(name.text);
        std::size_t end = name.end;
        if (token_.is("(")) {
            Token close;
            // Starts from the "(" in token_ and leaves the lexer behind the matching ")". The
            // texts are split off but not checked as expressions, since the called function gets
            // them as written.
            std::vector<std::string_view> texts = lexer_.argumentTexts(token_, close);
            if (texts.size() > s.arguments.size())
                throw SyntaxError{name.start, "a procedure takes at most three arguments"};
            for (std::size_t i = 0; i < texts.size(); ++i)
                s.arguments[i] = std::string(texts[i]);
            end = close.end;
            advance();
        }
        // execute does not use this text; it is what EnumerateExpressions hands out for a call
        // statement.
        s.expression = text_.substr(name.start, end - name.start);
    }

    // The expression that begins here, up to the next ";", keyword or end at its own level;
    // checked by the parser.
    std::string expression() {
        const std::size_t start = token_.start;
        std::size_t end = start;
        int depth = 0;
        // The operator words and, or, not, div and mod belong to the expression; other keywords
        // end it, even inside parentheses. In "if (a + b) * 2 > c then" the scan stops at then and
        // keeps "(a + b) * 2 > c". A ")" without its "(" also ends it, and the caller reports the
        // token.
        while (token_.kind != Token::Kind::End && !token_.is(";") && !token_.is(":=") &&
               !(depth == 0 && token_.is(")")) &&
               !(token_.kind == Token::Kind::Identifier && isKeyword(token_) &&
                 !token_.isWord("and") && !token_.isWord("or") && !token_.isWord("not") &&
                 !token_.isWord("div") && !token_.isWord("mod"))) {
            if (token_.is("(")) ++depth;
            if (token_.is(")")) --depth;
            end = token_.end;
            advance();
        }
        if (end == start) fail("expression expected");
        std::string text(text_.substr(start, end - start));
        try {
            // Besides checking the text, this leaves the compiled form in the parser's store,
            // where Evaluate looks it up by the same text.
            parser_.Compile(text);
        } catch (const EParserError& error) {
            if (error.position() == 0) throw;
            // Moves the parser's one-based position into script offsets: an expression starting at
            // 10 with an error at position 3 gives offset 12. Position 0 carries no place to
            // convert, so that error passes on unchanged above.
            throw SyntaxError{start + error.position() - 1, error.detail()};
        }
        return text;
    }

    std::string_view text_;
    ScriptLexer lexer_;
    TfrParser& parser_;
    Token token_;
    int base_;
    int deepest_ = 0;
};

}  // namespace

// The handlers capture this and call the virtual slots, so overrides in a derived class also serve
// names met inside expressions. An interpreter copied with these handlers would call back into the
// first one, so copying is deleted.
TfrInterpretator::TfrInterpretator() {
    parser_.OnGetValue = [this](const std::string& name, Variant& value) {
        ReadVariable(name, value);
    };
    parser_.OnFunction = [this](const std::string& name, const Variant& p1, const Variant& p2,
                                const Variant& p3,
                                Variant& value) { CallScriptFunction(name, p1, p2, p3, value); };
}

TfrInterpretator::~TfrInterpretator() = default;

void TfrInterpretator::ReadVariable(const std::string& name, Variant&) {
    throw EParserError::undefinedSymbol(name);
}

void TfrInterpretator::WriteVariable(const std::string&, const Variant&) {}

void TfrInterpretator::CallScriptFunction(const std::string& name, const Variant&, const Variant&,
                                          const Variant&, Variant&) {
    throw EParserError::undefinedSymbol(name);
}

const TfrInterpretator::Program& TfrInterpretator::program(const StringList& lines) {
    std::string text = joined(lines);
    auto found = programs_.find(text);
    if (found != programs_.end()) return *found->second;
    auto made = std::make_unique<Program>();
    // Declared outside the try block's compiler because ScriptCompiler holds views into it; the
    // finished statements own their strings and do not need it afterwards.
    std::string clean;
    try {
        clean = withoutComments(text);
        ScriptCompiler compiler(clean, parser_);
        made->statements = compiler.compile();
        made->depth = compiler.depth();
    } catch (const SyntaxError& error) {
        throw EParserError::inLine(lineOf(text, error.offset), error.detail);
    }
    // With a run open the store may grow past the limit, since Run holds a reference into it while
    // callbacks can compile further scripts. Adding entries leaves that reference valid, as each
    // Program sits behind its own pointer.
    if (programs_.size() >= kProgramLimit && running_ == 0) programs_.clear();
    return *programs_.emplace(std::move(text), std::move(made)).first->second;
}

void TfrInterpretator::Prepare(const StringList& source, StringList& destination, StringList&) {
    std::string clean;
    try {
        clean = withoutComments(joined(source));
    } catch (const SyntaxError& error) {
        throw EParserError::inLine(lineOf(joined(source), error.offset), error.detail);
    }
    StringList prepared = trimmedLines(clean);
    if (source.empty()) prepared.clear();
    // Must come before the assignment below: if it throws, destination is still untouched, also
    // when it is the same list as source.
    program(prepared);  // checks it, and keeps it for the runs
    destination = std::move(prepared);
}

void TfrInterpretator::Run(const StringList& prepared) {
    const Program& compiled = program(prepared);
    // Takes all levels the tree can need at once, plus one for the run, so a script that calls
    // itself through a callback meets the nesting limit before it exhausts the stack.
    NestingGuard guard(compiled.depth + 1);
    struct Running {
        int& count;
        explicit Running(int& counter) : count(++counter) {}
        ~Running() { --count; }
    } running(running_);
    executeAll(compiled.statements);
}

void TfrInterpretator::executeAll(const std::vector<Statement>& statements) {
    for (const Statement& statement : statements)
        execute(statement);
}

void TfrInterpretator::execute(const Statement& s) {
    switch (s.kind) {
        case Statement::Kind::Block:
            executeAll(s.body);
            return;
        case Statement::Kind::Assign:
            WriteVariable(s.name, parser_.Evaluate(s.expression));
            return;
        case Statement::Kind::Call: {
            Variant value;
            // The argument texts go out unevaluated, and whatever the function stores in value is
            // dropped, as a statement has no use for a result.
            CallScriptFunction(s.name, s.arguments[0], s.arguments[1], s.arguments[2], value);
            return;
        }
        case Statement::Kind::If:
            if (parser_.Evaluate(s.expression).toBool()) {
                execute(s.body[0]);
            } else if (s.body.size() > 1) {
                execute(s.body[1]);
            }
            return;
        case Statement::Kind::While:
            // The flag is asked first, so once it is set the condition, which may call back into
            // the host, is not evaluated again.
            while (!terminated() && parser_.Evaluate(s.expression).toBool())
                execute(s.body[0]);
            return;
        case Statement::Kind::Repeat:
            // The body runs once before either test, even when the flag is already set. Until
            // means stop when true, hence the negation.
            do {
                executeAll(s.body);
            } while (!terminated() && !parser_.Evaluate(s.expression).toBool());
            return;
        case Statement::Kind::For: {
            // Both bounds are evaluated once, before the first round, so assignments in the body
            // do not move them.
            const std::int64_t first = parser_.Evaluate(s.expression).toInt();
            const std::int64_t last = parser_.Evaluate(s.limit).toInt();
            const std::int64_t step = s.downward ? -1 : 1;
            // Counts in a variable of its own, so a body that writes the loop variable does not
            // change the number of rounds. The 64-bit counter can step past a last value of
            // 2147483647 and end the loop. From 5 to 1 runs no round and writes nothing, while 1
            // to 3 leaves the variable at 3.
            for (std::int64_t i = first; s.downward ? i >= last : i <= last; i += step) {
                if (terminated()) return;
                WriteVariable(s.name, static_cast<std::int32_t>(i));
                execute(s.body[0]);
            }
            return;
        }
    }
}

void TfrInterpretator::EnumerateExpressions(const StringList& prepared,
                                            const std::function<void(const std::string&)>& visit) {
    struct Walk {
        const std::function<void(const std::string&)>& visit;
        void operator()(const std::vector<Statement>& statements) const {
            for (const Statement& s : statements) {
                // The condition of a repeat stands after its body in the text, so the body is
                // walked first here and skipped below; the other kinds visit their own expressions
                // before their body.
                if (s.kind == Statement::Kind::Repeat) (*this)(s.body);
                if (!s.expression.empty()) visit(s.expression);
                if (!s.limit.empty()) visit(s.limit);
                if (s.kind != Statement::Kind::Repeat) (*this)(s.body);
            }
        }
    };
    Walk{visit}(program(prepared).statements);
}

void TfrInterpretator::SplitExpressions(const StringList& prepared, const StringList& matchList,
                                        StringList& splitTo, const TfrVariables* variables) {
    // One splitter serves the whole script, so the calls arrive in splitTo in the order their
    // expressions stand.
    TfrFunctionSplitter splitter(matchList, splitTo, variables);
    EnumerateExpressions(prepared, [&](const std::string& text) { splitter.Split(text); });
}

}  // namespace fr
