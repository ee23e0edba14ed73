#include "data/embedded/outer_join_rewriter.h"

#include "data/embedded/oracle_errors.h"

#include <QSet>

#include <algorithm>
#include <iterator>

namespace vorda::data::embedded {

namespace {

bool isAnyWord(const SqlNode& n, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (n.isWord(w)) return true;
    return false;
}

bool isName(const SqlNode& n) {
    return !n.group && (n.token.kind == TokenKind::Word || n.token.kind == TokenKind::QuotedName);
}

QString nameKey(const SqlNode& n) {
    QString text = n.token.text;
    if (n.token.kind == TokenKind::QuotedName) text = text.mid(1, text.size() - 2);
    return text.toUpper();
}

size_t findWord(const NodeList& nodes, size_t begin, size_t end, std::initializer_list<const char*> words) {
    for (size_t i = begin; i < end; ++i)
        if (isAnyWord(nodes[i], words)) return i;
    return end;
}

// Moves nodes [begin, end) of from to the end of into; the statement tree is
// moved through the rewrite, never copied.
void moveRange(NodeList& into, NodeList& from, size_t begin, size_t end) {
    into.insert(into.end(), std::make_move_iterator(from.begin() + begin), std::make_move_iterator(from.begin() + end));
}

struct Conjunct {
    NodeList nodes;       // without the (+) marks
    QString outerAlias;   // empty for a plain condition
    QSet<QString> aliases;  // every qualifier it names
};

// Splits a WHERE clause at its top-level ANDs (not the AND of BETWEEN, nor one
// inside CASE ... END).
std::vector<std::pair<size_t, size_t>> splitConjuncts(const NodeList& nodes, size_t begin, size_t end) {
    std::vector<std::pair<size_t, size_t>> parts;
    size_t start = begin;
    int caseDepth = 0;
    bool pendingBetween = false;
    for (size_t i = begin; i < end; ++i) {
        const SqlNode& n = nodes[i];
        if (n.isWord("CASE")) ++caseDepth;
        else if (n.isWord("END")) --caseDepth;
        else if (n.isWord("BETWEEN")) pendingBetween = true;
        else if (caseDepth == 0 && n.isWord("OR"))
            throw oracleError(1719, "outer join operator (+) not allowed in operand of OR or IN");
        else if (caseDepth == 0 && n.isWord("AND")) {
            if (pendingBetween) {
                pendingBetween = false;
            } else {
                parts.emplace_back(start, i);
                start = i + 1;
            }
        }
    }
    parts.emplace_back(start, end);
    return parts;
}

// Moves the condition's nodes out of nodes once they have all been read.
Conjunct readConjunct(NodeList& nodes, size_t begin, size_t end) {
    Conjunct c;
    for (size_t i = begin; i < end; ++i) {
        const SqlNode& n = nodes[i];
        if (i + 1 < end && nodes[i + 1].isSymbol(".") && isName(n)) c.aliases.insert(nameKey(n));
        if (!n.isOuterJoinMark()) continue;
        if (i < begin + 3 || !isName(nodes[i - 1]) || !nodes[i - 2].isSymbol(".") || !isName(nodes[i - 3]))
            throw oracleError(918, "column ambiguously defined");
        const QString alias = nameKey(nodes[i - 3]);
        if (!c.outerAlias.isEmpty() && c.outerAlias != alias)
            throw oracleError(1468, "a predicate may reference only one outer-joined table");
        c.outerAlias = alias;
    }
    for (size_t i = begin; i < end; ++i)
        if (!nodes[i].isOuterJoinMark()) c.nodes.push_back(std::move(nodes[i]));
    return c;
}

struct FromItem {
    NodeList nodes;
    QString alias;
};

FromItem readFromItem(NodeList& nodes, size_t begin, size_t end) {
    FromItem item;
    if (findWord(nodes, begin, end, {"JOIN"}) != end)
        throw oracleError(25156, "old style outer join (+) cannot be used with ANSI joins");
    if (end > begin && isName(nodes[end - 1])) item.alias = nameKey(nodes[end - 1]);
    moveRange(item.nodes, nodes, begin, end);
    return item;
}

void append(NodeList& into, NodeList&& from) {
    into.insert(into.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

// Rewrites one SELECT of a level (between set operators) when its WHERE
// clause carries outer-join marks; otherwise returns it as it is.
NodeList rewriteBranch(NodeList nodes) {
    const size_t begin = 0, end = nodes.size();
    const size_t select = findWord(nodes, begin, end, {"SELECT"});
    const size_t from = findWord(nodes, select, end, {"FROM"});
    if (select == end || from == end) return nodes;
    const size_t fromEnd = findWord(nodes, from + 1, end, {"WHERE", "GROUP", "ORDER", "HAVING", "CONNECT", "START"});
    if (fromEnd == end || !nodes[fromEnd].isWord("WHERE")) return nodes;
    const size_t whereEnd = findWord(nodes, fromEnd + 1, end, {"GROUP", "ORDER", "HAVING", "CONNECT", "START"});
    bool marked = false;
    for (size_t i = fromEnd + 1; i < whereEnd; ++i) marked = marked || nodes[i].isOuterJoinMark();
    if (!marked) return nodes;

    std::vector<Conjunct> conjuncts;
    for (auto [b, e] : splitConjuncts(nodes, fromEnd + 1, whereEnd)) conjuncts.push_back(readConjunct(nodes, b, e));

    std::vector<FromItem> items;
    for (auto [b, e] : splitBy(nodes, from + 1, fromEnd, ",")) items.push_back(readFromItem(nodes, b, e));

    // In the order of the conditions, so that the same statement always names the same alias.
    QSet<QString> optional;
    for (const Conjunct& c : conjuncts) {
        if (c.outerAlias.isEmpty() || optional.contains(c.outerAlias)) continue;
        const bool found = std::any_of(items.begin(), items.end(),
                                       [&c](const FromItem& item) { return item.alias == c.outerAlias; });
        if (!found) throw oracleError(904, QStringLiteral("\"%1\": invalid identifier").arg(c.outerAlias));
        optional.insert(c.outerAlias);
    }

    NodeList out;
    moveRange(out, nodes, begin, from + 1);
    bool first = true;
    for (FromItem& item : items) {
        if (optional.contains(item.alias)) continue;
        if (!first) out.push_back(makeWord(QStringLiteral(",")));
        append(out, std::move(item.nodes));
        first = false;
    }
    if (first) throw oracleError(1416, "two tables cannot be outer-joined to each other");

    // Optional tables follow in an order where each ON clause names only
    // tables already joined.
    QSet<QString> placed;
    for (const FromItem& item : items)
        if (!optional.contains(item.alias)) placed.insert(item.alias);
    std::vector<bool> done(items.size(), false);
    for (int joined = 0; joined < optional.size();) {
        bool progress = false;
        for (size_t k = 0; k < items.size(); ++k) {
            FromItem& item = items[k];
            if (done[k] || !optional.contains(item.alias)) continue;
            bool ready = true;
            for (const Conjunct& c : conjuncts)
                if (c.outerAlias == item.alias)
                    for (const QString& a : c.aliases)
                        ready = ready && (a == item.alias || placed.contains(a) || !optional.contains(a));
            if (!ready) continue;
            out.push_back(makeWord(QStringLiteral("LEFT")));
            out.push_back(makeWord(QStringLiteral("JOIN")));
            append(out, std::move(item.nodes));
            out.push_back(makeWord(QStringLiteral("ON")));
            bool firstCondition = true;
            for (Conjunct& c : conjuncts) {
                if (c.outerAlias != item.alias) continue;
                if (!firstCondition) out.push_back(makeWord(QStringLiteral("AND")));
                append(out, std::move(c.nodes));
                firstCondition = false;
            }
            placed.insert(item.alias);
            done[k] = true;
            ++joined;
            progress = true;
        }
        if (!progress) throw oracleError(1416, "two tables cannot be outer-joined to each other");
    }

    bool firstCondition = true;
    for (Conjunct& c : conjuncts) {
        if (!c.outerAlias.isEmpty()) continue;
        out.push_back(makeWord(firstCondition ? QStringLiteral("WHERE") : QStringLiteral("AND")));
        append(out, std::move(c.nodes));
        firstCondition = false;
    }
    moveRange(out, nodes, whereEnd, end);
    return out;
}

} // namespace

void rewriteOuterJoins(NodeList& nodes) {
    for (SqlNode& n : nodes)
        if (n.group) rewriteOuterJoins(n.children);

    NodeList rewritten;
    size_t start = 0;
    for (size_t i = 0; i <= nodes.size(); ++i) {
        const bool atEnd = i == nodes.size();
        if (!atEnd && !isAnyWord(nodes[i], {"UNION", "INTERSECT", "MINUS", "EXCEPT"})) continue;
        NodeList branch;
        moveRange(branch, nodes, start, i);
        append(rewritten, rewriteBranch(std::move(branch)));
        if (atEnd) break;
        start = i + 1;
        if (start < nodes.size() && nodes[start].isWord("ALL")) ++start;
        moveRange(rewritten, nodes, i, start);
        i = start - 1;
    }
    nodes = std::move(rewritten);
}

} // namespace vorda::data::embedded
