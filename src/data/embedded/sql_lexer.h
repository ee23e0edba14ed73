#pragma once

#include <QString>

#include <vector>

namespace vorda::data::embedded {

enum class TokenKind {
    Word,        // identifier or keyword, as typed
    QuotedName,  // "quoted identifier", quotes included
    String,      // 'literal', quotes included
    Number,
    Bind,        // :name; text holds the name without the colon
    Symbol,      // operators and punctuation
};

struct Token {
    TokenKind kind = TokenKind::Symbol;
    QString text;
    int offset = 0;  // position in the statement text
    int length = 0;  // length in the statement text

    bool isWord(const char* upperWord) const;
    bool isSymbol(const char* symbol) const;
    QString upper() const { return text.toUpper(); }
    int end() const { return offset + length; }
};

// Splits an Oracle statement into tokens, dropping comments. Throws
// DatabaseError with Oracle's message for an unterminated literal or a
// character that cannot start a token.
std::vector<Token> tokenize(const QString& sql);

} // namespace vorda::data::embedded
