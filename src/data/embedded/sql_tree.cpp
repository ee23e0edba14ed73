#include "data/embedded/sql_tree.h"

#include "data/embedded/oracle_errors.h"

namespace vorda::data::embedded {

DatabaseError nestingTooDeep() {
    return oracleError(36, QStringLiteral("maximum number of recursive SQL levels (%1) exceeded").arg(kMaxNesting));
}

bool SqlNode::isOuterJoinMark() const {
    return group && children.size() == 1 && children.front().isSymbol("+");
}

namespace {

size_t fill(const std::vector<Token>& tokens, size_t i, NodeList& into, int depth) {
    if (depth >= kMaxNesting) throw nestingTooDeep();
    while (i < tokens.size()) {
        const Token& t = tokens[i];
        if (t.isSymbol(")")) {
            if (depth == 0) throw oracleError(933, "SQL command not properly ended");
            return i;
        }
        SqlNode node;
        node.token = t;
        if (t.isSymbol("(")) {
            node.group = true;
            const size_t close = fill(tokens, i + 1, node.children, depth + 1);
            if (close >= tokens.size()) throw oracleError(907, "missing right parenthesis");
            node.end = tokens[close].end();
            i = close + 1;
        } else {
            node.end = t.end();
            ++i;
        }
        into.push_back(std::move(node));
    }
    return i;
}

} // namespace

NodeList buildTree(const std::vector<Token>& tokens) {
    NodeList nodes;
    fill(tokens, 0, nodes, 0);
    return nodes;
}

SqlNode makeWord(const QString& word) {
    SqlNode node;
    node.token.kind = word.front().isLetter() ? TokenKind::Word : TokenKind::Symbol;
    node.token.text = word;
    return node;
}

std::vector<std::pair<size_t, size_t>> splitBy(const NodeList& nodes, size_t begin, size_t end, const char* symbol) {
    std::vector<std::pair<size_t, size_t>> parts;
    size_t start = begin;
    for (size_t i = begin; i < end; ++i) {
        if (nodes[i].isSymbol(symbol)) {
            parts.emplace_back(start, i);
            start = i + 1;
        }
    }
    parts.emplace_back(start, end);
    return parts;
}

} // namespace vorda::data::embedded
