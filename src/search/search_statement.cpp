#include "search/search_statement.h"

#include <QRegularExpression>

namespace vorda::search {

namespace {

QString asciiLower(QString text) {
    for (QChar& c : text)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() - 'A' + 'a');
    return text;
}

// Blanks and control characters at either end are not part of the value.
QString trimControl(const QString& text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin].unicode() <= ' ') ++begin;
    while (end > begin && text[end - 1].unicode() <= ' ') --end;
    return text.mid(begin, end - begin);
}

} // namespace

// Only the letters a to z change: accented letters stay as typed.
QString upperAsciiLetters(QString text) {
    for (QChar& c : text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return text;
}

const QString SearchStatement::whereMarker = QStringLiteral("/* Clausula WHERE */");
const QString SearchStatement::orderByMarker = QStringLiteral("/* Clausula ORDER BY */");
const QStringList SearchStatement::searchModes = {
    QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
    QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="),
    QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>"),
};

void SearchStatement::wrap(const QString& head, const QString& callerSql, const QString& tail) {
    entries_ = {head, callerSql, tail, whereMarker, orderByMarker};
}

void SearchStatement::open(const QString& callerSql, const QString& orderField) {
    wrap(QStringLiteral("SELECT * FROM ("), callerSql, QStringLiteral(")"));
    const QString order = orderField.trimmed();
    if (!order.isEmpty()) entries_.append(QStringLiteral("ORDER BY ") + quotedIdentifier(order));
}

void SearchStatement::openReport(const QString& callerSql) {
    wrap(QStringLiteral("SELECT T.*  FROM ("), callerSql, QStringLiteral(") T "));
}

int SearchStatement::locate(const QString& marker) const {
    int found = 0;
    for (int i = 0; i < entries_.size(); ++i)
        if (entries_[i].contains(marker)) found = i;
    return found;
}

void SearchStatement::applySearch(const QString& fieldName, const QString& mode, const QString& searchText,
                                  CaseMode caseMode) {
    const int where = locate(whereMarker);
    const int orderBy = locate(orderByMarker);
    if (orderBy > where) entries_.remove(where, orderBy - where);

    const QString field = quotedIdentifier(fieldName);
    QString value, expression;
    switch (caseMode) {
    case CaseMode::Upper:
        value = upperAsciiLetters(searchText);
        expression = QStringLiteral("Upper(%1)").arg(field);
        break;
    case CaseMode::Lower:
        value = asciiLower(searchText);
        expression = QStringLiteral("Lower(%1)").arg(field);
        break;
    case CaseMode::Identical:
        value = searchText;
        expression = field;
        break;
    }
    entries_.insert(where, whereMarker);
    entries_.insert(where + 1, QStringLiteral("WHERE ") + expression + QLatin1Char(' ') + predicado(mode, value));
}

void SearchStatement::orderBy(const QString& fieldName) {
    entries_.resize(locate(orderByMarker));
    entries_.append(orderByMarker);
    entries_.append(QStringLiteral("ORDER BY ") + quotedIdentifier(fieldName));
}

void SearchStatement::appendStatusEntry(const QString& statusColumn, StatusFilter filter) {
    const QString column = columnReference(statusColumn);
    switch (filter) {
    case StatusFilter::Active:
        entries_.append(QStringLiteral(" AND ") + column + QStringLiteral(" = 1 "));
        break;
    case StatusFilter::Inactive:
        entries_.append(QStringLiteral(" AND ") + column + QStringLiteral(" = 0 "));
        break;
    case StatusFilter::Both:
        entries_.append(QString());
        break;
    }
}

QString SearchStatement::predicado(const QString& operador, const QString& valor) {
    const QString value = trimControl(valor);
    const QString percent = QStringLiteral("%");
    if (operador == QLatin1String("Contendo")) return QStringLiteral("LIKE ") + stringLiteral(percent + value + percent) + QLatin1Char(' ');
    if (operador == QLatin1String("Iniciado")) return QStringLiteral("LIKE ") + stringLiteral(value + percent) + QLatin1Char(' ');
    if (operador == QLatin1String("Finalizado")) return QStringLiteral("LIKE ") + stringLiteral(percent + value) + QLatin1Char(' ');
    return operador + QLatin1Char(' ') + stringLiteral(value) + QLatin1Char(' ');
}

QString SearchStatement::stringLiteral(const QString& text) {
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString SearchStatement::columnReference(const QString& name) {
    // A name already in quotes is the caller's exact name (a quote inside it
    // would end the identifier, so such a name is quoted again below).
    if (name.size() > 2 && name.startsWith(u'"') && name.endsWith(u'"') && !name.mid(1, name.size() - 2).contains(u'"'))
        return name;
    static const QRegularExpression plain(QStringLiteral("^[\\p{L}][\\p{L}\\p{N}_$#]*$"));
    return quotedIdentifier(plain.match(name).hasMatch() ? name.toUpper() : name);
}

QString SearchStatement::quotedIdentifier(const QString& name) {
    QString doubled = name;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

} // namespace vorda::search
