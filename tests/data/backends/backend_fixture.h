#pragma once

#include "data/connection.h"
#include "data/embedded/database_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace vorda::data::test {

// The data layer's backends; every data-layer case runs on each of them.
enum class BackendKind {
    Embedded,      // "sqlite:PATH": the embedded engine
    OracleDouble,  // the Oracle backend over a stand-in for Qt's QOCI driver
    LiveOracle,    // a real Oracle, when VORDA_TEST_ORACLE names a connection file
};

std::string backendName(const testing::TestParamInfo<BackendKind>& info);

// The environment variable that names a connection file (the host's
// "SERVER NAME", "USER NAME" and "PASSWORD" lines) of an Oracle account that
// may create and drop tables in its own schema and can run the VORDA
// routines. Unset, the live cases are skipped and say so.
inline constexpr const char* kLiveOracleVariable = "VORDA_TEST_ORACLE";

// A fresh database on the backend of the test's parameter. Tables named in
// createTable are dropped again at the end on a live Oracle.
class BackendTest : public testing::TestWithParam<BackendKind> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets server, user and password of this backend's test account.
    void configure(Connection& connection) const;
    // A connection to this backend's account (not opened yet).
    std::unique_ptr<Connection> connection() const;
    // Creates a table from Oracle DDL (the embedded engine takes it as it
    // stands); call before the first connect.
    void createTable(const QString& name, const QString& ddl);

private:
    QTemporaryDir dir_;
    QString database_, user_, password_;
    std::optional<embedded::DatabaseFile> file_;
    QStringList created_;
};

} // namespace vorda::data::test
