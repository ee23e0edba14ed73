#include "data/embedded/oracle_translator.h"

#include "data/embedded/host_routines.h"
#include "data/embedded/oracle_errors.h"
#include "data/embedded/outer_join_rewriter.h"
#include "data/embedded/sql_emitter.h"
#include "data/embedded/sql_parser.h"

#include <QRegularExpression>

#include <iterator>

namespace vorda::data::embedded {

namespace {

bool startsSqlStatement(const SqlNode& first) {
    for (const char* word : {"SELECT", "WITH", "INSERT", "UPDATE", "DELETE"})
        if (first.isWord(word)) return true;
    return false;
}

TranslatedSql translateNodes(const QString& source, NodeList nodes, const QSet<QString>& dateColumns) {
    // Oracle allows DELETE without FROM; SQLite does not.
    if (nodes.size() > 1 && nodes[0].isWord("DELETE") && !nodes[1].isWord("FROM"))
        nodes.insert(nodes.begin() + 1, makeWord(QStringLiteral("FROM")));
    rewriteOuterJoins(nodes);
    SqlEmitter emitter(source, dateColumns);
    TranslatedSql out;
    out.sql = emitter.write(parseStatement(nodes));
    out.dateResultNames = emitter.dateResultNames();
    out.quotedNames = emitter.quotedNames();
    return out;
}

// "line L, column C" of an offset, as PL/SQL reports positions.
QString position(const QString& source, int offset) {
    const int line = int(source.left(offset).count(QLatin1Char('\n'))) + 1;
    const int lineStart = int(source.lastIndexOf(QLatin1Char('\n'), offset - 1)) + 1;
    return QStringLiteral("line %1, column %2").arg(line).arg(offset - lineStart + 1);
}

DatabaseError undeclared(const QString& source, const SqlNode& at, const QString& name) {
    const QString where = position(source, at.token.offset);
    return oracleError(6550, QStringLiteral("%1:\nPLS-00201: identifier '%2' must be declared\n"
                                            "ORA-06550: %1:\nPL/SQL: Statement ignored")
                                 .arg(where, name));
}

// A procedure call of a block: NAME[.NAME...] with an optional argument list.
TranslatedSql translateCall(const QString& source, NodeList call, const QSet<QString>& dateColumns) {
    QStringList parts;
    size_t i = 0;
    while (i < call.size() && !call[i].group && call[i].token.kind == TokenKind::Word) {
        parts << call[i].token.upper();
        ++i;
        if (i < call.size() && call[i].isSymbol(".")) ++i;
        else break;
    }
    const bool wellFormed = !parts.isEmpty() && (i == call.size() || (i + 1 == call.size() && call[i].group));
    const QString name = parts.join(QLatin1Char('.'));
    if (!wellFormed || hostRoutineFunction(name).isEmpty())
        throw undeclared(source, call.front(), parts.isEmpty() ? call.front().token.text : name);
    NodeList select{makeWord(QStringLiteral("SELECT"))};
    select.insert(select.end(), std::make_move_iterator(call.begin()), std::make_move_iterator(call.end()));
    return translateNodes(source, std::move(select), dateColumns);
}

Translation translateBlock(const QString& source, NodeList nodes, const QSet<QString>& dateColumns) {
    size_t end = nodes.size();
    if (end > 0 && nodes[end - 1].isSymbol(";")) --end;
    if (end < 2 || !nodes[end - 1].isWord("END")) {
        const SqlNode& last = nodes.back();
        throw oracleError(6550, QStringLiteral("%1:\nPLS-00103: Encountered the symbol \"end-of-file\"")
                                    .arg(position(source, last.end)));
    }
    Translation out;
    out.block = true;
    for (auto [b, e] : splitBy(nodes, 1, end - 1, ";")) {
        if (b == e) continue;
        NodeList part(std::make_move_iterator(nodes.begin() + b), std::make_move_iterator(nodes.begin() + e));
        if (part.size() == 1 && part.front().isWord("NULL")) continue;
        out.statements.push_back(startsSqlStatement(part.front())
                                     ? translateNodes(source, std::move(part), dateColumns)
                                     : translateCall(source, std::move(part), dateColumns));
    }
    return out;
}

// SET ROLE is read from the raw text: a password need not be a valid token.
std::optional<RoleRequest> readRoleRequest(const QString& sql) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*SET\s+ROLE\s+("[^"]+"|\w+)(?:\s+IDENTIFIED\s+BY\s+(.*?))?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression start(QStringLiteral(R"(^\s*SET\s+ROLE\b)"), QRegularExpression::CaseInsensitiveOption);
    if (!start.match(sql).hasMatch()) return std::nullopt;
    const QRegularExpressionMatch m = pattern.match(sql);
    if (!m.hasMatch()) throw oracleError(1979, "missing or invalid password for role");
    RoleRequest request;
    request.role = m.captured(1).remove(QLatin1Char('"')).toUpper();
    if (m.capturedLength(2) > 0) {
        QString password = m.captured(2);
        if (password.size() >= 2 && password.startsWith(QLatin1Char('"')) && password.endsWith(QLatin1Char('"')))
            password = password.mid(1, password.size() - 2);
        request.password = password;
    }
    return request;
}

} // namespace

Translation translateOracle(const QString& sql, const QSet<QString>& dateColumns) {
    Translation out;
    out.role = readRoleRequest(sql);
    if (out.role) return out;

    NodeList nodes = buildTree(tokenize(sql));
    if (nodes.empty()) throw oracleError(900, "invalid SQL statement");
    if (nodes.front().isWord("BEGIN")) return translateBlock(sql, std::move(nodes), dateColumns);
    if (!startsSqlStatement(nodes.front())) throw oracleError(900, "invalid SQL statement");
    out.statements.push_back(translateNodes(sql, std::move(nodes), dateColumns));
    return out;
}

} // namespace vorda::data::embedded
