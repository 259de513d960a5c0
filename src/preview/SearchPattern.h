#pragma once
// The text a preview search looks for, and the test of one text record against it. Texts
// are compared as characters, never as bytes: a double-byte character of the code page is
// one character, so a hit never starts on a trail byte, and wide text is compared as it
// stands instead of through the code page, where characters it lacks would all become '?'.
// A record's bytes are read in the code page of the font they were drawn in. Without case,
// letters are upper-cased by the rules of that code page (the process's for wide text),
// which change no double-byte character (full-width letters of code page 936 keep their
// case); the pattern is folded by the same rules before it is compared.

#include <QString>
#include <map>
#include <unordered_map>

#include "platform/gdi/CanvasRecord.h"

namespace fr {

class CodePage;

class SearchPattern {
public:
    // text as typed; codePage, the process's, must outlive the pattern.
    SearchPattern(const QString& text, bool caseSensitive, const CodePage& codePage);

    // The text as it is compared: folded by the process code page's rules unless case
    // sensitive.
    const QString& text() const { return folding(codePage_).pattern; }
    // An empty pattern is found nowhere.
    bool empty() const { return typed_.isEmpty(); }
    // The record's text holds the pattern.
    bool foundIn(const record::Text& text) const;

private:
    // The upper case of a code page's single-byte letters beyond ASCII, and the pattern
    // folded with it.
    struct Folding {
        std::unordered_map<char16_t, char16_t> upper;
        QString pattern;
    };
    // Made for each code page when first needed.
    const Folding& folding(const CodePage& codePage) const;
    QString fold(QString text, const Folding& folding) const;

    const CodePage& codePage_;
    bool caseSensitive_;
    QString typed_;
    mutable std::map<int, Folding> foldings_;
};

}  // namespace fr
