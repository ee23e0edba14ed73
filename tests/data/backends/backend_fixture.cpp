// The backends the data-layer tests run on, and their fixture databases.
#include "backend_fixture.h"

#include "oracle_driver_double.h"

#include "data/statement.h"

#include <QFile>

namespace vorda::data::test {

namespace {

const QString kUser = QStringLiteral("OPERADOR");
const QString kPassword = QStringLiteral("senha-de-teste");

// The double takes the name "QOCI" for the whole process, so a live run
// needs a process of its own (ctest runs every case in one).
bool doubleRegistered = false;

QString lineValue(const QString& text, const QString& name) {
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0 && line.left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

} // namespace

std::string backendName(const testing::TestParamInfo<BackendKind>& info) {
    switch (info.param) {
    case BackendKind::Embedded: return "Embedded";
    case BackendKind::OracleDouble: return "OracleDriverDouble";
    case BackendKind::LiveOracle: return "LiveOracle";
    }
    return "Unknown";
}

void BackendTest::SetUp() {
    switch (GetParam()) {
    case BackendKind::LiveOracle: {
        const QString file = qEnvironmentVariable(kLiveOracleVariable);
        if (file.isEmpty())
            GTEST_SKIP() << kLiveOracleVariable << " is not set: no live Oracle configured for this run";
        if (doubleRegistered)
            GTEST_SKIP() << "the QOCI stand-in is registered in this process; run this case on its own";
        QFile conn(file);
        ASSERT_TRUE(conn.open(QIODevice::ReadOnly)) << file.toStdString();
        const QString text = QString::fromUtf8(conn.readAll()).replace(QLatin1Char('\r'), QString());
        database_ = lineValue(text, QStringLiteral("SERVER NAME"));
        user_ = lineValue(text, QStringLiteral("USER NAME"));
        password_ = lineValue(text, QStringLiteral("PASSWORD"));
        return;
    }
    case BackendKind::OracleDouble:
        registerOracleDriverDouble();
        doubleRegistered = true;
        // The host's national settings give Brazilian sessions a decimal comma.
        setOracleDoubleDecimalCharacter(u',');
        break;
    case BackendKind::Embedded: break;
    }
    ASSERT_TRUE(dir_.isValid());
    const QString path = dir_.filePath(QStringLiteral("host.db"));
    file_.emplace(embedded::DatabaseFile::create(path));
    file_->addAccount(kUser, kPassword);
    database_ = GetParam() == BackendKind::Embedded ? QStringLiteral("sqlite:") + path : path;
    user_ = kUser.toLower();
    password_ = kPassword;
}

void BackendTest::TearDown() {
    if (GetParam() != BackendKind::LiveOracle || created_.isEmpty()) return;
    Connection c;
    configure(c);
    for (const QString& table : created_) {
        Command drop(&c);
        drop.addLine(QStringLiteral("DROP TABLE ") + table + QStringLiteral(" PURGE"));
        drop.execute();
    }
}

void BackendTest::configure(Connection& connection) const {
    connection.setDatabase(database_);
    connection.setUserName(user_);
    connection.setPassword(password_);
}

std::unique_ptr<Connection> BackendTest::connection() const {
    auto c = std::make_unique<Connection>();
    configure(*c);
    return c;
}

void BackendTest::createTable(const QString& name, const QString& ddl) {
    if (file_) {
        file_->exec(ddl);
        return;
    }
    Connection c;
    configure(c);
    Command create(&c);
    create.addLine(ddl);
    create.execute();
    created_ << name;
}

} // namespace vorda::data::test
