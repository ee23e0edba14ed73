#pragma once

#include "data/connection.h"

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

namespace vorda::test {

// A small embedded database that shows the report's situations, and a
// session on it as the module opens one (role, national settings, company).
// The data is described where it is inserted (statement_fixture.cpp).
class StatementFixture {
public:
    static inline const QString kUser = QStringLiteral("TESTE");
    static inline const QString kPassword = QStringLiteral("senha-teste");
    static inline const QString kRolePassword = QStringLiteral("PAPELTESTE123");
    // The slaughter day of the fixture.
    static inline const QDate kDay = QDate(2025, 3, 10);

    StatementFixture();
    ~StatementFixture();

    data::Connection& connection() { return *connection_; }
    QString databasePath() const;

    // The session's company, through the set-up's own statement.
    void setCompany(double company);
    // The IN-list, through the helper routines' own statements.
    void clearInList(int key);
    void addToInList(int key, const QVariant& value);

private:
    QTemporaryDir dir_;
    std::unique_ptr<data::Connection> connection_;
};

// The session set-up statements, as the session container sends them.
QStringList setRoleLines(const QString& rolePassword);
QStringList setNlsLines();
QStringList setEmpresaLines();

// A result as text for comparisons: one "a|b|c" line per row; null is
// "(null)", dates "YYYY-MM-DD HH:MM:SS" ("<now>" for the server's clock),
// whole numbers without decimals.
QString valueText(const QVariant& value);
QStringList rowTexts(const data::ResultSet& result);
QStringList columnNames(const data::ResultSet& result);

} // namespace vorda::test
