#include "data/embedded/sql_lexer.h"

#include "data/embedded/oracle_errors.h"

#include <QStringList>

namespace vorda::data::embedded {

bool Token::isWord(const char* upperWord) const {
    return kind == TokenKind::Word && text.compare(QLatin1String(upperWord), Qt::CaseInsensitive) == 0;
}

bool Token::isSymbol(const char* symbol) const {
    return kind == TokenKind::Symbol && text == QLatin1String(symbol);
}

namespace {

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isWordPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// Index just past the closing quote of a literal or quoted name starting at
// begin; a doubled quote stays inside.
int closingQuote(const QString& sql, int begin, QChar quote) {
    for (int i = begin + 1; i < sql.size(); ++i) {
        if (sql[i] != quote) continue;
        if (i + 1 < sql.size() && sql[i + 1] == quote) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return -1;
}

} // namespace

std::vector<Token> tokenize(const QString& sql) {
    static const QStringList twoCharSymbols = {"||", "<=", ">=", "<>", "!=", "^=", ":=", "=>"};
    static const QString oneCharSymbols = QStringLiteral("(),.;+-*/=<>%@");
    std::vector<Token> tokens;
    const int n = sql.size();
    int i = 0;
    auto push = [&](TokenKind kind, int begin, int end, QString text) {
        tokens.push_back(Token{kind, std::move(text), begin, end - begin});
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n') ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int close = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = close < 0 ? n : close + 2;
        } else if (c == u'\'' || c == u'"') {
            const int end = closingQuote(sql, i, c);
            if (end < 0)
                throw oracleError(c == u'\'' ? 1756 : 1740,
                                  c == u'\'' ? "quoted string not properly terminated"
                                             : "missing double quote in identifier");
            push(c == u'\'' ? TokenKind::String : TokenKind::QuotedName, i, end, sql.mid(i, end - i));
            i = end;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            int j = i;
            while (j < n && sql[j].isDigit()) ++j;
            if (j < n && sql[j] == u'.' && !(j + 1 < n && sql[j + 1] == u'.')) {
                ++j;
                while (j < n && sql[j].isDigit()) ++j;
            }
            if (j < n && (sql[j] == u'e' || sql[j] == u'E')) {
                int k = j + 1;
                if (k < n && (sql[k] == u'+' || sql[k] == u'-')) ++k;
                if (k < n && sql[k].isDigit()) {
                    while (k < n && sql[k].isDigit()) ++k;
                    j = k;
                }
            }
            push(TokenKind::Number, i, j, sql.mid(i, j - i));
            i = j;
        } else if (isWordStart(c)) {
            int j = i + 1;
            while (j < n && isWordPart(sql[j])) ++j;
            push(TokenKind::Word, i, j, sql.mid(i, j - i));
            i = j;
        } else if (c == u':' && i + 1 < n && isWordStart(sql[i + 1])) {
            int j = i + 2;
            while (j < n && isWordPart(sql[j])) ++j;
            push(TokenKind::Bind, i, j, sql.mid(i + 1, j - i - 1));
            i = j;
        } else if (i + 1 < n && twoCharSymbols.contains(sql.mid(i, 2))) {
            push(TokenKind::Symbol, i, i + 2, sql.mid(i, 2));
            i += 2;
        } else if (oneCharSymbols.contains(c)) {
            push(TokenKind::Symbol, i, i + 1, QString(c));
            ++i;
        } else {
            throw oracleError(911, "invalid character");
        }
    }
    return tokens;
}

} // namespace vorda::data::embedded
