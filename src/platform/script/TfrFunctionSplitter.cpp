/*
 * Scans expression text token by token and gathers the calls whose names are listed. splitText
 * does the scanning and calls itself for argument lists and bracketed text, while expand fetches a
 * variable's string value and feeds it back to splitText. The stack in expanding_ is shared along
 * that recursion, and Split turns a scanning failure into the parser error its callers see.
 */
#include "platform/script/TfrFunctionSplitter.h"

#include <algorithm>

#include "platform/CodePage.h"
#include "platform/StringList.h"
#include "platform/TfrVariables.h"
#include "platform/script/EParserError.h"
#include "platform/script/NestingGuard.h"
#include "platform/script/ScriptLexer.h"

namespace fr {

TfrFunctionSplitter::TfrFunctionSplitter(const StringList& matchList, StringList& splitTo,
                                         const TfrVariables* variables)
    : matchList_(matchList), splitTo_(splitTo), variables_(variables) {}

void TfrFunctionSplitter::Split(std::string_view text) {
    expanding_.clear();
    try {
        splitText(text);
    } catch (const SyntaxError& error) {
        throw EParserError::atPosition(error.offset + 1, error.detail);
    }
}

void TfrFunctionSplitter::splitText(std::string_view text) {
    NestingGuard guard;
    ScriptLexer lexer(text, ScriptLexer::Dialect::Lenient);
    for (Token token = lexer.next(); token.kind != Token::Kind::End; token = lexer.next()) {
        if (token.kind == Token::Kind::Bracketed) {
            if (variables_ && variables_->indexOf(token.text) >= 0) {
                expand(token.text);
            } else {
                splitText(token.text);
            }
            continue;
        }
        if (token.kind != Token::Kind::Identifier) continue;
        if (!lexer.peek().is("(")) {
            expand(token.text);
            continue;
        }
        Token open = lexer.next();
        Token close;
        lexer.argumentTexts(open, close);
        if (matchList_.indexOf(token.text) >= 0)
            splitTo_.add(std::string(text.substr(token.start, close.end - token.start)));
        // The call itself was added before its arguments are scanned, so with both names listed
        // Sum(Abs(x)) yields Sum(Abs(x)) first and Abs(x) second.
        splitText(text.substr(open.end, close.start - open.end));
    }
}

void TfrFunctionSplitter::expand(const std::string& name) {
    if (!variables_ || variables_->indexOf(name) < 0) return;
    std::string key = CodePage::ansi().upper(name);
    if (std::find(expanding_.begin(), expanding_.end(), key) != expanding_.end()) return;
    Variant value = variables_->value(name);
    if (!value.isString()) return;
    expanding_.push_back(key);
    // Pops the name even when splitText throws, so expanding_ holds just the variables whose
    // values are still being scanned.
    struct Done {
        std::vector<std::string>& names;
        ~Done() { names.pop_back(); }
    } done{expanding_};
    splitText(value.toString());
}

}  // namespace fr
