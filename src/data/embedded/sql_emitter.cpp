// Emitter of the embedded engine's SQL: expression tree in, SQLite text out.
#include "data/embedded/sql_emitter.h"

#include "data/embedded/sql_tree.h"

namespace vorda::data::embedded {

namespace {

using Kind = SqlExpression::Kind;

void appendPiece(QString& out, const QString& piece) {
    if (piece.isEmpty()) return;
    if (!out.isEmpty()) out += QLatin1Char(' ');
    out += piece;
}

bool isQuoted(const QString& name) { return name.startsWith(QLatin1Char('"')); }

} // namespace

SqlEmitter::SqlEmitter(const QString& source, const QSet<QString>& dateColumns)
    : source_(source), dateColumns_(dateColumns) {}

QString SqlEmitter::write(const SqlExpression& statement) { return writeClause(statement); }

SqlEmitter::Operand SqlEmitter::writeOperand(const SqlExpression& e) {
    for (const QString& name : e.names)
        if (isQuoted(name)) quotedNames_.insert(name.mid(1, name.size() - 2));
    Operand out;
    switch (e.kind) {
    case Kind::Clause: out.text = writeClause(e); return out;
    case Kind::Literal:
        // Oracle has no empty string: '' is null.
        out.text = e.token.text == QLatin1String("''") ? QStringLiteral("NULL") : e.token.text;
        return out;
    case Kind::Parameter: out.text = QLatin1Char(':') + e.token.upper(); return out;
    case Kind::Null: out.text = QStringLiteral("NULL"); return out;
    case Kind::Sysdate:
        out.text = QStringLiteral("SYSDATE()");
        out.date = true;
        return out;
    case Kind::User: out.text = QStringLiteral("USER()"); return out;
    case Kind::Column:
    case Kind::Star:
    case Kind::SchemaObject: return writeName(e);
    case Kind::Routine:
        out.text = e.text + QLatin1Char('(') + (e.children.empty() ? QString() : writeClause(e.children.front()))
                   + QLatin1Char(')');
        return out;
    case Kind::Call: out.text = e.text + QLatin1Char('(') + writeClause(e.children.front()) + QLatin1Char(')'); return out;
    case Kind::Nvl: {
        const NestingLevel level(depth_);  // the arguments are written one by one, not as one clause
        const Operand value = writeOperand(e.children[0]);
        const Operand fallback = writeOperand(e.children[1]);
        out.text = QStringLiteral("coalesce(%1, %2)").arg(value.text, fallback.text);
        out.date = value.date || fallback.date;
        return out;
    }
    case Kind::Decode: return writeDecode(e);
    case Kind::Window:
        out = writeOperand(e.children[0]);
        out.text += QStringLiteral(" OVER (") + writeClause(e.children[1]) + QLatin1Char(')');
        return out;
    case Kind::Group: out.text = QLatin1Char('(') + writeClause(e.children.front()) + QLatin1Char(')'); return out;
    case Kind::Case: out.text = QStringLiteral("CASE ") + writeClause(e.children.front()) + QStringLiteral(" END"); return out;
    case Kind::Signed:
        out = writeOperand(e.children.front());
        // Blanks between signs: "--" would start a comment.
        out.text = e.operators.join(QLatin1Char(' ')) + out.text;
        out.plainColumn = false;
        return out;
    case Kind::Additive: return writeAdditive(e);
    case Kind::Multiplicative: return writeMultiplicative(e);
    case Kind::Word:
    case Kind::Select:
    case Kind::OrderBy: break;
    }
    Q_ASSERT_X(false, "SqlEmitter::writeOperand", "a clause item that is no operand");
    return out;
}

SqlEmitter::Operand SqlEmitter::writeName(const SqlExpression& e) {
    Operand out;
    if (e.kind == Kind::Star) {
        out.text = e.names.join(QLatin1Char('.')) + QStringLiteral(".*");
        out.star = true;
        return out;
    }
    out.plainColumn = true;
    out.columnName = e.names.back().toUpper();
    if (e.kind == Kind::SchemaObject) {
        out.text = e.names.back();  // every schema lives in the one database file
        return out;
    }
    out.text = e.names.join(QLatin1Char('.'));
    out.date = dateColumns_.contains(out.columnName);
    return out;
}

SqlEmitter::Operand SqlEmitter::writeDecode(const SqlExpression& e) {
    const NestingLevel level(depth_);  // the arguments are written one by one, not as one clause
    std::vector<Operand> ops;
    for (const SqlExpression& argument : e.children) ops.push_back(writeOperand(argument));
    // DECODE matches null with null: IS is SQLite's null-safe equality.
    Operand out;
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

SqlEmitter::Operand SqlEmitter::writeAdditive(const SqlExpression& e) {
    Operand out = writeOperand(e.children.front());
    QStringList concatenated;
    for (qsizetype k = 0; k < e.operators.size(); ++k) {
        const QString& op = e.operators[k];
        const Operand rhs = writeOperand(e.children[size_t(k) + 1]);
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
    }
    if (!concatenated.isEmpty()) {
        out.text = QStringLiteral("ORA_CONCAT(%1)").arg(concatenated.join(QStringLiteral(", ")));
        out.date = false;
    }
    return out;
}

SqlEmitter::Operand SqlEmitter::writeMultiplicative(const SqlExpression& e) {
    Operand out = writeOperand(e.children.front());
    for (qsizetype k = 0; k < e.operators.size(); ++k) {
        const Operand rhs = writeOperand(e.children[size_t(k) + 1]);
        // SQLite divides integers as integers; Oracle never does.
        out.text = e.operators[k] == QLatin1String("/") ? QStringLiteral("ORA_DIVIDE(%1, %2)").arg(out.text, rhs.text)
                                                         : out.text + QStringLiteral(" * ") + rhs.text;
        out.plainColumn = false;
        out.date = false;
    }
    return out;
}

QString SqlEmitter::heading(const SqlExpression& first, const SqlExpression& last) const {
    // Oracle names an unnamed expression column by its text: upper case,
    // without blanks, literals as written.
    const QString text = source_.mid(first.offset, last.end - first.offset);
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

QString SqlEmitter::writeClause(const SqlExpression& clause) {
    const NestingLevel level(depth_);
    const std::vector<SqlExpression>& items = clause.children;
    QString out;
    enum class Part { Other, SelectList, OrderBy } part = Part::Other;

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
            const QString name = heading(items[item.begin], items[at - 1]);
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

    for (size_t i = 0; i < items.size(); ++i) {
        const SqlExpression& e = items[i];
        const Token& t = e.token;
        if (e.kind == Kind::Word) {
            if (part == Part::SelectList && (t.isSymbol(",") || t.isWord("FROM") || t.isWord("INTO"))) {
                finishItem(i);
                if (t.isSymbol(",")) startItem(i + 1);
                else part = Part::Other;
            } else if (part == Part::OrderBy
                       && (t.isSymbol(",") || t.isWord("LIMIT") || t.isWord("OFFSET") || t.isWord("FETCH")
                           || t.isWord("FOR") || t.isWord("ROWS") || t.isWord("RANGE"))) {
                finishOrderItem();
                if (!t.isSymbol(",")) part = Part::Other;
            }
        }

        switch (e.kind) {
        case Kind::Select:
            appendPiece(out, QStringLiteral("SELECT"));
            if (!t.text.isEmpty()) appendPiece(out, t.isWord("ALL") ? QStringLiteral("ALL") : QStringLiteral("DISTINCT"));
            part = Part::SelectList;
            startItem(i + 1);
            break;
        case Kind::OrderBy:
            appendPiece(out, QStringLiteral("ORDER BY"));
            part = Part::OrderBy;
            orderDesc = orderNulls = false;
            break;
        case Kind::Word:
            if (part == Part::OrderBy) {
                orderDesc = orderDesc || t.isWord("DESC");
                orderNulls = orderNulls || t.isWord("NULLS");
            }
            if (t.isWord("MINUS")) appendPiece(out, QStringLiteral("EXCEPT"));
            else if (t.isSymbol("^=")) appendPiece(out, QStringLiteral("<>"));
            else appendPiece(out, t.text);
            break;
        default: {
            const Operand op = writeOperand(e);
            appendPiece(out, op.text);
            if (part == Part::SelectList) {
                if (++item.operands == 1) item.first = op;
                else if (item.operands == 2 && op.plainColumn) item.alias = op.columnName;
                if (item.operands == 2 && op.plainColumn && !e.names.isEmpty() && isQuoted(e.names.back()))
                    item.alias = op.text.mid(1, op.text.size() - 2);
            }
            break;
        }
        }
    }
    if (part == Part::SelectList) finishItem(items.size());
    if (part == Part::OrderBy) finishOrderItem();
    return out;
}

} // namespace vorda::data::embedded
