#pragma once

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

// Nests the tokens by parentheses. Throws ORA-00907 for an unclosed group and
// ORA-00933 for a stray closing parenthesis.
NodeList buildTree(const std::vector<Token>& tokens);

// A synthetic keyword or symbol node for rewritten statements.
SqlNode makeWord(const QString& word);

// Half-open ranges [first, second) of nodes between top-level separators.
std::vector<std::pair<size_t, size_t>> splitBy(const NodeList& nodes, size_t begin, size_t end, const char* symbol);

} // namespace vorda::data::embedded
