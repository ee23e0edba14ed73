#pragma once

#include <QString>
#include <QStringList>

namespace vorda::search {

// How a search compares the search text with the field.
enum class CaseMode {
    Upper,      // text's a-z capitalised, field through Upper
    Lower,      // text's A-Z made small, field through Lower
    Identical,  // both as they are
};

// The text with only the letters a to z made capitals, as names are compared.
QString upperAsciiLetters(QString text);

// Which rows the report dialog's status boxes let through.
enum class StatusFilter { Active, Inactive, Both };

// The statement a search dialog runs, kept as a list of entries: the caller's
// SELECT wrapped as a derived table, then a filter region that starts at the
// WHERE marker and an ordering region that starts at the ORDER BY marker.
// A search rewrites only the filter region and a title click only the ordering
// region, so each keeps what the other wrote.
class SearchStatement {
public:
    static const QString whereMarker;
    static const QString orderByMarker;
    // The search modes, in the order the mode list offers them.
    static const QStringList searchModes;

    // Rebuilds the entries around the caller's statement; an order field that
    // is not blank adds the ordering entry.
    void open(const QString& callerSql, const QString& orderField);
    // The report dialog's form: alias T, never an ordering entry.
    void openReport(const QString& callerSql);

    // Position of the last entry that contains the marker; 0 when none does.
    int locate(const QString& marker) const;

    // Replaces the filter region with the marker and one WHERE entry.
    void applySearch(const QString& fieldName, const QString& mode, const QString& searchText, CaseMode caseMode);
    // Replaces the ordering region with the marker and ORDER BY the field.
    void orderBy(const QString& fieldName);
    // The report dialog's status condition, appended as the last entry.
    void appendStatusEntry(const QString& statusColumn, StatusFilter filter);

    const QStringList& entries() const { return entries_; }

    // The comparison that follows the field expression, ending with a blank.
    static QString predicado(const QString& operador, const QString& valor);
    // 'text' with embedded single quotes doubled.
    static QString stringLiteral(const QString& text);
    // "name" with embedded double quotes doubled.
    static QString quotedIdentifier(const QString& name);
    // A column name as Oracle reads it, written quoted: a plain name (letter
    // first, then letters, digits, _ $ #) in capitals, as Oracle folds an
    // unquoted name; a name given in quotes as it stands; any other name
    // quoted with its case kept.
    static QString columnReference(const QString& name);

private:
    void wrap(const QString& head, const QString& callerSql, const QString& tail);

    QStringList entries_;
};

} // namespace vorda::search
