#pragma once
// The text a preview search looks for, and the test of one text record against it. Texts
// are compared as characters, never as bytes: a double-byte character of the code page is
// one character, so a hit never starts on a trail byte, and wide text is compared as it
// stands instead of through the code page, where characters it lacks would all become '?'.
// Without case, letters are upper-cased by the code page's own rules, which change no
// double-byte character (full-width letters of code page 936 keep their case).

#include <QString>
#include <unordered_map>

#include "platform/gdi/CanvasRecord.h"

namespace fr {

class CodePage;

class SearchPattern {
public:
    // text as typed; codePage must outlive the pattern.
    SearchPattern(const QString& text, bool caseSensitive, const CodePage& codePage);

    // The text as it is compared: folded unless case sensitive.
    const QString& text() const { return text_; }
    // An empty pattern is found nowhere.
    bool empty() const { return text_.isEmpty(); }
    // text upper-cased by the code page's rules; as it is when case sensitive.
    QString fold(QString text) const;
    // The record's text holds the pattern.
    bool foundIn(const record::Text& text) const;

private:
    const CodePage& codePage_;
    bool caseSensitive_;
    // Single-byte letters of the code page beyond ASCII and their upper case.
    std::unordered_map<char16_t, char16_t> upper_;
    QString text_;
};

}  // namespace fr
