#pragma once

#include "data/connection.h"
#include "data/embedded/database_file.h"
#include "data/result_set.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace vorda::data::embedded::test {

inline const QString kUser = QStringLiteral("operador");
inline const QString kPassword = QStringLiteral("Senha#2024");
inline const QString kRolePassword = QStringLiteral("R0LEPASS");

// A fresh database file with one account and the role password, and helpers
// that run statements through the data-access layer as the module does.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;

    QString path() const { return dir_.filePath(QStringLiteral("engine.db")); }
    DatabaseFile& file() { return *file_; }
    // A connection that logs in as the test account (not opened yet).
    std::unique_ptr<Connection> connect(const QString& user = kUser, const QString& password = kPassword);
    Connection& db() { return *connection_; }

    // Runs a statement on db() with named parameters (name, value) bound by
    // the value's own type; dates as ParamType::Date.
    ResultSet run(const QString& sql, const QVector<std::pair<QString, QVariant>>& params = {});
    ResultSet run(Connection& on, const QString& sql, const QVector<std::pair<QString, QVariant>>& params = {});
    // The single value of a one-row, one-column query.
    QVariant value(const QString& sql, const QVector<std::pair<QString, QVariant>>& params = {});
    // The error message of a statement that must fail.
    QString errorOf(const QString& sql, const QVector<std::pair<QString, QVariant>>& params = {});
    // The ORA number of the error a statement gives; 0 when it runs.
    int codeOf(const QString& sql) { return codeOf(*connection_, sql); }
    int codeOf(Connection& on, const QString& sql);

private:
    QTemporaryDir dir_;
    std::unique_ptr<DatabaseFile> file_;
    std::unique_ptr<Connection> connection_;
};

} // namespace vorda::data::embedded::test
