#include "data/embedded/sql_emitter.h"

#include "data/embedded/host_routines.h"
#include "data/embedded/oracle_errors.h"

namespace vorda::data::embedded {

namespace {

// Words that never start an operand: clause and operator keywords.
bool isKeyword(const QString& upper) {
    static const QSet<QString> keywords = {
        "SELECT", "FROM",   "WHERE",     "AND",     "OR",     "NOT",     "IN",     "IS",        "LIKE",
        "BETWEEN", "EXISTS", "AS",       "ON",      "JOIN",   "LEFT",    "RIGHT",  "INNER",     "OUTER",
        "FULL",   "CROSS",  "NATURAL",   "USING",   "GROUP",  "ORDER",   "BY",     "HAVING",    "UNION",
        "ALL",    "DISTINCT", "UNIQUE",  "INTERSECT", "MINUS", "EXCEPT", "INSERT", "INTO",      "VALUES",
        "UPDATE", "SET",    "DELETE",    "WHEN",    "THEN",   "ELSE",    "END",    "ASC",       "DESC",
        "NULLS",  "OVER",   "PARTITION", "ESCAPE",  "WITH",   "ROWS",    "RANGE",  "LIMIT",     "OFFSET",
        "FETCH",  "FOR",    "BEGIN",     "ANY",     "SOME",   "PRIOR",   "CONNECT", "START",    "MERGE"};
    return keywords.contains(upper);
}

bool isSign(const SqlNode& n) { return n.isSymbol("-") || n.isSymbol("+"); }

// Counts one level of the emitter's recursion for as long as it lives.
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

bool isName(const SqlNode& n) {
    return !n.group && (n.token.kind == TokenKind::Word || n.token.kind == TokenKind::QuotedName);
}

void appendPiece(QString& out, const QString& piece) {
    if (piece.isEmpty()) return;
    if (!out.isEmpty()) out += QLatin1Char(' ');
    out += piece;
}

QString quotedPath(const QStringList& parts) {
    QStringList quoted;
    for (const QString& p : parts) quoted << (p.startsWith(QLatin1Char('"')) ? p : QLatin1Char('"') + p.toUpper() + QLatin1Char('"'));
    return quoted.join(QLatin1Char('.'));
}

} // namespace

SqlEmitter::SqlEmitter(const QString& source, const QSet<QString>& dateColumns)
    : source_(source), dateColumns_(dateColumns) {}

QString SqlEmitter::write(const NodeList& nodes) { return emitRange(nodes, 0, nodes.size()); }

bool SqlEmitter::startsOperand(const NodeList& nodes, size_t i, size_t end) const {
    if (i >= end) return false;
    // Signs belong to the operand that follows them.
    while (i < end && isSign(nodes[i])) ++i;
    if (i >= end) return false;
    const SqlNode& n = nodes[i];
    if (n.group) return true;
    switch (n.token.kind) {
    case TokenKind::String:
    case TokenKind::Number:
    case TokenKind::Bind:
    case TokenKind::QuotedName: return true;
    case TokenKind::Word: return !isKeyword(n.token.upper());
    case TokenKind::Symbol: return false;
    }
    return false;
}

SqlEmitter::Operand SqlEmitter::emitExpression(const NodeList& nodes, size_t begin, size_t end) {
    Operand op;
    if (startsOperand(nodes, begin, end) && parseAdditive(nodes, begin, end, op) == end) return op;
    op = Operand();
    op.text = emitRange(nodes, begin, end);
    return op;
}

size_t SqlEmitter::parseAdditive(const NodeList& nodes, size_t i, size_t end, Operand& out) {
    i = parseTerm(nodes, i, end, out);
    QStringList concatenated;
    while (i < end && (nodes[i].isSymbol("||") || nodes[i].isSymbol("+") || nodes[i].isSymbol("-"))) {
        const QString op = nodes[i].token.text;
        Operand rhs;
        const size_t next = parseTerm(nodes, i + 1, end, rhs);
        if (next == i + 1) throw oracleError(936, "missing expression");
        if (op == QLatin1String("||")) {
            // Oracle's || has the precedence of + and -, treats null as empty
            // and writes numbers its own way: one call for the whole run.
            if (concatenated.isEmpty()) concatenated << out.text;
            concatenated << rhs.text;
        } else {
            if (!concatenated.isEmpty()) {
                out.text = QStringLiteral("ORA_CONCAT(%1)").arg(concatenated.join(QStringLiteral(", ")));
                concatenated.clear();
            }
            out.text += QLatin1Char(' ') + op + QLatin1Char(' ') + rhs.text;
        }
        out.plainColumn = false;
        out.star = false;
        i = next;
    }
    if (!concatenated.isEmpty()) {
        out.text = QStringLiteral("ORA_CONCAT(%1)").arg(concatenated.join(QStringLiteral(", ")));
        out.date = false;
    }
    return i;
}

size_t SqlEmitter::parseTerm(const NodeList& nodes, size_t i, size_t end, Operand& out) {
    const size_t start = i;
    i = parseFactor(nodes, i, end, out);
    if (i == start) return i;
    while (i < end && (nodes[i].isSymbol("*") || nodes[i].isSymbol("/"))) {
        Operand rhs;
        const size_t next = parseFactor(nodes, i + 1, end, rhs);
        if (next == i + 1) throw oracleError(936, "missing expression");
        // SQLite divides integers as integers; Oracle never does.
        out.text = nodes[i].isSymbol("/") ? QStringLiteral("ORA_DIVIDE(%1, %2)").arg(out.text, rhs.text)
                                          : out.text + QStringLiteral(" * ") + rhs.text;
        out.plainColumn = false;
        out.date = false;
        i = next;
    }
    return i;
}

size_t SqlEmitter::parseFactor(const NodeList& nodes, size_t i, size_t end, Operand& out) {
    const size_t first = i;
    while (i < end && isSign(nodes[i])) ++i;
    if (i == first) return parsePrimary(nodes, i, end, out);
    // A run of signs counts as nesting: SQLite nests each one.
    if (depth_ + int(i - first) > kMaxNesting) throw nestingTooDeep();
    const size_t next = parsePrimary(nodes, i, end, out);
    if (next == i) return first;
    // Blanks between signs: "--" would start a comment.
    QStringList signs;
    for (size_t k = first; k < i; ++k) signs << nodes[k].token.text;
    out.text = signs.join(QLatin1Char(' ')) + out.text;
    out.plainColumn = false;
    return next;
}

size_t SqlEmitter::parsePrimary(const NodeList& nodes, size_t i, size_t end, Operand& out) {
    if (!startsOperand(nodes, i, end)) return i;
    const SqlNode& n = nodes[i];
    if (n.group) {
        if (n.isOuterJoinMark())
            throw oracleError(1719, "outer join operator (+) not allowed in operand of OR or IN");
        out.text = QLatin1Char('(') + emitRange(n.children, 0, n.children.size()) + QLatin1Char(')');
        return i + 1;
    }
    switch (n.token.kind) {
    case TokenKind::String:
        // Oracle has no empty string: '' is null.
        out.text = n.token.text == QLatin1String("''") ? QStringLiteral("NULL") : n.token.text;
        return i + 1;
    case TokenKind::Number: out.text = n.token.text; return i + 1;
    case TokenKind::Bind: out.text = QLatin1Char(':') + n.token.upper(); return i + 1;
    default: break;
    }
    if (n.isWord("CASE")) {
        int depth = 0;
        for (size_t j = i + 1; j < end; ++j) {
            if (nodes[j].isWord("CASE")) ++depth;
            else if (nodes[j].isWord("END") && depth-- == 0) {
                out.text = QStringLiteral("CASE ") + emitRange(nodes, i + 1, j) + QStringLiteral(" END");
                return j + 1;
            }
        }
        throw oracleError(905, "missing keyword");
    }
    if (n.isWord("NULL")) {
        out.text = QStringLiteral("NULL");
        return i + 1;
    }
    return parseName(nodes, i, end, out);
}

size_t SqlEmitter::parseName(const NodeList& nodes, size_t i, size_t end, Operand& out) {
    QStringList parts;
    size_t j = i;
    for (;;) {
        parts << nodes[j].token.text;
        if (nodes[j].token.kind == TokenKind::QuotedName)
            quotedNames_.insert(nodes[j].token.text.mid(1, nodes[j].token.text.size() - 2));
        ++j;
        if (j + 1 < end && nodes[j].isSymbol(".") && isName(nodes[j + 1])) {
            ++j;
            continue;
        }
        if (j + 1 < end && nodes[j].isSymbol(".") && nodes[j + 1].isSymbol("*")) {
            out.text = parts.join(QLatin1Char('.')) + QStringLiteral(".*");
            out.star = true;
            return j + 2;
        }
        break;
    }
    if (j < end && nodes[j].isOuterJoinMark())
        throw oracleError(1719, "outer join operator (+) not allowed in operand of OR or IN");
    // After INTO a name followed by parentheses is a table and its columns.
    const bool call = j < end && nodes[j].group && !(i > 0 && nodes[i - 1].isWord("INTO"));
    QStringList upperParts;
    for (const QString& p : parts) upperParts << p.toUpper();
    const QString dotted = upperParts.join(QLatin1Char('.'));

    if (isHostSchema(upperParts.front())) {
        const QString function = hostRoutineFunction(dotted);
        if (!function.isEmpty()) {
            out.text = function + QLatin1Char('(')
                       + (call ? emitRange(nodes[j].children, 0, nodes[j].children.size()) : QString())
                       + QLatin1Char(')');
            return call ? j + 1 : j;
        }
        if (parts.size() == 2 && !call) {
            out.text = parts[1];  // every schema lives in the one database file
            out.plainColumn = true;
            out.columnName = upperParts[1];
            return j;
        }
        throw oracleError(904, quotedPath(parts) + QStringLiteral(": invalid identifier"));
    }
    if (call) {
        if (parts.size() > 1) throw oracleError(904, quotedPath(parts) + QStringLiteral(": invalid identifier"));
        out = callFunction(upperParts.front(), nodes[j]);
        ++j;
        if (j + 1 < end && nodes[j].isWord("OVER") && nodes[j + 1].group) {
            out.text += QStringLiteral(" OVER (") + emitRange(nodes[j + 1].children, 0, nodes[j + 1].children.size())
                        + QLatin1Char(')');
            j += 2;
        }
        return j;
    }
    if (parts.size() == 1 && nodes[i].token.kind == TokenKind::Word) {
        if (upperParts.front() == QLatin1String("SYSDATE")) {
            out.text = QStringLiteral("SYSDATE()");
            out.date = true;
            return j;
        }
        if (upperParts.front() == QLatin1String("USER")) {
            out.text = QStringLiteral("USER()");
            return j;
        }
    }
    out.text = parts.join(QLatin1Char('.'));
    out.plainColumn = true;
    out.columnName = upperParts.back();
    out.date = dateColumns_.contains(upperParts.back());
    return j;
}

SqlEmitter::Operand SqlEmitter::callFunction(const QString& upperName, const SqlNode& args) {
    const NodeList& children = args.children;
    if (upperName == QLatin1String("NVL") || upperName == QLatin1String("DECODE")) {
        const NestingLevel level(depth_);  // the arguments are read without emitRange
        std::vector<Operand> ops;
        if (!children.empty())
            for (auto [b, e] : splitBy(children, 0, children.size(), ","))
                ops.push_back(emitExpression(children, b, e));
        Operand out;
        if (upperName == QLatin1String("NVL")) {
            if (ops.size() != 2) throw oracleError(909, "invalid number of arguments");
            out.text = QStringLiteral("coalesce(%1, %2)").arg(ops[0].text, ops[1].text);
            out.date = ops[0].date || ops[1].date;
            return out;
        }
        if (ops.size() < 3) throw oracleError(938, "not enough arguments for function");
        // DECODE matches null with null: IS is SQLite's null-safe equality.
        out.text = QStringLiteral("CASE");
        size_t k = 1;
        for (; k + 1 < ops.size(); k += 2) {
            out.text += QStringLiteral(" WHEN (%1) IS (%2) THEN %3").arg(ops[0].text, ops[k].text, ops[k + 1].text);
            out.date = out.date || ops[k + 1].date;
        }
        if (k < ops.size()) {
            out.text += QStringLiteral(" ELSE ") + ops[k].text;
            out.date = out.date || ops[k].date;
        }
        out.text += QStringLiteral(" END");
        return out;
    }
    Operand out;
    out.text = upperName + QLatin1Char('(') + emitRange(children, 0, children.size()) + QLatin1Char(')');
    return out;
}

QString SqlEmitter::heading(const NodeList& nodes, size_t begin, size_t end) const {
    // Oracle names an unnamed expression column by its text: upper case,
    // without blanks, literals as written.
    const QString text = source_.mid(nodes[begin].token.offset, nodes[end - 1].end - nodes[begin].token.offset);
    QString name;
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            name += c;
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            name += c;
        } else if (!c.isSpace()) {
            name += c.toUpper();
        }
    }
    return name.replace(QLatin1Char('"'), QString());
}

QString SqlEmitter::emitRange(const NodeList& nodes, size_t begin, size_t end) {
    const NestingLevel level(depth_);
    QString out;
    enum class Clause { Other, SelectList, OrderBy } clause = Clause::Other;

    struct SelectItem {
        size_t begin = 0;
        int operands = 0;
        Operand first;
        QString alias;
    } item;
    auto startItem = [&](size_t at) {
        item = SelectItem();
        item.begin = at;
    };
    auto finishItem = [&](size_t at) {
        if (item.operands == 2 && !item.alias.isEmpty()) {
            if (item.first.date) dateResultNames_.insert(item.alias);
        } else if (item.operands == 1 && item.first.plainColumn) {
            if (item.first.date) dateResultNames_.insert(item.first.columnName);
        } else if (item.operands == 1 && !item.first.star && !item.first.plainColumn && at > item.begin) {
            const QString name = heading(nodes, item.begin, at);
            out += QStringLiteral(" AS \"%1\"").arg(name);
            quotedNames_.insert(name);
            if (item.first.date) dateResultNames_.insert(name);
        }
    };

    bool orderDesc = false, orderNulls = false;
    auto finishOrderItem = [&]() {
        // Oracle sorts nulls last going up and first going down.
        if (!orderNulls) out += orderDesc ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
        orderDesc = orderNulls = false;
    };

    for (size_t i = begin; i < end;) {
        const SqlNode& n = nodes[i];
        if (clause == Clause::SelectList && (n.isSymbol(",") || n.isWord("FROM") || n.isWord("INTO"))) {
            finishItem(i);
            if (n.isSymbol(",")) startItem(i + 1);
            else clause = Clause::Other;
        } else if (clause == Clause::OrderBy
                   && (n.isSymbol(",") || n.isWord("LIMIT") || n.isWord("OFFSET") || n.isWord("FETCH")
                       || n.isWord("FOR") || n.isWord("ROWS") || n.isWord("RANGE"))) {
            finishOrderItem();
            if (!n.isSymbol(",")) clause = Clause::Other;
        }

        if (n.isWord("SELECT")) {
            appendPiece(out, QStringLiteral("SELECT"));
            ++i;
            if (i < end && (nodes[i].isWord("DISTINCT") || nodes[i].isWord("UNIQUE") || nodes[i].isWord("ALL"))) {
                appendPiece(out, nodes[i].isWord("ALL") ? QStringLiteral("ALL") : QStringLiteral("DISTINCT"));
                ++i;
            }
            clause = Clause::SelectList;
            startItem(i);
            continue;
        }
        if (n.isWord("ORDER") && i + 1 < end && nodes[i + 1].isWord("BY")) {
            appendPiece(out, QStringLiteral("ORDER BY"));
            clause = Clause::OrderBy;
            orderDesc = orderNulls = false;
            i += 2;
            continue;
        }
        if (startsOperand(nodes, i, end)) {
            Operand op;
            const size_t next = parseAdditive(nodes, i, end, op);
            appendPiece(out, op.text);
            if (clause == Clause::SelectList) {
                if (++item.operands == 1) item.first = op;
                else if (item.operands == 2 && op.plainColumn) item.alias = op.columnName;
                if (item.operands == 2 && op.plainColumn && nodes[next - 1].token.kind == TokenKind::QuotedName)
                    item.alias = op.text.mid(1, op.text.size() - 2);
            }
            i = next;
            continue;
        }
        if (n.isSymbol(";")) throw oracleError(911, "invalid character");
        if (clause == Clause::OrderBy) {
            orderDesc = orderDesc || n.isWord("DESC");
            orderNulls = orderNulls || n.isWord("NULLS");
        }
        if (n.isWord("MINUS")) appendPiece(out, QStringLiteral("EXCEPT"));
        else if (n.isSymbol("^=")) appendPiece(out, QStringLiteral("<>"));
        else appendPiece(out, n.token.text);
        ++i;
    }
    if (clause == Clause::SelectList) finishItem(end);
    if (clause == Clause::OrderBy) finishOrderItem();
    return out;
}

} // namespace vorda::data::embedded
