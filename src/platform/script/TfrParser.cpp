/*
 * Compiles an expression into a tree of nodes and evaluates it against the host's handlers.
 * Compiler reads the tokens by recursive descent, one method for each level of precedence from
 * parseOr down to parsePrimary, and compiled stores the result by expression text. Evaluate walks
 * the stored tree: names go to OnGetValue, unknown functions to OnFunction with their arguments as
 * text, and built-in functions are computed here. Handlers may evaluate again on the same parser,
 * so running_ keeps the store from being cleared while a tree is in use.
 */
#include "platform/script/TfrParser.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "platform/CodePage.h"
#include "platform/FormatSettings.h"
#include "platform/Rounding.h"
#include "platform/rtl/ArithmeticError.h"
#include "platform/rtl/StrToDateTime.h"
#include "platform/rtl/VariantArithmetic.h"
#include "platform/script/EParserError.h"
#include "platform/script/NestingGuard.h"
#include "platform/script/ScriptLexer.h"

namespace fr {
namespace {

// Compiled expressions kept at most; more clears the store.
constexpr std::size_t kCacheLimit = 4096;

// Binary operators have no kind of their own; they all live in Chain. Parentheses and a unary plus
// leave no node.
enum class NodeKind { Constant, Name, Call, BuiltIn, Negate, Not, Chain };

enum class BinaryOp {
    Or,
    And,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    Add,
    Subtract,
    Multiply,
    Divide,
    IntDivide,
    Modulo,
};

enum class BuiltIn {
    If,
    Copy,
    Mod,
    Str,
    Not,
    And,
    Or,
    Round,
    Frac,
    Int,
    True,
    False,
    StrToDate,
    StrToTime,
};

// The argument count is exact: builtInCall rejects a call with more or fewer.
struct BuiltInName {
    const char* name;
    BuiltIn function;
    int arguments;
};

// Names stand in upper case because findBuiltIn compares them exactly, after identifier has
// upper-cased the word. Entries with 0 arguments are turned into constants while compiling.
constexpr BuiltInName kBuiltIns[] = {
    {"IF", BuiltIn::If, 3},
    {"COPY", BuiltIn::Copy, 3},
    {"MOD", BuiltIn::Mod, 2},
    {"STR", BuiltIn::Str, 1},
    {"NOT", BuiltIn::Not, 1},
    {"AND", BuiltIn::And, 2},
    {"OR", BuiltIn::Or, 2},
    {"ROUND", BuiltIn::Round, 1},
    {"FRAC", BuiltIn::Frac, 1},
    {"INT", BuiltIn::Int, 1},
    {"TRUE", BuiltIn::True, 0},
    {"FALSE", BuiltIn::False, 0},
    {"STRTODATE", BuiltIn::StrToDate, 1},
    {"STRTOTIME", BuiltIn::StrToTime, 1},
};

const BuiltInName* findBuiltIn(std::string_view upperName) {
    for (const BuiltInName& entry : kBuiltIns)
        if (upperName == entry.name) return &entry;
    return nullptr;
}

Variant compare(BinaryOp op, const Variant& a, const Variant& b) {
    int order = VarCompare(a, b);
    switch (op) {
        case BinaryOp::Equal:
            return order == 0;
        case BinaryOp::NotEqual:
            return order != 0;
        case BinaryOp::Less:
            return order < 0;
        case BinaryOp::Greater:
            return order > 0;
        case BinaryOp::LessEqual:
            return order <= 0;
        // Stands for GreaterEqual: apply handles the other operators itself and passes on just the
        // six comparisons.
        default:
            return order >= 0;
    }
}

// Both values are already computed when this is called, so or and and do not skip their right
// side.
Variant apply(BinaryOp op, const Variant& a, const Variant& b) {
    switch (op) {
        case BinaryOp::Or:
            return VarOr(a, b);
        case BinaryOp::And:
            return VarAnd(a, b);
        case BinaryOp::Add:
            return VarAdd(a, b);
        case BinaryOp::Subtract:
            return VarSubtract(a, b);
        case BinaryOp::Multiply:
            return VarMultiply(a, b);
        case BinaryOp::Divide:
            return VarDivide(a, b);
        case BinaryOp::IntDivide:
            return VarIntDivide(a, b);
        case BinaryOp::Modulo:
            return VarModulo(a, b);
        default:
            return compare(op, a, b);
    }
}

}  // namespace

struct TfrParser::Node {
    NodeKind kind = NodeKind::Constant;
    Variant constant;  // Constant
    std::string name;  // Name, Call
    // Call: the argument texts as string variants, made once.
    std::array<Variant, 3> arguments{std::string(), std::string(), std::string()};
    BuiltIn builtIn = BuiltIn::If;
    // A vector may be declared with the still incomplete Node as its element, which lets a node
    // own its children directly.
    std::vector<Node> operands;  // Negate, Not: one; Chain: two or more; BuiltIn: its arguments
    std::vector<BinaryOp> operators;  // Chain: one fewer than operands
};

struct TfrParser::Compiled {
    Node root;
    int depth = 0;  // nesting levels the expression takes beyond its evaluation
    // Names are upper-cased by the ANSI code page in force at compile time, so a tree made under
    // another page may hold different names and is compiled anew.
    int codePage = 0;
};

namespace {

// Recursive descent over one expression. Each level of syntax holds a nesting guard, so a
// text of a thousand parentheses ends with an error instead of the stack.
class Compiler {
public:
    using Node = TfrParser::Node;

    explicit Compiler(std::string_view text)
        : lexer_(text, ScriptLexer::Dialect::Expression),
          base_(NestingGuard::depth()),
          codePage_(CodePage::ansi()) {}

    Node compile() {
        advance();
        // A blank expression is valid and evaluates to a default-made Variant.
        if (token_.kind == Token::Kind::End) return Node{};
        Node root = parseOr();
        // parseOr stops at the first token it cannot use, so the rest of "1 2" is caught here.
        if (token_.kind != Token::Kind::End) fail("operator expected");
        return root;
    }
    int depth() const { return deepest_; }

private:
    // One more level of syntax while it lives.
    class Level {
    public:
        explicit Level(Compiler& compiler) {
            // The member guard_ is constructed before this body runs, so the depth read here
            // already includes the new level.
            int depth = NestingGuard::depth() - compiler.base_;
            if (depth > compiler.deepest_) compiler.deepest_ = depth;
        }

    private:
        NestingGuard guard_;
    };

    [[noreturn]] void fail(std::string detail) const {
        throw SyntaxError{token_.start, std::move(detail)};
    }
    void advance() { token_ = lexer_.next(); }
    void expect(std::string_view symbol) {
        if (!token_.is(symbol)) fail("'" + std::string(symbol) + "' expected");
        advance();
    }

    // Wraps the first operand of a row of operators. Since link then appends to the same node, a
    // sum of a thousand terms is one flat chain and costs no nesting levels, unlike a thousand
    // parentheses.
    static Node chain(Node first) {
        Node node;
        node.kind = NodeKind::Chain;
        node.operands.push_back(std::move(first));
        return node;
    }
    // Appends to node, also when node is a chain of a tighter level: a chain evaluates from
    // left to right, so what it holds so far is exactly the left operand.
    static void link(Node& node, BinaryOp op, Node operand) {
        // For a * b + c the node arrives as the chain a, b with "*" and becomes a, b, c with "*",
        // "+". For a + b * c the right side is a chain of its own and stays nested as one operand,
        // so the product is still computed first.
        if (node.kind != NodeKind::Chain) node = chain(std::move(node));
        node.operators.push_back(op);
        node.operands.push_back(std::move(operand));
    }

    Node parseOr() {
        Node node = parseAnd();
        while (token_.isWord("or")) {
            advance();
            link(node, BinaryOp::Or, parseAnd());
        }
        return node;
    }

    Node parseAnd() {
        Node node = parseNot();
        while (token_.isWord("and")) {
            advance();
            link(node, BinaryOp::And, parseNot());
        }
        return node;
    }

    Node parseNot() {
        // Binds more loosely than the comparisons, so "not a = b" means not (a = b). The word is
        // taken here even before a parenthesis; the built-in NOT is reached where an operand is
        // due, as in "b = not(a)".
        if (!token_.isWord("not")) return parseComparison();
        // Needed since a row of "not not not" recurses once for each word.
        Level level(*this);
        advance();
        Node node;
        node.kind = NodeKind::Not;
        node.operands.push_back(parseNot());
        return node;
    }

    Node parseComparison() {
        static constexpr std::pair<const char*, BinaryOp> kComparisons[] = {
            {"=", BinaryOp::Equal},   {"<>", BinaryOp::NotEqual},  {"<", BinaryOp::Less},
            {">", BinaryOp::Greater}, {"<=", BinaryOp::LessEqual}, {">=", BinaryOp::GreaterEqual},
        };
        Node node = parseAdditive();
        for (;;) {
            const BinaryOp* op = nullptr;
            // Each symbol is compared whole, so "<=" does not match "<". The pointer stays valid
            // after advance because it points into the static table, not into the token.
            for (const auto& [symbol, value] : kComparisons)
                if (token_.is(symbol)) op = &value;
            if (!op) return node;
            advance();
            // Comparisons also join from the left: a < b < c compares the outcome of a < b with c.
            link(node, *op, parseAdditive());
        }
    }

    Node parseAdditive() {
        Node node = parseMultiplicative();
        for (;;) {
            BinaryOp op;
            if (token_.is("+")) {
                op = BinaryOp::Add;
            } else if (token_.is("-")) {
                op = BinaryOp::Subtract;
            } else {
                return node;
            }
            advance();
            // The right side is read one level tighter, which makes equal operators group from the
            // left: 10 - 4 - 3 is 3, not 9.
            link(node, op, parseMultiplicative());
        }
    }

    Node parseMultiplicative() {
        Node node = parseUnary();
        for (;;) {
            BinaryOp op;
            if (token_.is("*")) {
                op = BinaryOp::Multiply;
            } else if (token_.is("/")) {
                op = BinaryOp::Divide;
            } else if (token_.isWord("div")) {
                op = BinaryOp::IntDivide;
            } else if (token_.isWord("mod")) {
                op = BinaryOp::Modulo;
            } else {
                return node;
            }
            advance();
            link(node, op, parseUnary());
        }
    }

    Node parseUnary() {
        // A sign binds tighter than multiplication, so -a * b negates a before multiplying, and a
        // sign may follow an operator, as in a * -b.
        if (!token_.is("-") && !token_.is("+")) return parsePrimary();
        Level level(*this);
        bool negate = token_.is("-");
        advance();
        Node operand = parseUnary();
        // A plus is dropped without a trace, so its operand is not checked to be a number.
        if (!negate) return operand;
        Node node;
        node.kind = NodeKind::Negate;
        node.operands.push_back(std::move(operand));
        return node;
    }

    Node parsePrimary() {
        Node node;
        switch (token_.kind) {
            case Token::Kind::Number:
                // number reads token_, so it has to run before advance replaces the token.
                node.constant = number();
                advance();
                return node;
            case Token::Kind::String:
                node.constant = token_.text;
                advance();
                return node;
            case Token::Kind::Bracketed:
                node.kind = NodeKind::Name;
                // Taken as the lexer gives it, without the upper-casing that identifier applies to
                // plain names.
                node.name = token_.text;
                advance();
                return node;
            case Token::Kind::Identifier:
                return identifier();
            case Token::Kind::Symbol:
                if (token_.is("(")) {
                    Level level(*this);
                    advance();
                    node = parseOr();
                    expect(")");
                    return node;
                }
                break;
            case Token::Kind::End:
                break;
        }
        fail("operand expected");
    }

    Variant number() const {
        const std::string& text = token_.text;
        const char* first = text.data();
        const char* last = first + text.size();
        // Digits without a point or exponent are kept as integers while they fit 64 bits.
        // 9223372036854775808 is one too large, so the conversion fails and the number is read as
        // a double below.
        if (text.find_first_of(".eE") == std::string::npos) {
            std::int64_t whole;
            if (std::from_chars(first, last, whole).ec == std::errc()) return VarFromInt64(whole);
        }
        double value;
        auto result = std::from_chars(first, last, value);
        // A literal such as 1e999 lies beyond a double and is rejected here instead of turning
        // into infinity.
        if (result.ec != std::errc() || !std::isfinite(value)) fail("number out of range");
        return value;
    }

    Node identifier() {
        std::string name = codePage_.upper(token_.text);
        // Looks ahead without consuming, so token_ is still the name while the cases below are
        // told apart.
        bool call = lexer_.peek().is("(");
        // Operator words are no operands, except that OR, AND and MOD followed by "(" name
        // built-in functions: mod(7, 4) is a call, whereas in 7 mod 4 the word was already taken
        // by parseMultiplicative.
        if (name == "DIV" || (!call && (name == "OR" || name == "AND" || name == "MOD")))
            fail("operand expected");
        const BuiltInName* builtIn = findBuiltIn(name);
        Node node;
        if (builtIn && builtIn->arguments == 0) {
            node.constant = builtIn->function == BuiltIn::True;
            advance();
            // True and True() are the same; after the name, the parentheses must be empty.
            if (call) {
                advance();
                expect(")");
            }
            return node;
        }
        // This holds for built-in names too, so Copy without parentheses is read as a variable
        // through OnGetValue.
        if (!call) {
            node.kind = NodeKind::Name;
            node.name = std::move(name);
            advance();
            return node;
        }
        Level level(*this);
        const std::size_t nameStart = token_.start;
        advance();  // the name
        if (builtIn) return builtInCall(*builtIn, std::move(name));
        node.kind = NodeKind::Call;
        node.name = std::move(name);
        Token open = token_;
        Token close;
        // The arguments are cut out as text and not compiled, because the host's function decides
        // whether and when to evaluate them. A misplaced operator inside one is therefore not
        // reported at this point.
        std::vector<std::string_view> texts = lexer_.argumentTexts(open, close);
        if (texts.size() > node.arguments.size())
            throw SyntaxError{nameStart, "a function takes at most three arguments"};
        for (std::size_t i = 0; i < texts.size(); ++i)
            node.arguments[i] = std::string(texts[i]);
        advance();  // past ")"
        return node;
    }

    Node builtInCall(const BuiltInName& builtIn, std::string name) {
        Node node;
        node.kind = NodeKind::BuiltIn;
        node.builtIn = builtIn.function;
        advance();  // (
        if (!token_.is(")")) {
            node.operands.push_back(parseOr());
            while (token_.is(",")) {
                advance();
                node.operands.push_back(parseOr());
            }
        }
        // Checked before the closing parenthesis, so MOD(1) reports the expected count at the ")"
        // token.
        if (static_cast<int>(node.operands.size()) != builtIn.arguments) {
            fail(name + " takes " + std::to_string(builtIn.arguments) + " argument" +
                 (builtIn.arguments == 1 ? "" : "s"));
        }
        expect(")");
        return node;
    }

    ScriptLexer lexer_;
    Token token_;
    int base_;
    int deepest_ = 0;
    const CodePage& codePage_;
};

}  // namespace

TfrParser::TfrParser() = default;
// Defined here, where Compiled is complete, because destroying the stored unique_ptr entries needs
// the full type.
TfrParser::~TfrParser() = default;

const TfrParser::Compiled& TfrParser::compiled(std::string_view expression) {
    const int codePage = CodePage::ansi().number();
    auto found = cache_.find(expression);
    // A tree made under another code page is not returned; the new one replaces it further down
    // instead of being added beside it.
    if (found != cache_.end() && found->second->codePage == codePage) return *found->second;
    auto made = std::make_unique<Compiled>();
    try {
        Compiler compiler(expression);
        made->root = compiler.compile();
        made->depth = compiler.depth();
    } catch (const SyntaxError& error) {
        // Lexer offsets count from zero, reported positions from one. Nothing is stored for a
        // failed text, so it is compiled and reported again each time it is asked for.
        throw EParserError::atPosition(error.offset + 1, error.detail);
    }
    made->codePage = codePage;
    if (found != cache_.end()) {
        found->second = std::move(made);
        return *found->second;
    }
    // An evaluation in progress holds a reference into the store, so clearing waits until none is
    // open and the limit may be exceeded meanwhile. Adding is harmless, since each tree sits
    // behind its own pointer.
    if (cache_.size() >= kCacheLimit && running_ == 0) cache_.clear();
    return *cache_.emplace(std::string(expression), std::move(made)).first->second;
}

Variant TfrParser::Evaluate(std::string_view expression) {
    const Compiled& compiledExpression = compiled(expression);
    // Reserves the levels found while compiling, plus one for this evaluation, so evaluate
    // recurses without guards and expressions that reach themselves through a handler end at the
    // nesting limit.
    NestingGuard guard(compiledExpression.depth + 1);
    struct Running {
        int& count;
        explicit Running(int& counter) : count(++counter) {}
        ~Running() { --count; }
    } running(running_);
    return evaluate(compiledExpression.root);
}

void TfrParser::Compile(std::string_view expression) {
    compiled(expression);
}

std::string TfrParser::Prepare(std::string_view expression) {
    try {
        compiled(expression);
    } catch (const EParserError&) {
        // Stays as written; evaluating it reports the error.
    }
    return std::string(expression);
}

TfrParser::BracketGroup TfrParser::ScanBrackets(std::string_view text, std::size_t start) {
    if (start >= text.size() || text[start] != '[') return {start, start, {}};
    const CodePage& codePage = CodePage::ansi();
    std::size_t close = ScriptLexer::closingBracket(text, start, codePage);
    // For "[ab] c" from 0 the closing bracket is at 3 and the inside is "ab".
    if (close != std::string_view::npos)
        return {start, close, text.substr(start + 1, close - start - 1)};
    // Unclosed: the last character closes it, and the inside never ends in half a character.
    std::size_t last = text.size() - 1;
    if (last == start) return {start, start, {}};
    // In "[abc" the c at 3 acts as the closing bracket and the inside is "ab". If the last byte is
    // the second half of a two-byte character, the boundary moves back to its first byte and the
    // whole character is left out.
    std::size_t insideEnd = codePage.boundaryAtOrBefore(text, last);
    // Keeps the length below from going under zero, which would wrap around in an unsigned size;
    // the inside is then empty.
    if (insideEnd <= start) insideEnd = start + 1;
    return {start, last, text.substr(start + 1, insideEnd - start - 1)};
}

Variant TfrParser::evaluate(const Node& node) {
    switch (node.kind) {
        case NodeKind::Constant:
            return node.constant;
        case NodeKind::Name: {
            // Without a handler a name cannot be resolved, which is an error and not an empty
            // value.
            if (!OnGetValue) throw EParserError::undefinedSymbol(node.name);
            Variant value;
            OnGetValue(node.name, value);
            return value;
        }
        case NodeKind::Call: {
            if (!OnFunction) throw EParserError::undefinedSymbol(node.name);
            Variant value;
            OnFunction(node.name, node.arguments[0], node.arguments[1], node.arguments[2], value);
            return value;
        }
        case NodeKind::Negate:
            return VarNegate(evaluate(node.operands[0]));
        case NodeKind::Not:
            return VarNot(evaluate(node.operands[0]));
        case NodeKind::Chain: {
            Variant result = evaluate(node.operands[0]);
            // Operator i - 1 stands between operands i - 1 and i. For 10 - 4 - 3 the result goes
            // from 10 to 6 to 3. Every operand is evaluated, in the order written, so the handlers
            // behind them are called even when an or is already decided.
            for (std::size_t i = 1; i < node.operands.size(); ++i)
                result = apply(node.operators[i - 1], result, evaluate(node.operands[i]));
            return result;
        }
        case NodeKind::BuiltIn:
            return callBuiltIn(node);
    }
    return {};
}

Variant TfrParser::callBuiltIn(const Node& node) {
    // Evaluates an argument at the moment it is asked for, which lets a built-in leave one out.
    auto argument = [&](std::size_t i) { return evaluate(node.operands[i]); };
    switch (node.builtIn) {
        case BuiltIn::If:
            // Just the chosen branch is evaluated, so If(x = 0, 0, 10 / x) does not divide when x
            // is 0.
            return argument(argument(0).toBool() ? 1 : 2);
        case BuiltIn::Copy: {
            std::string text = VarToStr(argument(0));
            std::int64_t index = argument(1).toInt();
            std::int64_t count = argument(2).toInt();
            // Positions count from 1: Copy('Report', 3, 2) is "po". A lower index is raised to 1
            // without shortening count. An index past the end returns early because substr would
            // throw there, while a count that runs past the end is cut off by substr.
            if (index < 1) index = 1;
            if (count <= 0 || index > static_cast<std::int64_t>(text.size())) return std::string();
            return text.substr(static_cast<std::size_t>(index - 1),
                               static_cast<std::size_t>(count));
        }
        case BuiltIn::Mod:
            return VarModulo(argument(0), argument(1));
        case BuiltIn::Str: {
            Variant value = argument(0);
            // Strings, null and unassigned values go through VarToStr; other values are converted
            // to a double first and formatted by FloatToStr.
            if (value.isString() || value.isNull() || value.isUnassigned()) return VarToStr(value);
            return FloatToStr(value.toDouble());
        }
        case BuiltIn::Not:
            return VarNot(argument(0));
        case BuiltIn::And:
            return VarAnd(argument(0), argument(1));
        case BuiltIn::Or:
            return VarOr(argument(0), argument(1));
        case BuiltIn::Round: {
            double value = argument(0).toDouble();
            // The bound lies a little under 2 to the 63rd, about 9.223e18, so the rounded value
            // fits a 64-bit integer. Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
            if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
                throw ArithmeticError::invalidOperation();
            return VarFromInt64(roundHalfEven64(value));
        }
        case BuiltIn::Frac: {
            double value = argument(0).toDouble();
            // Truncation goes toward zero, so the fraction keeps the sign: -2.75 gives -0.75 here
            // and -2 from Int.
            return value - std::trunc(value);
        }
        case BuiltIn::Int:
            return std::trunc(argument(0).toDouble());
        case BuiltIn::StrToDate:
            return Variant::date(fr::StrToDate(VarToStr(argument(0))));
        case BuiltIn::StrToTime:
            return Variant::date(fr::StrToTime(VarToStr(argument(0))));
        // identifier has already made constants of these two, so no BuiltIn node carries them;
        // they are listed to keep the switch complete.
        case BuiltIn::True:
        case BuiltIn::False:
            break;
    }
    return {};
}

}  // namespace fr
