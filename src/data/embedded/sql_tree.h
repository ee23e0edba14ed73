#pragma once

#include "data/database_error.h"
#include "data/embedded/sql_lexer.h"

#include <vector>

namespace vorda::data::embedded {

// A token, or a parenthesised group holding the nodes between its parentheses.
struct SqlNode {
    Token token;  // for a group, the opening parenthesis
    bool group = false;
    std::vector<SqlNode> children;
    int end = 0;  // end of the node in the statement text

    bool isWord(const char* upperWord) const { return !group && token.isWord(upperWord); }
    bool isSymbol(const char* symbol) const { return !group && token.isSymbol(symbol); }
    // The Oracle outer-join mark "(+)".
    bool isOuterJoinMark() const;
};

using NodeList = std::vector<SqlNode>;

// How deeply a statement may nest (parentheses, CASE, function calls, signs).
// Parsing and emitting recurse once per level, so the limit keeps the stack
// well inside its bounds on every build, sanitized ones included. SQLite's
// own parser gives up at about 90 parentheses but earlier for nested CASE or
// subqueries (its overflow is reported as this same error); the module's own
// statements nest fewer than ten levels.
inline constexpr int kMaxNesting = 32;

// How many operands one run of operators of one precedence may join
// ("a || b || c", "a + b - c", "a * b / c"). SQLite nests each binary
// operator one level deeper and takes a run of "||" as one call of at most
// 127 arguments; a longer run is refused with the nesting error, as a
// statement nested too deeply. The module's own runs join fewer than ten.
inline constexpr int kMaxOperands = 100;

// ORA-00036 for a statement nested deeper than kMaxNesting or with a run of
// more than kMaxOperands operands.
DatabaseError nestingTooDeep();

// Counts one level of a recursion over a statement for as long as it lives;
// throws nestingTooDeep() past kMaxNesting.
class NestingLevel {
public:
    explicit NestingLevel(int& depth) : depth_(depth) {
        if (++depth_ > kMaxNesting) {
            --depth_;
            throw nestingTooDeep();
        }
    }
    ~NestingLevel() { --depth_; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;

private:
    int& depth_;
};

// Nests the tokens by parentheses. Throws ORA-00907 for an unclosed group,
// ORA-00933 for a stray closing parenthesis and ORA-00036 for groups nested
// deeper than kMaxNesting.
NodeList buildTree(const std::vector<Token>& tokens);

// A synthetic keyword or symbol node for rewritten statements.
SqlNode makeWord(const QString& word);

// Half-open ranges [first, second) of nodes between top-level separators.
std::vector<std::pair<size_t, size_t>> splitBy(const NodeList& nodes, size_t begin, size_t end, const char* symbol);

} // namespace vorda::data::embedded
